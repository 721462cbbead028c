#include "document/regel.h"
#include "document/zichtbaar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace plovena {
namespace {

struct Uitkomst {
  std::string_view regel;
  char niveau;
  std::string_view tag;
  std::string_view waarde;
};

// The worked results every command relies on.
TEST(Regel, AccessorTabel) {
  using namespace std::string_view_literals;
  const Uitkomst tabel[] = {
      {"0 HEAD", '0', "HEAD", ""},
      {"1 SOUR PRO-GEN", '1', "SOUR", "PRO-GEN"},
      {"0 @I1@ INDI", '0', "@I1@", "INDI"},
      {"0 @i1@ INDI", '0', "@I1@", "INDI"},
      {"0 @F3@ FAM", '0', "@F3@", "FAM"},
      {"1 name Jan /Jansen/", '1', "NAME", "Jan /Jansen/"},
      {"  2 DATE 12 MAR 1890   ", '2', "DATE", "12 MAR 1890"},
      {"2 CONC  tekst", '2', "CONC", " tekst"},
      {"1 BIRT", '1', "BIRT", ""},
      {"1\tNAME Jan", '1', "NAME", "Jan"},
      {"1 NAME\tJan", '1', "NAME\tJAN", ""},
      {"\t\t1 NAME Jan\t", '1', "NAME", "Jan"},
      {"10 NOTE abc", '1', "", "NOTE abc"},
      {"0", '0', "", ""},
      {"0 ", '0', "", ""},
      {"1 X", '1', "X", ""},
      {"1 NAME ", '1', "NAME", ""},
      {"1 NAME  ", '1', "NAME", ""},
      {"2 _uid abc DEF", '2', "_UID", "abc DEF"},
      {"1 NOTE \xC3\xA9\xC3\xA9n", '1', "NOTE", "\xC3\xA9\xC3\xA9n"},
      {"1 n\xC3\xA9me x", '1', "N\xC3\xA9ME", "x"},  // only a-z change
      // No level at all: ' ', below every digit, so such a line ends every block.
      {"", ' ', "", ""},
      {"   ", ' ', "", ""},
      {"\t \r", ' ', "", ""},
      {"\x01\x1F 3 ADDR", '3', "ADDR", ""},
      {"\x00 1 NAME x"sv, '1', "NAME", "x"},
      {"\x80 NAME x", '\x80', "NAME", "x"},  // a byte above 127 is no blank
  };
  for (const auto& u : tabel) {
    SCOPED_TRACE(testing::Message() << "regel \"" << u.regel << "\"");
    EXPECT_EQ(BepaalNiveau(u.regel), u.niveau);
    EXPECT_EQ(BepaalTag(u.regel), u.tag);
    EXPECT_EQ(HoofdLetters(RuweTag(u.regel)), u.tag);
    EXPECT_EQ(BepaalWaarde(u.regel), u.waarde);
    std::string_view waarde = "oud";
    EXPECT_EQ(RuweTag(u.regel, waarde), RuweTag(u.regel));  // both at once: the same two
    EXPECT_EQ(waarde, u.waarde);
  }
}

// The reads of eight bytes at a time against a byte at a time: tags and values of every length,
// the space at every place, blanks around the line or not. Each line stands in a buffer of its
// own size, so a read past either end shows under the sanitizers.
TEST(Regel, TagEnWaardeOpElkeLengte) {
  auto letterlijk = [](std::string_view regel, std::string_view& waarde) {
    std::string_view t = Trim(regel);
    waarde = {};
    if (t.size() < 3) return std::string_view{};
    t.remove_prefix(2);
    const std::size_t spatie = t.find(' ');
    if (spatie == std::string_view::npos) return t;
    waarde = t.substr(spatie + 1);
    return t.substr(0, spatie);
  };
  for (std::size_t n = 0; n <= 19; ++n) {
    for (std::size_t spatie = 0; spatie <= n; ++spatie) {  // n: no space
      for (const char* rand : {"", " ", "\t "}) {
        std::string tekst = std::string(rand) + "1 ";
        for (std::size_t i = 0; i < n; ++i) tekst += i == spatie ? ' ' : static_cast<char>('a' + i);
        if (n > 3 && spatie + 2 < n) tekst[tekst.size() - 2] = ' ';  // a second space further on
        tekst += rand;
        const auto buffer = std::make_unique<char[]>(tekst.size());
        std::memcpy(buffer.get(), tekst.data(), tekst.size());
        const std::string_view regel(buffer.get(), tekst.size());
        SCOPED_TRACE(testing::Message() << "regel \"" << tekst << "\"");
        std::string_view waarde, verwacht;
        EXPECT_EQ(RuweTag(regel, waarde), letterlijk(regel, verwacht));
        EXPECT_EQ(waarde, verwacht);
      }
    }
  }
}

TEST(Regel, WoordVanAchtBytes) {
  for (std::size_t grootte = 0; grootte <= 17; ++grootte) {
    const auto buffer = std::make_unique<char[]>(grootte + 1);  // never empty, so never null
    for (std::size_t i = 0; i < grootte; ++i) buffer[i] = static_cast<char>(i % 2 ? 'a' + i : 0xC0 + i);
    const char* begin = buffer.get();
    for (std::size_t p = 0; p <= grootte; ++p) {
      for (std::size_t n = 0; n <= 8 && p + n <= grootte; ++n) {
        std::uint64_t verwacht = 0;
        for (std::size_t i = 0; i < n; ++i)
          verwacht |= std::uint64_t{static_cast<unsigned char>(begin[p + i])} << (8 * i);
        EXPECT_EQ(LaadWoord(begin + p, n, begin, begin + grootte), verwacht)
            << grootte << " " << p << " " << n;
      }
    }
  }
  EXPECT_EQ(HoofdWoord(0x7B7A61604140205Bu), 0x7B5A41604140205Bu);  // only a-z: not ` { @ [
}

TEST(Regel, RuweTagHoudtHoofdlettergebruik) {
  EXPECT_EQ(RuweTag("1 name Jan"), "name");
  EXPECT_EQ(RuweTag("0 @i1@ INDI"), "@i1@");
  EXPECT_EQ(RuweTag("10 NOTE"), "");
}

TEST(Regel, HoofdEnKleineLettersAlleenAtotZ) {
  EXPECT_EQ(HoofdLetters("abc_xyz \xC3\xA9 @i1@"), "ABC_XYZ \xC3\xA9 @I1@");
  EXPECT_EQ(KleineLetters("ABC_XYZ \xC3\x89 @I1@"), "abc_xyz \xC3\x89 @i1@");
  EXPECT_TRUE(GelijkHoofd("Sour", "SOUR"));
  EXPECT_TRUE(GelijkHoofd("SOUR", "SOUR"));
  EXPECT_FALSE(GelijkHoofd("SOURC", "SOUR"));
  EXPECT_FALSE(GelijkHoofd("SOU", "SOUR"));
  EXPECT_FALSE(GelijkHoofd("sour", "sour"));  // the right side is upper case by contract
}

TEST(Regel, Trim) {
  EXPECT_EQ(Trim(" \t\r\n x y \x01"), "x y");
  EXPECT_EQ(Trim("\x7F"), "\x7F");  // DEL is no blank
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
}

TEST(Regel, InTagTekstIsEenDeeltekst) {
  EXPECT_TRUE(InTagTekst("NAME", kBeschermdeTags));
  EXPECT_TRUE(InTagTekst("FAM", kBeschermdeTags));
  EXPECT_TRUE(InTagTekst("AM", kBeschermdeTags));  // a part of a listed tag counts too
  EXPECT_TRUE(InTagTekst("E F", kBeschermdeTags));
  EXPECT_FALSE(InTagTekst("name", kBeschermdeTags));  // case-sensitive
  EXPECT_FALSE(InTagTekst("", kBeschermdeTags));
  EXPECT_FALSE(InTagTekst("OCCU", kBeschermdeTags));
  EXPECT_TRUE(InTagTekst("OCCU", kGezinsTags));
  EXPECT_TRUE(InTagTekst("_WITN", kStandaardkeuze));
}

// A file's text quoted in a finding or a message can never steer a terminal.
TEST(Regel, StuurtekensZichtbaar) {
  const struct {
    std::string_view in, uit;
  } gevallen[] = {
      {"gewoon \xC3\xA9 tekst", "gewoon \xC3\xA9 tekst"},   // UTF-8 and other high bytes stay
      {"a\tb", "a\tb"},                                      // tab stays
      {"\x1b[31mrood", "\\x1b[31mrood"},
      {"\x1b]0;titel\x07", "\\x1b]0;titel\\x07"},
      {std::string_view("\0\r\n\x7f", 4), "\\x00\\x0d\\x0a\\x7f"},
      {"", ""},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(Zichtbaar(g.in), g.uit);
    EXPECT_EQ(HeeftStuurteken(g.in), g.in != g.uit);
  }
}

}  // namespace
}  // namespace plovena
