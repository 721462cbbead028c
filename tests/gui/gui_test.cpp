/*
 * Runs the GUI test classes registered through Registratie: main makes one QApplication, then runs
 * either the class named by the first argument or every registered class in name order, and hands
 * the other arguments to Qt Test. Also writes and reads the files that tests need.
 */
#include "gui_test.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <map>

namespace plovena::test {

namespace {
// A function-local static, so registrations made by static objects in other files find the map
// already constructed, whatever their order of initialization.
std::map<std::string, Maker>& Tests() {
  static std::map<std::string, Maker> t;
  return t;
}
}  // namespace

Registratie::Registratie(const char* naam, Maker maak) { Tests()[naam] = std::move(maak); }

QString SchrijfBestand(const QTemporaryDir& dir, const QString& naam, const QByteArray& inhoud) {
  const QString pad = dir.filePath(naam);
  QFile f(pad);
  // A failed open or a short write stops the whole run.
  if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) != inhoud.size())
    qFatal("kan %s niet schrijven", qPrintable(pad));
  return pad;
}

QByteArray LeesBestand(const QString& pad) {
  QFile f(pad);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("(niet te lezen)");
  return f.readAll();
}

}  // namespace plovena::test

// plovena_gui_test [Klasse] [Qt Test options]
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Plovena"));
  // Tests close windows, which must not end the application.
  QApplication::setQuitOnLastWindowClosed(false);
  plovena::LaadQtVertaling(app);  // as the program does
  QStringList args = QApplication::arguments();
  std::vector<std::string> namen;
  // A first argument without '-' names a class; it is removed so Qt Test does not read it as an
  // option.
  if (args.size() > 1 && !args.at(1).startsWith(QLatin1Char('-'))) {
    namen.push_back(args.at(1).toStdString());
    args.removeAt(1);
  } else {
    for (const auto& [naam, maak] : plovena::test::Tests()) namen.push_back(naam);
  }
  int fouten = 0;
  for (const auto& naam : namen) {
    auto it = plovena::test::Tests().find(naam);
    if (it == plovena::test::Tests().end()) {
      std::fprintf(stderr, "onbekende testklasse %s\n", naam.c_str());
      // 2 for an unknown name, apart from 1 for failed tests.
      return 2;
    }
    auto object = it->second();
    fouten += QTest::qExec(object.get(), args);
  }
  return fouten == 0 ? 0 : 1;
}
