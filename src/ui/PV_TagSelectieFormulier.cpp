#include "ui/PV_TagSelectieFormulier.h"

#include <QAction>
#include <QGuiApplication>
#include <QItemSelection>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "ui/dialogen.h"
#include "ui/weergave.h"

namespace plovena {

namespace {
constexpr int kBytes = Qt::UserRole;  // the entry's own bytes, so no byte is lost to decoding
constexpr int kLijstBreedte = 65;     // as designed; wider for long tags, up to
constexpr int kLijstMaxBreedte = 200;
constexpr QSize kMaat(325, 522);
}  // namespace

TTagSelectieFormulier::TTagSelectieFormulier(Dialogen& dialogen, std::function<std::string()> laatstGebruikt,
                                             QWidget* ouder)
    : QWidget(ouder, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dialogen_(dialogen),
      laatstGebruikt_(std::move(laatstGebruikt)) {
  setObjectName(QStringLiteral("TagSelectieFormulier"));
  setWindowTitle(QStringLiteral("Plovena - tags verwijderen"));
  setFixedSize(kMaat);
  setFont(VensterLettertype(11));

  auto* label1 = new QLabel(QStringLiteral("Selectie van tags om te verwijderen"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setFont(VensterLettertype(16, true));
  label1->setGeometry(8, 16, 294, 19);
  auto* label2 = new QLabel(QStringLiteral("GEDCOM-tags"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->setGeometry(56, 53, 68, 13);

  lijst_ = new QListWidget(this);
  lijst_->setObjectName(QStringLiteral("ListBox1"));
  lijst_->setGeometry(56, 72, kLijstBreedte, 432);
  lijst_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // A tag is never cut short: _ALIA and ALIA are different tags. What does not fit scrolls.
  lijst_->setTextElideMode(Qt::ElideNone);
  lijst_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The dialog does not switch hints on: the text is carried, not shown.
  lijst_->setAccessibleDescription(QStringLiteral("Klik een of meer items aan om te selecteren"));

  auto* label3 = new QLabel(
      QStringLiteral("Hou de Ctrl-toets ingedrukt om met de muis meerdere items te selecteren."), this);
  label3->setObjectName(QStringLiteral("Label3"));
  label3->setWordWrap(true);
  label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label3->setGeometry(127, 72, 151, 39);
  rechts_.push_back({label3, label3->geometry()});

  struct Knop {
    const char* naam;
    const char* tekst;
    int top;
    void (TTagSelectieFormulier::*handler)();
  };
  // In tab order: ListBox1 first, then as the table's tab order column says.
  const Knop knoppen[] = {
      {"BtnPreset1", "Standaardkeuze", 129, &TTagSelectieFormulier::BtnPreset1Click},
      {"BtnSelect", "Alles selecteren", 231, &TTagSelectieFormulier::BtnSelectClick},
      {"BtnDeselect", "Alles deselecteren", 262, &TTagSelectieFormulier::BtnDeselectClick},
      {"BtnAfbreken", "Annuleren", 440, &TTagSelectieFormulier::BtnAfbrekenClick},
      {"BtnVerwijderingUitvoeren", "Verwijderen", 479, &TTagSelectieFormulier::BtnVerwijderingUitvoerenClick},
      {"btnPreset2", "Laatst gebruikt", 160, &TTagSelectieFormulier::BtnPreset2Click},
  };
  QWidget* vorige = lijst_;
  for (const Knop& k : knoppen) {
    auto* b = new QPushButton(QString::fromUtf8(k.tekst), this);
    b->setObjectName(QString::fromLatin1(k.naam));
    b->setGeometry(127, k.top, 121, 25);
    b->setAutoDefault(false);  // no default or cancel button
    connect(b, &QPushButton::clicked, this, k.handler);
    setTabOrder(vorige, b);
    rechts_.push_back({b, b->geometry()});
    vorige = b;
  }
  // Escape cancels, as in any dialog.
  auto* afbreken = new QAction(this);
  afbreken->setObjectName(QStringLiteral("ActieAfbreken"));
  afbreken->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(afbreken, &QAction::triggered, this, &TTagSelectieFormulier::BtnAfbrekenClick);
  addAction(afbreken);
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TTagSelectieFormulier::Wis() { lijst_->clear(); }

void TTagSelectieFormulier::VoegToe(const std::vector<std::string>& tags, const Decodeerder& d) {
  const QFontMetrics fm(lijst_->font());
  // Rows a little taller than the font's own, so an underscore below the baseline shows.
  const int hoogte = fm.height() + 4;
  for (const auto& t : tags) {
    auto* item = new QListWidgetItem(QString::fromStdU16String(d.Decodeer(t)), lijst_);
    item->setData(kBytes, QByteArray(t.data(), static_cast<qsizetype>(t.size())));
    item->setSizeHint(QSize(fm.horizontalAdvance(item->text()) + 8, hoogte));
  }
  PasBreedteAan();
}

void TTagSelectieFormulier::PasBreedteAan() {
  // The list grows to the longest tag (up to a limit; beyond it the list scrolls sideways and
  // such a tag shows whole as a tooltip); the controls right of it move along, in their order.
  int breedste = 0;
  for (int i = 0; i < lijst_->count(); ++i)
    breedste = std::max(breedste, lijst_->item(i)->sizeHint().width());
  const int rand = 2 * lijst_->frameWidth() + lijst_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
  const int breedte = std::clamp(breedste + rand, kLijstBreedte, kLijstMaxBreedte);
  const int extra = breedte - kLijstBreedte;
  lijst_->resize(breedte, lijst_->height());
  for (const auto& [w, plaats] : rechts_) w->setGeometry(plaats.translated(extra, 0));
  setFixedSize(kMaat + QSize(extra, 0));
  const int ruimte = breedte - rand;
  for (int i = 0; i < lijst_->count(); ++i) {
    QListWidgetItem* item = lijst_->item(i);
    item->setToolTip(item->sizeHint().width() > ruimte ? item->text() : QString());
  }
}

void TTagSelectieFormulier::MeervoudigeSelectieAan() {
  lijst_->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

int TTagSelectieFormulier::Aantal() const { return lijst_->count(); }

std::string TTagSelectieFormulier::Item(int i) const {
  return lijst_->item(i)->data(kBytes).toByteArray().toStdString();
}

bool TTagSelectieFormulier::IsGeselecteerd(int i) const { return lijst_->item(i)->isSelected(); }

void TTagSelectieFormulier::ZetGeselecteerd(int i, bool aan) { lijst_->item(i)->setSelected(aan); }

void TTagSelectieFormulier::Toon() { NaarVoren(*this); }

void TTagSelectieFormulier::Verberg() { hide(); }

std::vector<std::string> TTagSelectieFormulier::Tags() const {
  std::vector<std::string> tags;
  tags.reserve(static_cast<std::size_t>(Aantal()));
  for (int i = 0; i < Aantal(); ++i) tags.push_back(Item(i));
  return tags;
}

Tagkeuze TTagSelectieFormulier::Keuze() const {
  Tagkeuze keuze(static_cast<std::size_t>(Aantal()));
  for (int i = 0; i < Aantal(); ++i) keuze[static_cast<std::size_t>(i)] = IsGeselecteerd(i);
  return keuze;
}

void TTagSelectieFormulier::Selecteer(const Tagkeuze& keuze) {
  // One selection change for the whole list, not one per entry.
  QItemSelection selectie;
  QAbstractItemModel* model = lijst_->model();
  for (int i = 0; i < Aantal() && static_cast<std::size_t>(i) < keuze.size(); ++i) {
    if (keuze[static_cast<std::size_t>(i)]) selectie.select(model->index(i, 0), model->index(i, 0));
  }
  lijst_->selectionModel()->select(selectie, QItemSelectionModel::ClearAndSelect);
}

void TTagSelectieFormulier::BtnPreset1Click() { Selecteer(Standaardkeuze(Tags())); }

void TTagSelectieFormulier::BtnPreset2Click() {
  const std::string laatst = laatstGebruikt_ ? laatstGebruikt_() : std::string();
  if (const auto keuze = LaatstGebruikt(Tags(), laatst))
    Selecteer(*keuze);
  else
    dialogen_.Bericht(BerichtSoort::Gewoon, std::string(kGeenLaatstGebruikt));
}

void TTagSelectieFormulier::BtnSelectClick() { lijst_->selectAll(); }

void TTagSelectieFormulier::BtnDeselectClick() { lijst_->clearSelection(); }

void TTagSelectieFormulier::BtnAfbrekenClick() { Verberg(); }

void TTagSelectieFormulier::BtnVerwijderingUitvoerenClick() {
  // Nothing chosen: the warning, and the dialog stays open for a choice.
  if (lijst_->selectedItems().isEmpty()) {
    dialogen_.Bericht(BerichtSoort::Waarschuwing, std::string(kNietsGeselecteerd));
    return;
  }
  emit VerwijderingGevraagd();
}

}  // namespace plovena
