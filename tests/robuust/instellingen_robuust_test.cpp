// The settings file as the disk may leave it, beyond the GUI tests' cases: unreadable, enormous,
// not writable at close. Start-up gets the defaults and close reports failure; neither throws.
// No window is needed: the INI reader and writer work on files alone.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <cstdlib>

#include "ui/instellingen.h"
#include "robuust/proces.h"

namespace plovena::test {
namespace {

using Instellingenbestand = Werkmap;

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

constexpr std::string_view kGeldig = "[Use]\r\nLastInputFile=C:\\Gen\\a.ged\r\nLastDate=24-12-2022\r\n";

bool IsStandaard(const Instellingen& w) {
  return w.lastInputFile.empty() && w.lastDate == StandaardDatum() && w.lastDelTags.empty();
}

// Runs f in a child (as nobody, or with little address space) and gives its exit status.
template <typename F>
int InKind(F f, Startopties opties) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (opties.alsNobody &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(126);
    if (opties.adresruimte) {
      const rlimit r{*opties.adresruimte, *opties.adresruimte};
      if (::setrlimit(RLIMIT_AS, &r) != 0) ::_exit(126);
    }
    try {
      ::_exit(f() ? 0 : 1);
    } catch (...) {
      ::_exit(2);  // an exception would end the program at start-up
    }
  }
  int s = 0;
  if (pid < 0 || ::waitpid(pid, &s, 0) != pid) return -1;
  return WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
}

TEST_F(Instellingenbestand, OnleesbaarGeeftDeStandaard) {
  const fs::path p = Maak("plovena.ini", kGeldig);
  ::chmod(p.c_str(), 0);
  auto lees = [&] { return IsStandaard(LeesInstellingen(Q(p))); };
  if (IsRoot()) {
    ::chmod(map_.c_str(), 0755);
    EXPECT_EQ(InKind(lees, AlsNobody(true)), 0);
  } else {
    EXPECT_TRUE(lees());
  }
}

TEST_F(Instellingenbestand, EnormBestandMetDeSleutelsAchteraan) {
  // 64 MB of garbage on one line, then the keys: read, not lost.
  std::string b(64u << 20, '\x01');
  b += "\n";
  b += kGeldig;
  const fs::path p = Maak("plovena.ini", b);
  const Instellingen w = LeesInstellingen(Q(p));
  EXPECT_EQ(w.lastInputFile, "C:\\Gen\\a.ged");
  EXPECT_EQ(w.lastDate, QDate(2022, 12, 24));
}

TEST_F(Instellingenbestand, GroterDanHetGeheugen) {
  if (kMetAsan) GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
  const fs::path p = Pad("plovena.ini");
  SchrijfBytes(p, kGeldig);
  fs::resize_file(p, std::uintmax_t{2} << 30);  // sparse: costs no disk
  // Start-up must not fail on it, and close must not overwrite what it could not read.
  EXPECT_EQ(InKind([&] { return IsStandaard(LeesInstellingen(Q(p))); }, MetAdresruimte(rlim_t{1} << 30)), 0);
  EXPECT_EQ(InKind(
                [&] {
                  return !SchrijfInstellingen(Q(p), {"b.ged", QDate(2023, 1, 2), "NOTE"}, true);
                },
                MetAdresruimte(rlim_t{1} << 30)),
            0);
  EXPECT_EQ(fs::file_size(p), std::uintmax_t{2} << 30);
}

TEST_F(Instellingenbestand, ModusBlijftBijHetSluiten) {
  // A read-only settings file is left as it is, also by root, who could replace it; one the user
  // may not write is left as it is; a writable one is rewritten with its own mode. The window
  // closes in every case (SchrijfInstellingen only reports).
  struct Geval {
    const char* wat;
    mode_t bestand, map;
    bool alsNobody, geschreven;
  };
  const Geval gevallen[] = {
      {"alleen-lezen", 0444, 0755, false, false},
      {"alleen-lezen voor de groep", 0640, 0755, false, true},
      {"map zonder schrijfrecht", 0666, IsRoot() ? 0755u : 0555u, IsRoot(), false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    ::chmod(map_.c_str(), 0755);
    const fs::path p = Maak("plovena.ini", kGeldig);
    ::chmod(p.c_str(), g.bestand);
    ::chmod(map_.c_str(), g.map);
    auto schrijf = [&] { return SchrijfInstellingen(Q(p), {"b.ged", QDate(2023, 1, 2), "NOTE"}, true); };
    const bool geschreven = g.alsNobody ? InKind(schrijf, AlsNobody(true)) == 0 : schrijf();
    EXPECT_EQ(geschreven, g.geschreven);
    struct stat st;
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, g.bestand);
    EXPECT_EQ(LeesBytes(p) == kGeldig, !g.geschreven);
    ::chmod(map_.c_str(), 0755);
    EXPECT_EQ(Namen(map_), std::vector<std::string>{"plovena.ini"});  // no temporary file
    fs::remove(p);
  }
}

}  // namespace
}  // namespace plovena::test
