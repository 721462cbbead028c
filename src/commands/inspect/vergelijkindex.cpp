// The index of one file for the comparison: where its records are, what they are, and a hash of
// each record's structure, made in two linear passes and without an allocation per line.
//
// The structure of a record is hashed as a tree: a line is a node under the nearest line above it
// with a lower level; CONC and CONT lines are no nodes but carry on their parent's value (CONT
// with a line break), so a text folded at another place hashes the same. A node's hash joins its
// tag, its value and the sum of its children, each child counted with its tag and its place among
// the children of that tag: the order of children with different tags does not count, that of
// children with the same tag does. Values are compared as text: each line is first decoded into
// UTF-8 as the display decodes it (Utf8Omzetter), so a file and its conversion hash alike.
//
// A pointer to a record of the file (a value @X@ that names a record, or a cross-reference
// written before the tag) counts in the hash only as "a pointer here"; the record it points to
// is kept apart as a Slot with the place of the pointer in the record. Read through a pairing
// (vergelijkverschil.cpp, vergelijkkoppeling.cpp), the slots complete the hash without a second
// pass over the lines.

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <utility>

#include "commands/inspect/vergelijkdelen.h"
#include "document/hashzaad.h"
#include "document/platform.h"

namespace plovena::vergelijk {

Sleutels Sleutels::Maak() noexcept {
  std::uint64_t z = HashZaad();
  auto volgende = [&z] {
    z += 0x9E3779B97F4A7C15u;
    std::uint64_t x = z;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return (x ^ (x >> 31)) | 1;
  };
  Sleutels s{};
  s.k0 = volgende();
  s.k1 = volgende();
  s.k2 = volgende();
  s.k3 = volgende();
  return s;
}

std::uint64_t TekstHash(std::string_view t) noexcept {
  Teksthash h;
  h.Voeg(t);
  return h.Klaar();
}

std::uint64_t LangeTagHash(std::string_view tag) noexcept {
  std::uint64_t h = Meng(tag.size(), 0x7461670000000000u);
  const char* p = tag.data();
  const char* eind = p + tag.size();
  for (std::size_t i = 0; i < tag.size(); i += 8) {
    const std::size_t n = std::min<std::size_t>(8, tag.size() - i);
    h = Meng(h, HoofdWoord(LaadWoord(p + i, n, p, eind)));
  }
  return h;
}

std::uint64_t Kant::LosId(std::uint32_t s) const noexcept {
  const auto plek = std::lower_bound(los.begin(), los.end(), std::pair<std::uint32_t, std::uint64_t>(s, 0));
  return plek != los.end() && plek->first == s ? plek->second : 0;
}

namespace {
constexpr bool IsBlank(char c) noexcept { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

Regeldelen OntleedAlles(std::string_view regel) noexcept {
  Regeldelen d;
  const char* s = regel.data();
  std::size_t b = 0;
  const std::size_t e = regel.size();
  while (b < e && IsBlank(s[b])) ++b;
  if (b == e) return d;
  d.leeg = false;
  std::size_t p = b;
  std::uint32_t n = 0;
  while (p < e && static_cast<unsigned>(s[p] - '0') < 10u) {
    if (n < 100000000u) n = n * 10 + static_cast<std::uint32_t>(s[p] - '0');
    ++p;
  }
  if (p > b && (p == e || s[p] == ' ')) {
    d.niveauGetal = true;
    d.niveau = n;
  } else {
    // No level: the whole line is read as a tag and a value.
    p = b;
  }
  auto woord = [s, e, &p]() {
    while (p < e && s[p] == ' ') ++p;
    const std::size_t begin = p;
    while (p < e && s[p] != ' ') ++p;
    return std::string_view(s + begin, p - begin);
  };
  std::string_view w = woord();
  if (w.size() >= 3 && w.front() == '@' && w.back() == '@') {
    d.xref = w;
    w = woord();
  }
  d.tag = w;
  if (p < e) d.waarde = std::string_view(s + p + 1, e - p - 1);
  return d;
}

bool IsRecordregel(std::string_view regel) noexcept {
  std::size_t p = 0;
  while (p < regel.size() && IsBlank(regel[p])) ++p;
  if (p == regel.size() || regel[p] != '0') return false;
  while (p < regel.size() && regel[p] == '0') ++p;
  return p == regel.size() || regel[p] == ' ';
}

bool VolgtConcAlles(std::string_view regel) noexcept {
  // Most lines begin with their level: a look at their first bytes settles it.
  std::size_t p = 0;
  while (p < regel.size() && IsBlank(regel[p])) ++p;
  while (p < regel.size() && static_cast<unsigned>(regel[p] - '0') < 10u) ++p;
  while (p < regel.size() && regel[p] == ' ') ++p;
  if (regel.size() - p < 4) return false;
  const std::string_view tag = regel.substr(p, 4);
  return (regel.size() == p + 4 || regel[p + 4] == ' ') && VervolgVan(tag) == Vervolg::Conc;
}

namespace {

// The capital without accents of U+00C0 to U+017F, two letters at most; "" keeps the character.
constexpr std::string_view kLatijn[] = {
    // U+00C0
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I", "D", "N", "O", "O", "O",
    "O", "O", "", "O", "U", "U", "U", "U", "Y", "TH", "SS", "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E",
    "E", "E", "I", "I", "I", "I", "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y", "TH",
    "Y",
    // U+0100
    "A", "A", "A", "A", "A", "A", "C", "C", "C", "C", "C", "C", "C", "C", "D", "D", "D", "D", "E", "E", "E",
    "E", "E", "E", "E", "E", "E", "E", "G", "G", "G", "G", "G", "G", "G", "G", "H", "H", "H", "H", "I", "I",
    "I", "I", "I", "I", "I", "I", "I", "I", "IJ", "IJ", "J", "J", "K", "K", "K", "L", "L", "L", "L", "L", "L",
    "L", "L", "L", "L", "N", "N", "N", "N", "N", "N", "N", "N", "N", "O", "O", "O", "O", "O", "O", "OE", "OE",
    "R", "R", "R", "R", "R", "R", "S", "S", "S", "S", "S", "S", "S", "S", "T", "T", "T", "T", "T", "T", "U",
    "U", "U", "U", "U", "U", "U", "U", "U", "U", "U", "U", "W", "W", "Y", "Y", "Y", "Z", "Z", "Z", "Z", "Z",
    "Z", "S"};
static_assert(std::size(kLatijn) == 0x180 - 0xC0);

}  // namespace

void VoegGevouwenNaamToe(std::string_view naam, Teksthash& h) {
  // Folded into a buffer of the stack, handed on in one piece (names are short; a long one in parts).
  char uit[256];
  std::size_t n = 0;
  bool spatie = false;
  for (std::size_t i = 0; i < naam.size();) {
    if (n + 8 > sizeof uit) {
      h.Voeg(std::string_view(uit, n));
      n = 0;
    }
    const auto c = static_cast<unsigned char>(naam[i]);
    if (c <= 32) {
      spatie = true;
      ++i;
      continue;
    }
    if (spatie && (n > 0 || !h.Leeg0())) uit[n++] = ' ';
    spatie = false;
    if (c < 0x80) {
      uit[n++] = HoofdLetter(static_cast<char>(c));
      ++i;
      continue;
    }
    char32_t cp = 0;
    std::size_t lengte = platform::Utf8Teken(naam, i, cp);
    if (lengte == 0) {
      lengte = 1;
      uit[n++] = static_cast<char>(c);
    } else if (cp >= 0x300 && cp < 0x370) {
      // a combining accent: left out
    } else if (cp >= 0xC0 && cp < 0x180 && !kLatijn[cp - 0xC0].empty()) {
      for (char l : kLatijn[cp - 0xC0]) uit[n++] = l;
    } else {
      for (std::size_t k = 0; k < lengte; ++k) uit[n++] = naam[i + k];
    }
    i += lengte;
  }
  h.Voeg(std::string_view(uit, n));
}

namespace {

// The tags the index looks for, hashed once per index.
struct Tags {
  std::uint64_t name = TagHash("NAME"), sex = TagHash("SEX"), birt = TagHash("BIRT"), deat = TagHash("DEAT"),
                date = TagHash("DATE"), uid = TagHash("_UID"), uid2 = TagHash("UID"), refn = TagHash("REFN"),
                type = TagHash("TYPE"), rin = TagHash("RIN"), afn = TagHash("AFN"), indi = TagHash("INDI");
};

// What a node's value is: it counts in the node's hash, so that a pointer and the same text do
// not compare equal.
constexpr std::uint64_t kVerwijzing = 0x5245464552454E43u;  // a pointer to a record of the file
constexpr std::uint64_t kXref = 0x5852454658524546u;        // a cross-reference written before the tag

// The ids of a file's records, open addressing on their hashes.
class IdTabel {
 public:
  // At most three quarters full.
  explicit IdTabel(std::size_t aantal)
      : plekken_(std::bit_ceil(std::max<std::size_t>(16, aantal + aantal / 3 + 1))) {}
  // The record of the id, or kGeen; the first when several have it.
  std::uint32_t Zoek(std::uint64_t hash) const noexcept {
    const std::size_t masker = plekken_.size() - 1;
    for (std::size_t p = (hash >> 29) & masker;; p = (p + 1) & masker) {
      const Plek& plek = plekken_[p];
      if (plek.record == kGeen) return kGeen;
      if (plek.Hash() == hash) return plek.record;
    }
  }
  void Vooraf(std::uint64_t hash) const noexcept {
#if defined(__GNUC__)
    __builtin_prefetch(&plekken_[(hash >> 29) & (plekken_.size() - 1)]);
#else
    (void)hash;
#endif
  }
  // Adds the id; returns the record that had it before, or kGeen.
  std::uint32_t VoegToe(std::uint64_t hash, std::uint32_t record) noexcept {
    const std::size_t masker = plekken_.size() - 1;
    for (std::size_t p = (hash >> 29) & masker;; p = (p + 1) & masker) {
      Plek& plek = plekken_[p];
      if (plek.record == kGeen) {
        plek = {static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(hash >> 32), record};
        return kGeen;
      }
      if (plek.Hash() == hash) return plek.record;
    }
  }

 private:
  // Twelve bytes, not sixteen: the hash in two halves.
  struct Plek {
    std::uint32_t laag = 0, hoog = 0;
    std::uint32_t record = kGeen;
    std::uint64_t Hash() const noexcept { return std::uint64_t{hoog} << 32 | laag; }
  };
  std::vector<Plek> plekken_;
};

class Indexeerder {
 public:
  Indexeerder(Kant& k, Stapper& s)
      : k_(k), regels_(std::as_const(*k.wb).Regels()), stapper_(s), omzetter_(k.tekenset) {}

  // One pass over the lines: a record begins at every line of level 0 (and at the first line
  // that is not blank); its lines are hashed as they come. Then the pointers are looked up.
  void Voer() {
    const std::size_t n = regels_.size();
    soorten_.emplace(TagHash(""), 0);
    k_.soorten.assign(1, std::string());
    // About one pointer in six lines and a record in fourteen: room for a little more at once
    // spares the growing, which would hold the old and the new block at the same time.
    k_.slots.reserve(n / 5 + 16);
    ids_.reserve(n / 5 + 16);
    k_.records.reserve(n / 12 + 16);
    const bool ansel = k_.tekenset == Tekenset::Ansel;
    bool omgezet = false;  // the line before went through the conversion (it may carry ANSEL marks on)
    std::string_view volgendeRauw = n > 0 ? regels_[0] : std::string_view{};
    for (std::size_t i = 0; i < n; ++i) {
      std::string_view regel = volgendeRauw;
      volgendeRauw = i + 1 < n ? regels_[i + 1] : std::string_view{};
      std::string_view volgende = volgendeRauw;
      const bool recordVolgt = !volgende.empty() &&
                               (volgende[0] == '0' || static_cast<unsigned char>(volgende[0]) <= 32) &&
                               IsRecordregel(volgende);
      // Marks that ANSEL carries into a CONC line stay within the record.
      if (recordVolgt) volgende = {};
      // A line without a byte of 0x80 or above is the same in every set, unless ANSEL marks come
      // into it from the line before.
      if ((ansel && omgezet) || HeeftHogeByte(regel)) {
        omgezet = !omzetter_.Blijft(regel);
        if (omgezet) {
          omgezet_.clear();
          omzetter_.ZetOm(regel, volgende, omgezet_);
          regel = omgezet_;
        }
      } else {
        omgezet = false;
      }
      const Regeldelen d = Ontleed(regel);
      if (d.leeg) continue;
      if (diepte_ == 0 || (d.niveauGetal && d.niveau == 0)) Begin(static_cast<std::uint32_t>(i), d);
      Regel(static_cast<std::uint32_t>(i), d, regel, Waarde(d.waarde, VolgtConc(volgende)));
    }
    Eind(static_cast<std::uint32_t>(n));
    vergelijk::Record eind;
    eind.eerste = static_cast<std::uint32_t>(n);
    eind.slots = static_cast<std::uint32_t>(k_.slots.size());
    k_.records.push_back(eind);
    Verwijzingen();
  }

 private:
  // A node open while the record's lines are read.
  struct Open {
    std::uint32_t niveau;
    std::uint32_t regel;
    std::uint64_t tag;
    std::uint64_t plek;       // the path of tags and places from the record line, once plekBekend
    std::uint64_t tagPlaats;  // its tag and its place among the children of its parent with that tag
    std::uint64_t merk;       // what its value is: text, a pointer, a cross-reference
    std::uint64_t kinderen;
    Teksthash tekst;
    enum Rol : std::uint8_t { Gewoon, Geboorte, Overlijden, Refn } rol;
    std::uint8_t bekend;  // children's tags counted here, the rest in tellers_
    bool plekBekend;
    std::uint64_t refnWaarde, refnType;
    std::uint64_t kindTag[6];
    std::uint32_t kindAantal[6];
  };

  // The record before ends; the record line i begins the next.
  void Begin(std::uint32_t i, const Regeldelen& d) {
    if (!k_.records.empty()) Eind(i);
    vergelijk::Record r;
    r.eerste = i;
    r.slots = static_cast<std::uint32_t>(k_.slots.size());
    const std::uint64_t tag = TagHash(d.tag);
    // Nearly every record is of the type before it or of one seen before.
    if (tag != laatsteSoort_) {
      auto plek = soorten_.find(tag);
      if (plek == soorten_.end()) {
        const bool plaats =
            k_.soorten.size() < UINT16_MAX;  // a file of endless record types: the rest count as none
        plek = soorten_.emplace(tag, plaats ? static_cast<std::uint16_t>(k_.soorten.size()) : 0).first;
        if (plaats) k_.soorten.push_back(HoofdLetters(d.tag));
      }
      laatsteSoort_ = tag;
      soortNummer_ = plek->second;
      persoon_ = k_.soorten[soortNummer_] == "INDI";
      soort_ = TagHash(k_.soorten[soortNummer_]);
    }
    r.soort = soortNummer_;
    if (!d.xref.empty()) r.id = IdHash(d.xref);
    k_.records.push_back(r);
    naam_ = sekse_ = geboorte_ = overlijden_ = 0;
    geboorteGezien_ = overlijdenGezien_ = false;
    tellers_.Begin();
  }

  // The record under way ends before line i.
  void Eind(std::uint32_t i) {
    if (k_.records.empty()) return;
    const std::uint32_t r = static_cast<std::uint32_t>(k_.records.size() - 1);
    while (diepte_ > 0) Sluit(r);
    vergelijk::Record& rec = k_.records.back();
    rec.kenmerk = persoon_ && naam_ != 0 ? Meng(Meng(naam_, sekse_), Meng(geboorte_, overlijden_)) | 1 : 0;
    rec.naam = persoon_ ? static_cast<std::uint32_t>(naam_ >> 32) : 0;
    stapper_.Verder(i - rec.eerste);
  }

  void Regel(std::uint32_t i, const Regeldelen& d, std::string_view regel, std::string_view waarde) {
    const std::uint32_t r = static_cast<std::uint32_t>(k_.records.size() - 1);
    const char* begin = regel.data();
    const char* eindRegel = begin + regel.size();

    if (diepte_ == 0) {  // the record line
      Open& wortel = Duw();
      wortel.niveau = d.niveauGetal ? d.niveau : 0;
      wortel.regel = i;
      wortel.tag = TagHash(d.tag, begin, eindRegel);
      wortel.plek = wortel.tag;
      wortel.plekBekend = true;
      wortel.merk = wortel.kinderen = 0;
      wortel.rol = Open::Gewoon;
      wortel.bekend = 0;
      wortel.tekst = Teksthash();
      wortel.tekst.Voeg(waarde, begin, eindRegel);
      return;
    }
    // A line without a number for a level, or no deeper than the record line, is taken as a
    // line below the one before it and below the record line.
    std::uint32_t niveau = d.niveauGetal ? d.niveau : Top().niveau + 1;
    if (niveau <= stapel_[0].niveau) niveau = stapel_[0].niveau + 1;
    while (diepte_ > 1 && Top().niveau >= niveau) Sluit(r);

    const Vervolg vervolg = VervolgVan(d.tag);
    if (vervolg != Vervolg::Geen && d.xref.empty()) {
      Open& ouder = Top();
      if (vervolg == Vervolg::Cont) ouder.tekst.Voeg('\n');
      ouder.tekst.Voeg(waarde);
      return;
    }

    const std::uint64_t tag = TagHash(d.tag, begin, eindRegel);
    const bool niveauEen = diepte_ == 1;
    const std::uint32_t ord = Plaats(Top(), tag);
    BepaalPlek(Top());
    Open& o = Duw();
    o.niveau = niveau;
    o.regel = i;
    o.tag = tag;
    o.tagPlaats = TagPlaats(tag, ord);
    o.plekBekend = false;  // only a parent or a pointer needs it
    o.kinderen = 0;
    o.rol = Open::Gewoon;
    o.bekend = 0;
    o.tekst = Teksthash();
    if (!d.xref.empty()) {
      o.merk = kXref;
      Verwijs(d.xref, o, niveauEen);
      o.tekst.Voeg(waarde, begin, eindRegel);
    } else if (IsVerwijzing(waarde)) {
      o.merk = kVerwijzing;
      Verwijs(waarde, o, niveauEen);
    } else {
      o.merk = 0;
      o.tekst.Voeg(waarde, begin, eindRegel);
    }

    if (niveauEen) {
      LetOp(r, o, waarde);
    } else {
      Open& ouder2 = stapel_[diepte_ - 2];
      if (o.tag == tags_.date && (ouder2.rol == Open::Geboorte || ouder2.rol == Open::Overlijden)) {
        (ouder2.rol == Open::Geboorte ? geboorte_ : overlijden_) = TagHash(Trim(waarde));
        ouder2.rol = Open::Gewoon;  // only the first date
      } else if (o.tag == tags_.type && ouder2.rol == Open::Refn && ouder2.refnType == 0) {
        ouder2.refnType = TagHash(Trim(waarde));
      }
    }
  }

  // The stack of open nodes keeps its entries: a fresh one would be cleared for nothing.
  Open& Duw() {
    if (diepte_ == stapel_.size()) stapel_.resize(2 * stapel_.size() + 8);
    return stapel_[diepte_++];
  }
  Open& Top() { return stapel_[diepte_ - 1]; }

  // The place of a new child with the tag among its parent's children with that tag: counted in
  // the parent while it has had few tags, else in the table.
  std::uint32_t Plaats(Open& ouder, std::uint64_t tag) {
    for (std::uint8_t k = 0; k < ouder.bekend; ++k)
      if (ouder.kindTag[k] == tag) return ouder.kindAantal[k]++;
    if (ouder.bekend < std::size(ouder.kindTag)) {
      ouder.kindTag[ouder.bekend] = tag;
      ouder.kindAantal[ouder.bekend++] = 1;
      return 0;
    }
    return tellers_.Volgende(ouder.regel, tag);
  }

  // The place of a node, from its parent's, when it is first needed.
  void BepaalPlek(Open& o) {
    if (o.plekBekend) return;
    o.plek = Plek(stapel_[static_cast<std::size_t>(&o - stapel_.data()) - 1].plek, o.tagPlaats);
    o.plekBekend = true;
  }

  // Every pointer becomes a slot; which record it leads to is looked up when all are known.
  void Verwijs(std::string_view id, Open& o, bool niveauEen) {
    BepaalPlek(o);
    k_.slots.push_back({static_cast<std::uint32_t>(o.plek), kGeen,
                        (static_cast<std::uint32_t>(o.tag) & ~kNiveauEen) | (niveauEen ? kNiveauEen : 0)});
    ids_.push_back(IdHash(id));
  }

  // The records the slots lead to. The table of ids is asked a few slots ahead of its use, so
  // that on a large file its misses in the cache overlap.
  void Verwijzingen() {
    std::size_t metId = 0;
    for (std::uint32_t r = 0; r < k_.Aantal(); ++r) metId += k_.records[r].id != 0;
    IdTabel tabel(metId);
    for (std::uint32_t r = 0; r < k_.Aantal(); ++r) {
      if (k_.records[r].id == 0) continue;
      const std::uint32_t eerder = tabel.VoegToe(k_.records[r].id, r);
      if (eerder != kGeen) k_.records[r].dubbelId = k_.records[eerder].dubbelId = true;
    }
    constexpr std::size_t kVooruit = 8;
    const std::size_t n = k_.slots.size();
    for (std::size_t s = 0; s < n; ++s) {
      if (s + kVooruit < n) tabel.Vooraf(ids_[s + kVooruit]);
      k_.slots[s].doel = tabel.Zoek(ids_[s]);
      if (k_.slots[s].doel == kGeen) k_.los.emplace_back(static_cast<std::uint32_t>(s), ids_[s]);
    }
    std::vector<std::uint64_t>().swap(ids_);
  }

  // A line directly under the record line: the parts of a person's fingerprint and the unique
  // identifiers.
  void LetOp(std::uint32_t r, Open& o, std::string_view waarde) {
    if (persoon_) {
      if (o.tag == tags_.name && naam_ == 0) {
        Teksthash h;
        VoegGevouwenNaamToe(waarde, h);
        naam_ = h.Leeg0() ? 0 : h.Klaar();
      } else if (o.tag == tags_.sex && sekse_ == 0) {
        sekse_ = TagHash(Trim(waarde));
      } else if (o.tag == tags_.birt && !geboorteGezien_) {
        geboorteGezien_ = true;
        o.rol = Open::Geboorte;
      } else if (o.tag == tags_.deat && !overlijdenGezien_) {
        overlijdenGezien_ = true;
        o.rol = Open::Overlijden;
      }
    }
    if (o.tag != tags_.uid && o.tag != tags_.uid2 && o.tag != tags_.rin && o.tag != tags_.afn &&
        o.tag != tags_.refn)
      return;
    const std::string_view w = Trim(waarde);
    if (w.empty()) return;
    if (o.tag == tags_.uid || o.tag == tags_.uid2) {
      k_.kentekens.push_back({Meng(tags_.uid, soort_, TagHash(w)), r, Kenteken::Uid});
    } else if (o.tag == tags_.rin || o.tag == tags_.afn) {
      k_.kentekens.push_back({Meng(o.tag, soort_, TagHash(w)), r, Kenteken::Rin});
    } else {
      o.rol = Open::Refn;  // joined with its TYPE when it closes
      o.refnWaarde = TagHash(w);
      o.refnType = 0;
    }
  }

  [[gnu::always_inline]] void Sluit(std::uint32_t r) {
    Open& o = Top();
    const std::uint64_t eigen = o.tekst.Klaar() ^ o.merk;
    if (diepte_ == 1) {
      k_.records[r].inhoud = Bijdrage(o.tag, eigen, o.kinderen);
      --diepte_;
      return;
    }
    Open& ouder = stapel_[diepte_ - 2];
    ouder.kinderen += Bijdrage(o.tagPlaats, eigen, o.kinderen);
    if (o.rol == Open::Refn)
      k_.kentekens.push_back({Meng(Meng(tags_.refn, soort_, o.refnWaarde), o.refnType), r, Kenteken::Refn});
    --diepte_;
  }

  Kant& k_;
  const Regelindex& regels_;
  Stapper& stapper_;
  Utf8Omzetter omzetter_;
  std::string omgezet_;
  std::vector<std::uint64_t> ids_;  // per slot, the hash of its id, until they are looked up
  Tellers tellers_;
  Tags tags_;
  std::unordered_map<std::uint64_t, std::uint16_t> soorten_;
  std::uint64_t laatsteSoort_ = 0;  // the tag of the last record line, and its type
  std::uint16_t soortNummer_ = 0;
  std::vector<Open> stapel_;
  std::size_t diepte_ = 0;
  bool persoon_ = false;
  bool geboorteGezien_ = false, overlijdenGezien_ = false;
  std::uint64_t soort_ = 0;
  std::uint64_t naam_ = 0, sekse_ = 0, geboorte_ = 0, overlijden_ = 0;
};

}  // namespace

Kant Indexeer(const Werkbestand& wb, Stapper& stapper) {
  Kant k;
  k.wb = &wb;
  k.tekenset = KiesTekenset(wb);
  Indexeerder(k, stapper).Voer();
  return k;
}

}  // namespace plovena::vergelijk
