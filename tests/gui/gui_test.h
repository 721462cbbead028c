#pragma once

// The GUI tests: each test class registers itself under its name; the runner executes the one
// named on the command line (all of them without a name).

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testbestanden.h"
#include "commands/correct/herstellen.h"
#include "ui/dialogen.h"

namespace plovena::test {

using Maker = std::function<std::unique_ptr<QObject>()>;
struct Registratie {
  Registratie(const char* naam, Maker maak);
};
// The one registration of a test class, at the start of a line in its source: the binary runs
// the classes registered so, and CMake reads the same lines to give each class its ctest entry.
#define PLOVENA_GUI_TEST(Klasse)                                    \
  static ::plovena::test::Registratie registratie_##Klasse(#Klasse, \
                                                           [] { return std::make_unique<Klasse>(); });

// Answers every box and dialog from queues and keeps what was shown.
class NepDialogen : public Dialogen {
 public:
  struct Melding {
    BerichtSoort soort;
    std::string tekst;
  };
  Antwoord Bericht(BerichtSoort soort, const std::string& tekst) override {
    meldingen.push_back({soort, tekst});
    if (soort != BerichtSoort::Bevestiging) return Antwoord::Ok;
    if (bijVraag) bijVraag();
    if (antwoorden.empty()) return Antwoord::Ja;
    Antwoord a = antwoorden.front();
    antwoorden.pop_front();
    return a;
  }
  bool Onverwacht(const std::string& tekst) override {
    fouten.push_back(tekst);
    return doorgaan;
  }
  Antwoord BewaarVraag(const std::string& tekst) override {
    bewaarVraagTeksten.push_back(tekst);
    if (bewaarAntwoorden.empty()) return Antwoord::Nee;
    const Antwoord a = bewaarAntwoorden.front();
    bewaarAntwoorden.pop_front();
    return a;
  }
  std::optional<std::size_t> VraagRegel(std::size_t huidig, std::size_t aantal) override {
    regelVragen.emplace_back(huidig, aantal);
    if (regelKeuzes.empty()) return std::nullopt;
    const std::size_t k = regelKeuzes.front();
    regelKeuzes.pop_front();
    return k;
  }
  bool KiesHerstel(std::vector<Herstelrij>& rijen) override {
    herstelRijen.push_back(rijen);
    if (bijHerstel) bijHerstel(rijen);
    return herstellen;
  }
  std::optional<QString> OpenBestand(const QString& titel, const QString& naam, const QString& filter,
                                     const QString& map) override {
    openVragen.push_back(titel + QLatin1Char('|') + naam + QLatin1Char('|') + filter);
    openMappen.push_back(map);
    return Neem(openKeuzes);
  }
  std::optional<QString> BewaarBestand(const QString& titel, const QString& naam, const QString& filter,
                                       const QString& map) override {
    bewaarVragen.push_back(titel + QLatin1Char('|') + naam + QLatin1Char('|') + filter);
    bewaarMappen.push_back(map);
    return Neem(bewaarKeuzes);
  }
  bool OpenUrl(const QUrl& url) override {
    urls.push_back(url);
    return !opent || opent(url);
  }

  // The texts shown, in order; and the last one.
  std::vector<std::string> Teksten() const {
    std::vector<std::string> t;
    for (const auto& m : meldingen) t.push_back(m.tekst);
    return t;
  }
  std::string Laatste() const {
    return meldingen.empty() ? std::string("(geen melding)") : meldingen.back().tekst;
  }
  void Wis() { meldingen.clear(); }

  std::vector<Melding> meldingen;
  std::deque<Antwoord> antwoorden;  // for Bevestiging; Ja when empty
  std::function<void()> bijVraag;   // runs while a question is asked, i.e. inside a command
  std::vector<std::string> fouten;
  bool doorgaan = true;
  // The question before changes would be lost: its texts, and the answers (Nee when empty: the
  // changes go, as before there was a question).
  std::vector<std::string> bewaarVraagTeksten;
  std::deque<Antwoord> bewaarAntwoorden;
  std::vector<std::pair<std::size_t, std::size_t>> regelVragen;  // "Ga naar regel": offered, count
  std::deque<std::size_t> regelKeuzes;                           // cancelled when empty
  std::deque<QString> openKeuzes, bewaarKeuzes;                  // cancelled when empty or for a null QString
  std::vector<QString> openVragen, bewaarVragen;
  std::vector<QString> openMappen;  // the folder each open dialog was to start in
  std::vector<QString> bewaarMappen;
  std::vector<QUrl> urls;
  // "Bestand herstellen": the rows offered each time; a change the user makes; Herstellen or not.
  std::vector<std::vector<Herstelrij>> herstelRijen;
  std::function<void(std::vector<Herstelrij>&)> bijHerstel;
  bool herstellen = true;
  std::function<bool(const QUrl&)> opent;  // whether the desktop opens it; yes when empty

 private:
  static std::optional<QString> Neem(std::deque<QString>& q) {
    if (q.empty()) return std::nullopt;
    const QString k = q.front();
    q.pop_front();
    if (k.isNull()) return std::nullopt;
    return k;
  }
};

// Writes bytes to a file in dir; returns its full path.
QString SchrijfBestand(const QTemporaryDir& dir, const QString& naam, const QByteArray& inhoud);
QByteArray LeesBestand(const QString& pad);

inline const char* Tekst(const std::string& s) { return s.c_str(); }

// The path of the real GEDCOM file naam (see testbestanden.h); empty when it is nowhere.
inline QString Echt(const QString& naam) {
  const auto pad = echt::Zoek(naam.toStdString());
  return pad ? QString::fromStdString(pad->string()) : QString();
}
// Skips the test (or the data row) when the real file naam is nowhere, naming where it looked.
#define PLOVENA_ECHT_OF_OVERSLAAN(naam)                                                  \
  do {                                                                                   \
    if (::plovena::test::Echt(naam).isEmpty())                                           \
      QSKIP(::plovena::test::echt::NietGevonden({QString(naam).toStdString()}).c_str()); \
  } while (false)

}  // namespace plovena::test

// Readable failure messages of std::string in QCOMPARE.
namespace std {
inline char* toString(const std::string& s) { return QTest::toString(QString::fromStdString(s)); }
}  // namespace std
