#include "commands/correct/herstellen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "commands/geschiedenis.h"
#include "commands/inspect/controledelen.h"
#include "document/verschil.h"
#include "document/werkbestand.h"
#include "nepomgeving.h"
#include "testbestanden.h"

namespace plovena {
namespace {

using test::NepOmgeving;
using test::NepVoortgang;
using Lijst = std::vector<std::string>;

// The choices of --keuze, on top of the dialog's defaults.
class KeuzeOmgeving : public NepOmgeving {
 public:
  explicit KeuzeOmgeving(Lijst keuzes = {}) : keuzes_(std::move(keuzes)) {}
  bool KiesHerstel(std::vector<Herstelrij>& rijen) override {
    aangeboden = rijen;
    for (const std::string& k : keuzes_) {
      BevindingSoort s;
      std::size_t keuze;
      std::string fout;
      EXPECT_TRUE(LeesKeuze(k, s, keuze, fout)) << fout;
      for (Herstelrij& r : rijen)
        if (r.soort == s) r.aan = true, r.keuze = keuze;
    }
    return herstellen;
  }
  std::vector<Herstelrij> aangeboden;
  bool herstellen = true;

 private:
  Lijst keuzes_;
};

// A document as opening it makes one, so that the diff has the file to compare with.
Werkbestand Laad(const Lijst& regels) {
  std::string bytes;
  for (const std::string& r : regels) bytes += r + "\r\n";
  Werkbestand wb;
  EXPECT_FALSE(Ontleed(std::move(bytes), wb));
  return wb;
}

// The changed lines of the diff since the open: "-" what went, "+" what came.
Lijst Wijzigingen(const Werkbestand& wb) {
  Lijst uit;
  const std::string diff = VerschilTekst(wb, "a.ged");
  std::size_t p = 0;
  while (p < diff.size()) {
    const std::size_t e = diff.find('\n', p);
    const std::string regel = diff.substr(p, e - p);
    p = e + 1;
    if (regel.starts_with("---") || regel.starts_with("+++")) continue;
    if (regel.starts_with('-') || regel.starts_with('+')) uit.push_back(regel);
  }
  return uit;
}

// Every value text, a CONC or CONT run folded into the line it continues.
std::multiset<std::string> Waarden(const Regellijst& l) {
  std::multiset<std::string> uit;
  std::string tekst;
  bool open = false;
  for (std::size_t i = 0; i < l.Count(); ++i) {
    const controle::Delen d = controle::Ontleed(l[i]);
    const bool conc = GelijkHoofd(d.tag, "CONC"), cont = GelijkHoofd(d.tag, "CONT");
    if ((conc || cont) && open) {
      tekst += (cont ? "\n" : "") + std::string(d.waarde);
      continue;
    }
    if (open && !tekst.empty()) uit.insert(tekst);
    tekst = d.waarde;
    open = true;
  }
  if (open && !tekst.empty()) uit.insert(tekst);
  return uit;
}

// What a repair must leave: none of the automatic kinds, nor the kinds chosen.
void VerwachtOpgelost(const Werkbestand& wb, const std::vector<BevindingSoort>& gekozen) {
  NepVoortgang v;
  const Controle c = ControleerBestand(wb, v);
  for (const Bevinding& b : c.bevindingen) {
    const bool gekozenSoort = std::find(gekozen.begin(), gekozen.end(), b.soort) != gekozen.end();
    EXPECT_FALSE(Info(b.soort).herstel == Herstel::Automatisch || gekozenSoort) << RapportRegel(wb, c, b);
  }
}

Lijst Regels(const Regellijst& l) { return test::Regels(l); }

// A small sound 5.5.1 file, the same as the check's tests use.
Lijst Gaaf() {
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

using Schade = std::function<void(Lijst&)>;
Schade Vervang(std::size_t regel, std::string tekst) {
  return [=](Lijst& l) { l[regel - 1] = tekst; };
}
Schade VoegInReeks(std::size_t regel, Lijst tekst) {  // the first becomes line regel
  return [=](Lijst& l) { l.insert(l.begin() + static_cast<std::ptrdiff_t>(regel - 1), tekst.begin(), tekst.end()); };
}
Schade VoegIn(std::size_t regel, std::string tekst) { return VoegInReeks(regel, Lijst{std::move(tekst)}); }
Schade Wis(std::size_t regel) {
  return [=](Lijst& l) { l.erase(l.begin() + static_cast<std::ptrdiff_t>(regel - 1)); };
}
Schade En(std::vector<Schade> w) {  // applied from the last to the first
  return [=](Lijst& l) {
    for (auto i = w.rbegin(); i != w.rend(); ++i) (*i)(l);
  };
}

struct Geval {
  const char* code;  // the kind repaired
  Schade schade;
  Lijst keuzes;      // --keuze; the defaults without
  Lijst diff;        // the changed lines
  Lijst weg = {};    // value texts the repair deletes by definition
};

// One defect per row in the sound file, repaired with the defaults or the row's choice: exactly
// these lines change; nothing of the automatic kinds or the chosen kind is left; no value text
// goes but what the repair deletes by definition; undo gives the file back byte for byte and redo
// the repair; a second run changes nothing.
TEST(BestandHerstellen, EenGebrekPerHerstel) {
  const std::string x300(300, 'x');
  const std::string x247(247, 'x'), x53(53, 'x');
  const Geval gevallen[] = {
      {"lege-regel", VoegIn(12, "   "), {}, {"-   "}},
      {"spaties-voor-niveau", Vervang(11, " \t1 NAME Jan /Jansen/"), {},
       {"- \t1 NAME Jan /Jansen/", "+1 NAME Jan /Jansen/"}},
      {"niveau-voorloopnul", Vervang(11, "01 NAME Jan /Jansen/"), {}, {"-01 NAME Jan /Jansen/", "+1 NAME Jan /Jansen/"}},
      // The line and its sub-lines move up as one.
      {"niveausprong", En({Vervang(16, "3 BIRT"), Vervang(17, "4 DATE 12 MAR 1890")}), {},
       {"-3 BIRT", "-4 DATE 12 MAR 1890", "+2 BIRT", "+3 DATE 12 MAR 1890"}},
      // A line after it on the same level would be a jump once it is renumbered: it goes along.
      {"niveausprong", En({Vervang(15, "3 NAME Piet /Jansen/"), Vervang(16, "3 BIRT"), Vervang(17, "4 DATE 12 MAR 1890")}),
       {},
       {"-3 NAME Piet /Jansen/", "-3 BIRT", "-4 DATE 12 MAR 1890", "+1 NAME Piet /Jansen/", "+1 BIRT",
        "+2 DATE 12 MAR 1890"}},
      {"eindigt-niet-met-trlr", Wis(26), {}, {"+0 TRLR"}},
      {"na-trlr", VoegIn(27, "0 @N2@ NOTE Nog een"), {}, {"-0 TRLR", "+0 TRLR"}},
      {"lange-regel", Vervang(22, "1 NOTE " + x300), {}, {"-1 NOTE " + x300, "+1 NOTE " + x247, "+2 CONC " + x53}},
      // Continued text is continued at the level of the line cut.
      {"lange-regel", Vervang(23, "2 CONT " + x300), {}, {"-2 CONT " + x300, "+2 CONT " + x247, "+2 CONC " + x53}},
      {"id-open", Vervang(24, "0 @N1 NOTE"), {}, {"-0 @N1 NOTE", "+0 @N1@ NOTE"}},
      // The id closed shows a one-sided link to it, which a second pass of the same step takes.
      {"id-open", En({Vervang(19, "0 @F1 FAM"), Wis(21)}), {}, {"-0 @F1 FAM", "+0 @F1@ FAM", "+1 CHIL @I2@"}},
      // The record's own id said again goes; a pointer written in the id's place becomes the value.
      {"id-buiten-record", Vervang(25, "1 @N1@ CONT Een notitie"), {}, {"-1 @N1@ CONT Een notitie", "+1 CONT Een notitie"}},
      {"id-buiten-record", VoegIn(12, "1 @N1@ NOTE"), {}, {"-1 @N1@ NOTE", "+1 NOTE @N1@"}},
      {"record-zonder-id", VoegInReeks(26, {"0 REPO", "1 NAME Archief"}), {}, {"-0 REPO", "+0 @R1@ REPO"}},
      {"kop-zonder-char", Wis(6), {}, {"+1 CHAR ASCII"}},
      {"kop-onvolledig", Wis(2), {}, {"+1 SOUR Plovena"}},
      {"kop-onvolledig", Wis(5), {}, {"+2 FORM LINEAGE-LINKED"}},
      {"kop-onvolledig", En({Wis(3), Wis(4), Wis(5)}), {}, {"+1 GEDC", "+2 VERS 5.5.1", "+2 FORM LINEAGE-LINKED"}},
      {"kop-onvolledig", Wis(7), {}, {"+1 SUBM @U1@"}},
      {"kop-onvolledig", En({Wis(7), Wis(8), Wis(9)}), {}, {"+1 SUBM @U1@", "+0 @U1@ SUBM", "+1 NAME Onbekend"}},
      {"vervolg-te-laag", VoegIn(24, "1 CONT nog meer"), {}, {"-1 CONT nog meer", "+2 CONT nog meer"}},
      {"verwijzing-hoofdletters", Vervang(20, "1 HUSB @i1@"), {}, {"-1 HUSB @i1@", "+1 HUSB @I1@"}, {"@i1@"}},
      {"enkelzijdige-fams", Wis(20), {}, {"+1 HUSB @I1@"}},
      {"enkelzijdige-famc", Wis(21), {}, {"+1 CHIL @I2@"}},
      {"enkelzijdige-husb", Wis(13), {}, {"+1 FAMS @F1@"}},
      {"enkelzijdige-wife", En({Vervang(12, "1 SEX F"), Wis(13), Vervang(20, "1 WIFE @I1@")}), {}, {"+1 FAMS @F1@"}},
      {"enkelzijdige-chil", Wis(18), {}, {"+1 FAMC @F1@"}},
      {"dubbele-koppeling", VoegIn(22, "1 CHIL @I2@"), {}, {"-1 CHIL @I2@"}, {"@I2@"}},
      // The choices.
      {"verwijzing-zonder-record", VoegInReeks(12, {"1 SOUR @S9@", "2 PAGE blz. 4"}),
       {"verwijzing-zonder-record=verwijderen"}, {"-1 SOUR @S9@", "-2 PAGE blz. 4"}, {"@S9@", "blz. 4"}},
      {"verwijzing-zonder-record", En({VoegIn(12, "1 SOUR @S 1@"), VoegInReeks(26, {"0 @S1@ SOUR", "1 TITL Doop", "0 @S2@ SOUR"})}),
       {"verwijzing-zonder-record=verwijderen"}, {"-1 SOUR @S 1@", "+1 SOUR @S1@"}, {"@S 1@"}},
      {"verwijzing-zonder-record", En({VoegIn(12, "1 SOUR @S9@"), VoegIn(26, "0 @S1@ SOUR")}),
       {"verwijzing-zonder-record=verwijderen"}, {"-1 SOUR @S9@", "+1 SOUR @S1@"}, {"@S9@"}},
      {"verwijzing-zonder-record", VoegIn(12, "1 SOUR @S9@"), {"verwijzing-zonder-record=record"}, {"+0 @S9@ SOUR"}},
      // The only family: the pointer goes there, which settles the family's one-sided CHIL too.
      {"verwijzing-zonder-record", Vervang(18, "1 FAMC @F9@"), {"verwijzing-zonder-record=record"},
       {"-1 FAMC @F9@", "+1 FAMC @F1@"}, {"@F9@"}},
      // One of two: a record for the pointer, with the link back (and F1's CHIL gets its FAMC).
      {"verwijzing-zonder-record", En({Vervang(18, "1 FAMC @F9@"), VoegIn(26, "0 @F2@ FAM")}),
       {"verwijzing-zonder-record=record"}, {"+1 FAMC @F1@", "+0 @F9@ FAM", "+1 CHIL @I2@"}},
      // Every pointer to the new record gets its link back, spelled as the record's id; a repeat
      // goes, once it is a duplicate link.
      {"verwijzing-zonder-record",
       En({Vervang(18, "1 FAMC @F9@"), VoegInReeks(26, {"0 @F2@ FAM", "0 @I3@ INDI", "1 FAMC @f9@", "1 FAMC @F9@"})}),
       {"verwijzing-zonder-record=record"},
       {"+1 FAMC @F1@", "-1 FAMC @f9@", "-1 FAMC @F9@", "+1 FAMC @F9@", "+0 @F9@ FAM", "+1 CHIL @I2@",
        "+1 CHIL @I3@"},
       {"@f9@"}},
      {"verwijzing-zonder-record",
       En({Vervang(13, "1 FAMS @F9@"), VoegInReeks(26, {"0 @F2@ FAM", "0 @I3@ INDI", "1 SEX F", "1 FAMS @F9@"})}),
       {"verwijzing-zonder-record=record"}, {"+1 FAMS @F1@", "+0 @F9@ FAM", "+1 HUSB @I1@", "+1 WIFE @I3@"}},
      {"dubbel-id", Vervang(24, "0 @U1@ NOTE"), {"dubbel-id=nieuw-id"}, {"-0 @U1@ NOTE", "+0 @N1@ NOTE"}},
      {"dubbel-id", VoegInReeks(26, {"0 @I1@ INDI", "1 OCCU Bakker"}), {"dubbel-id=samenvoegen"},
       {"+1 OCCU Bakker", "-0 @I1@ INDI", "-1 OCCU Bakker"}},
      // A line the first record has already is not copied: its link would be stated twice.
      {"dubbel-id", VoegInReeks(26, {"0 @I2@ INDI", "1 FAMC @F1@", "1 OCCU Bakker"}), {"dubbel-id=samenvoegen"},
       {"+1 OCCU Bakker", "-0 @I2@ INDI", "-1 FAMC @F1@", "-1 OCCU Bakker"}, {"@F1@"}},
      // The family's CHIL @I2@ finds the first I2: the later one's link is stated back by its new id.
      {"dubbel-id", VoegInReeks(26, {"0 @I2@ INDI", "1 FAMC @F1@"}), {"dubbel-id=nieuw-id"},
       {"+1 CHIL @I3@", "-0 @I2@ INDI", "+0 @I3@ INDI"}},
      {"verkeerd-soort-record", Vervang(13, "1 FAMS @I2@"), {"verkeerd-soort-record=omleiden"},
       {"-1 FAMS @I2@", "+1 FAMS @F1@"}, {"@I2@"}},
      {"lange-regel-zonder-conc", Vervang(9, "1 NAME " + x300), {"lange-regel-zonder-conc=splitsen"},
       {"-1 NAME " + x300, "+1 NAME " + x247, "+2 CONC " + x53}},
      {"onbekende-tag", Vervang(16, "1 GEBO"), {"onbekende-tag=onderstrepen"}, {"-1 GEBO", "+1 _GEBO"}},
      {"char-strijdig", En({Vervang(6, "1 CHAR ANSEL"), Vervang(11, "1 NAME J\xC3\xA9n /Jansen/")}), {"char-strijdig=char"},
       {"-1 CHAR ANSEL", "+1 CHAR UTF-8"}, {"ANSEL"}},
      {"byte-ongeldig", En({Vervang(6, "1 CHAR ASCII"), Vervang(11, "1 NAME J\xE9n /Jansen/")}), {"byte-ongeldig=char"},
       {"-1 CHAR ASCII", "+1 CHAR ANSI"}, {"ASCII"}},
      {"byte-ongeldig", En({Vervang(6, "1 CHAR ASCII"), Vervang(11, "1 NAME J\xE9n /Jansen/")}), {"byte-ongeldig=utf8"},
       {"-1 CHAR ASCII", "+1 CHAR UTF-8", "-1 NAME J\xE9n /Jansen/", "+1 NAME J\xC3\xA9n /Jansen/"},
       {"ASCII", "J\xE9n /Jansen/"}},
      {"echtgenoot-en-kind", VoegIn(14, "1 FAMC @F1@"), {"echtgenoot-en-kind=famc"}, {"-1 FAMC @F1@"}, {"@F1@"}},
      {"echtgenoot-en-kind", VoegIn(14, "1 FAMC @F1@"), {"echtgenoot-en-kind=fams"},
       {"-1 FAMS @F1@", "-1 HUSB @I1@", "+1 CHIL @I1@"}, {"@F1@", "@I1@"}},
  };
  std::set<std::string> gezien;
  for (const Geval& g : gevallen) {
    Lijst l = Gaaf();
    g.schade(l);
    SCOPED_TRACE(std::string(g.code) + (g.keuzes.empty() ? "" : " " + g.keuzes.front()) + ": " + g.diff.front());
    Toestand t;
    t.werkbestand = Laad(l);
    t.bestandIngelezen = true;
    const std::multiset<std::string> voor = Waarden(t.werkbestand);
    NepVoortgang v;
    const Controle c = ControleerBestand(t.werkbestand, v);
    const auto soort = ZoekSoort(g.code);
    ASSERT_TRUE(soort);
    ASSERT_GT(c.perSoort[static_cast<std::size_t>(*soort)], 0u) << "the damage makes no such finding";
    gezien.insert(g.code);

    Geschiedenis geschiedenis;
    KeuzeOmgeving o(g.keuzes);
    const Resultaat r =
        geschiedenis.Voer(OpdrachtId::BestandHerstellen, t, [&] { return BestandHerstellen(t, o); });
    EXPECT_EQ(r.soort, Resultaat::Soort::Bericht);
    EXPECT_TRUE(r.ververs);
    EXPECT_EQ(Wijzigingen(t.werkbestand), g.diff) << r.tekst;
    VerwachtOpgelost(t.werkbestand, {*soort});

    std::multiset<std::string> na = Waarden(t.werkbestand);
    for (const std::string& w : g.weg) na.insert(w);
    for (const std::string& w : voor) {
      const auto p = na.find(w);
      if (p == na.end()) {
        ADD_FAILURE() << "lost: " << w;
        continue;
      }
      na.erase(p);
    }

    const Lijst hersteld = Regels(t.werkbestand);
    geschiedenis.MaakOngedaan(t);
    EXPECT_EQ(NaarBytes(t.werkbestand), NaarBytes(Laad(l)));
    geschiedenis.VoerOpnieuwUit(t);
    EXPECT_EQ(Regels(t.werkbestand), hersteld);

    KeuzeOmgeving nogEens(g.keuzes);
    BestandHerstellen(t, nogEens);
    EXPECT_EQ(Regels(t.werkbestand), hersteld) << "a second run changed something";
  }
  for (const SoortInfo& s : Soorten())
    if (s.herstel != Herstel::Nee) {
      EXPECT_TRUE(gezien.contains(std::string(s.code))) << s.code;
    }
}

// A long text is cut only where it can be joined again exactly: never next to a blank, inside a
// character or before a combining mark; a text with no such place stays and is counted.
TEST(BestandHerstellen, LangeRegelAlleenOpEenGoedePlek) {
  const std::string e = "\xC3\xA9", streep = "e\xCC\x81";  // é, and e with a combining acute
  const std::string gevallen[] = {
      std::string(240, 'a') + " " + std::string(100, 'b'),
      std::string(246, 'a') + "   " + std::string(100, 'b'),
      [&] {
        std::string s;
        for (int k = 0; k < 200; ++k) s += e;
        return s;
      }(),
      [&] {
        std::string s;
        for (int k = 0; k < 150; ++k) s += streep;
        return s;
      }(),
      std::string(300, ' ') + "x",
  };
  for (const std::string& tekst : gevallen) {
    SCOPED_TRACE(tekst.substr(0, 12));
    Lijst l = Gaaf();
    l[21] = "1 NOTE " + tekst;
    Toestand t;
    t.werkbestand = Laad(l);
    KeuzeOmgeving o;
    const Resultaat r = BestandHerstellen(t, o);
    // The text folded back is the text; every piece fits and is cut at a good place.
    std::string terug;
    for (std::size_t i = 21; i < t.werkbestand.Count(); ++i) {
      const std::string_view regel = t.werkbestand[i];
      if (i > 21 && !regel.starts_with("2 CONC ")) break;
      const std::string_view deel = regel.substr(i == 21 ? 7 : 7);
      terug += deel;
      std::size_t tekens = 0;
      for (char ch : regel) tekens += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
      if (tekst.front() != ' ') {
        EXPECT_LE(tekens, 255u);
      }
      if (i > 21) {
        EXPECT_NE(deel.front(), ' ');
        EXPECT_NE(static_cast<unsigned char>(deel.front()) & 0xC0, 0x80u);
        EXPECT_NE(static_cast<unsigned char>(deel.front()), 0xCCu);
      }
    }
    EXPECT_EQ(terug, tekst);
    if (tekst.front() == ' ') {
      EXPECT_NE(r.tekst.find("[lange-regel] 1 niet hersteld"), std::string::npos) << r.tekst;
    }
  }
}

// The dialog gets one row per kind found with its count, the automatic kinds on; Annuleren
// changes nothing and makes no step; the message counts per kind and what is left.
TEST(BestandHerstellen, DialoogEnBericht) {
  Lijst l = Gaaf();
  En({VoegIn(12, ""), VoegIn(13, ""), Vervang(16, "1 GEBO"), Vervang(17, "2 DATE 12-3-1890"), Wis(26)})(l);
  Toestand t;
  t.werkbestand = Laad(l);
  Geschiedenis geschiedenis;
  KeuzeOmgeving nee;
  nee.herstellen = false;
  const Resultaat niets =
      geschiedenis.Voer(OpdrachtId::BestandHerstellen, t, [&] { return BestandHerstellen(t, nee); });
  EXPECT_EQ(niets.soort, Resultaat::Soort::Niets);
  EXPECT_EQ(Regels(t.werkbestand), l);
  EXPECT_EQ(geschiedenis.Aantal(), 0u);
  ASSERT_EQ(nee.aangeboden.size(), 4u);
  const std::pair<const char*, std::size_t> rijen[] = {
      {"lege-regel", 2}, {"eindigt-niet-met-trlr", 1}, {"onbekende-tag", 1}, {"datum-ongeldig", 1}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(Info(nee.aangeboden[k].soort).code, rijen[k].first);
    EXPECT_EQ(nee.aangeboden[k].aantal, rijen[k].second);
    EXPECT_EQ(nee.aangeboden[k].aan, k < 2);
    EXPECT_EQ(nee.aangeboden[k].keuze, 0u);
  }

  KeuzeOmgeving ja;
  const Resultaat r = BestandHerstellen(t, ja);
  EXPECT_EQ(r.tekst,
            "Het bestand is hersteld: 0 regels gewijzigd, 1 toegevoegd en 2 verwijderd.\n\r"
            "[lege-regel] 2 verwijderd\n\r"
            "[eindigt-niet-met-trlr] 1 toegevoegd\n\r"
            "Bestand controleren vindt nog 2 bevindingen.");
  // One title, shown for the check and again, after the dialog, for the repair.
  ASSERT_EQ(ja.balk.toningen.size(), 2u);
  for (const auto& toning : ja.balk.toningen) EXPECT_EQ(toning.titel, "Voortgang herstellen");
  EXPECT_EQ(ja.balk.verbergingen, 2);
  EXPECT_FALSE(ja.balk.zichtbaar);

  const Resultaat leeg = BestandHerstellen(t, ja);
  EXPECT_EQ(leeg.tekst, "Er is niets hersteld.\n\rBestand controleren vindt nog 2 bevindingen.");
}

// Every real file: afterwards no automatic kind is left, a second run changes nothing, and a file
// without findings comes out byte for byte as it went in.
TEST(BestandHerstellen, EchteBestanden) {
  std::size_t gezien = 0;
  for (const auto& pad : test::echt::Alle()) {
    SCOPED_TRACE(pad.filename().string());
    Werkbestand wb;
    if (Laad(pad, wb)) continue;
    ++gezien;
    NepVoortgang v;
    const bool zonder = ControleerBestand(wb, v).bevindingen.empty();
    const std::string bytes = NaarBytes(wb);
    Toestand t;
    t.werkbestand = wb;
    KeuzeOmgeving o;
    BestandHerstellen(t, o);
    if (zonder) {
      EXPECT_EQ(NaarBytes(t.werkbestand), bytes);
    }
    VerwachtOpgelost(t.werkbestand, {});
    const Lijst hersteld = Regels(t.werkbestand);
    BestandHerstellen(t, o);
    EXPECT_EQ(Regels(t.werkbestand), hersteld);
  }
  EXPECT_GT(gezien, 0u);
}

// What a repair cannot do it counts: the automatic kinds the check finds afterwards are exactly
// these, and the message has each as not repaired.
TEST(BestandHerstellen, WatBlijftTeltHetBericht) {
  struct Rest {
    Schade schade;
    Lijst keuzes;
    std::set<std::string> over;
  };
  const Lijst record = {"verwijzing-zonder-record=record"};
  const Rest gevallen[] = {
      // A new family's spouse without SEX, and its second husband.
      {VoegInReeks(26, {"0 @F2@ FAM", "0 @I3@ INDI", "1 FAMS @F9@", "0 @I4@ INDI", "1 SEX M", "1 FAMS @F9@",
                        "0 @I5@ INDI", "1 SEX M", "1 FAMS @F9@"}),
       record, {"enkelzijdige-fams"}},
      // A later record of a duplicate id: a link back to its id would name the first.
      {VoegInReeks(26, {"0 @F2@ FAM", "0 @I2@ INDI", "1 FAMC @F9@"}), record, {"enkelzijdige-famc"}},
      // A trailer with a line under it stays: moved alone, its CONC would continue the note above.
      {En({VoegInReeks(25, {"0 TRLR Romeinse tijd,", "1 CONC  de senatoren"}), Wis(26)}), {}, {"na-trlr"}},
      // A lone "@" closed would be "@@", no id: the line would read otherwise.
      {Vervang(24, "0 @ NOTE Een"), {}, {"id-open"}},
      // An id that no pointer can spell: a CHIL back would be no link.
      {VoegInReeks(26, {"0 @@I3@ INDI", "1 FAMC @F1@"}), {}, {"enkelzijdige-famc"}},
  };
  for (const Rest& g : gevallen) {
    Lijst l = Gaaf();
    g.schade(l);
    SCOPED_TRACE(*g.over.begin());
    Toestand t;
    t.werkbestand = Laad(l);
    KeuzeOmgeving o(g.keuzes);
    const Resultaat r = BestandHerstellen(t, o);
    NepVoortgang v;
    const Controle c = ControleerBestand(t.werkbestand, v);
    std::set<std::string> over;
    for (const Bevinding& b : c.bevindingen)
      if (Info(b.soort).herstel == Herstel::Automatisch) over.insert(std::string(Info(b.soort).code));
    EXPECT_EQ(over, g.over) << r.tekst;
    for (const std::string& code : over) {
      const std::size_t regel = r.tekst.find("[" + code + "]");
      EXPECT_LT(r.tekst.find("niet hersteld", regel), r.tekst.find('\n', regel)) << r.tekst;
    }
  }
}

// A merge would drop the later record's line: a value of its own there keeps both records apart.
TEST(BestandHerstellen, SamenvoegenVerliestGeenRecordwaarde) {
  Lijst l = Gaaf();
  VoegInReeks(26, {"0 @N1@ NOTE Een tweede notitie", "1 CONT die blijft"})(l);
  Toestand t;
  t.werkbestand = Laad(l);
  KeuzeOmgeving o({"dubbel-id=samenvoegen"});
  const Resultaat r = BestandHerstellen(t, o);
  EXPECT_EQ(Regels(t.werkbestand), l);
  EXPECT_NE(r.tekst.find("[dubbel-id] 1 niet hersteld"), std::string::npos) << r.tekst;
}

// --keuze: a kind and one of its choices.
TEST(BestandHerstellen, LeesKeuze) {
  struct Geval {
    const char* tekst;
    const char* fout;  // empty: read
  };
  const Geval gevallen[] = {
      {"dubbel-id=samenvoegen", ""},
      {"char-strijdig=utf8", ""},
      {"dubbel-ids=samenvoegen", "Onbekende soort bij --keuze: dubbel-ids"},
      {"dubbel-id=weg", "Onbekende keuze bij --keuze dubbel-id: weg (wel: nieuw-id samenvoegen)"},
      {"dubbel-id", "Onbekende keuze bij --keuze dubbel-id:  (wel: nieuw-id samenvoegen)"},
      {"lege-regel=weg", "De soort lege-regel kent geen keuze."},
  };
  for (const Geval& g : gevallen) {
    BevindingSoort s{};
    std::size_t k = 9;
    std::string fout;
    EXPECT_EQ(LeesKeuze(g.tekst, s, k, fout), *g.fout == '\0') << g.tekst;
    EXPECT_EQ(fout, g.fout);
  }
}

}  // namespace
}  // namespace plovena
