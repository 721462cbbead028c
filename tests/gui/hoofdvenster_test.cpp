/*
 * Drives the main window of the desktop program through a Programma with fake dialogs: the table
 * of commands that makes buttons, menus and shortcuts; opening, reloading and saving, with refused
 * paths and names that are not UTF-8; find, copy, About and Help; and the settings written when
 * the window closes. HoofdvensterTest gets a fresh Programma for each test function through init
 * and cleanup, while InstellingenSluitenTest and a few loops make their own. Messages are checked
 * through the texts the fake keeps, so a case clears them with Wis before the step it checks.
 */
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QUrl>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "document/werkbestand.h"
#include "ui/regelweergave.h"
#include "ui/weergave.h"

#include "programma.h"
#include "ui/zoekvenster.h"

using namespace plovena;
using namespace plovena::test;
using Id = OpdrachtId;

namespace {
// Decodes with an explicit length, since a string_view need not end in a null.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
// Today in d-M-yyyy without leading zeros, the form in which LastDate is written.
std::string Vandaag() { return QDate::currentDate().toString(QStringLiteral("d-M-yyyy")).toStdString(); }
}  // namespace

class HoofdvensterTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programma> p_;

 private slots:
  // Qt Test calls init before and cleanup after each test function, so no state passes from one
  // case to the next.
  void init() { p_ = std::make_unique<Programma>(); }
  void cleanup() { p_.reset(); }

  void KnoppenEnMenusUitDeTabel() {
    THoofdFormulier* h = p_->hoofd;
    QCOMPARE(h->Kop(),
             QStringLiteral("Plovena - Programma voor inspectie en bewerking van GEDCOM-bestanden"));
    int links = 0;
    for (const Opdracht& o : Opdrachten()) {
      if (!o.HeeftKnop()) continue;
      QPushButton* k = h->Knop(o.id);
      QAction* a = h->Actie(o.id);
      QCOMPARE(k->objectName(), Q(o.knop.naam));
      QCOMPARE(k->text(), Q(o.knop.tekst));
      QCOMPARE(a->objectName(), Q(o.menuItem.naam));
      QCOMPARE(a->text(), Q(o.menuItem.tekst));
      QCOMPARE(a->shortcut(), QKeySequence(Q(o.sneltoets)));
      QCOMPARE(k->toolTip(), o.knop.hintZichtbaar ? Q(o.knop.hint) : QString());
      // Left buttons stack 27 px apart from y = 8, so the third one (links 2) sits at y = 62; the
      // top-right buttons are 65 wide at x = 728, with Help just left of that at 657.
      const QRect verwacht = o.knop.rechtsBoven ? QRect(o.id == Id::Help ? 657 : 728, 8, 65, 25)
                                                : QRect(8, 8 + 27 * links++, 138, 25);
      QCOMPARE(k->geometry(), verwacht);
      // At start only the unswitched commands are enabled, button and menu item alike.
      QCOMPARE(a->isEnabled(), !o.geschakeld);
      QCOMPARE(k->isEnabled(), !o.geschakeld);
    }
    QCOMPARE(links, 20);
    QVERIFY2(h->Knop(Id::GezinsTagsVerwijderen)->toolTip().isEmpty(), "that hint is not shown");
    QCOMPARE(h->Memo1()->geometry(), QRect(152, 40, 641, 484));
    // The empty view holds one empty line, written as CRLF.
    QCOMPARE(h->Memo1()->Tekst(), std::string("\r\n"));  // one empty line

    // The menus as the screen shows them; each title has an access key of its own.
    QStringList menus;
    QList<QKeySequence> toegang;
    for (QAction* m : h->menuBar()->actions()) {
      QStringList items;
      for (QAction* a : m->menu()->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
      // The '&' is removed to compare the visible title; the access key comes from the same text
      // and must be unique among the menus.
      menus << QString(m->text()).remove(QLatin1Char('&')) + QStringLiteral(": ") +
                   items.join(QLatin1Char(','));
      const QKeySequence alt = QKeySequence::mnemonic(m->text());
      QVERIFY2(!alt.isEmpty() && !toegang.contains(alt), qPrintable(m->text()));
      toegang << alt;
    }
    QCOMPARE(
        menus,
        (QStringList{
            "Bestand: Openen...,Heropenen,Opslaan als...,Afsluiten",
            QString::fromUtf8("Bewerken: Ongedaan maken,Opnieuw,-,Kopiëren,Zoeken...,-,Tags verwijderen,"
                              "Bronnen verwijderen,"
                              "Beroepen samenvoegen,Plaatsen samenvoegen,Gezinstags opschonen,-,"
                              "OCCU/RESI-correctie,SOUR-correctie,NOTE/CONT-correctie,-,Zonder achternaam,-,"
                              "Naar UTF-8 omzetten,Bestand herstellen...,-,Ga naar regel..."),
            "Inspecteren: Toon met inspringing,Toon als tab delimited,Tags tellen,"
            "Tag-combinaties tonen,Personen/gezinnen tellen,-,Bestand controleren,Wijzigingen tonen,"
            "Vergelijken met...",
            "Help: Help,Info"}));
    // F10 opens the first menu.
    auto* f10 = h->findChild<QAction*>(QStringLiteral("ActieMenubalk"));
    QVERIFY(f10);
    QCOMPARE(f10->shortcut(), QKeySequence(Qt::Key_F10));
    f10->trigger();
    QCOMPARE(h->menuBar()->activeAction(), h->menuBar()->actions().first());
    // Cleared so that the open menu does not stay active.
    h->menuBar()->setActiveAction(nullptr);
    for (int i = 0; i < 3; ++i) QCOMPARE(h->Paneel(i), QString());
  }

  void ElkeOpdrachtInHetVensterHeeftEenHandler() {
    for (const Opdracht& o : Opdrachten()) {
      if (!o.HeeftMenuItem()) continue;
      // Exactly one of the two: a walk through the runner, or the window's own handler.
      QVERIFY2(!o.uitvoering != !THoofdFormulier::EigenHandler(o.id), o.menuItem.naam.data());
      QVERIFY(p_->hoofd->Actie(o.id));
    }
  }

  void KnopEnMenuDelenEenActie() {
    QSignalSpy spy(p_->hoofd->Actie(Id::About), &QAction::triggered);
    // Clicking the button fires the action's triggered signal, so button and menu item share one
    // QAction.
    QTest::mouseClick(p_->hoofd->Knop(Id::About), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(p_->dialogen.meldingen.size(), std::size_t(1));
    QVERIFY(p_->dialogen.meldingen[0].soort == BerichtSoort::Informatie);
  }

  void OpenenVultVensterEnStatus() {
    const QString pad = p_->Bestand("stamboom.ged", kVoorbeeld);
    p_->Open(pad);
    // The open dialog is asked once: title, proposed name and filter, joined by '|'.
    QCOMPARE(p_->dialogen.openVragen, (std::vector<QString>{"Bestand opvragen|*.ged|*.ged"}));
    THoofdFormulier* h = p_->hoofd;
    QCOMPARE(h->Kop(), QStringLiteral("Plovena - stamboom.ged"));
    // kVoorbeeld has 10 lines; both panels agree until the working file is edited.
    QCOMPARE(h->Paneel(0), QStringLiteral("Inputbestand: 10 regels"));
    QCOMPARE(h->Paneel(1), QStringLiteral("Werkbestand: 10 regels"));
    QCOMPARE(h->Paneel(2), QString());
    QCOMPARE(p_->Memo(), kVoorbeeld.toStdString());
    // Every item is on, but undo and redo: a fresh file has nothing to take back yet.
    for (const Opdracht& o : Opdrachten())
      if (o.HeeftMenuItem())
        QCOMPARE(h->Actie(o.id)->isEnabled(),
                 o.id != OpdrachtId::OngedaanMaken && o.id != OpdrachtId::Opnieuw);
    QCOMPARE(
        p_->dialogen.Teksten(),
        std::vector<std::string>{"Informatie over ingelezen bestand\n\r\n\rBestandsnaam: stamboom.ged\n\r"
                                 "Bronprogramma: PRO-GEN\n\rProgrammaversie: 3.21\n\r"
                                 "Tekenset: Windows-1252 (ANSI)"});
    QCOMPARE(h->Staat().bronprogramma, std::string("PRO-GEN"));
    QCOMPARE(h->Staat().inputbestandsnaam, pad.toStdString());
  }

  void LeegBestand() {
    // An empty file still counts as read, with 0 lines.
    p_->Open(p_->Bestand("leeg.ged", ""));
    QCOMPARE(p_->hoofd->Paneel(0), QStringLiteral("Inputbestand: 0 regels"));
    QVERIFY(p_->hoofd->Staat().bestandIngelezen);
  }

  void OntbrekendBestandGeweigerd() {
    p_->Open(p_->Bestand("goed.ged", kVoorbeeld));
    p_->dialogen.Wis();
    const QString weg = p_->dir.filePath("weg.ged");
    p_->Open(weg);
    QCOMPARE(p_->dialogen.Teksten(), std::vector<std::string>{"Het opgegeven bestand bestaat niet!"});
    QVERIFY(p_->dialogen.meldingen[0].soort == BerichtSoort::Fout);
    THoofdFormulier* h = p_->hoofd;
    QCOMPARE(h->Kop(), QStringLiteral("Plovena - goed.ged"));
    QCOMPARE(p_->Memo(), kVoorbeeld.toStdString());
    // The refused name is stored before the existence test, so the reload below tries that name,
    // fails and leaves the 10 loaded lines.
    QCOMPARE(h->Staat().inputbestandsnaam, weg.toStdString());  // kept before the test
    // A reload now reads the refused name: an error naming it, and nothing changes.
    p_->dialogen.Wis();
    p_->Trigger(Id::BestandHerladen);
    QCOMPARE(p_->dialogen.meldingen.size(), std::size_t(1));
    QVERIFY(p_->dialogen.meldingen[0].soort == BerichtSoort::Fout);
    QVERIFY2(p_->dialogen.Laatste().find("weg.ged") != std::string::npos, p_->dialogen.Laatste().c_str());
    QCOMPARE(h->Staat().werkbestand.Count(), std::size_t(10));
    QCOMPARE(h->Paneel(0), QStringLiteral("Inputbestand: 10 regels"));
  }

  void OnleesbaarBestandGeeftFoutmelding() {
    // A folder exists but cannot be read as a file (root reads any file, so no permission trick).
    QDir(p_->dir.path()).mkdir("map.ged");
    p_->Open(p_->dir.filePath("map.ged"));
    QCOMPARE(p_->dialogen.meldingen.size(), std::size_t(1));
    QVERIFY(p_->dialogen.meldingen[0].soort == BerichtSoort::Fout);
    QVERIFY2(p_->dialogen.Laatste().find("map.ged") != std::string::npos, p_->dialogen.Laatste().c_str());
    QVERIFY(!p_->hoofd->Staat().bestandIngelezen);
    // Nothing was ever read, so reload stays disabled.
    QVERIFY(!p_->hoofd->Actie(Id::BestandHerladen)->isEnabled());
  }

  void GeenGewoonBestandOfEenLusVanKoppelingen() {
    // Refused at once, without reading (a FIFO without a writer would freeze the window), with
    // the real reason; the loaded document, flags and view stay.
    p_->Open(p_->Bestand("goed.ged", kVoorbeeld));
    const QString pijp = p_->dir.filePath("pijp.ged"), lus = p_->dir.filePath("lus.ged");
    // mkfifo returns 0 on success; linking lus to itself makes a symbolic link that never
    // resolves.
    QCOMPARE(::mkfifo(BestandsPad(pijp).c_str(), 0600), 0);
    QVERIFY(QFile::link(lus, lus));
    const struct {
      QString pad;
      std::string reden;
    } gevallen[] = {{pijp, "het is geen gewoon bestand"}, {lus, "te veel symbolische koppelingen"}};
    THoofdFormulier* h = p_->hoofd;
    for (const auto& g : gevallen) {
      p_->dialogen.Wis();
      p_->Open(g.pad);
      QCOMPARE(p_->dialogen.Teksten(),
               std::vector<std::string>{"Kan \"" + g.pad.toStdString() + "\" niet lezen: " + g.reden + "."});
      QVERIFY(p_->dialogen.meldingen[0].soort == BerichtSoort::Fout);
      QCOMPARE(h->Kop(), QStringLiteral("Plovena - goed.ged"));
      QCOMPARE(p_->Memo(), kVoorbeeld.toStdString());
      QCOMPARE(h->Paneel(0), QStringLiteral("Inputbestand: 10 regels"));
      QVERIFY(h->Staat().bestandIngelezen);
      QVERIFY(h->Actie(Id::BestandHerladen)->isEnabled());
    }
  }

  void MisluktOpenenHoudtSelectieEnPlaats() {
    // While a file loads the view lets go of its measure; when the file does not come, the
    // lines come back as they were: text, selection and scroll.
    QByteArray lang;
    for (int i = 0; i < 400; ++i) lang += "1 NOTE r\xc3\xa9gel " + QByteArray::number(i) + "\r\n";
    p_->Open(p_->Bestand("lang.ged", lang));
    THoofdFormulier* h = p_->hoofd;
    Regelweergave* m = h->Memo1();
    m->resize(300, 200);
    m->SelecteerRegel(300);
    const std::size_t start = m->SelStart(), lengte = m->SelLength();
    const int y = m->verticalScrollBar()->value();
    QVERIFY(y > 0);
    QDir(p_->dir.path()).mkdir("map.ged");
    p_->dialogen.Wis();
    p_->Open(p_->dir.filePath("map.ged"));
    QVERIFY(p_->dialogen.meldingen[0].soort == BerichtSoort::Fout);
    QCOMPARE(p_->Memo(), lang.toStdString());
    QCOMPARE(m->SelStart(), start);
    QCOMPARE(m->SelLength(), lengte);
    QCOMPARE(m->verticalScrollBar()->value(), y);
    QCOMPARE(m->RegelBegin(400), m->TekstLengte());
    QCOMPARE(m->TekstLengte(), static_cast<std::size_t>(lang.size() - 400));  // é is one unit
  }

  void NaamDieGeenUtf8Is() {
    // Latin-1 names, as an old disk or archive brings them: Qt's own conversion would spoil them.
    const std::string map = BestandsPad(p_->dir.path()).string() + "/";
    // File names in raw bytes that are not valid UTF-8, written with std::ofstream so that no Qt
    // conversion touches them.
    const std::string in = map + "Zo\xEB.ged", uit = map + "uit\xFF\xFE.ged";
    {
      std::ofstream f(in, std::ios::binary);
      f << kVoorbeeld.toStdString();
    }
    p_->Open(NaamUitBytes(in));
    THoofdFormulier* h = p_->hoofd;
    QVERIFY2(h->Staat().bestandIngelezen, p_->dialogen.Laatste().c_str());
    QCOMPARE(h->Staat().inputbestandsnaam, in);
    QCOMPARE(p_->Memo(), kVoorbeeld.toStdString());

    h->Staat().werkbestand.Vervang(0, "0 GEWIJZIGD");
    p_->Trigger(Id::BestandHerladen);  // reads the same bytes again
    QCOMPARE(h->Staat().werkbestand[0], std::string_view("0 HEAD"));

    p_->dialogen.Wis();
    // The save dialog answers with a name that is not UTF-8; the written bytes must equal the
    // original file.
    p_->dialogen.bewaarKeuzes = {NaamUitBytes(uit)};
    p_->Trigger(Id::BestandOpslaan);
    QCOMPARE(p_->dialogen.Laatste(), "Resultaat opgeslagen: " + uit);
    std::ifstream f(uit, std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(f), {}), kVoorbeeld.toStdString());
  }

  void NamenHoudenHunBytes() {
    const std::string gevallen[] = {
        "/map/gewoon.ged",       "/map/Zo\xC3\xAB \xF0\x9F\x98\x80.ged",  // UTF-8, also beyond 16 bits
        "/map/Zo\xEB.ged",       "/\xFF\xFE/\xC3.ged",
        "/map/\xED\xB2\x80.ged",  // no UTF-8 (a lone surrogate too)
    };
    for (const std::string& b : gevallen) {
      // Each name goes from bytes to QString and back unchanged, also where the bytes are no valid
      // UTF-8.
      QCOMPARE(BytesVanNaam(NaamUitBytes(b)), b);
      QCOMPARE(BestandsPad(NaamUitBytes(b)).string(), b);
    }
    QCOMPARE(NaamUitBytes("/map/Zo\xC3\xAB.ged"), QString::fromUtf8("/map/Zoë.ged"));
    QCOMPARE(BytesVanNaam(QString::fromUtf8("/map/Zoë.ged")), std::string("/map/Zo\xC3\xAB.ged"));
    // A percent-encoded byte in a file URL gives the same name as that byte read raw.
    QCOMPARE(NaamUitUrl(QUrl::fromEncoded("file:///map/Zo%EB.ged")), NaamUitBytes("/map/Zo\xEB.ged"));
  }

  // Each row: the command, the message kind expected and its text.
  void WeigeringenZonderBestand_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("soort");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("heropenen") << int(Id::BestandHerladen) << int(BerichtSoort::Informatie)
                               << "Er is nog geen bestand ingelezen!";
    QTest::newRow("opslaan") << int(Id::BestandOpslaan) << int(BerichtSoort::Waarschuwing)
                             << "Er is niets om op te slaan!";
    QTest::newRow("kopiëren") << int(Id::Klembord) << int(BerichtSoort::Waarschuwing)
                              << QString::fromUtf8("Er is niets om te kopiëren!");
  }
  void WeigeringenZonderBestand() {
    // The commands are disabled; enabled by hand, their handlers still refuse.
    QFETCH(int, id);
    QFETCH(int, soort);
    QFETCH(QString, tekst);
    QAction* a = p_->hoofd->Actie(static_cast<Id>(id));
    // Enabled by hand, since without a file these actions are disabled.
    a->setEnabled(true);
    a->trigger();
    QCOMPARE(p_->dialogen.Teksten(), std::vector<std::string>{tekst.toStdString()});
    QCOMPARE(int(p_->dialogen.meldingen[0].soort), soort);
    // A refusal comes before any save dialog is asked.
    QVERIFY(p_->dialogen.bewaarVragen.empty());
  }

  void OpslaanNieuwNeeEnJa() {
    // LF, CR and a last line without any ending: three lines, and saving writes CRLF after each of
    // them.
    p_->Open(p_->Bestand("in.ged", "0 HEAD\n1 SOUR X\r0 TRLR"));
    THoofdFormulier* h = p_->hoofd;
    // An edit: panel 1 changes, panel 0 and caption stay.
    h->Staat().werkbestand.VoegToe("0 @N1@ NOTE extra");
    h->ToonWerkbestand();
    QCOMPARE(h->Paneel(0), QStringLiteral("Inputbestand: 3 regels"));
    QCOMPARE(h->Paneel(1), QStringLiteral("Werkbestand: 4 regels"));
    QCOMPARE(h->Kop(), QStringLiteral("Plovena - in.ged"));

    const QString uit = p_->dir.filePath("uit.ged");
    p_->dialogen.Wis();
    p_->dialogen.bewaarKeuzes = {uit};
    p_->Trigger(Id::BestandOpslaan);
    QCOMPARE(p_->dialogen.bewaarVragen.back(), QStringLiteral("Bestand opslaan|*.ged|*.ged"));
    QCOMPARE(p_->dialogen.Teksten(), std::vector<std::string>{"Resultaat opgeslagen: " + uit.toStdString()});
    QCOMPARE(LeesBestand(uit), QByteArray("0 HEAD\r\n1 SOUR X\r\n0 TRLR\r\n0 @N1@ NOTE extra\r\n"));
    QCOMPARE(h->Kop(), QStringLiteral("Plovena - uit.ged"));
    // After a save, panel 0 takes the working file's 4 lines and the caption takes the saved name.
    QCOMPARE(h->Paneel(0), QStringLiteral("Inputbestand: 4 regels"));

    // Onto an existing file, answered No: nothing written, yet caption and panels refreshed.
    const QString bestaand = p_->Bestand("bestaand.ged", "oud");
    h->Staat().werkbestand.VoegToe("0 TRLR");
    h->ToonWerkbestand();
    p_->dialogen.Wis();
    p_->dialogen.bewaarKeuzes = {bestaand};
    p_->dialogen.antwoorden = {Antwoord::Nee};
    p_->Trigger(Id::BestandOpslaan);
    // The save dialog now proposes the path of the previous save.
    QCOMPARE(p_->dialogen.bewaarVragen.back(),
             QStringLiteral("Bestand opslaan|") + uit + QStringLiteral("|*.ged"));
    QCOMPARE(p_->dialogen.Teksten(),
             std::vector<std::string>{"Bestand bestaat al. Moet het worden overschreven?"});
    QCOMPARE(LeesBestand(bestaand), QByteArray("oud"));
    QCOMPARE(h->Kop(), QStringLiteral("Plovena - bestaand.ged"));
    QCOMPARE(h->Paneel(0),
             h->Paneel(1).replace(QStringLiteral("Werkbestand"), QStringLiteral("Inputbestand")));
    // 3 read + 1 + 1 appended: 5 lines, though nothing was written.
    QCOMPARE(h->Paneel(0), QStringLiteral("Inputbestand: 5 regels"));

    p_->dialogen.bewaarKeuzes = {bestaand};
    p_->dialogen.antwoorden = {Antwoord::Ja};
    p_->Trigger(Id::BestandOpslaan);
    QCOMPARE(p_->dialogen.Laatste(), "Resultaat opgeslagen: " + bestaand.toStdString());
    QVERIFY(LeesBestand(bestaand).endsWith("0 @N1@ NOTE extra\r\n0 TRLR\r\n"));

    // Saving changes neither the view nor the input name; reload reads the opened file.
    QCOMPARE(h->Staat().inputbestandsnaam, p_->dir.filePath("in.ged").toStdString());
    QCOMPARE(p_->Memo(), h->Staat().werkbestand.Tekst());
    p_->Trigger(Id::BestandHerladen);
    QCOMPARE(h->Staat().werkbestand.Count(), std::size_t(3));
    QCOMPARE(h->Kop(), QStringLiteral("Plovena - in.ged"));
  }

  void OpslaanMisluktLaatAllesStaan() {
    p_->Open(p_->Bestand("in.ged", kVoorbeeld));
    p_->dialogen.Wis();
    // The folder does not exist, so the write fails: one error naming the file, and the caption
    // stays.
    p_->dialogen.bewaarKeuzes = {p_->dir.filePath("geen/map/uit.ged")};
    p_->Trigger(Id::BestandOpslaan);
    QCOMPARE(p_->dialogen.meldingen.size(), std::size_t(1));
    QVERIFY(p_->dialogen.meldingen[0].soort == BerichtSoort::Fout);
    QVERIFY2(p_->dialogen.Laatste().find("uit.ged") != std::string::npos, p_->dialogen.Laatste().c_str());
    QCOMPARE(p_->hoofd->Kop(), QStringLiteral("Plovena - in.ged"));
  }

  void OpslaanBegintInDeMapVanHetDocument() {
    // The document's folder; after a save the folder and name of that save; after opening a
    // document elsewhere its folder again, with only the name chosen last.
    QDir(p_->dir.path()).mkpath(QStringLiteral("a"));
    QDir(p_->dir.path()).mkpath(QStringLiteral("b"));
    QDir(p_->dir.path()).mkpath(QStringLiteral("c"));
    const QString a = p_->dir.filePath("a"), b = p_->dir.filePath("b"), c = p_->dir.filePath("c");
    p_->Open(p_->Bestand("a/in.ged", kVoorbeeld));
    p_->Trigger(Id::BestandOpslaan);  // cancelled
    p_->dialogen.bewaarKeuzes = {b + QStringLiteral("/uit.ged")};
    p_->Trigger(Id::BestandOpslaan);
    p_->Trigger(Id::BestandOpslaan);
    p_->Open(p_->Bestand("c/ander.ged", kVoorbeeld));
    p_->Trigger(Id::BestandOpslaan);
    // The first two dialogs start in a (cancelled, then saved to b), the third in b after that
    // save, the fourth in c after opening c/ander.ged, where only the name uit.ged is proposed.
    QCOMPARE(p_->dialogen.bewaarMappen, (std::vector<QString>{a, a, b, c}));
    QCOMPARE(
        p_->dialogen.bewaarVragen,
        (std::vector<QString>{"Bestand opslaan|*.ged|*.ged", "Bestand opslaan|*.ged|*.ged",
                              "Bestand opslaan|" + b + "/uit.ged|*.ged", "Bestand opslaan|uit.ged|*.ged"}));
  }

  void ZoekenDrieTreffers() {
    // Without case, "abc" matches at 0, 6 and 12: each CRLF counts two, "abc\r\n" is 5 long, and
    // "xAbcx\r\n" is 7 more; the find position after a match is its start plus 1.
    p_->Open(p_->Bestand("z.ged", "abc\r\nxAbcx\r\nABC\r\n"));
    p_->Trigger(Id::Zoeken);
    Zoekvenster* z = p_->hoofd->FindDialog1();
    QVERIFY(z->isVisible());
    z->ZetZoekTekst(QStringLiteral("abc"));
    p_->dialogen.Wis();
    Regelweergave* m = p_->hoofd->Memo1();
    for (std::size_t verwacht : {0, 6, 12}) {
      QTest::mouseClick(z->findChild<QPushButton*>(QStringLiteral("VolgendeZoeken")), Qt::LeftButton);
      QCOMPARE(m->SelStart(), verwacht);
      QCOMPARE(m->SelLength(), std::size_t(3));
      QCOMPARE(p_->hoofd->ZoekPositie(), verwacht + 1);
    }
    QVERIFY(p_->dialogen.meldingen.empty());
    z->DrukZoeken();
    // After the last match, an information message saying it cannot be found any more; the next
    // press starts at the top.
    QCOMPARE(p_->dialogen.Teksten(), std::vector<std::string>{"Kan \"abc\" niet meer vinden"});
    QVERIFY(p_->dialogen.meldingen[0].soort == BerichtSoort::Informatie);
    z->DrukZoeken();
    QCOMPARE(m->SelStart(), std::size_t(0));  // from the top again

    // Match case: only the exact one; a text that is not there.
    z->ZetHoofdlettergevoelig(true);
    p_->Trigger(Id::Zoeken);
    z->ZetZoekTekst(QStringLiteral("ABC"));
    z->DrukZoeken();
    // With case on, only "ABC" at 12 matches.
    QCOMPARE(m->SelStart(), std::size_t(12));
    p_->dialogen.Wis();
    z->DrukZoeken();
    QCOMPARE(p_->dialogen.Laatste(), std::string("Kan \"ABC\" niet meer vinden"));
    z->ZetZoekTekst(QStringLiteral("qq"));
    z->DrukZoeken();
    // A text that is nowhere gives the message without "meer".
    QCOMPARE(p_->dialogen.Laatste(), std::string("Kan \"qq\" niet vinden"));
  }

  void TrefferNietOnderHetZoekvenster() {
    // The find dialog right over the middle of the view, where a match scrolled into view
    // would land: every match of a run of finds, through the wrap, shows whole beside it.
    p_->Open(QStringLiteral(PLOVENA_EXAMPLES_DIR "/voorbeeld.ged"));
    THoofdFormulier* h = p_->hoofd;
    QVERIFY(QTest::qWaitForWindowExposed(h));
    p_->Trigger(Id::Zoeken);
    Zoekvenster* z = h->FindDialog1();
    QVERIFY(QTest::qWaitForWindowExposed(z));
    Regelweergave* m = h->Memo1();
    QWidget* vp = m->viewport();
    const QPoint midden = vp->mapToGlobal(vp->rect().center());
    // The dialog is centred over the middle of the viewport, where a match scrolled into view
    // would land.
    z->move(midden - QPoint(z->width() / 2, z->height() / 2));
    z->ZetZoekTekst(QStringLiteral("Jansen"));
    int gevonden = 0, rondes = 0;
    // Each press either finds a match or reports a wrap; stop after two wraps or 30 presses.
    for (int k = 0; k < 30 && rondes < 2; ++k) {
      p_->dialogen.Wis();
      z->DrukZoeken();
      if (!p_->dialogen.meldingen.empty()) {
        ++rondes;  // the wrap: the next press starts at the top again
        continue;
      }
      ++gevonden;
      // The match's rectangle in viewport coordinates; mapped to the screen, it is compared with
      // the dialog's frame.
      const QRect r = m->Rechthoek(m->SelStart(), m->SelStart() + m->SelLength()).toAlignedRect();
      const QRect opScherm(vp->mapToGlobal(r.topLeft()), r.size());
      QVERIFY2(vp->rect().contains(r), qPrintable(QStringLiteral("treffer %1 niet geheel te zien").arg(k)));
      QVERIFY2(!opScherm.intersects(z->frameGeometry()),
               qPrintable(QStringLiteral("treffer %1 onder het venster").arg(k)));
    }
    QCOMPARE(rondes, 2);
    // The two passes together must have found at least 20 matches.
    QVERIFY(gevonden >= 20);
  }

  void ZoekenZonderOverlapEnAccenten() {
    p_->Open(p_->Bestand("z.ged", "aaaa \xc3\xa9\xc3\x89\r\n"));
    p_->Trigger(Id::Zoeken);
    Zoekvenster* z = p_->hoofd->FindDialog1();
    z->ZetZoekTekst(QStringLiteral("aa"));
    z->DrukZoeken();
    QCOMPARE(p_->hoofd->Memo1()->SelStart(), std::size_t(0));
    z->DrukZoeken();
    // The search goes on after the end of the previous match, so "aaaa" gives 0 and 2, never 1.
    QCOMPARE(p_->hoofd->Memo1()->SelStart(), std::size_t(2));
    p_->dialogen.Wis();
    z->DrukZoeken();
    QCOMPARE(p_->dialogen.Laatste(), std::string("Kan \"aa\" niet meer vinden"));
    // Letters outside a to z compare exactly: é does not find É; positions count characters.
    z->ZetZoekTekst(QString::fromUtf8("É"));
    z->DrukZoeken();
    // After the five characters "aaaa " the two accented letters are at 5 and 6; only the one at 6
    // matches.
    QCOMPARE(p_->hoofd->Memo1()->SelStart(), std::size_t(6));
    QCOMPARE(p_->hoofd->Memo1()->SelLength(), std::size_t(1));
    QCOMPARE(p_->hoofd->Memo1()->GeselecteerdeTekst(), QString::fromUtf8("É"));
  }

  void ZoekpositieNaHeropenenEnOpenen() {
    const QString pad = p_->Bestand("z.ged", "NOTE NOTE\r\n");
    p_->Open(pad);
    p_->Trigger(Id::Zoeken);
    Zoekvenster* z = p_->hoofd->FindDialog1();
    z->ZetZoekTekst(QStringLiteral("note"));
    z->DrukZoeken();
    z->DrukZoeken();
    // The second "NOTE" starts at 5, so the position is 6.
    QCOMPARE(p_->hoofd->ZoekPositie(), std::size_t(6));
    // An open keeps the position: the search goes on in the new text.
    p_->Open(p_->Bestand("y.ged", "NOTE NOTE NOTE\r\n"));
    z->DrukZoeken();
    // The new text is searched from position 6, so the next "NOTE" is the one at 10.
    QCOMPARE(p_->hoofd->Memo1()->SelStart(), std::size_t(10));
    // A reload starts at the top.
    p_->Trigger(Id::BestandHerladen);
    QCOMPARE(p_->hoofd->ZoekPositie(), std::size_t(0));
    z->DrukZoeken();
    QCOMPARE(p_->hoofd->Memo1()->SelStart(), std::size_t(0));
  }

  void KopierenSelecteertAlles() {
    p_->Open(p_->Bestand("k.ged", kVoorbeeld));
    p_->dialogen.Wis();
    QApplication::clipboard()->clear();
    p_->Trigger(Id::Klembord);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromLatin1(kVoorbeeld));
    QCOMPARE(p_->hoofd->Memo1()->SelStart(), std::size_t(0));
    // The whole text is selected and stays so, with no message.
    QCOMPARE(p_->hoofd->Memo1()->SelLength(), std::size_t(kVoorbeeld.size()));  // stays selected
    QVERIFY(p_->dialogen.meldingen.empty());
  }

  void GeenContextmenu() {
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    e.ignore();
    QApplication::sendEvent(p_->hoofd->Memo1()->viewport(), &e);
    // The view accepts the event itself and opens no popup menu.
    QVERIFY(e.isAccepted());
    QVERIFY(QApplication::activePopupWidget() == nullptr);
  }

  void AboutEnHelp() {
    p_->Trigger(Id::About);
    const std::string t = p_->dialogen.Laatste();
    QVERIFY2(
        t.rfind("Plovena\n\r\n\rProgramma voor het inspecteren en bewerken van GEDCOM-bestanden\n\r", 0) == 0,
        t.c_str());
    QVERIFY2(t.find("\n\r\n\rVersie 24 december 2022\n\r") != std::string::npos, t.c_str());
    QVERIFY2(t.size() > 2 && t.compare(t.size() - 2, 2, "\n\r") == 0, "ends with LF CR");
    int regels = 0;
    // Counts the LF CR pairs, stepping past each one found.
    for (std::size_t i = 0; (i = t.find("\n\r", i)) != std::string::npos; i += 2) ++regels;
    QCOMPARE(regels, 9);  // 9 lines (four of them credits), each followed by LF CR
    QVERIFY2(t.find("\n\rVrije software (GNU GPL, versie 3 of later), ") != std::string::npos, t.c_str());
    // Beside the test program there is no help at all: a warning names the file looked for.
    p_->dialogen.Wis();
    p_->Trigger(Id::Help);
    QVERIFY(p_->dialogen.urls.empty());
    QCOMPARE(p_->dialogen.meldingen.size(), std::size_t(1));
    QCOMPARE(p_->dialogen.meldingen[0].soort, BerichtSoort::Waarschuwing);
    // The warning names the native path of the missing help file beside the test binary.
    QCOMPARE(p_->dialogen.Laatste(), "Kan de help niet openen: " +
                                         QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                                  QStringLiteral("/Plovena.chm"))
                                             .toStdString() +
                                         " bestaat niet, en plovena-help.html is niet gevonden.");
  }

  void EchteBestandenOpenenTonenOpslaan() {
    // Every real file: shown as loaded, painted and copied without trouble, and saved back
    // through the save command exactly as the core writes it.
    const auto bestanden = echt::Alle();
    QVERIFY(bestanden.size() >= echt::kAantalBinnen);
    for (const auto& bestand : bestanden) {
      Programma p;
      const QString pad = QString::fromStdString(bestand.string());
      const QString naam = QString::fromStdString(bestand.filename().string());
      Werkbestand verwacht;
      // The core's own load decides what the window must do: a false result from Laad counts as
      // readable.
      const bool leesbaar = !Laad(BestandsPad(pad), verwacht);
      p.Open(pad);
      QCOMPARE(p.hoofd->Staat().bestandIngelezen, leesbaar);
      if (!leesbaar) continue;
      QCOMPARE(p.Memo(), verwacht.Tekst());
      QCOMPARE(p.hoofd->Paneel(0), QStringLiteral("Inputbestand: %1 regels").arg(verwacht.Count()));
      QVERIFY2(p.dialogen.Laatste().rfind("Informatie over ingelezen bestand", 0) == 0, qPrintable(naam));
      QVERIFY(!p.hoofd->grab().isNull());
      p.Trigger(Id::Klembord);
      // After copying, the selection is as long as the text decoded in the charset chosen for that
      // file.
      QCOMPARE(p.hoofd->Memo1()->SelLength(), Decodeerder(KiesTekenset(verwacht)).Tekst(verwacht).size());
      const QString uit = p.dir.filePath(QStringLiteral("uit.ged"));
      p.dialogen.bewaarKeuzes = {uit};
      p.Trigger(Id::BestandOpslaan);
      // The saved bytes equal what NaarBytes makes of the same file.
      QVERIFY2(LeesBestand(uit) == QByteArray::fromStdString(NaarBytes(verwacht)), qPrintable(naam));
    }
  }

  void SchermTekstBreektOpLfCr() {
    // Each LF CR pair becomes a single newline; other text passes through.
    QCOMPARE(SchermTekst("a\n\rb\n\r"), QStringLiteral("a\nb\n"));
    QCOMPARE(SchermTekst("Kopiëren"), QString::fromUtf8("Kopiëren"));
  }
};

// Settings at close, a fresh program per case.
class InstellingenSluitenTest : public QObject {
  Q_OBJECT
 private slots:
  void EersteKeerNietsGeschreven() {
    Programma p;
    QSignalSpy gesloten(p.hoofd, &THoofdFormulier::Gesloten);
    p.Trigger(Id::Afsluiten);
    QCOMPARE(gesloten.count(), 1);
    // With nothing opened or changed, closing writes no settings file.
    QVERIFY2(!QFile::exists(p.instellingenPad), "no settings file is created");
  }

  void OpenenSchrijftBestandEnDatum() {
    // The comment and the unknown key are kept, LastInputFile becomes b (the last open that
    // succeeded), and LastDate is appended with today's date.
    Programma p("; mijn opmerking\r\n[Use]\r\nLastInputFile=C:\\Gen\\oud.ged\r\nAnders=ja\r\n", true);
    const QString a = p.Bestand("a.ged", kVoorbeeld);
    const QString b = p.Bestand("b.ged", kVoorbeeld);
    p.Open(a);
    p.Open(b);
    p.Open(p.dir.filePath("weg.ged"));  // refused: LastInputFile stays the last successful open
    QCOMPARE(p.Sluit(),
             QByteArray("; mijn opmerking\r\n[Use]\r\nLastInputFile=" + b.toUtf8() +
                        "\r\nAnders=ja\r\nLastDate=" + QByteArray::fromStdString(Vandaag()) + "\r\n"));
  }

  void AlleenGeweigerdOpenenSchrijftGelezenWaarde_data() {
    QTest::addColumn<QByteArray>("voor");
    QTest::addColumn<QByteArray>("na");
    QTest::newRow("backslashpad")
        << QByteArray("[Use]\nLastInputFile=C:\\Gen\\stam,boom.ged\nLastDate=24-12-2022\n")
        << QByteArray("[Use]\nLastInputFile=C:\\Gen\\stam,boom.ged\nLastDate=24-12-2022\n");
    // Without a settings file, a refused open still writes LastInputFile, empty, under [Use] with
    // CRLF; an existing file is written back byte for byte.
    QTest::newRow("geen sleutel") << QByteArray() << QByteArray("[Use]\r\nLastInputFile=\r\n");
  }
  void AlleenGeweigerdOpenenSchrijftGelezenWaarde() {
    QFETCH(QByteArray, voor);
    QFETCH(QByteArray, na);
    Programma p(voor, true);
    QCOMPARE(p.hoofd->LastInputFile(), std::string(voor.isEmpty() ? "" : "C:\\Gen\\stam,boom.ged"));
    p.Open(p.dir.filePath("weg.ged"));
    QCOMPARE(p.Sluit(), na);
  }

  void LastDelTagsNooitGewist() {
    Programma p("[Presets]\nLastDelTags=ADDR NOTE\n", true);
    QCOMPARE(p.hoofd->Staat().lastDelTags, std::string("ADDR NOTE"));
    // An emptied value is not written: the stored one stays, while a new non-empty value replaces
    // it.
    p.hoofd->Staat().lastDelTags.clear();
    p.hoofd->close();
    QCOMPARE(LeesBestand(p.instellingenPad), QByteArray("[Presets]\nLastDelTags=ADDR NOTE\n"));

    Programma q("[Presets]\nLastDelTags=ADDR NOTE\n", true);
    q.hoofd->Staat().lastDelTags = "EVEN OCCU RESI WITN";
    QCOMPARE(q.Sluit(), QByteArray("[Presets]\nLastDelTags=EVEN OCCU RESI WITN\n"));
  }

  void DatumUitBestandTerugGeschreven() {
    // A date other than the default is written back, in d-M-yyyy.
    Programma p("[Use]\nLastDate=2022-12-24\n", true);
    // Read in year-month-day form and written back as d-M-yyyy.
    QCOMPARE(p.hoofd->LastDate(), QDate(2022, 12, 24));
    QCOMPARE(p.Sluit(), QByteArray("[Use]\nLastDate=24-12-2022\n"));
  }

  void OnschrijfbaarSluitAlsnog() {
    Programma p;
    // A folder at the settings path makes the write fail; the window still closes and emits
    // Gesloten once.
    QDir(p.dir.path()).mkdir("plovena.ini");  // the settings path is a folder
    p.Open(p.Bestand("a.ged", kVoorbeeld));
    QSignalSpy gesloten(p.hoofd, &THoofdFormulier::Gesloten);
    p.hoofd->close();
    QCOMPARE(gesloten.count(), 1);
    QVERIFY(!p.hoofd->isVisible());
  }
};

// Registers both classes, each under its own name.
PLOVENA_GUI_TEST(HoofdvensterTest)
PLOVENA_GUI_TEST(InstellingenSluitenTest)
#include "hoofdvenster_test.moc"
