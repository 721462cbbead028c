#include "commands/geschiedenis.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "commands/correct/testhulp.h"
#include "commands/remove/verwijderen.h"

namespace plovena::test {
namespace {

using Lijst = std::vector<std::string>;

// Every command of the table that changes the document, in a row; the tag removal as its
// dialog runs it.
std::vector<std::pair<OpdrachtId, Uitvoering>> Bewerkingen() {
  std::vector<std::pair<OpdrachtId, Uitvoering>> uit;
  for (const Opdracht& o : Opdrachten()) {
    if (!o.uitvoering) continue;
    if (o.id == OpdrachtId::TagsVerwijderen)
      uit.emplace_back(o.id, [](Toestand& t, Omgeving& om) {
        const std::vector<std::string> tags = VerzamelTags(t.werkbestand);
        return VerwijderingUitvoeren(t, om, tags, Standaardkeuze(tags));
      });
    else
      uit.emplace_back(o.id, o.uitvoering);
  }
  return uit;
}

struct Stand {
  Lijst regels;
  std::vector<const char*> views;  // undo gives back the very views, not copies
  Codering codering;
};
Stand Neem(const Werkbestand& l) {
  Stand s{Regels(l), {}, l.codering};
  for (std::size_t i = 0; i < l.Count(); ++i) s.views.push_back(l[i].data());
  return s;
}

// All commands in a row on every real file; then back to the start one step at a time, each
// step giving the document as it was before its command, and forward again.
TEST(Geschiedenis, AllesTerugEnWeerOpEchteBestanden) {
  for (auto& [naam, wb] : EchteBestanden()) {
    SCOPED_TRACE(naam);
    Toestand t;
    t.werkbestand = wb;
    t.bestandIngelezen = true;
    Geschiedenis g;
    std::vector<Stand> standen{Neem(t.werkbestand)};
    std::vector<OpdrachtId> gemaakt;
    for (const auto& [id, u] : Bewerkingen()) {
      NepOmgeving o;
      const std::size_t voor = g.Aantal();
      Resultaat r;
      try {
        r = g.Voer(id, t, [&] { return u(t, o); });
      } catch (const OpdrachtFout&) {
        continue;  // the tag combinations on a level that is no digit: no walk over the document
      }
      if (g.Aantal() == voor) continue;  // a command that is no edit makes no step
      EXPECT_TRUE(r.ververs) << static_cast<int>(id);
      gemaakt.push_back(id);
      standen.push_back(Neem(t.werkbestand));
    }
    // The tag removal finds nothing to remove in some files, the SOUR correction refuses Pro-Gen.
    EXPECT_GE(gemaakt.size(), 7u);
    for (std::size_t k = gemaakt.size(); k-- > 0;) {
      const Geschiedenis::Stap* s = g.MaakOngedaan(t);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->opdracht, gemaakt[k]);
      const Stand na = Neem(t.werkbestand);
      ASSERT_EQ(na.regels, standen[k].regels);
      ASSERT_EQ(na.views, standen[k].views);
      ASSERT_EQ(na.codering, standen[k].codering);
    }
    EXPECT_FALSE(g.KanOngedaan());
    EXPECT_EQ(g.MaakOngedaan(t), nullptr);
    for (std::size_t k = 0; k < gemaakt.size(); ++k) {
      ASSERT_NE(g.VoerOpnieuwUit(t), nullptr);
      ASSERT_EQ(Regels(t.werkbestand), standen[k + 1].regels);
      ASSERT_EQ(t.werkbestand.codering, standen[k + 1].codering);
    }
    EXPECT_FALSE(g.KanOpnieuw());
  }
}

TEST(Geschiedenis, StappenEnGeenStappen) {
  Toestand t;
  t.werkbestand = Document({"0 @I1@ INDI", "1 NAME Jan //", "0 TRLR"});
  t.bestandIngelezen = true;
  Geschiedenis g;
  NepOmgeving nee;
  nee.antwoorden = {false};
  // Declined: no walk, no step.
  g.Voer(OpdrachtId::ZonderAchternaam, t, [&] { return ZonderAchternaam(t, nee); });
  EXPECT_EQ(g.Aantal(), 0u);
  // No change is still a step: undo does what the user just saw happen.
  NepOmgeving ja;
  g.Voer(OpdrachtId::PasNoteTagsAan, t, [&] { return PasNoteTagsAan(t, ja); });
  EXPECT_EQ(g.Aantal(), 1u);
  const Resultaat r = g.Voer(OpdrachtId::ZonderAchternaam, t, [&] { return ZonderAchternaam(t, ja); });
  EXPECT_EQ(t.werkbestand[1], "1 NAME Jan /-/");
  EXPECT_EQ(g.Aantal(), 2u);
  // A failing command makes no step and leaves recording off.
  EXPECT_THROW(g.Voer(OpdrachtId::BronnenVerwijderen, t,
                      [&]() -> Resultaat {
                        BronnenVerwijderen(t, ja);
                        throw std::runtime_error("stuk");
                      }),
               std::runtime_error);
  EXPECT_EQ(g.Aantal(), 2u);
  EXPECT_EQ(t.opname, nullptr);

  const Geschiedenis::Stap* s = g.MaakOngedaan(t);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->opdracht, OpdrachtId::ZonderAchternaam);
  EXPECT_EQ(s->zetUit, r.zetUit);
  EXPECT_EQ(t.werkbestand[1], "1 NAME Jan //");
  EXPECT_TRUE(g.KanOpnieuw());
  // A new command drops what could be redone.
  g.Voer(OpdrachtId::VerbeterHaza21Bronnen, t, [&] { return VerbeterHaza21Bronnen(t, ja); });
  EXPECT_FALSE(g.KanOpnieuw());
  EXPECT_EQ(g.Aantal(), 2u);
  g.Wis();
  EXPECT_FALSE(g.KanOngedaan());
  EXPECT_FALSE(g.KanOpnieuw());
}

// The version tells documents apart: undo back to a version gives its number again, a step
// that changed nothing keeps it, and a new step after an undo is a version never seen.
TEST(Geschiedenis, StaatNummertDeVersies) {
  Toestand t;
  t.werkbestand = Document({"0 @I1@ INDI", "1 NAME Jan //", "0 @I2@ INDI", "1 NAME Piet //", "0 TRLR"});
  Geschiedenis g;
  NepOmgeving ja;
  const auto geopend = g.Staat();
  g.Voer(OpdrachtId::PasNoteTagsAan, t, [&] { return PasNoteTagsAan(t, ja); });  // finds nothing
  EXPECT_EQ(g.Aantal(), 1u);
  EXPECT_EQ(g.Staat(), geopend);
  g.Voer(OpdrachtId::ZonderAchternaam, t, [&] { return ZonderAchternaam(t, ja); });
  const auto bewerkt = g.Staat();
  EXPECT_NE(bewerkt, geopend);
  g.MaakOngedaan(t);
  EXPECT_EQ(g.Staat(), geopend);
  g.VoerOpnieuwUit(t);
  EXPECT_EQ(g.Staat(), bewerkt);
  g.MaakOngedaan(t);
  g.Voer(OpdrachtId::BronnenVerwijderen, t, [&] { return BronnenVerwijderen(t, ja); });
  g.Voer(OpdrachtId::ZonderAchternaam, t, [&] { return ZonderAchternaam(t, ja); });
  EXPECT_NE(g.Staat(), bewerkt);  // the same lines by another road: a number of its own
  EXPECT_NE(g.Staat(), geopend);
  g.Wis();
  EXPECT_NE(g.Staat(), geopend);  // a file read again is another version
}

}  // namespace
}  // namespace plovena::test
