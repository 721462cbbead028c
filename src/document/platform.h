#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <unicode/utf8.h>
#endif

// What the core asks of the system: reading UTF-8, the single-byte code pages, composing
// characters and the list collation. On Linux ICU gives them (platform_icu.cpp); on Windows the
// system's own interfaces (platform_windows.cpp), so that plovena-cli.exe is one file without
// ICU. The code above sees only this header. Each platform has one decoding path: ICU's U8_NEXT
// and converters on Linux; on Windows the decoder below and MultiByteToWideChar, because
// MultiByteToWideChar reports no position of a bad UTF-8 byte. The ANSEL table is our own on
// both (tekenset.cpp), and so is the UTF-16 check that names the byte of a lone surrogate
// (werkbestand.cpp): neither system has them.
namespace plovena::platform {

// The well-formed UTF-8 sequence at s[i] (i < s.size()): its length (1 to 4) and code point, or
// 0 when none starts there (overlong forms, surrogates, values above U+10FFFF, a cut sequence).
inline std::size_t Utf8Teken(std::string_view s, std::size_t i, char32_t& cp) noexcept {
#ifndef _WIN32
  const auto* b = reinterpret_cast<const std::uint8_t*>(s.data());
  const auto n = static_cast<std::int32_t>(s.size() - i < 4 ? s.size() - i : 4);
  std::int32_t k = 0;
  UChar32 c;
  U8_NEXT(b + i, k, n, c);
  if (c < 0) return 0;
  cp = static_cast<char32_t>(c);
  return static_cast<std::size_t>(k);
#else
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  std::size_t lengte;
  unsigned char laag = 0x80, hoog = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    lengte = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    lengte = 3;
    cp = b & 0x0F;
    if (b == 0xE0) laag = 0xA0;
    if (b == 0xED) hoog = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    lengte = 4;
    cp = b & 0x07;
    if (b == 0xF0) laag = 0x90;
    if (b == 0xF4) hoog = 0x8F;
  } else {
    return 0;
  }
  if (s.size() - i < lengte) return 0;
  for (std::size_t k = 1; k < lengte; ++k) {
    const auto v = static_cast<unsigned char>(s[i + k]);
    if (v < laag || v > hoog) return 0;
    laag = 0x80;
    hoog = 0xBF;
    cp = (cp << 6) | (v & 0x3F);
  }
  return lengte;
#endif
}

// The single-byte code pages that GEDCOM files name, by their Windows numbers.
enum class Codetabel { Windows1252 = 1252, Ibm437 = 437, MacRoman = 10000 };

// The characters of the bytes 0x80..0xFF in a code page; U+FFFD for a byte it has none for.
std::array<char16_t, 128> BovensteHelft(Codetabel t);

// Appends the canonical composition (NFC) of [tekst, tekst + n) to doel; the text as it is when
// the system cannot compose.
void VoegSamengesteldToe(const char16_t* tekst, std::size_t n, std::u16string& doel);

// The name of the user's locale for the list collation: on Linux the first of LC_ALL,
// LC_COLLATE, LANG that is set and not empty, as setlocale picks it; on Windows empty, which
// stands for the user's default locale.
std::string GebruikersLocale();

// The system's collation for one locale at the list's strength: case ignored, accents not,
// punctuation counted. A locale name is POSIX-style ("nl_NL.UTF-8"); "C", "POSIX" and "" mean the
// root order on Linux, and "" the user's default locale on Windows.
class Sortering {
 public:
  // Null when the system has no collation at all.
  static std::unique_ptr<Sortering> Maak(std::string_view localeNaam);
  virtual ~Sortering() = default;
  // < 0, 0, > 0
  virtual int Vergelijk(std::u16string_view a, std::u16string_view b) const = 0;
  // Bytes whose order is the collation's order, equal for equal texts; empty when it failed.
  virtual std::string Sleutel(std::u16string_view tekst) const = 0;
};

}  // namespace plovena::platform
