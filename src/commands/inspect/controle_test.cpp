#include "commands/inspect/controle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "commands/inspect/controledelen.h"
#include "document/werkbestand.h"
#include "nepomgeving.h"
#include "testbestanden.h"

namespace plovena {
namespace {

namespace echt = test::echt;
using test::NepOmgeving;
using test::NepVoortgang;
using Lijst = std::vector<std::string>;

Werkbestand Maak(const Lijst& regels) {
  Werkbestand wb;
  for (const auto& r : regels) wb.VoegToe(r);
  return wb;
}

Controle Controleer(const Lijst& regels) {
  NepVoortgang v;
  return ControleerBestand(Maak(regels), v);
}

// Every finding as the report shows it.
Lijst Rapport(const Controle& c) {
  Lijst uit;
  for (const auto& b : c.bevindingen) uit.push_back(RapportRegel(b));
  return uit;
}

// A small sound 5.5.1 file: a submitter, a couple with a child, a note record.
Lijst Gaaf() {
  return {
      "0 HEAD",                 // 1
      "1 GEDC",                 // 2
      "2 VERS 5.5.1",           // 3
      "2 FORM LINEAGE-LINKED",  // 4
      "1 CHAR UTF-8",           // 5
      "1 SUBM @U1@",            // 6
      "0 @U1@ SUBM",            // 7
      "1 NAME Jan",             // 8
      "0 @I1@ INDI",            // 9
      "1 NAME Jan /Jansen/",    // 10
      "1 FAMS @F1@",            // 11
      "0 @I2@ INDI",            // 12
      "1 NAME Piet /Jansen/",   // 13
      "1 FAMC @F1@",            // 14
      "0 @F1@ FAM",             // 15
      "1 HUSB @I1@",            // 16
      "1 CHIL @I2@",            // 17
      "0 @N1@ NOTE",            // 18
      "1 CONT Een notitie",     // 19
      "0 TRLR",                 // 20
  };
}

TEST(BestandControleren, GaafBestandGeeftNiets) {
  const Controle c = Controleer(Gaaf());
  EXPECT_EQ(c.versie, GedcomVersie::V551);
  EXPECT_TRUE(c.bevindingen.empty()) << testing::PrintToString(Rapport(c));
}

// Each case damages the sound file in one place and expects exactly that one finding.
TEST(BestandControleren, EenGebrekEenBevinding) {
  struct Geval {
    const char* naam;
    std::function<void(Lijst&)> wijzig;
    std::string bevinding;
    Ernst ernst;
  };
  auto vervang = [](std::size_t regel, std::string tekst) { return [=](Lijst& l) { l[regel - 1] = tekst; }; };
  auto voegIn = [](std::size_t regel, std::string tekst) {  // becomes line regel
    return [=](Lijst& l) { l.insert(l.begin() + static_cast<std::ptrdiff_t>(regel - 1), tekst); };
  };
  auto wis = [](std::size_t regel) {
    return [=](Lijst& l) { l.erase(l.begin() + static_cast<std::ptrdiff_t>(regel - 1)); };
  };
  using E = Ernst;
  const Geval gevallen[] = {
      {"niveau geen getal", vervang(10, "x NAME Jan /Jansen/"), "Regel 10: het niveau \"x\" is geen getal.",
       E::Fout},
      {"niveau vastgeplakt", vervang(10, "1NAME Jan"), "Regel 10: het niveau \"1NAME\" is geen getal.",
       E::Fout},
      {"niveausprong", vervang(13, "3 NAME Piet"),
       "Regel 13: niveau 3 na niveau 0: een regel ligt hoogstens 1 niveau dieper dan de regel erboven.",
       E::Fout},
      {"twee cijfers", vervang(13, "12 NAME Piet"),
       "Regel 13: niveau 12 na niveau 0: een regel ligt hoogstens 1 niveau dieper dan de regel erboven.",
       E::Fout},
      {"geen tag", vervang(10, "1"), "Regel 10: na het niveau ontbreekt de tag.", E::Fout},
      {"geen tag na het id", voegIn(20, "0 @X1@"), "Regel 20: na het niveau ontbreekt de tag.", E::Fout},
      {"geen HEAD", vervang(1, "0 HAED"), "Regel 1: het bestand begint niet met 0 HEAD.", E::Fout},
      {"geen TRLR", wis(20), "Regel 19: het bestand eindigt niet met 0 TRLR.", E::Fout},
      {"na TRLR", voegIn(21, "0 @N2@ NOTE Nog een"), "Regel 21: na 0 TRLR op regel 20 volgen nog regels.",
       E::Fout},
      {"id twee keer", vervang(18, "0 @U1@ NOTE"),
       "Regel 18: het id @U1@ is al gebruikt door het record op regel 7.", E::Fout},
      {"verwijzing zonder record", vervang(6, "1 SUBM @U9@"),
       "Regel 6: verwijzing naar @U9@, maar er is geen record @U9@.", E::Fout},
      {"record zonder id", voegIn(20, "0 REPO"),
       "Regel 20: het record REPO heeft geen id (zoals @X1@), dus niets kan ernaar verwijzen.", E::Fout},
      {"notitie zonder id en tekst", voegIn(20, "0 NOTE"),
       "Regel 20: het record NOTE heeft geen id (zoals @X1@), dus niets kan ernaar verwijzen.", E::Fout},
      {"ongeldige UTF-8", vervang(10, "1 NAME J\xE9n /Jansen/"),
       "Regel 10: byte 0xE9 op positie 9 is geen teken in de tekenset UTF-8.", E::Fout},
      {"CONT onder een persoon", voegIn(10, "1 CONT tekst"),
       "Regel 10: CONT zet een tekst voort, maar regel 9 (0 @I1@ INDI) heeft geen tekst.", E::Fout},
      {"CONC onder de kop", voegIn(2, "1 conc tekst"),
       "Regel 2: CONC zet een tekst voort, maar regel 1 (0 HEAD) heeft geen tekst.", E::Fout},
      {"lange regel", vervang(10, "1 NAME " + std::string(300, 'a')),
       "Regel 10: de regel is 307 tekens lang; GEDCOM 5.5.1 staat hoogstens 255 tekens toe.",
       E::Waarschuwing},
      {"kind zonder CHIL", wis(17),
       "Regel 14: de persoon noemt gezin @F1@ (FAMC), maar dat gezin noemt de persoon niet als CHIL.",
       E::Waarschuwing},
      {"echtgenoot zonder FAMS", wis(11),
       "Regel 15: het gezin noemt @I1@ als HUSB, maar die persoon noemt het gezin niet als FAMS.",
       E::Waarschuwing},
      {"FAMS zonder HUSB", wis(16),
       "Regel 11: de persoon noemt gezin @F1@ (FAMS), maar dat gezin noemt de persoon niet als HUSB of WIFE.",
       E::Waarschuwing},
      {"spaties voor het niveau", vervang(10, "  1 NAME Jan /Jansen/"),
       "Regel 10: spaties of tabs voor het niveau.", E::Waarschuwing},
      {"kleine letters", vervang(16, "1 HUSB @i1@"),
       "Regel 16: verwijzing @i1@ is anders geschreven dan het record @I1@ (hoofdletters en kleine letters).",
       E::Waarschuwing},
      {"geen CHAR", wis(5), "Regel 1: de kop noemt geen tekenset (1 CHAR).", E::Waarschuwing},
      {"lege regel", voegIn(11, ""), "Regel 11: lege regel.", E::Waarschuwing},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Lijst l = Gaaf();
    g.wijzig(l);
    const Controle c = Controleer(l);
    ASSERT_EQ(Rapport(c), Lijst{g.bevinding});
    EXPECT_EQ(c.bevindingen[0].ernst, g.ernst);
    EXPECT_EQ(c.fouten + c.waarschuwingen, 1u);
  }
}

// What GEDCOM 7.0 allows is no finding there, and is one under 5.5.1.
TEST(BestandControleren, VolgtDeVersieVanDeKop) {
  auto bestand = [](const char* versie) {
    return Lijst{"0 HEAD",
                 "1 GEDC",
                 std::string("2 VERS ") + versie,
                 "0 @I1@ INDI",
                 "1 NAME " + std::string(280, 'b'),
                 "1 FAMC @VOID@",
                 "0 TRLR"};
  };
  const Controle zeven = Controleer(bestand("7.0"));
  EXPECT_EQ(zeven.versie, GedcomVersie::V70);
  EXPECT_TRUE(zeven.bevindingen.empty()) << testing::PrintToString(Rapport(zeven));

  const Controle oud = Controleer(bestand("5.5.1"));
  EXPECT_EQ(Rapport(oud),
            (Lijst{
                "Regel 1: de kop noemt geen tekenset (1 CHAR).",
                "Regel 5: de regel is 287 tekens lang; GEDCOM 5.5.1 staat hoogstens 255 tekens toe.",
                "Regel 6: verwijzing naar @VOID@, maar er is geen record @VOID@.",
            }));
  EXPECT_EQ(oud.fouten, 1u);
  EXPECT_EQ(oud.waarschuwingen, 2u);

  // A record without an id is one nothing points to in 7.0; in 5.5 it is an error.
  EXPECT_TRUE(Controleer({"0 HEAD", "1 GEDC", "2 VERS 7.0.14", "0 INDI", "0 TRLR"}).bevindingen.empty());
  EXPECT_EQ(Controleer({"0 HEAD", "1 GEDC", "2 VERS 5.5", "1 CHAR ASCII", "0 INDI", "0 TRLR"}).fouten, 1u);

  // 7.0 is UTF-8 without saying so; an older file without CHAR has no set to hold it to.
  EXPECT_EQ(Rapport(Controleer({"0 HEAD", "1 GEDC", "2 VERS 7.0", "1 NOTE caf\xE9", "0 TRLR"})),
            Lijst{"Regel 4: byte 0xE9 op positie 11 is geen teken in de tekenset UTF-8."});
  EXPECT_EQ(Controleer({"0 HEAD", "1 GEDC", "2 VERS 5.5", "1 NOTE caf\xE9", "0 TRLR"}).fouten, 0u);
}

// Characters, not bytes, count for the length: a UTF-8 line of 200 letters of two bytes is short.
TEST(BestandControleren, LengteInTekens) {
  std::string lang = "1 NOTE ";
  for (int i = 0; i < 200; ++i) lang += "\xC3\xA9";
  EXPECT_TRUE(Controleer({"0 HEAD", "1 CHAR UTF-8", lang, "0 TRLR"}).bevindingen.empty());
  // The same bytes in a single-byte set are 407 characters (and in ANSEL, valid ones).
  const Controle ansel = Controleer({"0 HEAD", "1 CHAR ANSEL", lang, "0 TRLR"});
  EXPECT_EQ(Rapport(ansel),
            Lijst{"Regel 3: de regel is 407 tekens lang; GEDCOM staat hoogstens 255 tekens toe."});
}

TEST(BestandControleren, BytesPerTekenset) {
  struct Geval {
    const char* tekenset;
    std::string waarde;
    std::string bevinding;  // empty: none
  } gevallen[] = {
      {"ASCII", "caf\xE9", "Regel 3: byte 0xE9 op positie 11 is geen teken in de tekenset ASCII."},
      {"ANSI", "caf\xE9", ""},
      {"ANSI", "x\x81y", "Regel 3: byte 0x81 op positie 9 is geen teken in de tekenset ANSI (Windows-1252)."},
      {"ANSEL",
       "\xE2"
       "e",
       ""},  // a combining acute before its letter
      {"ANSEL", "x\xD5", "Regel 3: byte 0xD5 op positie 9 is geen teken in de tekenset ANSEL."},
      {"IBMPC", "\x81\xFF", ""},
      {"MACINTOSH", "\xA9", ""},
      {"UTF-8", "\xC0\xAF",
       "Regel 3: byte 0xC0 op positie 8 is geen teken in de tekenset UTF-8."},  // overlong
      {"UTF-8", "\xED\xA0\x80",
       "Regel 3: byte 0xED op positie 8 is geen teken in de tekenset UTF-8."},  // surrogate
      {"UTF-8", "ab\xE2\x82",
       "Regel 3: byte 0xE2 op positie 10 is geen teken in de tekenset UTF-8."},  // cut short
      {"UTF-8", "\xF0\x9F\x98\x80", ""},
      {"ONZIN", "\xFF", ""},  // an unknown set: no judgement
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.tekenset) + " " + g.waarde);
    const Lijst r =
        Rapport(Controleer({"0 HEAD", std::string("1 CHAR ") + g.tekenset, "1 NOTE " + g.waarde, "0 TRLR"}));
    EXPECT_EQ(r, g.bevinding.empty() ? Lijst{} : Lijst{g.bevinding});
  }
}

TEST(BestandControleren, RandgevallenVanHetBestand) {
  // Empty document: one finding, on the line a user would look at first.
  EXPECT_EQ(Rapport(Controleer({})),
            Lijst{"Regel 1: het bestand is leeg: er is geen 0 HEAD en geen 0 TRLR."});
  // A Ctrl-Z after TRLR is the end-of-file mark of old DOS programs.
  EXPECT_TRUE(Controleer({"0 HEAD", "1 CHAR ASCII", "0 TRLR", "\x1A"}).bevindingen.empty());
  // Several findings on one line and around it come in line order, the errors of a line first.
  EXPECT_EQ(
      Rapport(Controleer({"", "1 CHAR ASCII", "3 @I1@", "0 TRLR", "0 TRLR"})),
      (Lijst{
          "Regel 1: het bestand begint niet met 0 HEAD.",
          "Regel 1: lege regel.",
          "Regel 3: niveau 3 na niveau 1: een regel ligt hoogstens 1 niveau dieper dan de regel erboven.",
          "Regel 3: na het niveau ontbreekt de tag.",
          "Regel 5: na 0 TRLR op regel 4 volgen nog regels.",
      }));
  // CONT under a note record with text on its line, and under an empty one, is its text; a
  // NOTE in a record is no record.
  EXPECT_TRUE(Controleer({"0 HEAD", "1 CHAR ASCII", "0 @N1@ NOTE tekst", "1 CONC meer", "0 @N2@ NOTE",
                          "1 CONT tekst", "0 @S1@ SOUR", "1 NOTE", "2 CONT tekst", "0 TRLR"})
                  .bevindingen.empty());
}

// Links that point at the wrong kind of record are named, not followed.
TEST(BestandControleren, VerkeerdSoortRecord) {
  const Controle c = Controleer({"0 HEAD", "1 CHAR ASCII", "0 @I1@ INDI", "1 FAMS @I2@", "0 @I2@ INDI",
                                 "0 @F1@ FAM", "1 CHIL @F1@", "0 TRLR"});
  EXPECT_EQ(Rapport(c), (Lijst{
                            "Regel 4: FAMS verwijst naar @I2@, maar dat record is geen gezin (FAM).",
                            "Regel 7: CHIL verwijst naar @F1@, maar dat record is geen persoon (INDI).",
                        }));
}

// Many records: every pointer finds its record however the id table has grown, and a late
// duplicate of an early id is still caught.
TEST(BestandControleren, VeleRecords) {
  Lijst l = {"0 HEAD", "1 CHAR ASCII"};
  for (int i = 0; i < 5000; ++i) {
    l.push_back("0 @S" + std::to_string(i) + "@ SOUR");
    l.push_back("1 NOTE @s" + std::to_string((i * 7919) % 5000) + "@");
  }
  l.push_back("0 @S17@ SOUR");
  l.push_back("0 TRLR");
  const Controle c = Controleer(l);
  EXPECT_EQ(c.fouten, 1u);
  EXPECT_EQ(c.waarschuwingen, 5000u);  // every pointer in lower case
  ASSERT_FALSE(c.bevindingen.empty());
  EXPECT_EQ(RapportRegel(c.bevindingen.back()),
            "Regel 10003: het id @S17@ is al gebruikt door het record op regel 37.");
}

TEST(BestandControleren, Opdracht) {
  Toestand t;
  t.werkbestand = Maak({"0 HEAD", "1 CHAR ASCII", "0 @I1@ INDI", "1 FAMS @F9@", "  1 NAME Jan", "0 TRLR"});
  t.inputbestandsnaam = "/gen/stamboom.ged";
  t.bestandIngelezen = true;
  NepOmgeving o;
  const Resultaat r = BestandControleren(t, o);
  EXPECT_EQ(r.soort, Resultaat::Soort::Rapport);
  EXPECT_EQ(r.kop, "Plovena - controle: ");
  EXPECT_EQ(test::Regels(r.rapport), (Lijst{
                                         "1 fouten, 1 waarschuwingen",
                                         "Regel 4: verwijzing naar @F9@, maar er is geen record @F9@.",
                                         "Regel 5: spaties of tabs voor het niveau.",
                                     }));
  EXPECT_EQ(r.rapportRegels, (std::vector<std::size_t>{Resultaat::kGeenRegel, 3, 4}));
  EXPECT_TRUE(r.foutenGevonden);
  ASSERT_EQ(o.balk.toningen.size(), 1u);
  EXPECT_EQ(o.balk.toningen[0].titel, "Voortgang bestand controleren");
  EXPECT_EQ(o.balk.toningen[0].maximum, 40);
  EXPECT_EQ(o.balk.verbergingen, 1);
  EXPECT_FALSE(o.balk.zichtbaar);

  // Warnings alone are no errors.
  t.werkbestand = Maak({"0 HEAD", "1 CHAR ASCII", " 0 TRLR"});
  EXPECT_FALSE(BestandControleren(t, o).foutenGevonden);

  t.werkbestand = Maak({"0 HEAD", "1 CHAR ASCII", "0 TRLR"});
  const Resultaat niets = BestandControleren(t, o);
  EXPECT_EQ(niets.soort, Resultaat::Soort::Bericht);
  EXPECT_EQ(niets.berichtSoort, BerichtSoort::Informatie);
  EXPECT_EQ(niets.tekst, "Geen fouten of waarschuwingen gevonden.");
  EXPECT_EQ(t.werkbestand.Count(), 3u);  // only read
}

// The two passes fill the bar once, on the line-driven protocol.
TEST(BestandControleren, VoortgangOverBeidePassen) {
  Lijst l = {"0 HEAD", "1 CHAR ASCII"};
  for (int i = 0; i < 1000; ++i) l.push_back("1 NOTE regel");
  l.push_back("0 TRLR");
  NepVoortgang v;
  v.Toon("x", 40);
  ControleerBestand(Maak(l), v);
  EXPECT_EQ(v.positie, 40);
  EXPECT_LE(v.stappen, 41);
  EXPECT_GE(v.stappen, 40);
}

// The GEDCOM torture-test files and the standards' sample files are sound: no finding at all,
// not even a warning. (Other programs' files do warn: pres2020 has 23 lines of up to 283
// characters, wikipedia-gods has no CHAR; queen-myheritage points to 622 families it left out,
// gensdatapro has its known level jump, willis points to a submitter @SUBM@ it calls @SUBM0000@.)
const char* const kGaaf[] = {
    "allged.ged", "maximal70.ged", "555sample16le.ged", "555sample16be.ged", "eichmann-ansel-charset.ged",
    "tgc55.ged",  "tgc55c.ged",    "tgc551.ged",        "tgc551lf.ged",
};

void ControleerGaaf(const char* naam) {
  SCOPED_TRACE(naam);
  const auto pad = echt::Zoek(naam);
  ASSERT_TRUE(pad) << echt::NietGevonden({naam});
  Werkbestand wb;
  ASSERT_FALSE(Laad(*pad, wb));
  NepVoortgang v;
  const Controle c = ControleerBestand(wb, v);
  EXPECT_TRUE(c.bevindingen.empty()) << testing::PrintToString(Rapport(c));
}

// Random lines from pieces that matter to the reading: levels, blanks, ids, tags that point,
// bytes above 0x7F, a Ctrl-Z, a line past 255 characters now and then.
std::string WillekeurigeRegel(std::mt19937& toeval) {
  static const char* const kStukken[] = {"0",
                                         "1",
                                         "2",
                                         "3",
                                         "9",
                                         "10",
                                         "00",
                                         " ",
                                         "  ",
                                         "\t",
                                         "@I1@",
                                         "@i1@",
                                         "@F1@",
                                         "@f2@",
                                         "@I2@",
                                         "@X@Y@",
                                         "@@",
                                         "@",
                                         "NAME",
                                         "FAMS",
                                         "famc",
                                         "CHIL",
                                         "HUSB",
                                         "WIFE",
                                         "CONT",
                                         "conc",
                                         "Cont",
                                         "NOTE",
                                         "SNOTE",
                                         "INDI",
                                         "FAM",
                                         "TRLR",
                                         "HEAD",
                                         "SOUR",
                                         "x",
                                         "\x1A",
                                         "\xC3\xA9",
                                         "\xE9",
                                         "\x81",
                                         "@VOID@",
                                         "abcdefghijkl",
                                         "@I1234567890@",
                                         "@i1234567890@",
                                         "@I12345678901234567@",
                                         "@i12345678901234567@"};
  std::uniform_int_distribution<std::size_t> stuk(0, std::size(kStukken) - 1), aantal(0, 6), kans(0, 99);
  std::string r;
  for (std::size_t k = aantal(toeval); k > 0; --k) {
    r += kStukken[stuk(toeval)];
    if (kans(toeval) < 70) r += ' ';
  }
  if (kans(toeval) == 0) r += std::string(260, 'a');
  return r;
}

// The walk's reading agrees with the literal one on every part, and a line the second pass
// skips is one that is neither a record line nor a pointer.
TEST(BestandControleren, SnelleLezingIsDeLetterlijke) {
  std::mt19937 toeval(20);
  for (int n = 0; n < 200000; ++n) {
    const std::string r = WillekeurigeRegel(toeval);
    SCOPED_TRACE(testing::PrintToString(r));
    const controle::Delen a = controle::Ontleed(r), b = controle::OntleedLetterlijk(r);
    ASSERT_EQ(a.leeg, b.leeg);
    ASSERT_EQ(a.voorloop, b.voorloop);
    ASSERT_EQ(a.niveauGetal, b.niveauGetal);
    ASSERT_EQ(a.niveau, b.niveau);
    ASSERT_EQ(a.niveauTekst, b.niveauTekst);
    ASSERT_EQ(a.id, b.id);
    ASSERT_EQ(a.tag, b.tag);
    ASSERT_EQ(a.waarde, b.waarde);
    if (!controle::VoorTweedePas(r)) {
      ASSERT_NE(b.niveau, 0);
      ASSERT_FALSE(!b.waarde.empty() && b.waarde.front() == '@' && b.waarde.back() == '@');
    }
  }
}

// Whole files of random lines and family links under each kind of header: the check with its
// short cuts finds what the literal check finds, in the same order.
TEST(BestandControleren, SnelleControleIsDeLetterlijke) {
  const Lijst koppen[] = {{"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"},
                          {"0 HEAD", "1 CHAR ANSEL"},
                          {"0 HEAD", "1 CHAR ASCII"},
                          {"0 HEAD", "1 CHAR ANSI"},
                          {"0 HEAD", "1 GEDC", "2 VERS 7.0"},
                          {"0 HEAD"},
                          {"1 CHAR UTF-8"}};
  std::mt19937 toeval(17);
  std::uniform_int_distribution<int> kans(0, 99), nummer(1, 40);
  for (int ronde = 0; ronde < 60; ++ronde) {
    Lijst l = koppen[static_cast<std::size_t>(ronde) % std::size(koppen)];
    for (int n = 0; n < 2000; ++n) {
      const int k = kans(toeval);
      // Some ids longer than sixteen bytes, some differing only past the eighth.
      std::string i = std::to_string(nummer(toeval)), f = std::to_string(nummer(toeval) / 3);
      if (nummer(toeval) > 30) i = (nummer(toeval) > 35 ? "1234567890123456" : "1234567") + i;
      if (k < 8)
        l.push_back("0 @I" + i + "@ INDI");
      else if (k < 12)
        l.push_back("0 @F" + f + "@ FAM");
      else if (k < 20)
        l.push_back(std::string(kans(toeval) < 50 ? "1 FAMS" : "1 FAMC") + " @F" + f + "@");
      else if (k < 30)
        l.push_back(std::string(k < 24 ? "1 HUSB" : k < 27 ? "1 WIFE" : "1 CHIL") + " @I" + i + "@");
      else
        l.push_back(WillekeurigeRegel(toeval));
    }
    if (kans(toeval) < 80) l.push_back("0 TRLR");
    SCOPED_TRACE(ronde);
    const Werkbestand wb = Maak(l);
    NepVoortgang v1, v2;
    v1.Toon("x", 40);
    v2.Toon("x", 40);
    const Controle snel = ControleerBestand(wb, v1);
    const Controle letterlijk = controle::ControleerLetterlijk(wb, v2);
    ASSERT_EQ(Rapport(snel), Rapport(letterlijk));
    for (std::size_t b = 0; b < snel.bevindingen.size(); ++b)
      ASSERT_EQ(snel.bevindingen[b].ernst, letterlijk.bevindingen[b].ernst);
    EXPECT_EQ(snel.fouten, letterlijk.fouten);
    EXPECT_EQ(snel.waarschuwingen, letterlijk.waarschuwingen);
    EXPECT_EQ(v1.stappen, v2.stappen);
  }
}

TEST(BestandControleren, EchteBestanden) {
  for (const auto* naam : echt::Kies(kGaaf, true)) ControleerGaaf(*naam);

  // An HTML page saved as .ged is all errors, and the check gets through it.
  const auto html = echt::Zoek("not-gedcom-html-page.ged");
  ASSERT_TRUE(html);
  Werkbestand wb;
  ASSERT_FALSE(Laad(*html, wb));
  NepVoortgang v;
  const Controle c = ControleerBestand(wb, v);
  EXPECT_GT(c.fouten, 100u);
  const Lijst r = Rapport(c);
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[0], "Regel 1: het bestand begint niet met 0 HEAD.");
  EXPECT_EQ(r[2], "Regel 2: het niveau \"<!DOCTYPE\" is geen getal.");
  EXPECT_NE(std::find(r.end() - 3, r.end(), "Regel 480: het bestand eindigt niet met 0 TRLR."), r.end());
}

TEST(BestandControleren, EchteBestandenBuiten) {
  const auto namen = echt::Kies(kGaaf, false);
  if (const auto weg = echt::Ontbrekend(namen); !weg.empty()) GTEST_SKIP() << echt::NietGevonden(weg);
  for (const auto* naam : namen) ControleerGaaf(*naam);
}

}  // namespace
}  // namespace plovena
