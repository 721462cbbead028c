#include "ui/PV_RapportFormulier.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <string>
#include <string_view>

#include "commands/opdracht.h"
#include "document/werkbestand.h"
#include "ui/dialogen.h"
#include "ui/regelweergave.h"
#include "ui/weergave.h"
#include "ui/zoeken.h"
#include "ui/zoekvenster.h"

namespace plovena {

namespace {
// Whether every CR and every LF in tekst stands in a CR LF pair, and the text ends with one
// (or is empty): the text is then already what splitting it into lines and joining them with
// CR LF gives.
bool AlleenCrLf(std::string_view tekst) {
  for (std::size_t p = tekst.find_first_of("\r\n"); p != std::string_view::npos;
       p = tekst.find_first_of("\r\n", p + 2)) {
    if (tekst[p] != '\r' || p + 1 >= tekst.size() || tekst[p + 1] != '\n') return false;
  }
  return tekst.empty() || tekst.ends_with("\r\n");
}
}  // namespace

// A dialog's type, not a plain window's: only that makes X11 window managers keep it above its
// owner (WM_TRANSIENT_FOR), so that a click on the main window does not hide it.
TRapportFormulier::TRapportFormulier(Dialogen& dialogen, QWidget* ouder)
    : QMainWindow(ouder, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                             Qt::WindowCloseButtonHint),
      dialogen_(dialogen) {
  setObjectName(QStringLiteral("RapportFormulier"));
  setWindowTitle(QStringLiteral("Plovena - rapport"));
  setFont(VensterLettertype(11));

  auto* midden = new QWidget(this);
  midden->resize(635, 439);
  memo_ = new Regelweergave(midden);
  memo_->setObjectName(QStringLiteral("MemoRapport"));
  memo_->setGeometry(8, 0, 619, 433);
  MaakMemoOp(*memo_, QColor(185, 209, 234));  // light blue, like an active caption's gradient
  Regellijst begin;
  begin.VoegToe("MemoRapport");
  memo_->ZetRegels(begin);
  (new Meegroeier(*midden))->Groei(*memo_);
  setCentralWidget(midden);
  connect(memo_, &Regelweergave::RegelGekozen, this, &TRapportFormulier::KiesRegel);
  zoekvenster_ = new Zoekvenster(this);
  zoeken_ = std::make_unique<Zoeken>(*memo_, *zoekvenster_, dialogen_);
  connect(zoekvenster_, &Zoekvenster::Zoek, this, [this] { zoeken_->Volgende(); });

  QMenu* bestand = menuBar()->addMenu(QStringLiteral("&Bestand"));
  QAction* opslaan =
      bestand->addAction(QStringLiteral("&Opslaan als..."), this, &TRapportFormulier::MenuOpslaanAlsClick);
  opslaan->setObjectName(QStringLiteral("MenuOpslaanAls"));
  bestand->addSeparator();
  QAction* sluiten = bestand->addAction(QStringLiteral("&Afsluiten"), this,
                                        &TRapportFormulier::BtnRapportvensterSluitenClick);
  sluiten->setObjectName(QStringLiteral("MenuRapportvensterSluiten"));
  QMenu* bewerken = menuBar()->addMenu(QStringLiteral("&Bewerken"));
  QAction* kopieer =
      bewerken->addAction(QStringLiteral("&Kopiëren"), this, &TRapportFormulier::BtnRapportNaarKlembordClick);
  kopieer->setObjectName(QStringLiteral("MenuRapportNaarKlembord"));
  kopieer->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
  bewerken->addSeparator();
  QAction* zoek = bewerken->addAction(QStringLiteral("&Zoeken..."), this, &TRapportFormulier::ZoekenClick);
  zoek->setObjectName(QStringLiteral("MenuRapportZoeken"));
  zoek->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
  QAction* volgende =
      bewerken->addAction(QStringLiteral("&Volgende zoeken"), this, &TRapportFormulier::VolgendeZoekenClick);
  volgende->setObjectName(QStringLiteral("MenuRapportVolgendeZoeken"));
  volgende->setShortcut(QKeySequence(Qt::Key_F3));
  // Escape closes it, as it closes a dialog.
  auto* sluit = new QAction(this);
  sluit->setObjectName(QStringLiteral("ActieRapportSluiten"));
  sluit->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(sluit, &QAction::triggered, this, &TRapportFormulier::BtnRapportvensterSluitenClick);
  addAction(sluit);

  // The designed size is the first and the least; the text grows with the window.
  adjustSize();
  setMinimumSize(sizeHint());
  resize(sizeHint());
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

TRapportFormulier::~TRapportFormulier() = default;

void TRapportFormulier::ZoekenClick() { zoeken_->Begin(); }

void TRapportFormulier::VolgendeZoekenClick() {
  if (zoekvenster_->ZoekTekst().isEmpty())
    zoeken_->Begin();
  else
    zoekvenster_->DrukZoeken();
}

void TRapportFormulier::ZetTitel() {
  setWindowTitle(QString::fromStdString(titel_) + (verouderd_ ? QStringLiteral(" (verouderd)") : QString()));
}

void TRapportFormulier::DocumentGewijzigd(const Bewerking* b, bool terug, std::uint64_t staat) {
  if (titel_.empty()) return;  // no report yet
  // Back at the version the report was made of (an undo, or a command that changed nothing):
  // its lines are right as they were made.
  if (staat == staat_ && !anderDocument_) {
    verouderd_ = false;
    for (std::size_t i = 0; i < regels_.size(); ++i) plekken_[i] = {regels_[i], true};
  } else {
    verouderd_ = true;
    // The report's lines are followed through each edit, so that a finding still leads to its
    // line while the user repairs one after another; only a line that is gone refuses. After
    // another file or a reload nothing of the old document is known any more.
    if (b)
      b->Volg(plekken_, terug);
    else
      anderDocument_ = true;
  }
  ZetTitel();
}

void TRapportFormulier::KiesRegel(std::size_t i) {
  if (i >= regels_.size() || regels_[i] == Resultaat::kGeenRegel) return;
  if (anderDocument_) {
    dialogen_.Bericht(BerichtSoort::Informatie, std::string(kAnderDocument));
    return;
  }
  if (!plekken_[i].bestaat) {
    dialogen_.Bericht(BerichtSoort::Informatie, std::string(kRegelVerwijderd));
    return;
  }
  emit NaarRegel(plekken_[i].regel);
}

QAction* TRapportFormulier::Actie(const char* naam) const {
  return findChild<QAction*>(QString::fromLatin1(naam));
}

void TRapportFormulier::ToonRapport(Regellijst tekst, const std::string& kop,
                                    const std::string& inputbestandsnaam, const Decodeerder& d,
                                    std::vector<std::size_t> regels, std::uint64_t staat) {
  NaarVoren(*this);
  documentMap_ = MapVanBestand(QString::fromStdString(inputbestandsnaam));
  // A report as long as the document shows its first lines without a pass over all of them.
  memo_->ZetRegels(std::move(tekst), d, Regelweergave::Meting::Later);
  zoeken_->VanafBegin();
  regels_ = std::move(regels);
  plekken_.assign(regels_.size(), Regelplek{});
  for (std::size_t i = 0; i < regels_.size(); ++i) plekken_[i] = {regels_[i], true};
  staat_ = staat;
  verouderd_ = anderDocument_ = false;
  titel_ = kop + Bestandsnaamdeel(inputbestandsnaam);
  ZetTitel();
}

void TRapportFormulier::VoegAanTitelToe(std::string_view vervolg) {
  titel_ += vervolg;
  ZetTitel();
}

void TRapportFormulier::BtnRapportNaarKlembordClick() {
  memo_->SelecteerAlles();
  memo_->KopieerSelectie();
  memo_->ZetSelectie(0, 0);
}

void TRapportFormulier::BtnRapportvensterSluitenClick() { close(); }

void TRapportFormulier::MenuOpslaanAlsClick() {
  // The folder of the last report saved, else that of the document the report is about.
  const auto gekozen =
      dialogen_.BewaarBestand(QStringLiteral("Rapport opslaan"), QStringLiteral("*.txt"),
                              QStringLiteral("*.txt"), opslagMap_.isEmpty() ? documentMap_ : opslagMap_);
  if (!gekozen) return;
  const std::filesystem::path pad = BestandsPad(*gekozen);
  const std::string naam = pad.string();
  const bool bestaat = !Ontbreekt(pad);
  if (bestaat && dialogen_.Bericht(BerichtSoort::Bevestiging,
                                   "Bestand bestaat al. Moet het worden overschreven?") != Antwoord::Ja)
    return;
  // The text split again into lines, so a line break inside a report line becomes a line end.
  // It is the lines' bytes, not the decoded text: the file gets the document's own bytes.
  // Nearly always every line end already is a lone CR LF: then the text is that form as it is,
  // and a report as large as the document is not held twice more while it is saved.
  std::string tekst = memo_->Tekst();
  if (!AlleenCrLf(tekst)) tekst = Regellijst::UitBuffer(std::move(tekst)).Tekst();
  if (BestandsFout f = BewaarBytes(tekst, pad)) {
    dialogen_.Bericht(BerichtSoort::Fout, f.tekst);
    return;
  }
  opslagMap_ = MapVanBestand(*gekozen);
  dialogen_.Bericht(BerichtSoort::Informatie,
                    (bestaat ? "Rapport opgeslagen: " : "Resultaat opgeslagen: ") + naam);
}

}  // namespace plovena
