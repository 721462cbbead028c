// Files on Windows: names in UTF-16, the atomic save through ReplaceFileW, and the Windows error
// codes in the user's words. Runs under Wine in CI.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/werkbestand.h"

namespace plovena {
namespace {

namespace fs = std::filesystem;

// Each process gets its own folder under the system temporary folder, made empty in SetUp and
// removed in TearDown.
class WindowsBestanden : public testing::Test {
 protected:
  void SetUp() override {
    map_ = fs::temp_directory_path() / (L"plovena-windows-" + std::to_wstring(::GetCurrentProcessId()));
    fs::remove_all(map_);
    fs::create_directories(map_);
  }
  void TearDown() override {
    // Clears attributes such as read-only, so remove_all can delete the files; the error_code form
    // keeps cleanup from throwing.
    for (const auto& e : fs::recursive_directory_iterator(map_))
      ::SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::error_code ec;
    fs::remove_all(map_, ec);
  }

  // Names are written in UTF-8 and turned into paths through PadVan, as a name from the command
  // line would be.
  fs::path Pad(std::string_view utf8) const { return map_ / PadVan(utf8); }
  static void Schrijf(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string Lees(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::wstring> Inhoud() const {
    std::vector<std::wstring> namen;
    for (const auto& e : fs::directory_iterator(map_)) namen.push_back(e.path().filename().wstring());
    return namen;
  }
  // The message for p: the path as the user gave it, in UTF-8.
  static std::string Bericht(const fs::path& p, bool lezen, const std::string& reden) {
    // PadTekst gives the path back in UTF-8, so messages about names outside the ANSI code page
    // compare byte for byte.
    return "Kan \"" + PadTekst(p) + (lezen ? "\" niet lezen: " : "\" niet opslaan: ") + reden + ".";
  }

  fs::path map_;
};

TEST_F(WindowsBestanden, NamenBuitenDeAnsiCodetabel) {
  for (const char* naam : {"Zo\xC3\xAB.ged", "\xD0\x9C\xD0\xB0\xD1\x80\xD0\xB8\xD1\x8F.ged",  // Мария
                           "\xE7\x8E\x8B.ged", "\xF0\x9F\x8C\xB3.ged"}) {                     // 王, a tree
    SCOPED_TRACE(naam);
    const fs::path p = Pad(naam);
    // The path turned back into UTF-8 must end with the name exactly as it was given.
    EXPECT_EQ(PadTekst(p).substr(PadTekst(p).size() - std::string(naam).size()), naam);
    Werkbestand wb;
    wb.VoegToe("0 HEAD");
    wb.VoegToe("1 NOTE Zo\xC3\xAB");
    ASSERT_FALSE(Bewaar(wb, p));
    EXPECT_EQ(Lees(p), "0 HEAD\r\n1 NOTE Zo\xC3\xAB\r\n");
    Werkbestand terug;
    ASSERT_FALSE(Laad(p, terug));
    EXPECT_EQ(terug.Tekst(), wb.Tekst());
  }
  // Four names saved, four files: no temporary file left beside them.
  EXPECT_EQ(Inhoud().size(), 4u);  // no temporary file left behind
}

TEST_F(WindowsBestanden, OpslaanVervangtHetBestandInEenKeer) {
  const fs::path p = Pad("a.ged");
  Schrijf(p, "oud\r\n");
  Werkbestand wb;
  wb.VoegToe("nieuw");
  ASSERT_FALSE(Bewaar(wb, p));
  EXPECT_EQ(Lees(p), "nieuw\r\n");
  ASSERT_FALSE(BewaarBytes("rapport", Pad("rapport.txt")));
  EXPECT_EQ(Lees(Pad("rapport.txt")), "rapport");
  EXPECT_EQ(Inhoud().size(), 2u);
}

// A save over an existing file under a name without a backslash: a bare name in the current
// folder, forward slashes, and the file just read (an in-place save).
TEST_F(WindowsBestanden, VervangenOnderElkeSpelling) {
  Werkbestand wb;
  wb.VoegToe("nieuw");
  const fs::path terug = fs::current_path();
  // The current folder becomes the test folder, so bare and relative names resolve inside it.
  fs::current_path(map_);
  const fs::path namen[] = {L"kaal.ged", fs::path(Pad("voorwaarts.ged").generic_wstring()), L"./punt.ged",
                            fs::path(L"..") / map_.filename() / L"terug.ged"};
  for (const fs::path& naam : namen) {
    SCOPED_TRACE(PadTekst(naam));
    Schrijf(naam, "oud\r\n");
    // The streamed expression runs only when the check fails, saving again to show the error text.
    EXPECT_FALSE(Bewaar(wb, naam)) << Bewaar(wb, naam).tekst;
    EXPECT_EQ(Lees(naam), "nieuw\r\n");
    Werkbestand gelezen;
    // Loading, adding a line and saving under the same spelling tests an in-place save of the file
    // just read.
    ASSERT_FALSE(Laad(naam, gelezen));
    gelezen.VoegToe("erbij");
    EXPECT_FALSE(Bewaar(gelezen, naam));
    EXPECT_EQ(Lees(naam), "nieuw\r\nerbij\r\n");
  }
  // The old current folder is restored so the test folder no longer serves as the process's
  // current folder.
  fs::current_path(terug);
  EXPECT_EQ(Inhoud().size(), std::size(namen)) << testing::PrintToString(Inhoud());
}

TEST_F(WindowsBestanden, FoutenInDeWoordenVanDeGebruiker) {
  Werkbestand wb;
  wb.VoegToe("0 HEAD");
  // Reading
  EXPECT_EQ(Laad(Pad("weg.ged"), wb).tekst, Bericht(Pad("weg.ged"), true, "het bestand bestaat niet"));
  // On reading, a missing folder is reported as a missing file, while saving names the missing
  // folder.
  EXPECT_EQ(Laad(Pad("geen/map.ged"), wb).tekst,
            Bericht(Pad("geen/map.ged"), true, "het bestand bestaat niet"));
  EXPECT_EQ(Laad(map_, wb).tekst, Bericht(map_, true, "het is een map"));
  // Saving
  EXPECT_EQ(Bewaar(wb, Pad("geen/map.ged")).tekst,
            Bericht(Pad("geen/map.ged"), false, "de map bestaat niet"));
  EXPECT_EQ(Bewaar(wb, map_).tekst, Bericht(map_, false, "het is een map"));
  const fs::path alleenLezen = Pad("alleen-lezen.ged");
  Schrijf(alleenLezen, "oud\r\n");
  ASSERT_TRUE(::SetFileAttributesW(alleenLezen.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Bewaar(wb, alleenLezen).tekst, Bericht(alleenLezen, false, "het bestand is alleen-lezen"));
  EXPECT_EQ(Lees(alleenLezen), "oud\r\n");
  // A file another program holds open without letting others change it.
  const fs::path open = Pad("open.ged");
  Schrijf(open, "oud\r\n");
  // Share mode 0 lets no other handle read, write or delete, so both Bewaar and Laad get the
  // in-use error.
  HANDLE h =
      ::CreateFileW(open.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Bewaar(wb, open).tekst,
            Bericht(open, false, "het bestand is in gebruik door een ander programma"));
  EXPECT_EQ(Laad(open, wb).tekst, Bericht(open, true, "het bestand is in gebruik door een ander programma"));
  ::CloseHandle(h);
  EXPECT_EQ(Lees(open), "oud\r\n");
  EXPECT_EQ(Inhoud().size(), 2u) << testing::PrintToString(Inhoud());  // no temporary file left behind
}

}  // namespace
}  // namespace plovena
