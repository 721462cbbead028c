// The header the file check reads first, and the bytes it holds to the declared character set.

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "commands/inspect/controledelen.h"
#include "document/regel.h"
#include "document/tekenset.h"

namespace plovena::controle {

namespace {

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

bool Is(std::string_view waarde, std::string_view naam) noexcept { return GelijkHoofd(Trim(waarde), naam); }

}  // namespace

std::string_view Naam(Bytecontrole b) noexcept {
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

std::size_t EersteOngeldigeByte(std::string_view s, Bytecontrole b) noexcept {
  if (b == Bytecontrole::Geen) return kGeen;
  if (b == Bytecontrole::Utf8) {
    const std::size_t p = EersteOngeldigeUtf8(s);
    return p == std::string_view::npos ? kGeen : p;
  }
  const Bytetabel& t = OngeldigeBytes(b);
  for (std::size_t i = 0; i < s.size(); ++i)
    if (t[static_cast<unsigned char>(s[i])]) return i;
  return kGeen;
}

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

Bytesoort SoortBytes(std::string_view s) noexcept {
  const char* p = s.data();
  const std::size_t n = s.size();
#if defined(__SSE2__) || defined(_M_X64)
  // Sixteen bytes at a time, the last sixteen overlapping: most lines take two loads.
  if (n >= 16) {
    const __m128i grens = _mm_set1_epi8(0x1F), tab = _mm_set1_epi8('\t');
    __m128i of = _mm_setzero_si128(), laag = _mm_setzero_si128();
    auto neem = [&](__m128i w) {
      of = _mm_or_si128(of, w);
      // A byte of at most 0x1F that is no tab.
      laag = _mm_or_si128(
          laag, _mm_andnot_si128(_mm_cmpeq_epi8(w, tab), _mm_cmpeq_epi8(_mm_min_epu8(w, grens), w)));
    };
    for (std::size_t i = 0; i + 16 < n; i += 16)
      neem(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    neem(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16)));
    return {_mm_movemask_epi8(of) != 0, _mm_movemask_epi8(laag) != 0};
  }
#endif
  constexpr std::uint64_t kEnen = 0x0101010101010101u, kHoog = kEnen * 0x80;
  // Words that may overlap: a byte looked at twice changes nothing.
  std::uint64_t of = 0, laag = 0;
  auto neem = [&of, &laag](std::uint64_t w) {
    of |= w;
    laag |= (w - kEnen * 0x20) & ~w;  // the top bit of a byte below 0x20, now and then of another
  };
  if (n >= 8) {
    std::uint64_t w;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&w, p + i, 8);
      neem(w);
    }
    std::memcpy(&w, p + n - 8, 8);
    neem(w);
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    neem(std::uint64_t{a} | std::uint64_t{b} << 32);
  } else if (n > 0) {
    std::uint64_t w = kEnen * ' ';
    std::memcpy(&w, p, n);
    neem(w);
  }
  return {(of & kHoog) != 0, (laag & kHoog) != 0};
}

std::size_t EersteStuurtekenLetterlijk(std::string_view s) noexcept {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) < 0x20 && s[i] != '\t') return i;
  return kGeen;
}

std::size_t EersteStuurteken(std::string_view s) noexcept {
  // A word with a byte below 0x20 (bytes of 0x80 and above never count) is looked at byte by
  // byte; nearly no line has one.
  constexpr std::uint64_t kEnen = 0x0101010101010101u;
  const char* p = s.data();
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (((w - kEnen * 0x20) & ~w & (kEnen * 0x80)) != 0) {
      const std::size_t k = EersteStuurtekenLetterlijk(s.substr(i, 8));
      if (k != kGeen) return i + k;
    }
  }
  const std::size_t k = EersteStuurtekenLetterlijk(s.substr(i));
  return k == kGeen ? kGeen : i + k;
}

Kopgegevens LeesKop(const Regellijst& regels, bool letterlijk) {
  Kopgegevens k;
  std::size_t i = 0;
  auto lees = [letterlijk](std::string_view r) { return letterlijk ? OntleedLetterlijk(r) : Ontleed(r); };
  if (regels.Count() == 0) return k;
  {
    const Delen d = lees(regels[0]);
    k.isHead = !d.leeg && d.niveauGetal && d.niveau == 0 && d.id.empty() && GelijkHoofd(d.tag, "HEAD");
  }
  // The header is the first record when it is HEAD, after blank lines if any.
  for (; i < regels.Count(); ++i) {
    const Delen d = lees(regels[i]);
    if (d.leeg) continue;
    if (!(d.niveauGetal && d.niveau == 0 && d.id.empty() && GelijkHoofd(d.tag, "HEAD"))) return k;
    break;
  }
  if (i == regels.Count()) return k;
  k.head = i;
  bool inGedc = false;
  for (++i; i < regels.Count(); ++i) {
    const Delen d = lees(regels[i]);
    if (d.leeg || !d.niveauGetal) continue;
    if (d.niveau == 0) break;
    if (d.niveau == 1) {
      inGedc = GelijkHoofd(d.tag, "GEDC");
      if (inGedc && k.gedc == kGeen) k.gedc = i;
      if (GelijkHoofd(d.tag, "SOUR") && k.sour == kGeen) k.sour = i;
      if (GelijkHoofd(d.tag, "SUBM") && k.subm == kGeen) {
        k.subm = i;
        k.submWaarde = d.waarde;
      }
      if (GelijkHoofd(d.tag, "CHAR") && k.charRegel == kGeen) {
        k.charRegel = i;
        k.charWaarde = Trim(d.waarde);
      }
    } else if (d.niveau == 2 && inGedc && GelijkHoofd(d.tag, "FORM") && k.form == kGeen) {
      k.form = i;
    } else if (d.niveau == 2 && inGedc && GelijkHoofd(d.tag, "VERS") && k.vers == kGeen) {
      k.vers = i;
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
  k.einde = i;
  return k;
}

Bytecontrole KiesBytecontrole(const Werkbestand& wb, const Kopgegevens& kop) {
  // UTF-16 files are held as UTF-8 and a damaged one does not open; 7.0 is UTF-8 by definition.
  // The program's display guesses where the file is silent; a check can only hold a file to
  // what it says, so a file without 1 CHAR (or with a name no program agrees on) gets no byte
  // check, and IBM PC and Macintosh give every byte a character.
  if (wb.codering != Codering::Bytes || kop.versie == GedcomVersie::V70) return Bytecontrole::Utf8;
  if (kop.charRegel == kGeen) return Bytecontrole::Geen;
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

bool CharBekend(std::string_view waarde, GedcomVersie v) noexcept {
  const bool utf8 = Is(waarde, "UTF-8"), unicode = Is(waarde, "UNICODE");
  const bool ansel = Is(waarde, "ANSEL"), ascii = Is(waarde, "ASCII");
  switch (v) {
    case GedcomVersie::V55:
      return ansel || unicode || ascii;
    case GedcomVersie::V555:
      return utf8 || unicode;
    case GedcomVersie::V70:
      return utf8;
    case GedcomVersie::V551:
    case GedcomVersie::Onbekend:
      break;
  }
  return ansel || utf8 || unicode || ascii;
}

bool IsEenByteSet(std::string_view charWaarde) noexcept {
  const std::optional<Tekenset> t = GenoemdeTekenset(charWaarde);
  return t && *t != Tekenset::Utf8;
}

std::string_view VersieNaam(GedcomVersie v) noexcept {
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

}  // namespace plovena::controle
