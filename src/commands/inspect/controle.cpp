#include "commands/inspect/controle.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "commands/inspect/controledelen.h"
#include "document/regel.h"
#include "document/tekenset.h"

namespace plovena {

namespace controle {

namespace {

constexpr bool IsBlank(char c) noexcept { return static_cast<unsigned char>(c) <= 32; }

// The first space in s[van, tot), or tot. Eight bytes at a time: a tag or an id ends within the
// first word, where a call to memchr per word cost more than the whole rest of the line.
std::size_t EersteSpatie(const char* s, std::size_t van, std::size_t tot) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kEnen = 0x0101010101010101u;
    for (; van + 8 <= tot; van += 8) {
      std::uint64_t w;
      std::memcpy(&w, s + van, 8);
      const std::uint64_t x = w ^ (kEnen * ' ');  // a space becomes a zero byte
      if (const std::uint64_t nul = (x - kEnen) & ~x & (kEnen * 0x80))
        return van + static_cast<std::size_t>(std::countr_zero(nul) >> 3);
    }
  }
  while (van < tot && s[van] != ' ') ++van;
  return van;
}

}  // namespace

Delen Ontleed(std::string_view regel) noexcept {
  Delen d;
  const char* s = regel.data();
  std::size_t b = 0, e = regel.size();
  while (b < e && IsBlank(s[b])) ++b;
  if (b == e) {
    d.leeg = true;
    return d;
  }
  while (IsBlank(s[e - 1])) --e;  // stops at s[b] at the latest
  d.voorloop = b > 0;
  // The level is read while it is found: digits up to a space or the end. s[b] is no blank, so
  // a level that is no number is at least one byte long too.
  std::size_t p = b;
  int n = 0;
  for (; p < e && static_cast<unsigned>(s[p] - '0') < 10u; ++p)
    if (n < 1000000) n = n * 10 + (s[p] - '0');
  if (p == e || s[p] == ' ') {
    d.niveauGetal = true;
    d.niveau = n;
  } else {
    p = EersteSpatie(s, p, e);
  }
  d.niveauTekst = std::string_view(s + b, p - b);
  // Several spaces between the parts are read as one: the part is what matters here.
  auto woord = [s, e, &p]() {
    while (p < e && s[p] == ' ') ++p;
    const std::size_t begin = p;
    p = EersteSpatie(s, p, e);
    return std::string_view(s + begin, p - begin);
  };
  std::string_view w = woord();
  if (w.size() >= 3 && w.front() == '@' && w.back() == '@') {
    d.id = w;
    w = woord();
  }
  d.tag = w;
  if (p < e) d.waarde = std::string_view(s + p + 1, e - p - 1);
  return d;
}

Delen OntleedLetterlijk(std::string_view regel) noexcept {
  Delen d;
  std::size_t b = 0;
  while (b < regel.size() && IsBlank(regel[b])) ++b;
  std::size_t e = regel.size();
  while (e > b && IsBlank(regel[e - 1])) --e;
  if (b == e) {
    d.leeg = true;
    return d;
  }
  d.voorloop = b > 0;
  const std::string_view t = regel.substr(b, e - b);
  std::size_t pos = std::min(t.find(' '), t.size());
  d.niveauTekst = t.substr(0, pos);
  d.niveauGetal = true;
  int n = 0;
  for (char c : d.niveauTekst) {
    if (c < '0' || c > '9') {
      d.niveauGetal = false;
      break;
    }
    if (n < 1000000) n = n * 10 + (c - '0');
  }
  if (d.niveauGetal) d.niveau = n;
  auto woord = [&t, &pos]() {
    while (pos < t.size() && t[pos] == ' ') ++pos;
    const std::size_t eind = std::min(t.find(' ', pos), t.size());
    const std::string_view w = t.substr(pos, eind - pos);
    pos = eind;
    return w;
  };
  std::string_view w = woord();
  if (w.size() >= 3 && w.front() == '@' && w.back() == '@') {
    d.id = w;
    w = woord();
  }
  d.tag = w;
  if (pos < t.size()) d.waarde = t.substr(pos + 1);
  return d;
}

bool VoorTweedePas(std::string_view regel) noexcept {
  std::size_t b = 0, e = regel.size();
  while (b < e && IsBlank(regel[b])) ++b;
  if (b == e) return false;
  if (regel[b] == '0') return true;  // every spelling of level 0 starts so
  while (IsBlank(regel[e - 1])) --e;
  return regel[e - 1] == '@';
}

}  // namespace controle

namespace {

using controle::Delen;
using controle::IsBlank;
using controle::Ontleed;

constexpr std::size_t kGeen = static_cast<std::size_t>(-1);
constexpr std::size_t kLangsteRegel = 255;
constexpr std::size_t kCitaat = 24;  // longest piece of a line quoted in a finding

// A number as text, without a string of its own.
class Getal {
 public:
  template <class T>
  explicit Getal(T n) noexcept
      : lengte_(static_cast<std::size_t>(std::to_chars(b_, b_ + sizeof b_, n).ptr - b_)) {}
  operator std::string_view() const noexcept { return std::string_view(b_, lengte_); }

 private:
  char b_[24];
  std::size_t lengte_;
};

// The text of a finding in one allocation: a finding per line is possible, and a chain of
// operator+ cost a string for every piece.
std::string Tekst(std::initializer_list<std::string_view> delen) {
  std::size_t n = 0;
  for (std::string_view d : delen) n += d.size();
  std::string t;
  t.reserve(n);
  for (std::string_view d : delen) t += d;
  return t;
}

// Whether any byte is 0x80 or above. Below that every set the check knows has a character for
// every byte, so a line without one needs no closer look.
bool HeeftHogeByte(std::string_view s) noexcept {
  const char* p = s.data();
  const std::size_t n = s.size();
  if (n >= 8) {
    std::uint64_t of = 0, w;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&w, p + i, 8);
      of |= w;
    }
    std::memcpy(&w, p + n - 8, 8);  // the last eight, partly read before
    return ((of | w) & 0x8080808080808080u) != 0;
  }
  if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    return ((a | b) & 0x80808080u) != 0;
  }
  unsigned of = 0;
  for (std::size_t i = 0; i < n; ++i) of |= static_cast<unsigned char>(p[i]);
  return (of & 0x80u) != 0;
}

// A four-byte tag as one number, a-z upper-cased; 0 for a tag of another length.
std::uint32_t TagCode(std::string_view tag) noexcept {
  if (tag.size() != 4) return 0;
  std::uint32_t c = 0;
  for (int k = 0; k < 4; ++k)
    c |= std::uint32_t{static_cast<unsigned char>(HoofdLetter(tag[static_cast<std::size_t>(k)]))} << (8 * k);
  return c;
}
constexpr std::uint32_t Code(const char (&t)[5]) noexcept {
  return std::uint32_t{static_cast<unsigned char>(t[0])} |
         std::uint32_t{static_cast<unsigned char>(t[1])} << 8 |
         std::uint32_t{static_cast<unsigned char>(t[2])} << 16 |
         std::uint32_t{static_cast<unsigned char>(t[3])} << 24;
}

// A value that is exactly one pointer: @, at least one character that is no @, @.
bool IsVerwijzing(std::string_view w) noexcept {
  if (w.size() < 3 || w.front() != '@' || w.back() != '@') return false;
  for (std::size_t k = 1; k + 1 < w.size(); ++k)
    if (w[k] == '@') return false;
  return true;
}

// The tags whose value, when it is exactly @...@, points to a record. SNOTE is GEDCOM 7.0's
// shared note; no earlier version has the tag, so it costs nothing there.
bool IsVerwijzingsTag(std::string_view tag, std::uint32_t code) noexcept {
  switch (code) {
    case Code("FAMC"):
    case Code("FAMS"):
    case Code("HUSB"):
    case Code("WIFE"):
    case Code("CHIL"):
    case Code("SOUR"):
    case Code("NOTE"):
    case Code("OBJE"):
    case Code("REPO"):
    case Code("SUBM"):
    case Code("SUBN"):
    case Code("ASSO"):
    case Code("ALIA"):
    case Code("ANCI"):
    case Code("DESI"):
      return true;
    default:
      return GelijkHoofd(tag, "SNOTE");
  }
}

enum class Soort : std::uint8_t { Persoon, Gezin, Ander };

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
std::uint64_t Meng(std::uint64_t h) noexcept {
  h *= 0xbf58476d1ce4e5b9u;
  return h ^ (h >> 31);
}

// An id as the table compares it: a to z folded, so that a pointer that differs from its record
// only in case still finds it (and gets a warning). Nearly every id is at most sixteen bytes,
// and two such ids are the same when their lengths and their first sixteen bytes are.
struct Sleutel {
  std::uint64_t hoofd[2] = {0, 0};  // the first sixteen bytes, zero-filled, folded
  std::uint32_t hash = 0;           // of all bytes, folded
  std::uint8_t lengte = 0;          // at most 255
  bool kleine = false;              // a to z among the first sixteen bytes
  Sleutel() = default;
  explicit Sleutel(std::string_view id) noexcept {
    std::uint64_t h = id.size() * 0x9E3779B97F4A7C15u;
    for (std::size_t i = 0; i < id.size(); i += 8) {
      const std::uint64_t rauw = Woord(id.data() + i, std::min<std::size_t>(id.size() - i, 8));
      const std::uint64_t w = HoofdWoord(rauw);
      if (i < 16) {
        hoofd[i / 8] = w;
        kleine = kleine || w != rauw;
      }
      h = Meng(h ^ w);
    }
    hash = static_cast<std::uint32_t>(h >> 32);
    lengte = static_cast<std::uint8_t>(std::min<std::size_t>(id.size(), 255));
  }
  bool Kort() const noexcept { return lengte <= 16; }
};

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

// The record ids, open addressing over one array. A slot holds what a lookup of a short id
// needs (its bytes, the kind of record), so that it touches nothing else: on a large file each
// visit to a record or to the document's bytes was a cache miss of its own, and together they
// were a third of the check's time.
class IdTabel {
 public:
  struct Plek {
    std::uint64_t hoofd[2] = {0, 0};
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;  // entry + 1; 0: free
    std::uint8_t lengte = 0;
    bool kleine = false;
    Soort soort = Soort::Ander;
  };
  // The slot of an id equal to id but for case, or null; ids(k) gives entry k's id.
  template <class Ids>
  const Plek* Zoek(std::string_view id, const Sleutel& s, const Ids& ids) const {
    if (plekken_.empty()) return nullptr;
    const std::size_t masker = plekken_.size() - 1;
    for (std::size_t p = s.hash & masker;; p = (p + 1) & masker) {
      const Plek& plek = plekken_[p];
      if (plek.entry == 0) return nullptr;
      if (plek.hash == s.hash && plek.hoofd[0] == s.hoofd[0] && plek.hoofd[1] == s.hoofd[1] &&
          plek.lengte == s.lengte && (s.Kort() || GelijkZonderHoofd(ids(plek.entry - 1), id)))
        return &plek;
    }
  }
  // Asks for the slot where a lookup of the key starts, ahead of the lookup.
  void Vooraf(const Sleutel& s) const noexcept {
    if (!plekken_.empty()) plovena::Vooraf(&plekken_[s.hash & (plekken_.size() - 1)]);
  }
  // Whether the id is written exactly as the slot's: without a to z in either, a short id is.
  template <class Ids>
  static bool Precies(const Plek& plek, std::string_view id, const Sleutel& s, const Ids& ids) {
    if (s.Kort() && !s.kleine && !plek.kleine) return true;
    return ids(plek.entry - 1) == id;
  }
  // Adds an entry that Zoek did not find.
  void VoegToe(const Sleutel& s, std::size_t entry, Soort soort) {
    if (4 * (gevuld_ + 1) > 3 * plekken_.size()) Groei();  // at most three quarters full
    Zet({{s.hoofd[0], s.hoofd[1]}, s.hash, static_cast<std::uint32_t>(entry + 1), s.lengte, s.kleine, soort});
    ++gevuld_;
  }

 private:
  void Zet(const Plek& nieuw) {
    std::size_t p = nieuw.hash & (plekken_.size() - 1);
    while (plekken_[p].entry != 0) p = (p + 1) & (plekken_.size() - 1);
    plekken_[p] = nieuw;
  }
  void Groei() {
    std::vector<Plek> oud(std::max<std::size_t>(1024, 2 * plekken_.size()));
    oud.swap(plekken_);
    for (const Plek& p : oud)
      if (p.entry != 0) Zet(p);
  }
  std::vector<Plek> plekken_;
  std::size_t gevuld_ = 0;
};

struct Record {
  std::string_view id;  // as written on the record line
  std::size_t regel;
  Soort soort;
};

// Which bytes a line may hold, from the character set the file declares. The program's display
// guesses where the file is silent; a check can only hold a file to what it says, so a file
// without 1 CHAR (or with a name no program agrees on) gets no byte check, and IBM PC and
// Macintosh give every byte a character.
enum class Bytecontrole { Geen, Utf8, Ascii, Ansel, Windows1252 };

std::string_view Naam(Bytecontrole b) {
  switch (b) {
    case Bytecontrole::Utf8:
      return "UTF-8";
    case Bytecontrole::Ascii:
      return "ASCII";
    case Bytecontrole::Ansel:
      return "ANSEL";
    case Bytecontrole::Windows1252:
      return "ANSI (Windows-1252)";
    case Bytecontrole::Geen:
      break;
  }
  return "";
}

using Bytetabel = std::array<bool, 256>;  // true: no character in the set

const Bytetabel& OngeldigeBytes(Bytecontrole b) {
  static const Bytetabel ascii = [] {
    Bytetabel t{};
    for (int i = 0x80; i < 0x100; ++i) t[i] = true;
    return t;
  }();
  static const Bytetabel ansel = [] {
    // The spacing characters and combining marks of ANSEL with GEDCOM's additions; the rest
    // of the upper half is unassigned.
    Bytetabel t{};
    for (int i = 0x80; i < 0x100; ++i) t[i] = true;
    for (int i = 0xA1; i <= 0xC8; ++i) t[i] = false;
    t[0xAF] = t[0xBB] = true;
    t[0xCD] = t[0xCE] = t[0xCF] = false;
    for (int i = 0xE0; i <= 0xFB; ++i) t[i] = false;
    t[0xFE] = false;
    return t;
  }();
  static const Bytetabel windows1252 = [] {
    Bytetabel t{};
    t[0x81] = t[0x8D] = t[0x8F] = t[0x90] = t[0x9D] = true;
    return t;
  }();
  return b == Bytecontrole::Ansel ? ansel : b == Bytecontrole::Windows1252 ? windows1252 : ascii;
}

std::size_t EersteOngeldigeByte(std::string_view s, Bytecontrole b) noexcept {
  if (b == Bytecontrole::Geen) return kGeen;
  if (b == Bytecontrole::Utf8) return EersteOngeldigeUtf8(s);
  const Bytetabel& t = OngeldigeBytes(b);
  for (std::size_t i = 0; i < s.size(); ++i)
    if (t[static_cast<unsigned char>(s[i])]) return i;
  return kGeen;
}

// Characters of a line: code points in UTF-8, bytes in the single-byte sets.
std::size_t Tekens(std::string_view s, bool utf8) noexcept {
  if (!utf8) return s.size();
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string_view VersieNaam(GedcomVersie v) {
  switch (v) {
    case GedcomVersie::V55:
      return "GEDCOM 5.5";
    case GedcomVersie::V551:
      return "GEDCOM 5.5.1";
    case GedcomVersie::V555:
      return "GEDCOM 5.5.5";
    case GedcomVersie::V70:
      return "GEDCOM 7.0";
    case GedcomVersie::Onbekend:
      break;
  }
  return "GEDCOM";
}

// A piece of the line for a finding: cut short, in quotes.
std::string Citaat(std::string_view s) {
  std::string c = "\"";
  c += s.size() > kCitaat ? s.substr(0, kCitaat) : s;
  if (s.size() > kCitaat) c += "...";
  c += '"';
  return c;
}

std::string Hex(unsigned char b) {
  static constexpr char kCijfers[] = "0123456789ABCDEF";
  std::string h = "0x";
  h += kCijfers[b >> 4];
  h += kCijfers[b & 0x0F];
  return h;
}

// What the header declares: the version under 1 GEDC, and the character set of 1 CHAR.
struct Kop {
  GedcomVersie versie = GedcomVersie::Onbekend;
  bool heeftChar = false;
  std::string_view charWaarde;
};

Kop LeesKop(const Regellijst& regels) {
  Kop k;
  bool inGedc = false;
  for (std::size_t i = 1; i < regels.Count(); ++i) {
    const Delen d = Ontleed(regels[i]);
    if (d.leeg || !d.niveauGetal) continue;
    if (d.niveau == 0) break;
    if (d.niveau == 1) {
      inGedc = GelijkHoofd(d.tag, "GEDC");
      if (GelijkHoofd(d.tag, "CHAR")) {
        k.heeftChar = true;
        k.charWaarde = Trim(d.waarde);
      }
    } else if (d.niveau == 2 && inGedc && GelijkHoofd(d.tag, "VERS")) {
      const std::string_view v = Trim(d.waarde);
      if (v == "5.5")
        k.versie = GedcomVersie::V55;
      else if (v == "5.5.1")
        k.versie = GedcomVersie::V551;
      else if (v == "5.5.5")
        k.versie = GedcomVersie::V555;
      else if (v.starts_with("7."))
        k.versie = GedcomVersie::V70;
    }
  }
  return k;
}

Bytecontrole KiesBytecontrole(const Werkbestand& wb, const Kop& kop) {
  // UTF-16 files are held as UTF-8 and a damaged one does not open; 7.0 is UTF-8 by definition.
  if (wb.codering != Codering::Bytes || kop.versie == GedcomVersie::V70) return Bytecontrole::Utf8;
  if (!kop.heeftChar) return Bytecontrole::Geen;
  const std::optional<Tekenset> t = GenoemdeTekenset(kop.charWaarde);
  if (!t) return Bytecontrole::Geen;
  switch (*t) {
    case Tekenset::Utf8:
      return Bytecontrole::Utf8;
    case Tekenset::Ascii:
      return Bytecontrole::Ascii;
    case Tekenset::Ansel:
      return Bytecontrole::Ansel;
    case Tekenset::Windows1252:
      return Bytecontrole::Windows1252;
    case Tekenset::Cp437:
    case Tekenset::MacRoman:
      break;
  }
  return Bytecontrole::Geen;
}

// A family link as one side states it: FAMS/FAMC in the person, HUSB/WIFE/CHIL in the family.
enum class Band : std::uint8_t { Fams, Famc, Husb, Wife, Chil };

// 16 bytes: a large file has a link on every few lines.
struct Koppeling {
  std::uint32_t persoon;  // index into the records
  std::uint32_t gezin;
  std::uint64_t regel : 60;
  std::uint64_t band : 3;       // a Band
  std::uint64_t eenzijdig : 1;  // the other side does not state it back
  static Koppeling Van(std::uint32_t persoon, std::uint32_t gezin, Band band, std::size_t regel) {
    Koppeling k;
    k.persoon = persoon;
    k.gezin = gezin;
    k.regel = regel;
    k.band = static_cast<std::uint64_t>(band);
    k.eenzijdig = false;
    return k;
  }
  Band Soort() const { return static_cast<Band>(band); }
  bool AlsKind() const { return Soort() == Band::Famc || Soort() == Band::Chil; }
  bool VanGezin() const { return Soort() == Band::Husb || Soort() == Band::Wife || Soort() == Band::Chil; }
};

std::string_view BandTag(Band b) {
  static constexpr std::string_view kTags[] = {"FAMS", "FAMC", "HUSB", "WIFE", "CHIL"};
  return kTags[static_cast<int>(b)];
}

// Before: in line order, and a line's errors before its warnings.
bool Voor(const Bevinding& a, const Bevinding& b) noexcept {
  return a.regel != b.regel ? a.regel < b.regel : a.ernst < b.ernst;
}

// A stable sort for a list that a walk filled line by line: only the findings of one line can
// stand out of order, so each moves at most past its own line's others.
void OpVolgorde(std::vector<Bevinding>& l) {
  for (std::size_t k = 1; k < l.size(); ++k) {
    if (!Voor(l[k], l[k - 1])) continue;
    Bevinding b = std::move(l[k]);
    std::size_t j = k;
    do {
      l[j] = std::move(l[j - 1]);
      --j;
    } while (j > 0 && Voor(b, l[j - 1]));
    l[j] = std::move(b);
  }
}

// Three lists in order as one; on a tie the earlier list's finding comes first.
std::vector<Bevinding> Samen(std::vector<Bevinding>&& a, std::vector<Bevinding>&& b,
                             std::vector<Bevinding>&& c) {
  if (b.empty() && c.empty()) return std::move(a);
  std::vector<Bevinding> uit;
  uit.reserve(a.size() + b.size() + c.size());
  std::size_t i = 0, j = 0, k = 0;
  for (;;) {
    const Bevinding* eerste = i < a.size() ? &a[i] : nullptr;
    std::size_t* van = &i;
    if (j < b.size() && (!eerste || Voor(b[j], *eerste))) eerste = &b[j], van = &j;
    if (k < c.size() && (!eerste || Voor(c[k], *eerste))) eerste = &c[k], van = &k;
    if (!eerste) break;
    uit.push_back(*eerste);
    ++*van;
  }
  std::vector<Bevinding>().swap(a);
  std::vector<Bevinding>().swap(b);
  std::vector<Bevinding>().swap(c);
  return uit;
}

class Controleur {
 public:
  // letterlijk: every line through the literal reading, no short cut, one sort of everything;
  // the result must be the same.
  Controleur(const Werkbestand& wb, Voortgang& v, bool letterlijk)
      : wb_(wb), regels_(wb.Regels()), v_(v), letterlijk_(letterlijk) {
    // The line-driven protocol over one walk of twice the lines: a step at every multiple of
    // the interval (every line when it is 0), counted down instead of divided out per line.
    const std::size_t interval = 2 * wb_.Count() / 40;
    stapAfstand_ = interval == 0 ? 1 : interval;
  }

  Controle Voer() {
    const Kop kop = LeesKop(wb_);
    c_.versie = kop.versie;
    zeven_ = kop.versie == GedcomVersie::V70;
    heeftChar_ = kop.heeftChar;
    bytes_ = KiesBytecontrole(wb_, kop);
    utf8_ = bytes_ == Bytecontrole::Utf8 || wb_.codering != Codering::Bytes;

    // Each walk keeps its findings apart, each list in line order as it is made; the lists are
    // merged at the end instead of sorting all findings.
    std::vector<Bevinding> eerste, tweede, wederzijds;
    lijst_ = &eerste;
    if (wb_.Leeg()) {
      Fout(0, {"het bestand is leeg: er is geen 0 HEAD en geen 0 TRLR."});
    } else {
      if (letterlijk_) {
        EerstePas<true>();
        lijst_ = &tweede;
        TweedePas<true>();
      } else {
        EerstePas<false>();
        lijst_ = &tweede;
        TweedePas<false>();
      }
      lijst_ = &wederzijds;
      Wederzijds();
    }
    if (letterlijk_) {
      eerste.insert(eerste.end(), tweede.begin(), tweede.end());
      eerste.insert(eerste.end(), wederzijds.begin(), wederzijds.end());
      std::stable_sort(eerste.begin(), eerste.end(), Voor);
      c_.bevindingen = std::move(eerste);
    } else {
      OpVolgorde(eerste);
      OpVolgorde(tweede);  // already in order (pointers are followed in line order); only checked
      c_.bevindingen = Samen(std::move(eerste), std::move(tweede), std::move(wederzijds));
    }
    return std::move(c_);
  }

 private:
  // The finding's text is kept in the result's store: a finding per line is possible, and a
  // string of its own cost an allocation per finding.
  void Voeg(std::size_t regel, Ernst ernst, std::initializer_list<std::string_view> delen) {
    tekst_.clear();
    for (std::string_view d : delen) tekst_ += d;
    lijst_->push_back({regel, ernst, c_.teksten.Berg(tekst_)});
    ++(ernst == Ernst::Fout ? c_.fouten : c_.waarschuwingen);
  }
  void Fout(std::size_t regel, std::initializer_list<std::string_view> delen) {
    Voeg(regel, Ernst::Fout, delen);
  }
  void Waarschuwing(std::size_t regel, std::initializer_list<std::string_view> delen) {
    Voeg(regel, Ernst::Waarschuwing, delen);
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

  // Most lines read "N TAG ..." with N from 1 to 9 and no blank at either end: no record line,
  // a level, a tag, no blanks before the level. What else the full reading would find, such a
  // line's checks do not need, and the first bytes tell it.
  static bool IsGewoon(const char* s, std::size_t lengte) noexcept {
    return lengte >= 3 && static_cast<unsigned>(s[0] - '1') < 9u && s[1] == ' ' && !IsBlank(s[2]) &&
           s[2] != '@' && !IsBlank(s[lengte - 1]);
  }

  // The first pass's state between lines.
  struct Stand {
    int vorigNiveau = -1;
    std::size_t trlr = kGeen;
    bool naTrlrGemeld = false;
    std::size_t record = kGeen;  // the last level-0 line
    std::string_view recordId, recordTag;
    bool recordMetTekst = false;
  };

  void NaTrlr(std::size_t i, Stand& st) {
    if (st.trlr != kGeen && !st.naTrlrGemeld) [[unlikely]] {
      Fout(i, {"na 0 TRLR op regel ", Getal(st.trlr + 1), " volgen nog regels."});
      st.naTrlrGemeld = true;
    }
  }
  void Bytes(std::size_t i, std::string_view regel) {
    if (bytes_ != Bytecontrole::Geen && (letterlijk_ || HeeftHogeByte(regel))) OngeldigeByte(i, regel);
    if (!zeven_ && regel.size() > kLangsteRegel) [[unlikely]]
      Lengte(i, regel);
  }
  void OngeldigeByte(std::size_t i, std::string_view regel) {
    if (const std::size_t p = EersteOngeldigeByte(regel, bytes_); p != kGeen) {
      Fout(i, {"byte ", Hex(static_cast<unsigned char>(regel[p])), " op positie ", Getal(p + 1),
               " is geen teken in de tekenset ", Naam(bytes_), "."});
    }
  }
  void Lengte(std::size_t i, std::string_view regel) {
    // A file that names no set is counted as the display reads it: UTF-8 where it is valid.
    const std::size_t tekens = Tekens(regel, utf8_ || (!heeftChar_ && IsGeldigUtf8(regel)));
    if (tekens > kLangsteRegel)
      Waarschuwing(i, {"de regel is ", Getal(tekens), " tekens lang; ", VersieNaam(c_.versie),
                       " staat hoogstens 255 tekens toe."});
  }
  void Niveau(std::size_t i, int niveau, Stand& st) {
    if (st.vorigNiveau >= 0 && niveau > st.vorigNiveau + 1) [[unlikely]]
      Fout(i, {"niveau ", Getal(niveau), " na niveau ", Getal(st.vorigNiveau),
               ": een regel ligt hoogstens 1 niveau dieper dan de regel erboven."});
    st.vorigNiveau = niveau;
  }
  // A level-1 line under the last record line.
  void OnderRecord(std::size_t i, std::string_view tag, const Stand& st) {
    if (st.record == kGeen || st.recordMetTekst) return;
    const std::uint32_t code = TagCode(tag);
    if (code != Code("CONT") && code != Code("CONC")) return;
    std::string ouder = "0 ";
    if (!st.recordId.empty()) (ouder += st.recordId) += ' ';
    ouder += HoofdLetters(st.recordTag);
    Fout(i, {HoofdLetters(tag), " zet een tekst voort, maar regel ", Getal(st.record + 1), " (", ouder,
             ") heeft geen tekst."});
  }

  template <bool kLetterlijk>
  void EerstePas() {
    const std::size_t n = regels_.size();
    const std::size_t langste = zeven_ ? kGeen : kLangsteRegel;
    const bool bytes = bytes_ != Bytecontrole::Geen;
    Stand st;
    for (std::size_t i = 0; i < n; ++i) {
      Stap<kLetterlijk>(i);
      const std::string_view regel = regels_[i];
      const char* s = regel.data();
      if (!kLetterlijk && i != 0 && IsGewoon(s, regel.size())) {
        // The line needs a closer look only for what may be a finding (only a tag that starts
        // with C can be CONT or CONC); the rest of the checks leave such a line alone.
        const int niveau = s[0] - '0';
        if (niveau > st.vorigNiveau + 1 || st.trlr != kGeen || regel.size() > langste ||
            (niveau == 1 && (s[2] | 0x20) == 'c') || (bytes && HeeftHogeByte(regel))) [[unlikely]] {
          GewoneRegel(i, regel, st);
        } else {
          st.vorigNiveau = niveau;
        }
        continue;
      }
      VolleRegel(i, regel, st);
    }
    if (st.trlr == kGeen) Fout(n - 1, {"het bestand eindigt niet met 0 TRLR."});
  }

  // A line IsGewoon holds true for that may need a finding: the checks of VolleRegel that
  // apply to it, in the same order.
  void GewoneRegel(std::size_t i, std::string_view regel, Stand& st) {
    const char* s = regel.data();
    NaTrlr(i, st);
    Bytes(i, regel);
    const int niveau = s[0] - '0';
    Niveau(i, niveau, st);
    if (niveau == 1)
      OnderRecord(i, std::string_view(s + 2, controle::EersteSpatie(s, 2, regel.size()) - 2), st);
  }

  void VolleRegel(std::size_t i, std::string_view regel, Stand& st) {
    const std::size_t n = regels_.size();
    const Delen d = letterlijk_ ? controle::OntleedLetterlijk(regel) : Ontleed(regel);
    if (d.leeg) [[unlikely]] {
      // A Ctrl-Z on the last line is the end-of-file mark of old DOS programs, no line.
      const bool eindteken = i + 1 == n && regel.find('\x1A') != std::string_view::npos;
      if (!eindteken) Waarschuwing(i, {"lege regel."});
      if (i == 0) Fout(0, {"het bestand begint niet met 0 HEAD."});
      return;
    }
    if (i == 0) [[unlikely]] {
      const bool isHead = d.niveauGetal && d.niveau == 0 && d.id.empty() && GelijkHoofd(d.tag, "HEAD");
      if (!isHead)
        Fout(0, {"het bestand begint niet met 0 HEAD."});
      else if (!heeftChar_ && !zeven_)
        Waarschuwing(0, {"de kop noemt geen tekenset (1 CHAR)."});
    }
    NaTrlr(i, st);
    if (d.voorloop) Waarschuwing(i, {"spaties of tabs voor het niveau."});
    Bytes(i, regel);
    if (!d.niveauGetal) {
      Fout(i, {"het niveau ", Citaat(d.niveauTekst), " is geen getal."});
      return;
    }
    Niveau(i, d.niveau, st);
    if (d.tag.empty()) {
      Fout(i, {"na het niveau ontbreekt de tag."});
      if (d.niveau == 0) st.record = kGeen;
      return;
    }

    if (d.niveau == 0) {
      st.record = i;
      st.recordId = d.id;
      st.recordTag = d.tag;
      // A record line carries text when it has a value: only NOTE records (SNOTE in 7.0) are
      // meant to, but text on any level-0 line is text that CONT and CONC may carry on. A
      // NOTE record may also start its text on the CONT below an empty record line.
      st.recordMetTekst =
          !d.waarde.empty() || (!d.id.empty() && (GelijkHoofd(d.tag, "NOTE") || GelijkHoofd(d.tag, "SNOTE")));
      if (GelijkHoofd(d.tag, "TRLR") && st.trlr == kGeen) st.trlr = i;
      if (!d.id.empty()) {
        NieuwRecord(d, i);
      } else if (!zeven_ && HeeftIdNodig(d)) {
        // 7.0 lets a record that nothing points to go without an id.
        Fout(i, {"het record ", d.tag, " heeft geen id (zoals @X1@), dus niets kan ernaar verwijzen."});
      }
    } else if (d.niveau == 1) {
      OnderRecord(i, d.tag, st);
    }
  }

  static bool HeeftIdNodig(const Delen& d) {
    static constexpr std::string_view kSoorten[] = {"INDI", "FAM", "SOUR", "REPO", "OBJE", "SUBM"};
    for (std::string_view s : kSoorten)
      if (GelijkHoofd(d.tag, s)) return true;
    return GelijkHoofd(d.tag, "NOTE") && d.waarde.empty();
  }

  auto Id() const {
    return [this](std::size_t k) { return records_[k].id; };
  }

  void NieuwRecord(const Delen& d, std::size_t i) {
    const Soort soort = GelijkHoofd(d.tag, "INDI")  ? Soort::Persoon
                        : GelijkHoofd(d.tag, "FAM") ? Soort::Gezin
                                                    : Soort::Ander;
    // Every record line with an id gets an entry, a second one with the same id too, so that
    // the second pass can count its way to the record it is in.
    records_.push_back({d.id, i, soort});
    const Sleutel sleutel(d.id);
    if (const IdTabel::Plek* eerst = ids_.Zoek(d.id, sleutel, Id()); !eerst) {
      ids_.VoegToe(sleutel, records_.size() - 1, soort);
    } else {
      const Record& eerder = records_[eerst->entry - 1];
      Fout(i, {"het id ", d.id, " is al gebruikt door het record op regel ", Getal(eerder.regel + 1), "."});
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
                     std::string_view(s + spatie + 1, lengte - spatie - 1), record, kLetterlijk);
          continue;
        }
        if (!controle::VoorTweedePas(regel)) continue;
      }
      const Delen d = letterlijk_ ? controle::OntleedLetterlijk(regel) : Ontleed(regel);
      if (d.leeg || !d.niveauGetal || d.tag.empty()) {
        if (!d.leeg && d.niveau == 0) record = kGeen;
        continue;
      }
      if (d.niveau == 0) {
        record = d.id.empty() ? kGeen : volgende++;
        continue;
      }
      Verwijzing(i, d.niveau, d.tag, d.waarde, record, kLetterlijk);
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
    std::uint32_t code;
  };
  static constexpr std::size_t kWachtrij = 16;

  // A line of a level above 0 with its tag: followed when its value is a pointer.
  void Verwijzing(std::size_t i, int niveau, std::string_view tag, std::string_view waarde,
                  std::size_t record, bool meteen) {
    if (!IsVerwijzing(waarde)) return;
    const std::uint32_t code = TagCode(tag);
    if (!IsVerwijzingsTag(tag, code)) return;
    const Open open{Sleutel(waarde), tag, waarde, i, record, niveau, code};
    if (meteen) {
      Volg(open);
      return;
    }
    if (gezien_ - klaar_ == kWachtrij) Volg(wachtrij_[klaar_++ % kWachtrij]);
    ids_.Vooraf(open.sleutel);
    wachtrij_[gezien_++ % kWachtrij] = open;
  }

  void Volg(const Open& o) {
    const IdTabel::Plek* gevonden = ids_.Zoek(o.waarde, o.sleutel, Id());
    if (!gevonden) {
      if (!(zeven_ && o.waarde == "@VOID@"))
        Fout(o.regel, {"verwijzing naar ", o.waarde, ", maar er is geen record ", o.waarde, "."});
      return;
    }
    if (!IdTabel::Precies(*gevonden, o.waarde, o.sleutel, Id())) {
      Waarschuwing(o.regel, {"verwijzing ", o.waarde, " is anders geschreven dan het record ",
                             records_[gevonden->entry - 1].id, " (hoofdletters en kleine letters)."});
    }
    if (o.niveau == 1 && o.record != kGeen)
      Koppel(o.tag, o.code, o.waarde, o.regel, o.record, gevonden->entry - 1, gevonden->soort);
  }

  void Koppel(std::string_view tag, std::uint32_t code, std::string_view waarde, std::size_t i,
              std::size_t record, std::uint32_t doel, Soort daar) {
    const Soort hier = records_[record].soort;
    const auto r = static_cast<std::uint32_t>(record);
    if (hier == Soort::Persoon) {
      const bool fams = code == Code("FAMS");
      if (!fams && code != Code("FAMC")) return;
      if (daar != Soort::Gezin) {
        Waarschuwing(
            i, {HoofdLetters(tag), " verwijst naar ", waarde, ", maar dat record is geen gezin (FAM)."});
        return;
      }
      koppelingen_.push_back(Koppeling::Van(r, doel, fams ? Band::Fams : Band::Famc, i));
    } else if (hier == Soort::Gezin) {
      Band band;
      if (code == Code("HUSB"))
        band = Band::Husb;
      else if (code == Code("WIFE"))
        band = Band::Wife;
      else if (code == Code("CHIL"))
        band = Band::Chil;
      else
        return;
      if (daar != Soort::Persoon) {
        Waarschuwing(
            i, {HoofdLetters(tag), " verwijst naar ", waarde, ", maar dat record is geen persoon (INDI)."});
        return;
      }
      koppelingen_.push_back(Koppeling::Van(doel, r, band, i));
    }
  }

  // Each link one side states must be stated back by the other: a spouse (FAMS against HUSB or
  // WIFE) and a child (FAMC against CHIL) apart.
  void Wederzijds() {
    if (koppelingen_.empty()) return;
    if (letterlijk_)
      MarkeerMetSorteren();
    else
      MarkeerPerPersoon();
    // In the links' own order, which is the line order. A finding names the record of the other
    // side, anywhere in the file: its entry and then its id are asked for a few links ahead.
    const std::size_t m = koppelingen_.size();
    auto ander = [this](const Koppeling& k) -> const Record& {
      return records_[k.Soort() == Band::Fams || k.Soort() == Band::Famc ? k.gezin : k.persoon];
    };
    for (std::size_t k = 0; k < m; ++k) {
      if (k + 8 < m && koppelingen_[k + 8].eenzijdig) Vooraf(&ander(koppelingen_[k + 8]));
      if (k + 4 < m && koppelingen_[k + 4].eenzijdig) Vooraf(ander(koppelingen_[k + 4]).id.data());
      if (koppelingen_[k].eenzijdig) MeldEenzijdig(koppelingen_[k]);
    }
  }

  // Marks the one-sided links among koppelingen_[volgorde[a, eind)], sorted by family and kind.
  void MarkeerGroepen(const std::vector<std::uint32_t>& volgorde, std::size_t a, std::size_t eind) {
    auto zelfde = [this](std::uint32_t x, std::uint32_t y) {
      const Koppeling &p = koppelingen_[x], &q = koppelingen_[y];
      return p.persoon == q.persoon && p.gezin == q.gezin && p.AlsKind() == q.AlsKind();
    };
    for (std::size_t g = a; g < eind;) {
      std::size_t h = g;
      bool vanPersoon = false, vanGezin = false;
      for (; h < eind && zelfde(volgorde[g], volgorde[h]); ++h)
        (koppelingen_[volgorde[h]].VanGezin() ? vanGezin : vanPersoon) = true;
      if (vanPersoon != vanGezin)
        for (std::size_t k = g; k < h; ++k) koppelingen_[volgorde[k]].eenzijdig = 1;
      g = h;
    }
  }
  bool KleinerDan(std::uint32_t x, std::uint32_t y) const {
    const Koppeling &p = koppelingen_[x], &q = koppelingen_[y];
    if (p.persoon != q.persoon) return p.persoon < q.persoon;
    if (p.gezin != q.gezin) return p.gezin < q.gezin;
    return p.AlsKind() < q.AlsKind();
  }
  void MarkeerMetSorteren() {
    std::vector<std::uint32_t> volgorde(koppelingen_.size());
    for (std::size_t k = 0; k < volgorde.size(); ++k) volgorde[k] = static_cast<std::uint32_t>(k);
    std::sort(volgorde.begin(), volgorde.end(),
              [this](std::uint32_t x, std::uint32_t y) { return KleinerDan(x, y); });
    MarkeerGroepen(volgorde, 0, volgorde.size());
  }
  // The links grouped per person by counting (a comparison sort of all of them cost more than
  // a pass over the lines), then each person's few sorted by family and kind.
  void MarkeerPerPersoon() {
    const std::size_t m = koppelingen_.size();
    std::vector<std::uint32_t> plek(records_.size() + 1, 0);
    for (const Koppeling& k : koppelingen_) ++plek[k.persoon + 1];
    for (std::size_t p = 1; p < plek.size(); ++p) plek[p] += plek[p - 1];
    std::vector<std::uint32_t> volgorde(m);
    for (std::size_t k = 0; k < m; ++k)
      volgorde[plek[koppelingen_[k].persoon]++] = static_cast<std::uint32_t>(k);
    for (std::size_t a = 0; a < m;) {
      const std::uint32_t persoon = koppelingen_[volgorde[a]].persoon;
      std::size_t eind = a + 1;
      while (eind < m && koppelingen_[volgorde[eind]].persoon == persoon) ++eind;
      if (eind - a > 1)
        std::sort(volgorde.begin() + static_cast<std::ptrdiff_t>(a),
                  volgorde.begin() + static_cast<std::ptrdiff_t>(eind),
                  [this](std::uint32_t x, std::uint32_t y) { return KleinerDan(x, y); });
      MarkeerGroepen(volgorde, a, eind);
      a = eind;
    }
  }

  void MeldEenzijdig(const Koppeling& k) {
    switch (k.Soort()) {
      case Band::Fams:
        Waarschuwing(k.regel, {"de persoon noemt gezin ", records_[k.gezin].id,
                               " (FAMS), maar dat gezin noemt de persoon niet als HUSB of WIFE."});
        break;
      case Band::Famc:
        Waarschuwing(k.regel, {"de persoon noemt gezin ", records_[k.gezin].id,
                               " (FAMC), maar dat gezin noemt de persoon niet als CHIL."});
        break;
      case Band::Husb:
      case Band::Wife:
      case Band::Chil:
        Waarschuwing(k.regel, {"het gezin noemt ", records_[k.persoon].id, " als ", BandTag(k.Soort()),
                               ", maar die persoon noemt het gezin niet als ",
                               k.Soort() == Band::Chil ? "FAMC." : "FAMS."});
        break;
    }
  }

  const Werkbestand& wb_;
  const Regelindex& regels_;
  Voortgang& v_;
  const bool letterlijk_;
  Controle c_;
  std::vector<Bevinding>* lijst_ = nullptr;  // where the walk under way puts its findings
  std::string tekst_;                        // a finding's text while it is put together
  std::size_t stapAfstand_ = 1;
  std::size_t volgendeStap_ = 0;
  bool zeven_ = false;
  bool heeftChar_ = false;
  bool utf8_ = false;
  Bytecontrole bytes_ = Bytecontrole::Geen;
  std::vector<Record> records_;
  IdTabel ids_;
  std::vector<Koppeling> koppelingen_;
  std::array<Open, kWachtrij> wachtrij_;
  std::size_t gezien_ = 0, klaar_ = 0;  // pointers put in the queue and followed
};

// "Regel N: " + the text, into a buffer the caller may reuse.
void SchrijfRapportRegel(std::string& uit, const Bevinding& b) {
  uit.assign("Regel ");
  uit += Getal(b.regel + 1);
  uit += ": ";
  uit += b.tekst;
}

}  // namespace

Controle ControleerBestand(const Werkbestand& wb, Voortgang& v) { return Controleur(wb, v, false).Voer(); }

namespace controle {
Controle ControleerLetterlijk(const Werkbestand& wb, Voortgang& v) { return Controleur(wb, v, true).Voer(); }
}  // namespace controle

std::string Samenvatting(const Controle& c) {
  return Tekst({Getal(c.fouten), " fouten, ", Getal(c.waarschuwingen), " waarschuwingen"});
}

std::string RapportRegel(const Bevinding& b) {
  std::string r;
  SchrijfRapportRegel(r, b);
  return r;
}

Resultaat BestandControleren(Toestand& t, Omgeving& o) {
  VoortgangsVenster venster(o.Balk(), "Voortgang bestand controleren", 40);
  const Controle c = ControleerBestand(t.werkbestand, o.Balk());
  venster.Verberg();
  if (c.bevindingen.empty())
    return Resultaat::Bericht(BerichtSoort::Informatie, std::string(kGeenBevindingen));

  RapportBouwer rapport(o, c.bevindingen.size() + 1);
  std::vector<std::size_t> regels;
  regels.reserve(c.bevindingen.size() + 1);
  rapport.Regel(Samenvatting(c));
  regels.push_back(Resultaat::kGeenRegel);
  std::string regel;
  for (const Bevinding& b : c.bevindingen) {
    SchrijfRapportRegel(regel, b);
    rapport.Regel(regel);
    regels.push_back(b.regel);
  }
  Resultaat r = rapport.Klaar(std::string(kControleKop));
  if (!o.StroomtRapport()) r.rapportRegels = std::move(regels);  // a printed report leads nowhere
  r.foutenGevonden = c.fouten > 0;
  return r;
}

}  // namespace plovena
