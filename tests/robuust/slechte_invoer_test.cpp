// Bad input and failing disks through the real plovena-cli: whatever the file or the disk does,
// the program ends with an exit status and a Dutch message naming the file and the reason, and
// an old output file is left as it was. Each case prints one row of the table for the issue.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "commands/opdrachten.h"
#include "fuzz/invarianten.h"
#include "robuust/proces.h"

namespace plovena::test {
namespace {

constexpr std::string_view kKlein =
    "0 HEAD\r\n1 SOUR HAZA21\r\n2 VERS 2.3\r\n0 @I1@ INDI\r\n1 NAME Jan //\r\n1 OCCU\r\n0 TRLR\r\n";
constexpr std::string_view kOud = "oud\r\n";

// Every command of the table as plovena-cli names it, tags-verwijderen with a --tags, vergelijken
// against the input itself.
std::vector<std::string> AlleOpdrachten(const std::string& invoer) {
  std::vector<std::string> args{"--tags", "NOTE _UID", "--met", invoer, "bronprogramma"};
  for (const auto& o : Opdrachten())
    for (const auto& c : o.cli) args.emplace_back(c.naam);
  return args;
}

// The first line of a text, for the table.
std::string Kort(const std::string& s) {
  const std::string r = s.substr(0, s.find('\n'));
  return r.size() > 110 ? r.substr(0, 107) + "..." : r;
}

void Rij(std::string_view geval, const Afloop& a, std::string_view uitkomst = {}) {
  std::cout << "| " << geval << " | " << a.status << " | "
            << (uitkomst.empty() ? Kort(a.err.empty() ? a.out : a.err) : std::string(uitkomst)) << " |\n";
}

std::string Leesfout(const fs::path& p, std::string_view reden) {
  return "Kan \"" + p.string() + "\" niet lezen: " + std::string(reden) + ".\n";
}
std::string Opslagfout(const fs::path& p, std::string_view reden) {
  return "Kan \"" + p.string() + "\" niet opslaan: " + std::string(reden) + ".\n";
}

// Nobody must reach the folder to meet the permission that is taken away.
void VoorNobody(const fs::path& map) { ::chmod(map.c_str(), 0755); }

// ---------------------------------------------------------------------------------------------
// Input that cannot be opened: exit 3, nothing written.

using SlechteInvoer = Werkmap;

TEST_F(SlechteInvoer, InvoerDieNietTeOpenenIs) {
  struct Geval {
    std::string naam;
    std::function<fs::path()> maak;
    std::function<std::string(const fs::path&)> melding;
    bool alsNobody = false;
  };
  const auto bestaatNiet = [](const fs::path& p) {
    return "Het opgegeven bestand bestaat niet! (\"" + p.string() + "\")\n";
  };
  const auto geenGewoonBestand = [](const fs::path& p) { return Leesfout(p, "het is geen gewoon bestand"); };
  std::vector<Geval> gevallen = {
      {"ontbrekend bestand", [&] { return Pad("weg.ged"); }, bestaatNiet},
      {"een map als bestand",
       [&] {
         fs::create_directory(Pad("map.ged"));
         return Pad("map.ged");
       },
       bestaatNiet},
      {"geen leesrecht",
       [&] {
         Maak("dicht.ged", kKlein);
         fs::permissions(Pad("dicht.ged"), fs::perms::owner_write);
         return Pad("dicht.ged");
       },
       [](const fs::path& p) { return Leesfout(p, "geen toegang"); }, IsRoot()},
      {"UTF-16 met een oneven aantal bytes", [&] { return fs::path(Maak("oneven.ged", "\xFF\xFE\x30")); },
       [](const fs::path& p) { return Leesfout(p, "ongeldige UTF-16-tekst: oneven aantal bytes"); }},
      // Reading these would block for ever or never end: refused before anything is read.
      {"FIFO zonder schrijver",
       [&] {
         EXPECT_EQ(::mkfifo(Pad("pijp.ged").c_str(), 0644), 0);
         return Pad("pijp.ged");
       },
       geenGewoonBestand},
      {"socket",
       [&] {
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un adres{};
         adres.sun_family = AF_UNIX;
         const std::string p = Pad("sok.ged").string();
         EXPECT_LT(p.size(), sizeof adres.sun_path);
         p.copy(adres.sun_path, sizeof adres.sun_path - 1);
         EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&adres), sizeof adres), 0);
         ::close(s);
         return Pad("sok.ged");
       },
       geenGewoonBestand},
      {"apparaat (/dev/zero)", [] { return fs::path("/dev/zero"); }, geenGewoonBestand},
      {"koppeling die naar zichzelf wijst",
       [&] {
         fs::create_symlink("lus.ged", Pad("lus.ged"));
         return Pad("lus.ged");
       },
       [](const fs::path& p) { return Leesfout(p, "te veel symbolische koppelingen"); }},
  };
  if (IsRoot()) VoorNobody(map_);
  const bool nobody = IsRoot() && NobodyKanStarten();
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    if (g.alsNobody && !nobody) {
      std::cout << "overgeslagen (nobody kan plovena-cli niet starten): " << g.naam << '\n';
      continue;
    }
    const fs::path in = g.maak();
    const Afloop a =
        StartCli({in.string(), "bronprogramma", "-o", Pad("uit.ged").string()}, map_, AlsNobody(g.alsNobody));
    Rij(g.naam, a);
    EXPECT_EQ(a.status, 3);
    EXPECT_EQ(a.err, g.melding(in));
    EXPECT_EQ(a.out, "");
    EXPECT_FALSE(fs::exists(Pad("uit.ged")));
  }
}

// ---------------------------------------------------------------------------------------------
// Input that opens, however odd: every command runs (exit 0 or 1, no unexpected error), and
// saving it unchanged gives its bytes back with the line ends made CR LF.

std::string Binair() {
  std::string b(1 << 16, '\0');
  std::uint32_t x = 2463534242u;
  for (auto& c : b) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    // NUL, CR and LF often, the rest anything.
    const std::uint32_t k = x % 16;
    c = k < 3 ? '\0' : k == 3 ? '\r' : k == 4 ? '\n' : static_cast<char>(x >> 24);
  }
  b[0] = 'x';  // no byte-order mark nor UTF-16 by chance
  return b;
}

std::string LangeRegel() {
  std::string b = "0 HEAD\n1 SOUR HAZA21\n0 @I1@ INDI\n1 NOTE ";
  b.append(50u << 20, 'x');
  b += "\n0 TRLR\n";
  return b;
}

TEST_F(SlechteInvoer, VreemdeInvoerWordtGeopendEnBlijftHeel) {
  const std::vector<std::pair<std::string, std::string>> gevallen = {
      {"leeg bestand", ""},
      {"alleen een UTF-8-markering", "\xEF\xBB\xBF"},
      {"alleen een UTF-16-markering (LE)", "\xFF\xFE"},
      {"alleen een UTF-16-markering (BE)", "\xFE\xFF"},
      {"binaire gegevens met NUL-bytes", Binair()},
      {"een regel van 50 MB", LangeRegel()},
  };
  for (const auto& [naam, bytes] : gevallen) {
    SCOPED_TRACE(naam);
    const std::string in = Maak("in.ged", bytes);
    std::vector<std::string> args{in};
    for (auto& a : AlleOpdrachten(in)) args.push_back(a);
    args.insert(args.end(), {"-o", Pad("na-opdrachten.ged").string()});
    const Afloop alles = StartCli(args, map_);
    EXPECT_TRUE(alles.status == 0 || alles.status == 1) << alles.status << " / signaal " << alles.signaal;
    EXPECT_EQ(alles.err, "");  // no unexpected error, no memory shortage
    EXPECT_TRUE(fs::exists(Pad("na-opdrachten.ged")));

    const Afloop a = StartCli({in, "bronprogramma", "-o", Pad("uit.ged").string()}, map_);
    EXPECT_EQ(a.status, 0);
    const bool gelijk = LeesBytes(Pad("uit.ged")) == fuzz::VerwachtNaOpslaan(bytes);
    EXPECT_TRUE(gelijk);  // no dump of 50 MB
    Rij(naam, alles,
        std::string("geopend; alle opdrachten liepen tot het eind") +
            (gelijk ? "; ongewijzigd opgeslagen: dezelfde bytes (regeleinden CR LF)" : ""));
  }
}

// ---------------------------------------------------------------------------------------------
// Memory: a child with a limited address space cannot take the machine.

// A file of about groot bytes that costs no disk: a hole between a head and a tail. Its one long
// line holds the hole's NUL bytes inside a value, so no trimming makes it short.
fs::path Gat(const fs::path& p, off_t groot) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_GE(fd, 0);
  const std::string kop = "0 HEAD\n1 SOUR HAZA21\n0 @I1@ INDI\n1 NOTE x";
  EXPECT_EQ(::write(fd, kop.data(), kop.size()), static_cast<ssize_t>(kop.size()));
  EXPECT_EQ(::lseek(fd, groot, SEEK_SET), groot);
  EXPECT_EQ(::write(fd, "x\n0 TRLR\n", 9), 9);
  ::close(fd);
  return p;
}

TEST_F(SlechteInvoer, TeWeinigGeheugen) {
  if (kMetAsan) GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
  constexpr off_t kGiB = off_t{1} << 30;

  // Larger than the memory the program may use: refused at the open.
  const fs::path groot = Gat(Pad("groot.ged"), 2 * kGiB);
  const Afloop a = StartCli({groot.string(), "personen-tellen"}, map_, MetAdresruimte(rlim_t{1} << 30));
  Rij("bestand groter dan het geheugen (2 GiB, 1 GiB adresruimte)", a);
  EXPECT_EQ(a.status, 3) << "signaal " << a.signaal;
  EXPECT_EQ(a.err, Leesfout(groot, "het bestand is te groot voor het geheugen"));

  // It fits, but a command that needs more memory does not: that command fails and the session
  // goes on with the next one. (Saving streams the lines, so it needs no second copy.)
  const fs::path past = Gat(Pad("past.ged"), kGiB);
  const Afloop b = StartCli({past.string(), "tab-delimited", "personen-tellen"}, map_,
                            MetAdresruimte(rlim_t{3} << 29));  // 1.5 GiB
  Rij("opdracht zonder geheugen (1 GiB regel, 1.5 GiB adresruimte)", b);
  EXPECT_EQ(b.status, 1) << "signaal " << b.signaal;
  // The report streams, so the rows before the long line were printed already.
  const std::string telling = "Resultaat telling\n\n1 personen\n0 gezinnen\n0 bronnen\n";
  EXPECT_EQ(b.out, "0\tHEAD\t\n1\tSOUR\tHAZA21\n0\t@I1@\tINDI\n" + telling);
  EXPECT_TRUE(b.err.rfind("Onvoldoende geheugen: de opdracht tab-delimited is afgebroken.\n", 0) == 0)
      << b.err;
}

// ---------------------------------------------------------------------------------------------
// Saving that fails: exit 3, the message names the file and the reason, the old file stays.

using FalendeSchijf = Werkmap;

TEST_F(FalendeSchijf, OpslaanMisluktZonderVerlies) {
  struct Geval {
    std::string naam;
    std::function<fs::path()> maak;  // the target; an old file in it holds kOud
    std::string reden;
    bool alsNobody = false;
  };
  const std::string in = Maak("in.ged", kKlein);
  std::vector<Geval> gevallen = {
      {"map zonder schrijfrecht",
       [&] {
         fs::create_directory(Pad("dicht"));
         Maak("dicht/uit.ged", kOud);
         // Root writes in any folder: the folder is root's, the saving user is nobody.
         if (IsRoot()) {
           ::chmod(Pad("dicht/uit.ged").c_str(), 0666);  // the file nobody may write, not the folder
           ::chmod(Pad("dicht").c_str(), 0755);
         } else {
           ::chmod(Pad("dicht").c_str(), 0555);
         }
         return Pad("dicht/uit.ged");
       },
       "", IsRoot()},
      {"ontbrekende map", [&] { return Pad("geen/uit.ged"); }, "de map bestaat niet"},
      {"een map als doel",
       [&] {
         fs::create_directory(Pad("doelmap"));
         return Pad("doelmap");
       },
       "het is een map"},
      {"alleen-lezen bestand",
       [&] {
         Maak("ro.ged", kOud);
         fs::permissions(Pad("ro.ged"),
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return Pad("ro.ged");
       },
       "het bestand is alleen-lezen"},
      {"koppeling naar een alleen-lezen bestand",
       [&] {
         Maak("ro2.ged", kOud);
         fs::permissions(Pad("ro2.ged"), fs::perms::owner_read);
         fs::create_symlink("ro2.ged", Pad("naar-ro.ged"));
         return Pad("naar-ro.ged");
       },
       "het bestand is alleen-lezen"},
      {"koppeling naar een ontbrekende map",
       [&] {
         fs::create_symlink("nergens/uit.ged", Pad("los.ged"));
         return Pad("los.ged");
       },
       "de map bestaat niet"},
      {"koppeling die naar zichzelf wijst",
       [&] {
         fs::create_symlink("lus.ged", Pad("lus.ged"));
         return Pad("lus.ged");
       },
       "te veel symbolische koppelingen"},
  };
  // A full device of the test's own; /dev/full itself is never touched. A container may forbid
  // making or opening one: the case is then left out.
  bool apparaat = false;
  if (IsRoot() && ::mknod(Pad("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
    const int fd = ::open(Pad("full").c_str(), O_WRONLY);
    apparaat = fd >= 0;
    if (fd >= 0) ::close(fd);
  }
  if (apparaat)
    gevallen.push_back({"volle schijf (apparaat)", [&] { return Pad("full"); }, "de schijf is vol"});
  if (IsRoot()) VoorNobody(map_);
  const bool nobody = IsRoot() && NobodyKanStarten();
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    if (g.alsNobody && !nobody) {
      std::cout << "overgeslagen (nobody kan plovena-cli niet starten): " << g.naam << '\n';
      continue;
    }
    const fs::path doel = g.maak();
    const fs::path map = doel.parent_path();
    std::error_code ec;
    const bool oud = fs::is_regular_file(doel, ec);
    const std::vector<std::string> voor = fs::exists(map) ? Namen(map) : std::vector<std::string>{};
    const Afloop a = StartCli({in, "zonder-achternaam", "-o", doel.string()}, map_, AlsNobody(g.alsNobody));
    Rij("opslaan: " + g.naam, a);
    EXPECT_EQ(a.status, 3);
    EXPECT_EQ(a.out, "Er zijn 1 regels aangepast in het werkbestand.\n");  // the command ran
    // A folder that cannot be written is named as the thing to change.
    EXPECT_EQ(a.err, Opslagfout(doel, g.reden.empty() ? "geen schrijfrecht in de map \"" + map.string() + "\""
                                                      : g.reden));
    if (oud) {
      EXPECT_EQ(LeesBytes(doel), kOud);
    }
    if (fs::exists(map)) {
      EXPECT_EQ(Namen(map), voor);  // no temporary file left behind
    }
  }
  EXPECT_TRUE(fs::is_symlink(Pad("naar-ro.ged")));
  if (apparaat) {
    EXPECT_TRUE(fs::is_character_file(Pad("full")));  // written directly, not replaced
  }
}

TEST_F(FalendeSchijf, KoppelingWordtGevolgd) {
  const std::string in = Maak("in.ged", kKlein);
  Maak("echt.ged", kOud);
  fs::create_symlink("echt.ged", Pad("link.ged"));
  const Afloop a = StartCli({in, "zonder-achternaam", "-o", Pad("link.ged").string()}, map_);
  Rij("opslaan: koppeling naar een bestand", a);
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_TRUE(fs::is_symlink(Pad("link.ged")));
  EXPECT_EQ(LeesBytes(Pad("echt.ged")),
            "0 HEAD\r\n1 SOUR HAZA21\r\n2 VERS 2.3\r\n0 @I1@ INDI\r\n1 NAME Jan /-/\r\n1 OCCU\r\n0 TRLR\r\n");
  EXPECT_EQ(Namen(map_), (std::vector<std::string>{"echt.ged", "in.ged", "link.ged"}));
}

// A file system that fills up while the file is written: a small tmpfs in a mount namespace of
// the child's own (root, and a kernel that allows it; skipped otherwise).
TEST_F(FalendeSchijf, VolleSchijfTijdensHetSchrijven) {
  if (!IsRoot()) GTEST_SKIP() << "mounting needs root";
  std::string groot = "0 HEAD\r\n1 SOUR HAZA21\r\n";
  for (int i = 0; i < 5000; ++i) groot += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME Jan //\r\n";
  groot += "0 TRLR\r\n";  // about 150 KB, the file system holds 64 KB
  const std::string in = Maak("in.ged", groot);
  fs::create_directory(Pad("vol"));
  const std::string script =
      "unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs \"$1\" 2>/dev/null || exit 99; "
      "printf \"oud\\r\\n\" > \"$1/uit.ged\"; \"$2\" \"$3\" zonder-achternaam -o \"$1/uit.ged\" >\"$4/.out\" "
      "2>\"$4/.err\"; "
      "echo $? >\"$4/.status\"; cat \"$1/uit.ged\" >\"$4/.na\"; ls -A \"$1\" >\"$4/.namen\"' sh '" +
      Pad("vol").string() + "' '" + PLOVENA_CLI_PATH + "' '" + in + "' '" + map_.string() + "' 2>/dev/null";
  const int s = std::system(script.c_str());
  if (!WIFEXITED(s) || WEXITSTATUS(s) == 99 || !fs::exists(Pad(".status")))
    GTEST_SKIP() << "no private tmpfs here (unshare -m, mount -t tmpfs)";
  const Afloop a{std::stoi(LeesBytes(Pad(".status"))), 0, LeesBytes(Pad(".out")), LeesBytes(Pad(".err"))};
  Rij("opslaan: volle schijf (tmpfs van 64 KB)", a);
  const fs::path doel = Pad("vol") / "uit.ged";
  EXPECT_EQ(a.status, 3);
  EXPECT_EQ(a.err, Opslagfout(doel, "de schijf is vol"));
  EXPECT_EQ(LeesBytes(Pad(".na")), kOud);
  EXPECT_EQ(LeesBytes(Pad(".namen")), "uit.ged\n");  // the partly written temporary file is gone
}

// ---------------------------------------------------------------------------------------------
// Standard output that fails, and names that look like options.

std::string Personen(int n) {
  std::string b = "0 HEAD\r\n1 SOUR HAZA21\r\n";
  for (int i = 0; i < n; ++i) b += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME Jan //\r\n1 OCCU boer\r\n";
  return b + "0 TRLR\r\n";
}

TEST_F(SlechteInvoer, UitvoerEnNamen) {
  struct Geval {
    std::string naam;
    std::vector<std::string> args;
    Startopties opties;
    int status;
    int signaal;
    std::string err;
    std::string out = {};  // how the output begins, when it went to the file
  };
  const std::string in = Maak("in.ged", Personen(20000));  // its report is larger than any pipe
  const std::string min = Maak("-naam.ged", kKlein);
  Startopties vol, dicht, dichtGenegeerd;
  vol.standaarduitvoer = "/dev/full";
  dicht.geslotenPijp = true;
  dichtGenegeerd.geslotenPijp = dichtGenegeerd.negeerPijpsignaal = true;
  const std::string volMelding = "plovena-cli: Kan de standaarduitvoer niet schrijven: de schijf is vol.\n";
  const std::vector<Geval> gevallen = {
      {"rapport naar een volle schijf",
       {in, "inspringen", "-o", Pad("uit.ged").string()},
       vol,
       3,
       0,
       volMelding},
      {"document naar een volle schijf",
       {in, "personen-tellen", "-o", "-"},
       vol,
       3,
       0,
       "Resultaat telling\n\n20000 personen\n0 gezinnen\n0 bronnen\n" + volMelding},
      // As "plovena-cli in.ged inspringen | head" ends: quietly, by the signal.
      {"rapport naar een gesloten pijp",
       {in, "inspringen", "-o", Pad("uit.ged").string()},
       dicht,
       -1,
       SIGPIPE,
       ""},
      {"gesloten pijp, SIGPIPE genegeerd",
       {in, "inspringen", "-o", Pad("uit.ged").string()},
       dichtGenegeerd,
       -1,
       SIGPIPE,
       ""},
      {"naam met een streepje na --",
       {"--", "-naam.ged", "bronprogramma"},
       {},
       0,
       0,
       "",
       "Informatie over ingelezen bestand\n\nBestandsnaam: -naam.ged\nBronprogramma: HAZA21\n"},
  };
  const fs::path eerder = fs::current_path();
  fs::current_path(map_);  // "-naam.ged" is a name in the folder
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const Afloop a = StartCli(g.args, map_, g.opties);
    Rij(g.naam, a, a.signaal ? "beëindigd door signaal " + std::to_string(a.signaal) + ", geen melding" : "");
    EXPECT_EQ(a.status, g.status);
    EXPECT_EQ(a.signaal, g.signaal);
    EXPECT_EQ(a.err, g.err);
    if (g.opties.standaarduitvoer.empty() && !g.opties.geslotenPijp) {
      EXPECT_EQ(a.out.substr(0, g.out.size()), g.out);
    }
    EXPECT_FALSE(fs::exists(Pad("uit.ged")));  // the session ended before the save
  }
  fs::current_path(eerder);
}

// ---------------------------------------------------------------------------------------------
// A command that runs out of memory part way: the document goes back to what it was before the
// command, so -o writes exactly what open and save of the input write.

std::string Beroepen(int personen, std::size_t lengte) {
  std::string b = "0 HEAD\r\n1 SOUR HAZA21\r\n";
  const std::string beroep(lengte, 'b');
  for (int i = 0; i < personen; ++i)
    b += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME Jan /Smit/\r\n1 OCCU " + beroep + "\r\n1 OCCU " +
         beroep + "\r\n";
  return b + "0 TRLR\r\n";
}

TEST_F(SlechteInvoer, OpdrachtZonderGeheugenLaatHetDocumentHeel) {
  if (kMetAsan) GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
  // Every merge of a person adds a line of 2 MB beside the two it replaces: the lines made
  // run out of memory halfway through the persons.
  const std::string bytes = Beroepen(100, 1u << 20);
  const std::string in = Maak("in.ged", bytes);
  const Afloop a = StartCli({in, "beroepen-samenvoegen", "personen-tellen", "-o", Pad("uit.ged").string()},
                            map_, MetAdresruimte(rlim_t{330} << 20));
  Rij("beroepen-samenvoegen zonder geheugen (200 MB aan beroepen, 330 MB adresruimte)", a);
  EXPECT_EQ(a.status, 1) << "signaal " << a.signaal;
  EXPECT_EQ(a.err, "Onvoldoende geheugen: de opdracht beroepen-samenvoegen is afgebroken.\n");
  // The next command still ran, on the whole document.
  EXPECT_EQ(a.out, "Resultaat telling\n\n100 personen\n0 gezinnen\n0 bronnen\n");
  // Open and save of the input give its bytes back: its lines end in CR LF already.
  EXPECT_TRUE(LeesBytes(Pad("uit.ged")) == bytes);  // no dump of 200 MB
}

// ---------------------------------------------------------------------------------------------
// Killed while it saves: the target is the whole old or the whole new file, and no temporary
// file is left beside it where the file system has unnamed files.

bool KentOngenoemdeBestanden(const fs::path& map) {
#ifdef O_TMPFILE
  const int fd = ::open(map.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return ::access("/proc/self/fd", X_OK) == 0;
#else
  return false;
#endif
}

TEST_F(FalendeSchijf, GedodeTijdensHetOpslaan) {
  std::string groot = "0 HEAD\n1 SOUR HAZA21\n";
  for (int i = 0; i < 400000; ++i) groot += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Jan /Smit/\n";
  groot += "0 TRLR\n";  // about 13 MB, 800,000 lines
  const std::string in = Maak("in.ged", groot);
  fs::create_directory(Pad("doel"));
  const fs::path doel = Pad("doel") / "uit.ged";
  const std::string nieuw = fuzz::VerwachtNaOpslaan(groot);
  const bool ongenoemd = KentOngenoemdeBestanden(Pad("doel"));

  // How long a whole run takes, so that the kills fall all over it.
  auto start = [&] {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0), ::dup2(null, 1), ::dup2(null, 2);
      ::execl(PLOVENA_CLI_PATH, PLOVENA_CLI_PATH, in.c_str(), "bronprogramma", "-o", doel.c_str(), nullptr);
      ::_exit(127);
    }
    return pid;
  };
  auto nu = [] { return std::chrono::steady_clock::now(); };
  SchrijfBytes(doel, kOud);
  const auto t0 = nu();
  int s = 0;
  ::waitpid(start(), &s, 0);
  const auto duur = std::chrono::duration_cast<std::chrono::microseconds>(nu() - t0).count();
  ASSERT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0);

  std::uint32_t x = 12345;
  int oudGebleven = 0, nieuwGeworden = 0;
  for (int i = 0; i < 20; ++i) {
    SchrijfBytes(doel, kOud);
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    const pid_t pid = start();
    ::usleep(static_cast<useconds_t>(x % static_cast<std::uint32_t>(duur + 1)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &s, 0);
    const std::string na = LeesBytes(doel);
    ASSERT_TRUE(na == kOud || na == nieuw) << "poging " << i << ": " << na.size() << " bytes";
    (na == kOud ? oudGebleven : nieuwGeworden)++;
    if (ongenoemd) {
      ASSERT_EQ(Namen(Pad("doel")), std::vector<std::string>{"uit.ged"}) << "poging " << i;
    } else {
      for (const auto& n : Namen(Pad("doel")))
        if (n != "uit.ged") fs::remove(Pad("doel") / n);
    }
  }
  std::cout << "| 20 keer gedood tijdens het opslaan (" << duur / 1000 << " ms per run) | - | " << oudGebleven
            << " keer het oude, " << nieuwGeworden << " keer het nieuwe bestand, "
            << (ongenoemd ? "nooit een tijdelijk bestand"
                          : "(geen O_TMPFILE: tijdelijke bestanden niet geteld)")
            << " |\n";
}

}  // namespace
}  // namespace plovena::test
