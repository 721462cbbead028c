#include <string>

#include "commands/inspect/inspecteren.h"
#include "document/verschil.h"
#include "document/werkbestand.h"

namespace plovena {

Resultaat WijzigingenTonen(Toestand& t, Omgeving& o) {
  RapportBouwer rapport(o, 0);
  if (!SchrijfVerschil(t.werkbestand, Bestandsnaamdeel(t.inputbestandsnaam),
                       [&](std::string_view regel) { rapport.Regel(regel); }))
    return Resultaat::Bericht(BerichtSoort::Informatie, std::string(kGeenWijzigingen));
  return rapport.Klaar(std::string(kWijzigingenKop));
}

}  // namespace plovena
