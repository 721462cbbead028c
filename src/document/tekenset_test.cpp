/*
 * Tests how a character set is chosen for a loaded document and how each set is decoded, on small
 * built documents and on real genealogy files found through test::echt. KiesTekenset weighs a byte
 * mark, the header's CHAR line and whether the bytes are valid UTF-8. Decodeerder turns a line
 * into UTF-16, and a Posities it fills maps unit ranges back to byte ranges. The tests also cover
 * OntcijferGemengd and NaarUtf8, and check that decoding never changes the document's bytes. Each
 * real-file test has a twin with Buiten in its name that skips when any of its files is absent.
 */
#include "document/tekenset.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/ustring.h>
#endif

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/werkbestand.h"
#include "testbestanden.h"
#include "utf16tekst.h"

namespace plovena {
namespace {

using test::Utf8;

// Only for files known to be there: kept in the repository, or checked by the test.
std::string LeesEcht(const std::string& naam) {
  // When the file cannot be found, the failure is recorded without stopping the test, and an empty
  // text is returned so the caller can go on.
  const auto pad = test::echt::Zoek(naam);
  if (!pad) {
    ADD_FAILURE() << test::echt::NietGevonden({naam});
    return {};
  }
  // Binary mode keeps every byte as stored, so CR/LF pairs and high bytes reach the parser
  // unchanged on every platform.
  std::ifstream in(*pad, std::ios::binary);
  EXPECT_TRUE(in) << naam;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Ontleed reports a problem by returning a true value, so EXPECT_FALSE means the parse succeeded.
// The Werkbestand is returned either way.
Werkbestand LaadEcht(const std::string& naam) {
  Werkbestand wb;
  EXPECT_FALSE(Ontleed(LeesEcht(naam), wb)) << naam;
  return wb;
}

// Builds a document from ready lines without parsing. Codering defaults to Bytes, meaning no byte
// mark was seen; a test passes Utf8Bom or Utf16LeBom to act as if the file began with one.
Werkbestand Document(std::vector<std::string> regels, Codering c = Codering::Bytes) {
  Werkbestand wb;
  for (const auto& r : regels) wb.VoegToe(r);
  wb.codering = c;
  return wb;
}

// Valid UTF-8 as the system's own converter reads it.
std::u16string SysteemUtf16(const std::string& utf8) {
  // One UTF-16 unit per input byte is always enough, because a 1-, 2- or 3-byte UTF-8 sequence
  // gives one unit and a 4-byte one gives two. For example, 4 bytes give 2 units.
  std::u16string uit(utf8.size(), u'\0');
#ifdef _WIN32
  // MB_ERR_INVALID_CHARS makes the call return 0 on invalid input. An empty input also gives 0, so
  // that case is let through.
  const int n =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                            reinterpret_cast<LPWSTR>(uit.data()), static_cast<int>(uit.size()));
  EXPECT_TRUE(utf8.empty() || n > 0);
#else
  // ICU writes the number of units it produced into n and reports any error in fout.
  int32_t n = 0;
  UErrorCode fout = U_ZERO_ERROR;
  u_strFromUTF8(uit.data(), static_cast<int32_t>(uit.size()), &n, utf8.data(),
                static_cast<int32_t>(utf8.size()), &fout);
  EXPECT_TRUE(U_SUCCESS(fout));
#endif
  // Trims the buffer from its byte-count size down to the units the converter actually produced.
  uit.resize(static_cast<std::size_t>(n));
  return uit;
}

std::pair<std::size_t, std::size_t> Bereik(std::size_t begin, std::size_t eind) { return {begin, eind}; }

struct GekozenSet {
  const char* bestand;
  Tekenset verwacht;
};

// Each entry is a file loaded as plain bytes, with the set KiesTekenset must choose for it. Files
// without CHAR, and even a non-GEDCOM page, are expected to come out as UTF-8.
const GekozenSet kMetBytes[] = {
    {"tgc55.ged", Tekenset::Ansel},
    {"tgc55c.ged", Tekenset::Ansel},
    {"tgc551.ged", Tekenset::Ansel},
    {"tgc551lf.ged", Tekenset::Ansel},
    {"eichmann-ansel-charset.ged", Tekenset::Ansel},
    {"royal92.ged", Tekenset::Ansel},
    {"heredis12-ansel.ged", Tekenset::Ansel},
    {"allged.ged", Tekenset::Ascii},
    {"eichmann-lter-lfcr.ged", Tekenset::Ascii},
    {"presidents-brothers-keeper-ibmpc.ged", Tekenset::Cp437},
    {"hawaiian-kings-tmg.ged", Tekenset::Cp437},
    {"kennedy-easytree.ged", Tekenset::Windows1252},  // IBM WINDOWS
    {"washington-familyorigins.ged", Tekenset::Windows1252},
    {"irish-kings-ftm17-ansi.ged", Tekenset::Windows1252},
    {"gensdatapro-issue87.ged", Tekenset::Windows1252},
    {"humo-genealogy-test.ged", Tekenset::Windows1252},
    {"heredis7-macintosh.ged", Tekenset::MacRoman},
    {"maximal70.ged", Tekenset::Utf8},  // mark, no CHAR
    {"pres2020.ged", Tekenset::Utf8},
    {"queen-myheritage-ftb8.ged", Tekenset::Utf8},
    {"bourbon-ancestris.ged", Tekenset::Utf8},
    {"aldfaer-tudors.ged", Tekenset::Utf8},
    {"gramps-john_of_sea_20101009.ged", Tekenset::Utf8},
    {"paf-551-sample4-mixed-eol.ged", Tekenset::Utf8},
    {"wikipedia-gods-no-char.ged", Tekenset::Utf8},  // no CHAR, valid UTF-8
    {"not-gedcom-html-page.ged", Tekenset::Utf8},
};

// A missing file fails this test, through LeesEcht, rather than being skipped.
TEST(KiesTekenset, EchteBestandenMetBytes) {
  for (const auto* g : test::echt::Kies(kMetBytes, true))
    EXPECT_EQ(KiesTekenset(LaadEcht(g->bestand)), g->verwacht) << g->bestand;
}

// Takes the other selection of entries and skips the whole test if any of its files is absent, so
// only a complete set is checked.
TEST(KiesTekenset, EchteBestandenMetBytesBuiten) {
  const auto gevallen = test::echt::Kies(kMetBytes, false);
  if (const auto weg = test::echt::Ontbrekend(gevallen); !weg.empty())
    GTEST_SKIP() << test::echt::NietGevonden(weg);
  for (const auto* g : gevallen) EXPECT_EQ(KiesTekenset(LaadEcht(g->bestand)), g->verwacht) << g->bestand;
}

// These need the loader to recognise UTF-16; until then the lines are UTF-16 bytes.
TEST(KiesTekenset, EchteBestandenInUtf16) {
  for (const char* bestand : {"555sample16le.ged", "555sample16be.ged", "gedcom4j-utf16le-nobom-lfcr.ged",
                              "gedcom4j-utf16le-nobom-cr.ged", "willis-ftm-utf16be-nobom.ged"}) {
    const Werkbestand wb = LaadEcht(bestand);
    // GTEST_SKIP leaves the whole test body, so the remaining files in the list are not checked
    // either.
    if (wb.codering == Codering::Bytes) GTEST_SKIP() << "UTF-16 is not yet recognised on loading";
    EXPECT_EQ(KiesTekenset(wb), Tekenset::Utf8) << bestand;
    // Comparing the first line with plain "0 HEAD" shows the loader has stored the lines
    // converted, not as UTF-16 bytes.
    EXPECT_EQ(wb[0], "0 HEAD") << bestand;
  }
}

// Rules traced here: the CHAR value is read without regard to case or surrounding blanks ("ibm pc"
// gives Cp437). A byte mark wins over CHAR. CHAR counts only on level 1 before the next level-0
// record, and a blank line does not end the header. A known CHAR wins over content: "UTF8" still
// gives Utf8 despite the invalid byte \xE9. An unknown or missing CHAR gives Utf8 when every byte
// is valid, else Windows1252, and invalid bytes even after TRLR count. An empty document gives
// Utf8.
TEST(KiesTekenset, KopEnInhoud) {
  struct Geval {
    const char* naam;
    Werkbestand wb;
    Tekenset verwacht;
  };
  const Geval gevallen[] = {
      {"lower case, blanks", Document({"0 HEAD", "1 SOUR X", "  1 char  ibm pc  ", "0 TRLR"}),
       Tekenset::Cp437},
      {"UTF8 without dash", Document({"0 HEAD", "1 CHAR UTF8", "1 NOTE \xE9"}), Tekenset::Utf8},
      {"IBMPC", Document({"0 HEAD", "1 CHAR IBMPC"}), Tekenset::Cp437},
      {"ASCII", Document({"0 HEAD", "1 CHAR ASCII"}), Tekenset::Ascii},
      {"mark wins over CHAR", Document({"0 HEAD", "1 CHAR ANSEL"}, Codering::Utf16LeBom), Tekenset::Utf8},
      {"UTF-8 mark", Document({"0 HEAD", "1 CHAR ANSI"}, Codering::Utf8Bom), Tekenset::Utf8},
      {"CHAR after the header", Document({"0 HEAD", "0 @N1@ NOTE", "1 CHAR ANSEL"}), Tekenset::Utf8},
      {"CHAR on level 2", Document({"0 HEAD", "1 SOUR X", "2 CHAR ANSEL"}), Tekenset::Utf8},
      {"blank line inside the header", Document({"0 HEAD", "", "1 CHAR MACINTOSH"}), Tekenset::MacRoman},
      {"unknown value, valid UTF-8",
       Document({"0 HEAD", "1 CHAR UNICODE",
                 "1 NOTE Ren\xC3\xA9"
                 "e"}),
       Tekenset::Utf8},
      {"unknown value, other bytes",
       Document({"0 HEAD", "1 CHAR UNICODE",
                 "1 NOTE Ren\xE9"
                 "e"}),
       Tekenset::Windows1252},
      {"no CHAR, invalid UTF-8 late", Document({"0 HEAD", "0 TRLR", "x\xC3"}), Tekenset::Windows1252},
      {"empty document", Document({}), Tekenset::Utf8},
  };
  for (const auto& g : gevallen) EXPECT_EQ(KiesTekenset(g.wb), g.verwacht) << g.naam;
}

TEST(TekensetNaam, IederSetEenNaam) {
  EXPECT_EQ(TekensetNaam(Tekenset::Utf8), "UTF-8");
  EXPECT_EQ(TekensetNaam(Tekenset::Windows1252), "Windows-1252 (ANSI)");
  EXPECT_EQ(TekensetNaam(Tekenset::Cp437), "IBM PC (codetabel 437)");
  EXPECT_EQ(TekensetNaam(Tekenset::MacRoman), "Macintosh (Mac Roman)");
  EXPECT_EQ(TekensetNaam(Tekenset::Ansel), "ANSEL");
  EXPECT_EQ(TekensetNaam(Tekenset::Ascii), "ASCII");
}

// verwacht needs to occur in only one decoded line of the file, not in all of them.
struct BekendeTekst {
  const char* bestand;
  std::u16string verwacht;  // occurs in one decoded line
};

// Each file may appear several times, so one file is loaded and checked once per text it must
// contain.
const BekendeTekst kBekendeTeksten[] = {
    {"heredis12-ansel.ged", u"1 NAME Dolorès/./"},
    {"heredis12-ansel.ged", u"2 SURN VACQUÉ"},
    {"heredis12-ansel.ged", u"2 PLAC Noé,31410,Haute-Garonne,Midi-Pyrénées,FRANCE,"},
    {"heredis12-ansel.ged", u"2 CORP BSD Concept ©"},
    {"eichmann-ansel-charset.ged",
     u"slash l - uppercase (Ł), slash o - uppercase (Ø), slash d - uppercase (Đ), thorn - uppercase (Þ)"},
    {"eichmann-ansel-charset.ged", u"miagkii znak (ʹ), middle dot (·), musical flat (♭)"},
    {"eichmann-ansel-charset.ged", u"hook o - uppercase (Ơ), hook u - uppercase (Ư)"},
    {"eichmann-ansel-charset.ged", u"british pound (£), eth (ð)"},
    {"eichmann-ansel-charset.ged", u"degree sign (°), script l (ℓ), phonograph copyright mark (℗)"},
    {"eichmann-ansel-charset.ged", u"inverted exclamation mark (¡), es zet (ß)"},
    // acute: precomposed where Unicode has it, letter + mark where not (B, D)
    {"eichmann-ansel-charset.ged", u"2 PLAC ÁB\u0301ĆD\u0301ÉF\u0301ǴH\u0301Í"},
    {"eichmann-ansel-charset.ged", u"2 PLAC àb\u0300c\u0300d\u0300è"},
    {"eichmann-ansel-charset.ged", u"2 PLAC a\u0327b\u0327çḑȩf\u0327ģ"},
    {"eichmann-ansel-charset.ged", u"s\uFE20t\uFE20u\uFE20v\uFE20"},  // ligature half stays a mark
    {"tgc55c.ged", u"1 COPR © 1997 by H. Eichmann, parts © 1999-2000 by J. A. Nairn."},
    {"irish-kings-ftm17-ansi.ged", u"the provinces of La Coruña, Lug"},
    {"irish-kings-ftm17-ansi.ged", u"king of Castile and León."},
    {"irish-kings-ftm17-ansi.ged", u"2 CONT £5.99"},
    {"presidents-brothers-keeper-ibmpc.ged", u"over John C. Frémont and Millard Fillmore"},
    {"heredis7-macintosh.ged", u"2 CORP bsd concept ©"},
    {"aldfaer-tudors.ged", u"0 HEAD"},
};

// Every line is decoded with the set the file's own detection chose, so a wrong choice shows up
// here as a missing text.
void ZoekBekendeTekst(const BekendeTekst& g) {
  const Werkbestand wb = LaadEcht(g.bestand);
  const Decodeerder d(KiesTekenset(wb));
  bool gevonden = false;
  for (std::string_view regel : wb.Regels())
    if (d.Decodeer(regel).find(g.verwacht) != std::u16string::npos) gevonden = true;
  EXPECT_TRUE(gevonden) << g.bestand << ": " << Utf8(g.verwacht);
}

TEST(Decodeerder, BekendeNamenUitEchteBestanden) {
  for (const auto* g : test::echt::Kies(kBekendeTeksten, true)) ZoekBekendeTekst(*g);
}

TEST(Decodeerder, BekendeNamenUitEchteBestandenBuiten) {
  const auto gevallen = test::echt::Kies(kBekendeTeksten, false);
  if (const auto weg = test::echt::Ontbrekend(gevallen); !weg.empty())
    GTEST_SKIP() << test::echt::NietGevonden(weg);
  for (const auto* g : gevallen) ZoekBekendeTekst(*g);
}

struct Decodering {
  Tekenset set;
  std::string bytes;
  std::u16string verwacht;
};

// ANSEL writes combining marks before their letter. The decoder puts them after it and composes
// where Unicode has a precomposed form. A mark with no letter after it sits on U+25CC, except that
// a blank takes it directly. Undefined bytes become U+FFFD while 0x00 passes through. Literals are
// split, as in "\xE2" "e", because a hex escape would otherwise swallow the following hex-digit
// letter.
TEST(Decodeerder, Ansel) {
  const Decodering gevallen[] = {
      {Tekenset::Ansel,
       "\xE2"
       "e",
       u"é"},
      {Tekenset::Ansel,
       "Ren\xE2"
       "ee",
       u"Renée"},
      {Tekenset::Ansel,
       "\xE8o\xF0"
       "c\xE9"
       "C",
       u"öçČ"},
      {Tekenset::Ansel,
       "\xE3\xE2"
       "a",
       u"ấ"},  // two marks, both composed
      {Tekenset::Ansel,
       "\xF2\xE3"
       "a",
       u"ậ"},  // order of marks normalised
      {Tekenset::Ansel,
       "\xE2"
       "b",
       u"b\u0301"},  // no precomposed form
      {Tekenset::Ansel, "\xE2\xA2", u"Ǿ"},
      {Tekenset::Ansel, "\xE2\xAC", u"Ớ"},  // a letter that decomposes itself
      {Tekenset::Ansel,
       "\xE8\xE2\xE2\xE2"
       "u!",
       u"ǘ\u0301\u0301!"},  // mark on a spacing ANSEL letter
      {Tekenset::Ansel, "\xEBt\xECs", u"t\uFE20s\uFE21"},
      {Tekenset::Ansel, "\xE2 ", u" \u0301"},        // a mark on a blank stays spacing
      {Tekenset::Ansel, "a\xE2", u"a\u25CC\u0301"},  // no letter: shown on a dotted circle
      {Tekenset::Ansel, "\xE2\xE8", u"\u25CC\u0301\u25CC\u0308"},
      {Tekenset::Ansel, "\xE2\t", u"\u25CC\u0301\t"},
      {Tekenset::Ansel, "\xE2\x80", u"\u25CC\u0301\uFFFD"},
      {Tekenset::Ansel, "\xA5\xB5\xCF\xB8\xC3\xBE\xBF\xCD\xCE", u"Ææßı©□■eo"},
      {Tekenset::Ansel, std::string("\x80\xAF\xBB\xC9\xFC\xFD\xFF\x00", 8),
       std::u16string(u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\0", 8)},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(Decodeerder(g.set).Decodeer(g.bytes), g.verwacht) << Utf8(g.verwacht);
}

// Each byte of an invalid or cut-off sequence becomes its own U+FFFD: "\xE2\x82" gives two.
// IsGeldigUtf8 must reject exactly the inputs that produce one.
TEST(Decodeerder, Utf8OngeldigePerByte) {
  struct Geval {
    std::string bytes;
    std::u16string verwacht;
    bool geldig;
  };
  const Geval gevallen[] = {
      {"Ren\xC3\xA9"
       "e",
       u"Renée", true},
      {"\xE2\x82\xAC", u"€", true},
      {"\xF0\x9F\x98\x80!", u"\U0001F600!", true},
      {"", u"", true},
      {"a\xC3", u"a\uFFFD", false},  // cut off at the end
      {"\xC3(", u"\uFFFD(", false},
      {"\xE2\x82", u"\uFFFD\uFFFD", false},
      {"\xC0\xAF", u"\uFFFD\uFFFD", false},                      // overlong
      {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD", false},            // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},            // surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},  // above U+10FFFF
      {"\xFF\xFE", u"\uFFFD\uFFFD", false},
      {"\xA9 x", u"\uFFFD x", false},
  };
  const Decodeerder d(Tekenset::Utf8);
  for (const auto& g : gevallen) {
    EXPECT_EQ(d.Decodeer(g.bytes), g.verwacht) << Utf8(g.verwacht);
    EXPECT_EQ(IsGeldigUtf8(g.bytes), g.geldig) << Utf8(g.verwacht);
  }
}

// Ascii decodes its upper half as Windows-1252 does ("\x80" gives €). Bytes below 0x80 are ASCII
// in every set, controls included.
TEST(Decodeerder, EnkeleBytes) {
  const Decodering gevallen[] = {
      {Tekenset::Windows1252, "\x80\x8A\x9F\xE9\xFF", u"€ŠŸéÿ"},
      {Tekenset::Ascii, "abc\x80\xE9", u"abc€é"},
      {Tekenset::Cp437, "\x82\x81\x8A\x94\xE1\xA4", u"éüèößñ"},
      {Tekenset::MacRoman, "\x8E\x8A\x9A\xA7\xA9\xDB", u"éäöß©€"},
      // where ICU and Windows differ, the same character on both
      {Tekenset::Cp437, "\xE6", u"\u00B5"},
      {Tekenset::MacRoman, "\xBD\xF0", u"\u03A9\uF8FF"},
      // the lower half is ASCII in every set, controls included (ICU swaps some in code page 437)
      {Tekenset::Cp437, "\x1A\x1C\x7F", u"\x1A\x1C\x7F"},
      {Tekenset::Windows1252, "\t~", u"\t~"},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(Decodeerder(g.set).Decodeer(g.bytes), g.verwacht) << Utf8(g.verwacht);
}

// The whole upper half of each code page, as one sum that must be the same on Linux and under
// Windows: a byte that one system reads as another character changes it.
TEST(Decodeerder, CodetabellenGelijkOpElkSysteem) {
  // The sums are fixed expected values. A single byte decoded differently on one platform changes
  // its set's sum.
  const std::pair<Tekenset, std::uint64_t> gevallen[] = {
      {Tekenset::Windows1252, 15419505979328529807u},
      {Tekenset::Cp437, 2916644567142413024u},
      {Tekenset::MacRoman, 18226897510616334312u},
  };
  for (const auto& [set, som] : gevallen) {
    std::string bytes;
    // The 128 bytes 0x80 through 0xFF, in order.
    for (int b = 0x80; b < 0x100; ++b) bytes += static_cast<char>(b);
    std::uint64_t h = 0xcbf29ce484222325u;  // FNV-1a over the units
    // Each UTF-16 unit is xored in and multiplied by the 64-bit FNV prime, so both the order and
    // the value of every unit affect the sum.
    for (char16_t c : Decodeerder(set).Decodeer(bytes)) h = (h ^ c) * 0x100000001b3u;
    EXPECT_EQ(h, som) << TekensetNaam(set);
  }
}

// VoegToe appends to a buffer and keeps what was already in it. Tekst ends every line with CRLF,
// including the last and an empty one, so three lines give three "\r\n".
TEST(Decodeerder, VoegToeEnTekst) {
  const Decodeerder d(Tekenset::Windows1252);
  std::u16string buffer = u"x";
  d.VoegToe("\xE9", buffer);
  d.VoegToe("a", buffer);
  EXPECT_EQ(buffer, u"xéa");
  EXPECT_EQ(d.Tekst(Document({"0 HEAD",
                              "1 NOTE Ren\xE9"
                              "e",
                              ""})),
            u"0 HEAD\r\n1 NOTE Renée\r\n\r\n");
  EXPECT_EQ(d.Tekst(Document({})), u"");
}

// In the UTF-8 case, "a" is byte 0 and unit 0, é is bytes 1-2 and unit 1, U+1F600 is bytes 3-6 and
// units 2-3, and "b" is byte 7 and unit 4. A range is widened to whole groups, so unit 2 alone
// maps to bytes 3..7, and byte 2 maps to unit range 1..2.
TEST(Posities, BereikenVallenOpGroepsgrenzen) {
  Posities p;
  // a | é (2 bytes) | U+1F600 (4 bytes, 2 units) | b
  EXPECT_EQ(Decodeerder(Tekenset::Utf8)
                .Decodeer("a\xC3\xA9\xF0\x9F\x98\x80"
                          "b",
                          p),
            u"aé\U0001F600b");
  EXPECT_EQ(p.NaarBytes(1, 2), Bereik(1, 3));
  EXPECT_EQ(p.NaarBytes(2, 3), Bereik(3, 7));  // half a pair: the whole
  EXPECT_EQ(p.NaarBytes(0, 5), Bereik(0, 8));
  EXPECT_EQ(p.NaarBytes(5, 5), Bereik(8, 8));
  // An end past the text is cut to the end: unit 4 up to 99 becomes bytes 7..8.
  EXPECT_EQ(p.NaarBytes(4, 99), Bereik(7, 8));    // clamped
  EXPECT_EQ(p.NaarEenheden(2, 2), Bereik(1, 2));  // inside é
  EXPECT_EQ(p.NaarEenheden(3, 7), Bereik(2, 4));

  // x | acute e (2 bytes, 1 unit) | b | acute b (2 bytes, 2 units)
  EXPECT_EQ(Decodeerder(Tekenset::Ansel)
                .Decodeer("x\xE2"
                          "eb\xE2"
                          "b",
                          p),
            u"xébb\u0301");
  EXPECT_EQ(p.NaarBytes(1, 2), Bereik(1, 3));
  // In the ANSEL case, bytes 4-5 (mark then b) decode to units 3-4 (b then U+0301). Unit 3 alone
  // still maps to the whole group of bytes 4..6.
  EXPECT_EQ(p.NaarBytes(3, 4), Bereik(4, 6));  // b without its mark
  EXPECT_EQ(p.NaarEenheden(4, 6), Bereik(3, 5));
  EXPECT_EQ(p.NaarEenheden(2, 3), Bereik(1, 2));

  EXPECT_EQ(Decodeerder(Tekenset::Cp437).Decodeer("a\x82z", p), u"aéz");
  EXPECT_EQ(p.NaarBytes(1, 2), Bereik(1, 2));
  EXPECT_EQ(p.NaarEenheden(0, 3), Bereik(0, 3));

  // Decoding again into the same Posities replaces its earlier mapping. After an empty line, any
  // range maps to 0..0, as it does for a new Posities.
  EXPECT_EQ(Decodeerder(Tekenset::Utf8).Decodeer("", p), u"");
  EXPECT_EQ(p.NaarBytes(0, 1), Bereik(0, 0));
  EXPECT_EQ(Posities().NaarBytes(0, 1), Bereik(0, 0));
}

// A match in the decoded text of an ANSI file leads back to the bytes of the name.
TEST(Posities, ZoekenInAnsiBestand) {
  const Werkbestand wb = LaadEcht("irish-kings-ftm17-ansi.ged");
  const Decodeerder d(KiesTekenset(wb));
  int gevonden = 0;
  for (std::string_view regel : wb.Regels()) {
    Posities p;
    const std::u16string tekst = d.Decodeer(regel, p);
    const std::size_t at = tekst.find(u"León");
    if (at == std::u16string::npos) continue;
    ++gevonden;
    const auto [begin, eind] = p.NaarBytes(at, at + 4);
    EXPECT_EQ(regel.substr(begin, eind - begin), "Le\xF3n");
  }
  EXPECT_EQ(gevonden, 1);
}

// Valid UTF-8 sequences are decoded as UTF-8, and any other byte is read alone as Windows-1252.
// The five bytes Windows-1252 leaves open come out as the same code point (U+0081 and so on).
TEST(OntcijferGemengd, Utf8EnAndersWindows1252) {
  struct Geval {
    std::string_view bytes;
    std::u16string_view verwacht;
  };
  const Geval gevallen[] = {
      {"Ren\xC3\xA9 \xF0\x9F\x98\x80!", u"René \U0001F600!"},
      {"Ren\xE9 \x80 \xC3", u"René € Ã"},
      {"\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},  // open in Windows-1252
      {"\xE2\x82", u"â\u201A"},                                     // a cut sequence, byte by byte
      {"\xED\xA0\x80", u"í\u00A0\u20AC"},                           // a surrogate is no UTF-8
      {"", u""},
  };
  for (const auto& g : gevallen) {
    std::u16string uit(g.bytes.size(), u'\0');
    // The function returns the end of what it wrote. One unit per byte is enough room, since a
    // 4-byte sequence gives 2 units and a fallback byte gives 1.
    uit.resize(static_cast<std::size_t>(OntcijferGemengd(g.bytes, uit.data()) - uit.data()));
    EXPECT_EQ(uit, g.verwacht) << Utf8(std::u16string(g.verwacht));
  }
}

// NaarUtf8 appends to the existing string, which is why "vooraf " must survive. zonder collects
// the offsets in regel of bytes that got U+FFFD: "a\xFF\xC3\xA9\xC3" gives offsets 1 and 4. Unlike
// Decodeer, an ANSEL mark without a letter gets no dotted circle.
TEST(NaarUtf8, RegelsEnBytesZonderTeken) {
  struct Geval {
    Tekenset set;
    std::string_view regel;
    std::string_view verwacht;
    std::vector<std::size_t> zonderTeken;
  };
  const Geval gevallen[] = {
      {Tekenset::Utf8, "Ren\xC3\xA9", "Ren\xC3\xA9", {}},
      {Tekenset::Utf8, "a\xFF\xC3\xA9\xC3", "a\xEF\xBF\xBD\xC3\xA9\xEF\xBF\xBD", {1, 4}},
      {Tekenset::Utf8, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", {}},
      // The five bytes Windows-1252 leaves open have no character to convert to.
      {Tekenset::Windows1252, "Ren\xE9 \x80\x81", "Ren\xC3\xA9 \xE2\x82\xAC\xEF\xBF\xBD", {6}},
      {Tekenset::Ascii, "\x8D\x8F\x90\x9D", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", {0, 1, 2, 3}},
      {Tekenset::Cp437, "\x82\x94", "\xC3\xA9\xC3\xB6", {}},
      {Tekenset::MacRoman, "\x8E", "\xC3\xA9", {}},
      {Tekenset::Ansel,
       "\xE2"
       "e\xA2",
       "\xC3\xA9\xC3\x98",
       {}},
      {Tekenset::Ansel, "x\xE2", "x\xCC\x81", {}},  // a mark without its letter, without a circle
      {Tekenset::Ansel, "x\x80\xAF", "x\xEF\xBF\xBD\xEF\xBF\xBD", {1, 2}},
      {Tekenset::Ascii, "", "", {}},
  };
  for (const auto& g : gevallen) {
    std::string uit = "vooraf ";
    std::vector<std::size_t> zonder;
    NaarUtf8(g.set, g.regel, uit, zonder);
    EXPECT_EQ(uit, "vooraf " + std::string(g.verwacht)) << TekensetNaam(g.set) << " " << g.regel;
    EXPECT_EQ(zonder, g.zonderTeken) << TekensetNaam(g.set) << " " << g.regel;
  }
}

// Decoding only reads: the document's bytes stay as they were. On valid UTF-8 files the
// decoder also agrees with the system's own converter.
const char* const kOngemoeid[] = {"tgc55c.ged",
                                  "eichmann-ansel-charset.ged",
                                  "irish-kings-ftm17-ansi.ged",
                                  "presidents-brothers-keeper-ibmpc.ged",
                                  "heredis7-macintosh.ged",
                                  "queen-myheritage-ftb8.ged",
                                  "paf-551-sample4-mixed-eol.ged"};

// Takes a copy of the text before decoding, then decodes both the whole document and each line
// with positions, and finally checks that the text is unchanged.
void DecodeerOngemoeid(const char* bestand) {
  const Werkbestand wb = LaadEcht(bestand);
  const std::string voor = wb.Tekst();
  const Decodeerder d(KiesTekenset(wb));
  const std::u16string tekst = d.Tekst(wb);
  Posities p;
  for (std::string_view regel : wb.Regels()) d.Decodeer(regel, p);
  EXPECT_EQ(wb.Tekst(), voor) << bestand;
  // The system comparison applies only when the chosen set is UTF-8 and the whole text is valid,
  // since system converters treat invalid bytes in their own way.
  if (d.Soort() == Tekenset::Utf8 && IsGeldigUtf8(voor)) {
    const std::u16string icu = SysteemUtf16(voor);
    EXPECT_EQ(tekst, icu) << bestand;
  }
}

TEST(Decodeerder, LaatHetDocumentOngemoeid) {
  for (const auto* b : test::echt::Kies(kOngemoeid, true)) DecodeerOngemoeid(*b);
}

TEST(Decodeerder, LaatHetDocumentOngemoeidBuiten) {
  const auto gevallen = test::echt::Kies(kOngemoeid, false);
  if (const auto weg = test::echt::Ontbrekend(gevallen); !weg.empty())
    GTEST_SKIP() << test::echt::NietGevonden(weg);
  for (const auto* b : gevallen) DecodeerOngemoeid(*b);
}

}  // namespace
}  // namespace plovena
