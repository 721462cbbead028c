/*
 * Tests the removal of empty OCCU and RESI tags: the LozeTag predicate over a table of cases, the
 * command's route on a worked example, edge cases, and agreement with LetterlijkVerwijderen, a
 * plain walk that deletes from the list itself. Agreement covers the resulting lines, the removed
 * count in the message and the number of progress steps. It is checked on seeded random documents,
 * on the real files, and where the progress bar throws at a given step.
 */
#include <string>
#include <vector>

#include "commands/correct/testhulp.h"

namespace plovena::test {
namespace {

using Lijst = std::vector<std::string>;

TEST(LozeTag, Gevallen) {
  struct Geval {
    Lijst regels;
    std::size_t index;
    bool loos;
  };
  // Each case gives the lines, the index asked about and the expected answer. An OCCU is empty
  // only without a value; a RESI is empty only when no ADDR tag appears in its deeper lines or in
  // the line that ends them.
  const std::vector<Geval> gevallen = {
      {{"1 OCCU"}, 0, true},
      {{"1 occu "}, 0, true},
      {{"2 OCCU", "3 DATE 1900"}, 0, true},  // any level, sub-lines do not help
      {{"1 OCCU Boer"}, 0, false},
      {{"1 RESI Ede", "1 NAME x"}, 0, true},
      {{"1 RESI", "2 PLAC Ede", "2 DATE 1900", "1 BIRT"}, 0, true},
      {{"1 RESI", "1 ADDR Kerkstraat"}, 0, false},  // the line after the structure counts
      {{"1 RESI", "0 ADDR"}, 0, false},
      {{"1 RESI", "2 DATE 1900", "3 ADDR Kerkstraat 2", "1 BIRT"}, 0, false},
      {{"1 RESI", "2 DATE 1900", "1 BIRT", "2 ADDR x"}, 0, true},
      {{"1 RESI", "2 addr x"}, 0, false},
      {{"1 RESI", "", "2 ADDR x"}, 0, true},  // a blank line ends the structure
      {{"1 RESI", "2 DATE 1900"}, 0, true},   // the end ends the look-ahead
      {{"1 RESI"}, 0, true},
      {{"1 NAME Jan"}, 0, false},
      {{""}, 0, false},
      {{"1 OCCU"}, 1, false},  // past the end
  };
  for (const Geval& g : gevallen) {
    EXPECT_EQ(LozeTag(Document(g.regels), g.index), g.loos) << g.regels[0] << " op " << g.index;
  }
}

// Five lines go: the bare OCCU with its DATE (2) and the first RESI with its DATE and PLAC (3).
// The second RESI stays because an ADDR sits under it, and OCCU Landbouwer stays because it has a
// value.
TEST(VerwijderHaza21Problemen, VoorbeeldVerwijdertVijf) {
  const Werkbestand wb = Document(Lijst{"0 @I1@ INDI", "1 NAME Jan /Jansen/", "1 OCCU", "2 DATE 1850",
                                        "1 OCCU Landbouwer", "1 RESI", "2 DATE 1880", "2 PLAC Ede", "1 RESI",
                                        "2 ADDR Dorpsstraat 1", "3 CITY Ede", "0 TRLR"});
  const Uitkomst u = VoerUit(VerwijderHaza21Problemen, wb);
  EXPECT_EQ(u.regels, (Lijst{"0 @I1@ INDI", "1 NAME Jan /Jansen/", "1 OCCU Landbouwer", "1 RESI",
                             "2 ADDR Dorpsstraat 1", "3 CITY Ede", "0 TRLR"}));
  VerwachtRoute(u, "Loze OCCU- en RESI- tags verwijderen?", "Voortgang tags verwijderen",
                "Er zijn 5 regels verwijderd uit het werkbestand.");
  VerwachtWeigeringNee(VerwijderHaza21Problemen, wb);
}

// The removal as it reads, deleting in the list itself; with stopBij it stops at that step.
struct Letterlijk {
  Lijst regels;
  std::size_t verwijderd = 0;
  int stappen = 0;
};

// The document is taken by value, so the caller's copy stays unchanged. After a removal i is not
// advanced, so the line that moved into place is tested next. A step is counted whenever
// IsStapmoment holds for the current index and length. With stopBij k the loop breaks right after
// the k-th step; the default 0 never matches, since the count starts at 1.
Letterlijk LetterlijkVerwijderen(Regellijst wb, int stopBij = 0) {
  Letterlijk uit;
  auto niveau = [&](std::size_t k) { return static_cast<unsigned char>(BepaalNiveau(wb[k])); };
  std::size_t i = 0;
  while (i < wb.Count()) {
    if (LozeTag(wb, i)) {
      const unsigned char eerste = niveau(i);
      wb.Verwijder(i);
      ++uit.verwijderd;
      // Levels compare as unsigned bytes; the block ends at the first line not deeper than the
      // removed one, or at the end of the list.
      while (i < wb.Count() && niveau(i) > eerste) {
        wb.Verwijder(i);
        ++uit.verwijderd;
      }
    } else {
      ++i;
    }
    if (IsStapmoment(i, wb.Count()) && ++uit.stappen == stopBij) break;
  }
  uit.regels = Regels(wb);
  return uit;
}

void VergelijkMetLetterlijk(const Werkbestand& wb, const std::string& naam) {
  const Letterlijk ref = LetterlijkVerwijderen(wb);
  const Uitkomst u = VoerUit(VerwijderHaza21Problemen, wb);
  EXPECT_EQ(u.regels, ref.regels) << naam;
  EXPECT_EQ(u.resultaat.tekst,
            "Er zijn " + std::to_string(ref.verwijderd) + " regels verwijderd uit het werkbestand.")
      << naam;
  EXPECT_EQ(u.omgeving.balk.stappen, ref.stappen) << naam;
}

TEST(VerwijderHaza21Problemen, Randgevallen) {
  struct Geval {
    const char* naam;
    Lijst voor;
    Lijst na;
    std::size_t verwijderd;
  };
  // Counts trace through the cases: in the consecutive one, 1 for the bare OCCU, 2 for OCCU with
  // its DATE and 2 for RESI with PLAC make 5.
  const std::vector<Geval> gevallen = {
      {"kleine letters", {"0 @I1@ INDI", "1 occu", "1 OCCU Boer"}, {"0 @I1@ INDI", "1 OCCU Boer"}, 1},
      {"beroep op niveau 2 met onderdelen",
       {"1 MARR", "2 OCCU", "3 DATE 1900", "2 PLAC Ede"},
       {"1 MARR", "2 PLAC Ede"},
       2},
      {"RESI met waarde zonder adres", {"1 RESI Ede", "2 DATE 1900", "1 NAME x"}, {"1 NAME x"}, 2},
      {"RESI gevolgd door ADDR op niveau 1",
       {"1 RESI", "1 ADDR Kerkstraat", "0 TRLR"},
       {"1 RESI", "1 ADDR Kerkstraat", "0 TRLR"},
       0},
      {"ADDR dieper in de structuur",
       {"1 RESI", "2 DATE 1900", "3 ADDR Kerkstraat 2", "0 TRLR"},
       {"1 RESI", "2 DATE 1900", "3 ADDR Kerkstraat 2", "0 TRLR"},
       0},
      {"opeenvolgende loze structuren",
       {"1 OCCU", "1 OCCU", "2 DATE 1", "1 RESI", "2 PLAC x", "0 TRLR"},
       {"0 TRLR"},
       5},
      {"RESI tot het einde", {"0 @I1@ INDI", "1 RESI", "2 DATE 1900", "3 NOTE x"}, {"0 @I1@ INDI"}, 3},
      {"loze OCCU aan het einde", {"0 @I1@ INDI", "1 OCCU", "2 DATE 1900"}, {"0 @I1@ INDI"}, 2},
      {"lege regel stopt de verwijdering", {"1 OCCU", "", "2 DATE 1900"}, {"", "2 DATE 1900"}, 1},
      {"niets te doen", {"0 @I1@ INDI", "1 OCCU Boer"}, {"0 @I1@ INDI", "1 OCCU Boer"}, 0},
  };
  for (const Geval& g : gevallen) {
    const Uitkomst u = VoerUit(VerwijderHaza21Problemen, Document(g.voor));
    EXPECT_EQ(u.regels, g.na) << g.naam;
    EXPECT_EQ(u.resultaat.tekst,
              "Er zijn " + std::to_string(g.verwijderd) + " regels verwijderd uit het werkbestand.")
        << g.naam;
    // Each case is also compared with the literal walk, so the fixed expectations and the
    // reference cannot drift apart.
    VergelijkMetLetterlijk(Document(g.voor), g.naam);
  }
}

TEST(VerwijderHaza21Problemen, GelijkAanLetterlijkeWandeling) {
  // Lines longer than the line index holds in place, under a structure and as its value.
  const std::string lang = "3 NOTE " + std::string(70000, 'n');
  const std::string langBeroep = "1 OCCU " + std::string(70000, 'b');
  const std::vector<std::string_view> pool = {
      "0 @I1@ INDI", "1 OCCU",   "1 OCCU Boer", "2 OCCU",   "1 RESI",   "1 RESI Ede", "2 ADDR x",
      "3 ADDR y",    "1 ADDR z", "2 DATE 1900", "3 NOTE x", "4 CONT y", "",           "0 TRLR",
      "1 NAME Jan",  lang,       langBeroep};
  // Seeds 1 to 300 each give a repeatable document of up to 300 lines drawn from the pool.
  for (unsigned zaad = 1; zaad <= 300; ++zaad)
    VergelijkMetLetterlijk(WillekeurigDocument(zaad, pool, 300), "zaad " + std::to_string(zaad));
  const auto bestanden = EchteBestanden();
  // More than 20 real files must be found, so the test fails rather than passing over an empty
  // set.
  EXPECT_GT(bestanden.size(), 20u);
  for (const auto& [naam, wb] : bestanden) VergelijkMetLetterlijk(wb, naam);
}

// An error during the walk leaves the document as the literal walk leaves it at that step.
TEST(VerwijderHaza21Problemen, FoutLaatDocumentAlsLetterlijk) {
  const Werkbestand vast = Document(Lijst{"1 OCCU", "2 DATE 1", "1 NAME Jan", "0 TRLR"});
  EXPECT_EQ(NaBreuk(VerwijderHaza21Problemen, vast, 2), (Lijst{"1 NAME Jan", "0 TRLR"}));
  const std::vector<std::string_view> pool = {"0 @I1@ INDI", "1 OCCU",   "1 OCCU Boer",
                                              "1 RESI",      "2 ADDR x", "2 DATE 1900",
                                              "3 NOTE x",    "",         "1 NAME Jan"};
  // Seed 1 reuses the fixed document. For every step the literal walk reaches, the bar breaks at
  // that step and the lines left must match the literal walk stopped there; the assertion ends the
  // test at the first mismatch.
  for (unsigned zaad = 1; zaad <= 40; ++zaad) {
    const Werkbestand wb = zaad == 1 ? vast : WillekeurigDocument(zaad, pool, 200);
    const int stappen = LetterlijkVerwijderen(wb).stappen;
    for (int k = 1; k <= stappen; ++k)
      ASSERT_EQ(NaBreuk(VerwijderHaza21Problemen, wb, k), LetterlijkVerwijderen(wb, k).regels)
          << "zaad " << zaad << " stap " << k;
  }
}

}  // namespace
}  // namespace plovena::test
