/*
 * Tests the removal commands on small documents written out line by line. The commands covered
 * are: finding where a record type's block starts, collecting the tags that can be offered,
 * turning a tag choice into selection text, and removing selected tags, sources or surplus family
 * tags. Most cases are written as a `Geval`, where lines marked '~' must go and all others must
 * stay in order. The last group replays each one-pass walk against a literal walk that deletes one
 * line at a time, on generated and real documents. It checks that both leave the same lines, count
 * the same removals and step the progress bar the same number of times, also when the bar fails
 * partway.
 */
#include "commands/remove/verwijderen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/opdrachten.h"
#include "document/werkbestand.h"
#include "nepomgeving.h"
#include "testbestanden.h"

namespace plovena {
namespace {

using test::NepOmgeving;
using test::Regels;
using Lijst = std::vector<std::string>;

// Appends the lines in order and sets `bestandIngelezen`, as `Draai` also does, so each command
// sees a document that has been read in.
Toestand MetRegels(const Lijst& regels) {
  Toestand t;
  for (const auto& r : regels) t.werkbestand.VoegToe(r);
  t.bestandIngelezen = true;
  return t;
}

// The expected question text: the sentence, then LF CR, then `kDuurtEven`, in that order.
std::string Vraag(std::string_view zin) { return std::string(zin) + "\n\r" + std::string(kDuurtEven); }

// A case written as the document before the walk: lines marked with '~' are the ones the walk
// must remove; the others must stay, in order.
struct Geval {
  std::string naam;
  Lijst regels;
};
// Rebuilds the document before the walk by dropping the '~' marker, so "~1 NOTE a" becomes "1 NOTE
// a".
Lijst Voor(const Geval& g) {
  Lijst l;
  for (const auto& r : g.regels) l.push_back(r.starts_with('~') ? r.substr(1) : r);
  return l;
}
// The document the walk must leave: only the unmarked lines, keeping their order.
Lijst Na(const Geval& g) {
  Lijst l;
  for (const auto& r : g.regels)
    if (!r.starts_with('~')) l.push_back(r);
  return l;
}
// The number of marked lines. For example, a case of 6 lines with 3 marked gives 3, which the
// walk's message must report.
std::size_t Weg(const Geval& g) { return g.regels.size() - Na(g).size(); }

// The 40 matches the divisor `Stapmoment` uses, so the bar is expected to take at most about 40
// steps.
void ToetsBalk(const NepOmgeving& o, std::string_view titel) { VerwachtBalk(o.balk, titel, 40); }

// ---------------------------------------------------------------- BeginBlok

TEST(BeginBlok, IndexNaDeEersteRecordregelVanHetType) {
  struct {
    Lijst regels;
    std::string_view type;
    std::size_t index;
  } gevallen[] = {
      {{"0 @I1@ INDI", "1 NAME a"}, "INDI", 1},
      {{"0 HEAD", "1 SOUR X", "0 @I1@ indi", "0 @I2@ INDI"}, "INDI", 3},
      {{"0 INDI", "0 @I1@ INDI X", "1 @I2@ INDI", "0 @I3@ INDI"}, "INDI", 4},
      {{"  0 @F1@ FAM"}, "FAM", 1},
      {{"0 HEAD", "0 @I1@ INDI"}, "FAM", 2},  // none: the line count
      {{}, "INDI", 0},
  };
  for (const auto& g : gevallen) {
    Toestand t = MetRegels(g.regels);
    EXPECT_EQ(BeginBlok(t.werkbestand, g.type), g.index) << g.regels.size() << " " << g.type;
  }
}

// ---------------------------------------------------------------- collection

const Lijst kVoorbeeld31 = {"0 HEAD",
                            "1 SOUR PROG",
                            "1 CHAR ANSI",
                            "0 @U1@ SUBM",
                            "1 NAME Jan",
                            "1 ADDR Straat 1",
                            "0 @I1@ INDI",
                            "1 NAME Jan /Jansen/",
                            "1 NOTE Eerste regel",
                            "2 CONT tweede regel",
                            "1 BIRT",
                            "2 DATE 1 JAN 1900",
                            "2 NOTE Geboren thuis",
                            "1 ALIA Jantje",
                            "0 @I2@ INDI",
                            "1 NAME Piet /Smit/",
                            "1 ADDR Dorp 2",
                            "2 CITY Ede",
                            "0 TRLR"};

// The list is deduplicated and sorted. "_UID" comes before "ADDR", so the order is not plain byte
// order. Record opening lines, the protected NAME and CHAR, and header-only record types are not
// offered, while header sub-tags such as SOUR are.
TEST(VerzamelTags, GesorteerdUniekZonderBeschermdeTagsOfVerwijzingen) {
  struct {
    Lijst regels;
    Lijst tags;
  } gevallen[] = {
      {kVoorbeeld31, {"ADDR", "ALIA", "BIRT", "CITY", "CONT", "DATE", "NOTE", "SOUR"}},
      {{"1 NOTE a", "1 _UID b", "1 ADDR c"}, {"_UID", "ADDR", "NOTE"}},
      // Protected tags and their pieces, cross-references, empty tags: never offered.
      {{"0 HEAD", "1 AM x", "1 EAD", "1 FAMC @F1@", "1 ILE", "0 @I1@ INDI", "", "   ", "1", "10 NOTE x",
        "1 MS", "1 NAMES"},
       {"NAMES"}},
      // Lower case is offered upper-cased, once.
      {{"1 note a", "1 NOTE b", "1 Note c"}, {"NOTE"}},
      // Collation-equal tags are one entry, the first met.
      {{"1 _\xC3\xA9N a", "1 _\xC3\x89N b"}, {"_\xC3\xA9N"}},
      {{"1 _\xC3\x89N b", "1 _\xC3\xA9N a"}, {"_\xC3\x89N"}},
  };
  for (const auto& g : gevallen) {
    Toestand t = MetRegels(g.regels);
    EXPECT_EQ(VerzamelTags(t.werkbestand), g.tags) << g.regels.front();
  }
}

// When there are tags, they are offered once through the environment's choice. With the fake's
// default answer, nothing happens and no question is asked. With no offerable tags, a refused
// plain message is returned, no choice is shown and the bar is never shown.
TEST(TagsVerwijderen, BiedtDeTagsAanOfMeldtDatErGeenZijn) {
  Toestand t = MetRegels(kVoorbeeld31);
  NepOmgeving o;
  Resultaat r = TagsVerwijderen(t, o);
  EXPECT_EQ(r.soort, Resultaat::Soort::Niets);
  EXPECT_EQ(o.keuzes, 1);
  EXPECT_EQ(o.aangebodenTags, (Lijst{"ADDR", "ALIA", "BIRT", "CITY", "CONT", "DATE", "NOTE", "SOUR"}));
  EXPECT_TRUE(o.vragen.empty());

  Toestand leeg = MetRegels({"0 HEAD", "1 CHAR ANSI", "0 @I1@ INDI", "1 NAME Jan", "1 SEX M", "0 TRLR"});
  NepOmgeving o2;
  r = TagsVerwijderen(leeg, o2);
  EXPECT_EQ(r.soort, Resultaat::Soort::Bericht);
  EXPECT_EQ(r.berichtSoort, BerichtSoort::Gewoon);
  EXPECT_EQ(r.tekst, "Geen tags meer om te verwijderen");
  EXPECT_TRUE(r.geweigerd);
  EXPECT_EQ(o2.keuzes, 0);
  EXPECT_TRUE(o2.balk.toningen.empty());
}

// ---------------------------------------------------------------- selection

TEST(Tagkeuze, VoorkeuzesKiezenOpDeelTekst) {
  // `Standaardkeuze` chooses each tag that occurs as part of a fixed text. Here ADDR, COMM and
  // NOTE are chosen; BIRT, DATE and _UID are not.
  const Lijst lijst1 = {"ADDR", "BIRT", "COMM", "DATE", "NOTE", "_UID"};
  EXPECT_EQ(Standaardkeuze(lijst1), (Tagkeuze{true, false, true, false, true, false}));
  EXPECT_EQ(Standaardkeuze({"ORIG", "PLAC", "PAGE", "RFN", "RF", "_WITN"}),
            (Tagkeuze{true, false, false, true, true, true}));

  // `LaatstGebruikt` marks each tag found inside the remembered text, case-sensitively. "_ALIA
  // NOTE" also picks ALIA because it lies inside _ALIA, while "ALIA" alone does not pick _ALIA.
  // Empty text gives no choice at all rather than all false.
  const Lijst lijst2 = {"_ALIA", "ALIA", "NOTE", "SOUR"};
  EXPECT_EQ(LaatstGebruikt(lijst2, "_ALIA NOTE"), (Tagkeuze{true, true, true, false}));
  EXPECT_EQ(LaatstGebruikt(lijst2, "ALIA"), (Tagkeuze{false, true, false, false}));
  EXPECT_EQ(LaatstGebruikt(lijst2, "_alia note"), (Tagkeuze{false, false, false, false}));
  EXPECT_EQ(LaatstGebruikt(lijst2, ""), std::nullopt);
  // The same substring rule against `kGezinsTags`: RES is found, EVENT is not.
  EXPECT_EQ(LaatstGebruikt({"EVEN", "OCCU", "RES", "WITN", "EVENT"}, kGezinsTags),
            (Tagkeuze{true, true, true, true, false}));

  // The CLI upper-cases its --tags text first.
  EXPECT_EQ(CliSelectie(lijst2, "_alia note"), (Tagkeuze{true, true, true, false}));
  // Text that matches nothing gives an all-false choice, not `std::nullopt`.
  EXPECT_EQ(CliSelectie(lijst2, "xyz"), (Tagkeuze{false, false, false, false}));
}

// `SelectieTekst` puts a blank before every entry after the first and upper-cases the tags. When
// entry 0 is not chosen the text therefore starts with a blank, as in " NOTE _UID".
TEST(Tagkeuze, SelectieTekst) {
  const Lijst lijst = {"ADDR", "BIRT", "NOTE", "_uid"};
  EXPECT_EQ(SelectieTekst(lijst, {true, false, true, false}), "ADDR NOTE");
  EXPECT_EQ(SelectieTekst(lijst, {false, false, true, true}), " NOTE _UID");
  EXPECT_EQ(SelectieTekst(lijst, {false, false, false, false}), "");
  EXPECT_EQ(SelectieTekst({"\tX", " Y"}, {true, true}), "X  Y");  // only entry 0 loses its blanks
  EXPECT_EQ(SelectieTekst(lijst, {true}), "ADDR");                // missing flags: not chosen
}

// An empty choice warns and refuses before any question, leaving all 19 lines. Choosing only NOTE
// then removes "1 NOTE Eerste regel", its CONT, and "2 NOTE Geboren thuis": 3 lines.
TEST(Tagkeuze, VerwijderenZonderKeuzeWaarschuwt) {
  Toestand t = MetRegels(kVoorbeeld31);
  NepOmgeving o;
  Resultaat r = VerwijderingUitvoeren(t, o, {"ADDR", "NOTE"}, {false, false});
  EXPECT_EQ(r.berichtSoort, BerichtSoort::Waarschuwing);
  EXPECT_EQ(r.tekst, "Geen tags of bereik geselecteerd!");
  EXPECT_TRUE(r.geweigerd);
  EXPECT_TRUE(o.vragen.empty());
  EXPECT_EQ(t.werkbestand.Count(), kVoorbeeld31.size());

  r = VerwijderingUitvoeren(t, o, {"ADDR", "NOTE"}, {false, true});
  EXPECT_EQ(r.tekst, "Er zijn 3 regels verwijderd uit het werkbestand.");
  EXPECT_EQ(t.lastDelTags, "NOTE");
}

// ---------------------------------------------------------------- removing selected tags

TEST(GeselecteerdeTagsVerwijderen, UitgewerktVoorbeeld) {
  // Removes 5 lines: the NOTE with its CONT and the nested NOTE under @I1@, plus "1 ADDR Dorp 2"
  // with its CITY under @I2@. "1 ADDR Straat 1" stays because the walk starts after the first INDI
  // opening line.
  Toestand t = MetRegels(kVoorbeeld31);
  t.lastDelTags = "OUD";
  NepOmgeving o;
  const Lijst tags = VerzamelTags(t.werkbestand);
  Tagkeuze keuze(tags.size());
  // In the sorted tag list, index 0 is ADDR and index 6 is NOTE.
  keuze[0] = keuze[6] = true;  // ADDR, NOTE
  ASSERT_EQ(SelectieTekst(tags, keuze), "ADDR NOTE");

  Resultaat r = GeselecteerdeTagsVerwijderen(t, o, SelectieTekst(tags, keuze));
  EXPECT_EQ(o.vragen, (Lijst{Vraag("De geselecteerd tag(s) incl. subtags verwijderen?")}));
  EXPECT_EQ(r.soort, Resultaat::Soort::Bericht);
  EXPECT_EQ(r.berichtSoort, BerichtSoort::Informatie);
  EXPECT_EQ(r.tekst, "Er zijn 5 regels verwijderd uit het werkbestand.");
  EXPECT_TRUE(r.ververs);
  EXPECT_FALSE(r.zetUit);
  EXPECT_FALSE(r.geweigerd);
  EXPECT_EQ(t.lastDelTags, "ADDR NOTE");
  EXPECT_EQ(Regels(t.werkbestand),
            (Lijst{"0 HEAD", "1 SOUR PROG", "1 CHAR ANSI", "0 @U1@ SUBM", "1 NAME Jan", "1 ADDR Straat 1",
                   "0 @I1@ INDI", "1 NAME Jan /Jansen/", "1 BIRT", "2 DATE 1 JAN 1900", "1 ALIA Jantje",
                   "0 @I2@ INDI", "1 NAME Piet /Smit/", "0 TRLR"}));
  ToetsBalk(o, "Voortgang tags verwijderen");
}

// Every case uses the selection "_ALIA NOTE". A tag is chosen when it occurs anywhere in that
// text, so "LIA" goes and "_ALIAS" stays. A block is the chosen line plus the lines after it whose
// level character is higher. A blank line or a line starting "10" (level character '1') ends a
// block below level 1, and lines before the first INDI are never looked at.
TEST(GeselecteerdeTagsVerwijderen, Blokregels) {
  const Geval gevallen[] = {
      {"opeenvolgende blokken", {"0 @I1@ INDI", "~1 NOTE a", "~2 CONT b", "~1 NOTE c", "1 BIRT", "0 TRLR"}},
      {"geneste keuze",
       {"0 @I1@ INDI", "1 BIRT", "2 DATE 1900", "~2 NOTE x", "~3 CONT y", "~3 CONC z", "1 DEAT"}},
      {"deel van een gekozen tag", {"0 @I1@ INDI", "~1 ALIA Jantje", "1 _ALIAS Jan", "~1 LIA"}},
      {"alleen in de kop", {"0 HEAD", "1 _ALIA PROG", "0 @I1@ INDI", "1 NAME Jan"}},
      {"recordregel met gekozen tag",
       {"0 @I1@ INDI", "1 NAME Jan", "~0 _ALIA Ede", "~1 NOTE a", "~2 CONT b", "0 @I2@ INDI"}},
      {"recordregel met verwijzing", {"0 @I1@ INDI", "0 @N1@ NOTE", "~1 NOTE a", "0 TRLR"}},
      {"niveau 10 en dieper",
       {"0 @I1@ INDI", "~1 NOTE a", "10 NOTE abc", "~0 NOTE x", "~10 CONT y", "~1 BIRT", "0 TRLR"}},
      {"lege regels sluiten een blok af", {"0 @I1@ INDI", "~1 NOTE a", "", "   ", "~2 NOTE b", "1 BIRT"}},
      {"blok aan het einde", {"0 @I1@ INDI", "1 NAME Jan", "~1 NOTE a", "~2 CONT b", "~2 CONT c"}},
      {"kleine letters", {"0 @I1@ INDI", "~1 note a", "~2 cont b", "1 BIRT"}},
      {"geen persoon", {"0 HEAD", "1 NOTE a", "0 @F1@ FAM", "1 NOTE b"}},
  };
  for (const auto& g : gevallen) {
    Toestand t = MetRegels(Voor(g));
    NepOmgeving o;
    Resultaat r = GeselecteerdeTagsVerwijderen(t, o, "_ALIA NOTE");
    EXPECT_EQ(Regels(t.werkbestand), Na(g)) << g.naam;
    EXPECT_EQ(r.tekst, "Er zijn " + std::to_string(Weg(g)) + " regels verwijderd uit het werkbestand.")
        << g.naam;
    EXPECT_EQ(t.lastDelTags, "_ALIA NOTE") << g.naam;
  }
}

// Answering no leaves the lines and `lastDelTags` as they were, and the bar is never shown.
TEST(GeselecteerdeTagsVerwijderen, NeeLaatAllesStaan) {
  Toestand t = MetRegels(kVoorbeeld31);
  t.lastDelTags = "OUD";
  NepOmgeving o;
  o.antwoorden = {false};
  Resultaat r = GeselecteerdeTagsVerwijderen(t, o, "ADDR NOTE");
  EXPECT_EQ(r.soort, Resultaat::Soort::Niets);
  EXPECT_FALSE(r.ververs);
  EXPECT_EQ(Regels(t.werkbestand), kVoorbeeld31);
  EXPECT_EQ(t.lastDelTags, "OUD");
  EXPECT_TRUE(o.balk.toningen.empty());
}

// Even when no line matches, `lastDelTags` is stored trimmed and upper-cased ("_UID"), and a
// refresh is still asked for.
TEST(GeselecteerdeTagsVerwijderen, NietsGevondenZetTochDeLaatsteSelectie) {
  Toestand t = MetRegels(kVoorbeeld31);
  NepOmgeving o;
  Resultaat r = GeselecteerdeTagsVerwijderen(t, o, " _uid  ");  // as built when entry 0 is not chosen
  EXPECT_EQ(r.tekst, "Er zijn 0 regels verwijderd uit het werkbestand.");
  EXPECT_TRUE(r.ververs);
  EXPECT_EQ(t.lastDelTags, "_UID");
}

// The selection holds 22 tags and exceeds 64 characters. The second case places the known lines
// both before and after 20000 distinct tags (_Y0.._Y19999), none of them selected. This checks
// that an answer for NOTE, note or _X5 is still right after that run.
TEST(GeselecteerdeTagsVerwijderen, LangeSelectie) {
  // A selection too long to search on every line: each tag's answer is kept, also for tags in
  // lower case, and a long run of tags met only once pushes none of the answers out.
  std::string selectie = "_ALIA NOTE";
  for (int k = 0; k < 20; ++k) selectie += " _X" + std::to_string(k);
  ASSERT_GT(selectie.size(), 64u);

  std::vector<Geval> gevallen = {
      {"kleine letters",
       {"0 @I1@ INDI", "~1 note a", "~2 cont b", "1 BIRT", "~1 Note c", "~1 note d", "1 nam e", "~1 _x1 f",
        "~1 alia g", "1 _alias h", "~1 NOTE i"}},
  };
  const Lijst bekend = {"~1 note a", "~1 Note b", "1 BIRT", "~1 _x5 c", "1 _y d"};
  Geval veel{"veel verschillende tags", {"0 @I1@ INDI"}};
  veel.regels.insert(veel.regels.end(), bekend.begin(), bekend.end());
  for (int k = 0; k < 20000; ++k) veel.regels.push_back("1 _Y" + std::to_string(k));
  veel.regels.insert(veel.regels.end(), bekend.begin(), bekend.end());
  gevallen.push_back(veel);

  for (const auto& g : gevallen) {
    Toestand t = MetRegels(Voor(g));
    NepOmgeving o;
    Resultaat r = GeselecteerdeTagsVerwijderen(t, o, selectie);
    EXPECT_EQ(Regels(t.werkbestand), Na(g)) << g.naam;
    EXPECT_EQ(r.tekst, "Er zijn " + std::to_string(Weg(g)) + " regels verwijderd uit het werkbestand.")
        << g.naam;
  }
}

// ---------------------------------------------------------------- source removal

TEST(BronnenVerwijderen, UitgewerktVoorbeeld) {
  // Removes 6 lines: "2 SOUR @S1@" with its PAGE, "1 SOUR @S1@", and the @S1@ record with its TITL
  // and REPO lines. The header's "1 SOUR PROG" stays because it comes before the first INDI, and
  // `lastDelTags` is left alone.
  Toestand t = MetRegels({"0 HEAD", "1 SOUR PROG", "0 @I1@ INDI", "1 NAME Jan /Jansen/", "1 BIRT",
                          "2 DATE 1900", "2 SOUR @S1@", "3 PAGE blz. 4", "1 SOUR @S1@", "0 @S1@ SOUR",
                          "1 TITL Doopboek", "1 REPO @R1@", "0 @R1@ REPO", "1 NAME Archief", "0 TRLR"});
  t.lastDelTags = "OUD";
  NepOmgeving o;
  Resultaat r = BronnenVerwijderen(t, o);
  EXPECT_EQ(o.vragen, (Lijst{Vraag("Alle bronnen en de verwijzingen ernaar verwijderen?")}));
  EXPECT_EQ(r.berichtSoort, BerichtSoort::Informatie);
  EXPECT_EQ(r.tekst, "Er zijn 6 regels met bronnen en verwijzingen verwijderd uit het werkbestand.");
  EXPECT_TRUE(r.ververs);
  EXPECT_TRUE(r.zetUit);
  EXPECT_EQ(t.lastDelTags, "OUD");
  EXPECT_EQ(Regels(t.werkbestand),
            (Lijst{"0 HEAD", "1 SOUR PROG", "0 @I1@ INDI", "1 NAME Jan /Jansen/", "1 BIRT", "2 DATE 1900",
                   "0 @R1@ REPO", "1 NAME Archief", "0 TRLR"}));
  ToetsBalk(o, "Voortgang bronnen verwijderen");
}

TEST(BronnenVerwijderen, Bronregels) {
  // A line is removed when its tag is exactly SOUR in any case, or when its whole value,
  // upper-cased, is SOUR. So "_SOUR", "SOURCE" and "NOTE SOUR x" stay, while "2 TYPE Sour" and its
  // deeper lines go.
  const Geval gevallen[] = {
      {"bronrecord in kleine letters", {"0 @I1@ INDI", "~0 @S2@ sour", "~1 TITL x", "0 TRLR"}},
      {"tag exact", {"0 @I1@ INDI", "1 _SOUR a", "1 SOURCE b", "~1 sour c", "1 NOTE SOUR x"}},
      {"waarde SOUR", {"0 @I1@ INDI", "1 EVEN", "~2 TYPE Sour", "~3 NOTE x", "2 DATE 1900"}},
      {"vervolgregels",
       {"0 @I1@ INDI", "1 BIRT", "~2 SOUR Kerkboek", "~3 CONC deel 2", "~3 NOTE x", "~4 CONT y", "1 DEAT"}},
      {"twee op een rij", {"0 @I1@ INDI", "~1 SOUR @S1@", "~1 SOUR @S2@", "1 NAME x"}},
      {"niveau 10 en dieper",
       {"0 @I1@ INDI", "~1 SOUR @S1@", "10 CONT a", "~0 @S1@ SOUR", "~10 CONT b", "~1 TITL t", "0 TRLR"}},
      {"bron aan het einde zonder TRLR",
       {"0 @I1@ INDI", "1 NAME x", "~0 @S1@ SOUR", "~1 TITL t", "~2 CONT u"}},
      {"voor de eerste persoon", {"0 HEAD", "1 SOUR P", "0 @S1@ SOUR", "1 TITL t", "0 @I1@ INDI"}},
      {"lege regel", {"0 @I1@ INDI", "~1 SOUR a", "", "~2 SOUR b"}},
  };
  for (const auto& g : gevallen) {
    Toestand t = MetRegels(Voor(g));
    NepOmgeving o;
    Resultaat r = BronnenVerwijderen(t, o);
    EXPECT_EQ(Regels(t.werkbestand), Na(g)) << g.naam;
    EXPECT_EQ(r.tekst, "Er zijn " + std::to_string(Weg(g)) +
                           " regels met bronnen en verwijzingen verwijderd uit het werkbestand.")
        << g.naam;
  }
}

// Answering no leaves both lines, returns nothing and does not ask to switch anything off.
TEST(BronnenVerwijderen, NeeLaatAllesStaan) {
  Toestand t = MetRegels({"0 @I1@ INDI", "1 SOUR a"});
  NepOmgeving o;
  o.antwoorden = {false};
  Resultaat r = BronnenVerwijderen(t, o);
  EXPECT_EQ(r.soort, Resultaat::Soort::Niets);
  EXPECT_FALSE(r.zetUit);
  EXPECT_EQ(t.werkbestand.Count(), 2u);
  EXPECT_TRUE(o.balk.toningen.empty());
}

// ---------------------------------------------------------------- family tag clean-up

TEST(GezinsTagsVerwijderen, UitgewerktVoorbeeld) {
  // Removes 6 lines: WITN, and RESI with its ADDR and CITY, in @F1@, then EVEN with its TYPE in
  // @F2@. The @S1@ record ends the family run, so @F3@'s OCCU and the person's EVEN stay.
  // `lastDelTags` becomes the family tag text.
  Toestand t = MetRegels({"0 @I1@ INDI",   "1 NAME Jan /Jansen/",
                          "1 EVEN",        "2 TYPE Verhuizing",
                          "0 @F1@ FAM",    "1 HUSB @I1@",
                          "1 MARR",        "2 DATE 1920",
                          "2 WITN Piet",   "1 RESI",
                          "2 ADDR Dorp 1", "3 CITY Ede",
                          "0 @F2@ FAM",    "1 HUSB @I2@",
                          "1 EVEN",        "2 TYPE Ondertrouw",
                          "0 @S1@ SOUR",   "1 TITL Boek",
                          "0 @F3@ FAM",    "1 OCCU Boer",
                          "0 TRLR"});
  NepOmgeving o;
  Resultaat r = GezinsTagsVerwijderen(t, o);
  EXPECT_EQ(o.vragen, (Lijst{Vraag("De overtollige FAM-tag(s) incl. subtags verwijderen?")}));
  EXPECT_EQ(r.berichtSoort, BerichtSoort::Informatie);
  EXPECT_EQ(r.tekst, "Er zijn 6 regels verwijderd uit het werkbestand.");
  EXPECT_TRUE(r.ververs);
  EXPECT_TRUE(r.zetUit);
  EXPECT_EQ(t.lastDelTags, "EVEN OCCU RESI WITN");
  EXPECT_EQ(Regels(t.werkbestand),
            (Lijst{"0 @I1@ INDI", "1 NAME Jan /Jansen/", "1 EVEN", "2 TYPE Verhuizing", "0 @F1@ FAM",
                   "1 HUSB @I1@", "1 MARR", "2 DATE 1920", "0 @F2@ FAM", "1 HUSB @I2@", "0 @S1@ SOUR",
                   "1 TITL Boek", "0 @F3@ FAM", "1 OCCU Boer", "0 TRLR"}));
  ToetsBalk(o, "Voortgang FAM-tags verwijderen");
}

TEST(GezinsTagsVerwijderen, Gezinsregels) {
  // The walk begins after the first FAM opening line found when ignoring case. It stops at the
  // next level-0 line whose value is not exactly "FAM", so "0 @F2@ fam" ends it. Tags are matched
  // as parts of `kGezinsTags`, so "RES" and "ven" go while "EVENT" and "_WITN" stay.
  const Geval gevallen[] = {
      {"type in kleine letters", {"0 @F1@ fam", "~1 EVEN", "0 @F2@ fam", "1 EVEN", "0 @F3@ FAM", "1 RESI"}},
      {"afgewisseld met personen",
       {"0 @F1@ FAM", "~1 OCCU x", "0 @I1@ INDI", "1 OCCU y", "0 @F2@ FAM", "1 OCCU z"}},
      {"WITN dieper", {"0 @F1@ FAM", "1 MARR", "~2 WITN a", "~3 NOTE b", "2 DATE c", "1 DIV", "~3 WITN d"}},
      {"opeenvolgend", {"0 @F1@ FAM", "~1 EVEN", "~2 TYPE a", "~1 EVEN", "~2 TYPE b", "0 TRLR"}},
      {"deel of geheel", {"0 @F1@ FAM", "1 EVENT", "1 _WITN", "~1 RES", "~1 ven", "~1 occu"}},
      {"niveau 10 en dieper", {"0 @F1@ FAM", "~1 EVEN", "10 TYPE a", "~1 WITN", "0 TRLR"}},
      {"lege regel", {"0 @F1@ FAM", "~1 EVEN", "", "~2 WITN a", "1 CHIL"}},
      {"blok aan het einde", {"0 @F1@ FAM", "1 HUSB @I1@", "~1 EVEN", "~2 TYPE a"}},
      {"niets voor het eerste gezin", {"0 HEAD", "1 EVEN", "0 @I1@ INDI", "1 RESI", "0 @F1@ FAM", "~1 RESI"}},
      // The first family has no sub-lines: the walk starts on the person's opening line, which
      // ends it there instead of cleaning the person as a family.
      {"gezin zonder regels", {"0 @F1@ FAM", "0 @I1@ INDI", "1 EVEN", "1 OCCU", "0 @F2@ FAM", "1 EVEN"}},
      {"gezinnen zonder regels", {"0 @F1@ FAM", "0 @F2@ FAM", "~1 EVEN", "0 TRLR"}},
      {"geen gezin", {"0 @I1@ INDI", "1 EVEN"}},
  };
  for (const auto& g : gevallen) {
    Toestand t = MetRegels(Voor(g));
    NepOmgeving o;
    Resultaat r = GezinsTagsVerwijderen(t, o);
    EXPECT_EQ(Regels(t.werkbestand), Na(g)) << g.naam;
    EXPECT_EQ(r.tekst, "Er zijn " + std::to_string(Weg(g)) + " regels verwijderd uit het werkbestand.")
        << g.naam;
    EXPECT_EQ(t.lastDelTags, "EVEN OCCU RESI WITN") << g.naam;
  }
}

TEST(GezinsTagsVerwijderen, NeeLaatAllesStaan) {
  // A no leaves the document and the remembered selection unchanged, with the bar never shown.
  Toestand t = MetRegels({"0 @F1@ FAM", "1 EVEN"});
  t.lastDelTags = "OUD";
  NepOmgeving o;
  o.antwoorden = {false};
  Resultaat r = GezinsTagsVerwijderen(t, o);
  EXPECT_EQ(r.soort, Resultaat::Soort::Niets);
  EXPECT_EQ(t.werkbestand.Count(), 2u);
  EXPECT_EQ(t.lastDelTags, "OUD");
  EXPECT_TRUE(o.balk.toningen.empty());
}

// ---------------------------------------------------------------- against the literal walks

// The walks as written, deleting one line at a time at the index, stepping the bar on the
// current count: the one-pass walks must remove the same lines and step the same number of times.
bool Stapmoment(std::size_t i, const Regellijst& wb) {
  // The interval is the current line count divided by 40. Below 40 lines it is 0, and every call
  // steps. With 85 lines the interval is 2, so steps fall on even indexes.
  const std::size_t interval = wb.Count() / 40;
  return interval == 0 || i % interval == 0;
}
// Comparing as unsigned makes bytes from 0x80 rank above every digit, so such a line counts as
// deeper than any level.
bool Dieper(std::string_view regel, char b) {
  return static_cast<unsigned char>(BepaalNiveau(regel)) > static_cast<unsigned char>(b);
}
// Mirrors `BeginBlok`: it returns the index after the matching line, or the count when no line
// matches.
std::size_t LetterlijkBegin(const Regellijst& wb, std::string_view type) {
  std::size_t i = 0;
  while (i < wb.Count()) {
    std::string_view r = wb[i++];
    if (BepaalNiveau(r) == '0' && HoofdLetters(BepaalWaarde(r)) == type) return i;
  }
  return i;
}

// `weg` counts the deleted lines and `stappen` counts the bar steps, so both can be compared with
// the one-pass walk.
struct Letterlijk {
  std::size_t weg = 0;
  int stappen = 0;
};

// The literal walks stop at this step when it is set, as a walk does when its bar fails.
int stopBijStap = 0;
struct Gestopt {};
void Tel(Letterlijk& u) {
  if (++u.stappen == stopBijStap) throw Gestopt{};
}

// Deletes the matching line and every deeper line that follows, then steps at most once per
// handled line or block. The step is checked against the index and count after the deletions.
Letterlijk LetterlijkTags(Regellijst& wb, const std::string& selectie) {
  Letterlijk u;
  std::size_t i = LetterlijkBegin(wb, "INDI");
  while (i < wb.Count()) {
    const char l = BepaalNiveau(wb[i]);
    const std::string tag = BepaalTag(wb[i]);
    if (!tag.empty() && selectie.find(tag) != std::string::npos) {
      wb.Verwijder(i), ++u.weg;
      while (i < wb.Count() && Dieper(wb[i], l)) wb.Verwijder(i), ++u.weg;
    } else {
      ++i;
    }
    if (Stapmoment(i, wb)) Tel(u);
  }
  return u;
}

// Unlike the tag walk, this checks for a step after each single deleted line, so a long source
// block can step several times.
Letterlijk LetterlijkBronnen(Regellijst& wb) {
  Letterlijk u;
  std::size_t i = LetterlijkBegin(wb, "INDI");
  while (i < wb.Count()) {
    const char l = BepaalNiveau(wb[i]);
    if (HoofdLetters(BepaalWaarde(wb[i])) == "SOUR" || BepaalTag(wb[i]) == "SOUR") {
      for (;;) {
        wb.Verwijder(i), ++u.weg;
        if (Stapmoment(i, wb)) Tel(u);
        if (!(i < wb.Count() && Dieper(wb[i], l))) break;
      }
    } else {
      ++i;
      if (Stapmoment(i, wb)) Tel(u);
    }
  }
  return u;
}

// Tracks the value of the latest level-0 line and keeps going only while it is exactly "FAM".
Letterlijk LetterlijkGezinnen(Regellijst& wb) {
  Letterlijk u;
  std::size_t i = LetterlijkBegin(wb, "FAM");
  std::string type = "FAM";
  // When the line right after the first family opening line is itself level 0, a record with no
  // sub-lines, the type becomes that record's value. The walk may then never start, as the "gezin
  // zonder regels" case shows.
  if (i < wb.Count() && BepaalNiveau(wb[i]) == '0') type = BepaalWaarde(wb[i]);
  while (i < wb.Count() && type == "FAM") {
    const char l = BepaalNiveau(wb[i]);
    const std::string tag = BepaalTag(wb[i]);
    if (!tag.empty() && std::string_view(kGezinsTags).find(tag) != std::string_view::npos) {
      wb.Verwijder(i), ++u.weg;
      while (i < wb.Count() && Dieper(wb[i], l)) wb.Verwijder(i), ++u.weg;
    } else {
      ++i;
    }
    // Reaching the end breaks before the step check, so the last pass never steps.
    if (i >= wb.Count()) break;
    if (BepaalNiveau(wb[i]) == '0') type = BepaalWaarde(wb[i]);
    if (Stapmoment(i, wb)) Tel(u);
  }
  return u;
}

// A document of record-like runs with the lines that make walks go wrong: deep and blank lines,
// lower case, sources by tag and by value, family runs broken by other records.
Lijst Willekeurig(unsigned zaad, std::size_t aantal) {
  std::mt19937 gen(zaad);
  auto kies = [&](std::initializer_list<const char*> uit) {
    return std::string(uit.begin()[std::uniform_int_distribution<std::size_t>(0, uit.size() - 1)(gen)]);
  };
  Lijst l = {"0 HEAD", "1 SOUR PROG", "1 CHAR UTF-8"};
  while (l.size() < aantal) {
    const int soort = std::uniform_int_distribution<int>(0, 9)(gen);
    if (soort < 3) {
      l.push_back(kies({"0 @I1@ INDI", "0 @F1@ FAM", "0 @F2@ fam", "0 @S1@ SOUR", "0 @S2@ sour",
                        "0 @N1@ NOTE", "0 _ALIA x", "0 TRLR", "0 @R1@ REPO"}));
    } else {
      // The level is drawn even when `soort` is 9 and goes unused. This draw advances `gen`, so
      // moving it would change every later line for a seed.
      std::string niveau = kies({"1", "1", "1", "2", "2", "3", "4", "10", "9"});
      if (soort == 9) {
        l.push_back(kies({"", "  ", "1", "\x80 x", "2 TYPE Sour"}));
        continue;
      }
      l.push_back(
          niveau + " " +
          kies({"NOTE a", "CONT b", "SOUR @S1@", "sour x", "EVEN", "OCCU Boer", "RESI", "WITN", "RES",
                "EVENT", "_WITN", "NAME Jan", "BIRT", "DATE 1900", "ALIA", "_ALIA", "ADDR x", "note"}));
    }
  }
  return l;
}

struct Uitkomst {
  Lijst regels;
  std::size_t weg;
  int stappen;
  std::string lastDelTags;
};

// Runs a walk on a fresh copy of the document. It reads the removal count from the message:
// `std::stoul` parses the digits after "Er zijn " and stops at the following blank, which works
// for all three message forms.
template <class Walk>
Uitkomst Draai(const Werkbestand& wb, Walk walk) {
  Toestand t;
  t.werkbestand = wb;
  t.bestandIngelezen = true;
  NepOmgeving o;
  Resultaat r = walk(t, o);
  std::size_t weg = std::stoul(r.tekst.substr(std::string_view("Er zijn ").size()));
  return {Regels(t.werkbestand), weg, o.balk.stappen, t.lastDelTags};
}

// Runs the one-pass walk and the literal walk on separate copies, then compares the remaining
// lines, the removal counts and the bar steps.
template <class Walk, class Ref>
void Vergelijk(const Werkbestand& wb, const std::string& naam, Walk walk, Ref ref) {
  Uitkomst snel = Draai(wb, walk);
  Regellijst kopie = wb;
  Letterlijk verwacht = ref(kopie);
  EXPECT_EQ(snel.regels, Regels(kopie)) << naam;
  EXPECT_EQ(snel.weg, verwacht.weg) << naam;
  EXPECT_EQ(snel.stappen, verwacht.stappen) << naam;
}

// Three selections are compared: every other collected tag starting at entry 0, the default
// choice, and the fixed "_ALIA NOTE". The source and family walks are compared once each.
void VergelijkAlle(const Werkbestand& wb, const std::string& naam) {
  const Lijst tags = VerzamelTags(wb);
  Tagkeuze om(tags.size());
  for (std::size_t i = 0; i < om.size(); i += 2) om[i] = true;
  for (const std::string& selectie :
       {SelectieTekst(tags, om), SelectieTekst(tags, Standaardkeuze(tags)), std::string("_ALIA NOTE")}) {
    Vergelijk(
        wb, naam + " tags " + selectie,
        [&](Toestand& t, Omgeving& o) { return GeselecteerdeTagsVerwijderen(t, o, selectie); },
        [&](Regellijst& l) { return LetterlijkTags(l, selectie); });
  }
  Vergelijk(wb, naam + " bronnen", BronnenVerwijderen, LetterlijkBronnen);
  Vergelijk(wb, naam + " gezinnen", GezinsTagsVerwijderen, LetterlijkGezinnen);
}

TEST(LetterlijkeLoop, GegenereerdeDocumenten) {
  // Forty seeds: every fourth seed gives 2000 lines, the others give 10 times the seed (10 to
  // 390). This covers both short documents that step on every line and long ones with a real
  // interval.
  for (unsigned zaad = 1; zaad <= 40; ++zaad) {
    const std::size_t aantal = zaad % 4 == 0 ? 2000 : 10 * zaad;
    Werkbestand wb;
    for (const auto& r : Willekeurig(zaad, aantal)) wb.VoegToe(r);
    VergelijkAlle(wb, "zaad " + std::to_string(zaad));
  }
}

// A bar that fails at its k-th step: the walk stops there, like any unexpected error.
class FalendeBalk : public test::NepVoortgang {
 public:
  explicit FalendeBalk(int k) : k_(k) {}
  void Stap() override {
    test::NepVoortgang::Stap();
    if (stappen == k_) throw std::runtime_error("balk");
  }

 private:
  int k_;
};
// Hands the walk the failing bar in place of the fake's normal one.
class FalendeOmgeving : public test::NepOmgeving {
 public:
  explicit FalendeOmgeving(int k) : falend(k) {}
  Voortgang& Balk() override { return falend; }
  FalendeBalk falend;
};

// Stopped halfway, a walk leaves what the one-at-a-time deletion would have left at that point:
// no line doubled, none lost beyond those already removed, and the bar hidden.
TEST(LetterlijkeLoop, FoutHalverwegeLaatDocumentAlsLetterlijk) {
  for (unsigned zaad = 1; zaad <= 12; ++zaad) {
    Werkbestand wb;
    for (const auto& r : Willekeurig(zaad, 60 + 20 * zaad)) wb.VoegToe(r);
    const std::string selectie = "NOTE _ALIA EVEN";
    struct Geval {
      const char* naam;
      std::function<Resultaat(Toestand&, Omgeving&)> walk;
      std::function<Letterlijk(Regellijst&)> ref;
    } gevallen[] = {
        {"tags", [&](Toestand& t, Omgeving& o) { return GeselecteerdeTagsVerwijderen(t, o, selectie); },
         [&](Regellijst& l) { return LetterlijkTags(l, selectie); }},
        {"bronnen", BronnenVerwijderen, LetterlijkBronnen},
        {"gezinnen", GezinsTagsVerwijderen, LetterlijkGezinnen},
    };
    for (const auto& g : gevallen) {
      for (int k = 1; k <= 45; k += 4) {
        SCOPED_TRACE(std::string(g.naam) + " zaad " + std::to_string(zaad) + " stap " + std::to_string(k));
        Toestand t;
        t.werkbestand = wb;
        FalendeOmgeving o(k);
        bool gestopt = false;
        try {
          g.walk(t, o);
        } catch (const std::runtime_error&) {
          gestopt = true;
        }
        Regellijst kopie = wb;
        stopBijStap = k;
        bool refGestopt = false;
        try {
          g.ref(kopie);
        } catch (Gestopt) {
          refGestopt = true;
        }
        // Reset so the literal walks in other tests never stop.
        stopBijStap = 0;
        EXPECT_EQ(gestopt, refGestopt);
        EXPECT_EQ(Regels(t.werkbestand), Regels(kopie));
        EXPECT_FALSE(o.falend.zichtbaar);
      }
    }
  }
}

// Each file is read as raw bytes. Files for which `Ontleed` returns true are skipped and not
// counted, and more than 20 files must be compared.
TEST(LetterlijkeLoop, EchteBestanden) {
  int gelezen = 0;
  for (const std::filesystem::path& pad : test::echt::Alle()) {
    std::ifstream in(pad, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    Werkbestand wb;
    if (Ontleed(bytes.str(), wb)) continue;
    VergelijkAlle(wb, pad.filename().string());
    ++gelezen;
  }
  EXPECT_GT(gelezen, 20);
}

}  // namespace
}  // namespace plovena
