#include <optional>
#include <string>

#include "commands/inspect/inspecteren.h"
#include "document/bronprogramma.h"
#include "document/verschil.h"
#include "document/werkbestand.h"

namespace plovena {

Resultaat WijzigingenTonen(Toestand& t, Omgeving& o) {
  const std::string codering = CoderingsWijziging(t.werkbestand);
  RapportBouwer rapport(o, 0);
  // The line of the encoding waits for the diff: without a changed line it is said in a message.
  std::optional<std::string> wacht;
  bool regels = false;
  SchrijfVerschil(
      t.werkbestand, Bestandsnaamdeel(t.inputbestandsnaam),
      [&](std::string_view regel) {
        if (!codering.empty() && !wacht) {
          wacht.emplace(regel);
          return;
        }
        if (!regels && wacht) rapport.Regel(*wacht);
        regels = true;
        rapport.Regel(regel);
      },
      codering);
  if (!regels) {
    if (codering.empty()) return Resultaat::Bericht(BerichtSoort::Informatie, std::string(kGeenWijzigingen));
    std::string tekst = codering;
    tekst += NLCR;
    tekst += "De regels zijn niet gewijzigd.";
    return Resultaat::Bericht(BerichtSoort::Informatie, std::move(tekst));
  }
  return rapport.Klaar(std::string(kWijzigingenKop));
}

}  // namespace plovena
