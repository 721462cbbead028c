// "Bestand controleren" in the desktop program: the report, and the double-click that takes the
// user from a finding to its line in the main window.

#include <QSignalSpy>

#include "programma.h"
#include "ui/PV_RapportFormulier.h"

using namespace plovena;
using namespace plovena::test;

namespace {

// A minimal header with its submitter record, eight lines in all, that the test documents are
// appended to; with CRLF after each line every record line counts once.
const QByteArray kKop =
    "0 HEAD\r\n1 SOUR x\r\n1 SUBM @U1@\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR ASCII\r\n"
    "0 @U1@ SUBM\r\n";
const QByteArray kGebrekkig = kKop +
    "0 @I1@ INDI\r\n1 NAME Jan /Jansen/\r\n1 FAMS @F7@\r\n0 @I2@ INDI\r\n"
    "1 NAME Piet /Smit/\r\n  1 SEX M\r\n0 TRLR\r\n";

// Double-clicks line i of a view, as the user does.
void DubbelKlik(Regelweergave& v, std::size_t i) {
  const int hoogte = v.fontMetrics().height();
  const int y = static_cast<int>(i - v.EersteZichtbareRegel()) * hoogte + hoogte / 2;
  QTest::mouseDClick(v.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, y));
}

}  // namespace

class ControleTest : public QObject {
  Q_OBJECT

 private slots:
  // The action is disabled without a document, so the command is run directly, which shows that
  // its handler refuses as well: one warning, and the report stays hidden.
  void WeigertZonderBestand() {
    Programma p;
    p.hoofd->VoerOpdrachtUit(ZoekOpdracht(OpdrachtId::BestandControleren));
    QCOMPARE(p.dialogen.meldingen.size(), std::size_t(1));
    QCOMPARE(p.dialogen.meldingen[0].soort, BerichtSoort::Waarschuwing);
    QCOMPARE(p.dialogen.Laatste(), std::string("Er is niets om te analyseren!"));
    QVERIFY(!p.hoofd->RapportFormulier()->isVisible());
  }

  void AanEnUitMetDeDocumentopdrachten() {
    Programma p;
    QVERIFY(!p.hoofd->Actie(OpdrachtId::BestandControleren)->isEnabled());
    p.Open(p.Bestand("a.ged", kGebrekkig));
    QVERIFY(p.hoofd->Actie(OpdrachtId::BestandControleren)->isEnabled());
  }

  void DubbelklikToontDeRegel() {
    Programma p;
    p.Open(p.Bestand("stamboom.ged", kGebrekkig));
    // Opening showed its information message; clearing it lets the later check prove that a check
    // with findings shows no message at all.
    p.dialogen.Wis();
    p.Trigger(OpdrachtId::BestandControleren);
    TRapportFormulier* rapport = p.hoofd->RapportFormulier();
    QVERIFY(rapport->isVisible());
    QCOMPARE(rapport->windowTitle(), QStringLiteral("Plovena - controle: stamboom.ged"));
    // One summary line, then one line per kind, then one line per finding, each with its 1-based
    // line number and its kind's code.
    QCOMPARE(rapport->MemoRapport()->Tekst(),
             std::string("1 fout, 1 waarschuwing\r\n"
                         "[verwijzing-zonder-record] 1 fout, herstel: keuze\r\n"
                         "[spaties-voor-niveau] 1 waarschuwing, herstel: automatisch\r\n"
                         "Regel 11 [verwijzing-zonder-record]: verwijzing naar @F7@, maar er is geen record @F7@.\r\n"
                         "Regel 14 [spaties-voor-niveau]: spaties of tabs voor het niveau.\r\n"));
    QVERIFY(p.dialogen.meldingen.empty());

    Regelweergave* memo = p.hoofd->Memo1();
    // Hidden so that the double-click must bring the main window back.
    p.hoofd->hide();
    QSignalSpy naar(rapport, &TRapportFormulier::NaarRegel);
    DubbelKlik(*rapport->MemoRapport(), 4);  // "Regel 14 ..."
    QCOMPARE(naar.count(), 1);
    QVERIFY(p.hoofd->isVisible());
    QCOMPARE(memo->GeselecteerdeTekst(), QStringLiteral("  1 SEX M"));
    QCOMPARE(memo->RegelVanPositie(memo->SelStart()), std::size_t(13));

    DubbelKlik(*rapport->MemoRapport(), 3);
    QCOMPARE(memo->GeselecteerdeTekst(), QStringLiteral("1 FAMS @F7@"));

    // The summary and the lines per kind name no line: the main window's selection stays.
    DubbelKlik(*rapport->MemoRapport(), 0);
    DubbelKlik(*rapport->MemoRapport(), 1);
    // Still 2: the summary row and the row per kind emit nothing.
    QCOMPARE(naar.count(), 2);
    QCOMPARE(memo->GeselecteerdeTekst(), QStringLiteral("1 FAMS @F7@"));
  }

  void AnderRapportLeidtNergensHeen() {
    Programma p;
    p.Open(p.Bestand("a.ged", kGebrekkig));
    p.Trigger(OpdrachtId::BestandControleren);
    // The new report has other lines, so its row 4 no longer names a finding.
    p.Trigger(OpdrachtId::ToonTabDelimited);  // replaces the check's report
    TRapportFormulier* rapport = p.hoofd->RapportFormulier();
    QSignalSpy naar(rapport, &TRapportFormulier::NaarRegel);
    // An empty selection, so any jump would show as a nonzero selection length.
    p.hoofd->Memo1()->ZetSelectie(0, 0);
    DubbelKlik(*rapport->MemoRapport(), 4);
    QCOMPARE(naar.count(), 0);
    QCOMPARE(p.hoofd->Memo1()->SelLength(), std::size_t(0));
  }

  void GeenBevindingenIsEenBericht() {
    Programma p;
    // A header and a trailer only, which gives no findings: an information message instead of a
    // report.
    p.Open(p.Bestand("a.ged", kKop + "0 TRLR\r\n"));
    p.dialogen.Wis();
    p.Trigger(OpdrachtId::BestandControleren);
    QCOMPARE(p.dialogen.meldingen.size(), std::size_t(1));
    QCOMPARE(p.dialogen.meldingen[0].soort, BerichtSoort::Informatie);
    QCOMPARE(p.dialogen.Laatste(), std::string("Geen fouten of waarschuwingen gevonden."));
    QVERIFY(!p.hoofd->RapportFormulier()->isVisible());
  }

  // After an edit that shortened the document, a line past its end leads to the last line.
  void RegelVoorbijHetEinde() {
    Programma p;
    p.Open(p.Bestand("a.ged", kGebrekkig));
    // Far beyond the 15 lines of the document, so the last line, "0 TRLR", is selected.
    p.hoofd->ToonRegel(1000);
    QCOMPARE(p.hoofd->Memo1()->GeselecteerdeTekst(), QStringLiteral("0 TRLR"));
  }
};

// Registers the class under its own name, for the runner and for ctest.
PLOVENA_GUI_TEST(ControleTest)
#include "controle_gui_test.moc"
