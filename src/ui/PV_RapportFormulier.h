#pragma once

#include <QMainWindow>
#include <cstddef>
#include <string>
#include <vector>

#include "document/regellijst.h"
#include "document/tekenset.h"

class QAction;

namespace plovena {

class Dialogen;
class Regelweergave;

// The report window: one text result at a time, to copy or to save as a text file.
class TRapportFormulier : public QMainWindow {
  Q_OBJECT
 public:
  TRapportFormulier(Dialogen& dialogen, QWidget* ouder = nullptr);

  // Shows the report (modeless, to the front) with the caption kop + the input file's name.
  // A report's lines keep their bytes; d shows them in the character set of the document
  // they came from (UTF-8 for the program's own texts).
  // regels: per report line the document line it is about (Resultaat::kGeenRegel for none); a
  // double-click on such a line asks for that line with NaarRegel. Empty: no line leads anywhere.
  void ToonRapport(Regellijst tekst, const std::string& kop, const std::string& inputbestandsnaam,
                   const Decodeerder& d = Decodeerder(Tekenset::Utf8), std::vector<std::size_t> regels = {});

  Regelweergave* MemoRapport() const { return memo_; }
  QAction* Actie(const char* naam) const;

  void BtnRapportNaarKlembordClick();
  void BtnRapportvensterSluitenClick();
  void MenuOpslaanAlsClick();

 signals:
  // The user asked to see line i (0-based) of the document the report is about.
  void NaarRegel(std::size_t i);

 private:
  Dialogen& dialogen_;
  Regelweergave* memo_;
  std::vector<std::size_t> regels_;
  QString documentMap_;  // the folder of the document of the report shown
  QString opslagMap_;    // the folder of the last report saved
};

}  // namespace plovena
