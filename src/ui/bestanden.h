#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/opdracht.h"
#include "document/tekenset.h"

class QMimeData;

namespace plovena {

class Dialogen;

// The folder the open dialog starts in: that of the last file opened, when the folder exists;
// empty otherwise (also for a name without an absolute folder, such as a Windows path read on
// another system).
QString MapVanLaatsteBestand(const std::string& lastInputFile);

// The name the save dialog shows when it starts in map: the name chosen last, without its
// folder when that is another (a document opened since from elsewhere).
QString OpslagNaamIn(const QString& vorige, const QString& map);

// The one local .ged file of a drag, if the drag carries exactly that.
std::optional<QString> GedcomBestandUit(const QMimeData* data);

// The desktop program's file handling: open, reload and save of the working document, with
// their dialogs and messages, and the information box after each open and reload.
class Bestanden {
 public:
  // What the file handling asks of the main window.
  struct Venster {
    std::function<void()> voorInlezen;    // a file is about to be read
    std::function<void()> nietIngelezen;  // it could not be: the document stays as it was
    std::function<void()> toonIngelezen;  // a file came in: view, caption, panels, commands on
    std::function<void(const std::string&)> toonBestandsstatus;  // after a save
    // Another file is about to replace the document: false keeps it (the user cancelled).
    std::function<bool()> magVervangen;
  };

  Bestanden(Dialogen& dialogen, Toestand& toestand, Venster venster)
      : dialogen_(dialogen), toestand_(toestand), venster_(std::move(venster)) {}

  void OpenenClick();              // the open dialog, then Open
  void Open(const QString& naam);  // as if chosen in the open dialog
  bool Herlaad();                  // true when the file was read again
  bool Opslaan();                  // the save dialog and the save; true when the file was written
  void BepaalBronprogramma();      // the information box

  // The display decoder of the document, chosen at every open and reload.
  const Decodeerder& Weergavedecodeerder() const { return decodeerder_; }
  // Chooses it again for the document as an edit (or taking one back) left it, as opening the
  // saved file would: after turning the document into UTF-8 the lines are UTF-8. True when it
  // changed.
  bool VolgTekenset();

  // The settings' LastInputFile and LastDate: read at start, set by every open.
  std::string lastInputFile;
  QDate lastDate;

  // What the file at pad looked like when it was opened or last saved, to tell whether another
  // program changed it since.
  struct Gezien {
    std::filesystem::path pad;
    std::filesystem::file_time_type tijd;
    std::uintmax_t grootte = 0;
    bool operator==(const Gezien&) const = default;
  };

 private:
  bool LeesIn(const std::string& naam);        // open's and reload's shared part
  void Zie(const std::filesystem::path& pad);  // remembers the file as it is now
  // Whether the file at pad is one opened or saved here and has changed since.
  bool DoorAnderGewijzigd(const std::filesystem::path& pad) const;

  Dialogen& dialogen_;
  Toestand& toestand_;
  Venster venster_;
  Decodeerder decodeerder_;
  QString opslagNaam_ = QStringLiteral("*.ged");  // the save dialog shows the name chosen last
  QString opslagMap_;           // where it starts: the opened document's folder, after a save that one's
  std::vector<Gezien> gezien_;  // the file opened, and those saved since
};

// The question before a save over a file another program changed.
std::string DoorAnderGewijzigdVraag(const std::string& naam);

}  // namespace plovena
