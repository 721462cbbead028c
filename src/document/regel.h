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

// ---------------------------------------------------------------------------------------------
// The accessors every walk calls on every line, inline: a call each would cost more than they do.

namespace regel_detail {
constexpr bool IsBlank(char c) noexcept { return static_cast<unsigned char>(c) <= 32; }

// The part after level and delimiter: t from position 3 on (1-based), t being the trimmed line;
// and the position of its first space (its size when there is none).
inline std::string_view Rest(std::string_view regel, std::size_t& spatie) noexcept {
  std::string_view t = Trim(regel);
  if (t.size() < 3) {
    spatie = 0;
    return {};
  }
  t.remove_prefix(2);
  // Tags are short, so no call to memchr; but a byte loop mispredicts its end at every tag of
  // another length. Eight bytes at a time, the first space is found without that branch.
  std::size_t p = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kEnen = 0x0101010101010101u;
    for (; p + 8 <= t.size(); p += 8) {
      std::uint64_t w;
      std::memcpy(&w, t.data() + p, 8);
      const std::uint64_t x = w ^ (kEnen * ' ');  // a space becomes a zero byte
      if (const std::uint64_t nul = (x - kEnen) & ~x & (kEnen * 0x80)) {
        spatie = p + static_cast<std::size_t>(std::countr_zero(nul) >> 3);
        return t;
      }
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
