// "Vergelijken met..." in the desktop program: the open dialog in the document's folder, the
// message of equal files, the report in UTF-8 whatever the document's set, and the double-click
// that takes the user from a difference to its line.

#include <QSignalSpy>

#include "programma.h"
#include "ui/PV_RapportFormulier.h"

using namespace plovena;
using namespace plovena::test;

namespace {

// Windows-1252: "Zoë" is one byte there.
const QByteArray kStamboom =
    "0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 NAME Zo\xEB /Jansen/\r\n1 BIRT\r\n2 DATE 1851\r\n1 _UID 7A\r\n"
    "0 @I2@ INDI\r\n1 NAME Piet /Smit/\r\n0 TRLR\r\n";
// The same tree in UTF-8, renumbered and reordered, with one date changed: the _UID tells it.
const QByteArray kAnder =
    "0 HEAD\r\n1 CHAR UTF-8\r\n0 @P7@ INDI\r\n1 NAME Piet /Smit/\r\n0 @P3@ INDI\r\n1 NAME Zo\xC3\xAB "
    "/Jansen/\r\n"
    "1 _UID 7A\r\n1 BIRT\r\n2 DATE 1852\r\n0 TRLR\r\n";

void DubbelKlik(Regelweergave& v, std::size_t i) {
  const int hoogte = v.fontMetrics().height();
  const int y = static_cast<int>(i - v.EersteZichtbareRegel()) * hoogte + hoogte / 2;
  QTest::mouseDClick(v.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, y));
}

}  // namespace

// Each slot builds its own Programma, so dialog answers and recorded messages do not carry over
// between cases.
class VergelijkenTest : public QObject {
  Q_OBJECT

 private slots:
  void WeigertZonderBestandEnStaatAanMetDeDocumentopdrachten() {
    Programma p;
    QVERIFY(!p.hoofd->Actie(OpdrachtId::Vergelijken)->isEnabled());
    // Run directly past the disabled action, the command only reports and never asks for a file.
    p.hoofd->VoerOpdrachtUit(ZoekOpdracht(OpdrachtId::Vergelijken));
    QCOMPARE(p.dialogen.Laatste(), std::string("Er is niets om te analyseren!"));
    QVERIFY(p.dialogen.openVragen.empty());
    p.Open(p.Bestand("stamboom.ged", kStamboom));
    QVERIFY(p.hoofd->Actie(OpdrachtId::Vergelijken)->isEnabled());
  }

  void AnnulerenDoetNiets() {
    Programma p;
    const QString stamboom = p.Bestand("stamboom.ged", kStamboom);
    p.Open(stamboom);
    p.dialogen.Wis();
    // No answer is queued, so the open dialog returns nothing, which counts as cancelling. The
    // test checks that it offered .ged files and started in the folder of the open document.
    p.Trigger(OpdrachtId::Vergelijken);
    QCOMPARE(p.dialogen.openVragen.back(), QStringLiteral("Bestand om mee te vergelijken|*.ged|*.ged"));
    QCOMPARE(p.dialogen.openMappen.back(), QFileInfo(stamboom).path());
    QVERIFY(p.dialogen.meldingen.empty());
    QVERIFY(!p.hoofd->RapportFormulier()->isVisible());
  }

  void GelijkeBestandenZijnEenBericht() {
    Programma p;
    const QString stamboom = p.Bestand("stamboom.ged", kStamboom);
    p.Open(stamboom);
    p.dialogen.Wis();
    // Comparing the open file with itself must give a single information message, with no report
    // and no progress window left showing.
    p.dialogen.openKeuzes.push_back(stamboom);
    p.Trigger(OpdrachtId::Vergelijken);
    QCOMPARE(p.dialogen.meldingen.size(), std::size_t(1));
    QCOMPARE(p.dialogen.meldingen[0].soort, BerichtSoort::Informatie);
    QCOMPARE(p.dialogen.Laatste(), std::string("De bestanden zijn gelijk."));
    QVERIFY(!p.hoofd->RapportFormulier()->isVisible());
    QVERIFY(!p.hoofd->VoortgangsFormulier()->isVisible());
  }

  void OnleesbaarAnderBestand() {
    Programma p;
    p.Open(p.Bestand("stamboom.ged", kStamboom));
    p.dialogen.Wis();
    // A path that does not exist yields one error message that names the path.
    const QString weg = p.dir.filePath(QStringLiteral("weg.ged"));
    p.dialogen.openKeuzes.push_back(weg);
    p.Trigger(OpdrachtId::Vergelijken);
    QCOMPARE(p.dialogen.meldingen.size(), std::size_t(1));
    QCOMPARE(p.dialogen.meldingen[0].soort, BerichtSoort::Fout);
    QCOMPARE(p.dialogen.Laatste(), "Kan \"" + weg.toStdString() + "\" niet lezen: het bestand bestaat niet.");
  }

  void RapportLeidtNaarDeRegel() {
    Programma p;
    p.Open(p.Bestand("stamboom.ged", kStamboom));
    p.dialogen.Wis();
    p.dialogen.openKeuzes.push_back(p.Bestand("ander.ged", kAnder));
    p.Trigger(OpdrachtId::Vergelijken);
    QVERIFY(p.dialogen.meldingen.empty());
    TRapportFormulier* rapport = p.hoofd->RapportFormulier();
    QVERIFY(rapport->isVisible());
    QCOMPARE(rapport->windowTitle(), QStringLiteral("Plovena - vergelijking: stamboom.ged met ander.ged"));
    const std::string tekst = rapport->MemoRapport()->Tekst();
    QVERIFY2(tekst.starts_with(
                 "2 records gelijk, 2 gewijzigd, 0 alleen in stamboom.ged, 0 alleen in ander.ged\r\n"),
             tekst.c_str());
    // HEAD.CHAR and the date; the name in UTF-8, shown as such though the document is ANSI.
    QVERIFY(tekst.find("  HEAD.CHAR gewijzigd, regel 2 / 2: \"ANSI\" / \"UTF-8\"\r\n") != std::string::npos);
    // The heading of the matched record pair in UTF-8 bytes. It pairs @I1@ with @P3@ through the
    // shared _UID and ends in the birth year range.
    const std::string kop = "@I1@ / @P3@ Zo\xC3\xAB /Jansen/ (1851\xE2\x80\x93)";
    const std::size_t plek = tekst.find(kop);
    QVERIFY2(plek != std::string::npos, tekst.c_str());
    // The report line number is the count of newlines before the heading. If three CRLF lines
    // precede it, regel is 3.
    const std::size_t regel = static_cast<std::size_t>(std::count(tekst.begin(), tekst.begin() + plek, '\n'));
    Regelweergave* memo = rapport->MemoRapport();
    memo->SelecteerRegel(regel);
    // Selecting by line number must give exactly the heading, which proves that the counted index
    // matches the view's lines.
    QCOMPARE(memo->GeselecteerdeTekst(), QString::fromUtf8(kop.c_str()));

    QSignalSpy naar(rapport, &TRapportFormulier::NaarRegel);
    // The main window is hidden first so the test can check that a jump from the report shows it
    // again.
    p.hoofd->hide();
    // The line below the heading is the changed date, which leads to "2 DATE 1851" in the
    // document.
    DubbelKlik(*memo, regel + 1);  // the changed date
    QCOMPARE(naar.count(), 1);
    QVERIFY(p.hoofd->isVisible());
    QCOMPARE(p.hoofd->Memo1()->GeselecteerdeTekst(), QStringLiteral("2 DATE 1851"));
    DubbelKlik(*memo, regel);  // the record
    QCOMPARE(p.hoofd->Memo1()->GeselecteerdeTekst(), QStringLiteral("0 @I1@ INDI"));
    // The summary line names no document line, so the signal count stays at 2.
    DubbelKlik(*memo, 0);  // the summary names no line
    QCOMPARE(naar.count(), 2);
  }
};

PLOVENA_GUI_TEST(VergelijkenTest)
#include "vergelijken_gui_test.moc"
