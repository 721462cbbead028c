#include <optional>
#include <string>
#include <vector>

#include "commands/inspect/inspecteren.h"
#include "document/bronprogramma.h"
#include "document/verschil.h"
#include "document/werkbestand.h"

namespace plovena {

Resultaat WijzigingenTonen(Toestand& t, Omgeving& o) {
  const std::string codering = CoderingsWijziging(t.werkbestand);
  RapportBouwer rapport(o, 0);
  // The line of the encoding waits for the diff: without a changed line it is said in a message.
  // In the window each line of a hunk leads to its line of the document; a printed diff has
  // nowhere to lead.
  std::optional<std::string> wacht;
  bool gewijzigd = false;
  std::vector<std::size_t> regels;
  SchrijfVerschil(
      t.werkbestand, Bestandsnaamdeel(t.inputbestandsnaam),
      [&](std::string_view regel) {
        if (!codering.empty() && !wacht) {
          wacht.emplace(regel);
          return;
        }
        if (!gewijzigd && wacht) rapport.Regel(*wacht);
        gewijzigd = true;
        rapport.Regel(regel);
      },
      o.StroomtRapport() ? nullptr : &regels, codering);
  if (!gewijzigd) {
    if (codering.empty()) return Resultaat::Bericht(BerichtSoort::Informatie, std::string(kGeenWijzigingen));
    std::string tekst = codering;
    tekst += NLCR;
    tekst += "De regels zijn niet gewijzigd.";
    return Resultaat::Bericht(BerichtSoort::Informatie, std::move(tekst));
  }
  static_assert(kGeenDocumentregel == Resultaat::kGeenRegel);
  Resultaat r = rapport.Klaar(std::string(kWijzigingenKop));
  r.rapportRegels = std::move(regels);
  return r;
}

}  // namespace plovena
