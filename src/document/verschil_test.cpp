#include "document/verschil.h"

#include <gtest/gtest.h>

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
  r.erase(r.begin() + 1);                   // r2 gone
  wb.Vervang(4, "nieuw6");                  // r6 replaced (now at index 4)
  r.erase(r.begin() + 16, r.begin() + 18);  // r18, r19 gone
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

}  // namespace
}  // namespace plovena
