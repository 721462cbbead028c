#pragma once

#include <cstdint>
#include <functional>

#include "commands/geschiedenis.h"
#include "commands/opdrachten.h"

namespace plovena {

class Decodeerder;
class Dialogen;
class TRapportFormulier;
class TTagSelectieFormulier;
class TVoortgangsFormulier;

// Runs the commands of the table in the desktop program: the refusal while no file is loaded,
// the walk with the window's questions, progress bar and tag dialog, its result, and every
// failure caught at this edge.
class Opdrachtuitvoerder {
 public:
  // What the runner asks of the main window.
  struct Venster {
    // ToonWerkbestand after a change; with the edit that made it when there is one (taken
    // back when terug).
    std::function<void(const Bewerking*, bool terug)> toonWerkbestand;
    std::function<void(OpdrachtId)> zetUit;  // a command that disables itself
    std::function<void(OpdrachtId)> zetAan;  // its undo enables it again
    std::function<void()> geschiedenis;      // a step was made, taken back or done again
    std::function<void()> sluit;             // the user chose to end after an unexpected error
  };

  // decodeerder: the display decoder of the document, for reports and tag entries.
  Opdrachtuitvoerder(Dialogen& dialogen, Toestand& toestand, const Decodeerder& decodeerder, Venster venster)
      : dialogen_(dialogen), toestand_(toestand), decodeerder_(decodeerder), venster_(std::move(venster)) {}

  void KoppelVensters(TVoortgangsFormulier* voortgang, TRapportFormulier* rapport,
                      TTagSelectieFormulier* tags);

  // The table's refusal when nothing is loaded: shows it and returns true.
  bool Weiger(const Opdracht& o);
  // A table command: the refusal test, then its walk.
  void VoerOpdrachtUit(const Opdracht& o);
  // A walk with the window's front end; nothing while another command holds the window.
  void VoerUit(const Opdracht& o, const Uitvoering& u);
  // Runs f with every failure caught: an error ends that command, and the user chooses between
  // going on and ending the program.
  void Veilig(const std::function<void()>& f);
  // A command holds the window.
  bool Bezig() const { return bezig_; }

  // Undo and redo of the editing commands, each refreshing the view; the history is the
  // document's: a file that comes in (open, reload) starts it anew.
  void MaakOngedaan();
  void VoerOpnieuwUit();
  void BeginGeschiedenis();
  bool KanOngedaan() const { return geschiedenis_.KanOngedaan(); }
  bool KanOpnieuw() const { return geschiedenis_.KanOpnieuw(); }
  // The commands an undo and a redo would take back and do again (nullptr: none).
  const Opdracht* OngedaanTeMaken() const;
  const Opdracht* OpnieuwTeDoen() const;
  // The document's version (Geschiedenis::Staat).
  std::uint64_t Staat() const { return geschiedenis_.Staat(); }

 private:
  void VoerVeiligUit(const Opdracht& o, const Uitvoering& u);
  void MeldOnverwacht(const std::string& fout);  // the general error handler's box
  void ToonResultaat(const Resultaat& r);
  void ToonWerkbestand(const Geschiedenis::Stap* s, bool terug);
  // Tells the report window that the document changed (by s, taken back when terug; nullptr:
  // another file came in).
  void MeldWijziging(const Geschiedenis::Stap* s, bool terug);

  Dialogen& dialogen_;
  Toestand& toestand_;
  const Decodeerder& decodeerder_;
  Venster venster_;
  bool bezig_ = false;
  bool weergaveVolgt_ = true;  // the main view shows the document as it is
  Geschiedenis geschiedenis_;
  TVoortgangsFormulier* voortgang_ = nullptr;
  TRapportFormulier* rapport_ = nullptr;
  TTagSelectieFormulier* tagSelectie_ = nullptr;
};

}  // namespace plovena
