/*
 * Tests the detection of the source program from a file's header and the information text built
 * from it. Each case gives a header, the program expected in upper case, and a version that is
 * either absent or kept as written. The search ends at a level-0 line, takes the first SOUR at any
 * deeper level, and reads a version only from the line right after it. Without a SOUR, both fields
 * read ONBEKEND. The text separates its lines with LF then CR, shows control bytes as escapes, and
 * names only the last part of the path.
 */
#include "document/bronprogramma.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plovena {
namespace {

// Keeps the strings in their given order, one line each, so a case's index positions are the
// vector's own.
Regellijst Document(const std::vector<std::string>& regels) {
  Regellijst r;
  for (const auto& regel : regels) r.VoegToe(regel);
  return r;
}

// The version line is added only when versie holds a value, so a missing SOUR passes "ONBEKEND"
// explicitly while geen leaves the line out.
std::string Verwacht(const std::string& naam, const std::string& bron, std::optional<std::string> versie) {
  std::string t =
      "Informatie over ingelezen bestand\n\r\n\rBestandsnaam: " + naam + "\n\rBronprogramma: " + bron;
  if (versie) t += "\n\rProgrammaversie: " + *versie;
  return t;
}

// Pads with level-2 NOTE lines until SOUR lands at index sourIndex: for 255, HEAD is at 0, notes
// fill 1 to 254, SOUR is at 255 and VERS at 256.
std::vector<std::string> LangeKop(std::size_t sourIndex) {
  std::vector<std::string> r = {"0 HEAD"};
  while (r.size() < sourIndex) r.push_back("2 NOTE kop");
  r.push_back("1 SOUR Lang");
  r.push_back("2 VERS 9");
  return r;
}

// Cases are traced by name; the path's directory part never reaches the expected text.
TEST(Bronprogramma, Gevallen) {
  const std::optional<std::string> geen;
  const struct {
    const char* wat;
    std::vector<std::string> regels;
    std::string bron;
    std::optional<std::string> versie;
  } gevallen[] = {
      {"standaardkop", {"0 HEAD", "1 SOUR Pro-Gen", "2 VERS 3.21", "1 CHAR ANSI"}, "PRO-GEN", "3.21"},
      {"kleine letters", {"0 HEAD", "1 sour pro-gen", "2 vers 3.21a Beta"}, "PRO-GEN", "3.21a Beta"},
      {"waarde met versie", {"0 HEAD", "1 SOUR PRO-GEN 3.21"}, "PRO-GEN 3.21", geen},
      {"andere regel voor VERS", {"0 HEAD", "1 SOUR HAZA21", "2 NAME Haza", "2 VERS 1"}, "HAZA21", geen},
      {"geen SOUR voor het volgende record",
       {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 SOUR X"},
       "ONBEKEND",
       "ONBEKEND"},
      {"record met SOUR als type", {"0 HEAD", "0 @S1@ SOUR", "1 SOUR X"}, "ONBEKEND", "ONBEKEND"},
      {"diepere SOUR eerst", {"0 HEAD", "1 GEDC", "2 SOUR Diep", "1 SOUR Hoog", "2 VERS 2"}, "DIEP", geen},
      {"eerste regel geen kop", {"0 @I1@ INDI", "1 SOUR abc", "2 VERS x"}, "ABC", "x"},
      {"eerste regel zelf SOUR", {"1 SOUR Eerst", "2 VERS 1"}, "EERST", "1"},
      {"VERS op elk niveau", {"0 HEAD", "1 SOUR A", "0 VERS 7"}, "A", "7"},
      {"SOUR zonder waarde", {"0 HEAD", "1 SOUR", "2 VERS"}, "", ""},
      {"waarde met spatie vooraan", {"0 HEAD", "1 SOUR  x"}, " X", geen},
      {"lege regel in de kop", {"0 HEAD", "", "   ", "1 SOUR Na Leeg"}, "NA LEEG", geen},
      {"leeg document", {}, "ONBEKEND", "ONBEKEND"},
      {"alleen de kop", {"0 HEAD", "1 CHAR ANSEL"}, "ONBEKEND", "ONBEKEND"},
      {"SOUR als laatste regel", {"0 HEAD", "1 SOUR Laatst"}, "LAATST", geen},
      {"SOUR op index 255", LangeKop(255), "LANG", "9"},
      {"SOUR op index 256", LangeKop(256), "ONBEKEND", "ONBEKEND"},
      {"SOUR op index 255 als laatste regel",
       [] {
         // Dropping the VERS line leaves SOUR as the very last line at index 255, so the version
         // lookup meets the end of the document and reports no version.
         auto r = LangeKop(255);
         r.pop_back();
         return r;
       }(),
       "LANG", geen},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    Bronprogrammainfo info = BepaalBronprogramma(Document(g.regels), "/home/jan/stamboom.ged");
    EXPECT_EQ(info.bronprogramma, g.bron);
    EXPECT_EQ(info.tekst, Verwacht("stamboom.ged", g.bron, g.versie));
  }
}

// The box quotes the file's text and name: an escape sequence there shows as \x1b, it does not
// steer the terminal plovena-cli prints the box on.
TEST(Bronprogramma, StuurtekensZichtbaar) {
  // Escape, bell and DEL bytes sit in the program value, the version and the file name.
  const Bronprogrammainfo info = BepaalBronprogramma(
      Document({"0 HEAD", "1 SOUR \x1b]0;weg\x07X", "2 VERS 1\x1b[31m\x7f"}), "/home/jan/a\x1b[2Jb.ged");
  EXPECT_EQ(info.bronprogramma, "\x1b]0;WEG\x07X");  // the detection keeps the value itself
  // Each control byte becomes a backslash, x and two hex digits, 0x7f included; upper-casing
  // happens first, so "weg" shows as "WEG".
  EXPECT_EQ(info.tekst, Verwacht("a\\x1b[2Jb.ged", "\\x1b]0;WEG\\x07X", "1\\x1b[31m\\x7f"));
}

// Both slash and backslash count as directory separators, and an empty path gives an empty name.
TEST(Bronprogramma, Bestandsnaamdeel) {
  const Regellijst doc = Document({"0 HEAD", "1 SOUR X"});
  EXPECT_EQ(BepaalBronprogramma(doc, "C:\\Gen\\a.ged").tekst, Verwacht("a.ged", "X", std::nullopt));
  EXPECT_EQ(BepaalBronprogramma(doc, "b.ged").tekst, Verwacht("b.ged", "X", std::nullopt));
  EXPECT_EQ(BepaalBronprogramma(doc, "").tekst, Verwacht("", "X", std::nullopt));
}

// UTF-16 files are held as UTF-8: the box names the file's own encoding, not the display set.
TEST(Bronprogramma, BestandsinformatieNoemtDeTekenset) {
  struct Geval {
    Codering codering;
    Tekenset tekenset;
    std::string_view naam;
  };
  const Geval gevallen[] = {
      {Codering::Bytes, Tekenset::Windows1252, "Windows-1252 (ANSI)"},
      {Codering::Bytes, Tekenset::Ansel, "ANSEL"},
      {Codering::Utf8Bom, Tekenset::Utf8, "UTF-8"},
      {Codering::Utf16LeBom, Tekenset::Utf8, "UTF-16 (little-endian)"},
      {Codering::Utf16Le, Tekenset::Utf8, "UTF-16 (little-endian)"},
      {Codering::Utf16BeBom, Tekenset::Utf8, "UTF-16 (big-endian)"},
      {Codering::Utf16Be, Tekenset::Utf8, "UTF-16 (big-endian)"},
  };
  for (const Geval& g : gevallen) {
    Werkbestand wb;
    wb.VoegToe("0 HEAD");
    wb.VoegToe("1 SOUR X");
    // The coding is set after the lines are added. For Bytes the name follows the tekenset passed
    // in, while each UTF-16 coding gives its own byte-order name even though the tekenset is Utf8.
    wb.codering = g.codering;
    const Bronprogrammainfo info = Bestandsinformatie(wb, "/a/b.ged", g.tekenset);
    EXPECT_EQ(info.bronprogramma, "X");
    EXPECT_EQ(info.tekst, Verwacht("b.ged", "X", std::nullopt) + "\n\rTekenset: " + std::string(g.naam));
  }
}

}  // namespace
}  // namespace plovena
