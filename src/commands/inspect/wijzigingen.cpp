#include <string>
#include <vector>

#include "commands/inspect/inspecteren.h"
#include "document/verschil.h"
#include "document/werkbestand.h"

namespace plovena {

Resultaat WijzigingenTonen(Toestand& t, Omgeving& o) {
  RapportBouwer rapport(o, 0);
  // In the window each line of a hunk leads to its line of the document; a printed diff has
  // nowhere to lead.
  std::vector<std::size_t> regels;
  if (!SchrijfVerschil(
          t.werkbestand, Bestandsnaamdeel(t.inputbestandsnaam),
          [&](std::string_view regel) { rapport.Regel(regel); }, o.StroomtRapport() ? nullptr : &regels))
    return Resultaat::Bericht(BerichtSoort::Informatie, std::string(kGeenWijzigingen));
  static_assert(kGeenDocumentregel == Resultaat::kGeenRegel);
  Resultaat r = rapport.Klaar(std::string(kWijzigingenKop));
  r.rapportRegels = std::move(regels);
  return r;
}

}  // namespace plovena
