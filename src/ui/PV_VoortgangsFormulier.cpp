#include "ui/PV_VoortgangsFormulier.h"

#include "ui/weergave.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>

namespace plovena {

TVoortgangsFormulier::TVoortgangsFormulier(QWidget* ouder)
    : QWidget(ouder, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("VoortgangsFormulier"));
  setWindowTitle(QStringLiteral("Voortgang"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(338, 32);
  balk_ = new QProgressBar(this);
  balk_->setObjectName(QStringLiteral("Voortgangsindicator"));
  balk_->setGeometry(8, 8, 321, 16);
  balk_->setRange(0, 100);
  balk_->setValue(0);
  balk_->setTextVisible(false);
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

int TVoortgangsFormulier::Positie() const { return positie_; }

int TVoortgangsFormulier::Pixel() const {
  return maximum_ > 0 ? static_cast<int>(static_cast<long long>(positie_) * balk_->width() / maximum_) : 0;
}

void TVoortgangsFormulier::Teken() {
  // The bar follows only when its drawn position moves: a walk steps once per line, and every
  // change of a progress bar's value costs a style query, a signal and a repaint of its own.
  const int pixel = Pixel();
  // A step before the next pixel need not come here at all: a division per line would cost a
  // walk of a million lines several milliseconds.
  const long long breedte = balk_->width();
  volgende_ = breedte > 0 && maximum_ > 0
                  ? static_cast<int>(((pixel + 1LL) * maximum_ + breedte - 1) / breedte)
                  : maximum_;
  if (pixel == getekendePixel_) return;
  getekendePixel_ = pixel;
  // Painted no more often than the eye can follow, counted from the window's showing: a short
  // walk would otherwise spend more time on painting than on its lines, and a walk done within
  // that time is done before its window could be seen. The bar takes every drawn position (its
  // value is what a watcher sees) but repaints itself only when its updates are on.
  constexpr qint64 kTussenpozeMs = 30;
  const bool verven = sindsTekenen_.elapsed() >= kTussenpozeMs;
  balk_->setUpdatesEnabled(verven);
  balk_->setValue(positie_);
  if (!verven) return;
  sindsTekenen_.start();
  // Lets the window system map and expose the window; mouse and key input wait until the
  // command is done, so no other command can start halfway.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TVoortgangsFormulier::Toon(std::string_view titel, int maximum) {
  NaarVoren(*this, false);
  setWindowTitle(QString::fromUtf8(titel.data(), static_cast<qsizetype>(titel.size())));
  // The position stays: Verberg left it at 0. The bar's step is 1 (Stap); a position past a
  // smaller maximum stops at it.
  maximum_ = std::max(0, maximum);
  positie_ = std::min(positie_, maximum_);
  balk_->setMinimum(0);
  balk_->setMaximum(maximum_);
  getekendePixel_ = -1;
  sindsTekenen_.start();
  Teken();
}

void TVoortgangsFormulier::Stap() {
  if (positie_ >= maximum_) return;
  if (++positie_ < volgende_) return;
  Teken();
}

void TVoortgangsFormulier::Verberg() {
  positie_ = volgende_ = 0;
  getekendePixel_ = -1;
  balk_->setUpdatesEnabled(true);
  balk_->setValue(0);
  setWindowTitle(QStringLiteral("Voortgang"));
  hide();
}

void TVoortgangsFormulier::closeEvent(QCloseEvent* e) { e->ignore(); }

}  // namespace plovena
