/*
 * Tests the command-line front end at three levels: LeesAanroep's parsing of arguments into a
 * CliAanroep, VoerOpdrachtUit running one command row with fake walks, and VoerCliUit running
 * whole sessions against files in a temporary folder. Voer and VoerNep capture the status and each
 * stream in string streams, so expectations are exact bytes. A Terminals value tells a session
 * which of its two streams to treat as terminals, which decides whether control characters in
 * reports are shown escaped. The session tests pin the exit statuses, where texts and the saved
 * document go with -o and --diff, and the results of real commands on small GEDCOM texts.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <sstream>

#include "cli/hulp.h"
#include "document/bronprogramma.h"
#include "document/werkbestand.h"
#include "document/zichtbaar.h"
#include "testbestanden.h"

namespace plovena::test {
namespace {

struct Uitkomst {
  int status;
  std::string out;
  std::string err;
};

// The default Terminals{} treats neither stream as a terminal, so reports arrive with their raw
// bytes, as the escape-sequence test checks.
Uitkomst Voer(const std::vector<std::string>& args, Terminals terminals = {}) {
  std::ostringstream out, err;
  const int status = VoerCliUit(args, out, err, terminals);
  return {status, out.str(), err.str()};
}

// LF line ends on purpose: a save writes CR LF.
constexpr std::string_view kKlein =
    "0 HEAD\n1 SOUR HAZA21\n2 VERS 2.3\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Jan //\n1 NOTE a\n1 NOTE b\n"
    "0 @I2@ INDI\n1 NAME Piet //\n1 _UID 123\n0 TRLR\n";
// kKlein as a save writes it: the same lines, each ending in CR LF.
constexpr std::string_view kKleinOpgeslagen =
    "0 HEAD\r\n1 SOUR HAZA21\r\n2 VERS 2.3\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME Jan //\r\n1 NOTE a\r\n1 NOTE b\r\n"
    "0 @I2@ INDI\r\n1 NAME Piet //\r\n1 _UID 123\r\n0 TRLR\r\n";
// The information box for kKlein: Bestandsnaam holds only the file name, never the folder, so the
// text matches wherever the temporary folder lies.
constexpr std::string_view kKleinBron =
    "Informatie over ingelezen bestand\n\nBestandsnaam: klein.ged\nBronprogramma: HAZA21\nProgrammaversie: "
    "2.3\nTekenset: UTF-8\n";

// ---------------------------------------------------------------------------------------------
// Arguments

struct ArgGeval {
  // The argument list as given; the other fields are compared only for cases whose fout is empty.
  std::vector<std::string> args;
  std::string fout;  // a piece of the usage error; empty: sound
  std::string invoer;
  // Unset when no -o is given; "-" is kept as given.
  std::optional<std::string> uitvoer;
  // Unset when no --tags is given; the last --tags wins.
  std::optional<std::string> tags;
  // The commands in order, a repeated one included.
  std::vector<std::string> opdrachten;
};

TEST(CliArgumenten, Tabel) {
  using V = std::vector<std::string>;
  // clang-format off
  const std::vector<ArgGeval> gevallen = {
      {{"in.ged", "bronprogramma"}, "", "in.ged", {}, {}, {"bronprogramma"}},
      // Options stand anywhere; the last one wins.
      {{"-o", "uit.ged", "in.ged", "personen-tellen", "bronprogramma"},
       "", "in.ged", "uit.ged", {}, {"personen-tellen", "bronprogramma"}},
      {{"in.ged", "-o", "a.ged", "bronprogramma", "-o", "b.ged"}, "", "in.ged", "b.ged", {}, {"bronprogramma"}},
      {{"--tags", "NOTE", "in.ged", "tags-verwijderen", "--tags", "addr"},
       "", "in.ged", {}, "addr", {"tags-verwijderen"}},
      {{"in.ged", "bronprogramma", "-o", "-"}, "", "in.ged", "-", {}, {"bronprogramma"}},
      // "-" alone is a name, not an option.
      {{"-", "bronprogramma"}, "", "-", {}, {}, {"bronprogramma"}},
      // --tags without tags-verwijderen is harmless; a command named twice runs twice.
      {{"in.ged", "--tags", "x", "bronprogramma", "bronprogramma"},
       "", "in.ged", {}, "x", {"bronprogramma", "bronprogramma"}},
      {{}, "Geen invoerbestand", "", {}, {}, {}},
      {{"-o", "uit.ged"}, "Geen invoerbestand", "", {}, {}, {}},
      {{"in.ged"}, "Geen opdracht", "", {}, {}, {}},
      {{"in.ged", "onbekend"}, "Onbekende opdracht: onbekend", "", {}, {}, {}},
      {{"in.ged", "Bronprogramma"}, "Onbekende opdracht: Bronprogramma", "", {}, {}, {}},
      {{"in.ged", "bronprogramma", "-"}, "Onbekende opdracht: -", "", {}, {}, {}},
      {{"in.ged", "bronprogramma", "-x"}, "Onbekende optie: -x", "", {}, {}, {}},
      {{"in.ged", "bronprogramma", "--tags=NOTE"}, "Onbekende optie: --tags=NOTE", "", {}, {}, {}},
      // After "--" every argument is a name, also one that starts with "-".
      {{"--", "in.ged", "bronprogramma"}, "", "in.ged", {}, {}, {"bronprogramma"}},
      {{"-o", "uit.ged", "--", "-naam.ged", "bronprogramma"}, "", "-naam.ged", "uit.ged", {}, {"bronprogramma"}},
      {{"--", "-naam.ged", "-o", "uit.ged"}, "Onbekende opdracht: -o", "", {}, {}, {}},
      {{"-naam.ged", "bronprogramma"}, "Onbekende optie: -naam.ged", "", {}, {}, {}},
      {{"in.ged", "bronprogramma", "-o"}, "Optie -o zonder waarde", "", {}, {}, {}},
      {{"in.ged", "bronprogramma", "--tags"}, "Optie --tags zonder waarde", "", {}, {}, {}},
      {{"in.ged", "-o", "--tags", "x", "bronprogramma"}, "Optie -o zonder waarde", "", {}, {}, {}},
      {{"in.ged", "tags-verwijderen"}, "tags-verwijderen vraagt --tags", "", {}, {}, {}},
      {{"in.ged", "--soort", "lege-regel,niveausprong", "controleren"}, "", "in.ged", {}, {}, {"controleren"}},
      {{"in.ged", "--soort", "lege-regel,lege-regels", "controleren"},
       "Onbekende soort bij --soort: lege-regels", "", {}, {}, {}},
      {{"in.ged", "controleren", "--soort"}, "Optie --soort zonder waarde", "", {}, {}, {}},
      {{"in.ged", "--keuze", "dubbel-id=samenvoegen", "--keuze", "onbekende-tag=onderstrepen", "herstellen"},
       "", "in.ged", {}, {}, {"herstellen"}},
      {{"in.ged", "--keuze", "dubbel-idee=samenvoegen", "herstellen"}, "Onbekende soort bij --keuze: dubbel-idee", "",
       {}, {}, {}},
      {{"in.ged", "--keuze", "dubbel-id=weg", "herstellen"}, "Onbekende keuze bij --keuze dubbel-id: weg", "", {}, {},
       {}},
      {{"in.ged", "--keuze", "lege-regel=weg", "herstellen"}, "De soort lege-regel kent geen keuze.", "", {}, {}, {}},
      {{"in.ged", "--soort", "lege-regel", "--keuze", "dubbel-id=samenvoegen", "herstellen"},
       "--keuze dubbel-id=samenvoegen noemt een soort die --soort niet noemt.", "", {}, {}, {}},
      {{"in.ged", "herstellen", "--keuze"}, "Optie --keuze zonder waarde", "", {}, {}, {}},
  };
  // clang-format on
  for (const auto& g : gevallen) {
    // Each argument is bracketed so empty arguments and spaces stay visible in a failure's trace.
    std::string beschrijving;
    for (const auto& a : g.args) beschrijving += "[" + a + "] ";
    SCOPED_TRACE(beschrijving);
    CliAanroep a;
    // LeesAanroep returns the usage error text, which is empty when the arguments are sound.
    const std::string fout = LeesAanroep(g.args, a);
    if (!g.fout.empty()) {
      // An error case needs only to contain its expected piece, and its parsed fields are not
      // compared.
      EXPECT_NE(fout.find(g.fout), std::string::npos) << fout;
      continue;
    }
    // ASSERT stops here on an unexpected error, so the fields of a failed parse are never
    // compared.
    ASSERT_EQ(fout, "");
    EXPECT_EQ(a.invoer, g.invoer);
    EXPECT_EQ(a.uitvoer, g.uitvoer);
    EXPECT_EQ(a.tags, g.tags);
    EXPECT_EQ(a.opdrachten, V(g.opdrachten));
  }
}

// Both --tags and --met are passed so the names that demand them, such as tags-verwijderen and
// vergelijken, parse as well; every name must also appear in the usage text.
TEST(CliArgumenten, ElkeCliNaamVanDeTabelIsBekend) {
  for (const auto& o : Opdrachten()) {
    for (const auto& c : o.cli) {
      CliAanroep a;
      EXPECT_EQ(LeesAanroep({"in.ged", std::string(c.naam), "--tags", "NOTE", "--met", "b.ged"}, a), "")
          << c.naam;
      EXPECT_NE(Gebruikstekst().find(c.naam), std::string::npos) << c.naam;
    }
  }
}

// vergelijken takes the other file from --met, and is a usage error without it.
TEST(CliArgumenten, MetVoorVergelijken) {
  CliAanroep a;
  // --met is accepted after the command as well.
  EXPECT_EQ(LeesAanroep({"in.ged", "vergelijken", "--met", "oud.ged"}, a), "");
  EXPECT_EQ(a.met, "oud.ged");
  EXPECT_EQ(LeesAanroep({"--met", "oud.ged", "in.ged", "bronprogramma"}, a), "");  // harmless without it
  // Unlike the table test, the whole message is compared here, final full stop included.
  EXPECT_EQ(LeesAanroep({"in.ged", "vergelijken"}, a), "De opdracht vergelijken vraagt --met ANDER.");
  EXPECT_EQ(LeesAanroep({"in.ged", "vergelijken", "--met"}, a), "Optie --met zonder waarde.");
  EXPECT_NE(Gebruikstekst().find("--met ANDER"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Printing

TEST(CliBericht, RegelafbrekingenEnSlot) {
  // SchrijfBericht turns each "\n\r" pair into "\n" and ends the text with exactly one "\n". For
  // example, "a\n\r" becomes "a\n", not "a\n\n", and an empty text still prints one empty line.
  const std::vector<std::pair<std::string, std::string>> gevallen = {
      {"a\n\rb", "a\nb\n"},
      {"a\n\r", "a\n"},
      {"a\n", "a\n"},
      {"a", "a\n"},
      {"", "\n"},
      {"a\n\r\n\rb", "a\n\nb\n"},
      {"a\n\n\r", "a\n\n"},
      // CR LF is no break of ours: left alone.
      {"a\r\nb", "a\r\nb\n"},
  };
  for (const auto& [in, verwacht] : gevallen) {
    std::ostringstream uit;
    SchrijfBericht(uit, in);
    EXPECT_EQ(uit.str(), verwacht) << in;
  }
}

// ---------------------------------------------------------------------------------------------
// One command through the table row, with fake walks

Opdracht NepOpdracht(Uitvoering u) {
  // Every field of the row is value-initialized except the walk, so only uitvoering affects what
  // VoerOpdrachtUit does here.
  Opdracht o{};
  o.uitvoering = std::move(u);
  return o;
}

struct OpdrachtUitkomst {
  bool gelukt;
  std::string tekst;
  std::string fouten;
};

// Runs a fake walk through VoerOpdrachtUit with a state marked as having a file read, the given
// CLI name and --tags value. gelukt is true only for kCliGelukt; tekst and fouten hold what each
// stream received.
OpdrachtUitkomst VoerNep(Uitvoering u, CliNaam variant = {"nep"}, const std::string& tags = "") {
  Toestand t;
  t.bestandIngelezen = true;
  std::ostringstream tekst, fouten;
  Sessieopties opties;
  opties.tags = tags;
  const bool gelukt = VoerOpdrachtUit(NepOpdracht(std::move(u)), variant, t, opties, tekst, fouten) == kCliGelukt;
  return {gelukt, tekst.str(), fouten.str()};
}

TEST(CliOpdracht, DrukktElkeSoortResultaatAf) {
  auto rapport = VoerNep([](Toestand&, Omgeving& o) {
    // A progress window and a bar step go through the CLI's Omgeving without printing anything, as
    // tekst shows.
    VoortgangsVenster v(o.Balk(), "Voortgang", 40);
    o.Balk().Stap();
    Regellijst r;
    r.VoegToe("_UID\t1");
    r.VoegToe("");
    r.VoegToe("NAME\t2");
    return Resultaat::Rapport(r, "Plovena - rapport: ");
  });
  EXPECT_TRUE(rapport.gelukt);
  // Each report line is printed with a line end, the empty one too.
  EXPECT_EQ(rapport.tekst, "_UID\t1\n\nNAME\t2\n");  // the caption is not printed

  auto bericht = VoerNep([](Toestand&, Omgeving&) {
    return Resultaat::Bericht(BerichtSoort::Informatie, "Aantal personen: 2\n\rAantal gezinnen: 1");
  });
  EXPECT_TRUE(bericht.gelukt);
  // The message's "\n\r" break is printed as one "\n", and a final line end is added.
  EXPECT_EQ(bericht.tekst, "Aantal personen: 2\nAantal gezinnen: 1\n");

  // A default Resultaat prints nothing and still counts as success.
  auto niets = VoerNep([](Toestand&, Omgeving&) { return Resultaat{}; });
  EXPECT_TRUE(niets.gelukt);
  EXPECT_EQ(niets.tekst, "");
  EXPECT_EQ(niets.fouten, "");
}

// The answer comes from the second field of the CLI name, and every question in one run gets that
// same answer: false gives "nee nee", true gives "ja ja".
TEST(CliOpdracht, BeantwoordtVragenMetHetAntwoordVanDeCliNaam) {
  auto walk = [](Toestand&, Omgeving& o) {
    std::string s = o.Bevestig("Sorteren?") ? "ja" : "nee";
    s += o.Bevestig("Nog eens?") ? " ja" : " nee";
    return Resultaat::Bericht(BerichtSoort::Informatie, s);
  };
  EXPECT_EQ(VoerNep(walk, {"tag-combinaties", false}).tekst, "nee nee\n");
  EXPECT_EQ(VoerNep(walk, {"tag-combinaties-gesorteerd", true}).tekst, "ja ja\n");
}

TEST(CliOpdracht, WeigeringEnFoutGevenGeenSucces) {
  // A refused result still prints its text, but the status is no longer success.
  auto geweigerd = VoerNep([](Toestand&, Omgeving&) {
    Resultaat r = Resultaat::Bericht(BerichtSoort::Informatie, "Niet zinvol voor Pro-Gen bestand");
    r.geweigerd = true;
    return r;
  });
  EXPECT_FALSE(geweigerd.gelukt);
  EXPECT_EQ(geweigerd.tekst, "Niet zinvol voor Pro-Gen bestand\n");

  // An error in the document: its text goes where the command's texts go.
  auto fout =
      VoerNep([](Toestand&, Omgeving&) -> Resultaat { throw OpdrachtFout("Fout in regel 3\n\rniveau x"); });
  EXPECT_FALSE(fout.gelukt);
  EXPECT_EQ(fout.tekst, "Fout in regel 3\nniveau x\n");
  EXPECT_EQ(fout.fouten, "");
}

TEST(CliOpdracht, OnverwachteFoutenWordenGemeldNietDoorgegeven) {
  // bad_alloc gets its own memory message, which names the command by its CLI name.
  auto geheugen = VoerNep([](Toestand&, Omgeving&) -> Resultaat { throw std::bad_alloc(); }, {"inspringen"});
  EXPECT_FALSE(geheugen.gelukt);
  EXPECT_EQ(geheugen.tekst, "");
  EXPECT_EQ(geheugen.fouten, "Onvoldoende geheugen: de opdracht inspringen is afgebroken.\n");

  // Any other std::exception is reported with its what() text after the command name.
  auto anders =
      VoerNep([](Toestand&, Omgeving&) -> Resultaat { throw std::out_of_range("index 9"); }, {"tags-tellen"});
  EXPECT_FALSE(anders.gelukt);
  EXPECT_EQ(anders.fouten, "Onverwachte fout in de opdracht tags-tellen: index 9\n");

  // Even a thrown value that is no exception is caught and named by the command.
  auto vreemd = VoerNep([](Toestand&, Omgeving&) -> Resultaat { throw 42; }, {"tags-tellen"});
  EXPECT_FALSE(vreemd.gelukt);
  EXPECT_NE(vreemd.fouten.find("tags-tellen"), std::string::npos);

  // An empty Uitvoering, with no walk at all, fails instead of running.
  auto leeg = VoerNep({}, {"nep"});
  EXPECT_FALSE(leeg.gelukt);
}

// A walk that offers the given tags to KiesTags; what that call does depends on the CliModus of
// the CLI name.
auto BiedTagsAan(std::vector<std::string> tags) {
  return [tags](Toestand& t, Omgeving& o) { return o.KiesTags(t, tags); };
}

TEST(CliOpdracht, TagsLijstDruktDeAangebodenTags) {
  // In TagsLijst mode the offered tags are printed one per line, in the order offered.
  auto lijst = VoerNep(BiedTagsAan({"_UID", "ADDR", "NOTE"}), {"tags-lijst", true, CliModus::TagsLijst});
  EXPECT_TRUE(lijst.gelukt);
  EXPECT_EQ(lijst.tekst, "_UID\nADDR\nNOTE\n");

  // Nothing to offer: the walk returns its message without asking for a choice.
  auto geen = VoerNep(
      [](Toestand&, Omgeving&) {
        return Resultaat::Bericht(BerichtSoort::Gewoon, "Geen tags meer om te verwijderen");
      },
      {"tags-lijst", true, CliModus::TagsLijst});
  // In TagsLijst mode a walk that only returns a message fails, even for a Gewoon message.
  EXPECT_FALSE(geen.gelukt);
  EXPECT_EQ(geen.tekst, "Geen tags meer om te verwijderen\n");
}

TEST(CliOpdracht, TagsVerwijderenZonderKeuzeWeigert) {
  // Neither note nor plac is among the offered _UID and ADDR, so nothing is chosen and the command
  // refuses.
  auto niets = VoerNep(BiedTagsAan({"_UID", "ADDR"}), {"tags-verwijderen", true, CliModus::TagsVerwijderen},
                       "note plac");
  EXPECT_FALSE(niets.gelukt);
  EXPECT_EQ(niets.tekst, "Geen tags of bereik geselecteerd!\n");
}

// ---------------------------------------------------------------------------------------------
// The session: arguments, opening, printing and saving

using CliSessie = TijdelijkeMap;

// A usage error runs no command and writes no file. The new name is not created, and the existing
// file keeps "oud". The error text starts with the program prefix and includes the usage line.
TEST_F(CliSessie, GebruiksfoutDoetNietsEnSchrijftNiets) {
  const std::string in = Maak("klein.ged", kKlein);
  const std::string bestaand = Maak("bestaand.ged", "oud");
  const std::string nieuw = Pad("nieuw.ged").string();
  const std::vector<std::vector<std::string>> gevallen = {
      {},
      {in},
      {in, "-o", nieuw},
      {in, "bronprogramma", "onbekend", "-o", nieuw},
      {in, "bronprogramma", "--help", "-o", bestaand},
      {in, "tags-verwijderen", "-o", bestaand},
      {in, "vergelijken", "-o", bestaand},
      {in, "bronprogramma", "-o", bestaand, "--tags"},
      {Pad("ontbreekt.ged").string(), "onbekend", "-o", nieuw},  // usage comes before the file
  };
  for (const auto& args : gevallen) {
    auto u = Voer(args);
    EXPECT_EQ(u.status, kCliGebruik);
    EXPECT_EQ(u.out, "");
    EXPECT_EQ(u.err.rfind("plovena-cli: ", 0), 0u) << u.err;
    EXPECT_NE(u.err.find("Gebruik: plovena-cli [-o UITVOER]"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(nieuw));
  EXPECT_EQ(LeesBytes(bestaand), "oud");
}

TEST_F(CliSessie, InvoerDieNietBestaatOfEenMapIs) {
  fs::create_directory(Pad("map.ged"));
  // los.ged is a dangling link because weg.ged never exists; it counts as a missing file like the
  // others.
  fs::create_symlink(Pad("weg.ged"), Pad("los.ged"));
  const std::string uit = Pad("uit.ged").string();
  for (const std::string naam : {"ontbreekt.ged", "map.ged", "los.ged"}) {
    auto u = Voer({Pad(naam).string(), "bronprogramma", "-o", uit});
    // Each case ends with the file status, nothing on standard output, and no output file.
    EXPECT_EQ(u.status, kCliBestand) << naam;
    EXPECT_EQ(u.out, "");
    EXPECT_EQ(u.err, "Het opgegeven bestand bestaat niet! (\"" + Pad(naam).string() + "\")\n");
  }
  EXPECT_FALSE(fs::exists(uit));
}

// A file's escape sequences reach a terminal in no report: there each control character shows
// as \x1b; a file or a pipe gets the report's exact bytes. Messages always show them.
TEST_F(CliSessie, StuurtekensAlleenZichtbaarOpEenTerminal) {
  // Control characters sit in the SOUR value, in a NOTE, and inside a tag name, so each kind of
  // report can meet one.
  const std::string in = Maak("esc.ged",
                              "0 HEAD\r\n1 SOUR \x1b]0;weg\x07\r\n0 @I1@ INDI\r\n1 NOTE \x1b[31mrood\tx\r\n"
                              "1 _\x1b[2J 1\r\n0 TRLR\r\n");
  struct Geval {
    std::string opdracht, rauw;  // a line of the report as it is in a file
  };
  const Geval gevallen[] = {
      {"inspringen", "   1 NOTE \x1b[31mrood\tx"},
      {"tab-delimited", "1\tNOTE\t\x1b[31mrood\tx"},
      {"tags-tellen", "_\x1b[2J\t1"},
      {"tags-lijst", "_\x1b[2J"},
      {"tag-combinaties", "INDI\t_\x1b[2J"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.opdracht);
    // Zichtbaar spells control characters out; the ASSERT makes sure each line really holds one.
    const std::string zichtbaar = Zichtbaar(g.rauw);
    ASSERT_NE(zichtbaar, g.rauw);
    const auto bestand = Voer({in, g.opdracht});
    EXPECT_NE(bestand.out.find(g.rauw + "\n"), std::string::npos) << bestand.out;
    // {true, false} marks only standard output as a terminal.
    const auto terminal = Voer({in, g.opdracht}, {true, false});
    EXPECT_NE(terminal.out.find(zichtbaar + "\n"), std::string::npos) << terminal.out;
    std::string zonderRegeleinden = terminal.out;
    // Line ends are blanked first so that only other control characters count in the check.
    std::replace(zonderRegeleinden.begin(), zonderRegeleinden.end(), '\n', ' ');
    EXPECT_FALSE(HeeftStuurteken(zonderRegeleinden)) << terminal.out;
    // With the document on standard output, the report goes to standard error: its terminal counts.
    const auto fout = Voer({in, g.opdracht, "-o", "-"}, {true, false});
    EXPECT_NE(fout.err.find(g.rauw + "\n"), std::string::npos);
    EXPECT_NE(Voer({in, g.opdracht, "-o", "-"}, {false, true}).err.find(zichtbaar + "\n"), std::string::npos);
  }
  // The information box, a message, shows them always (the BEL at the end of the value is
  // trimmed with the blanks); a name given for the input too.
  for (const Terminals t : {Terminals{}, Terminals{true, true}}) {
    EXPECT_NE(Voer({in, "bronprogramma"}, t).out.find("Bronprogramma: \\x1b]0;WEG\n"), std::string::npos);
    // The missing-file message escapes the control characters in the name too; map_ is the
    // temporary folder.
    EXPECT_EQ(Voer({Pad("a\x1b[31m.ged").string(), "bronprogramma"}, t).err,
              "Het opgegeven bestand bestaat niet! (\"" + map_.string() + "/a\\x1b[31m.ged\")\n");
  }
}

TEST_F(CliSessie, OnleesbareInvoerNoemtHetBestand) {
  // Malformed UTF-16 after its mark: a lone surrogate.
  const std::string kapot("\xFF\xFE\x30\x00\x20\x00\x00\xD8", 8);
  std::vector<std::string> invoer = {Maak("kapot.ged", kapot)};
  if (geteuid() != 0) {  // root reads every file
    invoer.push_back(Maak("dicht.ged", kKlein));
    // With no permissions a non-root user cannot open the file, so the read fails.
    fs::permissions(invoer.back(), fs::perms::none);
  }
  for (const auto& in : invoer) {
    auto u = Voer({in, "bronprogramma", "-o", Pad("uit.ged").string()});
    EXPECT_EQ(u.status, kCliBestand) << in;
    EXPECT_EQ(u.out, "");
    // The error names the file by its file name and ends in a line end; no output file is written.
    EXPECT_NE(u.err.find(fs::path(in).filename().string()), std::string::npos) << u.err;
    EXPECT_TRUE(u.err.ends_with("\n"));
  }
  EXPECT_FALSE(fs::exists(Pad("uit.ged")));
}

// The same text as the window's information box, the character set of the file included.
TEST(CliBronprogramma, NoemtDeTekensetZoalsHetVenster) {
  const std::pair<const char*, const char*> gevallen[] = {
      {"irish-kings-ftm17-ansi.ged", "Windows-1252 (ANSI)"},
      {"heredis12-ansel.ged", "ANSEL"},
      {"presidents-brothers-keeper-ibmpc.ged", "IBM PC (codetabel 437)"},
      {"555sample16be.ged", "UTF-16 (big-endian)"},
      {"gedcom4j-utf16le-nobom-cr.ged", "UTF-16 (little-endian)"},
  };
  for (const auto& [bestand, tekenset] : gevallen) {
    // Zoek returns an empty result when the file is not found, and the ASSERT stops on that.
    const auto gevonden = echt::Zoek(bestand);  // all kept in the repository
    ASSERT_TRUE(gevonden) << bestand;
    const std::string pad = gevonden->string();
    Werkbestand wb;
    // Laad's result tests false when the file loads, so the ASSERT fails on a load error.
    ASSERT_FALSE(Laad(pad, wb)) << bestand;
    std::ostringstream verwacht;
    // The expected text is built from BepaalBronprogramma plus a "\n\r" break and the charset
    // line, and then passed through SchrijfBericht, so it is normalized just as the CLI prints it.
    SchrijfBericht(verwacht, BepaalBronprogramma(wb, pad).tekst + "\n\rTekenset: " + tekenset);
    auto u = Voer({pad, "bronprogramma"});
    EXPECT_EQ(u.status, kCliGelukt);
    EXPECT_EQ(u.out, verwacht.str()) << bestand;
  }
}

TEST_F(CliSessie, BronprogrammaZoalsBijHetOpenen) {
  const std::string in = Maak("klein.ged", kKlein);
  // A command named twice prints its box twice, in order.
  auto u = Voer({in, "bronprogramma", "bronprogramma"});
  EXPECT_EQ(u.status, kCliGelukt);
  EXPECT_EQ(u.out, std::string(kKleinBron) + std::string(kKleinBron));
  EXPECT_EQ(u.err, "");
}

// --diff: a dry run on standard output without -o, a file beside -o, an empty file for no change,
// and a diff that cannot be written is a file error.
TEST_F(CliSessie, VerschilNaarUitvoerOfBestand) {
  const std::string in = Maak("klein.ged", kKlein);
  const std::string verwacht =
      "--- klein.ged\n+++ klein.ged\n@@ -3,10 +3,10 @@\n 2 VERS 2.3\n 1 CHAR UTF-8\n 0 @I1@ INDI\n"
      "-1 NAME Jan //\n+1 NAME Jan /-/\n 1 NOTE a\n 1 NOTE b\n 0 @I2@ INDI\n-1 NAME Piet //\n"
      "+1 NAME Piet /-/\n 1 _UID 123\n 0 TRLR\n";
  // "--diff -" without -o is a dry run: the diff goes to standard output, the command's message
  // goes to standard error, and nothing is saved.
  auto u = Voer({"--diff", "-", in, "zonder-achternaam"});
  EXPECT_EQ(u.status, kCliGelukt) << u.err;
  EXPECT_EQ(u.out, verwacht);
  EXPECT_EQ(u.err, "Er zijn 2 regels aangepast in het werkbestand.\n");
  // Namen lists the temporary folder, which still holds only the input.
  EXPECT_EQ(Namen(), std::vector<std::string>{"klein.ged"});  // nothing else written

  u = Voer({in, "zonder-achternaam", "--diff", Pad("w.diff").string(), "-o", Pad("uit.ged").string()});
  EXPECT_EQ(u.status, kCliGelukt) << u.err;
  EXPECT_EQ(LeesBytes(Pad("w.diff")), verwacht);
  EXPECT_TRUE(fs::exists(Pad("uit.ged")));

  // A session with no change still writes the diff file, empty.
  u = Voer({in, "bronprogramma", "--diff", Pad("geen.diff").string()});
  EXPECT_EQ(u.status, kCliGelukt) << u.err;
  EXPECT_EQ(LeesBytes(Pad("geen.diff")), "");

  fs::create_directory(Pad("map"));
  // A folder, or a path in a missing folder, cannot take the diff: the file status, with the
  // target named in the error.
  for (const fs::path& doel : {Pad("map"), Pad("ontbreekt") / "w.diff"}) {
    u = Voer({in, "zonder-achternaam", "--diff", doel.string()});
    EXPECT_EQ(u.status, kCliBestand) << doel;
    EXPECT_TRUE(u.err.starts_with("Kan \"" + doel.string() + "\" niet opslaan: ")) << u.err;
  }

  // Diff and document cannot both go to standard output: a usage error, with nothing printed
  // there.
  u = Voer({in, "zonder-achternaam", "--diff", "-", "-o", "-"});
  EXPECT_EQ(u.status, kCliGebruik);
  EXPECT_EQ(u.out, "");
}

// A UTF-16 file turned into UTF-8 changes in every byte though its lines, held as UTF-8, need
// not: the message, the changes and the diff say so, the diff in a line before it that patch
// passes over.
TEST_F(CliSessie, CoderingVanUtf16NaarUtf8IsZichtbaar) {
  // Writes a byte-order mark FF FE and follows each ASCII character with a zero byte, which is
  // UTF-16 little-endian for this text.
  const auto utf16 = [](std::string_view tekst) {
    std::string uit = "\xFF\xFE";
    for (char c : tekst) uit += {c, '\0'};
    return uit;
  };
  const std::string codering = "De codering is gewijzigd van UTF-16 (little-endian) in UTF-8.\n";
  // The header already says CHAR UTF-8, so no line changes; only the encoding does.
  const std::string in = Maak("u.ged", utf16("0 HEAD\r\n1 CHAR UTF-8\r\n0 TRLR\r\n"));
  auto u = Voer({in, "naar-utf8", "wijzigingen", "--diff", Pad("u.diff").string()});
  EXPECT_EQ(u.status, kCliGelukt) << u.err;
  // naar-utf8 reports the encoding change and a count of 0. wijzigingen repeats the encoding line
  // and then says the lines are unchanged. The diff file holds only that encoding line.
  EXPECT_EQ(u.out, codering + "Er zijn 0 regels omgezet naar UTF-8.\n" + codering + "De regels zijn niet gewijzigd.\n");
  EXPECT_EQ(LeesBytes(Pad("u.diff")), codering);

  const std::string unicode = Maak("v.ged", utf16("0 HEAD\r\n1 CHAR UNICODE\r\n0 TRLR\r\n"));
  // Here CHAR UNICODE becomes CHAR UTF-8, so the diff has one hunk after the encoding line.
  const std::string diff = codering + "--- v.ged\n+++ v.ged\n@@ -1,3 +1,3 @@\n 0 HEAD\n-1 CHAR UNICODE\n+1 CHAR UTF-8\n 0 TRLR\n";
  u = Voer({unicode, "naar-utf8", "wijzigingen", "--diff", Pad("v.diff").string()});
  EXPECT_EQ(u.status, kCliGelukt) << u.err;
  EXPECT_EQ(u.out, codering + "Er is 1 regel omgezet naar UTF-8.\n" + diff);
  EXPECT_EQ(LeesBytes(Pad("v.diff")), diff);
}

// A diff never lands on the input or on the saved document, under whatever name they are given:
// the call is refused before anything is read or written.
TEST_F(CliSessie, VerschilNooitOverInvoerOfUitvoer) {
  const std::string in = Maak("klein.ged", kKlein);
  fs::create_symlink(in, Pad("koppeling.ged"));
  const std::string x = Pad("x.ged").string();
  const std::string invoer = "plovena-cli: --diff kan niet naar het invoerbestand.\n";
  const std::string samen = "plovena-cli: -o en --diff kunnen niet naar hetzelfde bestand.\n";
  // Each case gives the arguments and the start of the expected refusal.
  const struct {
    std::vector<std::string> args;
    std::string melding;
  } gevallen[] = {
      {{in, "zonder-achternaam", "--diff", in}, invoer},
      {{in, "zonder-achternaam", "--diff", (Pad(".") / "klein.ged").string()}, invoer},
      {{in, "zonder-achternaam", "--diff", Pad("koppeling.ged").string()}, invoer},
      {{"-o", in, in, "zonder-achternaam", "--diff", in}, invoer},
      {{"-o", x, in, "zonder-achternaam", "--diff", x}, samen},
  };
  for (const auto& g : gevallen) {
    const auto u = Voer(g.args);
    EXPECT_EQ(u.status, kCliGebruik) << g.args.back();
    EXPECT_EQ(u.out, "");
    EXPECT_TRUE(u.err.starts_with(g.melding)) << u.err;
    // The input keeps its bytes and the folder gains no file, so the refusal came before any
    // write.
    EXPECT_EQ(LeesBytes(in), kKlein);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"klein.ged", "koppeling.ged"}));
  }
}

// The same refusal where the saved document does not exist yet: every spelling of one new name,
// and a dangling link to it, is that name, so the diff can never land on the document just saved.
TEST_F(CliSessie, VerschilNooitOverNieuweUitvoer) {
  const std::string in = Maak("klein.ged", kKlein);
  fs::create_directory(Pad("d"));
  fs::create_symlink("uit.ged", Pad("los.ged"));  // dangling until the save makes uit.ged
  const fs::path terug = fs::current_path();
  // The relative spellings are resolved from the temporary folder; the previous working directory
  // is restored after the last session.
  fs::current_path(map_);
  const std::string abs = Pad("uit.ged").string();
  const std::vector<std::pair<std::string, std::string>> gevallen = {
      {"uit.ged", "./uit.ged"},
      {"./uit.ged", "uit.ged"},
      {"uit.ged", abs},
      {abs, "d/../uit.ged"},
      {"uit.ged", "x/../uit.ged"},
      {"uit.ged", "los.ged"},
      {"los.ged", "uit.ged"},
      {"d//../uit.ged", "./d/./../uit.ged"},
  };
  for (const auto& [o, diff] : gevallen) {
    const auto u = Voer({"-o", o, "--diff", diff, in, "zonder-achternaam"});
    EXPECT_EQ(u.status, kCliGebruik) << o << " / " << diff;
    EXPECT_TRUE(u.err.starts_with("plovena-cli: -o en --diff kunnen niet naar hetzelfde bestand.\n"))
        << u.err;
    // The refusal comes before the save, so uit.ged never appears and los.ged stays dangling.
    EXPECT_FALSE(fs::exists(Pad("uit.ged"))) << o << " / " << diff;
  }
  // Another name in the same folder is no clash.
  const auto u = Voer({"-o", "uit.ged", "--diff", "d/../uit.diff", in, "zonder-achternaam"});
  fs::current_path(terug);
  EXPECT_EQ(u.status, kCliGelukt) << u.err;
  EXPECT_EQ(LeesBytes(Pad("uit.ged")).substr(0, 8), "0 HEAD\r\n");
  EXPECT_TRUE(LeesBytes(Pad("uit.diff")).starts_with("--- "));
}

TEST_F(CliSessie, UitvoerNaarBestandVervangtHetAtomair) {
  const std::string in = Maak("klein.ged", kKlein);
  const std::string a = Pad("a.ged").string();
  const std::string b = Maak("b.ged", "oude inhoud die langer is dan het nieuwe bestand niet");
  // These unusual permissions let the test check below that the save keeps the target's mode.
  fs::permissions(b, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Two -o options: only the last one, b.ged, is written.
  auto u = Voer({"-o", a, in, "bronprogramma", "-o", b});
  EXPECT_EQ(u.status, kCliGelukt) << u.err;
  EXPECT_EQ(u.out, kKleinBron);  // the texts stay on standard output; saving adds none
  EXPECT_EQ(u.err, "");
  EXPECT_FALSE(fs::exists(a));  // the last -o wins
  // The longer old content is gone entirely; the file holds exactly the saved bytes.
  EXPECT_EQ(LeesBytes(b), kKleinOpgeslagen);
  EXPECT_EQ(fs::status(b).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // No temporary file is left beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(map_), fs::directory_iterator()), 2);
}

TEST_F(CliSessie, UitvoerNaarStandaarduitvoerZetTekstenOpStandaardfout) {
  const std::string in = Maak("klein.ged", kKlein);
  // "-o -" puts the CR LF document on standard output and moves the command texts to standard
  // error.
  auto u = Voer({in, "bronprogramma", "-o", "-"});
  EXPECT_EQ(u.status, kCliGelukt);
  EXPECT_EQ(u.out, kKleinOpgeslagen);
  EXPECT_EQ(u.err, kKleinBron);
}

TEST_F(CliSessie, OnschrijfbareUitvoerNaDeOpdrachten) {
  const std::string in = Maak("klein.ged", kKlein);
  fs::create_directory(Pad("map"));
  // A path in a missing folder and an existing folder both fail the save.
  for (const fs::path& uit : {Pad("ontbreekt") / "uit.ged", Pad("map")}) {
    auto u = Voer({in, "bronprogramma", "-o", uit.string()});
    EXPECT_EQ(u.status, kCliBestand) << uit;
    // The save happens after the commands, so their texts are already printed when it fails.
    EXPECT_EQ(u.out, kKleinBron);  // the commands ran
    EXPECT_NE(u.err.find(uit.filename().string()), std::string::npos) << u.err;
  }
  // The save creates no missing folder and leaves the existing folder as it was.
  EXPECT_FALSE(fs::exists(Pad("ontbreekt")));
  EXPECT_TRUE(fs::is_directory(Pad("map")));
}

TEST_F(CliSessie, UitvoerDieFaaltBeeindigtDeSessie) {
  // Output that cannot be written: no later command runs and nothing is saved (the program
  // says why; see Eindstatus).
  const std::string in = Maak("klein.ged", kKlein);
  const std::string uit = Pad("uit.ged").string();
  std::ostringstream out, err;
  // badbit makes every write to the output stream fail, starting with zonder-achternaam's message.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(VoerCliUit({in, "zonder-achternaam", "bronprogramma", "-o", uit}, out, err), kCliBestand);
  EXPECT_EQ(err.str(), "");
  EXPECT_FALSE(fs::exists(uit));
}

// ---------------------------------------------------------------------------------------------
// With the real commands

constexpr std::string_view kProGen =
    "0 HEAD\r\n1 SOUR PRO-GEN\r\n2 VERS 3.21\r\n0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n2 SOUR S3\r\n0 TRLR\r\n";

TEST_F(CliSessie, WeigeringGeeftStatusEenEnDeSessieGaatDoor) {
  // The input already ends each line in CR LF, so the saved file can be compared byte for byte.
  const std::string in = Maak("progen.ged", kProGen);
  const std::string uit = Pad("uit.ged").string();
  auto u = Voer({in, "sour-correctie", "bronprogramma", "-o", uit});
  // sour-correctie refuses a Pro-Gen file, and the status is 1, yet bronprogramma still runs and
  // the document is saved unchanged.
  EXPECT_EQ(u.status, kCliGeweigerd);
  EXPECT_EQ(u.out,
            "Niet zinvol voor Pro-Gen bestand\n"
            "Informatie over ingelezen bestand\n\nBestandsnaam: progen.ged\nBronprogramma: PRO-GEN\n"
            "Programmaversie: 3.21\nTekenset: UTF-8\n");
  EXPECT_EQ(LeesBytes(uit), kProGen);
}

// naar-utf8: the converted file with its header, twice (the second finds UTF-8), and a byte
// without a character: exit 1 and the file as it was.
TEST_F(CliSessie, NaarUtf8) {
  const std::string in = Maak("ansel.ged",
                              "0 HEAD\n1 CHAR ANSEL\n2 VERS ANSI Z39.47-1985\n0 @I1@ INDI\n"
                              "1 NAME Dolor\xE1"
                              "es /VACQU\xE2"
                              "E/\n0 TRLR\n");
  const std::string uit = Pad("uit.ged").string();
  // The second naar-utf8 finds the document already converted and only says so.
  auto u = Voer({in, "naar-utf8", "naar-utf8", "-o", uit});
  EXPECT_EQ(u.status, kCliGelukt) << u.err;
  EXPECT_EQ(u.out, "Er zijn 3 regels omgezet naar UTF-8.\nHet werkbestand is al UTF-8.\n");
  // The header's CHAR line becomes UTF-8 and its VERS line is dropped; the name's bytes are
  // converted.
  EXPECT_EQ(LeesBytes(uit),
            "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Dolor\xC3\xA8s /VACQU\xC3\x89/\r\n0 TRLR\r\n");

  const std::string kapot = "0 HEAD\r\n1 CHAR ANSEL\r\n1 NOTE \xFF\r\n0 TRLR\r\n";
  auto k = Voer({Maak("kapot.ged", kapot), "naar-utf8", "-o", uit});
  EXPECT_EQ(k.status, kCliGeweigerd);
  EXPECT_EQ(
      k.out,
      "Het werkbestand is niet omgezet naar UTF-8.\nEr staan bytes zonder teken in ANSEL op regel 3.\n");
  EXPECT_EQ(LeesBytes(uit), kapot);
}

TEST_F(CliSessie, HetWerkbestandGaatMeeVanOpdrachtNaarOpdracht) {
  // Leading spaces before levels and trailing blanks after the name line.
  const std::string in =
      Maak("klein.ged", "0 HEAD\n  1 SOUR HAZA21\n0 @I1@ INDI\n   1 NAME Jan //  \n0 TRLR\n");
  auto u = Voer({in, "inspringen", "zonder-achternaam", "zonder-achternaam", "-o", "-"});
  EXPECT_EQ(u.status, kCliGelukt) << u.err;
  // The indented view leaves the lines trimmed; a command named twice runs twice.
  EXPECT_EQ(u.out, "0 HEAD\r\n1 SOUR HAZA21\r\n0 @I1@ INDI\r\n1 NAME Jan /-/\r\n0 TRLR\r\n");
  // The first zonder-achternaam changes the one name; the second finds nothing left to change.
  EXPECT_EQ(u.err,
            "0 HEAD\n   1 SOUR HAZA21\n0 @I1@ INDI\n   1 NAME Jan //\n0 TRLR\n"
            "Er zijn 1 regels aangepast in het werkbestand.\n"
            "Er zijn 0 regels aangepast in het werkbestand.\n");
}

TEST_F(CliSessie, TagsLijstEnTagsVerwijderen) {
  const std::string in = Maak("klein.ged", kKlein);
  // Only NOTE, _UID and SOUR are offered; the other tags in kKlein are not.
  auto lijst = Voer({in, "tags-lijst"});
  EXPECT_EQ(lijst.status, kCliGelukt);
  EXPECT_EQ(lijst.out, "_UID\nNOTE\nSOUR\n");

  // "note _uid" matches NOTE and _UID in any case: two NOTE lines and one _UID line are removed.
  auto weg = Voer({in, "--tags", "note _uid", "tags-verwijderen", "-o", "-"});
  EXPECT_EQ(weg.status, kCliGelukt);
  EXPECT_EQ(weg.err, "Er zijn 3 regels verwijderd uit het werkbestand.\n");
  EXPECT_EQ(weg.out,
            "0 HEAD\r\n1 SOUR HAZA21\r\n2 VERS 2.3\r\n1 CHAR UTF-8\r\n"
            "0 @I1@ INDI\r\n1 NAME Jan //\r\n0 @I2@ INDI\r\n1 NAME Piet //\r\n0 TRLR\r\n");

  // PLAC is not in the file, so nothing is chosen: status 1, and bronprogramma still runs.
  auto niets = Voer({in, "--tags", "PLAC", "tags-verwijderen", "bronprogramma"});
  EXPECT_EQ(niets.status, kCliGeweigerd);
  EXPECT_EQ(niets.out, "Geen tags of bereik geselecteerd!\n" + std::string(kKleinBron));
}

TEST_F(CliSessie, GeenTagsMeerGeeftStatusEen) {
  // A file with nothing to offer: both tags-lijst and tags-verwijderen refuse with the same
  // message.
  const std::string in = Maak("kaal.ged", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jan\n0 TRLR\n");
  for (auto args : {std::vector<std::string>{in, "tags-lijst"}, {in, "--tags", "NOTE", "tags-verwijderen"}}) {
    auto u = Voer(args);
    EXPECT_EQ(u.status, kCliGeweigerd);
    EXPECT_EQ(u.out, "Geen tags meer om te verwijderen\n");
  }
}

// The check prints its report; errors give status 1, warnings alone 0, and the session goes on.
// --soort limits the report to those kinds.
TEST_F(CliSessie, ControlerenGeeftStatusEenBijFouten) {
  const std::string kop = "0 HEAD\n1 SOUR x\n1 SUBM @U1@\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n0 @U1@ SUBM\n";
  const std::string fout = Maak("fout.ged", kop + "0 @I1@ INDI\n1 FAMS @F1@\n0 TRLR\n");
  // The error gives status 1, and personen-tellen still runs after the report.
  auto f = Voer({fout, "controleren", "personen-tellen"});
  EXPECT_EQ(f.status, kCliGeweigerd);
  EXPECT_EQ(f.out,
            "1 fout, 0 waarschuwingen\n"
            "[verwijzing-zonder-record] 1 fout, herstel: keuze\n"
            "Regel 10 [verwijzing-zonder-record]: verwijzing naar @F1@, maar er is geen record @F1@.\n"
            "Resultaat telling\n\n1 personen\n0 gezinnen\n0 bronnen\n");
  EXPECT_EQ(f.err, "");

  const std::string waarschuwing = Maak("lang.ged", kop + "  0 TRLR\n");
  auto w = Voer({waarschuwing, "controleren"});
  EXPECT_EQ(w.status, kCliGelukt);
  EXPECT_EQ(w.out,
            "0 fouten, 1 waarschuwing\n[spaties-voor-niveau] 1 waarschuwing, herstel: automatisch\n"
            "Regel 9 [spaties-voor-niveau]: spaties of tabs voor het niveau.\n");

  const std::string gaaf = Maak("gaaf.ged", kop + "0 TRLR\n");
  auto g = Voer({gaaf, "controleren"});
  EXPECT_EQ(g.status, kCliGelukt);
  EXPECT_EQ(g.out, "Geen fouten of waarschuwingen gevonden.\n");

  // Only the kinds asked for: the error left out, so no error status either.
  auto s = Voer({"--soort", "spaties-voor-niveau,lege-regel", Maak("beide.ged", kop + "  1 NAME x\n1 FAMC @F9@\n0 TRLR\n"),
                 "controleren"});
  EXPECT_EQ(s.status, kCliGelukt);
  EXPECT_EQ(s.out,
            "0 fouten, 1 waarschuwing\n[spaties-voor-niveau] 1 waarschuwing, herstel: automatisch\n"
            "Regel 9 [spaties-voor-niveau]: spaties of tabs voor het niveau.\n");
  // An unknown kind is a usage error, found before the file is read.
  auto onbekend = Voer({"--soort", "spaties", gaaf, "controleren"});
  EXPECT_EQ(onbekend.status, kCliGebruik);
  EXPECT_EQ(onbekend.out, "");
  EXPECT_NE(onbekend.err.find("Onbekende soort bij --soort: spaties"), std::string::npos);
}

// vergelijken: 0 for equal files, 1 for differences, 3 when the other file cannot be read (the
// session goes on); the document after an edit against its own file shows the edit.
TEST_F(CliSessie, VergelijkenGeeftStatusNulEenOfDrie) {
  const std::string in = Maak("klein.ged", kKlein);
  // The same records in another order compare equal.
  const std::string anders = Maak("anders.ged",
                                  "0 HEAD\n1 SOUR HAZA21\n2 VERS 2.3\n1 CHAR UTF-8\n"
                                  "0 @I2@ INDI\n1 NAME Piet //\n1 _UID 123\n"
                                  "0 @I1@ INDI\n1 NAME Jan //\n1 NOTE a\n1 NOTE b\n0 TRLR\n");
  auto g = Voer({"--met", anders, in, "vergelijken"});
  EXPECT_EQ(g.status, kCliGelukt);
  EXPECT_EQ(g.out, "De bestanden zijn gelijk.\n");
  EXPECT_EQ(g.err, "");

  // Comparing the edited document with its own input file shows both changed names, with line
  // numbers on both sides.
  auto v = Voer({"--met", in, in, "zonder-achternaam", "vergelijken"});
  EXPECT_EQ(v.status, kCliGeweigerd);
  EXPECT_NE(v.out.find("\n2 records gelijk, 2 gewijzigd, 0 alleen in het werkbestand, 0 alleen in "),
            std::string::npos)
      << v.out;
  EXPECT_NE(v.out.find("\n  INDI.NAME gewijzigd, regel 6 / 6: \"Jan /-/\" / \"Jan //\"\n"), std::string::npos)
      << v.out;

  const std::string weg = Pad("weg.ged").string();
  // An unreadable --met file gives the file status, but personen-tellen still runs and prints.
  auto f = Voer({"--met", weg, in, "vergelijken", "personen-tellen"});
  EXPECT_EQ(f.status, kCliBestand);
  EXPECT_EQ(f.err, "Kan \"" + weg + "\" niet lezen: het bestand bestaat niet.\n");
  EXPECT_EQ(f.out, "Resultaat telling\n\n2 personen\n0 gezinnen\n0 bronnen\n");
}

// herstellen repairs the automatic kinds, --soort limits it to those kinds and switches on a kind
// with a choice (its default), --keuze picks another choice; the diff shows every change.
TEST_F(CliSessie, Herstellen) {
  const std::string kop = "0 HEAD\n1 SOUR x\n1 SUBM @U1@\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n0 @U1@ SUBM\n";
  // The input has a NAME line with spaces before its level, an unknown GEBO tag, a blank last line
  // and no TRLR.
  const std::string in = Maak("in.ged", kop + "0 @I1@ INDI\n  1 NAME x\n1 GEBO\n\n");
  // Automatic kinds only: the blank line goes, the spaces go, and TRLR is added. The diff shows
  // the blank line replaced by TRLR. The command's message goes to standard error because the diff
  // is on standard output, and one finding remains for a later check.
  auto a = Voer({in, "herstellen", "--diff", "-"});
  EXPECT_EQ(a.status, kCliGelukt);
  EXPECT_EQ(a.out,
            "--- in.ged\n+++ in.ged\n@@ -7,6 +7,6 @@\n 1 CHAR UTF-8\n 0 @U1@ SUBM\n 0 @I1@ INDI\n-  1 NAME x\n+1 NAME x\n"
            " 1 GEBO\n-\n+0 TRLR\n");
  EXPECT_EQ(a.err,
            "Het bestand is hersteld: 1 regel gewijzigd, 1 toegevoegd en 1 verwijderd.\n"
            "[lege-regel] 1 verwijderd\n[spaties-voor-niveau] 1 gewijzigd\n[eindigt-niet-met-trlr] 1 toegevoegd\n"
            "Bestand controleren vindt nog 1 bevinding.\n");

  // With only lege-regel and onbekende-tag asked for, the spaces stay and no TRLR is added; the
  // onderstrepen choice turns GEBO into _GEBO.
  auto b = Voer({"--soort", "lege-regel,onbekende-tag", "--keuze", "onbekende-tag=onderstrepen", in, "herstellen",
                 "-o", "-"});
  EXPECT_EQ(b.status, kCliGelukt);
  std::string bewaard = kop + "0 @I1@ INDI\n  1 NAME x\n1 _GEBO\n";
  // Inserts a CR before each LF; adding 2 steps past both the CR and the LF.
  for (std::size_t p = 0; (p = bewaard.find('\n', p)) != std::string::npos; p += 2) bewaard.insert(p, "\r");
  EXPECT_EQ(b.out, bewaard);
}

// Every repair command finds work in the example file.
TEST(CliVoorbeeld, ElkeReparatieVindtWerk) {
  // Every repair command must report a nonzero count of changed lines on the example file.
  const std::vector<std::vector<std::string>> gevallen = {
      {"bronnen-verwijderen"},  {"gezinstags-opschonen"}, {"beroepen-samenvoegen"},
      {"plaatsen-samenvoegen"}, {"occu-resi-correctie"},  {"sour-correctie"},
      {"note-cont-correctie"},  {"zonder-achternaam"},    {"--tags", "_UID", "tags-verwijderen"},
  };
  for (auto args : gevallen) {
    args.insert(args.begin(), Voorbeeld());
    auto u = Voer(args);
    EXPECT_EQ(u.status, kCliGelukt) << args.back() << ": " << u.out << u.err;
    EXPECT_EQ(u.out.rfind("Er zijn ", 0), 0u) << args.back() << ": " << u.out;
    EXPECT_EQ(u.out.find("Er zijn 0 "), std::string::npos) << args.back() << ": " << u.out;
  }
}

}  // namespace
}  // namespace plovena::test
