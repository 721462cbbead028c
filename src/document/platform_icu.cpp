/*
 * Fills the platform interface with ICU. Code-page tables come from an ICU converter, read one
 * byte at a time. Composition uses the shared NFC normalizer, and the locale name comes from the
 * environment. Sortering::Maak turns a POSIX locale name into an ICU locale and falls back to the
 * root collation. It then sets the strength and punctuation handling that IcuSortering's Vergelijk
 * and Sleutel both rely on.
 */
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <cstdlib>

#include "document/platform.h"

namespace plovena::platform {

std::array<char16_t, 128> BovensteHelft(Codetabel t) {
  const char* naam = t == Codetabel::Windows1252 ? "windows-1252"
                     : t == Codetabel::Ibm437    ? "ibm-437"
                                                 : "macintosh";
  std::array<char16_t, 128> uit;
  // A byte the converter cannot map, or maps to more than one UTF-16 unit, keeps U+FFFD; so does
  // the whole table when the converter cannot be opened.
  uit.fill(0xFFFD);
  UErrorCode fout = U_ZERO_ERROR;
  UConverter* conv = ucnv_open(naam, &fout);
  if (U_FAILURE(fout) || conv == nullptr) return uit;
  for (int b = 0x80; b < 0x100; ++b) {
    const char byte = static_cast<char>(b);
    UChar teken[4];
    UErrorCode f = U_ZERO_ERROR;
    ucnv_resetToUnicode(conv);
    const int32_t n = ucnv_toUChars(conv, teken, 4, &byte, 1, &f);
    if (U_SUCCESS(f) && n == 1) uit[b - 0x80] = teken[0];
  }
  ucnv_close(conv);
  return uit;
}

void VoegSamengesteldToe(const char16_t* tekst, std::size_t n, std::u16string& doel) {
  // The normalizer is looked up once. A failure is kept as null, and every later call then appends
  // the text unchanged.
  static const icu::Normalizer2* nfc = [] {
    UErrorCode fout = U_ZERO_ERROR;
    const icu::Normalizer2* v = icu::Normalizer2::getNFCInstance(fout);
    return U_SUCCESS(fout) ? v : nullptr;
  }();
  if (nfc != nullptr) {
    const icu::UnicodeString bron(false, tekst, static_cast<int32_t>(n));  // read-only alias
    UErrorCode fout = U_ZERO_ERROR;
    const icu::UnicodeString samengesteld = nfc->normalize(bron, fout);
    if (U_SUCCESS(fout)) {
      doel.append(samengesteld.getBuffer(), static_cast<std::size_t>(samengesteld.length()));
      return;
    }
  }
  doel.append(tekst, n);
}

std::string GebruikersLocale() {
  for (const char* naam : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* w = std::getenv(naam);
    if (w && *w) return w;
  }
  // Empty when none is set, which NaarIcuLocale turns into the root collation.
  return {};
}

namespace {

// "nl_NL.UTF-8@euro" -> "nl_NL"; C and POSIX (and nothing) -> the root collation, because ICU
// maps them to en_US_POSIX, whose order puts '_' after digits and capitals.
icu::Locale NaarIcuLocale(std::string_view naam) {
  std::string n(naam.substr(0, naam.find_first_of(".@")));
  if (n.empty() || n == "C" || n == "POSIX") return icu::Locale::getRoot();
  return icu::Locale(n.c_str());
}

class IcuSortering final : public Sortering {
 public:
  explicit IcuSortering(std::unique_ptr<icu::Collator> c) : collator_(std::move(c)) {}

  int Vergelijk(std::u16string_view a, std::u16string_view b) const override {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = collator_->compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                  static_cast<int32_t>(b.size()), status);
    // On an ICU error the UTF-16 code units compare as numbers, so the result is still a
    // consistent order, though not the collation's.
    if (U_FAILURE(status)) return a < b ? -1 : (a == b ? 0 : 1);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
  }

  std::string Sleutel(std::u16string_view tekst) const override {
    // The first guess is four bytes per UTF-16 unit plus 16. When it is too short, getSortKey
    // returns the length it needs, counting its final zero byte, and the loop grows the buffer to
    // that length and asks again. For example, a 3-unit text starts at 28 bytes; if 35 are needed,
    // the second call gets 35.
    std::string sleutel(tekst.size() * 4 + 16, '\0');
    for (;;) {
      const int32_t n = collator_->getSortKey(tekst.data(), static_cast<int32_t>(tekst.size()),
                                              reinterpret_cast<uint8_t*>(sleutel.data()),
                                              static_cast<int32_t>(sleutel.size()));
      if (n <= static_cast<int32_t>(sleutel.size())) {
        sleutel.resize(n > 0 ? static_cast<std::size_t>(n - 1) : 0);  // without the final 0 byte
        return sleutel;
      }
      sleutel.resize(static_cast<std::size_t>(n));
    }
  }

 private:
  std::unique_ptr<icu::Collator> collator_;
};

}  // namespace

std::unique_ptr<Sortering> Sortering::Maak(std::string_view localeNaam) {
  UErrorCode status = U_ZERO_ERROR;
  // If ICU cannot make a collator for this locale, the root collation is tried instead.
  std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(NaarIcuLocale(localeNaam), status));
  if (U_FAILURE(status) || !c) {
    status = U_ZERO_ERROR;
    c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  }
  // Without ICU's data there is no collator at all.
  if (U_FAILURE(status) || !c) return nullptr;
  // SECONDARY counts base letters and accents but not case, so "jan" and "Jan" compare equal and
  // get equal keys, while "e" and "é" differ.
  c->setStrength(icu::Collator::SECONDARY);
  // Punctuation such as '_' must count, and sort before digits: not "shifted".
  status = U_ZERO_ERROR;
  c->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, status);
  return std::make_unique<IcuSortering>(std::move(c));
}

}  // namespace plovena::platform
