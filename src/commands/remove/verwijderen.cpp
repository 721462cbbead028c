#include "commands/remove/verwijderen.h"

#include <algorithm>
#include <utility>

#include "commands/bewerken.h"
#include "commands/opdrachten.h"
#include "document/collatie.h"
#include "document/teksttabel.h"

namespace plovena {

namespace {

bool HeeftKleineLetters(std::string_view tekst) noexcept {
  return std::any_of(tekst.begin(), tekst.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

Resultaat Verslag(std::string_view voor, std::size_t aantal, std::string_view na) {
  Resultaat r = Resultaat::Bericht(BerichtSoort::Informatie,
                                   std::string(voor) + std::to_string(aantal) + std::string(na));
  r.ververs = true;
  return r;
}

// InTagTekst of a line's tag against one text. A selection of many tags is a long text, and a
// document repeats a few distinct tags, so the answer is kept per tag. Tags with a byte the
// text lacks (every cross-reference when the text has no '@') are refused without a search.
class TagToets {
 public:
  explicit TagToets(std::string_view tekst) : tekst_(tekst) {
    for (char c : tekst) inTekst_[static_cast<unsigned char>(c)] = true;
  }

  bool Treft(std::string_view regel) {
    std::string_view tag = RuweTag(regel);
    if (tag.empty() || !inTekst_[static_cast<unsigned char>(HoofdLetter(tag.front()))]) return false;
    if (tekst_.size() <= kKort) return Zoek(tag);
    // Each distinct tag (upper-cased) is searched once. No limit on the table: one would let a
    // run of rare tags early in the document send every later line through the text.
    auto plek = antwoorden_.Voeg(tag, true);
    if (plek.nieuw) plek.waarde = InTagTekst(plek.tekst, tekst_) ? 2 : 1;
    return plek.waarde == 2;
  }

 private:
  bool Zoek(std::string_view tag) const {
    return HeeftKleineLetters(tag) ? InTagTekst(HoofdLetters(tag), tekst_) : InTagTekst(tag, tekst_);
  }

  static constexpr std::size_t kKort = 64;  // shorter texts are searched faster than hashed
  std::string_view tekst_;
  bool inTekst_[256] = {};
  Teksttabel<char> antwoorden_;  // 2: in the text, 1: not
};

bool IsBronregel(std::string_view regel) noexcept {
  return GelijkHoofd(BepaalWaarde(regel), "SOUR") || GelijkHoofd(RuweTag(regel), "SOUR");
}

bool IsGezin(std::string_view regel) noexcept { return BepaalWaarde(regel) == "FAM"; }

std::string_view TrimLinks(std::string_view tekst) noexcept {
  std::size_t b = 0;
  while (b < tekst.size() && static_cast<unsigned char>(tekst[b]) <= 32) ++b;
  return tekst.substr(b);
}

}  // namespace

std::size_t BeginBlok(const Regellijst& wb, std::string_view recordtype) {
  for (std::size_t i = 0; i < wb.Count(); ++i) {
    std::string_view regel = wb[i];
    if (BepaalNiveau(regel) == '0' && GelijkHoofd(BepaalWaarde(regel), recordtype)) return i + 1;
  }
  return wb.Count();
}

std::vector<std::string> VerzamelTags(const Regellijst& wb) {
  Teksttabel<char> gezien;  // every tag met (upper-cased), offered or not
  UniekeLijst lijst;
  for (std::string_view regel : wb.Regels()) {
    const std::string_view tag = RuweTag(regel);
    // An empty tag (blank line, level only, "10 NOTE") would be an empty entry: passed over.
    if (tag.empty() || tag.front() == '@') continue;
    const auto plek = gezien.Voeg(tag, true);
    if (!plek.nieuw) continue;
    // Tags equal in the collation are one entry: the first met stays.
    lijst.Toevoegen(plek.tekst, [](std::string_view t) { return !InTagTekst(t, kBeschermdeTags); });
  }
  lijst.Sorteer();
  return std::move(lijst).Neem();
}

Resultaat TagsVerwijderen(Toestand& t, Omgeving& o) {
  std::vector<std::string> tags = VerzamelTags(t.werkbestand);
  if (tags.empty()) {
    Resultaat r = Resultaat::Bericht(BerichtSoort::Gewoon, std::string(kGeenTagsMeer));
    r.geweigerd = true;
    return r;
  }
  return o.KiesTags(t, std::move(tags));
}

Resultaat GeselecteerdeTagsVerwijderen(Toestand& t, Omgeving& o, const std::string& selectie) {
  const std::string tekst = HoofdLetters(selectie);
  if (!o.Bevestig(Vraag({"De geselecteerd tag(s) incl. subtags verwijderen?"}))) return {};

  VoortgangsVenster venster(o.Balk(), "Voortgang tags verwijderen", 40);
  Doorloop d(t, BeginBlok(t.werkbestand, "INDI"));
  TagToets toets(tekst);
  while (!d.Einde()) {
    if (toets.Treft(d.Regel())) {
      d.VerwijderBlok();
    } else {
      d.Houd();
    }
    d.Stap(o.Balk());
  }
  const std::size_t weg = d.Sluit();
  venster.Verberg();

  t.lastDelTags = std::string(Trim(tekst));
  return Verslag("Er zijn ", weg, " regels verwijderd uit het werkbestand.");
}

Resultaat BronnenVerwijderen(Toestand& t, Omgeving& o) {
  if (!o.Bevestig(Vraag({"Alle bronnen en de verwijzingen ernaar verwijderen?"}))) return {};

  VoortgangsVenster venster(o.Balk(), "Voortgang bronnen verwijderen", 40);
  Doorloop d(t, BeginBlok(t.werkbestand, "INDI"));
  while (!d.Einde()) {
    if (IsBronregel(d.Regel())) {
      // Here the bar is tested after every removed line, not once per block.
      d.VerwijderBlok(o.Balk());
    } else {
      d.Houd();
      d.Stap(o.Balk());
    }
  }
  const std::size_t weg = d.Sluit();
  venster.Verberg();

  Resultaat r =
      Verslag("Er zijn ", weg, " regels met bronnen en verwijzingen verwijderd uit het werkbestand.");
  r.zetUit = true;
  return r;
}

Resultaat GezinsTagsVerwijderen(Toestand& t, Omgeving& o) {
  if (!o.Bevestig(Vraag({"De overtollige FAM-tag(s) incl. subtags verwijderen?"}))) return {};

  VoortgangsVenster venster(o.Balk(), "Voortgang FAM-tags verwijderen", 40);
  Doorloop d(t, BeginBlok(t.werkbestand, "FAM"));
  // The record type in force is tested on the start line too: when the first family record has
  // no sub-lines the walk starts on the next record's opening line, which must not be cleaned
  // as a family unless it is one.
  bool inGezin = d.Einde() || BepaalNiveau(d.Regel()) != '0' || IsGezin(d.Regel());
  while (!d.Einde() && inGezin) {
    if (InTagTekst(HoofdLetters(RuweTag(d.Regel())), kGezinsTags)) {
      d.VerwijderBlok();
    } else {
      d.Houd();
    }
    // At the end of the document the walk stops before the progress test.
    if (d.Einde()) break;
    if (BepaalNiveau(d.Regel()) == '0') inGezin = IsGezin(d.Regel());
    d.Stap(o.Balk());
  }
  const std::size_t weg = d.Sluit();
  venster.Verberg();

  t.lastDelTags = std::string(kGezinsTags);
  Resultaat r = Verslag("Er zijn ", weg, " regels verwijderd uit het werkbestand.");
  r.zetUit = true;
  return r;
}

Tagkeuze KiesUitTagTekst(const std::vector<std::string>& tags, std::string_view tagtekst) {
  Tagkeuze gekozen(tags.size());
  for (std::size_t i = 0; i < tags.size(); ++i) gekozen[i] = InTagTekst(tags[i], tagtekst);
  return gekozen;
}

Tagkeuze Standaardkeuze(const std::vector<std::string>& tags) {
  return KiesUitTagTekst(tags, kStandaardkeuze);
}

std::optional<Tagkeuze> LaatstGebruikt(const std::vector<std::string>& tags, std::string_view lastDelTags) {
  if (lastDelTags.empty()) return std::nullopt;
  return KiesUitTagTekst(tags, lastDelTags);
}

Tagkeuze CliSelectie(const std::vector<std::string>& tags, std::string_view tagsTekst) {
  return KiesUitTagTekst(tags, HoofdLetters(tagsTekst));
}

std::string SelectieTekst(const std::vector<std::string>& tags, const Tagkeuze& gekozen) {
  std::string tekst;
  const std::size_t n = std::min(tags.size(), gekozen.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!gekozen[i]) continue;
    if (i == 0) {
      tekst += TrimLinks(tags[0]);
    } else {
      tekst += ' ';
      tekst += tags[i];
    }
  }
  return HoofdLetters(tekst);
}

Resultaat VerwijderingUitvoeren(Toestand& t, Omgeving& o, const std::vector<std::string>& tags,
                                const Tagkeuze& gekozen) {
  const std::size_t n = std::min(tags.size(), gekozen.size());
  if (std::none_of(gekozen.begin(), gekozen.begin() + static_cast<std::ptrdiff_t>(n),
                   [](bool b) { return b; })) {
    Resultaat r = Resultaat::Bericht(BerichtSoort::Waarschuwing, std::string(kNietsGeselecteerd));
    r.geweigerd = true;
    return r;
  }
  return GeselecteerdeTagsVerwijderen(t, o, SelectieTekst(tags, gekozen));
}

}  // namespace plovena
