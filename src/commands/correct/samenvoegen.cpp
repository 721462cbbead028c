#include <string>
#include <string_view>

#include "commands/correct/correctie.h"
#include "commands/correct/corrigeren.h"
#include "commands/correct/deeltekst.h"
#include "document/regel.h"

namespace plovena {

namespace {

bool IsNulregel(std::string_view regel) { return BepaalNiveau(regel) == '0'; }

// The trailer ends a person like the next person or the first family does, so the last
// person's merged line lands before 0 TRLR and not after it.
bool IsTrailer(std::string_view regel) { return IsNulregel(regel) && GelijkHoofd(RuweTag(regel), "TRLR"); }

bool EindigtPersoon(std::string_view regel) {
  if (!IsNulregel(regel)) return false;
  const std::string_view v = BepaalWaarde(regel);
  return v == "INDI" || v == "FAM" || IsTrailer(regel);
}

bool EindigtScan(std::string_view regel) {
  return IsNulregel(regel) && (BepaalWaarde(regel) == "FAM" || IsTrailer(regel));
}

// One run of either merge over the whole document, in a single pass: the merged line of a
// person goes where its last removed line stood (so a pass always has room for it). The end of
// the document ends a person and the scan; reached by the outer scan itself, it ends the scan
// without a further step.
std::size_t VoegSamen(Doorloop& d, Voortgang& balk, bool plaatsen) {
  const std::string_view tag = plaatsen ? "RESI" : "OCCU";
  std::string samen;
  Deeltekst gezien;  // the lower-case form of samen, for the duplicate test

  auto verzamel = [&](std::string_view waarde) {
    if (waarde.empty()) return;
    const std::string klein = KleineLetters(waarde);
    if (samen.empty()) {
      samen = plaatsen ? std::string(waarde) : klein;
      gezien.VoegToe(klein);
    } else if (!gezien.Bevat(klein)) {
      samen += ", ";
      samen += plaatsen ? waarde : std::string_view(klein);
      gezien.VoegToe(", ");
      gezien.VoegToe(klein);
    }
  };

  while (!d.Einde()) {
    const std::string_view regel = d.Regel();
    d.Houd();
    if (!(IsNulregel(regel) && BepaalWaarde(regel) == "INDI")) {
      d.Stap(balk);
      if (EindigtScan(regel)) break;
      continue;
    }

    samen.clear();
    gezien.Wis();
    while (!d.Einde() && !EindigtPersoon(d.Regel())) {
      const std::string_view x = d.Regel();
      if (BepaalNiveau(x) != '1' || !GelijkHoofd(RuweTag(x), tag)) {
        d.Houd();
        continue;
      }
      // The residence merge expects RESI, ADDR, CITY: the city is looked for only two lines
      // below, before the structure goes; a RESI line too near the end has none.
      const auto rest = d.Rest();
      if (!plaatsen)
        verzamel(BepaalWaarde(x));
      else if (rest.size() > 2 && GelijkHoofd(RuweTag(rest[2]), "CITY"))
        verzamel(BepaalWaarde(rest[2]));
      d.VerwijderBlok();
    }

    // The person ended at the next person, the first family, the trailer or the end.
    const bool klaar = d.Einde() || EindigtScan(d.Regel());
    if (samen.empty()) {
      d.Stap(balk);
      if (klaar) break;
      continue;
    }
    std::string nieuw(plaatsen ? "1 RESI " : "1 OCCU ");
    nieuw += samen;
    d.VoegIn(nieuw);
    // The literal index stands on the inserted line. It is put in before the step, so that an
    // error there leaves it in place, as in the literal walk.
    d.StapOpIngevoegd(balk);
    if (klaar) break;
    d.Stap(balk);  // the outer scan passes over the inserted line
  }
  return d.Verwijderd();
}

}  // namespace

Resultaat BeroepenSamenvoegen(Toestand& t, Omgeving& o) {
  return correctie::Voer(t, o, "De beroepen per persoon samenvoegen?", "Voortgang beroepen samenvoegen",
                         "verwijderd uit het werkbestand.",
                         [](Doorloop& d, Voortgang& balk) { return VoegSamen(d, balk, false); });
}

Resultaat PlaatsenSamenvoegen(Toestand& t, Omgeving& o) {
  return correctie::Voer(t, o, "De woonplaatsen per persoon samenvoegen?", "Voortgang plaatsen samenvoegen",
                         "verwijderd uit het werkbestand.",
                         [](Doorloop& d, Voortgang& balk) { return VoegSamen(d, balk, true); });
}

}  // namespace plovena
