#include "document/teksttabel.h"

#include <gtest/gtest.h>

#include <string>

namespace plovena {
namespace {

TEST(Teksttabel, HoofdlettersAlleenWaarGevraagd) {
  Teksttabel<int> t;
  auto a = t.Voeg("Name", true);  // a tag as written: stored upper-cased
  EXPECT_TRUE(a.nieuw);
  EXPECT_EQ(a.tekst, "NAME");
  a.waarde = 1;
  EXPECT_FALSE(t.Voeg("NAME", false).nieuw);  // the same text, exactly
  EXPECT_FALSE(t.Voeg("name", true).nieuw);
  auto b = t.Voeg("name", false);  // a value as it stands differs from the tag's text
  EXPECT_TRUE(b.nieuw);
  EXPECT_EQ(b.tekst, "name");
  b.waarde = 2;
  ASSERT_NE(t.Zoek("nAmE", true), nullptr);
  EXPECT_EQ(*t.Zoek("nAmE", true), 1);
  EXPECT_EQ(*t.Zoek("name", false), 2);
  EXPECT_EQ(t.Zoek("nAmE", false), nullptr);
  EXPECT_EQ(t.Zoek("NAM", true), nullptr);
  EXPECT_EQ(t.Zoek("", true), nullptr);
  // Only a-z fold: other bytes, accented letters among them, must be equal.
  t.Voeg("\xC3\xA9t\xC3\xA9", true);
  EXPECT_NE(t.Zoek("\xC3\xA9T\xC3\xA9", false), nullptr);
  EXPECT_EQ(t.Zoek("\xC3\x89T\xC3\x89", false), nullptr);
  EXPECT_EQ(t.Aantal(), 3u);
}

TEST(Teksttabel, VeleTekstenOverlevenDeGroei) {
  Teksttabel<std::size_t> t;
  for (std::size_t i = 0; i < 5000; ++i) t.Voeg("_t" + std::to_string(i), true).waarde = i;
  t.Voeg("", false).waarde = 7;  // the empty text is a text like any other
  ASSERT_EQ(t.Aantal(), 5001u);
  for (std::size_t i = 0; i < 5000; ++i) {
    const std::size_t* w = t.Zoek("_T" + std::to_string(i), false);
    ASSERT_NE(w, nullptr) << i;
    EXPECT_EQ(*w, i);
  }
  EXPECT_EQ(*t.Zoek("", true), 7u);
}

TEST(Teksttabel, ElkeByteOpElkePlek) {
  // The fold works a word at a time: for every byte value at places in the first word, at its
  // edge and in the next, the entry added with folding is the one its upper-cased form finds
  // as it stands; texts that differ only in length (a trailing NUL) stay apart.
  for (int b = 0; b < 256; ++b) {
    for (std::size_t plek : {0u, 3u, 7u, 8u, 12u}) {
      Teksttabel<int> t;
      std::string tekst = "abcdefgHIJklm";
      tekst[plek] = static_cast<char>(b);
      t.Voeg(tekst, true).waarde = 1;
      ASSERT_NE(t.Zoek(HoofdLetters(tekst), false), nullptr) << b << " op " << plek;
      std::string ander = HoofdLetters(tekst);
      ander[plek] = static_cast<char>(b ^ 0x01);
      if (HoofdLetters(ander) != HoofdLetters(tekst)) {
        EXPECT_EQ(t.Zoek(ander, true), nullptr) << b << " op " << plek;
      }
    }
  }
  Teksttabel<int> t;
  for (std::size_t n = 0; n <= 17; ++n) t.Voeg(std::string(n, '\0'), false).waarde = static_cast<int>(n);
  EXPECT_EQ(t.Aantal(), 18u);
  for (std::size_t n = 0; n <= 17; ++n) EXPECT_EQ(*t.Zoek(std::string(n, '\0'), true), static_cast<int>(n));
}

// Texts that all share one hash, as a file made for it would give: past the bounded probe they
// go into the overflow, and every one is found again, also after the slots grew.
TEST(Vakken, GedeeldeHashGaatNaarDeOverloop) {
  std::vector<std::pair<std::uint64_t, std::string>> items;
  Vakken v;
  auto zoek = [&](std::uint64_t h, std::string_view tekst) -> std::uint32_t {
    std::size_t plek;
    const std::uint32_t i =
        v.Zoek(h, [&](std::size_t k) { return items[k].first == h && items[k].second == tekst; }, plek);
    if (i != 0 || plek != Vakken::kOverloop) return i;
    return v.ZoekOverloop(tekst);
  };
  for (std::size_t n = 0; n < 3000; ++n) {
    // Two in three share the hash 7; the others are spread.
    const std::uint64_t h = n % 3 ? 7 : (n * 0x9E3779B97F4A7C15u);
    std::string tekst = "t";
    tekst += std::to_string(n);
    ASSERT_EQ(zoek(h, tekst), 0u) << n;
    std::size_t plek;
    v.Zoek(h, [](std::size_t) { return false; }, plek);
    items.emplace_back(h, tekst);
    v.Zet(plek, items.size() - 1, tekst);
    v.Groei(
        items.size(), [&](std::size_t i) { return items[i].first; },
        [&](std::size_t i) -> std::string_view { return items[i].second; });
  }
  // The shared hash's slots hold at most kProbes of its texts (others may take some of them).
  EXPECT_GE(v.Overloop(), 2000u - Vakken::kProbes);
  EXPECT_LT(v.Overloop(), 2000u);
  for (std::size_t n = 0; n < items.size(); ++n) EXPECT_EQ(zoek(items[n].first, items[n].second), n + 1) << n;
  EXPECT_EQ(zoek(7, "ander"), 0u);
}

}  // namespace
}  // namespace plovena
