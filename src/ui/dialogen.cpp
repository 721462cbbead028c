#include "ui/dialogen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <algorithm>
#include <limits>

#include "ui/herstelvenster.h"
#include "ui/weergave.h"

namespace plovena {

QString SchermTekst(const std::string& tekst) {
  QString t = QString::fromUtf8(tekst.data(), static_cast<qsizetype>(tekst.size()));
  t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  return t;
}

void MaakBreedGenoeg(QMessageBox& box) {
  // A message box breaks lines past about 500 pixels, inside a word if need be ("GEDCOM-" /
  // "bestanden"): the box grows to the longest line instead, up to most of the screen.
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return;
  const QFontMetrics fm(label->font());
  int breedste = 0;
  for (const QString& regel : box.text().split(QLatin1Char('\n')))
    breedste = std::max(breedste, fm.horizontalAdvance(regel));
  int grens = 1000;
  if (const QScreen* s = box.screen()) grens = std::min(grens, s->availableGeometry().width() * 3 / 4);
  label->setMinimumWidth(std::min(breedste + 2 * label->margin() + 2, grens));
}

Antwoord QtDialogen::Bericht(BerichtSoort soort, const std::string& tekst) {
  QMessageBox box(QApplication::activeWindow());
  box.setText(SchermTekst(tekst));
  MaakBreedGenoeg(box);
  switch (soort) {
    case BerichtSoort::Waarschuwing:
      box.setIcon(QMessageBox::Warning);
      box.setWindowTitle(QStringLiteral("Waarschuwing"));
      break;
    case BerichtSoort::Fout:
      box.setIcon(QMessageBox::Critical);
      box.setWindowTitle(QStringLiteral("Fout"));
      break;
    case BerichtSoort::Informatie:
      box.setIcon(QMessageBox::Information);
      box.setWindowTitle(QStringLiteral("Informatie"));
      break;
    case BerichtSoort::Bevestiging:
      box.setIcon(QMessageBox::Question);
      box.setWindowTitle(QStringLiteral("Bevestigen"));
      break;
    case BerichtSoort::Gewoon:
      box.setIcon(QMessageBox::NoIcon);
      box.setWindowTitle(QStringLiteral("Plovena"));
      break;
  }
  if (soort == BerichtSoort::Bevestiging) {
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nee = box.addButton(QStringLiteral("&Nee"), QMessageBox::NoRole);
    box.setEscapeButton(nee);  // closing the box counts as No
    box.setDefaultButton(ja);
    box.exec();
    return box.clickedButton() == ja ? Antwoord::Ja : Antwoord::Nee;
  }
  box.addButton(QMessageBox::Ok);
  box.exec();
  return Antwoord::Ok;
}

Antwoord QtDialogen::BewaarVraag(const std::string& tekst) {
  QMessageBox box(QApplication::activeWindow());
  box.setIcon(QMessageBox::Question);
  box.setWindowTitle(QStringLiteral("Plovena"));
  box.setText(SchermTekst(tekst));
  MaakBreedGenoeg(box);
  QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  QPushButton* nee = box.addButton(QStringLiteral("&Nee"), QMessageBox::NoRole);
  QPushButton* annuleren = box.addButton(QStringLiteral("Annuleren"), QMessageBox::RejectRole);
  box.setEscapeButton(annuleren);  // closing the box loses nothing
  box.setDefaultButton(ja);
  box.exec();
  if (box.clickedButton() == ja) return Antwoord::Ja;
  return box.clickedButton() == nee ? Antwoord::Nee : Antwoord::Annuleren;
}

std::optional<std::size_t> QtDialogen::VraagRegel(std::size_t huidig, std::size_t aantal) {
  // A spin box counts in int: no document in memory has more lines than that.
  constexpr std::size_t kGrens = static_cast<std::size_t>(std::numeric_limits<int>::max());
  const int hoogste = static_cast<int>(std::min(aantal, kGrens));
  QInputDialog dlg(QApplication::activeWindow());
  dlg.setWindowTitle(QStringLiteral("Ga naar regel"));
  dlg.setLabelText(QStringLiteral("Regelnummer (1 - %1):").arg(hoogste));
  dlg.setInputMode(QInputDialog::IntInput);
  dlg.setIntRange(1, hoogste);
  dlg.setIntValue(static_cast<int>(std::clamp<std::size_t>(huidig, 1, static_cast<std::size_t>(hoogste))));
  dlg.setOkButtonText(QStringLiteral("OK"));
  dlg.setCancelButtonText(QStringLiteral("Annuleren"));
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return static_cast<std::size_t>(dlg.intValue());
}

bool QtDialogen::KiesHerstel(std::vector<Herstelrij>& rijen) {
  Herstelvenster dlg(rijen, QApplication::activeWindow());
  if (dlg.exec() != QDialog::Accepted) return false;
  rijen = dlg.Rijen();
  return true;
}

bool QtDialogen::Onverwacht(const std::string& tekst) {
  QMessageBox box(QApplication::activeWindow());
  box.setIcon(QMessageBox::Critical);
  box.setWindowTitle(QStringLiteral("Plovena - fout"));
  box.setText(SchermTekst(tekst));
  box.setInformativeText(QStringLiteral("Doorgaan met het programma of het programma beëindigen?"));
  QPushButton* door = box.addButton(QStringLiteral("&Doorgaan"), QMessageBox::AcceptRole);
  QPushButton* stop = box.addButton(QStringLiteral("Programma &beëindigen"), QMessageBox::DestructiveRole);
  box.setEscapeButton(door);
  box.setDefaultButton(door);
  box.exec();
  return box.clickedButton() != stop;
}

namespace {
std::optional<QString> Bestandsdialoog(QFileDialog::AcceptMode modus, const QString& titel,
                                       const QString& naam, const QString& filter,
                                       const QString& map = QString()) {
  QFileDialog dlg(QApplication::activeWindow(), titel);
  dlg.setAcceptMode(modus);
  // Any name is accepted: an open of a missing file has its own message, and the program asks
  // about overwriting itself.
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  dlg.setNameFilter(filter);
  if (!map.isEmpty()) dlg.setDirectory(map);
  if (!naam.isEmpty()) dlg.selectFile(naam);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedUrls().isEmpty()) return std::nullopt;
  // The URL, not the file's name as a QString: a desktop's own dialog gives the bytes of a
  // name that is no UTF-8 there.
  return NaamUitUrl(dlg.selectedUrls().front());
}
}  // namespace

std::optional<QString> QtDialogen::OpenBestand(const QString& titel, const QString& naam,
                                               const QString& filter, const QString& map) {
  return Bestandsdialoog(QFileDialog::AcceptOpen, titel, naam, filter, map);
}

std::optional<QString> QtDialogen::BewaarBestand(const QString& titel, const QString& naam,
                                                 const QString& filter, const QString& map) {
  return Bestandsdialoog(QFileDialog::AcceptSave, titel, naam, filter, map);
}

QString MapVanBestand(const QString& bestand) {
  const QFileInfo info(bestand);
  // A relative name would be taken from wherever the program was started.
  if (bestand.isEmpty() || !info.isAbsolute()) return {};
  const QFileInfo map(info.path());
  return map.isDir() ? map.filePath() : QString();
}

bool OpenMetProgramma(const QString& programma, const QUrl& url, std::function<void()> mislukt) {
  auto* p = new QProcess(QCoreApplication::instance());
  p->setProgram(programma);
  p->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
  p->setStandardOutputFile(QProcess::nullDevice());
  p->setStandardErrorFile(QProcess::nullDevice());  // its complaint comes in a box instead
  QObject::connect(p, &QProcess::finished, p,
                   [p, mislukt = std::move(mislukt)](int code, QProcess::ExitStatus s) {
                     p->deleteLater();
                     if ((code != 0 || s != QProcess::NormalExit) && mislukt) mislukt();
                   });
  p->start();
  if (p->waitForStarted()) return true;
  delete p;
  return false;
}

// On Windows the shell answers at once. On Linux, Qt only says whether xdg-open could be
// started; whether it found a viewer shows in its exit code, so it is run and waited for here
// (without holding up the window), and a failure gets a box instead of a line on standard error.
bool QtDialogen::OpenUrl(const QUrl& url) {
#if defined(Q_OS_LINUX)
  if (url.isLocalFile() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
    const QString naam = QDir::toNativeSeparators(url.toLocalFile());
    return OpenMetProgramma(QStringLiteral("xdg-open"), url, [this, naam] {
      Bericht(BerichtSoort::Waarschuwing,
              "Kan " + naam.toStdString() + " niet openen: er is geen programma dat het kan tonen.");
    });
  }
#endif
  return QDesktopServices::openUrl(url);
}

bool LaadQtVertaling(QCoreApplication& app, const QString& map) {
  auto* vertaling = new QTranslator(&app);
  // The program speaks Dutch whatever the desktop's language, so no choice by locale.
  if (!vertaling->load(QStringLiteral("qtbase_nl"),
                       map.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : map)) {
    delete vertaling;
    return false;
  }
  return QCoreApplication::installTranslator(vertaling);
}

}  // namespace plovena
