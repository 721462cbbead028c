#pragma once

#include <QDialog>
#include <vector>

#include "commands/correct/herstellen.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace plovena {

// The choice before "Bestand herstellen": one row per kind found, with its count, a check box
// and, for a kind with choices, the choices; "Herstellen" takes the rows as they are set,
// "Annuleren" (or closing) leaves everything as it was.
class Herstelvenster : public QDialog {
  Q_OBJECT
 public:
  explicit Herstelvenster(const std::vector<Herstelrij>& rijen, QWidget* ouder = nullptr);

  // The rows as the controls set them now.
  std::vector<Herstelrij> Rijen() const;

  // For the tests: the controls of row k (no combo box for a kind without choices).
  QCheckBox* Vinkje(std::size_t k) const { return vinkjes_[k]; }
  QComboBox* Keuzelijst(std::size_t k) const { return keuzelijsten_[k]; }
  QPushButton* Herstellen() const { return herstellen_; }
  QPushButton* Annuleren() const { return annuleren_; }

 private:
  std::vector<Herstelrij> rijen_;
  std::vector<QCheckBox*> vinkjes_;
  std::vector<QComboBox*> keuzelijsten_;
  QPushButton* herstellen_;
  QPushButton* annuleren_;
};

}  // namespace plovena
