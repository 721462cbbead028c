#include <string_view>

#include "commands/correct/correctie.h"
#include "commands/correct/corrigeren.h"
#include "document/regel.h"

namespace plovena {

namespace {

// LozeTag on the unread lines of a pass: regels[0] is the line in question.
bool LozeTag(const Regelreeks& regels) {
  if (regels.empty()) return false;
  const std::string_view regel = regels[0];
  const std::string_view tag = RuweTag(regel);
  if (GelijkHoofd(tag, "OCCU")) return BepaalWaarde(regel).empty();
  if (!GelijkHoofd(tag, "RESI")) return false;
  // The line that ends the structure has its tag tested too: an ADDR directly after the
  // structure keeps it.
  const char niveau = BepaalNiveau(regel);
  for (std::size_t j = 1; j < regels.size(); ++j) {
    if (GelijkHoofd(RuweTag(regels[j]), "ADDR")) return false;
    if (!Dieper(BepaalNiveau(regels[j]), niveau)) return true;
  }
  return true;
}

// LozeTag only reads the unread lines, which the pass has not yet moved.
std::size_t VerwijderLozeTags(Doorloop& d, Voortgang& balk) {
  while (!d.Einde()) {
    if (LozeTag(d.Rest()))
      d.VerwijderBlok();
    else
      d.Houd();
    d.Stap(balk);
  }
  return d.Verwijderd();
}

}  // namespace

bool LozeTag(const Regellijst& regels, std::size_t index) {
  if (index >= regels.Count()) return false;
  return LozeTag(Regelreeks(regels.Regels(), index, regels.Count()));
}

Resultaat VerwijderHaza21Problemen(Toestand& t, Omgeving& o) {
  return correctie::Voer(t, o, "Loze OCCU- en RESI- tags verwijderen?", "Voortgang tags verwijderen",
                         "verwijderd uit het werkbestand.", VerwijderLozeTags);
}

}  // namespace plovena
