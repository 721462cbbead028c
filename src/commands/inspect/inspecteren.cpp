#include "commands/inspect/inspecteren.h"

#include <string>

#include "commands/bewerken.h"
#include "document/regel.h"

namespace plovena {

std::string TagSleutel(std::string_view regel) {
  std::string_view waarde;
  const std::string_view tag = RuweTag(regel, waarde);
  if (!tag.empty() && tag.front() == '@') return std::string(waarde);
  return HoofdLetters(tag);
}

// --- Indented view ---

namespace {
constexpr std::size_t kSpatiesPerNiveau = 3;

// An empty (blank) line has no first character: it gets level 0, so it stays the empty line.
std::size_t Inspringniveau(std::string_view kaal) noexcept {
  if (kaal.empty() || kaal.front() < '0' || kaal.front() > '9') return 0;
  return static_cast<std::size_t>(kaal.front() - '0');
}

void Inspringen(std::string_view regel, std::string& uit) {
  std::string_view kaal = Trim(regel);
  uit.assign(kSpatiesPerNiveau * Inspringniveau(kaal), ' ');
  uit.append(kaal);
}
}  // namespace

std::string RegelInspringen(std::string_view regel) {
  std::string uit;
  Inspringen(regel, uit);
  return uit;
}

namespace {
// The line as the command leaves it: trimmed at both ends, except that a line the next line
// continues with CONC keeps what ends it. Those blanks are part of the note's text ("Failend "
// and "CONC and her" read "Failend and her"); trimming them glued the words together.
std::string_view Bijgesneden(std::string_view regel, std::string_view volgende) {
  const std::string_view kaal = Trim(regel);
  if (!GelijkHoofd(RuweTag(volgende), "CONC")) return kaal;
  return regel.substr(static_cast<std::size_t>(kaal.data() - regel.data()));
}
}  // namespace

// The report is the indented document (every line trimmed); the document itself is left
// trimmed, as if indented and trimmed again in place, but for the blanks a CONC line goes on
// from. The main view then shows the document as it now is.
Resultaat ToonMetInspringing(Toestand& t, Omgeving& o) {
  RapportBouwer rapport(o, t.werkbestand.Count());
  std::string ingesprongen;
  Doorloop d(t);
  while (!d.Einde()) {
    Inspringen(d.Regel(), ingesprongen);
    rapport.Regel(ingesprongen);
    const Regelreeks rest = d.Rest();
    const std::string_view volgende = rest.size() > 1 ? rest[1] : std::string_view{};
    d.VervangDoorDeel(Bijgesneden(d.Regel(), volgende));  // a part of the same stored line: stays valid
  }
  d.Sluit();
  Resultaat r = rapport.Klaar(std::string(kRapportKop));
  r.ververs = true;
  return r;
}

// --- Tab-delimited view ---

namespace {
void TabRij(std::string_view regel, std::string& rij) {
  rij.clear();
  rij += BepaalNiveau(regel);
  rij += '\t';
  const std::size_t tag = rij.size();
  std::string_view waarde;
  rij += RuweTag(regel, waarde);
  for (std::size_t i = tag; i < rij.size(); ++i) rij[i] = HoofdLetter(rij[i]);
  rij += '\t';
  rij += waarde;
}
}  // namespace

std::string TabRegel(std::string_view regel) {
  std::string rij;
  TabRij(regel, rij);
  return rij;
}

Resultaat ToonTabDelimited(Toestand& t, Omgeving& o) {
  const Regellijst& regels = t.werkbestand;
  RapportBouwer rapport(o, regels.Count());
  std::string rij;
  for (std::size_t i = 0; i < regels.Count(); ++i) {
    TabRij(regels[i], rij);
    rapport.Regel(rij);
  }
  return rapport.Klaar(std::string(kTabDelimitedKop));
}

// --- Person, family and source count ---

RecordTelling TelRecords(const Regellijst& regels, Voortgang& v) {
  RecordTelling telling;
  for (std::size_t i = 0; i < regels.Count(); ++i) {
    std::string_view regel = regels[i];
    if (BepaalNiveau(regel) == '0') {
      // An empty tag is no cross-reference, so such a line is no record line.
      std::string_view soort;
      const std::string_view tag = RuweTag(regel, soort);
      if (!tag.empty() && tag.front() == '@') {
        if (GelijkHoofd(soort, "INDI"))
          ++telling.personen;
        else if (GelijkHoofd(soort, "FAM"))
          ++telling.gezinnen;
        else if (GelijkHoofd(soort, "SOUR"))
          ++telling.bronnen;
      }
    }
    StapRegel(v, i, regels.Count());
  }
  return telling;
}

Resultaat TelPersonenGezinnen(Toestand& t, Omgeving& o) {
  VoortgangsVenster venster(o.Balk(), "Voortgang tellen personen en gezinnen", 40);
  RecordTelling telling = TelRecords(t.werkbestand, o.Balk());
  venster.Verberg();

  std::string tekst = "Resultaat telling";
  tekst += NLCR;
  tekst += NLCR;
  tekst += std::to_string(telling.personen) + " personen";
  tekst += NLCR;
  tekst += std::to_string(telling.gezinnen) + " gezinnen";
  tekst += NLCR;
  tekst += std::to_string(telling.bronnen) + " bronnen";
  tekst += NLCR;
  return Resultaat::Bericht(BerichtSoort::Informatie, std::move(tekst));
}

}  // namespace plovena
