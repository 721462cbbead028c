#pragma once

#include <QMainWindow>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/regellijst.h"
#include "document/tekenset.h"
#include "document/wijziging.h"

class QAction;

namespace plovena {

class Dialogen;
class Regelweergave;
class Zoeken;
class Zoekvenster;

// The report window: one text result at a time, to copy or to save as a text file.
//
// It belongs to the main window as a dialog does (the window manager keeps it above the main
// window), can be made larger, searches its text (Ctrl+F, F3) and closes with Escape.
class TRapportFormulier : public QMainWindow {
  Q_OBJECT
 public:
  TRapportFormulier(Dialogen& dialogen, QWidget* ouder = nullptr);
  ~TRapportFormulier() override;

  // Shows the report (modeless, to the front) with the caption kop + the input file's name.
  // A report's lines keep their bytes; d shows them in the character set of the document
  // they came from (UTF-8 for the program's own texts).
  // regels: per report line the document line it is about (Resultaat::kGeenRegel for none); a
  // double-click or Enter on such a line asks for that line with NaarRegel. Empty: no line
  // leads anywhere. staat: the version of the document the report was made of.
  void ToonRapport(Regellijst tekst, const std::string& kop, const std::string& inputbestandsnaam,
                   const Decodeerder& d = Decodeerder(Tekenset::Utf8), std::vector<std::size_t> regels = {},
                   std::uint64_t staat = 0);

  // Adds text behind the caption's file name (the other file of a comparison).
  void VoegAanTitelToe(std::string_view vervolg);

  // The document changed into version staat: by b (taken back when terug), or, without b, by
  // another file or a reload. The report says so in its caption while the document is another
  // version than the one it was made of, and its lines follow the edits.
  void DocumentGewijzigd(const Bewerking* b, bool terug, std::uint64_t staat);
  bool Verouderd() const { return verouderd_; }

  Regelweergave* MemoRapport() const { return memo_; }
  Zoekvenster* ZoekVenster() const { return zoekvenster_; }
  QAction* Actie(const char* naam) const;

  void BtnRapportNaarKlembordClick();
  void BtnRapportvensterSluitenClick();
  void MenuOpslaanAlsClick();
  void ZoekenClick();          // Ctrl+F: the find dialog, from the top
  void VolgendeZoekenClick();  // F3: the next match of the text last sought

 signals:
  // The user asked to see line i (0-based) of the document the report is about.
  void NaarRegel(std::size_t i);

 private:
  void KiesRegel(std::size_t i);  // report line i was chosen
  void ZetTitel();

  Dialogen& dialogen_;
  Regelweergave* memo_;
  Zoekvenster* zoekvenster_;
  std::unique_ptr<Zoeken> zoeken_;
  std::string titel_;                // kop and file name
  std::vector<std::size_t> regels_;  // as the report was made
  std::vector<Regelplek> plekken_;   // those lines in the document as it is now
  std::uint64_t staat_ = 0;          // the version the report was made of
  bool verouderd_ = false;
  bool anderDocument_ = false;  // another file or a reload came since: no line leads anywhere
  QString documentMap_;         // the folder of the document of the report shown
  QString opslagMap_;           // the folder of the last report saved
};

// Where a stale report's line no longer leads.
inline constexpr std::string_view kRegelVerwijderd = "Deze regel is verwijderd sinds het rapport is gemaakt.";
inline constexpr std::string_view kAnderDocument =
    "Het rapport hoort bij een eerder ingelezen versie van het bestand; maak het rapport opnieuw.";

}  // namespace plovena
