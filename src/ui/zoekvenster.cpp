/*
 * Builds the modeless find dialog and exposes its search text, match-case box and find-next flag
 * as getters and setters over the child widgets. The find button goes through DrukZoeken, which
 * sets the flag before emitting Zoek, so a connected handler reads it as set and may clear it.
 * HoudVrij places the dialog relative to a Regelweergave. It first asks the view to scroll a text
 * range clear of the dialog's frame, and only when that fails moves the dialog vertically.
 */
#include "ui/zoekvenster.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "ui/regelweergave.h"

namespace plovena {

Zoekvenster::Zoekvenster(QWidget* ouder) : QDialog(ouder) {
  setObjectName(QStringLiteral("FindDialog1"));
  setWindowTitle(QStringLiteral("Zoeken"));
  setModal(false);
  auto* rooster = new QGridLayout(this);
  auto* label = new QLabel(QStringLiteral("Zoeken naar:"), this);
  tekst_ = new QLineEdit(this);
  tekst_->setObjectName(QStringLiteral("ZoekTekst"));
  tekst_->setMinimumWidth(220);
  label->setBuddy(tekst_);
  hoofdletters_ = new QCheckBox(QStringLiteral("Hoofdlettergevoelig"), this);
  hoofdletters_->setObjectName(QStringLiteral("Hoofdlettergevoelig"));
  zoek_ = new QPushButton(QStringLiteral("Volgende zoeken"), this);
  zoek_->setObjectName(QStringLiteral("VolgendeZoeken"));
  // As the default button, Enter pressed in the text field triggers a find.
  zoek_->setDefault(true);
  auto* sluit = new QPushButton(QStringLiteral("Annuleren"), this);
  sluit->setObjectName(QStringLiteral("Annuleren"));
  // Keeps Annuleren from taking over the default role when it gets focus, so Enter still finds.
  sluit->setAutoDefault(false);
  rooster->addWidget(label, 0, 0);
  rooster->addWidget(tekst_, 0, 1);
  rooster->addWidget(zoek_, 0, 2);
  rooster->addWidget(hoofdletters_, 1, 0, 1, 2);
  rooster->addWidget(sluit, 1, 2);
  connect(zoek_, &QPushButton::clicked, this, &Zoekvenster::DrukZoeken);
  // Cancel only hides the dialog, so the object and its entered text survive until the next show.
  connect(sluit, &QPushButton::clicked, this, &QDialog::hide);
  // Must come after the layout is filled: the fixed size is the finished layout's size hint.
  setFixedSize(sizeHint());
}

QString Zoekvenster::ZoekTekst() const { return tekst_->text(); }
void Zoekvenster::ZetZoekTekst(const QString& t) { tekst_->setText(t); }
bool Zoekvenster::Hoofdlettergevoelig() const { return hoofdletters_->isChecked(); }
void Zoekvenster::ZetHoofdlettergevoelig(bool aan) { hoofdletters_->setChecked(aan); }

void Zoekvenster::HoudVrij(Regelweergave& weergave, std::size_t van, std::size_t tot) {
  // A hidden dialog covers nothing, so the view is left as it is.
  if (!isVisible()) return;
  QWidget* vp = weergave.viewport();
  const QRect kader = frameGeometry();
  // For a window, frameGeometry is in screen coordinates, so its corner is mapped into the
  // viewport to tell the view what area is covered.
  const QRect bedekt(vp->mapFromGlobal(kader.topLeft()), kader.size());
  // A true result means the view moved the range out from under the dialog, and the dialog stays
  // put.
  if (weergave.MaakZichtbaar(van, tot, bedekt)) return;
  // Below the found text when the screen has room there, else above it.
  const QRectF r = weergave.Rechthoek(van, tot);
  const QPoint boven = vp->mapToGlobal(r.topLeft().toPoint());
  const QPoint onder = vp->mapToGlobal(r.bottomLeft().toPoint());
  // The gap between the text and the dialog is one height of the range's rectangle.
  const int marge = static_cast<int>(r.height());
  // Without a screen the rectangle is empty and the placement below is kept unchecked.
  const QRect scherm = screen() ? screen()->availableGeometry() : QRect();
  int y = onder.y() + marge;
  // Example: onder.y 500 and marge 20 give y 520; with a height of 150 and a screen bottom of 600,
  // 670 overflows, so y becomes boven.y 480 minus 20 minus 150, which is 310.
  if (!scherm.isEmpty() && y + kader.height() > scherm.bottom()) y = boven.y() - marge - kader.height();
  // Only the vertical offset between the new top and the frame's top is added, so x stays the
  // same.
  move(pos() + QPoint(0, y - kader.top()));
}

void Zoekvenster::DrukZoeken() {
  // Set before the emit so a handler connected to Zoek sees a find-next request.
  volgende_ = true;
  emit Zoek();
}

}  // namespace plovena
