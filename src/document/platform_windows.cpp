/*
 * Fills the platform interface with Windows' own calls: MultiByteToWideChar for code-page tables,
 * NormalizeString for NFC, and CompareStringEx and LCMapStringEx for collation. GebruikersLocale
 * gives empty, which WindowsSortering treats as the user's default locale. The constructor
 * converts the POSIX name once, and Locale() chooses between that name and the default on every
 * call. Maak never returns null here.
 */
#include <windows.h>

#include <string>

#include "document/platform.h"

namespace plovena::platform {

std::array<char16_t, 128> BovensteHelft(Codetabel t) {
  std::array<char16_t, 128> uit;
  for (int b = 0x80; b < 0x100; ++b) {
    const char byte = static_cast<char>(b);
    wchar_t teken[2];
    // The enum's value is the code page number. With MB_ERR_INVALID_CHARS, a byte the code page
    // rejects returns 0 and becomes U+FFFD.
    const int n = ::MultiByteToWideChar(static_cast<UINT>(t), MB_ERR_INVALID_CHARS, &byte, 1, teken, 2);
    uit[b - 0x80] = n == 1 ? static_cast<char16_t>(teken[0]) : char16_t{0xFFFD};
  }
  return uit;
}

void VoegSamengesteldToe(const char16_t* tekst, std::size_t n, std::u16string& doel) {
  const auto* bron = reinterpret_cast<LPCWSTR>(tekst);
  // Composition never lengthens a text; the estimate is asked for all the same.
  int ruimte = ::NormalizeString(NormalizationC, bron, static_cast<int>(n), nullptr, 0);
  if (ruimte > 0) {
    const std::size_t voor = doel.size();
    // The result is written straight into doel's tail, then cut to the length actually produced.
    doel.resize(voor + static_cast<std::size_t>(ruimte));
    const int lengte = ::NormalizeString(NormalizationC, bron, static_cast<int>(n),
                                         reinterpret_cast<LPWSTR>(doel.data() + voor), ruimte);
    if (lengte > 0) {
      doel.resize(voor + static_cast<std::size_t>(lengte));
      return;
    }
    // On failure the tail is dropped again and the text is appended as it is.
    doel.resize(voor);
  }
  doel.append(tekst, n);
}

std::string GebruikersLocale() { return {}; }

namespace {

// "nl_NL.UTF-8" -> "nl-NL"; "" -> the user's default locale; "C" and "POSIX" -> the invariant
// locale. A name Windows does not know falls back to the user's default.
std::wstring NaarWindowsLocale(std::string_view naam, bool& standaard) {
  std::string n(naam.substr(0, naam.find_first_of(".@")));
  standaard = false;
  if (n == "C" || n == "POSIX") return LOCALE_NAME_INVARIANT;
  std::wstring w(n.begin(), n.end());
  for (wchar_t& c : w)
    if (c == L'_') c = L'-';
  // Then Locale() passes LOCALE_NAME_USER_DEFAULT; "xx_YY" becomes "xx-YY", and the default is
  // used if Windows does not know it.
  if (w.empty() || !::IsValidLocaleName(w.c_str())) standaard = true;
  return w;
}

class WindowsSortering final : public Sortering {
 public:
  explicit WindowsSortering(std::string_view localeNaam) {
    naam_ = NaarWindowsLocale(localeNaam, standaard_);
  }

  int Vergelijk(std::u16string_view a, std::u16string_view b) const override {
    const int r = ::CompareStringEx(Locale(), NORM_IGNORECASE, Wide(a), static_cast<int>(a.size()), Wide(b),
                                    static_cast<int>(b.size()), nullptr, nullptr, 0);
    if (r == 0) return a < b ? -1 : (a == b ? 0 : 1);
    // Success gives CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN (1, 2, 3), so subtracting
    // CSTR_EQUAL yields -1, 0 or 1.
    return r - CSTR_EQUAL;
  }

  std::string Sleutel(std::u16string_view tekst) const override {
    // An empty length is refused; the empty text is asked as a terminated one.
    const LPCWSTR bron = tekst.empty() ? L"" : Wide(tekst);
    const int lengte = tekst.empty() ? -1 : static_cast<int>(tekst.size());
    // With LCMAP_SORTKEY the output is bytes and the size is counted in bytes, so the string
    // serves as a byte buffer. The first guess is eight bytes per unit plus 16.
    std::string sleutel(tekst.size() * 8 + 16, '\0');
    int n = ::LCMapStringEx(Locale(), LCMAP_SORTKEY | NORM_IGNORECASE, bron, lengte,
                            reinterpret_cast<LPWSTR>(sleutel.data()), static_cast<int>(sleutel.size()),
                            nullptr, nullptr, 0);
    // A buffer that is too small makes the call return 0. The size query, with a null buffer,
    // gives the exact byte count, and the key is asked again at that size.
    if (n == 0) {
      n = ::LCMapStringEx(Locale(), LCMAP_SORTKEY | NORM_IGNORECASE, bron, lengte, nullptr, 0, nullptr,
                          nullptr, 0);
      if (n <= 0) return {};
      sleutel.resize(static_cast<std::size_t>(n));
      n = ::LCMapStringEx(Locale(), LCMAP_SORTKEY | NORM_IGNORECASE, bron, lengte,
                          reinterpret_cast<LPWSTR>(sleutel.data()), n, nullptr, nullptr, 0);
      if (n <= 0) return {};
    }
    sleutel.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));  // without the final 0 byte
    return sleutel;
  }

 private:
  static LPCWSTR Wide(std::u16string_view t) { return reinterpret_cast<LPCWSTR>(t.data()); }
  LPCWSTR Locale() const { return standaard_ ? LOCALE_NAME_USER_DEFAULT : naam_.c_str(); }

  std::wstring naam_;
  bool standaard_ = true;
};

}  // namespace

std::unique_ptr<Sortering> Sortering::Maak(std::string_view localeNaam) {
  return std::make_unique<WindowsSortering>(localeNaam);
}

}  // namespace plovena::platform
