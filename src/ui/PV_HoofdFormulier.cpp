#include "ui/PV_HoofdFormulier.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <map>

#include "document/regel.h"
#include "ui/PV_RapportFormulier.h"
#include "ui/PV_TagSelectieFormulier.h"
#include "ui/PV_VoortgangsFormulier.h"
#include "ui/dialogen.h"
#include "ui/instellingen.h"
#include "ui/regelweergave.h"
#include "ui/weergave.h"
#include "ui/zoekvenster.h"

namespace plovena {

namespace {

const char* const kOntwerpTitel = "Plovena - Programma voor inspectie en bewerking van GEDCOM-bestanden";

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

THoofdFormulier::Handler THoofdFormulier::EigenHandler(OpdrachtId id) {
  // The commands without a walk: they work on the window, its dialogs and the files.
  static const std::map<OpdrachtId, Handler> handlers = {
      {OpdrachtId::BestandOpenen, &THoofdFormulier::BestandOpenenClick},
      {OpdrachtId::BestandHerladen, &THoofdFormulier::BestandHerladenClick},
      {OpdrachtId::BestandOpslaan, &THoofdFormulier::BestandOpslaanClick},
      {OpdrachtId::Zoeken, &THoofdFormulier::ZoekenClick},
      {OpdrachtId::Klembord, &THoofdFormulier::KlembordClick},
      {OpdrachtId::Afsluiten, &THoofdFormulier::AfsluitenClick},
      {OpdrachtId::Help, &THoofdFormulier::ButtonHelpClick},
      {OpdrachtId::About, &THoofdFormulier::AboutClick},
      {OpdrachtId::OngedaanMaken, &THoofdFormulier::OngedaanMakenClick},
      {OpdrachtId::Opnieuw, &THoofdFormulier::OpnieuwClick},
  };
  const auto h = handlers.find(id);
  return h == handlers.end() ? nullptr : h->second;
}

QString KiesHelpBestand(const QString& chm, const QString& exeMap, const QString& gedeeld,
                        const std::function<bool(const QString&)>& bestaat) {
  if (bestaat(chm)) return chm;
  const QString paginas[] = {
      exeMap + QStringLiteral("/plovena-help.html"),
      QDir::cleanPath(exeMap + QStringLiteral("/../share/plovena/plovena-help.html")),
      gedeeld,
  };
  for (const QString& p : paginas)
    if (!p.isEmpty() && bestaat(p)) return p;
  return chm;
}

void OpenHelp(Dialogen& dialogen, const QString& chm, const QString& exeMap, const QString& gedeeld,
              const std::function<bool(const QString&)>& bestaat) {
  QString bestand = KiesHelpBestand(chm, exeMap, gedeeld, bestaat);
  if (!bestaat(bestand)) {
    dialogen.Bericht(BerichtSoort::Waarschuwing,
                     "Kan de help niet openen: " + QDir::toNativeSeparators(bestand).toStdString() +
                         " bestaat niet, en plovena-help.html is niet gevonden.");
    return;
  }
  if (dialogen.OpenUrl(QUrl::fromLocalFile(bestand))) return;
  if (bestand == chm) {
    const QString pagina = KiesHelpBestand(QString(), exeMap, gedeeld, bestaat);
    if (!pagina.isEmpty()) {
      bestand = pagina;
      if (dialogen.OpenUrl(QUrl::fromLocalFile(bestand))) return;
    }
  }
  dialogen.Bericht(BerichtSoort::Waarschuwing, "Kan de help niet openen: er is geen programma dat " +
                                                   QDir::toNativeSeparators(bestand).toStdString() +
                                                   " kan tonen.");
}

THoofdFormulier::THoofdFormulier(Dialogen& dialogen, QString instellingenPad, QWidget* ouder)
    : QMainWindow(ouder, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                             Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dialogen_(dialogen),
      instellingenPad_(std::move(instellingenPad)),
      bestanden_(dialogen, toestand_,
                 {.voorInlezen = [this] { memo1_->LaatLos(); },
                  .nietIngelezen = [this] { memo1_->NeemTerug(); },
                  .toonIngelezen =
                      [this] {
                        // The previous document and its history go before the new one is
                        // measured: until then both are in memory.
                        uitvoerder_.BeginGeschiedenis();
                        memo1_->ZetRegels(Regellijst());
                        memo1_->ZetRegels(toestand_.werkbestand, bestanden_.Weergavedecodeerder());
                        ToonBestandsstatus(toestand_.inputbestandsnaam);
                        OptiesAanUit(true);
                      },
                  .toonBestandsstatus = [this](const std::string& naam) { ToonBestandsstatus(naam); }}),
      uitvoerder_(dialogen, toestand_, bestanden_.Weergavedecodeerder(),
                  {.toonWerkbestand = [this](const Bewerking* b, bool terug) { ToonWerkbestand(b, terug); },
                   .zetUit = [this](OpdrachtId id) { acties_.at(id)->setEnabled(false); },
                   .zetAan = [this](OpdrachtId id) { acties_.at(id)->setEnabled(true); },
                   .geschiedenis =
                       [this] {
                         // Undo and redo are on exactly when there is a step to take.
                         acties_.at(OpdrachtId::OngedaanMaken)->setEnabled(uitvoerder_.KanOngedaan());
                         acties_.at(OpdrachtId::Opnieuw)->setEnabled(uitvoerder_.KanOpnieuw());
                       },
                   .sluit = [this] { close(); }}) {
  setObjectName(QStringLiteral("HoofdFormulier"));
  setWindowTitle(QString::fromUtf8(kOntwerpTitel));
  setFont(VensterLettertype(11));
  setAcceptDrops(true);  // the view takes no drops, so they come here
  auto* midden = BouwVlak();
  BouwOpdrachten(midden);
  zoekvenster_ = new Zoekvenster(this);
  zoeken_ = std::make_unique<Zoeken>(*memo1_, *zoekvenster_, dialogen_);
  connect(zoekvenster_, &Zoekvenster::Zoek, this, [this] { Veilig([this] { Zoekdialoog(); }); });

  adjustSize();
  setFixedSize(sizeHint());
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
  FormCreate();
}

THoofdFormulier::~THoofdFormulier() = default;

QWidget* THoofdFormulier::BouwVlak() {
  QStatusBar* balk = statusBar();
  balk->setObjectName(QStringLiteral("StatusBar1"));
  balk->setSizeGripEnabled(false);
  for (int i = 0; i < 3; ++i) {
    panelen_[i] = new QLabel(balk);
    panelen_[i]->setObjectName(QStringLiteral("Paneel%1").arg(i));
    panelen_[i]->setFixedWidth(275);
    balk->addWidget(panelen_[i]);
  }

  auto* midden = new QWidget(this);
  midden->setObjectName(QStringLiteral("Client"));
  midden->setFixedSize(807, 573 - balk->sizeHint().height());
  QPalette zilver = midden->palette();
  zilver.setColor(QPalette::Window, QColor(192, 192, 192));
  midden->setPalette(zilver);
  midden->setAutoFillBackground(true);
  setCentralWidget(midden);

  memo1_ = new Regelweergave(midden);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setGeometry(152, 40, 641, 484);
  memo1_->setToolTip(QStringLiteral("Bekijk hier het resultaat (alleen lezen)"));
  MaakMemoOp(*memo1_, QColor(255, 255, 0));
  Regellijst leeg;
  leeg.VoegToe("");  // at start the view holds one empty line
  memo1_->ZetRegels(leeg);
  return midden;
}

void THoofdFormulier::BouwOpdrachten(QWidget* midden) {
  int links = 0, rechts = 0;
  for (const Opdracht& o : Opdrachten()) {
    if (!o.HeeftKnop() && !o.HeeftMenuItem()) continue;  // a command of plovena-cli only
    auto* actie = new QAction(Q(o.menuItem.tekst), this);
    actie->setObjectName(Q(o.menuItem.naam));
    if (!o.sneltoets.empty()) actie->setShortcut(QKeySequence(Q(o.sneltoets)));
    acties_[o.id] = actie;

    if (o.HeeftKnop()) {
      auto* knop = new QPushButton(Q(o.knop.tekst), midden);
      knop->setObjectName(Q(o.knop.naam));
      knop->setAutoDefault(false);
      if (o.knop.hintZichtbaar)
        knop->setToolTip(Q(o.knop.hint));
      else
        knop->setAccessibleDescription(Q(o.knop.hint));  // carried, not shown
      if (o.knop.rechtsBoven)
        knop->setGeometry(657 + 71 * rechts++, 8, 65, 25);
      else
        knop->setGeometry(8, 8 + 27 * links++, 138, 25);
      knoppen_[o.id] = knop;
      // Button and menu item are one command: the button runs the action and follows its state.
      connect(knop, &QPushButton::clicked, actie, &QAction::trigger);
      connect(actie, &QAction::enabledChanged, knop, &QWidget::setEnabled);
    }

    const Opdracht* rij = &o;
    const Handler eigen = EigenHandler(o.id);
    connect(actie, &QAction::triggered, this, [this, rij, eigen] {
      Veilig([this, rij, eigen] {
        if (eigen)
          (this->*eigen)();
        else
          VoerOpdrachtUit(*rij);
      });
    });
  }

  QString toegangsletters;  // Alt+letter opens a menu; each title has a letter of its own
  for (Menu m : kMenus) {
    const QString titel = Q(MenuTitel(m));
    QMenu* menu = menuBar()->addMenu(MetToegangsletter(titel, toegangsletters));
    menu->setObjectName(QStringLiteral("Menu") + titel);
    for (const Opdracht* o : MenuRegels(m)) {
      if (o)
        menu->addAction(acties_.at(o->id));
      else
        menu->addSeparator();
    }
  }

  // F10 opens the first menu, as it does in the Windows programs our users know; the arrows go on
  // from there.
  auto* menubalk = new QAction(this);
  menubalk->setObjectName(QStringLiteral("ActieMenubalk"));
  menubalk->setShortcut(QKeySequence(Qt::Key_F10));
  addAction(menubalk);
  connect(menubalk, &QAction::triggered, this, [this] {
    const QList<QAction*> menus = menuBar()->actions();
    if (!menus.isEmpty()) menuBar()->setActiveAction(menus.first());
  });
}

void THoofdFormulier::FormCreate() {
  toestand_.inputbestandsnaam.clear();
  toestand_.bronprogramma.clear();
  toestand_.lastDelTags.clear();
  toestand_.bestandIngelezen = false;
  OptiesAanUit(false);
  uitvoerder_.BeginGeschiedenis();
  memo1_->ZetSelectie(0, 0);
  helpBestand_ = QCoreApplication::applicationDirPath() + QStringLiteral("/Plovena.chm");
  const Instellingen w = LeesInstellingen(instellingenPad_);
  bestanden_.lastInputFile = w.lastInputFile;
  bestanden_.lastDate = w.lastDate;
  toestand_.lastDelTags = w.lastDelTags;
}

void THoofdFormulier::KoppelVensters(TVoortgangsFormulier* voortgang, TRapportFormulier* rapport,
                                     TTagSelectieFormulier* tags) {
  voortgang_ = voortgang;
  rapport_ = rapport;
  tagSelectie_ = tags;
  uitvoerder_.KoppelVensters(voortgang, rapport, tags);
  if (rapport_) connect(rapport_, &TRapportFormulier::NaarRegel, this, &THoofdFormulier::ToonRegel);
  if (tagSelectie_)
    connect(tagSelectie_, &TTagSelectieFormulier::VerwijderingGevraagd, this,
            [this] { Veilig([this] { GeselecteerdeTagsVerwijderen(); }); });
}

QAction* THoofdFormulier::Actie(OpdrachtId id) const { return acties_.at(id); }
QPushButton* THoofdFormulier::Knop(OpdrachtId id) const { return knoppen_.at(id); }
QString THoofdFormulier::Paneel(int i) const { return panelen_[i]->text(); }

void THoofdFormulier::OptiesAanUit(bool aan) {
  for (const Opdracht& o : Opdrachten())
    if (o.geschakeld) acties_.at(o.id)->setEnabled(aan);
}

void THoofdFormulier::Veilig(const std::function<void()>& f) { uitvoerder_.Veilig(f); }

void THoofdFormulier::VoerOpdrachtUit(const Opdracht& o) { uitvoerder_.VoerOpdrachtUit(o); }

void THoofdFormulier::VoerUit(const Opdracht& o, const Uitvoering& u) { uitvoerder_.VoerUit(o, u); }

void THoofdFormulier::ToonWerkbestand(const Bewerking* b, bool terug) {
  if (bestanden_.VolgTekenset())
    memo1_->ZetRegels(toestand_.werkbestand, bestanden_.Weergavedecodeerder());
  else if (b)
    memo1_->ZetRegels(toestand_.werkbestand, *b, terug);
  else
    memo1_->ZetRegels(toestand_.werkbestand);
  panelen_[1]->setText(QStringLiteral("Werkbestand: %1 regels").arg(toestand_.werkbestand.Count()));
}

void THoofdFormulier::ToonRegel(std::size_t i) {
  // The report may be older than the document's last edit: its line number then names what
  // stands there now, and past the end the last line.
  const std::size_t n = memo1_->Regels().Count();
  NaarVoren(*this);
  if (n == 0) return;
  i = std::min(i, n - 1);
  const std::size_t begin = memo1_->RegelBegin(i);
  memo1_->ZetSelectie(begin, memo1_->RegelBegin(i + 1) - begin - 2);  // without the CR LF
  memo1_->setFocus();
}

void THoofdFormulier::ToonBestandsstatus(const std::string& naam) {
  setWindowTitle(QString::fromStdString("Plovena - " + Bestandsnaamdeel(naam)));
  const std::size_t n = toestand_.werkbestand.Count();
  panelen_[0]->setText(QStringLiteral("Inputbestand: %1 regels").arg(n));
  panelen_[1]->setText(QStringLiteral("Werkbestand: %1 regels").arg(n));
  panelen_[2]->setText(QString());
}

void THoofdFormulier::BestandOpenenClick() { bestanden_.OpenenClick(); }

void THoofdFormulier::OpenBestand(const QString& naam) { bestanden_.Open(naam); }

void THoofdFormulier::OpenBestandVeilig(const QString& naam) {
  Veilig([this, &naam] { OpenBestand(naam); });
}

void THoofdFormulier::BestandHerladenClick() {
  if (uitvoerder_.Weiger(ZoekOpdracht(OpdrachtId::BestandHerladen))) return;
  if (bestanden_.Herlaad()) zoeken_->VanafBegin();
}

void THoofdFormulier::BestandOpslaanClick() {
  if (uitvoerder_.Weiger(ZoekOpdracht(OpdrachtId::BestandOpslaan))) return;
  bestanden_.Opslaan();
}

void THoofdFormulier::ZoekenClick() { zoeken_->Begin(); }

void THoofdFormulier::Zoekdialoog() { zoeken_->Volgende(); }

void THoofdFormulier::KlembordClick() {
  if (uitvoerder_.Weiger(ZoekOpdracht(OpdrachtId::Klembord))) return;
  memo1_->SelecteerAlles();
  memo1_->KopieerSelectie();
}

void THoofdFormulier::AfsluitenClick() { close(); }

void THoofdFormulier::ButtonHelpClick() {
  // Plovena.chm is a Windows help file; where it is missing (any other desktop, or a Windows
  // copy without it) the program's own help page serves.
  const QString gedeeld = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                 QStringLiteral("plovena/plovena-help.html"));
  OpenHelp(dialogen_, helpBestand_, QCoreApplication::applicationDirPath(), gedeeld,
           [](const QString& p) { return QFileInfo(p).isFile(); });
}

std::string THoofdFormulier::AboutTekst() {
  const std::string nl(NLCR);
  return "Plovena" + nl + nl + "Programma voor het inspecteren en bewerken van GEDCOM-bestanden" + nl +
         "Voor genealogen die hun GEDCOM-bestanden willen nakijken en opschonen" + nl + nl +
         "Versie 24 december 2022" + nl +
         "Vrije software (GNU GPL, versie 3 of later), gebouwd met C++20, Qt 6 en ICU" + nl +
         "Met dank aan iedereen die testbestanden en opmerkingen aanleverde" + nl +
         "Gebruik op eigen risico: bewaar altijd een kopie van het origineel" + nl;
}

void THoofdFormulier::OngedaanMakenClick() { uitvoerder_.MaakOngedaan(); }

void THoofdFormulier::OpnieuwClick() { uitvoerder_.VoerOpnieuwUit(); }

void THoofdFormulier::AboutClick() { dialogen_.Bericht(BerichtSoort::Informatie, AboutTekst()); }

void THoofdFormulier::GeselecteerdeTagsVerwijderen() {
  const Opdracht& o = ZoekOpdracht(OpdrachtId::TagsVerwijderen);
  if (uitvoerder_.Weiger(o) || !tagSelectie_) return;  // the dialog stays open
  tagSelectie_->Verberg();
  VoerUit(o, [tags = tagSelectie_->Tags(), keuze = tagSelectie_->Keuze()](Toestand& t, Omgeving& om) {
    return VerwijderingUitvoeren(t, om, tags, keuze);
  });
}

bool THoofdFormulier::NeemDropAan(QDropEvent* e) {
  // A command holds the document: a file dropped meanwhile is refused, not queued.
  if (uitvoerder_.Bezig() || !GedcomBestandUit(e->mimeData())) return false;
  // Copy, never move: a file manager removes the source after a move.
  if (!(e->possibleActions() & Qt::CopyAction)) return false;
  e->setDropAction(Qt::CopyAction);
  e->accept();
  return true;
}

void THoofdFormulier::dragEnterEvent(QDragEnterEvent* e) {
  if (!NeemDropAan(e)) e->ignore();
}

void THoofdFormulier::dragMoveEvent(QDragMoveEvent* e) {
  if (!NeemDropAan(e)) e->ignore();
}

void THoofdFormulier::dropEvent(QDropEvent* e) {
  if (!NeemDropAan(e)) {
    e->ignore();
    return;
  }
  // The open runs after the drop has ended, so the source program is not held up by its
  // messages; by then a command may have started, and the drop is let go.
  const QString pad = *GedcomBestandUit(e->mimeData());
  QTimer::singleShot(0, this, [this, pad] {
    if (!uitvoerder_.Bezig()) OpenBestandVeilig(pad);
  });
}

void THoofdFormulier::closeEvent(QCloseEvent* e) {
  // A close that arrives while a command holds the window waits for the command.
  if (uitvoerder_.Bezig()) {
    e->ignore();
    return;
  }
  // FormClose. A settings file that cannot be written is passed over: the window closes all
  // the same, the values of this run are then lost.
  Instellingen w{bestanden_.lastInputFile, bestanden_.lastDate, toestand_.lastDelTags};
  if (!SchrijfInstellingen(instellingenPad_, w, !toestand_.inputbestandsnaam.empty()))
    qWarning("Plovena: instellingen niet opgeslagen in %s", qPrintable(instellingenPad_));
  zoekvenster_->hide();
  if (voortgang_) voortgang_->hide();
  if (rapport_) rapport_->hide();
  if (tagSelectie_) tagSelectie_->hide();
  e->accept();
  emit Gesloten();
}

}  // namespace plovena
