#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "commands/inspect/inspecteren.h"
#include "document/collatie.h"
#include "document/regel.h"
#include "document/teksttabel.h"

namespace plovena {

namespace {

// Length of the combination after cutting its last n elements. The first cut keeps the last
// TAB, so an empty last element goes as one element; every further cut drops that TAB and the
// element before it. The first element is never removed, also when it is empty (a combination
// that begins with a TAB): a cut must never glue two keys together. eersteTab is the position
// of the first TAB (npos when there is none); the search never goes below it, so a cut reads
// only what it removes and the walk stays linear however long the record's key is.
std::size_t IngekorteLengte(std::string_view c, int n, std::size_t eersteTab) noexcept {
  std::size_t lengte = c.size();
  if (eersteTab == std::string_view::npos) return lengte;
  for (int k = 0; k < n; ++k) {
    const std::size_t eind = k == 0 ? lengte : lengte - 1;
    if (eind <= eersteTab) break;
    lengte = c.substr(0, eind).rfind('\t') + 1;  // finds eersteTab at the latest
  }
  return lengte;
}

std::string NiveauFout(std::size_t index, char niveau) {
  std::string tekst = "Fout in regel " + std::to_string(index + 1) + ": het niveau ";
  // Only a printable ASCII character is named: a stray byte could spoil the message.
  if (niveau > ' ' && niveau < 127) {
    tekst += '"';
    tekst += niveau;
    tekst += "\" ";
  }
  tekst += "is geen cijfer. De tag-combinaties kunnen niet worden bepaald.";
  return tekst;
}

// The combination being built. Nearly every line records one, nearly always one met before:
// its text keeps eight bytes of room behind its end, so a key goes in with one store, and its
// hash is kept per word, so the duplicate test hashes only the words after the last cut.
class Combinatie {
 public:
  std::string_view Tekst() const noexcept { return {tekst_.data(), lengte_}; }
  void Kort(std::size_t lengte) noexcept {
    lengte_ = lengte;
    if (geldig_ > lengte / 8) geldig_ = lengte / 8;
  }
  void Tab() {
    Ruimte(1);
    tekst_[lengte_++] = '\t';
  }
  // The line's key (TagSleutel), added without building it apart. With tabs, the places of the
  // TABs it holds go there.
  void Sleutel(std::string_view regel, std::vector<std::size_t>* tabs) {
    std::string_view waarde;
    const std::string_view tag = RuweTag(regel, waarde);
    const std::size_t begin = lengte_;
    if (!tag.empty() && tag.front() == '@') {
      Ruimte(waarde.size());
      std::copy(waarde.begin(), waarde.end(), tekst_.begin() + static_cast<std::ptrdiff_t>(lengte_));
      lengte_ += waarde.size();
    } else if (tag.size() <= 8) {
      Ruimte(tag.size());
      const std::uint64_t w =
          HoofdWoord(LaadWoord(tag.data(), tag.size(), regel.data(), regel.data() + regel.size()));
      std::memcpy(tekst_.data() + lengte_, &w, 8);  // what lies past the tag is room
      lengte_ += tag.size();
      constexpr std::uint64_t kEnen = 0x0101010101010101u;
      const std::uint64_t x = w ^ (kEnen * '\t');  // a TAB becomes a zero byte; the zero-fill does not
      if (((x - kEnen) & ~x & (kEnen * 0x80)) == 0) return;
    } else {
      Ruimte(tag.size());
      for (std::size_t i = 0; i < tag.size(); ++i) tekst_[lengte_ + i] = HoofdLetter(tag[i]);
      lengte_ += tag.size();
    }
    if (tabs != nullptr)
      for (std::size_t i = begin; i < lengte_; ++i)
        if (tekst_[i] == '\t') tabs->push_back(i);
  }
  // Equal texts, equal hashes: the words from the start, the last one zero-filled, and the length,
  // keyed per run (Teksttabel's hash).
  std::uint64_t Hash() {
    const std::size_t woorden = lengte_ / 8;
    if (staten_.size() <= woorden) staten_.resize(woorden + 1);
    for (; geldig_ < woorden; ++geldig_)
      staten_[geldig_ + 1] = Vouw(staten_[geldig_] ^ sleutel_.in ^ Woord(geldig_, 8), sleutel_.maal);
    const std::size_t rest = lengte_ % 8;
    return Vouw(staten_[woorden] ^ sleutel_.in ^ (rest ? Woord(woorden, rest) : 0), sleutel_.maal ^ lengte_);
  }

 private:
  // Word k of the text, its first n bytes (the room makes eight bytes there readable).
  std::uint64_t Woord(std::size_t k, std::size_t n) const noexcept {
    return LaadWoord(tekst_.data() + 8 * k, n, tekst_.data(), tekst_.data() + tekst_.size());
  }
  void Ruimte(std::size_t erbij) {
    if (tekst_.size() < lengte_ + erbij + 8) tekst_.resize(2 * (lengte_ + erbij + 8));
  }

  Hashsleutel sleutel_ = Hashsleutel::VanDezeRun();
  std::string tekst_ = std::string(64, '\0');  // the text, then room
  std::size_t lengte_ = 0;
  std::vector<std::uint64_t> staten_ = std::vector<std::uint64_t>(1, 0);  // hash of the first k words
  std::size_t geldig_ = 0;                                                // words whose state holds
};

// The texts of the combinations met, to tell a new one by its hash from Combinatie::Hash.
class Combinatieset {
 public:
  // True when the text was not in the set (it is now).
  bool Nieuw(std::string_view tekst, std::uint64_t hash) {
    std::size_t plek;
    const auto gelijk = [&](std::size_t i) { return items_[i].hash == hash && Tekst(i) == tekst; };
    if (vakken_.Zoek(hash, gelijk, plek) != 0) return false;
    if (plek == Vakken::kOverloop && vakken_.ZoekOverloop(tekst) != 0) return false;
    items_.push_back({hash, teksten_.size(), tekst.size()});
    teksten_ += tekst;
    vakken_.Zet(plek, items_.size() - 1, tekst);
    vakken_.Groei(
        items_.size(), [&](std::size_t i) { return items_[i].hash; }, [&](std::size_t i) { return Tekst(i); });
    return true;
  }

 private:
  struct Item {
    std::uint64_t hash;
    std::size_t begin, lengte;  // in teksten_
  };
  std::string_view Tekst(std::size_t i) const {
    return std::string_view(teksten_).substr(items_[i].begin, items_[i].lengte);
  }

  Vakken vakken_;
  std::vector<Item> items_;
  std::string teksten_;
};

}  // namespace

std::string CombinatieInkorten(std::string_view combinatie, int n) {
  return std::string(combinatie.substr(0, IngekorteLengte(combinatie, n, combinatie.find('\t'))));
}

CombinatieLijst TagCombinaties(const Regellijst& regels, Voortgang& v) {
  CombinatieLijst lijst;
  // Every combination already met, listed or not: equal bytes are equal in the collation, so
  // only a text never met before reaches the list.
  Combinatieset gezien;
  Combinatie huidig;
  auto noteer = [&] {
    if (gezien.Nieuw(huidig.Tekst(), huidig.Hash())) lijst.Toevoegen(huidig.Tekst());
  };
  // The places of huidig's TABs that a cut may go back to (IngekorteLengte's, from eersteTab on),
  // so a cut goes straight to its place: not those of a key glued onto a lone first element.
  std::vector<std::size_t> tabs;
  int vorige = 0;
  // The first line that is not passed over starts the combination, even after blank lines.
  bool eerste = true;
  for (std::size_t i = 0; i < regels.Count(); ++i) {
    std::string_view regel = regels[i];
    char teken = BepaalNiveau(regel);
    // A blank line (level ' ') adds nothing and keeps the previous level.
    if (teken != ' ') {
      if (teken < '0' || teken > '9') throw OpdrachtFout(NiveauFout(i, teken));
      const int niveau = teken - '0';
      bool gelijmd = false;  // the key onto a lone first element: its TABs are no places to cut
      if (niveau > vorige) {
        tabs.push_back(huidig.Tekst().size());
        huidig.Tab();
      } else {
        if (!eerste) noteer();
        if (eerste || niveau == 0) {
          huidig.Kort(0);
          tabs.clear();  // a key may hold a TAB of its own
        } else if (tabs.empty()) {
          gelijmd = true;
        } else {
          // IngekorteLengte: the last n elements go, the TAB before them stays.
          const std::size_t n = static_cast<std::size_t>(vorige - niveau + 1);
          const std::size_t blijft = tabs.size() > n ? tabs.size() - n : 0;
          huidig.Kort(tabs[blijft] + 1);
          tabs.resize(blijft + 1);
        }
      }
      huidig.Sleutel(regel, gelijmd ? nullptr : &tabs);
      eerste = false;
      vorige = niveau;
    }
    v.Stap();
  }
  // The pending combination goes through the same duplicate test, so the list stays distinct.
  noteer();
  return lijst;
}

Resultaat StructuurAnalyseren(Toestand& t, Omgeving& o) {
  const Regellijst& regels = t.werkbestand;
  VoortgangsVenster venster(o.Balk(), "Voortgang tag-combinaties bepalen", static_cast<int>(regels.Count()));
  CombinatieLijst lijst = TagCombinaties(regels, o.Balk());
  venster.Verberg();

  std::string vraag = "Bestand verwerkt";
  vraag += NLCR;
  vraag += NLCR;
  vraag += "Aantal regels: " + std::to_string(regels.Count());
  vraag += NLCR;
  vraag += "Aantal combinaties: " + std::to_string(lijst.Aantal());
  vraag += NLCR;
  vraag += NLCR;
  vraag += "Overzicht sorteren op alfabet?";
  if (o.Bevestig(vraag)) lijst.Sorteer();

  Regellijst rapport;
  rapport.Regels().reserve(lijst.Aantal());
  for (const std::string& c : lijst.Lijst()) rapport.VoegToe(c);
  return Resultaat::Rapport(std::move(rapport), std::string(kRapportKop));
}

}  // namespace plovena
