#include "commands/inspect/controle.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>

#include "commands/inspect/controledelen.h"
#include "document/hashzaad.h"
#include "document/regel.h"
#include "document/tekenset.h"

namespace plovena {

namespace {

using controle::Band;
using controle::Bytecontrole;
using controle::Delen;
using controle::IsBlank;
using controle::Koppeling;
using controle::Kopgegevens;
using controle::Melder;
using controle::Record;
using controle::RecordSoort;
using controle::Rol;
using controle::TagInfo;
using controle::Voor;
using S = BevindingSoort;

constexpr std::size_t kGeen = controle::kGeen;
static_assert(sizeof(Bevinding) <= 32, "a finding stays small");
constexpr std::size_t kLangsteRegel = 255;
constexpr std::size_t kLangsteId = 22;
constexpr std::size_t kLangsteTag = 31;
constexpr int kHoogsteNiveau = 99;

// Up to eight bytes as one word, zero-filled.
std::uint64_t Woord(const char* p, std::size_t n) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    if (n >= 4) {  // two reads of four that overlap where n < 8
      std::uint32_t a, b;
      std::memcpy(&a, p, 4);
      std::memcpy(&b, p + n - 4, 4);
      return std::uint64_t{a} | std::uint64_t{b} << (8 * (n - 4));
    }
  }
  std::uint64_t w = 0;
  for (std::size_t i = 0; i < n; ++i) w |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return w;
}
// Every bit of the input moves every bit of the output; with the run's key in front, a file
// cannot know which ids share a slot.
std::uint64_t Meng(std::uint64_t h) noexcept {
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9u;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebu;
  return h ^ (h >> 31);
}

// An id as the table compares it: without its two @ (every record id and pointer has them), a
// to z folded, so that a pointer that differs from its record only in case still finds it (and
// gets a warning). Nearly every id has at most eight bytes between its @: two such ids are the
// same when their lengths and those bytes are.
struct Sleutel {
  std::uint64_t kop = 0;    // the first eight bytes, zero-filled, folded
  std::uint64_t hash = 0;   // of all bytes, folded, keyed per run
  std::uint8_t lengte = 0;  // at most 255
  bool kleine = false;      // a to z anywhere
  Sleutel() = default;
  Sleutel(std::string_view id, std::uint64_t zaad) noexcept {
    const std::string_view romp = id.substr(1, id.size() - 2);
    std::uint64_t h = zaad ^ (romp.size() * 0x9E3779B97F4A7C15u);
    for (std::size_t i = 0; i < romp.size(); i += 8) {
      const std::uint64_t rauw = Woord(romp.data() + i, std::min<std::size_t>(romp.size() - i, 8));
      const std::uint64_t w = HoofdWoord(rauw);
      if (i == 0) kop = w;
      kleine = kleine || w != rauw;
      h = Meng(h ^ w);
    }
    hash = h;
    lengte = static_cast<std::uint8_t>(std::min<std::size_t>(romp.size(), 255));
  }
  bool Kort() const noexcept { return lengte <= 8; }
};

// A four-byte tag as one number, its first byte lowest.
constexpr std::uint32_t Code(const char (&t)[5]) noexcept {
  return std::uint32_t{static_cast<unsigned char>(t[0])} | std::uint32_t{static_cast<unsigned char>(t[1])} << 8 |
         std::uint32_t{static_cast<unsigned char>(t[2])} << 16 | std::uint32_t{static_cast<unsigned char>(t[3])} << 24;
}

// Asks for the memory at p ahead of its use, where the compiler can.
void Vooraf(const void* p) noexcept {
#if defined(__GNUC__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

bool GelijkZonderHoofd(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (HoofdLetter(a[i]) != HoofdLetter(b[i])) return false;
  return true;
}

// The record ids, open addressing over one array made once for the number of records. A slot
// holds what a lookup of a short id needs (its bytes, the kind of record), so that it touches
// nothing else: on a large file each visit to a record or to the document's bytes was a cache
// miss of its own; and it is 16 bytes, four to a cache line. The hash is keyed per run
// (HashZaad), so no file can make the probe chains long.
class IdTabel {
 public:
  enum Vlag : std::uint8_t { kKleine = 1, kPersoon = 2, kGezin = 4, kMan = 8, kVrouw = 16 };
  struct Plek {
    std::uint64_t kop = 0;
    std::uint32_t entry = 0;  // entry + 1; 0: free
    std::uint16_t hash = 0;   // the hash's low bits (the slot comes from its high ones)
    std::uint8_t lengte = 0;
    std::uint8_t vlag = 0;
    RecordSoort Soort() const noexcept {
      return vlag & kPersoon ? RecordSoort::Persoon : vlag & kGezin ? RecordSoort::Gezin : RecordSoort::Ander;
    }
    char Geslacht() const noexcept { return vlag & kMan ? 'M' : vlag & kVrouw ? 'F' : 0; }
  };
  static_assert(sizeof(Plek) == 16);
  // Room for n entries, at most three quarters full.
  void Reserveer(std::size_t n) { plekken_.assign(n + n / 3 + 8, Plek{}); }
  // The slot of an id equal to id but for case, or null; ids(k) gives entry k's id.
  template <class Ids>
  const Plek* Zoek(std::string_view id, const Sleutel& s, const Ids& ids) const {
    const std::size_t n = plekken_.size();
    for (std::size_t p = Begin(s);; p = p + 1 == n ? 0 : p + 1) {
      const Plek& plek = plekken_[p];
      if (plek.entry == 0) return nullptr;
      if (plek.kop == s.kop && plek.hash == static_cast<std::uint16_t>(s.hash) && plek.lengte == s.lengte &&
          (s.Kort() || GelijkZonderHoofd(ids(plek.entry - 1), id)))
        return &plek;
    }
  }
  // Asks for the slot where a lookup of the key starts, ahead of the lookup.
  void Vooraf(const Sleutel& s) const noexcept { plovena::Vooraf(&plekken_[Begin(s)]); }
  // Whether the id is written exactly as the slot's: without a to z in either, it is.
  template <class Ids>
  static bool Precies(const Plek& plek, std::string_view id, const Sleutel& s, const Ids& ids) {
    if (!s.kleine && !(plek.vlag & kKleine)) return true;
    return ids(plek.entry - 1) == id;
  }
  // Adds an entry that Zoek did not find; Reserveer made room for it.
  void VoegToe(const Sleutel& s, std::size_t entry, RecordSoort soort, char geslacht) {
    const std::size_t n = plekken_.size();
    std::size_t p = Begin(s);
    while (plekken_[p].entry != 0) p = p + 1 == n ? 0 : p + 1;
    std::uint8_t vlag = s.kleine ? kKleine : 0;
    if (soort == RecordSoort::Persoon) vlag |= kPersoon;
    if (soort == RecordSoort::Gezin) vlag |= kGezin;
    if (geslacht == 'M') vlag |= kMan;
    if (geslacht == 'F') vlag |= kVrouw;
    plekken_[p] = {s.kop, static_cast<std::uint32_t>(entry + 1), static_cast<std::uint16_t>(s.hash), s.lengte,
                   vlag};
  }

 private:
  // The slot from the hash's high bits: a multiply instead of a division by the size.
  std::size_t Begin(const Sleutel& s) const noexcept {
#if defined(__SIZEOF_INT128__)
    return static_cast<std::size_t>((static_cast<unsigned __int128>(s.hash) * plekken_.size()) >> 64);
#else
    return static_cast<std::size_t>((s.hash >> 32) * plekken_.size() >> 32);
#endif
  }
  std::vector<Plek> plekken_;
};

// Characters of a line: code points in UTF-8, bytes in the single-byte sets.
std::size_t Tekens(std::string_view s, bool utf8) noexcept {
  if (!utf8) return s.size();
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// A stable sort for a list that a walk filled nearly in order: each finding moves at most past
// the few of its own line.
void OpVolgorde(std::vector<Bevinding>& l) {
  for (std::size_t k = 1; k < l.size(); ++k) {
    if (!Voor(l[k], l[k - 1])) continue;
    Bevinding b = l[k];
    std::size_t j = k;
    do {
      l[j] = l[j - 1];
      --j;
    } while (j > 0 && Voor(b, l[j - 1]));
    l[j] = b;
  }
}

// Hands what the walk let go of back to the system before it asks for more: freed in the middle
// of the heap, it would stay with the allocator beside the new memory.
void GeefTerug() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// Whether a line is no GEDCOM: none of its first lines with text has a level and a tag.
bool GeenGedcom(const Regellijst& regels, bool letterlijk) {
  int bekeken = 0;
  for (std::size_t i = 0; i < regels.Count() && bekeken < 5; ++i) {
    const Delen d = letterlijk ? controle::OntleedLetterlijk(regels[i]) : controle::Ontleed(regels[i]);
    if (d.leeg) continue;
    ++bekeken;
    if (d.niveauGetal && controle::TagTekensGoed(d.tag)) return false;
  }
  return bekeken > 0;
}

class Controleur {
 public:
  // letterlijk: every line through the literal reading, no short cut, a plain map for the ids,
  // one sort of everything; the result must be the same.
  Controleur(const Werkbestand& wb, Voortgang& v, const Soortkeuze& keuze, bool letterlijk)
      : wb_(wb), regels_(wb.Regels()), v_(v), keuze_(keuze), letterlijk_(letterlijk), zaad_(HashZaad()) {
    // The line-driven protocol over one walk of twice the lines: a step at every multiple of
    // the interval (every line when it is 0), counted down instead of divided out per line.
    const std::size_t interval = 2 * wb_.Count() / 40;
    stapAfstand_ = interval == 0 ? 1 : interval;
  }

  Controle Voer() {
    kop_ = controle::LeesKop(wb_, letterlijk_);
    c_.versie = kop_.versie;
    versieBit_ = controle::VersieBit(kop_.versie);
    zeven_ = kop_.versie == GedcomVersie::V70;
    bytes_ = controle::KiesBytecontrole(wb_, kop_);
    c_.tekenset = controle::Naam(bytes_);
    utf8_ = bytes_ == Bytecontrole::Utf8 || wb_.codering != Codering::Bytes;
    c_.utf8Tekens = utf8_;
    c_.zonderChar = kop_.charRegel == kGeen;
    eenByteSet_ = kop_.charRegel != kGeen && wb_.codering == Codering::Bytes &&
                  controle::IsEenByteSet(kop_.charWaarde);
    Melder m(kop_.versie, keuze_, c_);
    m_ = &m;

    // Each walk keeps its findings apart, each list in line order as it is made; the lists are
    // merged at the end instead of sorting all findings.
    enum { kKop, kEerste, kIds, kTweede, kWederzijds, kKringen, kLijsten };
    std::vector<std::vector<Bevinding>> lijsten(kLijsten);
    controle::Koppeluitkomst koppel;  // the fast walk's family link findings, kept small
    m.Naar(&lijsten[kEerste]);
    if (wb_.Leeg()) {
      m.Meld(S::LeegBestand, 0);
    } else if (GeenGedcom(wb_, letterlijk_)) {
      m.Meld(S::GeenGedcom, 0);
    } else {
      m.Naar(&lijsten[kKop]);
      KopBevindingen();
      m.Naar(&lijsten[kEerste]);
      if (letterlijk_)
        EerstePas<true>();
      else
        EerstePas<false>();
      GeefTerug();
      m.Naar(&lijsten[kKop]);
      Utf8Strijd();
      m.Naar(&lijsten[kIds]);
      BouwIds();
      m.Naar(&lijsten[kTweede]);
      koppelingen_.reserve(koppelregels_);  // the most the second pass can make
      if (letterlijk_)
        TweedePas<true>();
      else
        TweedePas<false>();
      // The ids are looked up no more; the links and records are not needed for the texts.
      ids_ = IdTabel();
      letterlijkeIds_.clear();
      if (letterlijk_)
        controle::WederzijdsLetterlijk(koppelingen_, records_, wb_, m, lijsten[kWederzijds],
                                       lijsten[kKringen]);
      else
        controle::Wederzijds(koppelingen_, records_, wb_, m, koppel);
      std::vector<Koppeling>().swap(koppelingen_);
      std::vector<Record>().swap(records_);
    }
    if (letterlijk_) {
      std::vector<Bevinding> alles;
      for (auto& l : lijsten) alles.insert(alles.end(), l.begin(), l.end());
      std::stable_sort(alles.begin(), alles.end(), Voor);
      c_.bevindingen = std::move(alles);
    } else {
      for (auto& l : lijsten) OpVolgorde(l);
      GeefTerug();
      c_.bevindingen = Samen(lijsten, koppel, m);
      lijsten.clear();
      koppel = {};
      GeefTerug();  // the report that follows asks for memory of its own
    }
    return std::move(c_);
  }

 private:
  // A source of findings in order, read from its end: a list of whole findings, or one of the
  // small family link findings, made whole as it is read.
  struct Bron {
    enum class Vorm { Heel, Eenzijdig, Kring } vorm;
    std::uint64_t rang;  // on a tie of line and weight, the lower comes first, as the lists are in Voer
    const Bevinding* heel = nullptr;
    const std::uint64_t* klein = nullptr;
    const BevindingSoort* soort = nullptr;
    std::size_t rest = 0;       // elements left
    Bevinding kop{};            // the last of them, whole
    std::uint64_t sleutel = 0;  // its place: line, weight, rank, kind
  };

  void MaakKop(Bron& b, const Melder& m) const {
    const std::size_t k = b.rest - 1;
    if (b.vorm == Bron::Vorm::Heel) {
      b.kop = b.heel[k];
    } else {
      // The id is read from a record line anywhere in the file: its entry and its bytes are
      // asked for a few findings ahead.
      const auto idRegel = [&b](std::size_t j) {
        return static_cast<std::uint32_t>(b.vorm == Bron::Vorm::Eenzijdig ? b.klein[j] : b.klein[j] >> 32);
      };
      if (k >= 16) regels_.HaalVooruit(idRegel(k - 16));
      if (k >= 8) Vooraf(regels_[idRegel(k - 8)].data());
      const auto regel = static_cast<std::uint32_t>(b.klein[k] >> 32);
      const auto ander = static_cast<std::uint32_t>(b.klein[k]);
      if (b.vorm == Bron::Vorm::Eenzijdig)
        b.kop = m.Maak(b.soort[k], regel, controle::IdOpRegel(wb_, ander), ander);
      else
        b.kop = m.Maak(S::EigenVoorouder, regel, controle::IdOpRegel(wb_, regel), ander);
    }
    // Two sources of one rank (the family links' two) never hold one kind: the key is unique.
    b.sleutel = std::uint64_t{b.kop.regel} << 32 |
                std::uint64_t{static_cast<std::uint8_t>(b.kop.ernst)} << 24 | b.rang << 16 |
                static_cast<std::uint8_t>(b.kop.soort);
  }

  // Every list in line order as one vector, made once: the largest list grows into it and the
  // others are merged in from the back, so that no second vector of all findings is ever made
  // (its pages cost more than the merge). Each list is in order; on a tie of line and weight the
  // earlier list's finding comes first, the family links' in the order of the table.
  std::vector<Bevinding> Samen(std::vector<std::vector<Bevinding>>& lijsten, controle::Koppeluitkomst& koppel,
                               const Melder& m) {
    std::size_t totaal = koppel.eenzijdig.size() + koppel.overig.size() + koppel.kringen.size();
    std::size_t basis = 0;
    for (std::size_t k = 0; k < lijsten.size(); ++k) {
      totaal += lijsten[k].size();
      if (lijsten[k].size() > lijsten[basis].size()) basis = k;
    }
    std::vector<Bevinding> uit = std::move(lijsten[basis]);
    const std::size_t eigen = uit.size();
    uit.resize(totaal);
    const std::uint64_t kRangKoppel = lijsten.size() - 2, kRangKring = kRangKoppel + 1;
    std::vector<Bron> bronnen;
    for (std::size_t k = 0; k < lijsten.size(); ++k) {
      const bool zelf = k == basis;
      const std::size_t n = zelf ? eigen : lijsten[k].size();
      if (n > 0)
        bronnen.push_back({Bron::Vorm::Heel, k, zelf ? uit.data() : lijsten[k].data(), nullptr, nullptr, n});
    }
    if (!koppel.overig.empty())
      bronnen.push_back(
          {Bron::Vorm::Heel, kRangKoppel, koppel.overig.data(), nullptr, nullptr, koppel.overig.size()});
    if (!koppel.eenzijdig.empty())
      bronnen.push_back({Bron::Vorm::Eenzijdig, kRangKoppel, nullptr, koppel.eenzijdig.data(),
                         koppel.eenzijdigSoort.data(), koppel.eenzijdig.size()});
    if (!koppel.kringen.empty())
      bronnen.push_back(
          {Bron::Vorm::Kring, kRangKring, nullptr, koppel.kringen.data(), nullptr, koppel.kringen.size()});
    for (Bron& b : bronnen) MaakKop(b, m);
    // The basis is read below the place written to, so nothing is overwritten before it is read.
    for (std::size_t w = totaal; w-- > 0;) {
      std::size_t laatst = 0;
      for (std::size_t k = 1; k < bronnen.size(); ++k)
        if (bronnen[k].sleutel > bronnen[laatst].sleutel) laatst = k;
      Bron& b = bronnen[laatst];
      uit[w] = b.kop;
      if (--b.rest > 0) {
        MaakKop(b, m);
      } else {
        bronnen.erase(bronnen.begin() + static_cast<std::ptrdiff_t>(laatst));
      }
    }
    return uit;
  }

  // index: 0 to twice the lines, the second pass going on where the first stopped.
  template <bool kLetterlijk>
  void Stap(std::size_t index) {
    if constexpr (kLetterlijk) {
      StapRegel(v_, index, 2 * regels_.size());
    } else if (index == volgendeStap_) [[unlikely]] {
      v_.Stap();
      volgendeStap_ += stapAfstand_;
    }
  }

  // What the header lacks or says wrong, from what LeesKop found.
  void KopBevindingen() {
    const Kopgegevens& k = kop_;
    if (k.head == kGeen) return;
    static constexpr std::string_view kSour = "1 SOUR", kSubm = "1 SUBM", kGedc = "1 GEDC", kVers = "2 VERS",
                                      kForm = "2 FORM";
    // 7.0 asks only for GEDC with VERS; 5.5.5 for no submitter.
    const bool oud = !zeven_;
    if (oud && k.sour == kGeen) m_->Meld(S::KopOnvolledig, k.head, kSour);
    if (oud && k.versie != GedcomVersie::V555 && k.subm == kGeen) m_->Meld(S::KopOnvolledig, k.head, kSubm);
    if (k.gedc == kGeen) {
      m_->Meld(S::KopOnvolledig, k.head, kGedc);
    } else {
      if (k.vers == kGeen) m_->Meld(S::KopOnvolledig, k.gedc, kVers);
      if (oud && k.form == kGeen) m_->Meld(S::KopOnvolledig, k.gedc, kForm);
    }
    if (k.charRegel == kGeen) {
      m_->Meld(S::KopZonderChar, k.head);
    } else {
      const std::string_view w = k.charWaarde;
      if (!controle::CharBekend(w, k.versie)) m_->Meld(S::CharOnbekend, k.charRegel, w);
      const bool unicode = GelijkHoofd(w, "UNICODE") || GelijkHoofd(w.substr(0, 6), "UTF-16");
      const bool utf16 = wb_.codering != Codering::Bytes && wb_.codering != Codering::Utf8Bom;
      if (utf16 && !unicode)
        m_->Meld(S::CharStrijdig, k.charRegel, w, kGeen, static_cast<std::uint32_t>(controle::Strijd::Utf16));
      else if (!utf16 && unicode)
        m_->Meld(S::CharStrijdig, k.charRegel, w, kGeen,
                 static_cast<std::uint32_t>(controle::Strijd::UnicodeOp8Bits));
      else if (wb_.codering == Codering::Utf8Bom && controle::IsEenByteSet(w))
        m_->Meld(S::CharStrijdig, k.charRegel, w, kGeen, static_cast<std::uint32_t>(controle::Strijd::Utf8Bytes));
    }
    if (k.subm != kGeen && !controle::IsVerwijzing(Trim(k.submWaarde)))
      m_->Meld(S::KopSubmGeenVerwijzing, k.subm, Trim(k.submWaarde));
  }

  // A one-byte set declared over bytes that are all well-formed UTF-8 where they are high.
  void Utf8Strijd() {
    if (eenByteSet_ && eersteHoog_ != kGeen && alleHoogUtf8_)
      m_->Meld(S::CharStrijdig, kop_.charRegel, kop_.charWaarde, eersteHoog_,
               static_cast<std::uint32_t>(controle::Strijd::Utf8Bytes));
  }

  // Most lines read "N TAG ..." with N from 1 to 9 and no blank at either end: no record line,
  // a level, a tag, no blanks before the level. The first bytes tell it, and give the parts
  // without the full reading.
  static bool IsGewoon(const char* s, std::size_t lengte) noexcept {
    return lengte >= 3 && static_cast<unsigned>(s[0] - '1') < 9u && s[1] == ' ' && !IsBlank(s[2]) &&
           s[2] != '@' && !IsBlank(s[lengte - 1]);
  }

  // The first pass's state between lines.
  struct Stand {
    int vorigNiveau = -1;
    std::size_t trlr = kGeen;
    bool naTrlrGemeld = false;
    std::size_t head = kGeen;
    RecordSoort recordSoort = RecordSoort::Ander;
    bool inRecord = false;        // a record line with an id, so records_.back() is it
    std::size_t husb = kGeen, wife = kGeen;  // in a family: the first HUSB and WIFE
    std::string_view husbWaarde, wifeWaarde;
    // Per level, the last line; whether CONT and CONC may go on with its text is worked out
    // only when one follows (reading the line again), and kept.
    struct Plek {
      std::size_t regel = kGeen;
      std::size_t tekst = kGeen;  // a too low CONT: the text line it continues
      std::int8_t voortzetbaar = -1;  // -1: not known yet
    };
    std::array<Plek, kHoogsteNiveau + 2> niveaus{};
    int hoogste = 0;  // the deepest level with a line in niveaus
  };

  template <bool kLetterlijk>
  void EerstePas() {
    const std::size_t n = regels_.size();
    Stand st;
    for (std::size_t i = 0; i < n; ++i) {
      Stap<kLetterlijk>(i);
      std::string_view regel = regels_[i];
      const char* s = regel.data();
      if (!kLetterlijk && i != 0 && i + 1 != n && IsGewoon(s, regel.size())) {
        if (Stil(i, regel, st)) continue;
        Delen d;
        d.niveauGetal = true;
        d.niveau = s[0] - '0';
        d.niveauTekst = std::string_view(s, 1);
        const std::size_t spatie = controle::EersteSpatie(s, 2, regel.size());
        d.tag = std::string_view(s + 2, spatie - 2);
        if (spatie < regel.size()) d.waarde = std::string_view(s + spatie + 1, regel.size() - spatie - 1);
        Regel(i, regel, d, st);
        continue;
      }
      if (i + 1 == n) {
        // A Ctrl-Z at the end of the last line is the end-of-file mark of old DOS programs.
        if (const std::string_view kort = controle::ZonderEindteken(regel); kort.size() < regel.size()) {
          regel = kort;
          if (Trim(regel).empty()) {
            if (i == 0) m_->Meld(S::BegintNietMetHead, 0);
            continue;
          }
        }
      }
      const Delen d = kLetterlijk ? controle::OntleedLetterlijk(regel) : controle::Ontleed(regel);
      Regel(i, regel, d, st);
    }
    if (st.trlr == kGeen) m_->Meld(S::EindigtNietMetTrlr, n - 1);
  }

  // A line IsGewoon holds true for whose level and tag need no finding: a tag of the version in
  // upper case, a level at most one deeper, short enough, 0 TRLR not found yet. Told from a word
  // of the tag; then only the bytes are looked at and what the tag asks for is done
  // (Onderregel). Every other line takes the whole way (Regel), which would find nothing more.
  bool Stil(std::size_t i, std::string_view regel, Stand& st) {
    const char* s = regel.data();
    const std::size_t lengte = regel.size();
    const int niveau = s[0] - '0';
    if (niveau > st.vorigNiveau + 1 || st.trlr != kGeen || (!zeven_ && lengte > kLangsteRegel)) return false;
    std::uint64_t w;
    std::size_t tag;
    if (lengte >= 10) {
      std::memcpy(&w, s + 2, 8);
      const std::uint64_t x = w ^ (0x0101010101010101u * ' ');
      const std::uint64_t nul = (x - 0x0101010101010101u) & ~x & 0x8080808080808080u;
      if (nul == 0) return false;  // a tag of more than seven bytes: leave it to the whole way
      tag = static_cast<std::size_t>(std::countr_zero(nul) >> 3);
    } else {
      tag = controle::EersteSpatie(s, 2, lengte) - 2;
      if (tag > 8) return false;
      w = Woord(s + 2, tag);
    }
    // A tag ending in a NUL would read as the shorter tag before it: leave it to the whole way.
    if (tag == 0 || s[1 + tag] == '\0') return false;
    w &= ~std::uint64_t{0} >> (64 - 8 * tag);
    const TagInfo* info = controle::ZoekTagWoord(w);
    if (!info || !(info->versies & versieBit_)) return false;
    st.vorigNiveau = niveau;
    const std::string_view waarde =
        2 + tag < lengte ? std::string_view(s + 3 + tag, lengte - 3 - tag) : std::string_view{};
    Bytes(i, regel, waarde);
    if (info->rol < Rol::Cont || info->rol > Rol::Chil) {  // nearly every line: only its place in the levels
      Zet(st, niveau, i, kGeen);
      return true;
    }
    Delen d;
    d.niveauGetal = true;
    d.niveau = niveau;
    d.niveauTekst = std::string_view(s, 1);
    d.tag = std::string_view(s + 2, tag);
    d.waarde = waarde;
    Onderregel(i, d, info, st);
    return true;
  }

  void NaTrlr(std::size_t i, Stand& st) {
    if (st.trlr != kGeen && !st.naTrlrGemeld) [[unlikely]] {
      m_->Meld(S::NaTrlr, i, {}, st.trlr);
      st.naTrlrGemeld = true;
    }
  }

  // The bytes of a line: those the character set has no character for, and control characters
  // in its value. Nearly every line has neither, which one look at all its bytes tells.
  void Bytes(std::size_t i, std::string_view regel, std::string_view waarde) {
    const controle::Bytesoort soort = letterlijk_ ? controle::Bytesoort{true, true} : controle::SoortBytes(regel);
    if (soort.hoog || soort.stuur) [[unlikely]]
      BytesVerder(i, regel, waarde, soort);
  }
  void BytesVerder(std::size_t i, std::string_view regel, std::string_view waarde,
                   controle::Bytesoort soort) {
    if (soort.hoog && bytes_ != Bytecontrole::Geen) {
      if (const std::size_t p = controle::EersteOngeldigeByte(regel, bytes_); p != kGeen)
        m_->Meld(S::ByteOngeldig, i, regel.substr(p, 1), kGeen, static_cast<std::uint32_t>(p + 1));
    }
    if (eenByteSet_ && soort.hoog && alleHoogUtf8_ && controle::HeeftHogeByte(regel)) {
      if (eersteHoog_ == kGeen) eersteHoog_ = i;
      alleHoogUtf8_ = IsGeldigUtf8(regel);
    }
    if (!soort.stuur) return;
    const std::size_t p =
        letterlijk_ ? controle::EersteStuurtekenLetterlijk(waarde) : controle::EersteStuurteken(waarde);
    if (p != kGeen) [[unlikely]] {
      m_->Meld(S::Stuurteken, i, waarde.substr(p, 1), kGeen,
               static_cast<std::uint32_t>(waarde.data() - regel.data()) + static_cast<std::uint32_t>(p) + 1);
    }
  }

  void Lengte(std::size_t i, std::string_view regel, const TagInfo* info) {
    // A file that names no set is counted as the display reads it: UTF-8 where it is valid.
    const std::size_t tekens = Tekens(regel, utf8_ || (kop_.charRegel == kGeen && IsGeldigUtf8(regel)));
    if (tekens <= kLangsteRegel) return;
    const bool tekst = info && (info->tekst || info->rol == Rol::Cont || info->rol == Rol::Conc);
    m_->Meld(tekst ? S::LangeRegel : S::LangeRegelZonderConc, i, {}, kGeen, static_cast<std::uint32_t>(tekens));
  }

  void Regel(std::size_t i, std::string_view regel, const Delen& d, Stand& st) {
    if (d.leeg) [[unlikely]] {
      m_->Meld(S::LegeRegel, i);
      if (i == 0) m_->Meld(S::BegintNietMetHead, 0);
      return;
    }
    if (i == 0) [[unlikely]] {
      if (!kop_.isHead) m_->Meld(S::BegintNietMetHead, 0);
    }
    NaTrlr(i, st);
    if (d.voorloop) [[unlikely]]
      m_->Meld(S::SpatiesVoorNiveau, i);
    Bytes(i, regel, d.waarde);
    if (!d.niveauGetal) [[unlikely]] {
      m_->Meld(S::NiveauGeenGetal, i, d.niveauTekst);
      return;
    }
    const int niveau = d.niveau;
    if (d.niveauTekst.size() > 1) [[unlikely]] {
      if (d.niveauTekst[0] == '0') m_->Meld(S::NiveauVoorloopnul, i, d.niveauTekst);
      if (niveau > kHoogsteNiveau) m_->Meld(S::NiveauBoven99, i, d.niveauTekst);
    }
    if (st.vorigNiveau >= 0 && niveau > st.vorigNiveau + 1) [[unlikely]]
      m_->Meld(S::Niveausprong, i, d.niveauTekst, kGeen, static_cast<std::uint32_t>(st.vorigNiveau));
    st.vorigNiveau = niveau;
    if (d.extraSpaties) [[unlikely]]
      m_->Meld(S::SpatiesTussenDelen, i);
    if (!d.id.empty()) [[unlikely]]
      IdRegels(i, d);
    if (d.tag.empty()) [[unlikely]] {
      m_->Meld(S::GeenTag, i);
      if (niveau == 0) st.inRecord = false;
      return;
    }
    const TagInfo* info = letterlijk_ ? controle::ZoekTagLetterlijk(d.tag) : controle::ZoekTag(d.tag);
    Tag(i, d, info);
    if (!zeven_ && regel.size() > kLangsteRegel) [[unlikely]]
      Lengte(i, regel, info);
    if (niveau == 0) [[unlikely]] {
      Recordregel(i, d, info, st);
    } else {
      Onderregel(i, d, info, st);
    }
  }

  void IdRegels(std::size_t i, const Delen& d) {
    if (d.idOpen) {
      m_->Meld(S::IdOpen, i, d.id);
      return;
    }
    if (d.niveau > 0) m_->Meld(S::IdBuitenRecord, i, d.id);
    if (d.id.size() > kLangsteId) m_->Meld(S::IdTeLang, i, d.id, kGeen, static_cast<std::uint32_t>(d.id.size()));
    if (zeven_ && d.id != "@VOID@") {
      for (char c : d.id.substr(1, d.id.size() - 2)) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
          m_->Meld(S::IdTekens, i, d.id);
          break;
        }
      }
    }
  }

  void Tag(std::size_t i, const Delen& d, const TagInfo* info) {
    if (info && (info->versies & versieBit_) && !zeven_ && d.tag.size() <= 4 &&
        !controle::HeeftKleineLetter(d.tag)) [[likely]]
      return;  // a tag of the version in upper case: nothing to say
    if (!controle::TagTekensGoed(d.tag)) {
      m_->Meld(S::TagTekens, i, d.tag);
      return;
    }
    if (d.tag.size() > kLangsteTag) m_->Meld(S::TagTeLang, i, d.tag, kGeen, static_cast<std::uint32_t>(d.tag.size()));
    const bool eigen = d.tag.front() == '_';
    if (controle::HeeftKleineLetter(d.tag) && (zeven_ || !eigen)) m_->Meld(S::TagKleineLetters, i, d.tag);
    if (eigen) return;
    if (zeven_ && info && info->rol == Rol::Conc) {
      m_->Meld(S::ConcIn70, i, d.tag);
      return;
    }
    if (!info || !(info->versies & versieBit_)) m_->Meld(S::OnbekendeTag, i, d.tag);
  }

  void Recordregel(std::size_t i, const Delen& d, const TagInfo* info, Stand& st) {
    const Rol rol = info ? info->rol : Rol::Anders;
    st.husb = st.wife = kGeen;
    st.inRecord = false;
    if (rol == Rol::Trlr && st.trlr == kGeen) st.trlr = i;
    if (rol == Rol::Head && d.id.empty()) {
      if (st.head == kGeen)
        st.head = i;
      else
        m_->Meld(S::TweedeHead, i, {}, st.head);
    }
    st.recordSoort = rol == Rol::Indi ? RecordSoort::Persoon : rol == Rol::Fam ? RecordSoort::Gezin : RecordSoort::Ander;
    if (!d.id.empty() && !d.idOpen) {
      NieuwRecord(d, i, st.recordSoort);
      st.inRecord = true;
    } else if (d.id.empty() && HeeftIdNodig(rol, d)) {
      m_->Meld(S::RecordZonderId, i, d.tag);
    }
    Zet(st, 0, i, kGeen);
  }

  static bool HeeftIdNodig(Rol rol, const Delen& d) {
    if (rol == Rol::Indi || rol == Rol::Fam || rol == Rol::Sour || rol == Rol::Subm) return true;
    if (GelijkHoofd(d.tag, "REPO") || GelijkHoofd(d.tag, "OBJE")) return true;
    return rol == Rol::Note && !GelijkHoofd(d.tag, "SNOTE") && d.waarde.empty();
  }

  void Zet(Stand& st, int niveau, std::size_t i, std::size_t tekst) {
    const int n = std::min(niveau, kHoogsteNiveau + 1);
    for (int k = n + 1; k <= st.hoogste; ++k) st.niveaus[static_cast<std::size_t>(k)].regel = kGeen;
    st.hoogste = n;
    auto& p = st.niveaus[static_cast<std::size_t>(n)];
    p.regel = i;
    p.tekst = tekst;
    p.voortzetbaar = -1;
  }

  // Whether CONT and CONC may go on with the text of line r. A record line carries text when
  // it has a value; a NOTE record may also start its text on the CONT below an empty record line.
  bool Voortzetbaar(Stand::Plek& p) const {
    if (p.voortzetbaar < 0) {
      const std::string_view regel = regels_[p.regel];
      const Delen d = letterlijk_ ? controle::OntleedLetterlijk(regel) : controle::Ontleed(regel);
      const TagInfo* info = letterlijk_ ? controle::ZoekTagLetterlijk(d.tag) : controle::ZoekTag(d.tag);
      bool ja;
      if (d.niveau == 0)
        ja = (info && info->rol == Rol::Note) || (!d.waarde.empty() && !controle::IsVerwijzing(d.waarde));
      else
        ja = controle::Voortzetbaar(info, d.tag, d.waarde);
      p.voortzetbaar = ja ? 1 : 0;
    }
    return p.voortzetbaar == 1;
  }

  // A line of a level above 0 with its tag.
  void Onderregel(std::size_t i, const Delen& d, const TagInfo* info, Stand& st) {
    const int niveau = d.niveau;
    const Rol rol = info ? info->rol : Rol::Anders;
    std::size_t tekst = kGeen;
    if (rol == Rol::Cont || rol == Rol::Conc) {
      tekst = Vervolg(i, niveau, d.tag, st);
    } else if (rol == Rol::Date) [[unlikely]] {
      if (!controle::GeldigeDatum(d.waarde, kop_.versie)) m_->Meld(S::DatumOngeldig, i, d.waarde);
    } else if (rol == Rol::Sex) [[unlikely]] {
      if (!controle::GeldigGeslacht(d.waarde, kop_.versie)) m_->Meld(S::GeslachtOngeldig, i, d.waarde);
      if (niveau == 1 && st.inRecord && st.recordSoort == RecordSoort::Persoon && records_.back().geslacht == 0 &&
          d.waarde.size() == 1)
        records_.back().geslacht = HoofdLetter(d.waarde[0]);
    } else if (niveau == 1 && rol >= Rol::Fams && rol <= Rol::Chil) {
      Koppelregel(i, d, rol, st);
    }
    Zet(st, niveau, i, tekst);
  }

  // CONT or CONC at level niveau: what it continues. Returns the text line a CONT one level
  // lower still would continue (a run of too low lines all belong to it), or kGeen.
  std::size_t Vervolg(std::size_t i, int niveau, std::string_view tag, Stand& st) {
    if (niveau > kHoogsteNiveau + 1 || niveau > st.hoogste + 1) return kGeen;  // a level jump, reported
    auto& ouder = st.niveaus[static_cast<std::size_t>(niveau - 1)];
    if (ouder.regel == kGeen || Voortzetbaar(ouder)) return kGeen;
    // The last line at this level under the same parent: a text line, or a too low CONT of one.
    auto& broer = st.niveaus[static_cast<std::size_t>(niveau)];
    if (niveau <= st.hoogste && broer.regel != kGeen && broer.regel > ouder.regel) {
      const std::size_t tekst = broer.tekst != kGeen ? broer.tekst : Voortzetbaar(broer) ? broer.regel : kGeen;
      if (tekst != kGeen) {
        m_->Meld(S::VervolgTeLaag, i, tag, tekst, static_cast<std::uint32_t>(niveau + 1));
        return tekst;
      }
    }
    m_->Meld(S::VervolgZonderTekst, i, tag, ouder.regel);
    return kGeen;
  }

  // FAMS, FAMC, HUSB, WIFE, CHIL at level 1: a pointer, and one HUSB and one WIFE per family.
  void Koppelregel(std::size_t i, const Delen& d, Rol rol, Stand& st) {
    const bool persoon = rol == Rol::Fams || rol == Rol::Famc;
    if (!st.inRecord || st.recordSoort != (persoon ? RecordSoort::Persoon : RecordSoort::Gezin)) return;
    if (!controle::IsVerwijzing(d.waarde)) {
      m_->Meld(S::KoppelingZonderVerwijzing, i, d.tag);
      return;
    }
    ++koppelregels_;
    if (rol != Rol::Husb && rol != Rol::Wife) return;
    std::size_t& eerste = rol == Rol::Husb ? st.husb : st.wife;
    std::string_view& waarde = rol == Rol::Husb ? st.husbWaarde : st.wifeWaarde;
    if (eerste == kGeen) {
      eerste = i;
      waarde = d.waarde;
    } else if (!GelijkZonderHoofd(waarde, d.waarde)) {
      m_->Meld(S::TweedeEchtgenoot, i, d.tag, eerste);
    }
  }

  auto Id() const {
    return [this](std::size_t k) { return controle::RecordId(wb_, records_[k]); };
  }

  void NieuwRecord(const Delen& d, std::size_t i, RecordSoort soort) {
    // Every record line with an id gets an entry, a second one with the same id too, so that
    // the second pass can count its way to the record it is in.
    records_.push_back(Record::Van(i, regels_[i], d.id, soort));
  }

  // The id table from the records of the first pass, in their order; a later record with an id
  // already taken is a duplicate. Each id's slot is asked for a few records ahead of its use.
  void BouwIds() {
    const std::size_t n = records_.size();
    auto dubbel = [this](std::size_t k, std::size_t eerder) {
      m_->Meld(S::DubbelId, records_[k].regel, Id()(k), records_[eerder].regel);
    };
    if (letterlijk_) {
      for (std::size_t k = 0; k < n; ++k) {
        auto [plek, nieuw] = letterlijkeIds_.try_emplace(HoofdLetters(Id()(k)), k);
        if (!nieuw) dubbel(k, plek->second);
      }
      return;
    }
    ids_.Reserveer(n);
    constexpr std::size_t kVooruit = 8;
    std::array<Sleutel, kVooruit> ring;
    for (std::size_t k = 0; k < n + kVooruit; ++k) {
      if (k >= kVooruit) {
        const std::size_t j = k - kVooruit;
        const Sleutel& sleutel = ring[j % kVooruit];
        const Record& r = records_[j];
        if (const IdTabel::Plek* eerst = ids_.Zoek(Id()(j), sleutel, Id()); !eerst)
          ids_.VoegToe(sleutel, j, r.soort, r.geslacht);
        else
          dubbel(j, eerst->entry - 1);
      }
      if (k < n) {
        ring[k % kVooruit] = Sleutel(Id()(k), zaad_);
        ids_.Vooraf(ring[k % kVooruit]);
      }
    }
  }

  template <bool kLetterlijk>
  void TweedePas() {
    const std::size_t n = regels_.size();
    std::size_t volgende = 0;  // the next entry of records_
    std::size_t record = kGeen;
    for (std::size_t i = 0; i < n; ++i) {
      Stap<kLetterlijk>(n + i);
      const std::string_view regel = regels_[i];
      const char* s = regel.data();
      const std::size_t lengte = regel.size();
      if constexpr (!kLetterlijk) {
        // Most lines: a level from 1 to 9, no record line then, and a last byte that shows there
        // is no pointer.
        if (lengte != 0 && s[lengte - 1] != '@' && !IsBlank(s[lengte - 1]) &&
            static_cast<unsigned>(s[0] - '1') < 9u)
          continue;
        // A line of level 0 is the next record when the first pass made one of it.
        if (lengte != 0 && s[0] == '0' && (lengte == 1 || s[1] == ' ')) {
          record = volgende < records_.size() && records_[volgende].regel == i ? volgende++ : kGeen;
          continue;
        }
        if (IsGewoon(s, lengte)) {
          // Tag and value without the full reading; a pointer is the whole value.
          if (s[lengte - 1] != '@') continue;
          const std::size_t spatie = controle::EersteSpatie(s, 2, lengte);
          if (spatie == lengte) continue;
          Verwijzing(i, s[0] - '0', std::string_view(s + 2, spatie - 2),
                     std::string_view(s + spatie + 1, lengte - spatie - 1), record);
          continue;
        }
        if (!controle::VoorTweedePas(regel)) continue;
      }
      const Delen d = kLetterlijk ? controle::OntleedLetterlijk(regel) : controle::Ontleed(regel);
      if (d.leeg || !d.niveauGetal) continue;
      if (d.niveau == 0) {
        record = volgende < records_.size() && records_[volgende].regel == i ? volgende++ : kGeen;
        continue;
      }
      if (d.tag.empty()) continue;
      Verwijzing(i, d.niveau, d.tag, d.waarde, record);
    }
    while (klaar_ < gezien_) Volg(wachtrij_[klaar_++ % kWachtrij]);
  }

  // A pointer waiting for its record: the table is looked up a few pointers after its slot was
  // asked for, so that on a large file the cache miss is over by then. Followed in line order.
  struct Open {
    Sleutel sleutel;
    std::string_view tag, waarde;
    std::size_t regel, record;
    int niveau;
    Rol rol;
  };
  static constexpr std::size_t kWachtrij = 16;

  // A line of a level above 0 with its tag: followed when its value is a pointer.
  void Verwijzing(std::size_t i, int niveau, std::string_view tag, std::string_view waarde, std::size_t record) {
    if (!controle::IsVerwijzing(waarde)) return;
    const Rol rol = VerwijzingsRol(tag);
    if (rol == Rol::Head) return;  // no tag that points
    const Open open{letterlijk_ ? Sleutel() : Sleutel(waarde, zaad_), tag, waarde, i, record, niveau, rol};
    if (letterlijk_) {
      Volg(open);
      return;
    }
    if (gezien_ - klaar_ == kWachtrij) Volg(wachtrij_[klaar_++ % kWachtrij]);
    ids_.Vooraf(open.sleutel);
    wachtrij_[gezien_++ % kWachtrij] = open;
  }

  // The tags whose value, when it is exactly @...@, points to a record, with the role of the
  // family links among them; Rol::Head for every other tag. A four-byte tag as one number: the
  // second pass asks this of every pointer.
  static Rol VerwijzingsRol(std::string_view tag) noexcept {
    if (tag.size() == 4) {
      std::uint32_t c;
      std::memcpy(&c, tag.data(), 4);
      c = static_cast<std::uint32_t>(HoofdWoord(c));
      switch (c) {
        case Code("FAMS"):
          return Rol::Fams;
        case Code("FAMC"):
          return Rol::Famc;
        case Code("HUSB"):
          return Rol::Husb;
        case Code("WIFE"):
          return Rol::Wife;
        case Code("CHIL"):
          return Rol::Chil;
        case Code("SOUR"):
        case Code("NOTE"):
        case Code("SUBM"):
        case Code("OBJE"):
        case Code("REPO"):
        case Code("SUBN"):
        case Code("ASSO"):
        case Code("ALIA"):
        case Code("ANCI"):
        case Code("DESI"):
          return Rol::Anders;
        default:
          return Rol::Head;
      }
    }
    return GelijkHoofd(tag, "SNOTE") ? Rol::Anders : Rol::Head;  // 7.0's shared note
  }
  void Volg(const Open& o) {
    std::size_t gevonden = kGeen;
    RecordSoort daar = RecordSoort::Ander;
    char geslacht = 0;
    bool precies = true;
    if (letterlijk_) {
      if (auto p = letterlijkeIds_.find(HoofdLetters(o.waarde)); p != letterlijkeIds_.end()) {
        gevonden = p->second;
        daar = records_[gevonden].soort;
        geslacht = records_[gevonden].geslacht;
        precies = Id()(gevonden) == o.waarde;
      }
    } else if (const IdTabel::Plek* plek = ids_.Zoek(o.waarde, o.sleutel, Id())) {
      gevonden = plek->entry - 1;
      daar = plek->Soort();
      geslacht = plek->Geslacht();
      precies = IdTabel::Precies(*plek, o.waarde, o.sleutel, Id());
    }
    if (gevonden == kGeen) {
      if (o.waarde.find(':') != std::string_view::npos)
        m_->Meld(S::VerwijzingNaarAnderBestand, o.regel, o.waarde);
      else if (!(zeven_ && o.waarde == "@VOID@"))
        m_->Meld(S::VerwijzingZonderRecord, o.regel, o.waarde);
      return;
    }
    if (!precies) m_->Meld(S::VerwijzingHoofdletters, o.regel, o.waarde, records_[gevonden].regel);
    if (o.niveau == 1 && o.record != kGeen) Koppel(o, gevonden, daar, geslacht);
  }

  void Koppel(const Open& o, std::size_t doel, RecordSoort daar, char geslacht) {
    const RecordSoort hier = records_[o.record].soort;
    const auto r = static_cast<std::uint32_t>(o.record);
    const auto d = static_cast<std::uint32_t>(doel);
    if (hier == RecordSoort::Persoon) {
      if (o.rol != Rol::Fams && o.rol != Rol::Famc) return;
      if (daar != RecordSoort::Gezin) {
        m_->Meld(S::VerkeerdSoortRecord, o.regel, o.waarde, records_[doel].regel, 0);
        return;
      }
      koppelingen_.push_back(Koppeling::Van(r, d, o.rol == Rol::Fams ? Band::Fams : Band::Famc, o.regel));
    } else if (hier == RecordSoort::Gezin) {
      if (o.rol != Rol::Husb && o.rol != Rol::Wife && o.rol != Rol::Chil) return;
      if (daar != RecordSoort::Persoon) {
        m_->Meld(S::VerkeerdSoortRecord, o.regel, o.waarde, records_[doel].regel, 1);
        return;
      }
      const Band band = o.rol == Rol::Husb ? Band::Husb : o.rol == Rol::Wife ? Band::Wife : Band::Chil;
      if (geslacht != 0 && geslacht == (band == Band::Husb ? 'F' : band == Band::Wife ? 'M' : 0)) [[unlikely]]
        m_->Meld(S::GeslachtStrijdig, o.regel, o.waarde, records_[doel].regel, static_cast<std::uint32_t>(geslacht));
      koppelingen_.push_back(Koppeling::Van(d, r, band, o.regel));
    }
  }

  const Werkbestand& wb_;
  const Regelindex& regels_;
  Voortgang& v_;
  const Soortkeuze& keuze_;
  const bool letterlijk_;
  const std::uint64_t zaad_;
  Controle c_;
  Melder* m_ = nullptr;
  Kopgegevens kop_;
  std::size_t stapAfstand_ = 1;
  std::size_t volgendeStap_ = 0;
  std::uint8_t versieBit_ = 0;
  bool zeven_ = false;
  bool utf8_ = false;
  bool eenByteSet_ = false;
  std::size_t eersteHoog_ = kGeen;
  bool alleHoogUtf8_ = true;
  Bytecontrole bytes_ = Bytecontrole::Geen;
  std::vector<Record> records_;
  IdTabel ids_;
  std::map<std::string, std::size_t> letterlijkeIds_;
  std::vector<Koppeling> koppelingen_;
  std::size_t koppelregels_ = 0;  // lines that may make a family link
  std::array<Open, kWachtrij> wachtrij_;
  std::size_t gezien_ = 0, klaar_ = 0;  // pointers put in the queue and followed
};

}  // namespace

bool LeesSoortkeuze(std::string_view lijst, Soortkeuze& keuze, std::string& onbekend) {
  Soortkeuze k;
  while (true) {
    const std::size_t komma = lijst.find(',');
    const std::string_view code = Trim(lijst.substr(0, komma));
    const std::optional<BevindingSoort> s = ZoekSoort(code);
    if (!s) {
      onbekend = std::string(code);
      return false;
    }
    k.set(static_cast<std::size_t>(*s));
    if (komma == std::string_view::npos) break;
    lijst.remove_prefix(komma + 1);
  }
  keuze = k;
  return true;
}

Controle ControleerBestand(const Werkbestand& wb, Voortgang& v, const Soortkeuze& keuze) {
  return Controleur(wb, v, keuze, false).Voer();
}

namespace controle {
Controle ControleerLetterlijk(const Werkbestand& wb, Voortgang& v) {
  const Soortkeuze alle = AlleSoorten();
  return Controleur(wb, v, alle, true).Voer();
}
}  // namespace controle

Resultaat BestandControleren(Toestand& t, Omgeving& o) {
  Soortkeuze keuze = AlleSoorten();
  if (const std::string_view lijst = o.GekozenSoorten(); !lijst.empty()) {
    std::string onbekend;
    if (!LeesSoortkeuze(lijst, keuze, onbekend))  // the front end refuses these before
      return Resultaat::Bericht(BerichtSoort::Fout, "Onbekende soort: " + onbekend);
  }
  VoortgangsVenster venster(o.Balk(), "Voortgang bestand controleren", 40);
  const Controle c = ControleerBestand(t.werkbestand, o.Balk(), keuze);
  venster.Verberg();
  if (c.bevindingen.empty())
    return Resultaat::Bericht(BerichtSoort::Informatie, std::string(kGeenBevindingen));

  const std::vector<std::string> kop = Kop(c);
  RapportBouwer rapport(o, c.bevindingen.size() + kop.size());
  // A printed report leads nowhere: only a kept one carries the lines.
  const bool leidt = !o.StroomtRapport();
  std::vector<std::size_t> regels;
  if (leidt) regels.reserve(c.bevindingen.size() + kop.size());
  for (const std::string& k : kop) {
    rapport.Regel(k);
    if (leidt) regels.push_back(Resultaat::kGeenRegel);
  }
  std::string regel;
  const std::size_t n = c.bevindingen.size();
  for (std::size_t k = 0; k < n; ++k) {
    // A finding may quote a record anywhere in the file: its bytes are asked for ahead.
    if (k + 8 < n && !c.bevindingen[k + 8].stuk.empty()) Vooraf(c.bevindingen[k + 8].stuk.data());
    const Bevinding& b = c.bevindingen[k];
    regel.clear();
    controle::SchrijfRapportRegel(regel, t.werkbestand, c, b);
    rapport.Regel(regel);
    if (leidt) regels.push_back(b.regel);
  }
  Resultaat r = rapport.Klaar(std::string(kControleKop));
  if (leidt) r.rapportRegels = std::move(regels);
  r.foutenGevonden = c.fouten > 0;
  return r;
}

}  // namespace plovena
