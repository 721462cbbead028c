#pragma once

// A fresh folder per test, removed afterwards (also when a test took permissions away), with
// whole-file reads and writes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace plovena::test {

namespace fs = std::filesystem;

inline std::string LeesBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void SchrijfBytes(const fs::path& p, std::string_view bytes) {
  std::ofstream uit(p, std::ios::binary | std::ios::trunc);
  uit.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TijdelijkeMap : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sjabloon = (fs::temp_directory_path() / "plovena-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(sjabloon.data()), nullptr);
    map_ = sjabloon;
  }
  void TearDown() override {
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(map_, ec))
      if (e.is_directory(ec) && !e.is_symlink(ec)) fs::permissions(e.path(), fs::perms::owner_all, ec);
    fs::permissions(map_, fs::perms::owner_all, ec);
    fs::remove_all(map_, ec);
  }

  fs::path Pad(const std::string& naam) const { return map_ / naam; }
  std::string Maak(const std::string& naam, std::string_view bytes) const {
    SchrijfBytes(Pad(naam), bytes);
    return Pad(naam).string();
  }
  // Names in a folder (the test's own by default), sorted: a save must leave no temporary file
  // behind.
  std::vector<std::string> Namen(const fs::path& in) const {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(in)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
  std::vector<std::string> Namen() const { return Namen(map_); }

  fs::path map_;
};

}  // namespace plovena::test
