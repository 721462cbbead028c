#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace plovena {

// Line break inside message texts: LF then CR.
inline constexpr std::string_view NLCR = "\n\r";

// Level character: the first character after leading characters 0..32. An empty or blank line
// gives ' ', which is no digit and sorts below every digit, so it is never a record line and
// ends every block it meets.
inline char BepaalNiveau(std::string_view regel) noexcept;

// Levels compare as bytes: a byte above 127 is deeper than any digit, a blank line (' ') is
// shallower than all of them.
inline bool Dieper(char niveau, char dan) noexcept {
  return static_cast<unsigned char>(niveau) > static_cast<unsigned char>(dan);
}

// Tag: from the third character of the trimmed line up to the first space, a-z upper-cased.
std::string BepaalTag(std::string_view regel);

// Value: everything after that space, case kept; empty when there is none.
inline std::string_view BepaalWaarde(std::string_view regel) noexcept;

// The tag without upper-casing: a view into the line, for walks that compare in upper case.
inline std::string_view RuweTag(std::string_view regel) noexcept;

// Trim characters 0..32 from both ends.
inline std::string_view Trim(std::string_view tekst) noexcept;

// a-z to A-Z / A-Z to a-z; every other byte stays.
std::string HoofdLetters(std::string_view tekst);
std::string KleineLetters(std::string_view tekst);
inline std::uint64_t LaadWoord(const char* p, std::size_t n, const char* begin, const char* eind) noexcept {
  constexpr bool kKlein = std::endian::native == std::endian::little;
  std::uint64_t w = 0;
  if (kKlein && n > 0 && eind - p >= 8) {
    std::memcpy(&w, p, 8);
    w &= ~std::uint64_t{0} >> (64 - 8 * n);
  } else if (kKlein && n > 0 && p + n - begin >= 8) {
    std::memcpy(&w, p + n - 8, 8);
    w >>= 64 - 8 * n;
  } else {
    for (std::size_t i = 0; i < n; ++i) w |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  }
  return w;
}

inline std::uint64_t HoofdWoord(std::uint64_t w) noexcept {
  constexpr std::uint64_t kEnen = 0x0101010101010101u;
  const std::uint64_t laag = w & ~(kEnen * 0x80);             // no byte carries into the next below
  const std::uint64_t vanA = laag + kEnen * (0x80 - 'a');     // top bit: at least 'a'
  const std::uint64_t naZ = laag + kEnen * (0x80 - 'z' - 1);  // top bit: past 'z'
  return w - ((vanA & ~naZ & ~w & (kEnen * 0x80)) >> 2);      // 0x20 off each a-z
}

inline char HoofdLetter(char c) noexcept;
// Equality with a-z folded to upper case on the left side only (the right side is upper case).
inline bool GelijkHoofd(std::string_view tekst, std::string_view hoofdletters) noexcept;

// The fixed tag texts and their plain substring test (case-sensitive; an empty tag never counts).
inline constexpr std::string_view kBeschermdeTags =
    "HEAD CHAR DEST FILE FORM GEDC VERS SUBM TRLR CHIL FAM FAMC FAMS HUSB INDI SEX WIFE NAME";
inline constexpr std::string_view kStandaardkeuze =
    "_ALIA _COMM _ORIG _WITN ADDR AUTH AGE ALIA ARVL CAUS CHAN CITY CONC CONF CONT CENS DPRT "
    "EMAIL EMIG EVEN IDNO NCHI NICK NOTE OBJE PHON QUAY REFN RELI RFN SOUR TIME TXPY WILL WITN";
inline constexpr std::string_view kGezinsTags = "EVEN OCCU RESI WITN";
bool InTagTekst(std::string_view tag, std::string_view tagtekst) noexcept;

// Eight text bytes as one word, the first in the lowest byte, for walks that hash or fold a
// short text at once. LaadWoord: the n bytes at p (n at most 8; fewer: zero-filled); begin..eind
// holds them (the line they stand in), so one load may read eight of those bytes from p on, or
// up to p + n, where a byte at a time cost a shift and an or per byte.
inline std::uint64_t LaadWoord(const char* p, std::size_t n, const char* begin, const char* eind) noexcept;
// a-z to A-Z in every byte of such a word; other bytes, also those of 0x80 and above, stay.
inline std::uint64_t HoofdWoord(std::uint64_t w) noexcept;

// ---------------------------------------------------------------------------------------------
// The accessors every walk calls on every line, inline: a call each would cost more than they do.

namespace regel_detail {
constexpr bool IsBlank(char c) noexcept { return static_cast<unsigned char>(c) <= 32; }

// The part after level and delimiter: t from position 3 on (1-based), t being the trimmed line;
// and the position of its first space (its size when there is none).
inline std::string_view Rest(std::string_view regel, std::size_t& spatie) noexcept {
  // Nearly every line begins with its level and ends in a printable byte: no trimming to do.
  std::string_view t =
      regel.size() >= 3 && !IsBlank(regel.front()) && !IsBlank(regel.back()) ? regel : Trim(regel);
  if (t.size() < 3) {
    spatie = 0;
    return {};
  }
  t.remove_prefix(2);
  // Tags are short, so no call to memchr; but a byte loop mispredicts its end at every tag of
  // another length. Eight bytes at a time, the first space is found without that branch; so are
  // the last bytes, read up to the end from inside the line.
  std::size_t p = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kEnen = 0x0101010101010101u;
    auto eersteSpatie = [](std::uint64_t w) {     // 8 when there is none; 0 bytes count as no space
      const std::uint64_t x = w ^ (kEnen * ' ');  // a space becomes a zero byte
      const std::uint64_t nul = (x - kEnen) & ~x & (kEnen * 0x80);
      return nul ? static_cast<std::size_t>(std::countr_zero(nul) >> 3) : std::size_t{8};
    };
    for (; p + 8 <= t.size(); p += 8) {
      std::uint64_t w;
      std::memcpy(&w, t.data() + p, 8);
      if (const std::size_t k = eersteSpatie(w); k < 8) {
        spatie = p + k;
        return t;
      }
    }
    const std::size_t over = t.size() - p;
    const char* eind = t.data() + t.size();
    if (over > 0 && eind - regel.data() >= 8) {
      std::uint64_t w;
      std::memcpy(&w, eind - 8, 8);
      const std::size_t k = eersteSpatie(w >> (8 * (8 - over)));
      spatie = k < over ? p + k : t.size();
      return t;
    }
  }
  while (p < t.size() && t[p] != ' ') ++p;
  spatie = p;
  return t;
}
}  // namespace regel_detail

inline char BepaalNiveau(std::string_view regel) noexcept {
  for (char c : regel)
    if (!regel_detail::IsBlank(c)) return c;
  return ' ';
}

inline std::string_view Trim(std::string_view tekst) noexcept {
  std::size_t b = 0, e = tekst.size();
  while (b < e && regel_detail::IsBlank(tekst[b])) ++b;
  while (e > b && regel_detail::IsBlank(tekst[e - 1])) --e;
  return tekst.substr(b, e - b);
}

inline std::string_view RuweTag(std::string_view regel) noexcept {
  std::size_t spatie;
  return regel_detail::Rest(regel, spatie).substr(0, spatie);
}

inline std::string_view BepaalWaarde(std::string_view regel) noexcept {
  std::size_t spatie;
  std::string_view rest = regel_detail::Rest(regel, spatie);
  return spatie < rest.size() ? rest.substr(spatie + 1) : std::string_view{};
}

// RuweTag and BepaalWaarde of one line, its start read once: for walks that want both of every line.
inline std::string_view RuweTag(std::string_view regel, std::string_view& waarde) noexcept {
  std::size_t spatie;
  const std::string_view rest = regel_detail::Rest(regel, spatie);
  waarde = spatie < rest.size() ? rest.substr(spatie + 1) : std::string_view{};
  return rest.substr(0, spatie);
}

inline char HoofdLetter(char c) noexcept { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

inline bool GelijkHoofd(std::string_view tekst, std::string_view hoofdletters) noexcept {
  if (tekst.size() != hoofdletters.size()) return false;
  for (std::size_t i = 0; i < tekst.size(); ++i)
    if (HoofdLetter(tekst[i]) != hoofdletters[i]) return false;
  return true;
}

}  // namespace plovena
