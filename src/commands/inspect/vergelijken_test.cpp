/*
 * Tests the comparison both through VergelijkDocumenten, on documents built in memory under the
 * fixed names a.ged and b.ged, and through the command Vergelijken, which reads the other file
 * from disk. Each case either expects the message kBestandenGelijk or checks the report's lines:
 * the summary, the tables, and the blocks of the records that differ. Some tests load the real
 * sample files or the example file and compare a document against a converted, edited or
 * renumbered copy of itself, so pairing by content rather than by id or order is exercised on
 * large inputs.
 */
#include "commands/inspect/vergelijken.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "commands/correct/corrigeren.h"
#include "commands/remove/verwijderen.h"
#include "document/werkbestand.h"
#include "hernummeren.h"
#include "nepomgeving.h"
#include "testbestanden.h"

namespace plovena {
namespace {

namespace echt = test::echt;
using test::Document;
using test::Hernummer;
using test::NepOmgeving;
using test::Regels;
using Lijst = std::vector<std::string>;

// Keeps the result together with its report split into lines, so cases can compare whole lines.
struct Uitkomst {
  Resultaat r;
  Lijst regels;
  // The summary line, or the message of equal files.
  std::string Kort() const { return regels.empty() ? r.tekst : regels[0]; }
};

// A fresh NepOmgeving per call, so no bar or stream state carries over between comparisons.
Uitkomst Vergelijk(const Werkbestand& a, const Werkbestand& b) {
  NepOmgeving o;
  Uitkomst u{VergelijkDocumenten(a, "a.ged", b, "b.ged", o), {}};
  u.regels = Regels(u.r.rapport);
  return u;
}

// Builds the summary line exactly as the report writes it; for example, Telling(1, 0, 0, 1) gives
// "1 records gelijk, 0 gewijzigd, 0 alleen in a.ged, 1 alleen in b.ged".
std::string Telling(int gelijk, int gewijzigd, int alleenA, int alleenB) {
  return std::to_string(gelijk) + " records gelijk, " + std::to_string(gewijzigd) + " gewijzigd, " +
         std::to_string(alleenA) + " alleen in a.ged, " + std::to_string(alleenB) + " alleen in b.ged";
}
// Held as a std::string so it compares directly with Kort() and with a case's expected text.
const std::string kGelijk(kBestandenGelijk);

// ------------------------------------------------------------------------------------------------
// One rule per pair.

TEST(Vergelijken, EenRegelPerPaar) {
  // One case is two documents and the expected Kort(): either kGelijk or a summary line from
  // Telling.
  struct Geval {
    const char* naam;
    std::initializer_list<std::string_view> a, b;
    std::string uitkomst;
  } gevallen[] = {
      {"alle ids hernummerd, ook met elkaars ids",
       {"0 HEAD", "0 @I1@ INDI", "1 NAME Jan /Jansen/", "1 FAMS @F1@", "0 @I2@ INDI", "1 NAME Marie /Smit/",
        "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "0 TRLR"},
       {"0 HEAD", "0 @I2@ INDI", "1 NAME Jan /Jansen/", "1 FAMS @F7@", "0 @I1@ INDI", "1 NAME Marie /Smit/",
        "1 FAMS @F7@", "0 @F7@ FAM", "1 HUSB @I2@", "1 WIFE @I1@", "0 TRLR"},
       kGelijk},
      {"records in een andere volgorde",
       {"0 HEAD", "0 @I1@ INDI", "1 NAME Jan", "0 @S1@ SOUR", "1 TITL Doopboek", "0 TRLR"},
       {"0 HEAD", "0 @S1@ SOUR", "1 TITL Doopboek", "0 @I1@ INDI", "1 NAME Jan", "0 TRLR"},
       kGelijk},
      {"een notitie op een andere plaats afgebroken",
       {"0 @I1@ INDI", "1 NOTE Een lange ", "2 CONC notitie over", "2 CONC  hem"},
       {"0 @I1@ INDI", "1 NOTE Een", "2 CONC  lange notitie over hem"},
       kGelijk},
      {"regeleinde (CONT) is geen aaneenschrijving (CONC)",
       {"0 @I1@ INDI", "1 NOTE a", "2 CONT b"},
       {"0 @I1@ INDI", "1 NOTE a", "2 CONC b"},
       Telling(0, 1, 0, 0)},
      {"tags in een andere volgorde",
       {"0 @I1@ INDI", "1 SEX M", "1 NAME Jan", "1 BIRT", "2 PLAC Ede", "2 DATE 1850"},
       {"0 @I1@ INDI", "1 NAME Jan", "1 BIRT", "2 DATE 1850", "2 PLAC Ede", "1 SEX M"},
       kGelijk},
      {"twee namen verwisseld",
       {"0 @I1@ INDI", "1 NAME Jan", "1 NAME Johannes"},
       {"0 @I1@ INDI", "1 NAME Johannes", "1 NAME Jan"},
       Telling(0, 1, 0, 0)},
      {"alleen een verwijzing naar een hernummerd gezin",
       {"0 @I1@ INDI", "1 NAME Jan", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR"},
       {"0 @I1@ INDI", "1 NAME Jan", "1 FAMS @F8@", "0 @F8@ FAM", "1 HUSB @I1@", "1 MARR"},
       kGelijk},
      {"een dubbele vingerafdruk koppelt niets",
       {"0 @I1@ INDI", "1 NAME Jan /Jansen/", "1 OCCU smid", "0 @I2@ INDI", "1 NAME Jan /Jansen/",
        "1 OCCU bakker"},
       {"0 @P1@ INDI", "1 NAME Jan /Jansen/", "1 OCCU smid", "1 NOTE x", "0 @P2@ INDI", "1 NAME Jan /Jansen/",
        "1 OCCU bakker", "1 NOTE y"},
       Telling(0, 0, 2, 2)},
      {"een unieke vingerafdruk koppelt, accenten en hoofdletters gevouwen",
       {"0 @I1@ INDI", "1 NAME Zoë /Jansen/", "1 OCCU smid", "0 @I2@ INDI", "1 NAME Jan /Jansen/",
        "1 OCCU bakker"},
       {"0 @P1@ INDI", "1 NAME ZOE /jansen/", "1 OCCU smid", "0 @P2@ INDI", "1 NAME Jan /Jansen/",
        "1 OCCU bakker", "1 NOTE y"},
       Telling(0, 2, 0, 0)},
      {"een _UID koppelt een andere naam onder een ander id",
       {"0 @I1@ INDI", "1 _UID 6A1F", "1 NAME Jan"},
       {"0 @X9@ INDI", "1 _UID 6a1f", "1 NAME Johannes"},
       Telling(0, 1, 0, 0)},
      {"een id dat beide houden koppelt een gewijzigde persoon",
       {"0 @I1@ INDI", "1 NAME Jan", "1 BIRT", "2 DATE 1850", "0 @I2@ INDI", "1 NAME Piet"},
       {"0 @I1@ INDI", "1 NAME Jan", "1 BIRT", "2 DATE 1851", "0 @I2@ INDI", "1 NAME Piet"},
       Telling(1, 1, 0, 0)},
      {"een gezin door zijn gekoppelde echtgenoten",
       {"0 @I1@ INDI", "1 NAME Jan", "0 @I2@ INDI", "1 NAME Marie", "0 @F1@ FAM", "1 HUSB @I1@",
        "1 WIFE @I2@", "1 MARR", "2 DATE 1870"},
       {"0 @A@ INDI", "1 NAME Jan", "0 @B@ INDI", "1 NAME Marie", "0 @C@ FAM", "1 HUSB @A@", "1 WIFE @B@",
        "1 MARR", "2 DATE 1871"},
       Telling(2, 1, 0, 0)},
      {"twee lege notities, uit elkaar gehouden door wie ernaar verwijst",
       {"0 @I1@ INDI", "1 NAME Jan", "1 NOTE @N1@", "0 @I2@ INDI", "1 NAME Piet", "1 NOTE @N2@",
        "0 @N1@ NOTE", "0 @N2@ NOTE"},
       {"0 @N2@ NOTE", "0 @N1@ NOTE", "0 @I2@ INDI", "1 NAME Jan", "1 NOTE @N2@", "0 @I1@ INDI",
        "1 NAME Piet", "1 NOTE @N1@"},
       kGelijk},
      {"kinderen zonder gegevens, uit elkaar gehouden door hun plaats in het gezin",
       {"0 @F1@ FAM", "1 HUSB @I9@", "1 CHIL @I1@", "1 CHIL @I2@", "1 CHIL @I3@", "0 @I9@ INDI", "1 NAME Jan",
        "0 @I1@ INDI", "1 FAMC @F1@", "0 @I2@ INDI", "1 FAMC @F1@", "0 @I3@ INDI", "1 FAMC @F1@"},
       {"0 @I2@ INDI", "1 FAMC @F5@", "0 @I3@ INDI", "1 FAMC @F5@", "0 @F5@ FAM", "1 HUSB @I1@",
        "1 CHIL @I3@", "1 CHIL @I2@", "1 CHIL @I4@", "0 @I1@ INDI", "1 NAME Jan", "0 @I4@ INDI",
        "1 FAMC @F5@"},
       kGelijk},
      {"een record alleen in de ander",
       {"0 @I1@ INDI", "1 NAME Jan"},
       {"0 @I1@ INDI", "1 NAME Jan", "0 @I2@ INDI", "1 NAME Piet"},
       Telling(1, 0, 0, 1)},
      {"een verwijzing naar een record dat er niet is, in beide",
       {"0 @I1@ INDI", "1 NAME Jan", "1 FAMS @F404@"},
       {"0 @I1@ INDI", "1 FAMS @F404@", "1 NAME Jan"},
       kGelijk},
  };
  // Each case is checked a against b.
  for (const auto& g : gevallen) {
    EXPECT_EQ(Vergelijk(Document(g.a), Document(g.b)).Kort(), g.uitkomst) << g.naam;
    // The other way round: the same pairs.
    if (g.uitkomst == kGelijk) {
      // Only equal cases are also run the other way round; for unequal ones, swapping the
      // documents swaps the two "alleen in" counts, so the expected summary would no longer hold.
      EXPECT_EQ(Vergelijk(Document(g.b), Document(g.a)).Kort(), kGelijk) << g.naam;
    }
  }
}

// The report as a whole: the summary, the tables, a block per record, each line leading to its
// line of the document.
TEST(Vergelijken, Rapport) {
  // HEAD and TRLR are identical in both documents. @I1@ is paired by its id and differs in one
  // date, gains a NOTE and lacks OCCU, while @I2@ exists only here.
  const Werkbestand a =
      Document({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jan /Jansen/", "1 BIRT", "2 DATE 3 FEB 1851",
                "1 DEAT", "2 DATE 1923", "1 NOTE nieuw", "0 @I2@ INDI", "1 NAME Piet /Smit/", "0 TRLR"});
  // @I3@ exists only in b, and its OCCU has a PLAC child, so the removed path spans two lines
  // (9-10).
  const Werkbestand b = Document({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jan /Jansen/", "1 BIRT",
                                  "2 DATE 2 FEB 1851", "1 DEAT", "2 DATE 1923", "1 OCCU smid", "2 PLAC Ede",
                                  "0 @I3@ INDI", "1 NAME Kees /Bos/", "0 TRLR"});
  // The summary counts 2 equal records, namely HEAD and TRLR.
  const Uitkomst u = Vergelijk(a, b);
  // Per-path counts read "toegevoegd" for what only a has and "verwijderd" for what only b has, as
  // the table's heading states.
  EXPECT_EQ(u.regels, (Lijst{
                          "2 records gelijk, 1 gewijzigd, 1 alleen in a.ged, 1 alleen in b.ged",
                          "",
                          "Per recordsoort:",
                          "  HEAD: 1 gelijk, 0 gewijzigd, 0 alleen in a.ged, 0 alleen in b.ged",
                          "  INDI: 0 gelijk, 1 gewijzigd, 1 alleen in a.ged, 1 alleen in b.ged",
                          "  TRLR: 1 gelijk, 0 gewijzigd, 0 alleen in a.ged, 0 alleen in b.ged",
                          "",
                          "Per tagpad (toegevoegd: alleen in a.ged, verwijderd: alleen in b.ged):",
                          "  INDI.BIRT.DATE: 1 gewijzigd",
                          "  INDI.NOTE: 1 toegevoegd",
                          "  INDI.OCCU: 1 verwijderd",
                          "",
                          "@I1@ / @I1@ Jan /Jansen/ (1851\xE2\x80\x93"
                          "1923)",
                          "  INDI.BIRT.DATE gewijzigd, regel 6 / 6: \"3 FEB 1851\" / \"2 FEB 1851\"",
                          "  INDI.NOTE toegevoegd, regel 9 / -: \"nieuw\"",
                          "  INDI.OCCU verwijderd, regel - / 9-10: \"smid\"",
                          "@I2@ / - Piet /Smit/: alleen in a.ged, regel 10-11",
                          "- / @I3@ Kees /Bos/: alleen in b.ged, regel - / 11-12",
                      }));
  // One entry per report line; G marks the 12 lines of summary and tables and the block of a
  // record that exists only in b.
  constexpr std::size_t G = Resultaat::kGeenRegel;
  // Entries are 0-based lines of a: 2 is "0 @I1@ INDI", 5 is its DATE and 8 its NOTE. The OCCU
  // line also leads to 2, the record in a, even though it prints "-" for a, and 9 is "0 @I2@
  // INDI".
  EXPECT_EQ(u.r.rapportRegels,
            (std::vector<std::size_t>{G, G, G, G, G, G, G, G, G, G, G, G, 2, 5, 8, 2, 9, G}));
  // Every report carries the comparison heading, with b's name as its continuation.
  EXPECT_EQ(u.r.kop, kVergelijkingKop);
  EXPECT_EQ(u.r.kopVervolg, " met b.ged");
  EXPECT_TRUE(u.r.rapportUtf8);
  // A report that has differences is flagged as having found errors.
  EXPECT_TRUE(u.r.foutenGevonden);
}

// A long value is quoted around where it changed; a line break as \n; control characters
// visible.
TEST(Vergelijken, CitaatVanEenWaarde) {
  // At 101 characters, the value is long enough to be cut down to a quote around the change.
  const std::string lang(100, 'x');
  // The CONT line holds an escape byte, so the quote must show a line break and a control
  // character.
  const Uitkomst u = Vergelijk(Document({"0 @I1@ INDI", "1 NOTE " + lang + "A", "2 CONT \x1b[31m"}),
                               Document({"0 @I1@ INDI", "1 NOTE " + lang + "B", "2 CONT \x1b[31m"}));
  ASSERT_FALSE(u.regels.empty());
  EXPECT_EQ(u.regels.back(), "  INDI.NOTE gewijzigd, regel 2-3 / 2-3: \"..." + std::string(15, 'x') +
                                 "A\\n\\x1b[31m\" / \"..." + std::string(15, 'x') + "B\\n\\x1b[31m\"");
}

// ------------------------------------------------------------------------------------------------
// The character set: an ANSEL or ANSI file against its conversion differs only in HEAD.CHAR.

TEST(Vergelijken, TegenDeOmzettingNaarUtf8) {
  // Files in ANSEL, ANSI and IBM PC character sets; each is converted to UTF-8 and then compared
  // with its state before the conversion.
  for (const char* naam : {"eichmann-ansel-charset.ged", "heredis12-ansel.ged", "irish-kings-ftm17-ansi.ged",
                           "presidents-brothers-keeper-ibmpc.ged"}) {
    SCOPED_TRACE(naam);
    const auto pad = echt::Zoek(naam);
    ASSERT_TRUE(pad) << echt::NietGevonden({naam});
    Toestand t;
    ASSERT_FALSE(Laad(*pad, t.werkbestand));
    // A copy taken before NaarUtf8Omzetten changes t.werkbestand in place.
    const Werkbestand voor = t.werkbestand;
    NepOmgeving o;
    const Resultaat omzetting = NaarUtf8Omzetten(t, o);
    ASSERT_TRUE(omzetting.ververs) << omzetting.tekst;
    // The converted document is a, the original is b.
    const Uitkomst u = Vergelijk(t.werkbestand, voor);
    ASSERT_FALSE(u.regels.empty()) << u.Kort();
    // Exactly one record changes and none lose their partner, despite every non-ASCII value being
    // rewritten.
    EXPECT_NE(u.Kort().find(", 1 gewijzigd, 0 alleen in a.ged, 0 alleen in b.ged"), std::string::npos)
        << u.Kort();
    // Counts the lines of the path table. They start with two spaces and contain ": ", which
    // type-table lines also do; " gelijk, " rules out the type table, and " / " rules out
    // difference lines, whose ranges read "regel x / y".
    std::size_t paden = 0;
    for (const std::string& r : u.regels) {
      if (r.starts_with("  ") && r.find(": ") != std::string::npos &&
          r.find(" gelijk, ") == std::string::npos && r.find(" / ") == std::string::npos) {
        ++paden;
        // Every changed path must be HEAD.CHAR; values that differ only in encoding compare equal.
        EXPECT_TRUE(r.starts_with("  HEAD.CHAR")) << r;
      }
    }
    // At least one path line must exist, so the loop cannot pass on a report without a table.
    EXPECT_GE(paden, 1u);
  }
}

// ------------------------------------------------------------------------------------------------
// A file against itself after an editing command: the report names exactly the lines the
// command removed or rewrote, as many as its message counts.

// The lines of b (1-based) that the report names, ranges expanded.
std::set<std::size_t> RegelsInB(const Lijst& rapport) {
  // Collects the 1-based lines of b that the report names; for example, "regel - / 9-10" adds 9
  // and 10.
  std::set<std::size_t> uit;
  for (const std::string& r : rapport) {
    // Record headers also contain " / " but no ", regel ", so only difference lines and
    // unpaired-record lines are read.
    const std::size_t p = r.find(", regel ");
    if (p == std::string::npos) continue;
    const std::size_t streep = r.find(" / ", p);
    // A line such as "alleen in a.ged, regel 10-11" has no " / " after ", regel ", so it names
    // nothing in b.
    if (streep == std::string::npos) continue;  // only in A
    std::size_t q = streep + 3;
    // A "-" after " / " means the difference has no line in b.
    if (r[q] == '-') continue;
    std::size_t van = 0, tot = 0;
    while (q < r.size() && std::isdigit(static_cast<unsigned char>(r[q]))) van = van * 10 + (r[q++] - '0');
    // A single number is a range of one line.
    tot = van;
    if (q < r.size() && r[q] == '-') {
      tot = 0;
      ++q;
      while (q < r.size() && std::isdigit(static_cast<unsigned char>(r[q]))) tot = tot * 10 + (r[q++] - '0');
    }
    for (std::size_t k = van; k <= tot; ++k) uit.insert(k);
  }
  return uit;
}

// Each editing command runs on the example file, and the comparison of the result with the
// untouched file must name exactly the lines it changed.
TEST(Vergelijken, NaElkeBewerkingDeRegelsDieZeVeranderde) {
  struct Geval {
    const char* naam;
    Resultaat (*opdracht)(Toestand&, Omgeving&);
    bool verwijdert;  // only removes lines; else rewrites lines in place
  } gevallen[] = {
      {"bronnen-verwijderen", BronnenVerwijderen, true},
      {"gezinstags-opschonen", GezinsTagsVerwijderen, true},
      {"occu-resi-correctie", VerwijderHaza21Problemen, true},
      {"tags-verwijderen NOTE",
       [](Toestand& t, Omgeving& o) { return GeselecteerdeTagsVerwijderen(t, o, "NOTE"); }, true},
      {"sour-correctie", VerbeterHaza21Bronnen, false},
      {"zonder-achternaam", ZonderAchternaam, false},
  };
  Werkbestand voorbeeld;
  ASSERT_FALSE(Laad(std::filesystem::path(PLOVENA_EXAMPLES_DIR) / "voorbeeld.ged", voorbeeld));
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Toestand t;
    t.werkbestand = voorbeeld;
    // The HAZA21 corrections act on files from that program, so the source is set for every case.
    t.bronprogramma = "HAZA21";
    NepOmgeving o;
    const Resultaat r = g.opdracht(t, o);
    // The lines the command changed, 1-based.
    std::set<std::size_t> veranderd;
    const Werkbestand& na = t.werkbestand;
    if (g.verwijdert) {
      // Walks the original and the result together: a line that is not the next unmatched line of
      // the result counts as removed. This is valid only because these commands remove lines
      // without adding or moving any.
      for (std::size_t i = 0, j = 0; i < voorbeeld.Count(); ++i) {
        if (j < na.Count() && voorbeeld[i] == na[j])
          ++j;
        else
          veranderd.insert(i + 1);
      }
    } else {
      // Rewriting commands keep the line count, so lines are compared by position.
      ASSERT_EQ(na.Count(), voorbeeld.Count());
      for (std::size_t i = 0; i < na.Count(); ++i)
        if (na[i] != voorbeeld[i]) veranderd.insert(i + 1);
    }
    ASSERT_FALSE(veranderd.empty());
    // The command's own message must count the same lines as the comparison finds.
    EXPECT_NE(r.tekst.find("Er zijn " + std::to_string(veranderd.size()) + " regels"), std::string::npos)
        << r.tekst;
    // The edited document is a and the original is b, so removed and rewritten lines appear as
    // lines of b.
    const Uitkomst u = Vergelijk(na, voorbeeld);
    EXPECT_EQ(RegelsInB(u.regels), veranderd);
  }
}

// ------------------------------------------------------------------------------------------------
// What may come in: never a crash, always a report; a file against itself is equal.

TEST(Vergelijken, GebrekkigeInvoer) {
  // Malformed inputs: empty documents, blank lines, lines before any record, broken pointers,
  // duplicate ids and HEADs, level jumps, and records pointing at themselves.
  struct Geval {
    std::initializer_list<std::string_view> regels;
    // Two records under one id are the only case where a renumbered, reordered copy need not
    // compare equal.
    bool hernummerdGelijk = true;  // equal to a copy renumbered and reordered
  } gevallen[] = {
      {{}},
      {{""}},
      {{"", "   ", "\t"}},
      {{"1 NAME zonder record", "2 GIVN Jan"}},
      {{"0 @I1@ INDI", "1 FAMS @F9@", "1 NOTE @@", "1 SOUR @"}},
      // Two records of one id: a pointer to it means the first, which a reordering changes.
      {{"0 @I1@ INDI", "1 NAME Jan", "0 @I1@ INDI", "1 NAME Piet", "1 FAMS @I1@"}, false},
      {{"0 HEAD", "0 HEAD", "0 TRLR", "0 TRLR", "0 @X@"}},
      {{"0 @I1@ INDI", "5 NAME sprong", "1", "x y z", "10 DATE 1850", "1 CONC los", "0 CONT ook los"}},
      {{"0 @N1@ NOTE @N1@", "1 @N1@ SOUR", "1 NOTE @N1@"}},
  };
  for (const auto& g : gevallen) {
    const Werkbestand wb = Document(g.regels);
    // The trace names the case by its second line, its first if it has one line, or "(leeg)" if it
    // is empty.
    SCOPED_TRACE(wb.Count() > 1 ? std::string(wb[1]) : wb.Count() ? std::string(wb[0]) : "(leeg)");
    // Any document against itself must compare equal.
    EXPECT_EQ(Vergelijk(wb, wb).Kort(), kGelijk);
    // Hernummer gives a copy renumbered and reordered; the 5 is passed as it is.
    const Uitkomst h = Vergelijk(wb, Hernummer(wb, 5));
    if (g.hernummerdGelijk) {
      EXPECT_EQ(h.Kort(), kGelijk);
    }
    // Against a small well-formed document, a report must come out, with one line number per
    // report line.
    const Uitkomst u = Vergelijk(wb, Document({"0 HEAD", "0 @I1@ INDI", "1 NAME Jan", "0 TRLR"}));
    EXPECT_EQ(u.r.soort, Resultaat::Soort::Rapport);
    EXPECT_EQ(u.r.rapportRegels.size(), u.regels.size());
  }
}

// ------------------------------------------------------------------------------------------------
// The real files: against themselves, and against a copy renumbered and reordered, equal.

TEST(Vergelijken, EchteBestandenGelijkAanHunHernummerdeKopie) {
  // All real sample files, and at least the number that ship with the tests.
  const auto bestanden = echt::Alle();
  ASSERT_GE(bestanden.size(), echt::kAantalBinnen);
  for (const auto& pad : bestanden) {
    SCOPED_TRACE(pad.filename().string());
    Werkbestand wb;
    ASSERT_FALSE(Laad(pad, wb));
    EXPECT_EQ(Vergelijk(wb, wb).Kort(), kGelijk);
    // Hernummer is called here with 11.
    EXPECT_EQ(Vergelijk(wb, Hernummer(wb, 11)).Kort(), kGelijk);
  }
}

// ------------------------------------------------------------------------------------------------
// The command.

TEST(Vergelijken, Opdracht) {
  // A private temporary folder, removed at the end, holds the other file.
  const std::filesystem::path map = std::filesystem::temp_directory_path() / "plovena-vergelijken-test";
  std::filesystem::create_directories(map);
  const std::filesystem::path ander = map / "ander.ged";
  // The other file has CRLF line ends and still compares equal to the lines in memory.
  const std::string tekst = "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Jan\r\n0 TRLR\r\n";
  ASSERT_FALSE(BewaarBytes(tekst, ander));

  Toestand t;
  t.werkbestand = Document({"0 HEAD", "0 @I1@ INDI", "1 NAME Jan", "0 TRLR"});
  t.inputbestandsnaam = (map / "stamboom.ged").string();
  t.bestandIngelezen = true;

  // With no file chosen the command returns nothing after asking once, and never shows the bar.
  NepOmgeving geannuleerd;  // no file chosen: nothing
  EXPECT_EQ(Vergelijken(t, geannuleerd).soort, Resultaat::Soort::Niets);
  EXPECT_EQ(geannuleerd.andereGevraagd, 1);
  EXPECT_TRUE(geannuleerd.balk.toningen.empty());

  // The files are equal, so the answer is an information message; the bar was still shown with its
  // title and a delay of 40.
  NepOmgeving gelijk;
  gelijk.anderBestand = ander.string();
  const Resultaat r = Vergelijken(t, gelijk);
  EXPECT_EQ(r.soort, Resultaat::Soort::Bericht);
  EXPECT_EQ(r.berichtSoort, BerichtSoort::Informatie);
  EXPECT_EQ(r.tekst, kBestandenGelijk);
  test::VerwachtBalk(gelijk.balk, kVoortgangVergelijken, 40);

  // Index 2 is the NAME line, so one record becomes changed while HEAD and TRLR stay equal.
  t.werkbestand.Vervang(2, "1 NAME Johannes");
  NepOmgeving anders;
  anders.anderBestand = ander.string();
  const Resultaat v = Vergelijken(t, anders);
  ASSERT_EQ(v.soort, Resultaat::Soort::Rapport);
  // The report names both files by their file-name part alone, since those differ.
  EXPECT_EQ(v.rapport[0], "2 records gelijk, 1 gewijzigd, 0 alleen in stamboom.ged, 0 alleen in ander.ged");
  EXPECT_EQ(v.kopVervolg, " met ander.ged");
  EXPECT_EQ(v.rapportRegels.size(), v.rapport.Count());
  EXPECT_EQ(t.werkbestand[2], "1 NAME Johannes");  // it only reads

  // A file that does not exist gives an error flagged as a file error, worded by Laad. The bar was
  // created before the check, so it was still set up.
  NepOmgeving ontbreekt;
  ontbreekt.anderBestand = (map / "weg.ged").string();
  const Resultaat f = Vergelijken(t, ontbreekt);
  EXPECT_EQ(f.soort, Resultaat::Soort::Bericht);
  EXPECT_EQ(f.berichtSoort, BerichtSoort::Fout);
  EXPECT_TRUE(f.bestandsFout);
  EXPECT_EQ(f.tekst, "Kan \"" + (map / "weg.ged").string() + "\" niet lezen: het bestand bestaat niet.");
  test::VerwachtBalk(ontbreekt.balk, kVoortgangVergelijken, 40);

  // Two files of one name are named by their paths.
  t.inputbestandsnaam = (map / "ander.ged").string();
  NepOmgeving zelfdeNaam;
  zelfdeNaam.anderBestand = (map / "." / "ander.ged").string();
  const Resultaat z = Vergelijken(t, zelfdeNaam);
  ASSERT_EQ(z.soort, Resultaat::Soort::Rapport);
  EXPECT_NE(z.rapport[0].find(" alleen in " + t.inputbestandsnaam + ", "), std::string::npos) << z.rapport[0];
  // Removes the temporary folder and the file written into it.
  std::filesystem::remove_all(map);
}

}  // namespace
}  // namespace plovena
