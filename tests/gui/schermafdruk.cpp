// Writes the screenshots of the documentation: the main window with a file open, the report
// window with a tag count, and the tag selection dialog with its standard choice. Runs on the
// offscreen platform; every box is answered with OK.
//   plovena_schermafdruk GEDCOM-BESTAND UITMAP
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

#include "ui/PV_HoofdFormulier.h"
#include "ui/PV_RapportFormulier.h"
#include "ui/PV_TagSelectieFormulier.h"
#include "ui/dialogen.h"
#include "ui/vensters.h"

namespace {
// Every question is answered without a user. Messages get Ja, file and line prompts return
// nothing, the save question gets Nee and no repair rows are chosen, so the run never waits on a
// modal box.
class StilleDialogen : public plovena::Dialogen {
 public:
  plovena::Antwoord Bericht(plovena::BerichtSoort, const std::string&) override {
    return plovena::Antwoord::Ja;
  }
  bool Onverwacht(const std::string& t) override {
    // The text goes to stderr so that a screenshot run leaves a trace of any unexpected error.
    std::fprintf(stderr, "fout: %s\n", t.c_str());
    return true;
  }
  std::optional<QString> OpenBestand(const QString&, const QString&, const QString&,
                                     const QString&) override {
    return {};
  }
  std::optional<QString> BewaarBestand(const QString&, const QString&, const QString&,
                                       const QString&) override {
    return {};
  }
  bool OpenUrl(const QUrl&) override { return true; }
  plovena::Antwoord BewaarVraag(const std::string&) override { return plovena::Antwoord::Nee; }
  std::optional<std::size_t> VraagRegel(std::size_t, std::size_t) override { return std::nullopt; }
  bool KiesHerstel(std::vector<plovena::Herstelrij>&) override { return false; }
};

// Renders the widget as it is now through grab() and writes it as PNG. Each path is reported on
// stderr with its outcome. The result is false when saving fails, for example when the output
// folder does not exist.
bool Bewaar(QWidget* w, const QString& pad) {
  const bool ok = w->grab().save(pad, "PNG");
  std::fprintf(stderr, "%s %s\n", ok ? "geschreven:" : "MISLUKT:", qPrintable(pad));
  return ok;
}
}  // namespace

// Exit codes: 2 for too few arguments, 1 when the file is not read or any screenshot fails, 0
// otherwise.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plovena::LaadQtVertaling(app);
  QApplication::setApplicationName(QStringLiteral("Plovena"));
  if (argc < 3) {
    std::fprintf(stderr, "gebruik: plovena_schermafdruk GEDCOM-BESTAND UITMAP\n");
    return 2;
  }
  const QString bestand = QString::fromLocal8Bit(argv[1]);
  const QDir uit(QString::fromLocal8Bit(argv[2]));
  StilleDialogen dialogen;
  plovena::Vensters v(dialogen, QDir::temp().filePath(QStringLiteral("plovena-schermafdruk.ini")));
  plovena::THoofdFormulier* hoofd = v.HoofdFormulier.get();
  hoofd->show();
  // The file is opened by absolute path, so a relative argument works from any working directory.
  hoofd->OpenBestandVeilig(QFileInfo(bestand).absoluteFilePath());
  // Without a read file there is nothing to photograph, so the program stops before the first
  // screenshot.
  if (!hoofd->Staat().bestandIngelezen) {
    std::fprintf(stderr, "kan %s niet openen\n", argv[1]);
    return 1;
  }
  // Pending layout and paint events are handled first so that grab() shows the loaded file.
  app.processEvents();
  bool ok = Bewaar(hoofd, uit.filePath(QStringLiteral("hoofdvenster.png")));
  hoofd->Actie(plovena::OpdrachtId::TagsAnalyseren)->trigger();
  app.processEvents();
  if (v.RapportFormulier->isVisible())
    ok = Bewaar(v.RapportFormulier.get(), uit.filePath(QStringLiteral("rapportvenster.png"))) && ok;
  else
    std::fprintf(stderr, "geen rapport getoond\n"), ok = false;
  hoofd->Actie(plovena::OpdrachtId::TagsVerwijderen)->trigger();
  app.processEvents();
  // If the tag dialog does not show, the run does not fail; only the third screenshot is skipped.
  if (v.TagSelectieFormulier->isVisible()) {
    v.TagSelectieFormulier->BtnPreset1Click();
    ok = Bewaar(v.TagSelectieFormulier.get(), uit.filePath(QStringLiteral("tagselectie.png"))) && ok;
  }
  return ok ? 0 : 1;
}
