/*
 * Tests for the file check. Each test builds a workfile from plain strings, runs ControleerBestand
 * with a fake progress bar and compares the report lines that RapportRegel writes with the exact
 * expected texts. Most cases damage a sound 5.5.1 file in one place, or add lines just before its
 * 0 TRLR. Others load sample files from disk, check the command's report head, its kind filter and
 * its progress bar, or compare the fast line reading and the fast check with their literal
 * counterparts on randomly built lines and files. The findings' pieces point into the workfile's
 * lines, so every Werkbestand is kept alive until its report has been written.
 */
#include "commands/inspect/controle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "commands/inspect/controledelen.h"
#include "document/werkbestand.h"
#include "document/zichtbaar.h"
#include "nepomgeving.h"
#include "testbestanden.h"

namespace plovena {
namespace {

namespace echt = test::echt;
using test::NepOmgeving;
using test::NepVoortgang;
using Lijst = std::vector<std::string>;

// Each string becomes one line of the workfile, in order.
Werkbestand Maak(const Lijst& regels) {
  Werkbestand wb;
  for (const auto& r : regels) wb.VoegToe(r);
  return wb;
}

// The progress reported during the check is thrown away.
Controle Controleer(const Lijst& regels) {
  NepVoortgang v;
  return ControleerBestand(Maak(regels), v);
}

// Every finding as the report shows it.
Lijst Rapport(const Lijst& regels) {
  // The workfile stays alive in this scope while the report lines are written, because the
  // findings' pieces point into its lines.
  const Werkbestand wb = Maak(regels);
  NepVoortgang v;
  const Controle c = ControleerBestand(wb, v);
  Lijst uit;
  for (const auto& b : c.bevindingen) uit.push_back(RapportRegel(wb, c, b));
  return uit;
}
// For a check already run, when the caller needs the Controle as well.
Lijst Rapport(const Werkbestand& wb, const Controle& c) {
  Lijst uit;
  for (const auto& b : c.bevindingen) uit.push_back(RapportRegel(wb, c, b));
  return uit;
}

// A small sound 5.5.1 file: a submitter, a couple with a child, notes.
Lijst Gaaf() {
  // The comments give the one-based line numbers that the cases below name.
  return {
      "0 HEAD",                  // 1
      "1 SOUR Plovena",          // 2
      "1 GEDC",                  // 3
      "2 VERS 5.5.1",            // 4
      "2 FORM LINEAGE-LINKED",   // 5
      "1 CHAR UTF-8",            // 6
      "1 SUBM @U1@",             // 7
      "0 @U1@ SUBM",             // 8
      "1 NAME Jan",              // 9
      "0 @I1@ INDI",             // 10
      "1 NAME Jan /Jansen/",     // 11
      "1 SEX M",                 // 12
      "1 FAMS @F1@",             // 13
      "0 @I2@ INDI",             // 14
      "1 NAME Piet /Jansen/",    // 15
      "1 BIRT",                  // 16
      "2 DATE 12 MAR 1890",      // 17
      "1 FAMC @F1@",             // 18
      "0 @F1@ FAM",              // 19
      "1 HUSB @I1@",             // 20
      "1 CHIL @I2@",             // 21
      "1 NOTE Een notitie",      // 22
      "2 CONT die verder gaat",  // 23
      "0 @N1@ NOTE",             // 24
      "1 CONT Een notitie",      // 25
      "0 TRLR",                  // 26
  };
}

TEST(BestandControleren, GaafBestandGeeftNiets) {
  const Controle c = Controleer(Gaaf());
  EXPECT_EQ(c.versie, GedcomVersie::V551);
  EXPECT_EQ(Rapport(Gaaf()), Lijst{});
}

using Wijziging = std::function<void(Lijst&)>;
// Line numbers here count from one, as in the report.
Wijziging Vervang(std::size_t regel, std::string tekst) {
  return [=](Lijst& l) { l[regel - 1] = tekst; };
}
// The line that stood at regel and all lines after it move down one.
Wijziging VoegIn(std::size_t regel, std::string tekst) {  // becomes line regel
  return [=](Lijst& l) { l.insert(l.begin() + static_cast<std::ptrdiff_t>(regel - 1), tekst); };
}
Wijziging Wis(std::size_t regel) {
  return [=](Lijst& l) { l.erase(l.begin() + static_cast<std::ptrdiff_t>(regel - 1)); };
}
Wijziging En(std::vector<Wijziging> w) {  // applied from the last to the first
  return [=](Lijst& l) {
    for (auto i = w.rbegin(); i != w.rend(); ++i) (*i)(l);
  };
}

// Each case damages the sound file in one place and expects exactly these findings there, and
// together the cases name every kind of the table.
TEST(BestandControleren, EenGebrekPerSoort) {
  struct Geval {
    Wijziging wijzig;
    Lijst bevindingen;
  };
  // "1 NOTE " plus 300 bytes makes a 307-byte line, past the 255 that 5.5.1 allows.
  const std::string lang(300, 'a');
  // Each case lists all findings the check must give, in report order. A single change can give
  // two findings, as a level of 100 does.
  const Geval gevallen[] = {
      {VoegIn(12, ""), {"Regel 12 [lege-regel]: lege regel."}},
      {Vervang(11, "  1 NAME Jan /Jansen/"), {"Regel 11 [spaties-voor-niveau]: spaties of tabs voor het niveau."}},
      {Vervang(11, "x NAME Jan"), {"Regel 11 [niveau-geen-getal]: het niveau \"x\" is geen getal."}},
      {Vervang(11, "1NAME Jan"), {"Regel 11 [niveau-geen-getal]: het niveau \"1NAME\" is geen getal."}},
      // An ESC before the level is no blank: the level is not read past it, and shown escaped.
      {Vervang(11, "\x1b[2J1 NAME Jan"), {"Regel 11 [niveau-geen-getal]: het niveau \"\\x1b[2J1\" is geen getal."}},
      {Vervang(11, "01 NAME Jan /Jansen/"), {"Regel 11 [niveau-voorloopnul]: het niveau \"01\" begint met een 0."}},
      {Vervang(17, "100 DATE 12 MAR 1890"),
       {"Regel 17 [niveau-boven-99]: niveau 100 is hoger dan 99.",
        "Regel 17 [niveausprong]: niveau 100 na niveau 1: een regel ligt hoogstens 1 niveau dieper dan de regel "
        "erboven."}},
      {Vervang(15, "3 NAME Piet"),
       {"Regel 15 [niveausprong]: niveau 3 na niveau 0: een regel ligt hoogstens 1 niveau dieper dan de regel "
        "erboven."}},
      {Vervang(11, "1"), {"Regel 11 [geen-tag]: na het niveau ontbreekt de tag."}},
      {VoegIn(26, "0 @X1@"), {"Regel 26 [geen-tag]: na het niveau ontbreekt de tag."}},
      {Vervang(11, "1  NAME Jan /Jansen/"),
       {"Regel 11 [spaties-tussen-delen]: meer dan een spatie tussen niveau, id en tag."}},
      {VoegIn(1, "0 @N0@ NOTE tekst"), {"Regel 1 [begint-niet-met-head]: het bestand begint niet met 0 HEAD."}},
      {VoegIn(26, "0 HEAD"), {"Regel 26 [tweede-head]: een tweede 0 HEAD; de kop begint op regel 1."}},
      {Wis(26), {"Regel 25 [eindigt-niet-met-trlr]: het bestand eindigt niet met 0 TRLR."}},
      {VoegIn(27, "0 @N2@ NOTE Nog een"), {"Regel 27 [na-trlr]: na 0 TRLR op regel 26 volgen nog regels."}},
      {Vervang(22, "1 NOTE " + lang),
       {"Regel 22 [lange-regel]: de regel is 307 tekens lang; GEDCOM 5.5.1 staat hoogstens 255 tekens toe."}},
      {Vervang(11, "1 NAME " + lang),
       {"Regel 11 [lange-regel-zonder-conc]: de regel is 307 tekens lang; GEDCOM 5.5.1 staat hoogstens 255 "
        "tekens toe."}},
      {Vervang(24, "0 @N1 NOTE"), {"Regel 24 [id-open]: het id \"@N1\" wordt niet met @ afgesloten."}},
      {Vervang(11, "1 @X1@ NAME Jan"),
       {"Regel 11 [id-buiten-record]: het id @X1@ staat op een regel boven niveau 0; alleen een recordregel heeft "
        "een id."}},
      {Vervang(24, "0 @N12345678901234567890@ NOTE"),
       {"Regel 24 [id-te-lang]: het id @N12345678901234567890@ is 23 tekens lang; GEDCOM 5.5.1 staat hoogstens 22 "
        "tekens toe."}},
      {VoegIn(26, "0 REPO"),
       {"Regel 26 [record-zonder-id]: het record REPO heeft geen id (zoals @X1@), dus niets kan ernaar "
        "verwijzen."}},
      {VoegIn(26, "0 NOTE"),
       {"Regel 26 [record-zonder-id]: het record NOTE heeft geen id (zoals @X1@), dus niets kan ernaar "
        "verwijzen."}},
      {Vervang(24, "0 @U1@ NOTE"), {"Regel 24 [dubbel-id]: het id @U1@ is al gebruikt door het record op regel 8."}},
      {Vervang(16, "1 BI-RT"), {"Regel 16 [tag-tekens]: de tag \"BI-RT\" heeft andere tekens dan letters, cijfers en _."}},
      // A NUL ending a tag is no zero fill: this is not SEX.
      {Vervang(12, std::string("1 SEX\0 M", 8)),
       {"Regel 12 [tag-tekens]: de tag \"SEX\\x00\" heeft andere tekens dan letters, cijfers en _."}},
      {Vervang(16, "1 _" + std::string(31, 'X')),
       {"Regel 16 [tag-te-lang]: de tag \"_XXXXXXXXXXXXXXXXXXXXXXX...\" is 32 tekens lang; een tag heeft er "
        "hoogstens 31."}},
      {Vervang(16, "1 birt"), {"Regel 16 [tag-kleine-letters]: de tag birt staat in kleine letters."}},
      {Vervang(16, "1 GEBO"),
       {"Regel 16 [onbekende-tag]: de tag GEBO komt in GEDCOM 5.5.1 niet voor; een eigen tag begint met _."}},
      {VoegIn(26, "0 @X1@ PLAATS"),
       {"Regel 26 [onbekende-tag]: de tag PLAATS komt in GEDCOM 5.5.1 niet voor; een eigen tag begint met _."}},
      {Wis(6), {"Regel 1 [kop-zonder-char]: de kop noemt geen tekenset (1 CHAR)."}},
      {Wis(2), {"Regel 1 [kop-onvolledig]: de kop mist 1 SOUR."}},
      {Wis(5), {"Regel 3 [kop-onvolledig]: de kop mist 2 FORM onder 1 GEDC."}},
      {Vervang(7, "1 SUBM Jan"),
       {"Regel 7 [kop-subm-geen-verwijzing]: 1 SUBM \"Jan\" verwijst niet naar een record (zoals @U1@)."}},
      {Vervang(6, "1 CHAR ANSI"), {"Regel 6 [char-onbekend]: de tekenset \"ANSI\" komt in GEDCOM 5.5.1 niet voor."}},
      {Vervang(6, "1 CHAR UNICODE"),
       {"Regel 6 [char-strijdig]: 1 CHAR noemt \"UNICODE\" (UTF-16), maar het bestand heeft 8 bits per teken."}},
      {En({Vervang(6, "1 CHAR ANSEL"), Vervang(11, "1 NAME J\xC3\xA9n /Jansen/")}),
       {"Regel 6 [char-strijdig]: 1 CHAR noemt \"ANSEL\", maar elke byte boven 0x7F is geldige UTF-8 (het eerst "
        "op regel 11): het bestand is waarschijnlijk UTF-8."}},
      {Vervang(11, "1 NAME J\xE9n /Jansen/"),
       {"Regel 11 [byte-ongeldig]: byte 0xE9 op positie 9 is geen teken in de tekenset UTF-8."}},
      {Vervang(11, "1 NAME Jan\x1b]0;x\x07 /Jansen/"), {"Regel 11 [stuurteken]: stuurteken \\x1b op positie 11."}},
      {VoegIn(11, "1 CONT tekst"),
       {"Regel 11 [vervolg-zonder-tekst]: CONT zet een tekst voort, maar regel 10 (0 @I1@ INDI) heeft geen "
        "tekst."}},
      {VoegIn(2, "1 CONC tekst"),
       {"Regel 2 [vervolg-zonder-tekst]: CONC zet een tekst voort, maar regel 1 (0 HEAD) heeft geen tekst."}},
      {VoegIn(18, "3 CONC 1891"),
       {"Regel 18 [vervolg-zonder-tekst]: CONC zet een tekst voort, maar regel 17 (2 DATE) heeft geen tekst die "
        "voortgezet kan worden."}},
      {VoegIn(24, "1 CONT nog meer"),
       {"Regel 24 [vervolg-te-laag]: CONT ligt een niveau te laag: het zet de tekst van regel 22 (1 NOTE) voort "
        "en hoort op niveau 2."}},
      {Vervang(7, "1 SUBM @U9@"),
       {"Regel 7 [verwijzing-zonder-record]: verwijzing naar @U9@, maar er is geen record @U9@."}},
      {Vervang(7, "1 SUBM @U1:ELDERS@"),
       {"Regel 7 [verwijzing-naar-ander-bestand]: verwijzing @U1:ELDERS@ wijst naar een ander bestand; dat record "
        "wordt niet gezocht."}},
      {Vervang(20, "1 HUSB @i1@"),
       {"Regel 20 [verwijzing-hoofdletters]: verwijzing @i1@ is anders geschreven dan het record @I1@ "
        "(hoofdletters en kleine letters)."}},
      {Vervang(13, "1 FAMS @I2@"),
       {"Regel 13 [verkeerd-soort-record]: FAMS verwijst naar @I2@, maar dat record is geen gezin (FAM).",
        "Regel 20 [enkelzijdige-husb]: het gezin noemt @I1@ als HUSB, maar die persoon noemt het gezin niet als "
        "FAMS."}},
      {Wis(20),
       {"Regel 13 [enkelzijdige-fams]: de persoon noemt gezin @F1@ (FAMS), maar dat gezin noemt de persoon niet "
        "als HUSB of WIFE."}},
      {Wis(21),
       {"Regel 18 [enkelzijdige-famc]: de persoon noemt gezin @F1@ (FAMC), maar dat gezin noemt de persoon niet "
        "als CHIL."}},
      {Wis(13),
       {"Regel 19 [enkelzijdige-husb]: het gezin noemt @I1@ als HUSB, maar die persoon noemt het gezin niet als "
        "FAMS."}},
      {En({Vervang(12, "1 SEX F"), Wis(13), Vervang(20, "1 WIFE @I1@")}),
       {"Regel 19 [enkelzijdige-wife]: het gezin noemt @I1@ als WIFE, maar die persoon noemt het gezin niet als "
        "FAMS."}},
      {Wis(18),
       {"Regel 20 [enkelzijdige-chil]: het gezin noemt @I2@ als CHIL, maar die persoon noemt het gezin niet als "
        "FAMC."}},
      {VoegIn(22, "1 CHIL @I2@"), {"Regel 22 [dubbele-koppeling]: CHIL @I2@ staat al op regel 21."}},
      {En({VoegIn(19, "0 @I3@ INDI"), VoegIn(19, "1 FAMS @F1@"), VoegIn(22, "1 HUSB @I3@")}),
       {"Regel 24 [tweede-echtgenoot]: het gezin noemt al een HUSB op regel 22."}},
      {VoegIn(14, "1 FAMC @F1@"),
       {"Regel 14 [echtgenoot-en-kind]: de persoon is kind en (op regel 13) echtgenoot in hetzelfde gezin @F1@.",
        "Regel 14 [enkelzijdige-famc]: de persoon noemt gezin @F1@ (FAMC), maar dat gezin noemt de persoon niet "
        "als CHIL."}},
      {Vervang(18, "1 FAMC F1"),
       {"Regel 18 [koppeling-zonder-verwijzing]: FAMC \"F1\" is geen verwijzing naar een record (zoals @F1@).",
        "Regel 21 [enkelzijdige-chil]: het gezin noemt @I2@ als CHIL, maar die persoon noemt het gezin niet als "
        "FAMC."}},
      {Vervang(12, "1 SEX F"),
       {"Regel 20 [geslacht-strijdig]: HUSB verwijst naar @I1@, maar die persoon heeft SEX F."}},
      // I1 is the child of F2, whose husband I2 is the child of F1, whose husband is I1.
      {En({VoegIn(14, "1 FAMC @F2@"), VoegIn(19, "1 FAMS @F2@"), VoegIn(26, "0 @F2@ FAM"),
           VoegIn(26, "1 HUSB @I2@"), VoegIn(26, "1 CHIL @I1@")}),
       {"Regel 10 [eigen-voorouder]: de persoon @I1@ is zijn eigen voorouder (via FAMC en HUSB of WIFE; de kring "
        "sluit op regel 13)."}},
      {Vervang(17, "2 DATE 12-3-1890"),
       {"Regel 17 [datum-ongeldig]: de datum \"12-3-1890\" volgt de datumregels van GEDCOM 5.5.1 niet."}},
      {Vervang(12, "1 SEX Man"),
       {"Regel 12 [geslacht-ongeldig]: SEX \"Man\" komt in GEDCOM 5.5.1 niet voor (wel M, F, U)."}},
  };
  // Kinds that a sound 5.5.1 file cannot show this way are tested in other tests. They are put
  // here so that the final check over the whole table still holds.
  std::set<std::string> gezien = {"leeg-bestand", "geen-gedcom", "id-tekens", "conc-in-70"};  // tested apart
  for (const Geval& g : gevallen) {
    Lijst l = Gaaf();
    g.wijzig(l);
    // Failures name the case by its first expected finding.
    SCOPED_TRACE(g.bevindingen.front());
    const Werkbestand wb = Maak(l);
    NepVoortgang v;
    const Controle c = ControleerBestand(wb, v);
    // An unexpected report stops this case, so the severity and code checks below run only on the
    // expected findings.
    ASSERT_EQ(Rapport(wb, c), g.bevindingen);
    for (const Bevinding& b : c.bevindingen) {
      // Every damaged file still declares 5.5.1, so each finding's severity must match the table
      // for that version.
      EXPECT_EQ(b.ernst, ErnstIn(b.soort, GedcomVersie::V551));
      gezien.insert(std::string(Info(b.soort).code));
      // Findings quote the file's text, never a control character itself.
      EXPECT_FALSE(HeeftStuurteken(RapportRegel(wb, c, b)));
    }
  }
  // A kind added to the table without a case here, or in the set above, fails this check.
  for (const SoortInfo& s : Soorten()) EXPECT_TRUE(gezien.contains(std::string(s.code))) << s.code;
}

// What one version allows another forbids: the same defect under 5.5.1 and under 7.0. Each row
// adds its lines before 0 TRLR of a sound file of that version; the finding is on the first.
TEST(BestandControleren, VolgtDeVersieVanDeKop) {
  // A minimal 7.0 file: header, one person and TRLR.
  const Lijst zeven = {"0 HEAD", "1 GEDC", "2 VERS 7.0", "0 @I1@ INDI", "1 NAME Jan", "0 TRLR"};
  struct Geval {
    Lijst regels;
    const char* code;  // empty: no finding
    // nullopt under a version means that no finding at all is expected there.
    std::optional<Ernst> oud, nieuw;
  };
  using E = Ernst;
  const Geval gevallen[] = {
      {{""}, "lege-regel", E::Waarschuwing, E::Fout},
      {{" 0 @N9@ NOTE x"}, "spaties-voor-niveau", E::Waarschuwing, E::Fout},
      {{"0  @N9@ NOTE x"}, "spaties-tussen-delen", E::Waarschuwing, E::Fout},
      {{"0 @N9@ NOTE x", "1 CONC y"}, "conc-in-70", std::nullopt, E::Fout},
      {{"0 @n9@ NOTE x"}, "id-tekens", std::nullopt, E::Fout},
      {{"0 @N_9_MET_EEN_HEEL_LANG_ID@ NOTE x"}, "id-te-lang", E::Fout, std::nullopt},
      {{"0 @N9@ NOTE " + std::string(260, 'x')}, "lange-regel", E::Waarschuwing, std::nullopt},
      {{"0 @I9@ INDI", "1 SEX X"}, "geslacht-ongeldig", E::Fout, std::nullopt},
      {{"0 @I9@ INDI", "1 SEX m"}, "geslacht-ongeldig", std::nullopt, E::Fout},
      {{"0 @I9@ INDI", "1 BIRT", "2 DATE 1 JAN 1900 BCE"}, "datum-ongeldig", E::Fout, std::nullopt},
      {{"0 @I9@ INDI", "1 BIRT", "2 DATE abt 1900"}, "datum-ongeldig", std::nullopt, E::Fout},
      {{"0 @I9@ INDI", "1 BIRT", "2 DATE 1815/16"}, "datum-ongeldig", std::nullopt, E::Fout},
      {{"0 @I9@ INDI", "1 birt"}, "tag-kleine-letters", E::Waarschuwing, E::Fout},
      {{"0 @I9@ INDI", "1 _eigen x"}, "tag-kleine-letters", std::nullopt, E::Fout},
      {{"0 @I9@ INDI", "1 EXID 123"}, "onbekende-tag", E::Fout, std::nullopt},
      {{"0 @I9@ INDI", "1 AFN 123"}, "onbekende-tag", std::nullopt, E::Fout},
      {{"0 @I9@ INDI", "1 FAMC @VOID@"}, "verwijzing-zonder-record", E::Fout, std::nullopt},
      {{"0 REPO"}, "record-zonder-id", E::Fout, std::nullopt},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.regels.front());
    for (const bool is70 : {false, true}) {
      // Every row runs once against the 5.5.1 file and once against the 7.0 file.
      Lijst l = is70 ? zeven : Gaaf();
      // The zero-based index of 0 TRLR before the insertion, which becomes the index of the first
      // inserted line. For Gaaf that is 25.
      const std::size_t plek = l.size() - 1;
      // The rows go in just before the last line, 0 TRLR.
      l.insert(l.end() - 1, g.regels.begin(), g.regels.end());
      const Controle c = Controleer(l);
      const std::optional<Ernst> verwacht = is70 ? g.nieuw : g.oud;
      if (!verwacht) {
        EXPECT_EQ(c.bevindingen.size(), 0u) << is70;
        continue;
      }
      ASSERT_EQ(c.bevindingen.size(), 1u) << is70;
      EXPECT_EQ(Info(c.bevindingen[0].soort).code, g.code) << is70;
      EXPECT_EQ(c.bevindingen[0].ernst, *verwacht) << is70;
      // For a row of several lines the finding is expected on the last inserted one. For example,
      // INDI, BIRT and DATE give plek + 2.
      EXPECT_EQ(c.bevindingen[0].regel, plek + (g.regels.size() > 1 ? g.regels.size() - 1 : 0)) << is70;
    }
  }
  // A file that declares no version: what only a version forbids is a warning.
  const Controle zonder = Controleer({"0 HEAD", "1 SOUR x", "1 CHAR ASCII", "0 @I1@ INDI", "1 GEBO", "0 TRLR"});
  EXPECT_EQ(zonder.versie, GedcomVersie::Onbekend);
  // The three findings are the missing SUBM, the missing GEDC and the tag GEBO, and all of them
  // must be warnings.
  ASSERT_EQ(zonder.bevindingen.size(), 3u);  // no SUBM, no GEDC, GEBO
  for (const Bevinding& b : zonder.bevindingen) EXPECT_EQ(b.ernst, Ernst::Waarschuwing);
}

// What is allowed must stay free of findings: ids with spaces (5.5.1), every form of date, a
// pointer to another file no missing record.
TEST(BestandControleren, GeenValsAlarm) {
  Lijst l = Gaaf();
  // The id "@N 1@" holds a space, and the NOTE line points to it. Neither may give a finding.
  l.insert(l.end() - 1, {"0 @N 1@ NOTE Met spatie", "0 @I3@ INDI", "1 NOTE @N 1@", "1 BIRT"});
  // Each date goes in as another DATE under the "1 BIRT" of I3.
  for (const char* datum :
       {"ABT 1900", "abt 1900", "BET 1900 AND 1910", "FROM 1900 TO 1910", "FROM 1900", "TO 1900", "BEF JAN 1900",
        "AFT 5 JAN 1900", "CAL 1900", "EST 1900", "INT 1900 (ongeveer)", "(onbekend)", "1815/16", "100 B.C.",
        "@#DJULIAN@ 1 JAN 1700", "@#DHEBREW@ 2 TVT 5758", "@#DFRENCH R@ 11 NIVO 0006", "2 TVT 5758", "  5 AUG 1901",
        "2 Oct 2019", "800", "12 MAR 1637/1638"})
    l.insert(l.end() - 1, std::string("2 DATE ") + datum);
  // Both the ids with spaces and every date form above must pass without findings.
  EXPECT_EQ(Rapport(l), Lijst{});

  // 7.0's own grammar.
  Lijst z = {"0 HEAD", "1 GEDC", "2 VERS 7.0", "0 @I1@ INDI", "1 SEX X", "1 BIRT"};
  // These 7.0 forms include ones that 5.5.1 writes differently, such as BCE and calendar names
  // without @#D.
  for (const char* datum : {"1900", "JAN 1900", "1 JAN 1900", "ABT 1900", "BET 1900 AND 1910", "FROM 1900 TO 1910",
                            "TO 1900", "JULIAN 1 JAN 1700", "HEBREW 2 TVT 5758", "FRENCH_R 11 NIVO 6", "44 BCE",
                            "_MAYA 1 _POP 500", "BEF 1 FEB 10 BCE"})
    z.push_back(std::string("2 DATE ") + datum);
  // TRLR is added only after all dates, so it stays the last line.
  z.push_back("0 TRLR");
  EXPECT_EQ(Rapport(z), Lijst{});

  // Dates that break the rules.
  for (const char* datum : {"9-10-2015", "17 November 2007", "1908 ?", "5 JAN", "BET 1900", "ABT", "1900 or 1901",
                            "@#DONBEKEND@ 1900", "(half"}) {
    Lijst fout = Gaaf();
    fout[16] = std::string("2 DATE ") + datum;
    const Controle c = Controleer(fout);
    // Each wrong date must give exactly one finding, and it must be a date finding.
    ASSERT_EQ(c.bevindingen.size(), 1u) << datum;
    EXPECT_EQ(c.bevindingen[0].soort, BevindingSoort::DatumOngeldig) << datum;
  }
}

TEST(BestandControleren, BytesPerTekenset) {
  struct Geval {
    const char* tekenset;
    std::string waarde;
    // An empty expected text means the byte check gives nothing here.
    std::string bevinding;  // empty: none
  } gevallen[] = {
      {"ASCII", "caf\xE9", "Regel 3 [byte-ongeldig]: byte 0xE9 op positie 11 is geen teken in de tekenset ASCII."},
      {"ANSI", "caf\xE9", ""},
      {"ANSI", "x\x81y",
       "Regel 3 [byte-ongeldig]: byte 0x81 op positie 9 is geen teken in de tekenset ANSI (Windows-1252)."},
      {"ANSEL",
       "\xE2"
       "e",
       ""},  // a combining acute before its letter
      {"ANSEL", "x\xD5", "Regel 3 [byte-ongeldig]: byte 0xD5 op positie 9 is geen teken in de tekenset ANSEL."},
      {"IBMPC", "\x81\xFF", ""},
      {"MACINTOSH", "\xA9", ""},
      {"UTF-8", "\xC0\xAF",
       "Regel 3 [byte-ongeldig]: byte 0xC0 op positie 8 is geen teken in de tekenset UTF-8."},  // overlong
      {"UTF-8", "\xED\xA0\x80",
       "Regel 3 [byte-ongeldig]: byte 0xED op positie 8 is geen teken in de tekenset UTF-8."},  // surrogate
      {"UTF-8", "ab\xE2\x82",
       "Regel 3 [byte-ongeldig]: byte 0xE2 op positie 10 is geen teken in de tekenset UTF-8."},  // cut short
      {"UTF-8", "\xF0\x9F\x98\x80", ""},
      {"ONZIN", "\xFF", ""},  // an unknown set: no judgement
      // IBM PC and Macintosh have a character for every byte, but bytes that are all UTF-8 say
      // the CHAR line is wrong.
      {"IBMPC", "caf\xC3\xA9",
       "Regel 2 [char-strijdig]: 1 CHAR noemt \"IBMPC\", maar elke byte boven 0x7F is geldige UTF-8 (het eerst op "
       "regel 3): het bestand is waarschijnlijk UTF-8."},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.tekenset) + " " + g.waarde);
    // Positions count bytes from one. In "1 NOTE caf\xE9", "1 NOTE " takes 7 bytes and "caf" 3, so
    // 0xE9 stands at position 11.
    Lijst r = Rapport({"0 HEAD", std::string("1 CHAR ") + g.tekenset, "1 NOTE " + g.waarde, "0 TRLR"});
    // Only the byte findings: the rest of this header is incomplete on purpose.
    std::erase_if(r, [](const std::string& s) { return s.find("[byte-") == s.npos && s.find("[char-strijdig") == s.npos; });
    // The report must hold exactly that one finding, or nothing.
    EXPECT_EQ(r, g.bevinding.empty() ? Lijst{} : Lijst{g.bevinding});
  }
}

TEST(BestandControleren, RandgevallenVanHetBestand) {
  // Empty document: one finding, on the line a user would look at first.
  EXPECT_EQ(Rapport({}), Lijst{"Regel 1 [leeg-bestand]: het bestand is leeg: er is geen 0 HEAD en geen 0 TRLR."});
  // A Ctrl-Z after TRLR, on its line or on a line of its own, is the end-of-file mark of old DOS programs.
  Lijst dos = Gaaf();
  // A line holding only Ctrl-Z after TRLR must give no finding.
  dos.push_back("\x1A");
  EXPECT_EQ(Rapport(dos), Lijst{});
  dos.pop_back();
  // The same mark at the end of the TRLR line itself must give no finding either.
  dos.back() += "\x1A";
  EXPECT_EQ(Rapport(dos), Lijst{});
  // Several findings on one line and around it come in line order, the errors of a line first
  // (without a version, an id on a deeper line is only a warning).
  EXPECT_EQ(Rapport({"", "1 CHAR ASCII", "3 @I1@", "0 TRLR", "0 TRLR"}),
            (Lijst{
                "Regel 1 [begint-niet-met-head]: het bestand begint niet met 0 HEAD.",
                "Regel 1 [lege-regel]: lege regel.",
                "Regel 3 [niveausprong]: niveau 3 na niveau 1: een regel ligt hoogstens 1 niveau dieper dan de regel "
                "erboven.",
                "Regel 3 [geen-tag]: na het niveau ontbreekt de tag.",
                "Regel 3 [id-buiten-record]: het id @I1@ staat op een regel boven niveau 0; alleen een recordregel "
                "heeft een id.",
                "Regel 5 [na-trlr]: na 0 TRLR op regel 4 volgen nog regels.",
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
  const Werkbestand wb = Maak(l);
  NepVoortgang v;
  const Controle c = ControleerBestand(wb, v);
  EXPECT_EQ(c.perSoort[static_cast<std::size_t>(BevindingSoort::DubbelId)], 1u);
  // Each lower-case pointer matches its record only when case is ignored, so each of the 5000
  // gives one finding.
  EXPECT_EQ(c.perSoort[static_cast<std::size_t>(BevindingSoort::VerwijzingHoofdletters)], 5000u);
  ASSERT_FALSE(c.bevindingen.empty());
  EXPECT_EQ(RapportRegel(wb, c, c.bevindingen.back()),
            "Regel 10003 [dubbel-id]: het id @S17@ is al gebruikt door het record op regel 37.");
}

TEST(BestandControleren, Opdracht) {
  Toestand t;
  // The findings are three missing header parts, a pointer to a missing @F9@, and two NAME lines
  // with leading blanks.
  t.werkbestand = Maak({"0 HEAD", "1 CHAR ASCII", "0 @I1@ INDI", "1 FAMS @F9@", "  1 NAME Jan", "1 NAME Piet",
                        "  1 NAME Klaas", "0 TRLR"});
  t.inputbestandsnaam = "/gen/stamboom.ged";
  t.bestandIngelezen = true;
  NepOmgeving o;
  // BestandControleren reports on the workfile in t, and the fake environment records what the
  // progress bar did.
  const Resultaat r = BestandControleren(t, o);
  EXPECT_EQ(r.soort, Resultaat::Soort::Rapport);
  EXPECT_EQ(r.kop, "Plovena - controle: ");
  EXPECT_EQ(test::Regels(r.rapport),
            (Lijst{
                "1 fout, 5 waarschuwingen",
                "[verwijzing-zonder-record] 1 fout, herstel: keuze",
                "[spaties-voor-niveau] 2 waarschuwingen, herstel: automatisch",
                "[kop-onvolledig] 3 waarschuwingen, herstel: automatisch",
                "Regel 1 [kop-onvolledig]: de kop mist 1 SOUR.",
                "Regel 1 [kop-onvolledig]: de kop mist 1 SUBM.",
                "Regel 1 [kop-onvolledig]: de kop mist 1 GEDC.",
                "Regel 4 [verwijzing-zonder-record]: verwijzing naar @F9@, maar er is geen record @F9@.",
                "Regel 5 [spaties-voor-niveau]: spaties of tabs voor het niveau.",
                "Regel 7 [spaties-voor-niveau]: spaties of tabs voor het niveau.",
            }));
  // The head names no line; every finding its own.
  constexpr std::size_t G = Resultaat::kGeenRegel;
  // The four head lines name no line. Each finding names its own zero-based line, so three head
  // findings give 0, 0, 0, and @F9@ gives 3.
  EXPECT_EQ(r.rapportRegels, (std::vector<std::size_t>{G, G, G, G, 0, 0, 0, 3, 4, 6}));
  EXPECT_TRUE(r.foutenGevonden);
  ASSERT_EQ(o.balk.toningen.size(), 1u);
  EXPECT_EQ(o.balk.toningen[0].titel, "Voortgang bestand controleren");
  // The progress bar is shown once with a maximum of 40.
  EXPECT_EQ(o.balk.toningen[0].maximum, 40);
  // The bar is hidden once when the check ends.
  EXPECT_EQ(o.balk.verbergingen, 1);
  EXPECT_FALSE(o.balk.zichtbaar);

  // --soort: only those kinds, in the summary too; warnings alone are no errors.
  o.soorten = "spaties-voor-niveau,lege-regel";
  const Resultaat w = BestandControleren(t, o);
  EXPECT_EQ(test::Regels(w.rapport),
            (Lijst{"0 fouten, 2 waarschuwingen", "[spaties-voor-niveau] 2 waarschuwingen, herstel: automatisch",
                   "Regel 5 [spaties-voor-niveau]: spaties of tabs voor het niveau.",
                   "Regel 7 [spaties-voor-niveau]: spaties of tabs voor het niveau."}));
  // Warnings alone do not set foutenGevonden.
  EXPECT_FALSE(w.foutenGevonden);
  o.soorten = "lege-regel";
  const Resultaat niets = BestandControleren(t, o);
  // When the filter leaves no finding, the result is a message instead of a report.
  EXPECT_EQ(niets.soort, Resultaat::Soort::Bericht);
  EXPECT_EQ(niets.berichtSoort, BerichtSoort::Informatie);
  EXPECT_EQ(niets.tekst, "Geen fouten of waarschuwingen gevonden.");
  // The check leaves the workfile unchanged: still 8 lines.
  EXPECT_EQ(t.werkbestand.Count(), 8u);  // only read

  Soortkeuze keuze;
  std::string onbekend;
  // The space after the comma is accepted, and both codes are chosen.
  EXPECT_TRUE(LeesSoortkeuze("lege-regel, niveausprong", keuze, onbekend));
  EXPECT_EQ(keuze.count(), 2u);
  // An unknown code makes the call fail and is handed back in onbekend.
  EXPECT_FALSE(LeesSoortkeuze("lege-regel,lege-regels", keuze, onbekend));
  EXPECT_EQ(onbekend, "lege-regels");
  // An empty list fails too.
  EXPECT_FALSE(LeesSoortkeuze("", keuze, onbekend));
}

// The two passes fill the bar once, on the line-driven protocol.
TEST(BestandControleren, VoortgangOverBeidePassen) {
  // A thousand plain NOTE lines give both passes enough lines to step the bar.
  Lijst l = {"0 HEAD", "1 CHAR ASCII"};
  for (int i = 0; i < 1000; ++i) l.push_back("1 NOTE regel");
  l.push_back("0 TRLR");
  NepVoortgang v;
  v.Toon("x", 40);
  ControleerBestand(Maak(l), v);
  // The bar ends full at 40.
  EXPECT_EQ(v.positie, 40);
  // The two passes together take 40 or 41 steps.
  EXPECT_LE(v.stappen, 41);
  EXPECT_GE(v.stappen, 40);
}

// The codes are the interface: lower case words joined by hyphens, each once, and the help page
// lists every one with the table's sentence, in the table's order.
TEST(BestandControleren, SoortenEnHulp) {
  std::set<std::string_view> codes;
  for (const SoortInfo& s : Soorten()) {
    // insert returns false in second for a code already seen, so each code appears once.
    EXPECT_TRUE(codes.insert(s.code).second) << s.code;
    for (char c : s.code) {
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << s.code;
    }
    // Looking a code up gives back its own kind.
    EXPECT_EQ(ZoekSoort(s.code), s.soort);
    EXPECT_TRUE(s.uitleg.ends_with('.')) << s.code;
    // A kind that is a warning in any known version must not be an error in a file without a
    // version.
    for (GedcomVersie v : {GedcomVersie::V55, GedcomVersie::V551, GedcomVersie::V555, GedcomVersie::V70}) {
      if (ErnstIn(s.soort, v) == Ernst::Waarschuwing) {
        EXPECT_NE(ErnstIn(s.soort, GedcomVersie::Onbekend), Ernst::Fout) << s.code;
      }
    }
  }
  // The help page's path comes from the macro PLOVENA_HULP.
  std::ifstream in(PLOVENA_HULP, std::ios::binary);
  ASSERT_TRUE(in) << PLOVENA_HULP;
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Lijst gevonden, verwacht;
  const std::string begin = "<tr><td><code>";
  // Collects every row that starts with begin from the first "<table id=\"soorten\">" up to that
  // table's closing tag. Each row is cut at its "</tr>".
  for (std::size_t p = html.find("<table id=\"soorten\">"); p != std::string::npos;) {
    p = html.find(begin, p);
    // The end of the table is searched again on each pass and gives the same place each time.
    const std::size_t einde = html.find("</table>", html.find("<table id=\"soorten\">"));
    if (p == std::string::npos || p > einde) break;
    const std::size_t e = html.find("</tr>", p);
    gevonden.push_back(html.substr(p, e - p));
    p = e;
  }
  for (const SoortInfo& s : Soorten()) {
    std::string uitleg;
    // The explanation is compared in its HTML form, so < and > become &lt; and &gt;.
    for (char c : s.uitleg) uitleg += c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : std::string(1, c);
    // Each row must hold the code, the table's explanation and the repair name, in the table's
    // order.
    verwacht.push_back(begin + std::string(s.code) + "</code></td><td>" + uitleg + "</td><td>" +
                       std::string(HerstelNaam(s.herstel)) + "</td>");
  }
  EXPECT_EQ(gevonden, verwacht);
}

// A file made so that its ids share one hash under a fixed hash function stays linear: the
// table's hash is keyed per run. Checked for correctness here, for speed by the benchmark.
TEST(BestandControleren, ZelfdeHashZelfdeUitkomst) {
  Lijst l = Gaaf();
  for (int i = 0; i < 2000; ++i) {
    char id[32];
    // The ids share twelve X and differ only in the last four hex digits. i % 251 and i / 251
    // together are distinct for every i below 2000.
    std::snprintf(id, sizeof id, "@XXXXXXXXXXXX%02X%02X@", i % 251, i / 251);
    // Each NOTE record is followed by a line pointing to it, so every id is both looked up and
    // found.
    l.insert(l.end() - 1, {std::string("0 ") + id + " NOTE x", std::string("1 NOTE ") + id});
  }
  // With every id unique and every pointer matched, the report must stay empty.
  EXPECT_EQ(Rapport(l), Lijst{});
}

// The GEDCOM torture-test files and the standards' sample files are sound: no finding at all,
// not even a warning. (Other programs' files do warn, and rightly: pres2020 has lines of up to
// 283 characters and its own tag FSID; wikipedia-gods has no CHAR, SUBM or FORM; queen-myheritage
// points to 622 families it left out and writes dates like "abt. 1066 or 1094"; gensdatapro has
// its known level jump; willis points to a submitter @SUBM@ it calls @SUBM0000@ and puts ids on
// CONT lines; bourbon-ancestris names some children twice.)
const char* const kGaaf[] = {
    "allged.ged", "maximal70.ged", "555sample16le.ged", "555sample16be.ged", "eichmann-ansel-charset.ged",
    "tgc55.ged",  "tgc55c.ged",    "tgc551.ged",        "tgc551lf.ged",      "paf-551-sample4-mixed-eol.ged",
};

void ControleerGaaf(const char* naam) {
  SCOPED_TRACE(naam);
  // echt::Zoek finds the sample file, and the test stops with NietGevonden's text when it is
  // absent.
  const auto pad = echt::Zoek(naam);
  ASSERT_TRUE(pad) << echt::NietGevonden({naam});
  Werkbestand wb;
  // The test requires Laad to return a false value for the file to count as loaded.
  ASSERT_FALSE(Laad(*pad, wb));
  NepVoortgang v;
  const Controle c = ControleerBestand(wb, v);
  // A sound file must give no finding at all, warnings included.
  EXPECT_EQ(Rapport(wb, c), Lijst{});
}

// Random lines from pieces that matter to the reading: levels, blanks, ids, tags that point,
// bytes above 0x7F, a Ctrl-Z, a line past 255 characters now and then.
std::string WillekeurigeRegel(std::mt19937& toeval) {
  // The pieces mix valid and broken levels, blanks, complete and open ids, tags in several cases
  // and bytes above 0x7F.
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
                                         "@i12345678901234567@",
                                         "@N",
                                         "1@",
                                         "@S1:ELDERS@",
                                         "01",
                                         "100",
                                         "DATE",
                                         "SEX",
                                         "M",
                                         "ABT",
                                         "1900",
                                         "JAN",
                                         "(x)",
                                         "\x1b",
                                         "SUBM",
                                         "CHAR",
                                         "_UID",
                                         "GEBO",
                                         "BLOB"};
  // A line takes 0 to 6 pieces. Each piece is followed by a space 70 times in 100, and one line in
  // 100 gets 260 more bytes.
  std::uniform_int_distribution<std::size_t> stuk(0, std::size(kStukken) - 1), aantal(0, 6), kans(0, 99);
  std::string r;
  for (std::size_t k = aantal(toeval); k > 0; --k) {
    r += kStukken[stuk(toeval)];
    if (kans(toeval) < 70) r += ' ';
  }
  // That run pushes the line past 255 bytes, so long-line findings occur.
  if (kans(toeval) == 0) r += std::string(260, 'a');
  return r;
}

// The walk's reading agrees with the literal one on every part, and a line the second pass
// skips is one that is neither a record line nor a pointer.
TEST(BestandControleren, SnelleLezingIsDeLetterlijke) {
  // The fixed seed makes every run draw the same lines.
  std::mt19937 toeval(20);
  for (int n = 0; n < 200000; ++n) {
    const std::string r = WillekeurigeRegel(toeval);
    SCOPED_TRACE(testing::PrintToString(r));
    // Ontleed and OntleedLetterlijk must agree on every part of each line.
    const controle::Delen a = controle::Ontleed(r), b = controle::OntleedLetterlijk(r);
    ASSERT_EQ(a.leeg, b.leeg);
    ASSERT_EQ(a.voorloop, b.voorloop);
    ASSERT_EQ(a.niveauGetal, b.niveauGetal);
    ASSERT_EQ(a.niveau, b.niveau);
    ASSERT_EQ(a.niveauTekst, b.niveauTekst);
    ASSERT_EQ(a.id, b.id);
    ASSERT_EQ(a.tag, b.tag);
    ASSERT_EQ(a.waarde, b.waarde);
    // VoorTweedePas rejects a line only when its first non-blank byte is not '0' and its last
    // non-blank byte is not '@'. So the literal reading must then give a level other than 0 and a
    // value that is not an @...@ pointer.
    if (!controle::VoorTweedePas(r)) {
      ASSERT_NE(b.niveau, 0);
      ASSERT_FALSE(!b.waarde.empty() && b.waarde.front() == '@' && b.waarde.back() == '@');
    }
  }
}

// Whole files of random lines and family links under each kind of header: the check with its
// short cuts finds what the literal check finds, in the same order.
TEST(BestandControleren, SnelleControleIsDeLetterlijke) {
  // The headers cover declared versions, several charsets, no charset, and a file that does not
  // start with HEAD.
  const Lijst koppen[] = {{"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"},
                          {"0 HEAD", "1 GEDC", "2 VERS 5.5", "1 CHAR IBMPC"},
                          {"0 HEAD", "1 CHAR ANSEL"},
                          {"0 HEAD", "1 CHAR ASCII"},
                          {"0 HEAD", "1 CHAR ANSI"},
                          {"0 HEAD", "1 GEDC", "2 VERS 7.0"},
                          {"0 HEAD"},
                          {"1 CHAR UTF-8"}};
  std::mt19937 toeval(17);
  // Ids take numbers 1 to 40; families take those numbers divided by 3, which gives 0 to 13.
  std::uniform_int_distribution<int> kans(0, 99), nummer(1, 40);
  for (int ronde = 0; ronde < 60; ++ronde) {
    Lijst l = koppen[static_cast<std::size_t>(ronde) % std::size(koppen)];
    for (int n = 0; n < 2000; ++n) {
      const int k = kans(toeval);
      // Some ids longer than sixteen bytes, some differing only past the eighth.
      std::string i = std::to_string(nummer(toeval)), f = std::to_string(nummer(toeval) / 3);
      // About one id in four gets a prefix. The 16-digit prefix makes it longer than sixteen
      // bytes; the 7-digit one makes ids that differ only past the eighth byte.
      if (nummer(toeval) > 30) i = (nummer(toeval) > 35 ? "1234567890123456" : "1234567") + i;
      if (k < 8)
        l.push_back("0 @I" + i + "@ INDI");
      else if (k < 12)
        l.push_back("0 @F" + f + "@ FAM");
      else if (k < 20)
        l.push_back(std::string(kans(toeval) < 50 ? "1 FAMS" : "1 FAMC") + " @F" + f + "@");
      else if (k < 30)
        l.push_back(std::string(k < 24 ? "1 HUSB" : k < 27 ? "1 WIFE" : "1 CHIL") + " @I" + i + "@");
      else if (k < 33)
        l.push_back(k < 31 ? "1 SEX F" : k < 32 ? "1 SEX M" : "2 DATE ABT 1900");
      else
        l.push_back(WillekeurigeRegel(toeval));
    }
    // One file in five ends without TRLR.
    if (kans(toeval) < 80) l.push_back("0 TRLR");
    SCOPED_TRACE(ronde);
    const Werkbestand wb = Maak(l);
    NepVoortgang v1, v2;
    v1.Toon("x", 40);
    v2.Toon("x", 40);
    const Controle snel = ControleerBestand(wb, v1);
    const Controle letterlijk = controle::ControleerLetterlijk(wb, v2);
    // The fast check and the literal check must give the same report lines in the same order.
    ASSERT_EQ(Rapport(wb, snel), Rapport(wb, letterlijk));
    for (std::size_t b = 0; b < snel.bevindingen.size(); ++b) {
      const Bevinding &x = snel.bevindingen[b], &y = letterlijk.bevindingen[b];
      ASSERT_EQ(x.ernst, y.ernst);
      ASSERT_EQ(x.ander, y.ander);
      // Equal addresses mean both checks quote the same bytes of the same line, not merely equal
      // text.
      ASSERT_EQ(x.stuk.data(), y.stuk.data());
    }
    EXPECT_EQ(snel.fouten, letterlijk.fouten);
    EXPECT_EQ(snel.waarschuwingen, letterlijk.waarschuwingen);
    // Both checks must step the progress bar the same number of times.
    EXPECT_EQ(v1.stappen, v2.stappen);
  }
}

// Thousands of persons and families linked at random: the links are grouped in buckets of
// persons before they are matched, and the ids are longer than the table keeps.
TEST(BestandControleren, VelePersonenAlsLetterlijk) {
  std::mt19937 toeval(5);
  // 3000 persons and 1500 families, linked at random.
  std::uniform_int_distribution<int> persoon(0, 2999), gezin(0, 1499), kans(0, 99);
  Lijst l = {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"};
  for (int i = 0; i < 3000; ++i) {
    l.push_back("0 @PERSOON" + std::to_string(i) + "@ INDI");
    if (kans(toeval) < 50) l.push_back(kans(toeval) < 50 ? "1 SEX M" : "1 SEX F");
    for (int k = kans(toeval) % 4; k > 0; --k)
      l.push_back((kans(toeval) < 50 ? "1 FAMS @GEZIN" : "1 FAMC @gezin") + std::to_string(gezin(toeval)) + "@");
  }
  for (int f = 0; f < 1500; ++f) {
    l.push_back("0 @GEZIN" + std::to_string(f) + "@ FAM");
    for (int k = kans(toeval) % 5; k > 0; --k) {
      const int r = kans(toeval);
      l.push_back(std::string(r < 25 ? "1 HUSB" : r < 50 ? "1 WIFE" : "1 CHIL") + " @PERSOON" +
                  std::to_string(persoon(toeval)) + "@");
    }
  }
  l.push_back("0 TRLR");
  const Werkbestand wb = Maak(l);
  NepVoortgang v1, v2;
  const Controle snel = ControleerBestand(wb, v1), letterlijk = controle::ControleerLetterlijk(wb, v2);
  // The random links must produce at least one cycle of ancestors and at least one one-sided CHIL,
  // so these paths are exercised.
  EXPECT_GT(snel.perSoort[static_cast<std::size_t>(BevindingSoort::EigenVoorouder)], 0u);
  EXPECT_GT(snel.perSoort[static_cast<std::size_t>(BevindingSoort::EnkelzijdigeChil)], 0u);
  // The fast check must give exactly the literal check's report lines.
  EXPECT_EQ(Rapport(wb, snel), Rapport(wb, letterlijk));
}

TEST(BestandControleren, EchteBestanden) {
  // Each file that Kies returns for kGaaf must give an empty report.
  for (const auto* naam : echt::Kies(kGaaf, true)) ControleerGaaf(*naam);

  // An HTML page saved as .ged is no GEDCOM: one finding, and no line by line report.
  const auto html = echt::Zoek("not-gedcom-html-page.ged");
  ASSERT_TRUE(html);
  Werkbestand wb;
  ASSERT_FALSE(Laad(*html, wb));
  NepVoortgang v;
  const Controle c = ControleerBestand(wb, v);
  EXPECT_EQ(Rapport(wb, c), Lijst{"Regel 1 [geen-gedcom]: Dit is geen GEDCOM-bestand."});
  // That finding is counted as one error.
  EXPECT_EQ(c.fouten, 1u);
}

TEST(BestandControleren, EchteBestandenBuiten) {
  const auto namen = echt::Kies(kGaaf, false);
  // When any of the chosen files is absent, the whole test is skipped and names the missing files.
  if (const auto weg = echt::Ontbrekend(namen); !weg.empty()) GTEST_SKIP() << echt::NietGevonden(weg);
  for (const auto* naam : namen) ControleerGaaf(*naam);
}

}  // namespace
}  // namespace plovena
