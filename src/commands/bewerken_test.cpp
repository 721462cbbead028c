#include "commands/bewerken.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "nepomgeving.h"

namespace plovena::test {
namespace {

using Lijst = std::vector<std::string>;

// With lang, every fifth line is longer than the index holds in place.
Regellijst Maak(std::size_t n, bool lang = false) {
  Regellijst l;
  for (std::size_t i = 0; i < n; ++i)
    l.VoegToe("1 R" + std::to_string(i) + (lang && i % 5 == 2 ? std::string(70000 + i, 'x') : ""));
  return l;
}

// Every line followed through the record both ways, in order: a line the pass kept lands on its
// own view; any other either still stands, as a line the pass put in, or is gone, at most one
// past the end.
void VolgtDeRegels(const Regellijst& voor, const Regellijst& na, const Wijziging& w) {
  for (const bool terug : {false, true}) {
    const Regellijst& van = terug ? na : voor;
    const Regellijst& naar = terug ? voor : na;
    std::vector<Regelplek> plekken;
    for (std::size_t i = 0; i < van.Count(); ++i) plekken.push_back({i, true});
    w.Volg(plekken, terug);
    std::size_t vorige = 0;
    for (std::size_t i = 0; i < van.Count(); ++i) {
      const Regelplek p = plekken[i];
      ASSERT_GE(p.regel, vorige);  // the order of the lines is kept
      vorige = p.regel;
      bool gehouden = false;
      for (std::size_t j = 0; j < naar.Count(); ++j) {
        if (naar[j].data() != van[i].data()) continue;
        gehouden = true;
        ASSERT_EQ(p.regel, j);
        ASSERT_TRUE(p.bestaat);
      }
      if (gehouden) continue;
      ASSERT_LE(p.regel, naar.Count());
      if (p.bestaat) {
        ASSERT_LT(p.regel, naar.Count());
        for (std::size_t k = 0; k < van.Count(); ++k) ASSERT_NE(naar[p.regel].data(), van[k].data());
      }
    }
  }
}

// Random passes of every kind of change, also on long lines: the list the pass leaves equals the
// literal walk that deletes and inserts one line at a time; the record takes it back and does it
// again exactly.
TEST(Doorloop, WillekeurigeBewerkingenMetOpname) {
  std::mt19937 gen(7);
  for (int ronde = 0; ronde < 300; ++ronde) {
    const Regellijst voor = Maak(gen() % 30, ronde % 4 == 3);
    Regellijst lijst = voor;
    Lijst letterlijk = Regels(voor);
    Wijziging w;
    std::size_t i = 0;  // the literal walk's index
    {
      // Room for lines put in: asked for at the start (every third round), or left by a removal.
      std::size_t ruimte = ronde % 3 == 0 ? gen() % 4 : 0;
      Doorloop d(lijst, 0, &w, ruimte);
      while (!d.Einde()) {
        switch (gen() % 5) {
          case 0:
            d.Houd();
            ++i;
            break;
          case 1:
            d.Verwijder();
            letterlijk.erase(letterlijk.begin() + static_cast<std::ptrdiff_t>(i));
            ++ruimte;
            break;
          case 2: {
            const std::string t = "nieuw " + std::to_string(ronde);
            d.Vervang(t);
            letterlijk[i++] = t;
            break;
          }
          case 3: {
            const std::string_view r = d.Regel();
            d.VervangDoorDeel(r.substr(2));
            letterlijk[i] = letterlijk[i].substr(2);
            ++i;
            break;
          }
          default:
            if (ruimte > 0) {
              d.VoegIn("erin");
              letterlijk.insert(letterlijk.begin() + static_cast<std::ptrdiff_t>(i++), "erin");
              --ruimte;
            }
        }
        ASSERT_EQ(d.Index(), i);
        ASSERT_EQ(d.Aantal(), letterlijk.size());
      }
      for (; ruimte > 0 && gen() % 2 == 0; --ruimte) {  // at the end too
        d.VoegIn("slot");
        letterlijk.push_back("slot");
      }
    }
    ASSERT_EQ(Regels(lijst), letterlijk);
    VolgtDeRegels(voor, lijst, w);
    const Lijst na = Regels(lijst);
    w.MaakOngedaan(lijst);
    ASSERT_EQ(Regels(lijst), Regels(voor));
    // The views themselves come back, not copies of their bytes.
    for (std::size_t k = 0; k < voor.Count(); ++k) ASSERT_EQ(lijst[k].data(), voor[k].data());
    w.VoerOpnieuwUit(lijst);
    ASSERT_EQ(Regels(lijst), na);
  }
}

// A command of two passes: the first rewrites line 1 and removes 3 and 4, the second puts a
// line in before the last.
TEST(Bewerking, VolgtRegelsDoorAllePassen) {
  Bewerking b;
  Wijziging& een = b.NieuwePas();
  een.Verwijderd(1, "b");
  een.Ingevoegd(2, "B");
  een.Verwijderd(3, "d");
  een.Verwijderd(4, "e");
  b.NieuwePas().Ingevoegd(3, "x");  // before f, in the list the first pass left
  struct Geval {
    std::size_t regel;
    bool terug;
    Regelplek verwacht;
  };
  // Before: a b c d e f (6 lines); after: a B c x f (5 lines).
  const Geval gevallen[] = {
      {0, false, {0, true}},  {1, false, {1, true}},  {2, false, {2, true}},
      {3, false, {4, false}}, {4, false, {4, false}},  // at f, which x pushed on
      {5, false, {4, true}},  {6, false, {5, true}},   // the end stays the end
      {1, true, {1, true}},   {3, true, {5, false}},  {4, true, {5, true}},
  };
  for (const Geval& g : gevallen) {
    Regelplek p{g.regel, true};
    b.Volg({&p, 1}, g.terug);
    EXPECT_EQ(p.regel, g.verwacht.regel) << g.regel << (g.terug ? " terug" : "");
    EXPECT_EQ(p.bestaat, g.verwacht.bestaat) << g.regel << (g.terug ? " terug" : "");
  }
  EXPECT_EQ(b.EersteGewijzigd(false), 1u);
  EXPECT_EQ(b.EersteGewijzigd(true), 1u);
  EXPECT_TRUE(b.Iets());
  Bewerking leeg;
  leeg.NieuwePas();
  EXPECT_FALSE(leeg.Iets());
  EXPECT_EQ(leeg.EersteGewijzigd(false), static_cast<std::size_t>(-1));
}

// Stopped part way, a pass leaves the lines it did not reach after those it wrote.
TEST(Doorloop, GestoptSluitHetGat) {
  Regellijst lijst = Maak(6);
  try {
    Doorloop d(lijst, 1, nullptr);
    d.Verwijder();
    d.Houd();
    d.Verwijder();
    throw std::runtime_error("stop");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Regels(lijst), (Lijst{"1 R0", "1 R2", "1 R4", "1 R5"}));
}

TEST(Doorloop, BlokEnInvoegen) {
  Regellijst lijst;
  for (auto r : {"0 @I1@ INDI", "1 OCCU a", "2 DATE 1", "3 X", "1 NAME b", "0 TRLR"}) lijst.VoegToe(r);
  Wijziging w;
  {
    Doorloop d(lijst, 0, &w);
    d.Houd();
    EXPECT_EQ(d.VerwijderBlok(), 3u);
    EXPECT_THROW(Doorloop(lijst, 0, nullptr).VoegIn("x"), std::logic_error);  // no room without a removal
    d.VoegIn("1 OCCU samen");
    d.Houd();
    d.Houd();
    EXPECT_EQ(d.Sluit(), 3u);
  }
  EXPECT_EQ(Regels(lijst), (Lijst{"0 @I1@ INDI", "1 OCCU samen", "1 NAME b", "0 TRLR"}));
  // Removal and insertion at one place are one block.
  ASSERT_EQ(w.Blokken().size(), 1u);
  EXPECT_EQ(w.Blokken()[0].positie, 1u);
  EXPECT_EQ(w.Blokken()[0].weg, 3u);
  EXPECT_EQ(w.Blokken()[0].nieuw, 1u);
}

TEST(HerschrijfRegels, StaptPerRegelEnTelt) {
  Regellijst lijst = Maak(80);
  NepVoortgang balk;
  Doorloop d(lijst, 0, nullptr);
  const std::size_t n = HerschrijfRegels(d, balk, [](std::string_view r) -> std::optional<std::string> {
    if (r.ends_with('7')) return std::string(r) + "!";
    return std::nullopt;
  });
  d.Sluit();
  EXPECT_EQ(n, 8u);
  EXPECT_EQ(lijst[7], "1 R7!");
  EXPECT_EQ(lijst[8], "1 R8");
  EXPECT_EQ(balk.stappen, 40);  // after lines 2, 4, ..., 80 of 80
}

TEST(Vraag, ZinnenDanDeWaarschuwing) {
  EXPECT_EQ(Vraag({"Een?"}), "Een?\n\rBij grote bestanden kan dat wel even duren.");
  EXPECT_EQ(Vraag({"Een. ", "Twee?"}), "Een. \n\rTwee?\n\rBij grote bestanden kan dat wel even duren.");
}

}  // namespace
}  // namespace plovena::test
