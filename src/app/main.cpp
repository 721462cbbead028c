// Start-up of the desktop program: the application, its title, the four windows in their
// order, and the event loop until the main window closes.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <string>

#ifndef _WIN32
#include <limits.h>
#include <unistd.h>
#endif

#include "app/instellingen.h"
#include "ui/dialogen.h"
#include "ui/vensters.h"
#include "ui/weergave.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plovena::LaadQtVertaling(app);
  QApplication::setApplicationName(QStringLiteral("Plovena"));
  QApplication::setWindowIcon(plovena::PlovenaIcoon());
  // Ties the windows to the installed desktop file, whose icon a Wayland desktop shows.
  QGuiApplication::setDesktopFileName(QStringLiteral("nl.plovena.Plovena"));
  // The program ends with the main window, even while the report window is still open.
  QApplication::setQuitOnLastWindowClosed(false);

  plovena::QtDialogen dialogen;
  plovena::Vensters vensters(dialogen, plovena::StandaardInstellingenPad());
  plovena::THoofdFormulier* hoofd = vensters.HoofdFormulier.get();
  QObject::connect(hoofd, &plovena::THoofdFormulier::Gesloten, &app, &QCoreApplication::quit);
  hoofd->show();

  // plovena FILE: opened as if chosen in the open dialog, once the window is on screen.
#ifdef _WIN32
  const QStringList args = QApplication::arguments();
  const QString naam = args.size() > 1 ? QFileInfo(args.at(1)).absoluteFilePath() : QString();
#else
  // The name's own bytes (QApplication has taken its options out of argv): Qt's conversion
  // would lose a name that is no UTF-8.
  QString naam;
  if (argc > 1) {
    std::string pad = argv[1];
    if (!pad.empty() && pad.front() != '/') {
      std::string map(PATH_MAX, '\0');
      if (::getcwd(map.data(), map.size())) pad = map.c_str() + std::string("/") + pad;
    }
    naam = plovena::NaamUitBytes(pad);
  }
#endif
  if (!naam.isEmpty()) QTimer::singleShot(0, hoofd, [hoofd, naam] { hoofd->OpenBestandVeilig(naam); });
  return app.exec();
}
