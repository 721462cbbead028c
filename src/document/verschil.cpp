#include "document/verschil.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace plovena {

namespace {

bool Zelfde(std::string_view a, std::string_view b) noexcept {
  return a.data() == b.data() && a.size() == b.size();
}

// A run of loaded lines [a0, a1) that became the current lines [b0, b1). weg is where line a0
// starts in the loaded text; the byte counts are the lines' own, without their line ends.
struct Stuk {
  std::size_t a0, a1, b0, b1;
  const char* weg;
  std::size_t wegBytes, nieuwBytes;
};

// The loaded lines in order: Regel() is line Index() of the list as loaded (at the end an
// empty view at the end of the text). Read a batch at a time.
class Geladen {
 public:
  explicit Geladen(const Regellijst& l) noexcept : lezer_(l) { Lees(); }
  bool Einde() const noexcept { return i_ == n_; }
  std::string_view Regel() const noexcept {
    return i_ < n_ ? regels_[i_] : std::string_view(lezer_.Plek(), 0);
  }
  std::size_t Index() const noexcept { return index_; }
  std::size_t Bytes() const noexcept { return bytes_; }  // of the lines before Index()
  void Verder() noexcept {
    ++index_;
    bytes_ += regels_[i_].size();
    if (++i_ == n_) Lees();
  }
  // To the end, counting without cutting the lines.
  void NaarEinde() noexcept {
    for (; i_ < n_; ++i_) {
      ++index_;
      bytes_ += regels_[i_].size();
    }
    std::size_t bytes = 0;
    index_ += lezer_.LeesRest(bytes);
    bytes_ += bytes;
    i_ = n_ = 0;
  }

 private:
  void Lees() noexcept {
    i_ = 0;
    n_ = lezer_.Lees(regels_, kBatch);
  }

  static constexpr std::size_t kBatch = 256;
  Regellijst::Bronlezer lezer_;
  std::string_view regels_[kBatch];
  std::size_t i_ = 0, n_ = 0;
  std::size_t index_ = 0;
  std::size_t bytes_ = 0;
};

// Pairs the current lines with the loaded ones. A loaded line that a current line points past
// is gone; a current line outside the loaded text, or not equal to the loaded line where it
// points, is new. The loaded lines lie in increasing order in their text, and so do the kept
// ones in the list, so each is read once: a loaded line is only cut from the text when the
// walk reaches it, which for an unchanged line is where its view starts. n gets the number of
// loaded lines.
std::vector<Stuk> Stukken(const Regellijst& lijst, std::size_t& n) {
  const Regelindex& nu = lijst.Regels();
  const std::string_view bron = lijst.Bron();
  const std::less<const char*> voor;
  const char* const begin = bron.data();
  const char* const eind = begin + bron.size();
  auto inBron = [&](std::string_view r) { return !voor(r.data(), begin) && !voor(eind, r.data()); };

  std::vector<Stuk> stukken;
  Geladen oud(lijst);
  const std::size_t m = nu.size();
  std::size_t b = 0;
  while (!oud.Einde() || b < m) {
    if (!oud.Einde() && b < m && Zelfde(oud.Regel(), nu[b])) {
      oud.Verder();
      ++b;
      continue;
    }
    Stuk s{oud.Index(), 0, b, 0, oud.Regel().data(), oud.Bytes(), 0};
    while (b < m) {
      const std::string_view r = nu[b];
      if (inBron(r)) {
        while (!oud.Einde() && voor(oud.Regel().data(), r.data())) oud.Verder();
        if (!oud.Einde() && Zelfde(oud.Regel(), r)) break;
      }
      s.nieuwBytes += r.size();
      ++b;
    }
    if (b == m) oud.NaarEinde();
    s.a1 = oud.Index();
    s.b1 = b;
    s.wegBytes = oud.Bytes() - s.wegBytes;
    stukken.push_back(s);
  }
  n = oud.Index();
  return stukken;
}

// "a,b" of a hunk header: the first line (1-based; for no lines, the line before) and the
// count, which is left out when it is 1. Returns the end of what it wrote (at most 41 bytes).
char* Bereik(char* p, std::size_t begin, std::size_t aantal) {
  p = std::to_chars(p, p + 20, aantal == 0 ? begin : begin + 1).ptr;
  if (aantal != 1) {
    *p++ = ',';
    p = std::to_chars(p, p + 20, aantal).ptr;
  }
  return p;
}

// The name as a diff header holds it: as it is, or quoted as GNU diff does when a byte would
// break the line or its reading back (a blank, a control character, '"', '\\'): "a\tb.ged".
// Bytes of 0x80 and up stay as they are, also inside the quotes, where GNU diff writes them in
// octal: patch reads both, and "Zoë.ged" stays readable in the window's report.
std::string KopNaam(std::string_view naam) {
  const auto moetQuoten = [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b <= ' ' || b == 0x7F || c == '"' || c == '\\';
  };
  if (std::none_of(naam.begin(), naam.end(), moetQuoten)) return std::string(naam);
  std::string uit = "\"";
  for (char c : naam) {
    const auto b = static_cast<unsigned char>(c);
    const char* kort = c == '\a'   ? "\\a"
                       : c == '\b' ? "\\b"
                       : c == '\t' ? "\\t"
                       : c == '\n' ? "\\n"
                       : c == '\v' ? "\\v"
                       : c == '\f' ? "\\f"
                       : c == '\r' ? "\\r"
                       : c == '"'  ? "\\\""
                       : c == '\\' ? "\\\\"
                                    : nullptr;
    if (kort != nullptr) {
      uit += kort;
    } else if (b < ' ' || b == 0x7F) {
      uit += '\\';  // three octal digits
      uit += static_cast<char>('0' + (b >> 6));
      uit += static_cast<char>('0' + ((b >> 3) & 7));
      uit += static_cast<char>('0' + (b & 7));
    } else {
      uit += c;
    }
  }
  uit += '"';
  return uit;
}

// Writes the diff to uit, which takes whole lines: Kop(tekst, regel) for the file and hunk
// headers, Regel(teken, tekst, regel) for a context line behind its sign, and Weg(stuk) and
// Nieuw(stuk) for the removed and the new lines of a stuk; regel is the line of nu it is about
// (kGeenDocumentregel for the file headers and the line before them).
template <class Uit>
void Schrijf(const Regellijst& nu, const std::vector<Stuk>& stukken, std::size_t n, std::string_view naam,
             std::string_view vooraf, Uit& uit) {
  if (!vooraf.empty()) uit.Kop(vooraf, kGeenDocumentregel);
  if (stukken.empty()) return;
  const Regelindex& r = nu.Regels();
  std::string kop = "--- ";
  kop += KopNaam(naam);
  uit.Kop(kop, kGeenDocumentregel);
  kop[0] = kop[1] = kop[2] = '+';
  uit.Kop(kop, kGeenDocumentregel);

  const std::size_t c = kVerschilContext;
  for (std::size_t i = 0; i < stukken.size();) {
    // Changes at most twice the context apart share a hunk.
    std::size_t j = i + 1;
    while (j < stukken.size() && stukken[j].a0 - stukken[j - 1].a1 <= 2 * c) ++j;
    const Stuk& eerste = stukken[i];
    const Stuk& laatste = stukken[j - 1];
    const std::size_t voor = std::min(c, eerste.a0);
    const std::size_t na = std::min(c, n - laatste.a1);
    const std::size_t oudBegin = eerste.a0 - voor, nieuwBegin = eerste.b0 - voor;
    char hunk[100] = "@@ -";
    char* p = Bereik(hunk + 4, oudBegin, laatste.a1 + na - oudBegin);
    std::memcpy(p, " +", 2);
    p = Bereik(p + 2, nieuwBegin, laatste.b1 + na - nieuwBegin);
    std::memcpy(p, " @@", 3);
    uit.Kop(std::string_view(hunk, static_cast<std::size_t>(p + 3 - hunk)), nieuwBegin);

    std::size_t k = nieuwBegin;  // the next context line, in the current list
    for (std::size_t s = i; s < j; ++s) {
      for (; k < stukken[s].b0; ++k) uit.Regel(' ', r[k], k);
      uit.Weg(stukken[s]);
      uit.Nieuw(stukken[s]);
      k = stukken[s].b1;
    }
    for (; k < laatste.b1 + na; ++k) uit.Regel(' ', r[k], k);
    i = j;
  }
}

// The removed lines of a stuk, read again from the loaded text.
template <class Regel>
void SchrijfWeg(const Regellijst& nu, const Stuk& s, Regel regel) {
  if (s.a0 == s.a1) return;
  Regellijst::Bronlezer lezer(nu);
  lezer.Naar(s.weg);
  std::string_view regels[256];
  for (std::size_t over = s.a1 - s.a0; over > 0;) {
    const std::size_t n = lezer.Lees(regels, std::min(over, std::size(regels)));
    for (std::size_t k = 0; k < n; ++k) regel('-', regels[k]);
    over -= n;
    if (n == 0) break;  // not reached: the stuk's lines are there
  }
}

// Counts the bytes the diff takes as one text.
struct Lengte {
  std::size_t n = 0;
  void Kop(std::string_view t, std::size_t) noexcept { n += t.size() + 1; }
  void Regel(char, std::string_view t, std::size_t) noexcept { n += t.size() + 2; }
  void Weg(const Stuk& s) noexcept { n += s.wegBytes + 2 * (s.a1 - s.a0); }
  void Nieuw(const Stuk& s) noexcept { n += s.nieuwBytes + 2 * (s.b1 - s.b0); }
};

// Copies a line: most are short, and two overlapping fixed-size copies, which need no call,
// take any length up to twice their size.
inline void Kopieer(char* d, const char* s, std::size_t n) noexcept {
  if (n >= 16 && n <= 32) {
    std::memcpy(d, s, 16);
    std::memcpy(d + n - 16, s + n - 16, 16);
  } else if (n >= 8 && n < 16) {
    std::memcpy(d, s, 8);
    std::memcpy(d + n - 8, s + n - 8, 8);
  } else if (n > 0) {
    std::memcpy(d, s, n);
  }
}

// Writes into a text that has exactly the room.
struct Tekst {
  const Regellijst& nu;
  char* p;
  void Kop(std::string_view t, std::size_t) noexcept {
    std::memcpy(p, t.data(), t.size());
    p += t.size();
    *p++ = '\n';
  }
  void Regel(char teken, std::string_view t, std::size_t = 0) noexcept {
    *p++ = teken;
    Kopieer(p, t.data(), t.size());
    p += t.size();
    *p++ = '\n';
  }
  void Weg(const Stuk& s) noexcept {
    SchrijfWeg(nu, s, [this](char teken, std::string_view t) { Regel(teken, t); });
  }
  void Nieuw(const Stuk& s) noexcept {
    for (std::size_t b = s.b0; b < s.b1; ++b) Regel('+', nu.Regels()[b]);
  }
};

// Hands each line on, behind its sign, in one reused string.
struct Regels {
  const Regellijst& nu;
  const std::function<void(std::string_view)>& regel;
  std::vector<std::size_t>* documentregels;
  std::string uit;
  void Kop(std::string_view t, std::size_t d) {
    uit.assign(t);
    // A hunk at the end of a list that lost its last lines starts past it: at its last line.
    const std::size_t n = nu.Count();
    Geef(d == kGeenDocumentregel || n == 0 ? kGeenDocumentregel : std::min(d, n - 1));
  }
  void Regel(char teken, std::string_view t, std::size_t d) {
    uit.assign(1, teken);
    uit += t;
    Geef(d);
  }
  void Weg(const Stuk& s) {
    // Gone from nu: they stood before its line b0 (after its last line, at the end).
    const std::size_t n = nu.Count();
    const std::size_t d = n == 0 ? kGeenDocumentregel : std::min(s.b0, n - 1);
    SchrijfWeg(nu, s, [this, d](char teken, std::string_view t) { Regel(teken, t, d); });
  }
  void Nieuw(const Stuk& s) {
    for (std::size_t b = s.b0; b < s.b1; ++b) Regel('+', nu.Regels()[b], b);
  }
  void Geef(std::size_t d) {
    if (documentregels) documentregels->push_back(d);
    regel(uit);
  }
};

}  // namespace

bool SchrijfVerschil(const Regellijst& nu, std::string_view naam,
                     const std::function<void(std::string_view)>& regel, std::vector<std::size_t>* regels,
                     std::string_view vooraf) {
  std::size_t n = 0;
  const std::vector<Stuk> stukken = Stukken(nu, n);
  if (stukken.empty() && vooraf.empty()) return false;
  Regels uit{nu, regel, regels, {}};
  Schrijf(nu, stukken, n, naam, vooraf, uit);
  return true;
}

std::string VerschilTekst(const Regellijst& nu, std::string_view naam, std::string_view vooraf) {
  std::size_t n = 0;
  const std::vector<Stuk> stukken = Stukken(nu, n);
  if (stukken.empty() && vooraf.empty()) return {};
  // The size first, from the byte counts of the pairing, so the text is made once.
  Lengte lengte;
  Schrijf(nu, stukken, n, naam, vooraf, lengte);
  std::string tekst;
  tekst.reserve(lengte.n);
  VraagGrotePaginas(tekst.data(), lengte.n);  // before the first touch, which fills the pages
  tekst.resize(lengte.n);
  Tekst uit{nu, tekst.data()};
  Schrijf(nu, stukken, n, naam, vooraf, uit);
  return tekst;
}

}  // namespace plovena
