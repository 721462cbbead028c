#include "document/tekenset.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "document/platform.h"
#include "document/regel.h"
#include "document/werkbestand.h"

namespace plovena {

namespace {

constexpr char16_t kVervang = 0xFFFD;
constexpr char16_t kStippelcirkel = 0x25CC;

using Tabel = std::array<char16_t, 256>;
using Grenzen = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// The upper half comes from the system's code page. The lower half is always ASCII: ICU's IBM
// code pages swap 0x1A, 0x1C and 0x7F with other controls, which a GEDCOM line never means.
// Where the systems read a byte otherwise, both builds take one character: code page 437's 0xE6
// is the micro sign (Windows, iconv; ICU says Greek mu), Mac Roman's 0xBD the Greek Omega
// (Windows says the ohm sign, its canonical equivalent) and 0xF0 the Apple logo, U+F8FF, as in
// Apple's own table, so that every Mac Roman byte has a character (Wine has none for it).
Tabel CodeTabel(platform::Codetabel c) {
  Tabel t;
  for (int b = 0; b < 0x80; ++b) t[b] = static_cast<char16_t>(b);
  const auto boven = platform::BovensteHelft(c);
  std::copy(boven.begin(), boven.end(), t.begin() + 0x80);
  static constexpr struct {
    platform::Codetabel tabel;
    unsigned char byte;
    char16_t teken;
  } kEenTeken[] = {
      {platform::Codetabel::Ibm437, 0xE6, 0x00B5},
      {platform::Codetabel::MacRoman, 0xBD, 0x03A9},
      {platform::Codetabel::MacRoman, 0xF0, 0xF8FF},
  };
  for (const auto& e : kEenTeken)
    if (e.tabel == c) t[e.byte] = e.teken;
  return t;
}

// The five bytes Windows-1252 leaves open stand for the C1 controls of the same number, as
// Windows itself reads them, so that every byte has a character and turning a file into UTF-8
// and back gives the same bytes.
const Tabel& Windows1252Tabel() {
  static const Tabel t = [] {
    Tabel w = CodeTabel(platform::Codetabel::Windows1252);
    for (int b = 0x80; b < 0xA0; ++b)
      if (w[b] == kVervang) w[b] = static_cast<char16_t>(b);
    return w;
  }();
  return t;
}
const Tabel& Cp437Tabel() {
  static const Tabel t = CodeTabel(platform::Codetabel::Ibm437);
  return t;
}
const Tabel& MacRomanTabel() {
  static const Tabel t = CodeTabel(platform::Codetabel::MacRoman);
  return t;
}

// GEDCOM's ANSEL: ANSI Z39.47 with the LDS additions (boxes, midline e and o, es zet at 0xCF).
// 0xE0-0xFE are combining marks, held here as their Unicode combining characters.
constexpr bool IsAnselTeken(unsigned char b) noexcept { return (b >= 0xE0 && b <= 0xFB) || b == 0xFE; }

Tabel MaakAnselTabel() {
  Tabel t;
  for (int b = 0; b < 0x80; ++b) t[b] = static_cast<char16_t>(b);
  for (int b = 0x80; b < 0x100; ++b) t[b] = kVervang;
  static constexpr std::pair<unsigned char, char16_t> kTekens[] = {
      // spacing characters
      {0xA1, 0x0141},
      {0xA2, 0x00D8},
      {0xA3, 0x0110},
      {0xA4, 0x00DE},
      {0xA5, 0x00C6},
      {0xA6, 0x0152},
      {0xA7, 0x02B9},
      {0xA8, 0x00B7},
      {0xA9, 0x266D},
      {0xAA, 0x00AE},
      {0xAB, 0x00B1},
      {0xAC, 0x01A0},
      {0xAD, 0x01AF},
      {0xAE, 0x02BC},
      {0xB0, 0x02BB},
      {0xB1, 0x0142},
      {0xB2, 0x00F8},
      {0xB3, 0x0111},
      {0xB4, 0x00FE},
      {0xB5, 0x00E6},
      {0xB6, 0x0153},
      {0xB7, 0x02BA},
      {0xB8, 0x0131},
      {0xB9, 0x00A3},
      {0xBA, 0x00F0},
      {0xBC, 0x01A1},
      {0xBD, 0x01B0},
      {0xBE, 0x25A1},
      {0xBF, 0x25A0},
      {0xC0, 0x00B0},
      {0xC1, 0x2113},
      {0xC2, 0x2117},
      {0xC3, 0x00A9},
      {0xC4, 0x266F},
      {0xC5, 0x00BF},
      {0xC6, 0x00A1},
      {0xC7, 0x00DF},
      {0xC8, 0x20AC},
      {0xCD, 0x0065},
      {0xCE, 0x006F},
      {0xCF, 0x00DF},
      // combining marks
      {0xE0, 0x0309},
      {0xE1, 0x0300},
      {0xE2, 0x0301},
      {0xE3, 0x0302},
      {0xE4, 0x0303},
      {0xE5, 0x0304},
      {0xE6, 0x0306},
      {0xE7, 0x0307},
      {0xE8, 0x0308},
      {0xE9, 0x030C},
      {0xEA, 0x030A},
      {0xEB, 0xFE20},
      {0xEC, 0xFE21},
      {0xED, 0x0315},
      {0xEE, 0x030B},
      {0xEF, 0x0310},
      {0xF0, 0x0327},
      {0xF1, 0x0328},
      {0xF2, 0x0323},
      {0xF3, 0x0324},
      {0xF4, 0x0325},
      {0xF5, 0x0333},
      {0xF6, 0x0332},
      {0xF7, 0x0326},
      {0xF8, 0x031C},
      {0xF9, 0x032E},
      {0xFA, 0xFE22},
      {0xFB, 0xFE23},
      {0xFE, 0x0313},
  };
  for (const auto& [b, c] : kTekens) t[b] = c;
  return t;
}

const Tabel& AnselTabel() {
  static const Tabel t = MaakAnselTabel();
  return t;
}

// The table of a set; null for UTF-8.
const char16_t* TabelVan(Tekenset t) {
  switch (t) {
    case Tekenset::Utf8:
      break;
    case Tekenset::Windows1252:
    case Tekenset::Ascii:
      return Windows1252Tabel().data();
    case Tekenset::Cp437:
      return Cp437Tabel().data();
    case Tekenset::MacRoman:
      return MacRomanTabel().data();
    case Tekenset::Ansel:
      return AnselTabel().data();
  }
  return nullptr;
}

// Where decoded units go: written through an index into a buffer sized beforehand, not by
// push_back per unit. With kMetGrenzen it also notes the group edges, so that the display and
// the search pay nothing for them.
template <bool kMetGrenzen>
struct Uitvoer {
  std::u16string& doel;
  Grenzen* grenzen;
  std::size_t start = doel.size();
  std::size_t w = start;

  // The buffer holds room for at most units more units.
  char16_t* Ruimte(std::size_t units) {
    doel.resize(w + units);
    return doel.data();
  }
  // A group ends at byte i.
  void Rand(std::size_t i) {
    if constexpr (kMetGrenzen)
      grenzen->emplace_back(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(w - start));
  }
  void Begin(std::size_t bytes) {
    if constexpr (kMetGrenzen) {
      grenzen->clear();
      grenzen->reserve(bytes + 1);
      Rand(0);
    }
  }
  void Klaar() { doel.resize(w); }
};

template <bool kMetGrenzen>
void OntcijferUtf8(std::string_view regel, Uitvoer<kMetGrenzen>& u) {
  const std::size_t n = regel.size();
  char16_t* uit = u.Ruimte(n);  // never more units than bytes
  char32_t cp;
  for (std::size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(regel[i]);
    if (b < 0x80) {
      uit[u.w++] = b;
      u.Rand(++i);
      continue;
    }
    const std::size_t lengte = platform::Utf8Teken(regel, i, cp);
    if (lengte == 0) {
      uit[u.w++] = kVervang;  // each invalid byte on its own
      u.Rand(++i);
      continue;
    }
    if (cp >= 0x10000) {
      uit[u.w++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      uit[u.w++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      uit[u.w++] = static_cast<char16_t>(cp);
    }
    i += lengte;
    u.Rand(i);
  }
  u.Klaar();
}

// Windows-1252, code page 437, Mac Roman and ASCII: one unit per byte.
template <bool kMetGrenzen>
void OntcijferEnkeleBytes(const char16_t* tabel, std::string_view regel, Uitvoer<kMetGrenzen>& u) {
  const std::size_t n = regel.size();
  char16_t* uit = u.Ruimte(n) + u.w;
  for (std::size_t i = 0; i < n; ++i) uit[i] = tabel[static_cast<unsigned char>(regel[i])];
  if constexpr (kMetGrenzen)
    for (std::size_t i = 1; i <= n; ++i)
      u.grenzen->emplace_back(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(u.w - u.start + i));
  u.w += n;
  u.Klaar();
}

// ANSEL writes marks before their letter, Unicode after it: a letter and the marks before it
// become letter + marks, composed where a precomposed character exists. A mark without a letter
// (at the end of a line that CONC split inside a letter, before a control character or an
// unknown byte) is shown on a dotted circle, so that it does not seem to belong to the letter
// before it; written out (cirkel false) it stands alone.
template <bool kMetGrenzen>
void OntcijferAnsel(const char16_t* tabel, std::string_view regel, Uitvoer<kMetGrenzen>& u, bool cirkel) {
  const std::size_t n = regel.size();
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(regel[i]); };
  u.Ruimte(2 * n);                     // at most two units per byte: the dotted circle and its mark
  std::u16string groep, samengesteld;  // a letter and its marks fit in the strings themselves
  for (std::size_t i = 0; i < n;) {
    if (!IsAnselTeken(byte(i))) {
      u.doel[u.w++] = tabel[byte(i)];
      u.Rand(++i);
      continue;
    }
    std::size_t j = i;
    while (j < n && IsAnselTeken(byte(j))) ++j;
    if (j == n || byte(j) < 0x20 || tabel[byte(j)] == kVervang) {
      for (; i < j; ++i) {
        if (cirkel) u.doel[u.w++] = kStippelcirkel;
        u.doel[u.w++] = tabel[byte(i)];
        u.Rand(i + 1);
      }
      continue;
    }
    groep.assign(1, tabel[byte(j)]);  // the letter, then its marks
    for (std::size_t k = i; k < j; ++k) groep += tabel[byte(k)];
    samengesteld.clear();
    platform::VoegSamengesteldToe(groep.data(), groep.size(), samengesteld);
    const std::size_t lengte = samengesteld.size();
    if (u.w + lengte > u.doel.size()) u.Ruimte(lengte + 2 * (n - j));  // a decomposing letter
    std::copy_n(samengesteld.data(), lengte, u.doel.begin() + static_cast<std::ptrdiff_t>(u.w));
    u.w += lengte;
    i = j + 1;
    u.Rand(i);
  }
  u.Klaar();
}

template <bool kMetGrenzen>
void OntcijferRegel(Tekenset soort, const char16_t* tabel, std::string_view regel, std::u16string& doel,
                    Grenzen* grenzen, bool cirkel = true) {
  Uitvoer<kMetGrenzen> u{doel, grenzen};
  u.Begin(regel.size());
  switch (soort) {
    case Tekenset::Utf8:
      return OntcijferUtf8(regel, u);
    case Tekenset::Ansel:
      return OntcijferAnsel(tabel, regel, u, cirkel);
    case Tekenset::Windows1252:
    case Tekenset::Cp437:
    case Tekenset::MacRoman:
    case Tekenset::Ascii:
      return OntcijferEnkeleBytes(tabel, regel, u);
  }
}

}  // namespace

std::size_t EersteOngeldigeUtf8(std::string_view bytes) noexcept {
  std::size_t i = 0;
  char32_t cp;
  while (i < bytes.size()) {
    // Most bytes of most files are ASCII: skip them eight at a time.
    std::uint64_t acht;
    if (bytes.size() - i >= 8 &&
        (std::memcpy(&acht, bytes.data() + i, 8), (acht & 0x8080808080808080u) == 0)) {
      i += 8;
      continue;
    }
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = platform::Utf8Teken(bytes, i, cp);
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

bool IsGeldigUtf8(std::string_view bytes) noexcept {
  return EersteOngeldigeUtf8(bytes) == std::string_view::npos;
}

std::optional<Tekenset> GenoemdeTekenset(std::string_view charWaarde) {
  const std::string waarde = HoofdLetters(Trim(charWaarde));
  if (waarde == "UTF-8" || waarde == "UTF8") return Tekenset::Utf8;
  if (waarde == "ANSI" || waarde == "IBM WINDOWS") return Tekenset::Windows1252;
  if (waarde == "IBMPC" || waarde == "IBM PC") return Tekenset::Cp437;
  if (waarde == "MACINTOSH") return Tekenset::MacRoman;
  if (waarde == "ANSEL") return Tekenset::Ansel;
  if (waarde == "ASCII") return Tekenset::Ascii;
  return std::nullopt;
}

char16_t* OntcijferGemengd(std::string_view bytes, char16_t* uit) noexcept {
  const char16_t* cp1252 = Windows1252Tabel().data();
  char32_t cp;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const std::size_t lengte = b < 0x80 ? 1 : platform::Utf8Teken(bytes, i, cp);
    if (lengte == 0) {
      *uit++ = cp1252[b];
      ++i;
      continue;
    }
    if (lengte == 1) {
      *uit++ = b;
    } else if (cp < 0x10000) {
      *uit++ = static_cast<char16_t>(cp);
    } else {
      *uit++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      *uit++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    i += lengte;
  }
  return uit;
}

Tekenset KiesTekenset(const Werkbestand& wb) {
  if (wb.codering != Codering::Bytes) return Tekenset::Utf8;
  for (std::size_t i = 1; i < wb.Count() && BepaalNiveau(wb[i]) != '0'; ++i) {
    const std::string_view regel = wb[i];
    if (BepaalNiveau(regel) != '1' || !GelijkHoofd(RuweTag(regel), "CHAR")) continue;
    if (const std::optional<Tekenset> t = GenoemdeTekenset(BepaalWaarde(regel))) return *t;
    break;  // an unknown value: judge by the bytes
  }
  for (std::string_view regel : wb.Regels())
    if (!IsGeldigUtf8(regel)) return Tekenset::Windows1252;
  return Tekenset::Utf8;
}

std::string_view TekensetNaam(Tekenset t) noexcept {
  switch (t) {
    case Tekenset::Utf8:
      return "UTF-8";
    case Tekenset::Windows1252:
      return "Windows-1252 (ANSI)";
    case Tekenset::Cp437:
      return "IBM PC (codetabel 437)";
    case Tekenset::MacRoman:
      return "Macintosh (Mac Roman)";
    case Tekenset::Ansel:
      return "ANSEL";
    case Tekenset::Ascii:
      return "ASCII";
  }
  return "UTF-8";
}

std::pair<std::size_t, std::size_t> Posities::NaarBytes(std::size_t begin, std::size_t eind) const {
  if (grenzen_.empty()) return {0, 0};
  const std::size_t eenheden = grenzen_.back().second;
  begin = std::min(begin, eenheden);
  eind = std::clamp(eind, begin, eenheden);
  auto b = std::upper_bound(grenzen_.begin(), grenzen_.end(), begin,
                            [](std::size_t w, const auto& g) { return w < g.second; });
  auto e = std::lower_bound(grenzen_.begin(), grenzen_.end(), eind,
                            [](const auto& g, std::size_t w) { return g.second < w; });
  return {std::prev(b)->first, e->first};
}

std::pair<std::size_t, std::size_t> Posities::NaarEenheden(std::size_t begin, std::size_t eind) const {
  if (grenzen_.empty()) return {0, 0};
  const std::size_t bytes = grenzen_.back().first;
  begin = std::min(begin, bytes);
  eind = std::clamp(eind, begin, bytes);
  auto b = std::upper_bound(grenzen_.begin(), grenzen_.end(), begin,
                            [](std::size_t w, const auto& g) { return w < g.first; });
  auto e = std::lower_bound(grenzen_.begin(), grenzen_.end(), eind,
                            [](const auto& g, std::size_t w) { return g.first < w; });
  return {std::prev(b)->second, e->second};
}

Decodeerder::Decodeerder(Tekenset t) : soort_(t), tabel_(TabelVan(t)) {}

std::u16string Decodeerder::Decodeer(std::string_view regel) const {
  std::u16string uit;
  Ontcijfer(regel, uit, nullptr);
  return uit;
}

void Decodeerder::VoegToe(std::string_view regel, std::u16string& doel) const {
  Ontcijfer(regel, doel, nullptr);
}

std::u16string Decodeerder::Decodeer(std::string_view regel, Posities& posities) const {
  std::u16string uit;
  Ontcijfer(regel, uit, &posities);
  return uit;
}

std::u16string Decodeerder::Tekst(const Regellijst& regels) const {
  std::u16string uit;
  uit.reserve(regels.TekstLengte());
  for (std::string_view regel : regels.Regels()) {
    Ontcijfer(regel, uit, nullptr);
    uit += u"\r\n";
  }
  return uit;
}

void Decodeerder::Ontcijfer(std::string_view regel, std::u16string& doel, Posities* posities) const {
  if (posities == nullptr)
    OntcijferRegel<false>(soort_, tabel_, regel, doel, nullptr);
  else
    OntcijferRegel<true>(soort_, tabel_, regel, doel, &posities->grenzen_);
}

namespace {

void SchrijfUtf8(char32_t c, std::string& doel) {
  char b[4];
  std::size_t n;
  if (c < 0x80) {
    b[0] = static_cast<char>(c);
    n = 1;
  } else if (c < 0x800) {
    b[0] = static_cast<char>(0xC0 | (c >> 6));
    b[1] = static_cast<char>(0x80 | (c & 0x3F));
    n = 2;
  } else if (c < 0x10000) {
    b[0] = static_cast<char>(0xE0 | (c >> 12));
    b[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    b[2] = static_cast<char>(0x80 | (c & 0x3F));
    n = 3;
  } else {
    b[0] = static_cast<char>(0xF0 | (c >> 18));
    b[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    b[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    b[3] = static_cast<char>(0x80 | (c & 0x3F));
    n = 4;
  }
  doel.append(b, n);
}

void SchrijfUtf8(std::u16string_view tekst, std::string& doel) {
  for (std::size_t e = 0; e < tekst.size(); ++e) {
    char32_t c = tekst[e];
    if (c >= 0xD800 && c < 0xDC00 && e + 1 < tekst.size())
      c = 0x10000 + ((c - 0xD800) << 10) + (tekst[++e] - 0xDC00);
    SchrijfUtf8(c, doel);
  }
}

// The end of the run of bytes below 0x80 from i on.
std::size_t EindeAscii(std::string_view s, std::size_t i) noexcept {
  const std::size_t n = s.size();
  std::uint64_t acht;
  while (n - i >= 8 && (std::memcpy(&acht, s.data() + i, 8), (acht & 0x8080808080808080u) == 0)) i += 8;
  while (i < n && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

void Vervang(std::string& doel, std::vector<std::size_t>* zonderTeken, std::size_t offset) {
  SchrijfUtf8(kVervang, doel);
  if (zonderTeken) zonderTeken->push_back(offset);
}

}  // namespace

Utf8Omzetter::Utf8Omzetter(Tekenset bron) : bron_(bron), tabel_(TabelVan(bron)) {
  if (tabel_ == nullptr) return;
  elkeByte_ = true;
  // Composed once here: a system may give a character with a canonical equivalent (Windows
  // reads Mac Roman's 0xBD as the ohm sign, whose composed form is the omega).
  for (int b = 0x80; b < 0x100; ++b) {
    // The display shows Windows-1252's five open bytes as C1 controls; in a converted file they
    // would pass for characters, so they have none here, as the check and the help say.
    if (tabel_[b] == kVervang || (tabel_[b] >= 0x80 && tabel_[b] < 0xA0)) {
      elkeByte_ = false;
      continue;
    }
    samengesteld_.clear();
    platform::VoegSamengesteldToe(&tabel_[b], 1, samengesteld_);
    SchrijfUtf8(samengesteld_, bovenste_[b - 0x80]);
  }
}

bool Utf8Omzetter::Blijft(std::string_view regel) const noexcept {
  if (!meegenomen_.empty()) return false;
  if (tabel_ == nullptr) return ZonderTeken(regel) == std::string_view::npos;
  return EindeAscii(regel, 0) == regel.size();
}

std::size_t Utf8Omzetter::ZonderTeken(std::string_view regel) const noexcept {
  const std::size_t n = regel.size();
  for (std::size_t i = EindeAscii(regel, 0); i < n; i = EindeAscii(regel, i)) {
    if (tabel_ == nullptr) {
      char32_t cp;
      const std::size_t lengte = platform::Utf8Teken(regel, i, cp);
      if (lengte == 0) return i;
      i += lengte;
    } else {
      if (bovenste_[static_cast<unsigned char>(regel[i]) - 0x80].empty()) return i;
      ++i;
    }
  }
  return std::string_view::npos;
}

void Utf8Omzetter::ZetOm(std::string_view regel, std::string_view volgende, std::string& doel,
                         std::vector<std::size_t>* zonderTeken) {
  if (bron_ == Tekenset::Ansel) return ZetOmAnsel(regel, volgende, doel, zonderTeken);
  const std::size_t n = regel.size();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t j = EindeAscii(regel, i);
    doel.append(regel.data() + i, j - i);
    if (j == n) break;
    const auto b = static_cast<unsigned char>(regel[j]);
    if (tabel_ == nullptr) {
      char32_t cp;
      const std::size_t lengte = platform::Utf8Teken(regel, j, cp);
      if (lengte == 0) {
        Vervang(doel, zonderTeken, j);
        i = j + 1;
      } else {
        doel.append(regel.data() + j, lengte);
        i = j + lengte;
      }
      continue;
    }
    const std::string& teken = bovenste_[b - 0x80];
    if (teken.empty())
      Vervang(doel, zonderTeken, j);
    else
      doel += teken;
    i = j + 1;
  }
}

// The same road as the display (OntcijferAnsel): a letter and the marks before it become the
// letter and its marks, composed; marks before a control character stand alone.
void Utf8Omzetter::ZetOmAnsel(std::string_view regel, std::string_view volgende, std::string& doel,
                              std::vector<std::size_t>* zonderTeken) {
  // Marks carried from the line before go in front of this line's value.
  std::string_view bron = regel;
  std::size_t waarde = 0, extra = 0;
  if (!meegenomen_.empty()) {
    const std::string_view w = BepaalWaarde(regel);
    waarde = w.empty() ? regel.size() : static_cast<std::size_t>(w.data() - regel.data());
    extra = meegenomen_.size();
    samengevoegd_.assign(regel.substr(0, waarde));
    samengevoegd_ += meegenomen_;
    samengevoegd_ += regel.substr(waarde);
    meegenomen_.clear();
    bron = samengevoegd_;
  }
  const auto offset = [&](std::size_t k) { return k >= waarde + extra ? k - extra : k; };
  const std::size_t n = bron.size();
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bron[k]); };
  for (std::size_t i = 0; i < n;) {
    const std::size_t j0 = EindeAscii(bron, i);
    doel.append(bron.data() + i, j0 - i);
    if (j0 == n) break;
    i = j0;
    if (!IsAnselTeken(byte(i))) {
      const std::string& teken = bovenste_[byte(i) - 0x80];
      if (teken.empty())
        Vervang(doel, zonderTeken, offset(i));
      else
        doel += teken;
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < n && IsAnselTeken(byte(j))) ++j;
    if (j == n && KanMarkeringenDragen(volgende)) {
      meegenomen_.assign(bron.substr(i));
      break;
    }
    if (j == n || byte(j) < 0x20 || tabel_[byte(j)] == kVervang) {
      for (; i < j; ++i) doel += bovenste_[byte(i) - 0x80];
      continue;
    }
    groep_.assign(1, tabel_[byte(j)]);  // the letter, then its marks
    for (std::size_t k = i; k < j; ++k) groep_ += tabel_[byte(k)];
    samengesteld_.clear();
    platform::VoegSamengesteldToe(groep_.data(), groep_.size(), samengesteld_);
    SchrijfUtf8(samengesteld_, doel);
    i = j + 1;
  }
}

bool Utf8Omzetter::KanMarkeringenDragen(std::string_view volgende) const noexcept {
  if (!GelijkHoofd(RuweTag(volgende), "CONC")) return false;
  const std::string_view waarde = BepaalWaarde(volgende);
  if (waarde.empty()) return false;
  const auto b = static_cast<unsigned char>(waarde.front());
  return b >= 0x20 && tabel_[b] != kVervang;
}

void NaarUtf8(Tekenset t, std::string_view regel, std::string& doel, std::vector<std::size_t>& zonderTeken) {
  Utf8Omzetter(t).ZetOm(regel, {}, doel, &zonderTeken);
}

}  // namespace plovena
