#include "document/verschil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "document/werkbestand.h"

namespace plovena {
namespace {

using Lijst = std::vector<std::string>;

Lijst Verschil(const Regellijst& l) {
  Lijst uit;
  SchrijfVerschil(l, "a.ged", [&](std::string_view r) { uit.emplace_back(r); });
  return uit;
}

Werkbestand Geladen(std::size_t n) {
  std::string tekst;
  for (std::size_t i = 1; i <= n; ++i) {
    tekst += 'r';
    tekst += std::to_string(i);
    tekst += "\r\n";
  }
  Werkbestand wb;
  EXPECT_FALSE(Ontleed(tekst, wb));
  return wb;
}

TEST(Verschil, GeenWijzigingGeenUitvoer) {
  Werkbestand wb = Geladen(5);
  bool geschreven = false;
  EXPECT_FALSE(SchrijfVerschil(wb, "a.ged", [&](std::string_view) { geschreven = true; }));
  EXPECT_FALSE(geschreven);
  // A line put back by its own view is no change; one with the same bytes elsewhere is.
  wb.Regels()[2] = wb[2];
  EXPECT_TRUE(Verschil(wb).empty());
  wb.Vervang(2, "r3");
  EXPECT_EQ(Verschil(wb),
            (Lijst{"--- a.ged", "+++ a.ged", "@@ -1,5 +1,5 @@", " r1", " r2", "-r3", "+r3", " r4", " r5"}));
}

TEST(Verschil, HunksMetDrieRegelsContext) {
  Werkbestand wb = Geladen(20);
  auto& r = wb.Regels();
  r.erase(1);               // r2 gone
  wb.Vervang(4, "nieuw6");  // r6 replaced (now at index 4)
  r.erase(16, 18);          // r18, r19 gone
  wb.VoegToe("slot");
  EXPECT_EQ(Verschil(wb), (Lijst{"--- a.ged",
                                 "+++ a.ged",
                                 "@@ -1,9 +1,8 @@",
                                 " r1",
                                 "-r2",
                                 " r3",
                                 " r4",
                                 " r5",
                                 "-r6",
                                 "+nieuw6",
                                 " r7",
                                 " r8",
                                 " r9",
                                 "@@ -15,6 +14,5 @@",
                                 " r15",
                                 " r16",
                                 " r17",
                                 "-r18",
                                 "-r19",
                                 " r20",
                                 "+slot"}));
}

TEST(Verschil, LeegEnAllesWeg) {
  Werkbestand leeg;
  ASSERT_FALSE(Ontleed("", leeg));
  leeg.VoegToe("0 HEAD");
  EXPECT_EQ(Verschil(leeg), (Lijst{"--- a.ged", "+++ a.ged", "@@ -0,0 +1 @@", "+0 HEAD"}));
  Werkbestand wb = Geladen(2);
  wb.Regels().clear();
  EXPECT_EQ(Verschil(wb), (Lijst{"--- a.ged", "+++ a.ged", "@@ -1,2 +0,0 @@", "-r1", "-r2"}));
}

// A line cut to a part of itself (trimmed in place) is a change, and the lines around it are not.
TEST(Verschil, DeelVanEenRegel) {
  Werkbestand wb;
  ASSERT_FALSE(Ontleed("a\n  b  \nc\n", wb));
  wb.Regels()[1] = wb[1].substr(2, 1);
  EXPECT_EQ(Verschil(wb), (Lijst{"--- a.ged", "+++ a.ged", "@@ -1,3 +1,3 @@", " a", "-  b  ", "+b", " c"}));
}

// A name that would break its header line or its reading back is quoted as GNU diff does; a
// plain name, also one with letters beyond ASCII, is written as it is.
TEST(Verschil, NamenInDeKop) {
  const std::pair<std::string_view, std::string_view> gevallen[] = {
      {"a.ged", "a.ged"},
      {"Zo\xC3\xAB.ged", "Zo\xC3\xAB.ged"},
      {"a\tb.ged", "\"a\\tb.ged\""},
      {"a\nb\r.ged", "\"a\\nb\\r.ged\""},
      {"mijn stamboom.ged", "\"mijn stamboom.ged\""},
      {"\"x\"\\y.ged", "\"\\\"x\\\"\\\\y.ged\""},
      {"\x1b[31m\x7f\x01Zo\xC3\xAB.ged", "\"\\033[31m\\177\\001Zo\xC3\xAB.ged\""},
  };
  Werkbestand wb = Geladen(1);
  wb.Vervang(0, "nieuw");
  for (const auto& [naam, kop] : gevallen) {
    Lijst uit;
    SchrijfVerschil(wb, naam, [&](std::string_view r) { uit.emplace_back(r); });
    ASSERT_GE(uit.size(), 2u);
    EXPECT_EQ(uit[0], "--- " + std::string(kop));
    EXPECT_EQ(uit[1], "+++ " + std::string(kop));
    EXPECT_EQ(VerschilTekst(wb, naam).substr(0, uit[0].size() + 1), uit[0] + "\n");
  }
}

// A line before the diff (a change of encoding) comes first, also when no line changed.
TEST(Verschil, RegelVooraf) {
  Werkbestand wb = Geladen(2);
  const std::string_view vooraf = "De codering is gewijzigd.";
  Lijst uit;
  EXPECT_TRUE(SchrijfVerschil(wb, "a.ged", [&](std::string_view r) { uit.emplace_back(r); }, nullptr, vooraf));
  EXPECT_EQ(uit, Lijst{std::string(vooraf)});
  EXPECT_EQ(VerschilTekst(wb, "a.ged", vooraf), std::string(vooraf) + "\n");
  wb.Vervang(1, "nieuw");
  uit.clear();
  SchrijfVerschil(wb, "a.ged", [&](std::string_view r) { uit.emplace_back(r); }, nullptr, vooraf);
  EXPECT_EQ(uit, (Lijst{std::string(vooraf), "--- a.ged", "+++ a.ged", "@@ -1,2 +1,2 @@", " r1", "-r2", "+nieuw"}));
  EXPECT_EQ(VerschilTekst(wb, "a.ged", vooraf),
            std::string(vooraf) + "\n--- a.ged\n+++ a.ged\n@@ -1,2 +1,2 @@\n r1\n-r2\n+nieuw\n");
}

// Applies a unified diff to lines as patch would, checking every context and removed line and
// every hunk's counts; false when the diff does not fit.
bool PasToe(const Lijst& diff, const Lijst& oud, Lijst& nieuw) {
  nieuw.clear();
  if (diff.size() < 2 || diff[0] != "--- a.ged" || diff[1] != "+++ a.ged") return false;
  std::size_t a = 0;
  for (std::size_t i = 2; i < diff.size();) {
    unsigned long oa = 0, on = 1, na = 0, nn = 1;
    const std::string& h = diff[i];
    if (std::sscanf(h.c_str(), "@@ -%lu,%lu +%lu,%lu @@", &oa, &on, &na, &nn) != 4) {
      on = nn = 1;
      if (std::sscanf(h.c_str(), "@@ -%lu +%lu,%lu @@", &oa, &na, &nn) != 3 &&
          std::sscanf(h.c_str(), "@@ -%lu,%lu +%lu @@", &oa, &on, &na) != 3 &&
          std::sscanf(h.c_str(), "@@ -%lu +%lu @@", &oa, &na) != 2)
        return false;
    }
    const std::size_t begin = on == 0 ? oa : oa - 1;
    if (begin < a || begin > oud.size()) return false;
    nieuw.insert(nieuw.end(), oud.begin() + static_cast<std::ptrdiff_t>(a),
                 oud.begin() + static_cast<std::ptrdiff_t>(begin));
    if ((nn == 0 ? na : na - 1) != nieuw.size()) return false;
    a = begin;
    std::size_t gelezen = 0, geschreven = 0;
    for (++i; i < diff.size() && diff[i].rfind("@@", 0) != 0; ++i) {
      const std::string& r = diff[i];
      const std::string tekst = r.substr(1);
      if (r[0] == '+') {
        nieuw.push_back(tekst);
        ++geschreven;
        continue;
      }
      if (a >= oud.size() || oud[a] != tekst) return false;
      ++a;
      ++gelezen;
      if (r[0] == ' ') {
        nieuw.push_back(tekst);
        ++geschreven;
      } else if (r[0] != '-') {
        return false;
      }
    }
    if (gelezen != on || geschreven != nn) return false;
  }
  nieuw.insert(nieuw.end(), oud.begin() + static_cast<std::ptrdiff_t>(a), oud.end());
  return true;
}

// Views of every kind in the list: lines kept, removed, put in, cut to a part of themselves, a
// view over two loaded lines with the line end between them, a view of a line with its line
// end, empty views, and lines moved back: the diff always turns the loaded lines into the
// current ones, and the text form is the lines followed by LF. The texts have every kind of
// line end, and LF CR LF, which splits into another empty view when the text has a lone CR.
TEST(Verschil, ElkeSoortRegelGeeftEenPassendVerschil) {
  std::mt19937 toeval(29);
  const char* stukken[] = {"a", "bc", "def", "\r\n", "\n", "\r", "\n\r", "\n\r\n", "\r\n"};
  int gewijzigd = 0;
  for (int geval = 0; geval < 3000; ++geval) {
    std::string tekst;
    const std::size_t lengte = toeval() % 60;
    while (tekst.size() < lengte) tekst += stukken[toeval() % (geval % 2 ? 9 : 5)];
    Werkbestand wb;
    ASSERT_FALSE(Ontleed(tekst, wb));
    const std::vector<std::string_view> geladen = Regellijst::Splits(wb.Bron());
    const Lijst oud(geladen.begin(), geladen.end());
    Regelindex& r = wb.Regels();
    const std::string_view bron = wb.Bron();
    for (int k = toeval() % 4; k > 0 && !r.empty(); --k) {
      const std::size_t i = toeval() % r.size();
      switch (toeval() % 7) {
        case 0:
          r.erase(i);
          break;
        case 1:
          wb.Vervang(i, "nieuw");
          break;
        case 2:
          r.insert(i, wb.Berg(r[i]));
          break;
        case 3:
          r[i] = r[i].substr(0, r[i].size() / 2);
          break;
        case 4: {  // from the line's start to somewhere further in the text
          const std::size_t plek = static_cast<std::size_t>(r[i].data() - bron.data());
          if (r[i].data() >= bron.data() && plek <= bron.size())
            r[i] = bron.substr(plek, toeval() % (bron.size() - plek + 1));
          break;
        }
        case 5:
          r[i] = std::string_view(r[i].data(), 0);
          break;
        default:
          r[i] = r[toeval() % r.size()];
          break;
      }
    }
    SCOPED_TRACE(testing::PrintToString(tekst));
    const Lijst diff = Verschil(wb);
    const Lijst nu(r.begin(), r.end());
    std::string alsTekst;
    for (const std::string& regel : diff) alsTekst += regel + "\n";
    ASSERT_EQ(VerschilTekst(wb, "a.ged"), alsTekst);
    if (diff.empty()) {
      ASSERT_EQ(nu, oud);
      continue;
    }
    ++gewijzigd;
    Lijst na;
    ASSERT_TRUE(PasToe(diff, oud, na)) << testing::PrintToString(diff);
    ASSERT_EQ(na, nu);
  }
  EXPECT_GT(gewijzigd, 1000);
}

}  // namespace
}  // namespace plovena
