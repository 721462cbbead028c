/*
 * Builds a dialog with one row per repair kind: a checkbox (usable only when the kind can be
 * repaired), its count, and either a list of choices or a fixed text. The checkbox and choice
 * widgets are kept in vectors indexed like the copied rows, with a null list entry where a kind
 * has no choices. After the dialog closes, Rijen returns that copy with each row's check state and
 * chosen index read back.
 */
#include "ui/herstelvenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace plovena {

namespace {
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

Herstelvenster::Herstelvenster(const std::vector<Herstelrij>& rijen, QWidget* ouder)
    : QDialog(ouder), rijen_(rijen) {
  setWindowTitle(QStringLiteral("Bestand herstellen"));
  auto* uitleg = new QLabel(QStringLiteral(
      "Wat Bestand controleren vond, per soort. Aangevinkte soorten worden in één keer hersteld; "
      "Ongedaan maken neemt alles terug."));
  uitleg->setWordWrap(true);

  auto* rooster = new QGridLayout;
  rooster->addWidget(new QLabel(QStringLiteral("<b>Soort</b>")), 0, 0);
  rooster->addWidget(new QLabel(QStringLiteral("<b>Aantal</b>")), 0, 1);
  rooster->addWidget(new QLabel(QStringLiteral("<b>Herstel</b>")), 0, 2);
  for (std::size_t k = 0; k < rijen_.size(); ++k) {
    const Herstelrij& r = rijen_[k];
    const SoortInfo& info = Info(r.soort);
    // Row 0 holds the headings, so row k of the input goes to grid row k + 1.
    const int rij = static_cast<int>(k) + 1;
    auto* vinkje = new QCheckBox(Q(info.code));
    vinkje->setObjectName(Q(info.code));
    vinkje->setToolTip(Q(info.uitleg));
    // A kind whose repair is Herstel::Nee shows unchecked and disabled, whatever its aan says.
    const bool kan = info.herstel != Herstel::Nee;
    vinkje->setChecked(kan && r.aan);
    vinkje->setEnabled(kan);
    rooster->addWidget(vinkje, rij, 0);
    auto* aantal = new QLabel(QString::number(r.aantal));
    aantal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rooster->addWidget(aantal, rij, 1);
    QComboBox* lijst = nullptr;
    const auto keuzes = Keuzes(r.soort);
    if (!keuzes.empty()) {
      lijst = new QComboBox;
      for (const Herstelkeuze& h : keuzes) lijst->addItem(Q(h.tekst), Q(h.code));
      // A stored choice past the end falls back to the first: keuze 3 with two choices shows index
      // 0.
      lijst->setCurrentIndex(static_cast<int>(r.keuze < keuzes.size() ? r.keuze : 0));
      lijst->setEnabled(vinkje->isChecked());
      // The choice list can be changed only while its kind is checked.
      connect(vinkje, &QCheckBox::toggled, lijst, &QComboBox::setEnabled);
      rooster->addWidget(lijst, rij, 2);
    } else {
      auto* tekst = new QLabel(Q(HerstelTekst(r.soort)));
      tekst->setEnabled(kan);
      rooster->addWidget(tekst, rij, 2);
    }
    vinkjes_.push_back(vinkje);
    // Null is pushed too, so both vectors stay aligned with rijen_ by index.
    keuzelijsten_.push_back(lijst);
  }
  rooster->setColumnStretch(2, 1);
  rooster->setRowStretch(static_cast<int>(rijen_.size()) + 1, 1);  // the rows at the top
  auto* binnen = new QWidget;
  binnen->setLayout(rooster);
  auto* rol = new QScrollArea;
  rol->setWidget(binnen);
  rol->setWidgetResizable(true);
  rol->setFrameShape(QFrame::NoFrame);

  auto* knoppen = new QDialogButtonBox;
  herstellen_ = knoppen->addButton(QStringLiteral("Herstellen"), QDialogButtonBox::AcceptRole);
  annuleren_ = knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
  herstellen_->setDefault(true);
  connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* vak = new QVBoxLayout(this);
  vak->addWidget(uitleg);
  vak->addWidget(rol, 1);
  vak->addWidget(knoppen);
  // Wide enough for the choices, high enough for a dozen kinds before it scrolls.
  resize(std::max(sizeHint().width(), binnen->sizeHint().width() + 40),
         std::min(binnen->sizeHint().height() + 140, 560));
}

std::vector<Herstelrij> Herstelvenster::Rijen() const {
  std::vector<Herstelrij> uit = rijen_;
  for (std::size_t k = 0; k < uit.size(); ++k) {
    uit[k].aan = vinkjes_[k]->isChecked();
    // An empty list's index of -1 becomes 0; a row without a list keeps the choice it came in
    // with.
    if (keuzelijsten_[k]) uit[k].keuze = static_cast<std::size_t>(std::max(0, keuzelijsten_[k]->currentIndex()));
  }
  return uit;
}

}  // namespace plovena
