#include "ui/dialogen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <algorithm>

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

// On Linux this says whether xdg-open (or the portal) could be started, not whether it found a
// viewer; on Windows it is the shell's own answer.
bool QtDialogen::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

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
