// plovena-venster-cli-bench INVOER [KEREN [OPDRACHT ...]]
//
// Every command of the table in the desktop program against the same command as plovena-cli
// runs it, in one process on one freshly loaded document, taken in turns so that both see the
// same machine:
// - venster: the menu item triggered (offscreen) until the command has shown its result: the
//   progress window stepped and hidden, the message or the report shown, the view refreshed;
//   the tag removal also chooses "NOTE _UID" in its dialog and presses "Verwijderen";
// - cli: the CLI's own call for the command (its questions answered, no progress, the report
//   streamed to /dev/null).
// Before each run the document is reloaded (not timed). Prints a Markdown table of medians in
// milliseconds and their ratio; the goal is at most 1.2. A command with nothing to do in the file
// (naar-utf8 on a UTF-8 file) is shown without a ratio. OPDRACHT names (plovena-cli's) limit the
// run to those commands, e.g. to profile one.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "commands/opdrachten.h"
#include "ui/PV_HoofdFormulier.h"
#include "ui/PV_TagSelectieFormulier.h"
#include "ui/dialogen.h"
#include "ui/vensters.h"

namespace {

using plovena::Antwoord;
using plovena::BerichtSoort;

// Every question answered with Yes, the file dialog with the bench file.
class Antwoorden : public plovena::Dialogen {
 public:
  Antwoord Bericht(BerichtSoort soort, const std::string&) override {
    return soort == BerichtSoort::Bevestiging ? Antwoord::Ja : Antwoord::Ok;
  }
  bool Onverwacht(const std::string& tekst) override {
    std::fprintf(stderr, "onverwacht: %s\n", tekst.c_str());
    return true;
  }
  std::optional<QString> OpenBestand(const QString&, const QString&, const QString&,
                                     const QString&) override {
    return pad;
  }
  std::optional<QString> BewaarBestand(const QString&, const QString&, const QString&,
                                       const QString&) override {
    return std::nullopt;
  }
  bool OpenUrl(const QUrl&) override { return true; }
  Antwoord BewaarVraag(const std::string&) override { return Antwoord::Nee; }
  std::optional<std::size_t> VraagRegel(std::size_t, std::size_t) override { return std::nullopt; }
  bool KiesHerstel(std::vector<plovena::Herstelrij>&) override { return true; }
  QString pad;
};

void Stil(QtMsgType soort, const QMessageLogContext&, const QString& tekst) {
  if (soort == QtCriticalMsg || soort == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(tekst));
}

double Mediaan(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The variant plovena-cli runs for the window's command: the one that answers Yes, and for the
// tag removal the one that removes the tags of --tags.
const plovena::CliNaam* Variant(const plovena::Opdracht& o) {
  for (const auto& c : o.cli)
    if (c.antwoord && c.modus != plovena::CliModus::TagsLijst) return &c;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "gebruik: plovena-venster-cli-bench INVOER [KEREN [OPDRACHT ...]]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(Stil);
  QApplication app(argc, argv);
  const int keren = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::vector<std::string> gekozen(argv + std::min(argc, 3), argv + argc);
  const std::string tags = "NOTE _UID";

  QTemporaryDir map;
  Antwoorden dialogen;
  dialogen.pad = QDir(QDir::currentPath()).absoluteFilePath(QString::fromLocal8Bit(argv[1]));
  plovena::Vensters vensters(dialogen, map.filePath(QStringLiteral("plovena.ini")));
  plovena::THoofdFormulier* hoofd = vensters.HoofdFormulier.get();
  hoofd->show();
  hoofd->Actie(plovena::OpdrachtId::BestandOpenen)->trigger();
  QCoreApplication::processEvents();
  const std::size_t regels = hoofd->Staat().werkbestand.Count();
  std::ofstream niets("/dev/null");

  auto Herlaad = [&] {
    hoofd->Actie(plovena::OpdrachtId::BestandHerladen)->trigger();
    QCoreApplication::processEvents();
  };

  std::printf("%zu regels, mediaan van %d keer, in ms\n\n", regels, keren);
  std::printf("| opdracht | venster | cli | venster/cli | doel |\n|---|---:|---:|---:|---:|\n");
  int gemist = 0;
  for (const plovena::Opdracht& o : plovena::Opdrachten()) {
    const plovena::CliNaam* variant = Variant(o);
    if (!o.uitvoering || !variant || !o.HeeftMenuItem()) continue;
    if (!gekozen.empty() && std::find(gekozen.begin(), gekozen.end(), variant->naam) == gekozen.end())
      continue;
    std::vector<double> venster, cli;
    for (int k = 0; k < keren; ++k) {
      QElapsedTimer klok;
      Herlaad();
      klok.start();
      hoofd->Actie(o.id)->trigger();
      if (variant->modus == plovena::CliModus::TagsVerwijderen) {
        plovena::TTagSelectieFormulier* d = vensters.TagSelectieFormulier.get();
        // Built in steps: GCC 12 takes " " + a temporary string for an overlapping copy.
        std::string alle = " ";
        alle += tags;
        alle += ' ';
        for (int i = 0; i < d->Aantal(); ++i) {
          std::string tag = " ";
          tag += d->Item(i);
          tag += ' ';
          d->ZetGeselecteerd(i, alle.find(tag) != std::string::npos);
        }
        d->BtnVerwijderingUitvoerenClick();
      }
      venster.push_back(static_cast<double>(klok.nsecsElapsed()) / 1e6);
      QCoreApplication::processEvents();

      Herlaad();
      plovena::Toestand t = hoofd->Staat();  // the loaded document, its line views shared
      klok.restart();
      plovena::Sessieopties opties;
      opties.tags = tags;
      plovena::VoerOpdrachtUit(o, *variant, t, opties, niets, niets);
      cli.push_back(static_cast<double>(klok.nsecsElapsed()) / 1e6);
    }
    const double v = Mediaan(venster), c = Mediaan(cli);
    const int naam = static_cast<int>(variant->naam.size());
    if (c < 0.1) {  // refused at once in both: nothing to compare
      std::printf("| %.*s | %.1f | %.1f | - | niets te doen |\n", naam, variant->naam.data(), v, c);
      std::fflush(stdout);
      continue;
    }
    const double verhouding = v / c;
    if (verhouding > 1.2) ++gemist;
    std::printf("| %.*s | %.1f | %.1f | %.2f | 1.2%s |\n", naam, variant->naam.data(), v, c, verhouding,
                verhouding > 1.2 ? " (gemist)" : "");
    std::fflush(stdout);
  }
  hoofd->close();
  return gemist ? 1 : 0;
}
