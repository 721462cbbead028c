/*
 * Tests the file layer of the document: Ontleed and NaarBytes on byte strings in every encoding,
 * line end and mark, and malformed UTF-16 that must leave the target as it was. Laad, Bewaar and
 * BewaarBytes run in a fresh temporary folder per test, checking the Dutch error texts, kept
 * permissions, followed links, FIFOs, devices and a memory limit. Real files from the test folders
 * are loaded and saved, and compared with an expectation worked out independently by
 * VerwachtNaOpslaan and with the line counts in their descriptions. The same bytes are then
 * expected back. Bestandsnaamdeel is checked for both kinds of separator.
 */
#include "document/werkbestand.h"
#include "document/regel.h"
#include "testbestanden.h"
#include "tijdelijkemap.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace plovena {
namespace {

namespace fs = std::filesystem;
using test::LeesBytes;
using test::SchrijfBytes;
using test::TijdelijkeMap;
using Regels = std::vector<std::string>;

// Copies the lines into a vector of strings so gtest can compare and print them.
Regels Lijst(const Regellijst& r) { return {r.Regels().begin(), r.Regels().end()}; }

// UTF-16 code units as bytes, in either byte order.
std::string U16(std::u16string_view s, bool le) {
  std::string b;
  for (char16_t c : s) {
    // Splits each code unit into its high and low byte; le puts the low byte first, so u'0'
    // (0x0030) gives "0\0" little endian and "\0" "0" big endian. A character beyond U+FFFF is
    // already two units in the u16string, so it comes out as four bytes.
    const char hoog = static_cast<char>(c >> 8), laag = static_cast<char>(c & 0xFF);
    b += le ? laag : hoog;
    b += le ? hoog : laag;
  }
  return b;
}

TEST(Werkbestand, OntleedEnNaarBytes) {
  const std::string bom8 = "\xEF\xBB\xBF";
  std::string allesHoog;
  // All 128 bytes from 0x80 to 0xFF; in Bytes mode they must pass through unchanged, with no
  // code-page conversion.
  for (int c = 0x80; c <= 0xFF; ++c) allesHoog += static_cast<char>(c);
  // "0 Hé 😀" and "1 x" in UTF-16, with mixed line ends and no final one.
  const std::u16string tekst16 = u"0 H\u00E9 \U0001F600\r\n1 x\r2\n\n3";
  // The UTF-8 form of tekst16's lines: é becomes C3 A9, and the surrogate pair of the emoji
  // becomes one four-byte sequence. CR LF, the lone CR and the first LF each end a line. The
  // second LF ends the empty line.
  const Regels regels16 = {"0 H\xC3\xA9 \xF0\x9F\x98\x80", "1 x", "2", "", "3"};
  // The same text after saving: every line end written as CR LF, and a last one added after "3".
  const std::u16string uit16 = u"0 H\u00E9 \U0001F600\r\n1 x\r\n2\r\n\r\n3\r\n";

  // Each case gives the file's bytes, the encoding Ontleed must recognise, the lines, and the
  // bytes NaarBytes must give back. "LF CR" shows LF followed by CR as one line end. Only the
  // first UTF-8 mark is taken off. Two bytes of a mark, a single "0" and "0 " (no 00 after the
  // '0') all stay Bytes.
  const struct {
    const char* wat;
    std::string bytes;
    Codering codering;
    Regels regels;
    std::string uit;
  } gevallen[] = {
      {"leeg bestand", "", Codering::Bytes, {}, ""},
      {"gemengde regeleinden",
       "a\r\nb\nc\rd\r\n",
       Codering::Bytes,
       {"a", "b", "c", "d"},
       "a\r\nb\r\nc\r\nd\r\n"},
      {"geen slotregeleinde",
       "0 HEAD\n0 TRLR",
       Codering::Bytes,
       {"0 HEAD", "0 TRLR"},
       "0 HEAD\r\n0 TRLR\r\n"},
      {"LF CR", "a\n\rb\n\r", Codering::Bytes, {"a", "b"}, "a\r\nb\r\n"},
      {"bytes 80-FF",
       allesHoog + "\n" + allesHoog,
       Codering::Bytes,
       {allesHoog, allesHoog},
       allesHoog + "\r\n" + allesHoog + "\r\n"},
      {"Ctrl-Z en NUL",
       std::string("0 TRLR\n\x1A\0", 9),
       Codering::Bytes,
       {"0 TRLR", std::string("\x1A\0", 2)},
       std::string("0 TRLR\r\n\x1A\0\r\n", 12)},
      {"alleen UTF-8-merkteken", bom8, Codering::Utf8Bom, {}, bom8},
      {"UTF-8-merkteken",
       bom8 + "0 HEAD\n1 NAME J\xC3\xA9\n",
       Codering::Utf8Bom,
       {"0 HEAD", "1 NAME J\xC3\xA9"},
       bom8 + "0 HEAD\r\n1 NAME J\xC3\xA9\r\n"},
      {"tweede merkteken hoort bij de regel",
       bom8 + bom8 + "x",
       Codering::Utf8Bom,
       {bom8 + "x"},
       bom8 + bom8 + "x\r\n"},
      {"half merkteken", "\xEF\xBB", Codering::Bytes, {"\xEF\xBB"}, "\xEF\xBB\r\n"},
      {"alleen UTF-16LE-merkteken", "\xFF\xFE", Codering::Utf16LeBom, {}, "\xFF\xFE"},
      {"alleen UTF-16BE-merkteken", "\xFE\xFF", Codering::Utf16BeBom, {}, "\xFE\xFF"},
      {"UTF-16LE met merkteken", "\xFF\xFE" + U16(tekst16, true), Codering::Utf16LeBom, regels16,
       "\xFF\xFE" + U16(uit16, true)},
      {"UTF-16BE met merkteken", "\xFE\xFF" + U16(tekst16, false), Codering::Utf16BeBom, regels16,
       "\xFE\xFF" + U16(uit16, false)},
      {"UTF-16LE zonder merkteken", U16(tekst16, true), Codering::Utf16Le, regels16, U16(uit16, true)},
      {"UTF-16BE zonder merkteken", U16(tekst16, false), Codering::Utf16Be, regels16, U16(uit16, false)},
      {"UTF-16LE met NUL",
       U16(std::u16string(u"0\0x", 3), true),
       Codering::Utf16Le,
       {std::string("0\0x", 3)},
       U16(std::u16string(u"0\0x\r\n", 5), true)},
      {"een enkele 0", "0", Codering::Bytes, {"0"}, "0\r\n"},
      {"0 HEAD is geen UTF-16", "0 HEAD", Codering::Bytes, {"0 HEAD"}, "0 HEAD\r\n"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    Werkbestand wb;
    // A BestandsFout converts to true only when its text is non-empty, so ASSERT_FALSE means the
    // parse succeeded.
    ASSERT_FALSE(Ontleed(g.bytes, wb));
    EXPECT_EQ(wb.codering, g.codering);
    EXPECT_EQ(Lijst(wb), g.regels);
    EXPECT_EQ(NaarBytes(wb), g.uit);
  }
}

TEST(Werkbestand, OngeldigeUtf16GeeftFout) {
  const struct {
    std::string bytes;
    std::string tekst;
  } gevallen[] = {
      {std::string("\xFF\xFE\x30\0 ", 5), "Ongeldige UTF-16-tekst: oneven aantal bytes."},
      {std::string("0\0 \0x", 5), "Ongeldige UTF-16-tekst: oneven aantal bytes."},
      {"\xFF\xFE" + U16(u"0 \xD800", true), "Ongeldige UTF-16-tekst: losse surrogaat op byte 6."},
      {"\xFE\xFF" + U16(u"0 \xDC00x", false), "Ongeldige UTF-16-tekst: losse surrogaat op byte 6."},
      {U16(u"0 \xD800x", true), "Ongeldige UTF-16-tekst: losse surrogaat op byte 4."},
      {U16(u"0 \xD800\xD800\xDC00", false), "Ongeldige UTF-16-tekst: losse surrogaat op byte 4."},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(testing::PrintToString(g.bytes));
    Werkbestand wb;
    // The target starts with one line and the default encoding, so each case can check that a
    // failed parse left both alone.
    wb.VoegToe("oud");
    BestandsFout f = Ontleed(g.bytes, wb);
    // Byte offsets count from the start of the file, mark included: "\xFF\xFE" plus "0 " is 6
    // bytes before the surrogate, and without a mark it is 4. In the last case the first D800 is
    // lone because another high surrogate follows it; the second one pairs with DC00.
    EXPECT_EQ(f.tekst, g.tekst);
    EXPECT_EQ(Lijst(wb), Regels{"oud"});  // untouched
    EXPECT_EQ(wb.codering, Codering::Bytes);
  }
}

TEST(Werkbestand, BewerkteUtf16Regels) {
  Werkbestand wb;
  ASSERT_FALSE(Ontleed("\xFF\xFE" + U16(u"0 HEAD\r\n", true), wb));
  // After loading UTF-16 the lines are held as UTF-8, so added lines are converted on saving;
  // U+10000 turns into a surrogate pair.
  wb.VoegToe("1 NOTE \xC3\xA9\xE2\x82\xAC\xF0\x90\x80\x80");  // é € U+10000
  // "\xC3 " is a lead byte cut off by a space and becomes one U+FFFD. The encoded surrogate ED A0
  // 80 gives one U+FFFD per byte, as the expected bytes show.
  wb.VoegToe("1 NOTE \xC3 \xED\xA0\x80!");                    // a cut sequence and an encoded surrogate
  EXPECT_EQ(NaarBytes(wb), "\xFF\xFE" + U16(u"0 HEAD\r\n1 NOTE \u00E9\u20AC\U00010000\r\n"
                                            u"1 NOTE \uFFFD \uFFFD\uFFFD\uFFFD!\r\n",
                                            true));
}

// A temporary folder per test.
class Bestanden : public TijdelijkeMap {
 protected:
  // Builds a document from the given lines, in the default Bytes encoding.
  static Werkbestand Document(const Regels& regels) {
    Werkbestand wb;
    for (const auto& r : regels) wb.VoegToe(r);
    return wb;
  }
  // Permission bits with setuid, setgid and sticky; stat follows symbolic links, so a link reports
  // its target's mode.
  static unsigned Modus(const fs::path& p) {
    struct stat st;
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
  }
  // A process with effective uid 0 is not stopped by permission bits, so tests that rely on them
  // skip or limit themselves for root.
  static bool IsRoot() { return ::geteuid() == 0; }
};

TEST_F(Bestanden, LaadEnBewaar) {
  const fs::path p = Pad("a.ged");
  // Big-endian UTF-16 with mark and LF line ends; saving must keep the mark and byte order but
  // write CR LF.
  SchrijfBytes(p, "\xFE\xFF" + U16(u"0 HEAD\n1 SOUR X\n", false));
  Werkbestand wb;
  ASSERT_FALSE(Laad(p, wb));
  EXPECT_EQ(Lijst(wb), (Regels{"0 HEAD", "1 SOUR X"}));
  EXPECT_EQ(wb.codering, Codering::Utf16BeBom);
  wb.VoegToe("0 TRLR");
  ASSERT_FALSE(Bewaar(wb, Pad("b.ged")));
  EXPECT_EQ(LeesBytes(Pad("b.ged")), "\xFE\xFF" + U16(u"0 HEAD\r\n1 SOUR X\r\n0 TRLR\r\n", false));
  EXPECT_EQ(Lijst(wb), (Regels{"0 HEAD", "1 SOUR X", "0 TRLR"}));  // saving leaves it as it was

  // A new file gets the usual permissions of a new file.
  const mode_t masker = ::umask(0);
  ::umask(masker);
  // A new file gets 0666 minus the umask, e.g. 0666 & ~022 = 0644, proving Bewaar does not copy
  // another file's mode.
  EXPECT_EQ(Modus(Pad("b.ged")), 0666u & ~masker);
  // Only the two files are in the folder, so no temporary file was left behind.
  EXPECT_EQ(Namen(), (std::vector<std::string>{"a.ged", "b.ged"}));

  // BewaarBytes writes the bytes exactly, with no line end added; an empty string truncates the
  // file to nothing.
  ASSERT_FALSE(BewaarBytes("rapport\r\n", Pad("r.txt")));
  EXPECT_EQ(LeesBytes(Pad("r.txt")), "rapport\r\n");
  ASSERT_FALSE(BewaarBytes("", Pad("r.txt")));
  EXPECT_EQ(LeesBytes(Pad("r.txt")), "");
}

// Saving goes out in buffered pieces: lines across the piece boundaries and a line longer than
// a piece must arrive exactly as the bytes of the text form.
TEST_F(Bestanden, BewaarInStukkenGeeftDezelfdeBytes) {
  for (Codering c : {Codering::Bytes, Codering::Utf8Bom, Codering::Utf16LeBom}) {
    Werkbestand wb;
    wb.codering = c;
    wb.VoegToe("0 HEAD");
    // 120000 lines plus one line of 3 << 20 = 3145728 bytes cross the buffer boundaries and exceed
    // a piece.
    for (int i = 0; i < 120000; ++i) wb.VoegToe("1 NOTE regel " + std::to_string(i));
    wb.VoegToe(std::string(3 << 20, 'x'));
    wb.VoegToe("");
    wb.VoegToe("0 TRLR");
    const fs::path p = Pad("groot.ged");
    ASSERT_FALSE(Bewaar(wb, p));
    // EXPECT_TRUE on == avoids printing megabytes on failure; the streamed number names the
    // encoding.
    EXPECT_TRUE(LeesBytes(p) == NaarBytes(wb)) << static_cast<int>(c);
  }
}

TEST_F(Bestanden, LaadFouten) {
  // The document starts with one line and the Utf8Bom encoding, and every failure below must leave
  // both as they were.
  Werkbestand wb = Document({"blijft"});
  wb.codering = Codering::Utf8Bom;
  const fs::path weg = Pad("weg.ged");
  EXPECT_EQ(Laad(weg, wb).tekst, "Kan \"" + weg.string() + "\" niet lezen: het bestand bestaat niet.");
  EXPECT_EQ(Laad(map_, wb).tekst, "Kan \"" + map_.string() + "\" niet lezen: het is een map.");
  // A control character in the name is shown, not sent to the terminal.
  EXPECT_EQ(Laad(Pad("a\x1b[31m.ged"), wb).tekst,
            "Kan \"" + map_.string() + "/a\\x1b[31m.ged\" niet lezen: het bestand bestaat niet.");
  SchrijfBytes(Pad("bestand"), "x");
  // A path through a regular file: "bestand" is a file, so "bestand/a.ged" fails because part of
  // the path is no folder.
  EXPECT_EQ(Laad(Pad("bestand") / "a.ged", wb).tekst, "Kan \"" + (Pad("bestand") / "a.ged").string() +
                                                          "\" niet lezen: een deel van het pad is geen map.");
  // A UTF-16LE mark followed by a single byte: the parse error from Ontleed appears after the file
  // part of the message.
  SchrijfBytes(Pad("oneven.ged"), "\xFF\xFE\x30");
  EXPECT_EQ(
      Laad(Pad("oneven.ged"), wb).tekst,
      "Kan \"" + Pad("oneven.ged").string() + "\" niet lezen: ongeldige UTF-16-tekst: oneven aantal bytes.");
  if (!IsRoot()) {
    SchrijfBytes(Pad("dicht.ged"), "0 HEAD\n");
    fs::permissions(Pad("dicht.ged"), fs::perms::none);
    EXPECT_EQ(Laad(Pad("dicht.ged"), wb).tekst,
              "Kan \"" + Pad("dicht.ged").string() + "\" niet lezen: geen toegang.");
  }
  // What is no regular file is refused at once: a FIFO without a writer would block the open.
  ASSERT_EQ(::mkfifo(Pad("pijp").c_str(), 0600), 0);
  // A FIFO without a writer and the character device /dev/null are both refused before any open.
  for (const fs::path& p : {Pad("pijp"), fs::path("/dev/null")})
    EXPECT_EQ(Laad(p, wb).tekst, "Kan \"" + p.string() + "\" niet lezen: het is geen gewoon bestand.");
  // A link named "lus" whose relative target is "lus" in the same folder points to itself, so
  // resolving it loops.
  fs::create_symlink("lus", Pad("lus"));
  EXPECT_EQ(Laad(Pad("lus"), wb).tekst,
            "Kan \"" + Pad("lus").string() + "\" niet lezen: te veel symbolische koppelingen.");
  EXPECT_EQ(Lijst(wb), Regels{"blijft"});
  EXPECT_EQ(wb.codering, Codering::Utf8Bom);

  // Only what is not there at all is missing; a loop of links is a reason of its own.
  fs::create_symlink("weg.ged", Pad("los"));
  EXPECT_TRUE(Ontbreekt(weg));
  EXPECT_TRUE(Ontbreekt(Pad("los")));
  EXPECT_FALSE(Ontbreekt(Pad("lus")));
  EXPECT_FALSE(Ontbreekt(Pad("pijp")));
  EXPECT_FALSE(Ontbreekt(map_));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with __SANITIZE_ADDRESS__, Clang through __has_feature, which is
// tested in its own nested #if.
#define PLOVENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLOVENA_ASAN 1
#endif
#endif

#ifndef PLOVENA_ASAN
// Loads with 64 MB of address space to spare; 0 when Laad failed with the expected text and
// left its target alone.
int LaadMetKrapGeheugen(const fs::path& p, const std::string& verwacht) {
  long paginas = 0;
  // The first field of /proc/self/statm is the process's total size in pages.
  std::ifstream("/proc/self/statm") >> paginas;
  // The limit is the current size in bytes plus 64 << 20 = 67108864, e.g. 5000 pages of 4096 bytes
  // give 20480000 + 67108864.
  const rlim_t grens =
      static_cast<rlim_t>(paginas) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (64 << 20);
  const rlimit r{grens, grens};
  // 2 tells a failure to set the limit apart from 1, a wrong outcome of Laad.
  if (::setrlimit(RLIMIT_AS, &r) != 0) return 2;
  Werkbestand wb;
  wb.VoegToe("blijft");
  const BestandsFout f = Laad(p, wb);
  return f.tekst == verwacht && wb.Count() == 1 ? 0 : 1;
}
#endif

TEST_F(Bestanden, TeGrootVoorHetGeheugen) {
#ifdef PLOVENA_ASAN
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#else
  const fs::path p = Pad("groot.ged");
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // 256 << 20 = 268435456 bytes, four times the headroom; a sparse file reads as zeros without
  // using disk space.
  ASSERT_EQ(::ftruncate(fd, 256 << 20), 0);  // sparse: costs no disk
  ::close(fd);
  const std::string verwacht =
      "Kan \"" + p.string() + "\" niet lezen: het bestand is te groot voor het geheugen.";
  // In a child process with too little address space for the file: an error, no crash.
  EXPECT_EXIT(std::_Exit(LaadMetKrapGeheugen(p, verwacht)), testing::ExitedWithCode(0), "");
#endif
}

TEST_F(Bestanden, MislukteBewaringLaatDoelHeel) {
  const Werkbestand wb = Document({"0 HEAD", "0 TRLR"});

  // The folder "geen" does not exist, and Bewaar must not create it.
  const fs::path zonderMap = Pad("geen") / "a.ged";
  EXPECT_EQ(Bewaar(wb, zonderMap).tekst,
            "Kan \"" + zonderMap.string() + "\" niet opslaan: de map bestaat niet.");
  EXPECT_FALSE(fs::exists(Pad("geen")));

  EXPECT_EQ(Bewaar(wb, map_).tekst, "Kan \"" + map_.string() + "\" niet opslaan: het is een map.");

  // A file the user protected is not replaced, also not by root.
  const fs::path beschermd = Pad("beschermd.ged");
  SchrijfBytes(beschermd, "oud\n");
  // 0440: the owner and group may read, and no one may write; Bewaar refuses it, for root as well.
  fs::permissions(beschermd, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(Bewaar(wb, beschermd).tekst,
            "Kan \"" + beschermd.string() + "\" niet opslaan: het bestand is alleen-lezen.");
  EXPECT_EQ(LeesBytes(beschermd), "oud\n");
  // The mode is unchanged and the folder still holds only this file, so nothing was replaced or
  // left behind.
  EXPECT_EQ(Modus(beschermd), 0440u);
  EXPECT_EQ(Namen(), std::vector<std::string>{"beschermd.ged"});
}

TEST_F(Bestanden, AlleenLezenMap) {
  if (IsRoot()) GTEST_SKIP() << "root may write in any folder";
  const fs::path p = Pad("a.ged");
  SchrijfBytes(p, "oud\n");
  // The folder becomes read and search only: the file itself can still be written, but no new name
  // can be made beside it.
  fs::permissions(map_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(
      Bewaar(Document({"nieuw"}), p).tekst,
      "Kan \"" + p.string() + "\" niet opslaan: geen schrijfrecht in de map \"" + map_.string() + "\".");
  EXPECT_EQ(LeesBytes(p), "oud\n");
  // Write permission on the folder is given back once the check is done.
  fs::permissions(map_, fs::perms::owner_all);
  EXPECT_EQ(Namen(), std::vector<std::string>{"a.ged"});
}

TEST_F(Bestanden, VolleSchijf) {
  if (!IsRoot()) GTEST_SKIP() << "making a device node needs root";
  // A node of our own for the device that is always full; /dev/full itself is never touched.
  const fs::path vol = Pad("full");
  // Major 1, minor 7 is the device that fails every write with ENOSPC; the node lives in the test
  // folder.
  ASSERT_EQ(::mknod(vol.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  EXPECT_EQ(Bewaar(Document({"0 HEAD"}), vol).tekst,
            "Kan \"" + vol.string() + "\" niet opslaan: de schijf is vol.");
  // The node is still a character device, so Bewaar wrote into it rather than renaming a temporary
  // file over it.
  EXPECT_TRUE(fs::is_character_file(vol));  // written directly, not replaced
  EXPECT_EQ(Namen(), std::vector<std::string>{"full"});
}

TEST_F(Bestanden, RechtenBlijven) {
  const fs::path p = Pad("a.ged");
  SchrijfBytes(p, "oud\n");
  // 0604 is not what any umask gives a new file, so a kept mode proves it was copied from the
  // replaced file.
  ASSERT_EQ(::chmod(p.c_str(), 0604), 0);
  ASSERT_FALSE(Bewaar(Document({"nieuw"}), p));
  EXPECT_EQ(LeesBytes(p), "nieuw\r\n");
  EXPECT_EQ(Modus(p), 0604u);
  ASSERT_EQ(::chmod(p.c_str(), 0750), 0);
  ASSERT_FALSE(Bewaar(Document({"weer"}), p));
  EXPECT_EQ(Modus(p), 0750u);
  EXPECT_EQ(Namen(), std::vector<std::string>{"a.ged"});
}

TEST_F(Bestanden, KoppelingWordtGevolgd) {
  fs::create_directory(Pad("echt"));
  const fs::path doel = Pad("echt") / "a.ged";
  SchrijfBytes(doel, "oud\n");
  ASSERT_EQ(::chmod(doel.c_str(), 0640), 0);
  // "tussen" holds a relative target, resolved against the link's own folder, and "link.ged"
  // points to "tussen" by an absolute path.
  fs::create_symlink("echt/a.ged", Pad("tussen"));  // relative, and a chain of two
  fs::create_symlink(Pad("tussen"), Pad("link.ged"));

  ASSERT_FALSE(Bewaar(Document({"nieuw"}), Pad("link.ged")));
  EXPECT_TRUE(fs::is_symlink(Pad("link.ged")));
  EXPECT_TRUE(fs::is_symlink(Pad("tussen")));
  EXPECT_EQ(LeesBytes(doel), "nieuw\r\n");
  EXPECT_EQ(Modus(doel), 0640u);
  EXPECT_EQ(Namen(), (std::vector<std::string>{"echt", "link.ged", "tussen"}));
  // The first entry of "echt" is still a.ged: the file was replaced in place under its own name.
  EXPECT_EQ(fs::directory_iterator(Pad("echt"))->path().filename(), "a.ged");

  // A dangling link: its target is created, the link stays.
  fs::create_symlink("echt/nieuw.ged", Pad("los.ged"));
  ASSERT_FALSE(Bewaar(Document({"x"}), Pad("los.ged")));
  EXPECT_TRUE(fs::is_symlink(Pad("los.ged")));
  EXPECT_EQ(LeesBytes(Pad("echt") / "nieuw.ged"), "x\r\n");
}

TEST_F(Bestanden, FifoWordtDirectBeschreven) {
  const fs::path fifo = Pad("pijp");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string ontvangen;
  // Opening a FIFO for reading blocks until a writer opens it, so the reader runs in its own
  // thread.
  std::thread lezer([&] { ontvangen = LeesBytes(fifo); });
  const BestandsFout f = Bewaar(Document({"0 HEAD", "0 TRLR"}), fifo);
  // If Bewaar failed before opening the FIFO, the reader would wait for ever; an open and close
  // for writing gives it end of file.
  if (f) ::close(::open(fifo.c_str(), O_WRONLY));  // let the reader go
  lezer.join();
  EXPECT_FALSE(f) << f.tekst;
  EXPECT_EQ(ontvangen, "0 HEAD\r\n0 TRLR\r\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// What saving a loaded file must give, worked out on its own: every line end (CR LF, LF, lone
// CR) made CR LF, a missing last one added, UTF-16 files in their own code units.
std::string VerwachtNaOpslaan(const std::string& bytes) {
  // begin skips a mark, and breedte is the size of a code unit: one byte, or two for UTF-16 with
  // or without mark.
  std::size_t begin = 0, breedte = 1;
  bool le = false;
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    begin = 3;
  } else if (bytes.size() >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF))) {
    begin = 2, breedte = 2, le = b(0) == 0xFF;
  } else if (bytes.size() >= 2 && ((b(0) == '0' && b(1) == 0) || (b(0) == 0 && b(1) == '0'))) {
    breedte = 2, le = b(0) == '0';
  }
  auto teken = [&](std::size_t i) -> unsigned {
    if (breedte == 1) return b(i);
    // Joins two bytes into one code unit in the file's byte order.
    return le ? b(i) | (b(i + 1) << 8) : (b(i) << 8) | b(i + 1);
  };
  auto schrijf = [&](std::string& uit, unsigned c) {
    if (breedte == 1) {
      uit += static_cast<char>(c);
    } else {
      uit += static_cast<char>(le ? c & 0xFF : c >> 8);
      uit += static_cast<char>(le ? c >> 8 : c & 0xFF);
    }
  };
  std::string uit = bytes.substr(0, begin);
  bool open = false;  // a line has begun that has no end yet
  for (std::size_t i = begin; i < bytes.size(); i += breedte) {
    const unsigned c = teken(i);
    if (c == '\r' || c == '\n') {
      if (i + breedte < bytes.size()) {
        const unsigned d = teken(i + breedte);
        // Two different line-end characters in a row count as one end: "\r\n" and "\n\r" give one,
        // "\n\n" gives two, and "\r\r" also two.
        if ((d == '\r' || d == '\n') && d != c) i += breedte;  // CR LF or LF CR: one line end
      }
      schrijf(uit, '\r');
      schrijf(uit, '\n');
      open = false;
    } else {
      schrijf(uit, c);
      open = true;
    }
  }
  // Text after the last line end gets one added; an empty file or one holding only a mark stays as
  // it is.
  if (open) {
    schrijf(uit, '\r');
    schrijf(uit, '\n');
  }
  return uit;
}

TEST(EchteBestanden, OpenEnOpslaanGeeftDezelfdeBytes) {
  const auto bestanden = test::echt::Alle();
  for (const fs::path& pad : bestanden) {
    SCOPED_TRACE(pad.filename().string());
    std::ifstream in(pad, std::ios::binary);
    // The raw bytes of the file, read independently of Laad, for VerwachtNaOpslaan.
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    Werkbestand wb;
    const BestandsFout f = Laad(pad, wb);
    ASSERT_FALSE(f) << f.tekst;
    // EXPECT_TRUE on == is used so a failure does not print the contents of both sides.
    EXPECT_TRUE(NaarBytes(wb) == VerwachtNaOpslaan(bytes));  // no dump of megabytes on failure
  }
  // At least the files kept in the repository must have been found, so an empty list cannot pass
  // unnoticed.
  EXPECT_GE(bestanden.size(), test::echt::kAantalBinnen);
}

// The line counts the files' own descriptions give, which count CR, LF, CR LF and LF CR as one
// line end each: the description kept with the files in the repository, and the one of a folder
// outside for the files that are not kept.
TEST(EchteBestanden, RegelaantallenKloppenMetBeschrijving) {
  std::size_t aantal = 0;
  std::vector<std::string> gezien;
  for (const fs::path& map : test::echt::Mappen()) {
    std::ifstream in(map / "SOURCES.md");
    // Only the repository's folder must have SOURCES.md; elsewhere a failed open just yields no
    // rows.
    if (map == test::echt::Binnen()) {
      ASSERT_TRUE(in) << "SOURCES.md ontbreekt in " << map;
    }
    std::string regel;
    while (std::getline(in, regel)) {
      // | name.ged | size | lines | ...
      if (regel.rfind("| ", 0) != 0 || regel.find(".ged |") == std::string::npos) continue;
      std::vector<std::string> kolommen;
      std::size_t p = 1;
      // Cuts the row at each '|', starting after the first, and trims the cells: "| a.ged | 10 | 5
      // |" gives {"a.ged", "10", "5"}.
      for (std::size_t q; (q = regel.find('|', p)) != std::string::npos; p = q + 1)
        kolommen.push_back(std::string(Trim(std::string_view(regel).substr(p, q - p))));
      ASSERT_GE(kolommen.size(), 3u);
      // A name described in more than one folder is checked once, by the first description read.
      if (std::find(gezien.begin(), gezien.end(), kolommen[0]) != gezien.end()) continue;
      // Outside the repository a described file may be absent, and is then skipped.
      if (map != test::echt::Binnen() && !fs::exists(map / kolommen[0])) continue;
      gezien.push_back(kolommen[0]);
      SCOPED_TRACE(kolommen[0]);
      Werkbestand wb;
      const BestandsFout f = Laad(map / kolommen[0], wb);
      ASSERT_FALSE(f) << f.tekst;
      // The third column is the line count, which must equal the number of lines Laad found.
      EXPECT_EQ(wb.Count(), std::stoul(kolommen[2]));
      ++aantal;
    }
  }
  EXPECT_GE(aantal, test::echt::kAantalBinnen);
}

// What a test says when a file it needs is in none of the folders.
TEST(EchteBestanden, OntbrekendBestandNoemtDeMappen) {
  // The message must start with the missing name and mention every folder searched.
  const std::string melding = test::echt::NietGevonden({"bestaat-niet.ged"});
  EXPECT_EQ(melding.rfind("bestaat-niet.ged not found in ", 0), 0u) << melding;
  for (const fs::path& map : test::echt::Mappen())
    EXPECT_NE(melding.find(map.string()), std::string::npos) << melding;
  // Ontbrekend keeps only the names found in none of the folders.
  EXPECT_EQ(test::echt::Ontbrekend({"royal92.ged", "bestaat-niet.ged"}),
            std::vector<std::string>{"bestaat-niet.ged"});
  EXPECT_TRUE(test::echt::IsBinnen("royal92.ged"));
}

TEST(Werkbestand, Bestandsnaamdeel) {
  // Both separators work on every platform, and a path ending in a separator has no file-name
  // part.
  EXPECT_EQ(Bestandsnaamdeel("C:\\Gen\\a.ged"), "a.ged");
  EXPECT_EQ(Bestandsnaamdeel("/home/jan/b.ged"), "b.ged");
  EXPECT_EQ(Bestandsnaamdeel("c.ged"), "c.ged");
  EXPECT_EQ(Bestandsnaamdeel("/map/"), "");
  EXPECT_EQ(Bestandsnaamdeel(""), "");
}

}  // namespace
}  // namespace plovena
