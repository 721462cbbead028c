// The window keeps the user's work and place: the question before changes are lost, the change
// mark, the place through edits and undo, "Ga naar regel", report lines one keystroke from their
// line (also when the report is older than the document), and windows that grow.

#include <QDropEvent>
#include <QMimeData>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <filesystem>

#include "document/werkbestand.h"
#include "programma.h"
#include "ui/PV_RapportFormulier.h"
#include "ui/PV_TagSelectieFormulier.h"
#include "ui/zoekvenster.h"

using namespace plovena;
using namespace plovena::test;
using Id = OpdrachtId;

namespace {

// Jan has no surname (a line to rewrite), his source citation points nowhere (a finding on a
// line the source removal takes away), his family is missing (a finding on a line that stays).
const QByteArray kWerk =
    "0 HEAD\r\n1 CHAR ASCII\r\n0 @I1@ INDI\r\n1 NAME Jan //\r\n1 SOUR @S9@\r\n1 FAMS @F7@\r\n0 @I2@ INDI\r\n"
    "1 NAME Piet /Smit/\r\n  1 SEX M\r\n0 TRLR\r\n";

// The first line of a view that begins with begin.
std::size_t RegelMet(const Regelweergave& v, const QString& begin) {
  for (std::size_t i = 0; i < v.Regels().Count(); ++i) {
    std::u16string r;
    v.VoegWeergaveToe(i, r);
    if (QString::fromStdU16String(r).startsWith(begin)) return i;
  }
  qFatal("geen regel die begint met %s", qPrintable(begin));
}

// The caret on line i, then Enter, as the user walks a report with the keyboard.
void Enter(Regelweergave& v, std::size_t i) {
  v.ZetSelectie(v.RegelBegin(i), 0);
  QTest::keyClick(&v, Qt::Key_Return);
}

QString Geselecteerd(const THoofdFormulier& h) { return h.Memo1()->GeselecteerdeTekst(); }

}  // namespace

class WerkEnPlaatsTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programma> p_;

  THoofdFormulier* H() { return p_->hoofd; }
  NepDialogen& D() { return p_->dialogen; }
  TRapportFormulier* Rapport() { return p_->vensters->RapportFormulier.get(); }
  QString Open(const QString& naam, const QByteArray& inhoud) {
    const QString pad = p_->Bestand(naam, inhoud);
    p_->Open(pad);
    D().Wis();
    return pad;
  }

 private slots:
  void init() { p_ = std::make_unique<Programma>(); }
  void cleanup() { p_.reset(); }

  // Every way the document can be thrown away asks first, and each answer does what it says:
  // Nee goes on, Annuleren (or a save dialog cancelled after Ja) loses nothing, Ja saves first.
  void VraagVoorVerwerpen_data() {
    QTest::addColumn<QString>("manier");
    QTest::addColumn<QString>("antwoord");
    for (const char* manier : {"Afsluiten", "sluitknop", "heropenen", "openen", "slepen"})
      for (const char* antwoord : {"Nee", "Annuleren", "Ja", "Ja, opslaan geannuleerd"})
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(manier, antwoord))) << manier << antwoord;
  }
  void VraagVoorVerwerpen() {
    QFETCH(QString, manier);
    QFETCH(QString, antwoord);
    const QString a = Open("a.ged", kWerk);
    const QString b = p_->Bestand("b.ged", "0 HEAD\r\n0 TRLR\r\n");
    const QString uit = p_->dir.filePath("uit.ged");
    p_->Trigger(Id::ZonderAchternaam);
    QCOMPARE(H()->Kop(), QStringLiteral("Plovena - a.ged*"));
    const std::string bewerkt = H()->Staat().werkbestand.Tekst();

    const bool ja = antwoord.startsWith(QStringLiteral("Ja"));
    D().bewaarAntwoorden = {ja ? Antwoord::Ja : antwoord == "Nee" ? Antwoord::Nee : Antwoord::Annuleren};
    if (antwoord == "Ja") D().bewaarKeuzes = {uit};
    if (manier == "Afsluiten") {
      p_->Trigger(Id::Afsluiten);
    } else if (manier == "sluitknop") {
      QCloseEvent sluit;
      QApplication::sendEvent(H(), &sluit);
      if (sluit.isAccepted()) H()->hide();
    } else if (manier == "heropenen") {
      p_->Trigger(Id::BestandHerladen);
    } else if (manier == "openen") {
      p_->Open(b);
    } else {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(b)});
      QDragEnterEvent binnen(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(H(), &binnen);
      QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(H(), &drop);
      QCoreApplication::processEvents();
    }
    QCOMPARE(D().bewaarVraagTeksten, std::vector<std::string>{"Wijzigingen in a.ged opslaan?"});

    const bool verder = antwoord == "Nee" || antwoord == "Ja";
    if (antwoord == "Ja") QCOMPARE(LeesBestand(uit).toStdString(), bewerkt);
    if (!verder) {
      // Nothing happened: the same window, document, caption and history.
      QVERIFY(H()->isVisible());
      QCOMPARE(H()->Staat().werkbestand.Tekst(), bewerkt);
      QCOMPARE(H()->Staat().inputbestandsnaam, a.toStdString());
      QCOMPARE(H()->Kop(), QStringLiteral("Plovena - a.ged*"));
      QVERIFY(H()->Actie(Id::OngedaanMaken)->isEnabled());
    } else if (manier == "Afsluiten" || manier == "sluitknop") {
      QVERIFY(!H()->isVisible());
    } else if (manier == "heropenen") {
      QCOMPARE(p_->Memo(), kWerk.toStdString());
      QCOMPARE(H()->Kop(), QStringLiteral("Plovena - a.ged"));
    } else {
      QCOMPARE(H()->Kop(), QStringLiteral("Plovena - b.ged"));
    }
  }

  // "Changed" is against what was last opened or saved, also back through undo; a document as
  // it was opened is closed and replaced without a question.
  void GewijzigdVolgtDeGeschiedenis() {
    Open("a.ged", kWerk);
    p_->Open(p_->Bestand("b.ged", kWerk));  // nothing changed: no question
    QVERIFY(D().bewaarVraagTeksten.empty());
    QVERIFY(!H()->isWindowModified());
    p_->Trigger(Id::ZonderAchternaam);
    QVERIFY(H()->isWindowModified());
    p_->Trigger(Id::OngedaanMaken);
    QVERIFY(!H()->isWindowModified());
    QCOMPARE(H()->Kop(), QStringLiteral("Plovena - b.ged"));
    p_->Trigger(Id::Opnieuw);
    QVERIFY(H()->isWindowModified());
    const QString uit = p_->dir.filePath("uit.ged");
    D().bewaarKeuzes = {uit};
    p_->Trigger(Id::BestandOpslaan);
    QCOMPARE(H()->Kop(), QStringLiteral("Plovena - uit.ged"));  // saved: as the file now is
    p_->Trigger(Id::OngedaanMaken);
    QCOMPARE(H()->Kop(), QStringLiteral("Plovena - uit.ged*"));  // no longer as saved
    p_->Trigger(Id::Opnieuw);
    QVERIFY(!H()->isWindowModified());
    // A command that changed nothing changes nothing here either.
    p_->Trigger(Id::PasNoteTagsAan);
    QVERIFY(!H()->isWindowModified());
    p_->Trigger(Id::Afsluiten);
    QVERIFY(!H()->isVisible());
    QVERIFY(D().bewaarVraagTeksten.empty());
  }

  // A save over the file the document came from, after another program wrote it, asks once
  // more; a file the program wrote itself does not.
  void OpslaanOverBestandVanAnderProgramma() {
    const QString a = Open("a.ged", kWerk);
    p_->Trigger(Id::ZonderAchternaam);
    const QByteArray ander = "0 HEAD\r\n1 NOTE van een ander programma\r\n0 TRLR\r\n";
    p_->Bestand("a.ged", ander);
    const std::string vraag =
        "a.ged is na het openen door een ander programma gewijzigd. Toch overschrijven?";
    D().Wis();
    D().bewaarKeuzes = {a};
    D().antwoorden = {Antwoord::Ja, Antwoord::Nee};
    p_->Trigger(Id::BestandOpslaan);
    QCOMPARE(D().Teksten(),
             (std::vector<std::string>{"Bestand bestaat al. Moet het worden overschreven?", vraag}));
    QCOMPARE(LeesBestand(a), ander);
    QVERIFY(H()->isWindowModified());

    D().Wis();
    D().bewaarKeuzes = {a, a};
    p_->Trigger(Id::BestandOpslaan);  // Ja twice
    QCOMPARE(D().Teksten().size(), std::size_t(3));
    QCOMPARE(LeesBestand(a).toStdString(), H()->Staat().werkbestand.Tekst());
    D().Wis();
    p_->Trigger(Id::BestandOpslaan);  // written by this program: only the usual question
    QCOMPARE(D().Teksten(), (std::vector<std::string>{"Bestand bestaat al. Moet het worden overschreven?",
                                                      "Resultaat opgeslagen: " + a.toStdString()}));
  }

  // "Toon met inspringing" on a real file whose notes go on with CONC after a blank: every note
  // keeps its text, and the main view shows the document as it is now.
  void InspringenHoudtNotitiesHeel() {
    PLOVENA_ECHT_OF_OVERSLAAN("queen-myheritage-ftb8.ged");
    p_->Open(Echt("queen-myheritage-ftb8.ged"));
    const Regellijst voor = H()->Staat().werkbestand;  // a snapshot of the views
    p_->Trigger(Id::ToonMetInspringing);
    const Regellijst& na = H()->Staat().werkbestand;
    QCOMPARE(na.Count(), voor.Count());
    std::size_t voorConc = 0;
    for (std::size_t i = 0; i + 1 < voor.Count(); ++i) {
      if (BepaalTag(voor[i + 1]) != "CONC") continue;
      const std::string_view v = voor[i];
      // Only the start is trimmed: the blank the next line goes on from stays.
      const std::string_view verwacht = v.substr(std::min(v.find_first_not_of(" \t"), v.size()));
      voorConc += verwacht != Trim(v);
      QCOMPARE(std::string(na[i]), std::string(verwacht));
    }
    QVERIFY2(voorConc > 0, "the file has notes that go on after a blank");
    QCOMPARE(p_->Memo(), na.Tekst());
  }

  // An edit, undo and redo keep the first line shown and the selection; a selection whose line
  // an edit removed goes to the first line it changed.
  void PlaatsBlijftDoorBewerkingen() {
    QByteArray doc = "0 HEAD\r\n";
    for (int k = 0; k < 100; ++k)
      doc += QStringLiteral("0 @I%1@ INDI\r\n1 NAME Jan%1 //\r\n1 SOUR @S1@\r\n").arg(k).toLatin1();
    doc += "0 @S1@ SOUR\r\n0 TRLR\r\n";
    Open("plaats.ged", doc);
    Regelweergave* m = H()->Memo1();
    const std::size_t jan60 = RegelMet(*m, QStringLiteral("1 NAME Jan60 "));
    const std::size_t boven = RegelMet(*m, QStringLiteral("0 @I56@"));
    m->ZetSelectie(m->RegelBegin(jan60) + 7, 5);
    m->verticalScrollBar()->setValue(static_cast<int>(boven));
    auto Plaats = [&] {
      return std::pair(Geselecteerd(*H()),
                       QString::fromStdString(std::string(m->Regels()[m->EersteZichtbareRegel()])));
    };
    const auto verwacht = std::pair(QStringLiteral("Jan60"), QStringLiteral("0 @I56@ INDI"));
    for (Id id : {Id::ZonderAchternaam, Id::OngedaanMaken, Id::Opnieuw, Id::BronnenVerwijderen,
                  Id::OngedaanMaken, Id::Opnieuw}) {
      p_->Trigger(id);
      QCOMPARE(Plaats(), verwacht);
    }
    QCOMPARE(m->Regels().Count(), std::size_t(1 + 2 * 100 + 1));  // the sources are gone

    // The caret in a citation the redo removes again: to the first line that changed.
    p_->Trigger(Id::OngedaanMaken);
    const std::size_t bron = RegelMet(*m, QStringLiteral("1 SOUR"));
    m->ZetSelectie(m->RegelBegin(bron + 3 * 70), 3);
    p_->Trigger(Id::Opnieuw);
    QCOMPARE(m->SelLength(), std::size_t(0));
    QCOMPARE(m->RegelVanPositie(m->Cursor()), bron);
  }

  // The undo and redo items name the command: its button's text, else its menu item's.
  void OngedaanMakenNoemtDeOpdracht() {
    Open("a.ged", QByteArray(kWerk).replace("ASCII", "ANSI") + "0 @N1@ NOTE caf\xE9\r\n");
    QCOMPARE(H()->Actie(Id::OngedaanMaken)->text(), QStringLiteral("Ongedaan maken"));
    p_->Trigger(Id::ZonderAchternaam);
    QCOMPARE(H()->Actie(Id::OngedaanMaken)->text(), QStringLiteral("Ongedaan maken: Zonder achternaam"));
    p_->Trigger(Id::BronnenVerwijderen);
    p_->Trigger(Id::OngedaanMaken);
    QCOMPARE(H()->Actie(Id::OngedaanMaken)->text(), QStringLiteral("Ongedaan maken: Zonder achternaam"));
    QCOMPARE(H()->Actie(Id::Opnieuw)->text(), QStringLiteral("Opnieuw: Bronnen verwijderen"));
    p_->Trigger(Id::NaarUtf8Omzetten);  // a command without a button
    QCOMPARE(H()->Actie(Id::OngedaanMaken)->text(), QStringLiteral("Ongedaan maken: Naar UTF-8 omzetten"));
    QCOMPARE(H()->Actie(Id::Opnieuw)->text(), QStringLiteral("Opnieuw"));
    QVERIFY(!H()->Actie(Id::Opnieuw)->isEnabled());
  }

  void GaNaarRegelEnDeRegelplaats() {
    QVERIFY(!H()->Actie(Id::GaNaarRegel)->isEnabled());
    QCOMPARE(H()->Actie(Id::GaNaarRegel)->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    QCOMPARE(H()->Regelplaats(), QString());
    Open("a.ged", kWerk);
    QCOMPARE(H()->Regelplaats(), QStringLiteral("Regel 1"));
    D().regelKeuzes = {6};
    p_->Trigger(Id::GaNaarRegel);
    QCOMPARE((D().regelVragen), (std::vector<std::pair<std::size_t, std::size_t>>{{1, 10}}));
    QCOMPARE(Geselecteerd(*H()), QStringLiteral("1 FAMS @F7@"));
    QTRY_COMPARE(H()->Regelplaats(), QStringLiteral("Regel 6"));
    QTest::keyClick(H()->Memo1(), Qt::Key_Down);
    QTRY_COMPARE(H()->Regelplaats(), QStringLiteral("Regel 7"));
    p_->Trigger(Id::GaNaarRegel);  // cancelled: the place stays
    QCOMPARE(D().regelVragen.back(), (std::pair<std::size_t, std::size_t>{7, 10}));
    QCOMPARE(H()->Regelplaats(), QStringLiteral("Regel 7"));
  }

  // Enter, as a double-click, takes the user from a report line to its line: in the check, in
  // the changes (each line of a hunk) and in the lines that keep the UTF-8 conversion back.
  void EnterInElkRapport() {
    Open("a.ged", kWerk);
    p_->Trigger(Id::BestandControleren);
    Regelweergave* r = Rapport()->MemoRapport();
    Enter(*r, RegelMet(*r, QStringLiteral("Regel 6")));
    QCOMPARE(Geselecteerd(*H()), QStringLiteral("1 FAMS @F7@"));

    p_->Trigger(Id::ZonderAchternaam);
    p_->Trigger(Id::WijzigingenTonen);
    QCOMPARE(Rapport()->windowTitle(), QStringLiteral("Plovena - wijzigingen: a.ged"));
    Enter(*r, RegelMet(*r, QStringLiteral("+1 NAME")));
    QCOMPARE(Geselecteerd(*H()), QStringLiteral("1 NAME Jan /-/"));
    H()->Memo1()->ZetSelectie(0, 0);
    Enter(*r, RegelMet(*r, QStringLiteral("-1 NAME")));  // where the old line stood
    QCOMPARE(Geselecteerd(*H()), QStringLiteral("1 NAME Jan /-/"));
    Enter(*r, RegelMet(*r, QStringLiteral(" 0 HEAD")));
    QCOMPARE(Geselecteerd(*H()), QStringLiteral("0 HEAD"));

    Open("ansel.ged", "0 HEAD\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n1 NOTE \x80 en \xFF\r\n0 TRLR\r\n");
    p_->Trigger(Id::NaarUtf8Omzetten);
    QCOMPARE(D().meldingen.back().soort, BerichtSoort::Fout);
    QCOMPARE(Rapport()->windowTitle(), QStringLiteral("Plovena - regels zonder teken: ansel.ged"));
    QCOMPARE(r->Regels().Count(), std::size_t(1));
    Enter(*r, 0);
    QCOMPARE(H()->Memo1()->RegelVanPositie(H()->Memo1()->SelStart()), std::size_t(3));
  }

  // A report older than the document says so, and its lines follow the edits: a line that is
  // still there is found where it went, one that is gone refuses; undo makes the report current
  // again; after a reload nothing of it leads anywhere.
  void VerouderdRapport() {
    Open("a.ged", kWerk);
    p_->Trigger(Id::BestandControleren);
    Regelweergave* r = Rapport()->MemoRapport();
    const QString kop = QStringLiteral("Plovena - controle: a.ged");
    QCOMPARE(Rapport()->windowTitle(), kop);
    const std::size_t fams = RegelMet(*r, QStringLiteral("Regel 6")),
                      bron = RegelMet(*r, QStringLiteral("Regel 5"));
    QSignalSpy naar(Rapport(), &TRapportFormulier::NaarRegel);

    p_->Trigger(Id::BronnenVerwijderen);  // removes line 5, so line 6 is now line 5
    QCOMPARE(Rapport()->windowTitle(), kop + QStringLiteral(" (verouderd)"));
    Enter(*r, fams);
    QCOMPARE(Geselecteerd(*H()), QStringLiteral("1 FAMS @F7@"));
    D().Wis();
    Enter(*r, bron);
    QCOMPARE(D().Teksten(), std::vector<std::string>{std::string(kRegelVerwijderd)});
    QCOMPARE(naar.count(), 1);

    p_->Trigger(Id::OngedaanMaken);
    QCOMPARE(Rapport()->windowTitle(), kop);
    Enter(*r, bron);
    QCOMPARE(Geselecteerd(*H()), QStringLiteral("1 SOUR @S9@"));

    p_->Trigger(Id::BestandHerladen);
    QCOMPARE(Rapport()->windowTitle(), kop + QStringLiteral(" (verouderd)"));
    D().Wis();
    Enter(*r, fams);
    QCOMPARE(D().Teksten(), std::vector<std::string>{std::string(kAnderDocument)});
    QCOMPARE(naar.count(), 2);
  }

  // Escape closes the report and the tag dialog; Ctrl+F and F3 search the report.
  void EscapeEnZoekenInHetRapport() {
    Open("a.ged", kWerk);
    p_->Trigger(Id::ToonTabDelimited);
    TRapportFormulier* rapport = Rapport();
    QCOMPARE(rapport->Actie("MenuRapportZoeken")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    QCOMPARE(rapport->Actie("MenuRapportVolgendeZoeken")->shortcut(), QKeySequence(Qt::Key_F3));
    rapport->Actie("MenuRapportVolgendeZoeken")->trigger();  // nothing sought yet: the dialog
    QVERIFY(rapport->ZoekVenster()->isVisible());
    rapport->ZoekVenster()->ZetZoekTekst(QStringLiteral("name"));
    rapport->ZoekVenster()->DrukZoeken();
    Regelweergave* r = rapport->MemoRapport();
    QCOMPARE(r->GeselecteerdeTekst(), QStringLiteral("NAME"));
    QCOMPARE(r->RegelVanPositie(r->SelStart()), std::size_t(3));
    rapport->Actie("MenuRapportVolgendeZoeken")->trigger();
    QCOMPARE(r->RegelVanPositie(r->SelStart()), std::size_t(7));
    rapport->Actie("MenuRapportVolgendeZoeken")->trigger();
    QCOMPARE(D().Laatste(), std::string("Kan \"name\" niet meer vinden"));

    QCOMPARE(rapport->Actie("ActieRapportSluiten")->shortcut(), QKeySequence(Qt::Key_Escape));
    rapport->Actie("ActieRapportSluiten")->trigger();
    QVERIFY(!rapport->isVisible());
    p_->Trigger(Id::TagsVerwijderen);
    TTagSelectieFormulier* tags = p_->vensters->TagSelectieFormulier.get();
    QVERIFY(tags->isVisible());
    auto* afbreken = tags->findChild<QAction*>(QStringLiteral("ActieAfbreken"));
    QCOMPARE(afbreken->shortcut(), QKeySequence(Qt::Key_Escape));
    afbreken->trigger();
    QVERIFY(!tags->isVisible());
  }

  // The designed sizes are the first and the least; the views grow with their windows, Help
  // and Info keep to the right edge.
  void VenstersGroeien() {
    Open("a.ged", kWerk);
    p_->Trigger(Id::ToonTabDelimited);
    struct Venster {
      QWidget* w;
      Regelweergave* memo;
      QRect memoOntwerp;
    };
    const Venster vensters[] = {{H(), H()->Memo1(), QRect(152, 40, 641, 484)},
                                {Rapport(), Rapport()->MemoRapport(), QRect(8, 0, 619, 433)}};
    for (const Venster& v : vensters) {
      QCOMPARE(v.memo->geometry(), v.memoOntwerp);
      QCOMPARE(v.w->minimumSize(), v.w->size());
      v.w->resize(v.w->size() + QSize(200, 100));
      QTRY_COMPARE(v.memo->geometry(), v.memoOntwerp.adjusted(0, 0, 200, 100));
    }
    QCOMPARE(H()->Knop(Id::About)->geometry(), QRect(728 + 200, 8, 65, 25));
    QCOMPARE(H()->Knop(Id::BestandOpenen)->geometry(), QRect(8, 8, 138, 25));
  }

  // The caret's line stands whole in the status bar, right of the two panels with text, which
  // keep their width, also in the window's least size.
  void RegelplaatsNaastDePanelen() {
    Open("a.ged", kWerk);
    QStatusBar* balk = H()->statusBar();
    auto* plaats = balk->findChild<QLabel*>(QStringLiteral("Regelplaats"));
    auto* paneel1 = balk->findChild<QLabel*>(QStringLiteral("Paneel1"));
    QTRY_VERIFY(plaats->isVisible());
    auto* paneel0 = balk->findChild<QLabel*>(QStringLiteral("Paneel0"));
    QCOMPARE(paneel0->width(), 275);
    QCOMPARE(paneel1->width(), 275);
    QVERIFY(paneel1->geometry().left() > paneel0->geometry().right());  // side by side, not over each other
    QVERIFY(plaats->geometry().left() >= paneel1->geometry().right());
    QVERIFY(balk->rect().contains(plaats->geometry()));
    QVERIFY(plaats->fontMetrics().horizontalAdvance(QStringLiteral("Regel 16000000")) <= plaats->width());
  }

  // A help file the desktop has no program for says so in a box: the opener's exit code.
  void OpenerDieFaaltWordtGemeld() {
    const QUrl url = QUrl::fromLocalFile(p_->Bestand("help.html", "<p>help</p>"));
    bool mislukt = false;
    QVERIFY(OpenMetProgramma(QStringLiteral("false"), url, [&] { mislukt = true; }));
    QTRY_VERIFY(mislukt);
    bool gelukt = true;
    QVERIFY(OpenMetProgramma(QStringLiteral("true"), url, [&] { gelukt = false; }));
    QTest::qWait(300);
    QVERIFY(gelukt);
    QVERIFY(!OpenMetProgramma(QStringLiteral("/bestaat/niet/opener"), url, [] {}));
  }
};

PLOVENA_GUI_TEST(WerkEnPlaatsTest)
#include "werk_en_plaats_test.moc"
