#pragma once

#include <QString>
#include <QUrl>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "commands/opdracht.h"

#include <vector>

class QCoreApplication;
class QMessageBox;
class QWidget;

namespace plovena {

enum class Antwoord { Ok, Ja, Nee, Annuleren };

// Every message box, file dialog and shell call of the program goes through here, so the tests
// can answer them and read their exact texts.
class Dialogen {
 public:
  virtual ~Dialogen() = default;
  // A box of the given kind: Bevestiging asks Yes/No (closing it counts as No), the others have
  // one OK button; Gewoon has no icon. The text uses LF CR for its line breaks.
  virtual Antwoord Bericht(BerichtSoort soort, const std::string& tekst) = 0;
  // An unexpected error inside a command: true to go on, false to end the program.
  virtual bool Onverwacht(const std::string& tekst) = 0;
  // Whether to save the changes before they would be lost: Ja, Nee or Annuleren (closing the
  // box counts as Annuleren).
  virtual Antwoord BewaarVraag(const std::string& tekst) = 0;
  // "Ga naar regel": a line number from 1 to aantal, huidig offered; nothing when cancelled.
  virtual std::optional<std::size_t> VraagRegel(std::size_t huidig, std::size_t aantal) = 0;
  // "Bestand herstellen": the rows offered with their defaults, changed as the user leaves them;
  // false for Annuleren.
  virtual bool KiesHerstel(std::vector<Herstelrij>& rijen) = 0;
  // File dialogs: the chosen full path, nothing when cancelled. naam presets the name field;
  // the dialog starts in map unless it is empty.
  virtual std::optional<QString> OpenBestand(const QString& titel, const QString& naam, const QString& filter,
                                             const QString& map) = 0;
  virtual std::optional<QString> BewaarBestand(const QString& titel, const QString& naam,
                                               const QString& filter, const QString& map = QString()) = 0;
  // Hands a file to the desktop (the help file); false when the desktop has nothing to open it
  // with. A failure that shows only later (the opener's exit on Linux) gets a box of its own.
  virtual bool OpenUrl(const QUrl& url) = 0;
};

// The real boxes and dialogs, on top of the active window.
class QtDialogen : public Dialogen {
 public:
  Antwoord Bericht(BerichtSoort soort, const std::string& tekst) override;
  bool Onverwacht(const std::string& tekst) override;
  Antwoord BewaarVraag(const std::string& tekst) override;
  std::optional<std::size_t> VraagRegel(std::size_t huidig, std::size_t aantal) override;
  bool KiesHerstel(std::vector<Herstelrij>& rijen) override;
  std::optional<QString> OpenBestand(const QString& titel, const QString& naam, const QString& filter,
                                     const QString& map) override;
  std::optional<QString> BewaarBestand(const QString& titel, const QString& naam, const QString& filter,
                                       const QString& map = QString()) override;
  bool OpenUrl(const QUrl& url) override;
};

// Starts programma with the file of url and returns whether it started; when it ends with
// another exit code than 0 (xdg-open: no program for the file, or it failed), mislukt runs.
bool OpenMetProgramma(const QString& programma, const QUrl& url, std::function<void()> mislukt);

// Loads Qt's own Dutch texts (standard buttons, file dialogs, context menus) from map, Qt's
// translations folder when empty. Without the file they stay English and all else works: false.
bool LaadQtVertaling(QCoreApplication& app, const QString& map = QString());

// The folder of a file, when the name is absolute and the folder exists; empty otherwise.
QString MapVanBestand(const QString& bestand);

// A message text as the screen shows it: each LF CR pair becomes one line break.
QString SchermTekst(const std::string& tekst);

// Widens a message box so that each line of its text shows unbroken.
void MaakBreedGenoeg(QMessageBox& box);

}  // namespace plovena
