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
      Doorloop d(lijst, 0, &w);
      bool ruimte = false;
      while (!d.Einde()) {
        switch (gen() % 5) {
          case 0:
            d.Houd();
            ++i;
            break;
          case 1:
            d.Verwijder();
            letterlijk.erase(letterlijk.begin() + static_cast<std::ptrdiff_t>(i));
            ruimte = true;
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
            if (ruimte) {
              d.VoegIn("erin");
              letterlijk.insert(letterlijk.begin() + static_cast<std::ptrdiff_t>(i++), "erin");
              ruimte = false;
            }
        }
        ASSERT_EQ(d.Index(), i);
        ASSERT_EQ(d.Aantal(), letterlijk.size());
      }
    }
    ASSERT_EQ(Regels(lijst), letterlijk);
    const Lijst na = Regels(lijst);
    w.MaakOngedaan(lijst);
    ASSERT_EQ(Regels(lijst), Regels(voor));
    // The views themselves come back, not copies of their bytes.
    for (std::size_t k = 0; k < voor.Count(); ++k) ASSERT_EQ(lijst[k].data(), voor[k].data());
    w.VoerOpnieuwUit(lijst);
    ASSERT_EQ(Regels(lijst), na);
  }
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
