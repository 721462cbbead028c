#pragma once

// Where the tests find the real GEDCOM files. The ones whose terms allow it travel with the
// repository (tests/data/echt); the others are looked for outside it: in $PLOVENA_TESTDATA_DIR
// (as set when the test runs, else as it was when configuring), then in ../shared/testdata/real
// beside the checkout. A test that needs a file found nowhere is skipped with the folders it
// looked in, never failed.
//
// With PLOVENA_ECHT_LOG set, every file handed to a test is appended to that file as
// "binnen NAME" or "buiten NAME", so that a run can say how many it used from where.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace plovena::test::echt {

namespace fs = std::filesystem;

// The folder kept in the repository.
inline fs::path Binnen() { return PLOVENA_ECHT_BINNEN; }

// The folders outside the repository, in the order they are looked in; an unset variable gives
// no folder.
inline std::vector<fs::path> Buiten() {
  std::vector<fs::path> uit;
  const char* omgeving = std::getenv("PLOVENA_TESTDATA_DIR");
  const std::string gekozen = omgeving ? omgeving : PLOVENA_ECHT_GEKOZEN;
  if (!gekozen.empty()) uit.emplace_back(gekozen);
  uit.emplace_back(PLOVENA_ECHT_NAAST);
  return uit;
}

inline std::vector<fs::path> Mappen() {
  std::vector<fs::path> uit{Binnen()};
  for (fs::path& m : Buiten()) uit.push_back(std::move(m));
  return uit;
}

inline void Noteer(const fs::path& pad) {
  const char* log = std::getenv("PLOVENA_ECHT_LOG");
  if (!log || !*log) return;
  const bool binnen = pad.parent_path() == Binnen();
  std::ofstream(log, std::ios::app) << (binnen ? "binnen " : "buiten ") << pad.filename().string() << '\n';
}

inline bool IsBestand(const fs::path& p) {
  std::error_code fout;
  return fs::is_regular_file(p, fout);
}

// Whether the file is kept in the repository, so that no run skips it.
inline bool IsBinnen(std::string_view naam) { return IsBestand(Binnen() / naam); }

// The file in the first folder that holds it.
inline std::optional<fs::path> Zoek(std::string_view naam) {
  for (const fs::path& m : Mappen()) {
    fs::path p = m / naam;
    if (IsBestand(p)) {
      Noteer(p);
      return p;
    }
  }
  return std::nullopt;
}

// The message of a test skipped for want of these files.
inline std::string NietGevonden(const std::vector<std::string>& namen) {
  std::string t;
  for (const std::string& n : namen) t += (t.empty() ? "" : ", ") + n;
  t += " not found in";
  const std::vector<fs::path> mappen = Mappen();
  for (std::size_t i = 0; i < mappen.size(); ++i) t += (i ? ", " : " ") + mappen[i].string();
  if (!std::getenv("PLOVENA_TESTDATA_DIR")) t += " (PLOVENA_TESTDATA_DIR is not set)";
  return t;
}

// The names of those not found anywhere; empty when all are there.
inline std::vector<std::string> Ontbrekend(const std::vector<std::string>& namen) {
  std::vector<std::string> uit;
  for (const std::string& n : namen)
    if (!Zoek(n)) uit.push_back(n);
  return uit;
}

// For tables of cases, each naming its file in `bestand` (or being the name): the cases whose
// file is kept in the repository (binnen), or the others. A test over the first never skips;
// one over the others skips when any of their files is missing.
inline std::string_view Naam(const char* naam) { return naam; }
template <class Geval>
std::string_view Naam(const Geval& g) {
  return g.bestand;
}
template <class Gevallen>
auto Kies(const Gevallen& gevallen, bool binnen) {
  std::vector<const std::remove_reference_t<decltype(*std::begin(gevallen))>*> uit;
  for (const auto& g : gevallen)
    if (IsBinnen(Naam(g)) == binnen) uit.push_back(&g);
  return uit;
}
template <class Geval>
std::vector<std::string> Ontbrekend(const std::vector<const Geval*>& gevallen) {
  std::vector<std::string> namen;
  for (const Geval* g : gevallen) {
    const std::string n(Naam(*g));
    if (std::find(namen.begin(), namen.end(), n) == namen.end()) namen.push_back(n);
  }
  return Ontbrekend(namen);
}

// Every real file that can be had, each name once (the first folder that holds it wins),
// sorted by name.
inline std::vector<fs::path> Alle() {
  std::vector<fs::path> uit;
  for (const fs::path& m : Mappen()) {
    std::error_code fout;
    for (fs::directory_iterator it(m, fout), eind; !fout && it != eind; it.increment(fout)) {
      const fs::path& p = it->path();
      if (p.extension() != ".ged" || !IsBestand(p)) continue;
      const bool al = std::any_of(uit.begin(), uit.end(),
                                  [&](const fs::path& q) { return q.filename() == p.filename(); });
      if (!al) uit.push_back(p);
    }
  }
  std::sort(uit.begin(), uit.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  for (const fs::path& p : uit) Noteer(p);
  return uit;
}

// How many files the repository keeps: a run always has at least these.
inline constexpr std::size_t kAantalBinnen = 25;

}  // namespace plovena::test::echt
