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
#include <QScrollBar>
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
      {OpdrachtId::GaNaarRegel, &THoofdFormulier::GaNaarRegelClick},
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
    : QMainWindow(ouder, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                             Qt::WindowCloseButtonHint),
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
                        opgeslagen_ = uitvoerder_.Staat();
                        ToonBestandsstatus(toestand_.inputbestandsnaam);
                        OptiesAanUit(true);
                        WerkGeschiedenisBij();
                        WerkRegelplaatsBij();
                      },
                  .toonBestandsstatus = [this](const std::string& naam) { ToonBestandsstatus(naam); },
                  .magVervangen = [this] { return MagVerwerpen(); }}),
      uitvoerder_(dialogen, toestand_, bestanden_.Weergavedecodeerder(),
                  {.toonWerkbestand = [this](const Bewerking* b, bool terug) { ToonWerkbestand(b, terug); },
                   .zetUit = [this](OpdrachtId id) { acties_.at(id)->setEnabled(false); },
                   .zetAan = [this](OpdrachtId id) { acties_.at(id)->setEnabled(true); },
                   .geschiedenis = [this] { WerkGeschiedenisBij(); },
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

  // The designed size is the first and the least; the view grows with the window, Help and
  // Info keep to its right edge.
  auto* groei = new Meegroeier(*midden);
  groei->Groei(*memo1_);
  for (Opdracht const& o : Opdrachten())
    if (o.HeeftKnop() && o.knop.rechtsBoven) groei->VolgRechts(*knoppen_.at(o.id));
  connect(memo1_, &Regelweergave::CursorVerplaatst, this, &THoofdFormulier::WerkRegelplaatsBij);

  adjustSize();
  setMinimumSize(sizeHint());
  resize(sizeHint());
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
  // The caret's line at the right end, where the third panel (always empty, and never wholly
  // inside the window) gives way to it.
  panelen_[2]->setMinimumWidth(0);
  panelen_[2]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  regelplaats_ = new QLabel(balk);
  regelplaats_->setObjectName(QStringLiteral("Regelplaats"));
  regelplaats_->setMinimumWidth(
      regelplaats_->fontMetrics().horizontalAdvance(QStringLiteral("Regel 99999999")));
  balk->addPermanentWidget(regelplaats_);

  auto* midden = new QWidget(this);
  midden->setObjectName(QStringLiteral("Client"));
  midden->resize(807, 573 - balk->sizeHint().height());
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
  // The report keeps the keyboard, so that the user walks its lines with the arrows and Enter.
  if (rapport_)
    connect(rapport_, &TRapportFormulier::NaarRegel, this, [this](std::size_t i) { ToonRegel(i, false); });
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

namespace {

// A place in the view as lines and columns: what an edit can be followed through.
struct Plek {
  std::size_t regel, kolom;
};

Plek PlekVan(const Regelweergave& v, std::size_t pos) {
  const std::size_t r = v.RegelVanPositie(pos);
  return {r, pos - v.RegelBegin(r)};
}

std::size_t PositieVan(const Regelweergave& v, std::size_t regel, std::size_t kolom) {
  const std::size_t n = v.Regels().Count();
  if (regel >= n) return v.TekstLengte();
  const std::size_t begin = v.RegelBegin(regel);
  return begin + std::min(kolom, v.RegelBegin(regel + 1) - begin - 2);  // not into the line end
}

}  // namespace

void THoofdFormulier::ToonWerkbestand(const Bewerking* b, bool terug) {
  // Where the user was: the selection's ends and the first line shown, as lines.
  const Plek anker = PlekVan(*memo1_, memo1_->Anker()), cursor = PlekVan(*memo1_, memo1_->Cursor());
  const std::size_t boven = memo1_->EersteZichtbareRegel();
  const int links = memo1_->horizontalScrollBar()->value();
  if (bestanden_.VolgTekenset())
    memo1_->ZetRegels(toestand_.werkbestand, bestanden_.Weergavedecodeerder());
  else if (b)
    memo1_->ZetRegels(toestand_.werkbestand, *b, terug);
  else
    memo1_->ZetRegels(toestand_.werkbestand);
  panelen_[1]->setText(QStringLiteral("Werkbestand: %1 regels").arg(toestand_.werkbestand.Count()));
  // An edit, undo or redo keeps the user's place: the same lines, moved by what came and went
  // before them. A selection whose lines are gone makes way for the first line that changed.
  if (b) {
    Regelplek plekken[] = {{anker.regel, true}, {cursor.regel, true}, {boven, true}};
    b->Volg(plekken, terug);
    if (plekken[0].bestaat && plekken[1].bestaat) {
      memo1_->ZetPlaats(PositieVan(*memo1_, plekken[0].regel, anker.kolom),
                        PositieVan(*memo1_, plekken[1].regel, cursor.kolom), plekken[2].regel, links);
    } else if (const std::size_t n = toestand_.werkbestand.Count(); n > 0) {
      memo1_->ZetPlaats(0, 0, plekken[2].regel, links);
      const std::size_t eerste = std::min(b->EersteGewijzigd(terug), n - 1);
      memo1_->ZetSelectie(memo1_->RegelBegin(eerste), 0);
    }
  }
  WerkRegelplaatsBij();
}

void THoofdFormulier::ToonRegel(std::size_t i, bool activeer) {
  const std::size_t n = memo1_->Regels().Count();
  NaarVoren(*this, activeer);
  if (n == 0) return;
  memo1_->SelecteerRegel(std::min(i, n - 1));
  memo1_->setFocus();
}

void THoofdFormulier::GaNaarRegelClick() {
  const std::size_t n = memo1_->Regels().Count();
  if (!toestand_.bestandIngelezen || n == 0) return;
  const std::size_t nu = std::min(memo1_->RegelVanPositie(memo1_->Cursor()), n - 1) + 1;
  if (const auto regel = dialogen_.VraagRegel(nu, n)) ToonRegel(std::clamp<std::size_t>(*regel, 1, n) - 1);
}

QString THoofdFormulier::Regelplaats() const { return regelplaats_->text(); }

void THoofdFormulier::WerkRegelplaatsBij() {
  const std::size_t n = memo1_->Regels().Count();
  if (!toestand_.bestandIngelezen || n == 0) {
    regelplaats_->clear();
    return;
  }
  const std::size_t regel = std::min(memo1_->RegelVanPositie(memo1_->Cursor()), n - 1);
  regelplaats_->setText(QStringLiteral("Regel %1").arg(regel + 1));
}

bool THoofdFormulier::Gewijzigd() const {
  return toestand_.bestandIngelezen && uitvoerder_.Staat() != opgeslagen_;
}

QString THoofdFormulier::Kop() const {
  QString t = windowTitle();
  return t.replace(QStringLiteral("[*]"), isWindowModified() ? QStringLiteral("*") : QString());
}

namespace {
// The name of a command in the undo and redo items: its button's text, else its menu item's,
// without the dots that promise a dialog (undo opens none).
QString OpdrachtNaam(const Opdracht& o) {
  std::string_view t = o.HeeftKnop() ? o.knop.tekst : o.menuItem.tekst;
  while (!t.empty() && (t.back() == '.' || t.back() == ' ')) t.remove_suffix(1);
  return Q(t);
}
}  // namespace

void THoofdFormulier::WerkGeschiedenisBij() {
  // Undo and redo are on exactly when there is a step to take, and name it.
  const std::pair<OpdrachtId, const Opdracht*> items[] = {
      {OpdrachtId::OngedaanMaken, uitvoerder_.OngedaanTeMaken()},
      {OpdrachtId::Opnieuw, uitvoerder_.OpnieuwTeDoen()}};
  for (const auto& [id, stap] : items) {
    QAction* a = acties_.at(id);
    const QString tekst = Q(ZoekOpdracht(id).menuItem.tekst);
    a->setEnabled(stap != nullptr);
    a->setText(stap ? tekst + QStringLiteral(": ") + OpdrachtNaam(*stap) : tekst);
  }
  // Before the first file the caption has no place for the mark (and nothing is changed).
  if (!kopNaam_.empty()) setWindowModified(Gewijzigd());
}

bool THoofdFormulier::MagVerwerpen() {
  if (!Gewijzigd()) return true;
  switch (dialogen_.BewaarVraag("Wijzigingen in " + kopNaam_ + " opslaan?")) {
    case Antwoord::Ja:
      return Opslaan();  // a save cancelled or declined counts as Annuleren: nothing is lost
    case Antwoord::Nee:
      return true;
    default:
      return false;
  }
}

bool THoofdFormulier::Opslaan() {
  const bool opgeslagen = bestanden_.Opslaan();
  if (opgeslagen) opgeslagen_ = uitvoerder_.Staat();
  WerkGeschiedenisBij();
  return opgeslagen;
}

void THoofdFormulier::ToonBestandsstatus(const std::string& naam) {
  kopNaam_ = Bestandsnaamdeel(naam);
  // "[*]": Qt shows the change mark there while the document is changed (setWindowModified).
  setWindowTitle(QString::fromStdString("Plovena - " + kopNaam_) + QStringLiteral("[*]"));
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
  if (uitvoerder_.Weiger(ZoekOpdracht(OpdrachtId::BestandHerladen)) || !MagVerwerpen()) return;
  if (bestanden_.Herlaad()) zoeken_->VanafBegin();
}

void THoofdFormulier::BestandOpslaanClick() {
  if (uitvoerder_.Weiger(ZoekOpdracht(OpdrachtId::BestandOpslaan))) return;
  Opslaan();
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
  // A close that arrives while a command holds the window waits for the command; one the user
  // cancels at the question about the changes does not happen.
  bool mag = false;
  if (!uitvoerder_.Bezig()) Veilig([&] { mag = MagVerwerpen(); });
  if (!mag) {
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
