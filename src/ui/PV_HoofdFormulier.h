#pragma once

#include <QDate>
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "commands/opdrachten.h"
#include "document/tekenset.h"
#include "ui/bestanden.h"
#include "ui/opdrachtuitvoerder.h"
#include "ui/zoeken.h"

class QAction;
class QLabel;
class QPushButton;

namespace plovena {

class Dialogen;
class Regelweergave;
class TRapportFormulier;
class TTagSelectieFormulier;
class TVoortgangsFormulier;
class Zoekvenster;

// The help file to open: the compiled help file chm when it exists, else the first help page
// that exists of: beside the executable (a portable copy), in the data folder of the prefix
// the executable is installed into, and gedeeld (the page found in the desktop's data folders,
// empty when none). When none exists, chm all the same.
QString KiesHelpBestand(const QString& chm, const QString& exeMap, const QString& gedeeld,
                        const std::function<bool(const QString&)>& bestaat);

// Help: opens the file KiesHelpBestand chooses; a chm the desktop cannot open (no viewer, as on
// most desktops but Windows) gives way to the help page. When nothing opens, a warning names
// the file last tried: a shell that fails says nothing on Linux.
void OpenHelp(Dialogen& dialogen, const QString& chm, const QString& exeMap, const QString& gedeeld,
              const std::function<bool(const QString&)>& bestaat);

// The main window: the command table as buttons and menus, the text view of the working
// document and the status bar. Its handlers hand the work to the file handling (Bestanden),
// the search (Zoeken) and the command runner (Opdrachtuitvoerder).
class THoofdFormulier : public QMainWindow {
  Q_OBJECT
 public:
  // instellingenPad: the settings file, read here (FormCreate) and written at close.
  THoofdFormulier(Dialogen& dialogen, QString instellingenPad, QWidget* ouder = nullptr);
  ~THoofdFormulier() override;

  // The other three windows, created after this one.
  void KoppelVensters(TVoortgangsFormulier* voortgang, TRapportFormulier* rapport,
                      TTagSelectieFormulier* tags);

  // Opens a file as if it had been chosen in the open dialog (the command line's file).
  void OpenBestand(const QString& naam);
  void OpenBestandVeilig(const QString& naam);  // the same, with errors caught as in a command

  // Every command of the table: its action and its button.
  QAction* Actie(OpdrachtId id) const;
  QPushButton* Knop(OpdrachtId id) const;
  void OptiesAanUit(bool aan);

  // A table command: the refusal test, then its walk through the runner.
  void VoerOpdrachtUit(const Opdracht& o);
  // A walk with the GUI's front end, every failure caught at this edge.
  void VoerUit(const Opdracht& o, const Uitvoering& u);

  // After a change of the document; b, when given, is the edit that led from the lines shown
  // to it (taken back when terug), so that only its lines are measured again.
  void ToonWerkbestand(const Bewerking* b = nullptr, bool terug = false);
  // Brings the window forward with line i (0-based, at most the last) in view and selected;
  // activated unless it is asked from another window that keeps the keyboard.
  void ToonRegel(std::size_t i, bool activeer = true);
  void ToonBestandsstatus(const std::string& naam);
  QString Paneel(int i) const;

  // The handlers the window carries out itself.
  void BestandOpenenClick();
  void BestandHerladenClick();
  void BestandOpslaanClick();
  void ZoekenClick();
  void Zoekdialoog();
  void KlembordClick();
  void AfsluitenClick();
  void ButtonHelpClick();
  void AboutClick();
  void OngedaanMakenClick();
  void OpnieuwClick();
  void GaNaarRegelClick();
  void GeselecteerdeTagsVerwijderen();

  // The document differs from what was last opened or saved (also after undoing back to it
  // it does not).
  bool Gewijzigd() const;
  // Before the document would be replaced or the program ends: when it is changed, asks
  // "Wijzigingen in NAAM opslaan?"; Ja saves through the save dialog. False when the user
  // cancelled (the question or the save): nothing may be lost then.
  bool MagVerwerpen();
  // The caption as the window manager shows it ("[*]" as "*" while changed).
  QString Kop() const;
  // The status bar's place of the caret: "Regel N" (1-based); empty before a file is loaded.
  QString Regelplaats() const;

  Toestand& Staat() { return toestand_; }
  const std::string& LastInputFile() const { return bestanden_.lastInputFile; }
  QDate LastDate() const { return bestanden_.lastDate; }
  std::size_t ZoekPositie() const { return zoeken_->Positie(); }
  QString HelpBestand() const { return helpBestand_; }
  Regelweergave* Memo1() const { return memo1_; }
  Zoekvenster* FindDialog1() const { return zoekvenster_; }
  // The display decoder of the document, chosen at every open and reload.
  const Decodeerder& Weergavedecodeerder() const { return bestanden_.Weergavedecodeerder(); }
  TVoortgangsFormulier* VoortgangsFormulier() const { return voortgang_; }
  TRapportFormulier* RapportFormulier() const { return rapport_; }
  TTagSelectieFormulier* TagSelectieFormulier() const { return tagSelectie_; }

  static std::string AboutTekst();

  // The handler of a command the window carries out itself; nullptr for a command with a walk.
  using Handler = void (THoofdFormulier::*)();
  static Handler EigenHandler(OpdrachtId id);

 signals:
  void Gesloten();

 protected:
  void closeEvent(QCloseEvent* e) override;  // FormClose
  // A dropped .ged file opens as if chosen in the open dialog.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void FormCreate();
  QWidget* BouwVlak();                   // status bar, client area and view; returns the client area
  void BouwOpdrachten(QWidget* midden);  // the table's buttons, actions and menus
  void Veilig(const std::function<void()>& f);
  bool NeemDropAan(QDropEvent* e);  // accepts the drag of one .ged file while no command runs
  bool Opslaan();                   // the save command's work; true when the document was written
  void WerkGeschiedenisBij();       // undo and redo items, the caption's change mark
  void WerkRegelplaatsBij();

  Dialogen& dialogen_;
  QString instellingenPad_;
  Toestand toestand_;
  Bestanden bestanden_;
  Opdrachtuitvoerder uitvoerder_;
  std::unique_ptr<Zoeken> zoeken_;  // made with the find dialog
  QString helpBestand_;

  Regelweergave* memo1_ = nullptr;
  QLabel* panelen_[3] = {};
  QLabel* regelplaats_ = nullptr;  // right of the three panels
  std::string kopNaam_;            // the file name the caption shows
  std::uint64_t opgeslagen_ = 0;   // the document's version as last opened or saved
  Zoekvenster* zoekvenster_ = nullptr;
  std::map<OpdrachtId, QAction*> acties_;
  std::map<OpdrachtId, QPushButton*> knoppen_;
  TVoortgangsFormulier* voortgang_ = nullptr;
  TRapportFormulier* rapport_ = nullptr;
  TTagSelectieFormulier* tagSelectie_ = nullptr;
};

}  // namespace plovena
