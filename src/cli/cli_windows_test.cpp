// plovena-cli's own names on Windows: a save over an existing file under every spelling of its
// name, and a diff whose name lies outside the ANSI code page. Runs under Wine in CI.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "cli/cli.h"
#include "document/werkbestand.h"

namespace plovena {
namespace {

namespace fs = std::filesystem;

std::string Lees(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CliWindows, OpslaanEnVerschilOnderElkeNaam) {
  const fs::path map = fs::temp_directory_path() / (L"plovena-cli-" + std::to_wstring(::GetCurrentProcessId()));
  fs::remove_all(map);
  fs::create_directories(map);
  const fs::path terug = fs::current_path();
  fs::current_path(map);
  const std::string kKlein = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Jan //\r\n0 TRLR\r\n";
  std::ofstream("in.ged", std::ios::binary) << kKlein;
  std::ofstream("uit.ged", std::ios::binary) << "oud\r\n";
  const std::string heel = PadTekst(fs::absolute(L"uit.ged").generic_wstring());  // C:/.../uit.ged
  const std::vector<std::string> gevallen[] = {
      {"-o", "uit.ged", "in.ged", "zonder-achternaam"},
      {"-o", heel, "in.ged", "zonder-achternaam"},
      {"-o", "in.ged", "in.ged", "zonder-achternaam", "--diff", "Zo\xC3\xAB.diff"},
  };
  for (const auto& args : gevallen) {
    SCOPED_TRACE(args[1]);
    std::ostringstream out, err;
    EXPECT_EQ(VoerCliUit(args, out, err), kCliGelukt) << err.str();
    EXPECT_EQ(Lees(PadVan(args[1])), "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Jan /-/\r\n0 TRLR\r\n");
  }
  EXPECT_TRUE(Lees(L"Zo\u00EB.diff").starts_with("--- in.ged\n+++ in.ged\n"));
  std::size_t bestanden = 0;
  for (const auto& e : fs::directory_iterator(map)) bestanden += e.is_regular_file();
  EXPECT_EQ(bestanden, 3u);  // in.ged, uit.ged, Zoë.diff: nothing garbled, nothing left behind
  fs::current_path(terug);
  std::error_code ec;
  fs::remove_all(map, ec);
}

}  // namespace
}  // namespace plovena
