#include "document/naarutf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/platform.h"

namespace plovena {
namespace {

using Lijst = std::vector<std::string>;

Werkbestand Document(const Lijst& regels, Codering c = Codering::Bytes) {
  Werkbestand wb;
  for (const auto& r : regels) wb.VoegToe(r);
  wb.codering = c;
  return wb;
}

std::string ZetOm(Tekenset t, std::string_view regel, std::string_view volgende = {}) {
  Utf8Omzetter o(t);
  std::string uit;
  o.ZetOm(regel, volgende, uit);
  return uit;
}

// ANSEL writes the mark before its letter; UTF-8 after it, composed where Unicode has one.
TEST(Utf8Omzetter, AnselGemarkeerdeLetters) {
  struct Geval {
    std::string_view ansel, utf8;
  };
  const Geval gevallen[] = {
      {"Dolor\xE1"
       "es",
       "Dolor\xC3\xA8s"},  // grave: è
      {"VACQU\xE2"
       "E",
       "VACQU\xC3\x89"},                   // acute: É
      {"\xE8o\xE8U", "\xC3\xB6\xC3\x9C"},  // umlaut: ö Ü
      {"Gar\xF0"
       "con",
       "Gar\xC3\xA7on"},  // cedilla: ç
      {"\xE9S\xE9"
       "c",
       "\xC5\xA0\xC4\x8D"},  // caron: Š č
      {"\xEA"
       "a",
       "\xC3\xA5"},           // ring: å
      {"\xE4n", "\xC3\xB1"},  // tilde: ñ
      {"\xEEo", "\xC5\x91"},  // double acute: ő
      {"\xF1"
       "e",
       "\xC4\x99"},  // ogonek: ę
      {"\xE6\xF0"
       "e",
       "\xE1\xB8\x9D"},  // breve and cedilla: ḝ, marks put in order
      {"\xE3\xF2"
       "a",
       "\xE1\xBA\xAD"},  // circumflex and dot below: ậ
      {"\xE2"
       "b",
       "b\xCC\x81"},                                             // no precomposed b́: letter, then mark
      {"\xA2\xB2\xA5\xCF", "\xC3\x98\xC3\xB8\xC3\x86\xC3\x9F"},  // Ø ø Æ ß
      {"\xE2\t", "\xCC\x81\t"},                                  // a mark before a control stands alone
      {"x\xE2", "x\xCC\x81"},                                    // a mark at the end of the line too
      {"plain", "plain"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(ZetOm(Tekenset::Ansel, g.ansel), g.utf8) << g.ansel;
}

// A CONC line that splits the text inside a letter leaves the mark at the end of one line and
// the letter at the start of the next: the mark moves onto that letter.
TEST(Utf8Omzetter, MarkeringGaatMeeNaarConc) {
  struct Geval {
    Lijst ansel, utf8;
  };
  const Geval gevallen[] = {
      {{"3 CONC arr\xE3",
        "3 CONC et\xE2"
        "ee"},
       {"3 CONC arr",
        "3 CONC \xC3\xAAt\xC3\xA9"
        "e"}},
      {{"3 CONC arr\xE3", "3 CONT ete"}, {"3 CONC arr\xCC\x82", "3 CONT ete"}},  // a new line: no letter
      {{"3 CONC arr\xE3", "3 CONC"}, {"3 CONC arr\xCC\x82", "3 CONC"}},          // no value
      {{"3 CONC arr\xE3", "3 CONC \te"}, {"3 CONC arr\xCC\x82", "3 CONC \te"}},  // a control first
      {{"1 NOTE a\xE8", "2 CONC \xE2", "2 conc e!"}, {"1 NOTE a", "2 CONC ", "2 conc \xC3\xAB\xCC\x81!"}},
      {{"1 NOTE a\xE8"}, {"1 NOTE a\xCC\x88"}},  // the last line
  };
  for (const auto& g : gevallen) {
    Utf8Omzetter o(Tekenset::Ansel);
    Lijst uit;
    for (std::size_t i = 0; i < g.ansel.size(); ++i) {
      std::string regel;
      o.ZetOm(g.ansel[i], i + 1 < g.ansel.size() ? std::string_view(g.ansel[i + 1]) : std::string_view{},
              regel);
      uit.push_back(regel);
    }
    EXPECT_EQ(uit, g.utf8) << g.ansel[0];
  }
}

TEST(Utf8Omzetter, CodetabellenEnUtf8) {
  struct Geval {
    Tekenset set;
    std::string_view bytes, utf8;
  };
  const Geval gevallen[] = {
      {Tekenset::Windows1252,
       "Le\xF3n, La Coru\xF1"
       "a \x80",
       "Le\xC3\xB3n, La Coru\xC3\xB1"
       "a \xE2\x82\xAC"},
      {Tekenset::Ascii, "caf\xE9", "caf\xC3\xA9"},
      {Tekenset::Cp437, "Fr\x82mont \x9B", "Fr\xC3\xA9mont \xC2\xA2"},
      {Tekenset::MacRoman, "\xA9 \x8E", "\xC2\xA9 \xC3\xA9"},
      {Tekenset::Utf8, "Ren\xC3\xA9 \xF0\x9F\x98\x80", "Ren\xC3\xA9 \xF0\x9F\x98\x80"},
      {Tekenset::Utf8, "e\xCC\x81", "e\xCC\x81"},  // UTF-8 stays as it is written
      {Tekenset::Windows1252, "", ""},
      {Tekenset::Ansel, "0 @I1@ INDI 12345678901234567890", "0 @I1@ INDI 12345678901234567890"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(ZetOm(g.set, g.bytes), g.utf8) << TekensetNaam(g.set) << g.bytes;
}

// Every byte of a code page comes out composed, also where the system reads it as a character
// with a canonical equivalent (Windows: Mac Roman's 0xBD as the ohm sign); a byte the display
// shows as a C1 control (Windows-1252's five open bytes) as U+FFFD.
TEST(Utf8Omzetter, TekensVanCodetabellenSamengesteld) {
  for (Tekenset t : {Tekenset::Windows1252, Tekenset::Cp437, Tekenset::MacRoman}) {
    const Decodeerder d(t);
    for (int b = 0x80; b < 0x100; ++b) {
      const std::string byte(1, static_cast<char>(b));
      const std::u16string teken = d.Decodeer(byte);
      std::u16string samengesteld;
      platform::VoegSamengesteldToe(teken.data(), teken.size(), samengesteld);
      if (samengesteld[0] >= 0x80 && samengesteld[0] < 0xA0) samengesteld[0] = 0xFFFD;
      std::string verwacht;  // the code pages have no character beyond U+FFFF
      for (char32_t c : samengesteld) {
        if (c < 0x80) {
          verwacht += static_cast<char>(c);
        } else if (c < 0x800) {
          verwacht += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else {
          verwacht += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (c & 0x3F))};
        }
      }
      EXPECT_EQ(ZetOm(t, byte), verwacht) << TekensetNaam(t) << " " << b;
    }
  }
}

TEST(Utf8Omzetter, BytesZonderTeken) {
  struct Geval {
    Tekenset set;
    std::string_view regel;
    std::size_t eerste;
  };
  constexpr std::size_t geen = std::string_view::npos;
  const Geval gevallen[] = {
      {Tekenset::Ansel, "abc", geen},
      {Tekenset::Ansel,
       "ab\xE2"
       "c\xAF",
       4},
      {Tekenset::Ansel, "\x80", 0},
      {Tekenset::Ansel, "0123456789 \xFF", 11},
      {Tekenset::Ansel, "\xE2\xE8\xA1\xCF\xC8", geen},
      {Tekenset::Windows1252, "\x80\xFF", geen},
      {Tekenset::Windows1252, "\x80\x9D\xFF", 1},
      {Tekenset::Ascii, "caf\xE9 \x8F", 5},
      {Tekenset::Cp437, "\x80\xFF", geen},
      {Tekenset::MacRoman, "\x80\xFF", geen},
      {Tekenset::Utf8, "Ren\xC3\xA9", geen},
      {Tekenset::Utf8, "Ren\xC3", 3},
      {Tekenset::Utf8, "01234567\xED\xA0\x80", 8},  // a surrogate
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(Utf8Omzetter(g.set).ZonderTeken(g.regel), g.eerste) << TekensetNaam(g.set) << " " << g.regel;
}

TEST(ZoekRegelsZonderTeken, TienRegelsEnHetAantal) {
  Werkbestand wb;
  for (int i = 0; i < 30; ++i) wb.VoegToe(i % 2 ? "1 NOTE \xFF" : "1 NOTE ok");
  const RegelsZonderTeken z = ZoekRegelsZonderTeken(wb, Tekenset::Ansel, 10);
  EXPECT_EQ(z.aantal, 15u);
  EXPECT_EQ(z.regels, (std::vector<std::size_t>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));
  const RegelsZonderTeken geen = ZoekRegelsZonderTeken(wb, Tekenset::Cp437, 10);
  EXPECT_EQ(geen.aantal, 0u);
  EXPECT_TRUE(geen.regels.empty());
}

TEST(PlanKopNaarUtf8, Kopregels) {
  constexpr std::size_t geen = KopNaarUtf8{}.nieuweChar;
  struct Geval {
    const char* naam;
    Lijst regels;
    std::vector<std::size_t> charRegels, weg;
    std::size_t nieuweChar;
  };
  const Geval gevallen[] = {
      {"CHAR", {"0 HEAD", "1 SOUR X", "1 CHAR ANSEL", "1 GEDC", "0 TRLR"}, {2}, {}, geen},
      {"CHAR with VERS",
       {"0 HEAD", "1 CHAR ANSEL", "2 VERS ANSI Z39.47-1985", "3 NOTE x", "1 GEDC", "0 TRLR"},
       {1},
       {2, 3},
       geen},
      {"VERS not directly under CHAR", {"0 HEAD", "1 CHAR ANSI", "2 NOTE x", "2 VERS 1"}, {1}, {}, geen},
      {"no CHAR", {"0 HEAD", "1 SOUR X", "2 VERS 1", "0 @I1@ INDI", "1 CHAR X"}, {}, {}, 3},
      {"only a header", {"0 HEAD", "1 SOUR X"}, {}, {}, 2},
      {"lower case, blanks", {"0 head", "  1 char ibmpc", "  2 vers 1"}, {1}, {2}, geen},
      {"two CHAR lines", {"0 HEAD", "1 CHAR ANSI", "1 CHAR ANSEL", "2 VERS x"}, {1, 2}, {3}, geen},
      {"says UTF-8 already", {"0 HEAD", "1 CHAR UTF-8", "2 VERS 1"}, {}, {2}, geen},
      {"CHAR on level 2 is none", {"0 HEAD", "1 SOUR X", "2 CHAR ANSEL"}, {}, {}, 3},
      {"no header", {"0 @I1@ INDI", "1 NAME Jan"}, {}, {}, geen},
      {"empty", {}, {}, {}, geen},
  };
  for (const auto& g : gevallen) {
    const KopNaarUtf8 plan = PlanKopNaarUtf8(Document(g.regels));
    EXPECT_EQ(plan.charRegels, g.charRegels) << g.naam;
    EXPECT_EQ(plan.weg, g.weg) << g.naam;
    EXPECT_EQ(plan.nieuweChar, g.nieuweChar) << g.naam;
  }
}

TEST(IsAlUtf8, MarkeringOfKop) {
  struct Geval {
    const char* naam;
    Werkbestand wb;
    bool al;
  };
  const Geval gevallen[] = {
      {"declared", Document({"0 HEAD", "1 CHAR UTF-8"}), true},
      {"declared without dash", Document({"0 HEAD", "1 char utf8 "}), true},
      {"UTF-8 mark", Document({"0 HEAD", "1 CHAR ANSEL"}, Codering::Utf8Bom), true},
      {"UTF-16 is saved as UTF-16", Document({"0 HEAD", "1 CHAR UTF-8"}, Codering::Utf16LeBom), false},
      {"UTF-16 without mark", Document({"0 HEAD", "1 CHAR UNICODE"}, Codering::Utf16Be), false},
      {"valid UTF-8, not declared", Document({"0 HEAD", "1 NOTE Ren\xC3\xA9"}), false},
      {"ANSI", Document({"0 HEAD", "1 CHAR ANSI"}), false},
      {"CHAR after the header", Document({"0 HEAD", "0 @N1@ NOTE", "1 CHAR UTF-8"}), false},
  };
  for (const auto& g : gevallen) EXPECT_EQ(IsAlUtf8(g.wb), g.al) << g.naam;

  EXPECT_EQ(Utf8Codering(Codering::Bytes), Codering::Bytes);
  EXPECT_EQ(Utf8Codering(Codering::Utf8Bom), Codering::Utf8Bom);
  for (Codering c : {Codering::Utf16LeBom, Codering::Utf16BeBom, Codering::Utf16Le, Codering::Utf16Be})
    EXPECT_EQ(Utf8Codering(c), Codering::Bytes);
}

}  // namespace
}  // namespace plovena
