// plovena-geschiedenis-bench INVOER [KEREN]
//
// What undo, redo and the diff cost on one file, in one process:
// - memory: the live heap (mallinfo2, plus the loaded file's bytes when they are mapped outside
//   the allocator) after every editing command in a row, with the history of all of them kept,
//   against the same commands without a history (target: at most 1.5x);
// - time: each step undone and done again, the slowest of them (target: at most 100 ms at 1M
//   lines);
// - the diff written to a file when every line changed, against open + save (target: at most
//   2x), and when one line changed (target: milliseconds).
// Figures are medians of KEREN runs (default 5).

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/bewerken.h"
#include "commands/geschiedenis.h"
#include "commands/opdrachten.h"
#include "commands/remove/verwijderen.h"
#include "document/bronprogramma.h"
#include "document/verschil.h"
#include "document/werkbestand.h"

namespace {

using Klok = std::chrono::steady_clock;
using namespace plovena;

class BenchOmgeving : public Omgeving {
 public:
  bool Bevestig(const std::string&) override { return true; }
  Voortgang& Balk() override { return balk_; }
  Resultaat KiesTags(Toestand& t, std::vector<std::string> tags) override {
    return VerwijderingUitvoeren(t, *this, tags, CliSelectie(tags, "NOTE _UID"));
  }

 private:
  GeenVoortgang balk_;
};

double Mediaan(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Seconden(Klok::time_point a, Klok::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// The live heap, and the loaded file's bytes where they lie in a mapping of their own: the
// document's memory is its bytes plus its index, wherever they are.
std::size_t Heap() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd + Leesbuffer::Gekaart();
}

// The editing commands, each as the CLI runs it (the tag removal with --tags "NOTE _UID").
std::vector<const Opdracht*> Bewerkingen() {
  std::vector<const Opdracht*> uit;
  for (OpdrachtId id :
       {OpdrachtId::TagsVerwijderen, OpdrachtId::BronnenVerwijderen, OpdrachtId::GezinsTagsVerwijderen,
        OpdrachtId::BeroepenSamenvoegen, OpdrachtId::PlaatsenSamenvoegen,
        OpdrachtId::VerwijderHaza21Problemen, OpdrachtId::VerbeterHaza21Bronnen, OpdrachtId::PasNoteTagsAan,
        OpdrachtId::ZonderAchternaam})
    uit.push_back(&ZoekOpdracht(id));
  return uit;
}

Toestand Open(const char* pad) {
  Toestand t;
  if (BestandsFout f = Laad(pad, t.werkbestand)) {
    std::fprintf(stderr, "%s\n", f.tekst.c_str());
    std::exit(3);
  }
  t.inputbestandsnaam = pad;
  t.bestandIngelezen = true;
  t.bronprogramma = BepaalBronprogramma(t.werkbestand, pad).bronprogramma;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "gebruik: plovena-geschiedenis-bench INVOER [KEREN]\n");
    return 2;
  }
  const char* pad = argv[1];
  const int keren = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::filesystem::path uit = std::filesystem::temp_directory_path() / "plovena-geschiedenis-bench.uit";

  // Memory: the same commands without and with a history; only what stays live counts.
  const std::size_t leeg = Heap();
  std::size_t zonder = 0, met = 0, regels = 0, stappen = 0;
  {
    Toestand t = Open(pad);
    regels = t.werkbestand.Count();
    for (const Opdracht* o : Bewerkingen()) {
      BenchOmgeving om;
      o->uitvoering(t, om);
    }
    zonder = Heap() - leeg;
  }
  Geschiedenis g;
  Toestand t = Open(pad);
  for (const Opdracht* o : Bewerkingen()) {
    BenchOmgeving om;
    g.Voer(o->id, t, [&] { return o->uitvoering(t, om); });
  }
  met = Heap() - leeg;
  stappen = g.Aantal();

  // Undo and redo of each step: the slowest step's median.
  std::vector<std::vector<double>> terug(stappen), weer(stappen);
  for (int k = 0; k < keren; ++k) {
    for (std::size_t s = stappen; s-- > 0;) {
      const auto a = Klok::now();
      g.MaakOngedaan(t);
      terug[s].push_back(Seconden(a, Klok::now()));
    }
    for (std::size_t s = 0; s < stappen; ++s) {
      const auto a = Klok::now();
      g.VoerOpnieuwUit(t);
      weer[s].push_back(Seconden(a, Klok::now()));
    }
  }
  double traagsteTerug = 0, traagsteWeer = 0;
  for (std::size_t s = 0; s < stappen; ++s) {
    traagsteTerug = std::max(traagsteTerug, Mediaan(terug[s]));
    traagsteWeer = std::max(traagsteWeer, Mediaan(weer[s]));
  }

  // The diff against open + save.
  std::vector<double> openen, openOpslaan, alles, allesZonderSchrijven, een, eenZonderSchrijven;
  for (int k = 0; k < keren; ++k) {
    auto a = Klok::now();
    Toestand v = Open(pad);
    if (Bewaar(v.werkbestand, uit)) return 3;
    openOpslaan.push_back(Seconden(a, Klok::now()));

    // The diff written to a file as plovena-cli --diff writes it (with the atomic save's
    // fsync); for one changed line the diff alone too.
    auto verschil = [&](const Toestand& d) { return VerschilTekst(d.werkbestand, "invoer.ged"); };
    auto schrijf = [&](const Toestand& d) {
      if (BewaarBytes(verschil(d), uit)) std::exit(3);
    };
    {
      Doorloop d(v.werkbestand, 0, nullptr);
      while (!d.Einde()) d.Vervang(std::string(d.Regel()) + " ");
    }
    a = Klok::now();
    schrijf(v);
    alles.push_back(Seconden(a, Klok::now()));
    a = Klok::now();
    if (verschil(v).empty()) return 1;
    allesZonderSchrijven.push_back(Seconden(a, Klok::now()));

    a = Klok::now();
    Toestand w = Open(pad);
    openen.push_back(Seconden(a, Klok::now()));
    w.werkbestand.Vervang(w.werkbestand.Count() / 2, "1 NOTE een");
    a = Klok::now();
    schrijf(w);
    een.push_back(Seconden(a, Klok::now()));
    a = Klok::now();
    if (verschil(w).empty()) return 1;
    eenZonderSchrijven.push_back(Seconden(a, Klok::now()));
  }
  std::filesystem::remove(uit);

  std::printf("%zu regels, %zu stappen in de geschiedenis\n", regels, stappen);
  std::printf("geheugen zonder geschiedenis  %8.1f MB\n", static_cast<double>(zonder) / 1e6);
  std::printf("geheugen met geschiedenis     %8.1f MB  (%.2fx; doel <= 1.5x; de stappen zelf %.1f MB)\n",
              static_cast<double>(met) / 1e6, static_cast<double>(met) / static_cast<double>(zonder),
              static_cast<double>(g.Geheugen()) / 1e6);
  std::printf("traagste ongedaan maken       %8.1f ms  (doel <= 100 ms)\n", 1e3 * traagsteTerug);
  std::printf("traagste opnieuw              %8.1f ms  (doel <= 100 ms)\n", 1e3 * traagsteWeer);
  std::printf("openen                        %8.1f ms\n", 1e3 * Mediaan(openen));
  std::printf("openen + opslaan              %8.1f ms\n", 1e3 * Mediaan(openOpslaan));
  std::printf(
      "diff, elke regel gewijzigd    %8.1f ms  (%.2fx openen + opslaan; doel <= 2x; zonder het schrijven "
      "%.1f ms)\n",
      1e3 * Mediaan(alles), Mediaan(alles) / Mediaan(openOpslaan), 1e3 * Mediaan(allesZonderSchrijven));
  std::printf("diff, een regel gewijzigd     %8.1f ms  (zonder het schrijven %.1f ms)\n", 1e3 * Mediaan(een),
              1e3 * Mediaan(eenZonderSchrijven));
  return 0;
}
