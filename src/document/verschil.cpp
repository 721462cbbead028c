#include "document/verschil.h"

#include <algorithm>
#include <string>
#include <vector>

namespace plovena {

namespace {

bool Zelfde(std::string_view a, std::string_view b) noexcept {
  return a.data() == b.data() && a.size() == b.size();
}

// A run of loaded lines [a0, a1) that became the current lines [b0, b1).
struct Stuk {
  std::size_t a0, a1, b0, b1;
};

// Pairs the current lines with the loaded ones. A loaded line that a current line points past
// is gone; a current line outside the loaded text, or not equal to the loaded line where it
// points, is new. The loaded views lie in increasing order in their text, and so do the kept
// ones in the list, so each list is read once.
std::vector<Stuk> Stukken(const std::vector<std::string_view>& oud, const std::vector<std::string_view>& nu,
                          std::string_view bron) {
  const std::less<const char*> voor;
  const char* const begin = bron.data();
  const char* const eind = begin + bron.size();
  auto inBron = [&](std::string_view r) { return !voor(r.data(), begin) && !voor(eind, r.data()); };

  std::vector<Stuk> stukken;
  const std::size_t n = oud.size(), m = nu.size();
  std::size_t a = 0, b = 0;
  while (a < n || b < m) {
    if (a < n && b < m && Zelfde(oud[a], nu[b])) {
      ++a;
      ++b;
      continue;
    }
    Stuk s{a, a, b, b};
    while (b < m) {
      const std::string_view r = nu[b];
      if (inBron(r)) {
        while (a < n && voor(oud[a].data(), r.data())) ++a;
        if (a < n && Zelfde(oud[a], r)) break;
      }
      ++b;
    }
    if (b == m) a = n;
    s.a1 = a;
    s.b1 = b;
    stukken.push_back(s);
  }
  return stukken;
}

// "a,b" of a hunk header: the first line (1-based; for no lines, the line before) and the
// count, which is left out when it is 1.
std::string Bereik(std::size_t begin, std::size_t aantal) {
  std::string s = std::to_string(aantal == 0 ? begin : begin + 1);
  if (aantal != 1) {
    s += ',';
    s += std::to_string(aantal);
  }
  return s;
}

}  // namespace

bool SchrijfVerschil(const Regellijst& nu, std::string_view naam,
                     const std::function<void(std::string_view)>& regel) {
  const std::vector<std::string_view> oud = Regellijst::Splits(nu.Bron());
  const std::vector<std::string_view>& r = nu.Regels();
  const std::vector<Stuk> stukken = Stukken(oud, r, nu.Bron());
  if (stukken.empty()) return false;

  std::string uit;
  auto schrijf = [&](char teken, std::string_view tekst) {
    uit.assign(1, teken);
    uit += tekst;
    regel(uit);
  };
  uit = "--- ";
  uit += naam;
  regel(uit);
  uit = "+++ ";
  uit += naam;
  regel(uit);

  const std::size_t c = kVerschilContext;
  for (std::size_t i = 0; i < stukken.size();) {
    // Changes at most twice the context apart share a hunk.
    std::size_t j = i + 1;
    while (j < stukken.size() && stukken[j].a0 - stukken[j - 1].a1 <= 2 * c) ++j;
    const Stuk& eerste = stukken[i];
    const Stuk& laatste = stukken[j - 1];
    const std::size_t voor = std::min(c, eerste.a0);
    const std::size_t na = std::min(c, oud.size() - laatste.a1);
    const std::size_t oudBegin = eerste.a0 - voor, nieuwBegin = eerste.b0 - voor;
    uit = "@@ -" + Bereik(oudBegin, laatste.a1 + na - oudBegin) + " +" +
          Bereik(nieuwBegin, laatste.b1 + na - nieuwBegin) + " @@";
    regel(uit);

    std::size_t k = nieuwBegin;  // the next context line, in the current list
    for (std::size_t s = i; s < j; ++s) {
      for (; k < stukken[s].b0; ++k) schrijf(' ', r[k]);
      for (std::size_t a = stukken[s].a0; a < stukken[s].a1; ++a) schrijf('-', oud[a]);
      for (std::size_t b = stukken[s].b0; b < stukken[s].b1; ++b) schrijf('+', r[b]);
      k = stukken[s].b1;
    }
    for (; k < laatste.b1 + na; ++k) schrijf(' ', r[k]);
    i = j;
  }
  return true;
}

}  // namespace plovena
