#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "commands/opdracht.h"

class QProgressBar;

namespace plovena {

// The progress window: a titled bar shown while a command walks the document. The command
// keeps the event thread, so the window paints itself at each visible change of the bar.
class TVoortgangsFormulier : public QWidget, public Voortgang {
  Q_OBJECT
 public:
  explicit TVoortgangsFormulier(QWidget* ouder = nullptr);

  void Toon(std::string_view titel, int maximum) override;  // ToonVoortgang
  void Stap() override;
  void Verberg() override;  // VerbergVoortgang

  QProgressBar* Voortgangsindicator() const { return balk_; }
  int Positie() const;

 protected:
  void closeEvent(QCloseEvent* e) override;  // the user cannot close it

 private:
  void Teken();
  int Pixel() const;  // the drawn width of the bar at the position
  QProgressBar* balk_;
  int positie_ = 0;
  int maximum_ = 100;
  int getekendePixel_ = -1;     // the drawn width the bar was last given
  int volgende_ = 0;            // the first position that draws the bar wider
  QElapsedTimer sindsTekenen_;  // since the bar was last painted, or the window shown
};

}  // namespace plovena
