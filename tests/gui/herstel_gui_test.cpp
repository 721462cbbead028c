// "Bestand herstellen" in the desktop program: the dialog through the window's seam, the one step
// that undo takes back and redo does again, and the dialog itself.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "programma.h"
#include "ui/herstelvenster.h"

using namespace plovena;
using namespace plovena::test;

namespace {

using Id = OpdrachtId;

// Holds one finding of each of the five kinds that the dialog lists: the indented NAME, the GEBO
// tag, the empty line, @I2@ twice, and no closing TRLR.
const QByteArray kGebrekkig =
    "0 HEAD\r\n1 SOUR x\r\n1 SUBM @U1@\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR ASCII\r\n"
    "0 @U1@ SUBM\r\n1 NAME U\r\n0 @I1@ INDI\r\n  1 NAME Jan /Jansen/\r\n1 GEBO\r\n\r\n0 @I2@ INDI\r\n0 @I2@ INDI\r\n";

// The index of the first row whose kind has this code, or rijen.size() when no row has it.
std::size_t Rij(const std::vector<Herstelrij>& rijen, std::string_view code) {
  for (std::size_t k = 0; k < rijen.size(); ++k)
    if (Info(rijen[k].soort).code == code) return k;
  return rijen.size();
}

}  // namespace

class HerstelTest : public QObject {
  Q_OBJECT

 private slots:
  void WeigertZonderBestandEnStaatInHetMenu() {
    Programma p;
    QVERIFY(!p.hoofd->Actie(Id::BestandHerstellen)->isEnabled());
    // Run directly because the action is disabled: the handler gives an error and offers no
    // dialog.
    p.hoofd->VoerOpdrachtUit(ZoekOpdracht(Id::BestandHerstellen));
    QCOMPARE(p.dialogen.meldingen.size(), std::size_t(1));
    QCOMPARE(p.dialogen.meldingen[0].soort, BerichtSoort::Fout);
    QCOMPARE(p.dialogen.Laatste(), std::string("Er is niets om te bewerken."));
    QVERIFY(p.dialogen.herstelRijen.empty());
    p.Open(p.Bestand("a.ged", kGebrekkig));
    QVERIFY(p.hoofd->Actie(Id::BestandHerstellen)->isEnabled());
    QCOMPARE(p.hoofd->Actie(Id::BestandHerstellen)->text(), QStringLiteral("Bestand herstellen..."));
  }

  // Annuleren changes nothing and leaves nothing to undo; Herstellen with a changed choice is one
  // step, undone by one Ctrl+Z and done again by Ctrl+Y.
  void DialoogAnnulerenHerstellenOngedaanOpnieuw() {
    Programma p;
    p.Open(p.Bestand("a.ged", kGebrekkig));
    THoofdFormulier* h = p.hoofd;
    const std::string geopend = p.Memo();
    p.dialogen.Wis();
    // The fake dialog then answers Annuleren; it is still offered once, and the text and undo stay
    // as they were.
    p.dialogen.herstellen = false;
    p.Trigger(Id::BestandHerstellen);
    QCOMPARE(p.dialogen.herstelRijen.size(), std::size_t(1));
    QVERIFY(p.dialogen.meldingen.empty());
    QCOMPARE(p.Memo(), geopend);
    QVERIFY(!h->Actie(Id::OngedaanMaken)->isEnabled());

    // The rows with their defaults: the automatic kinds on, the others off on their first choice.
    const std::vector<Herstelrij>& rijen = p.dialogen.herstelRijen[0];
    // In the order the dialog offers them: the three automatic kinds on, dubbel-id and
    // onbekende-tag off.
    const std::pair<const char*, bool> verwacht[] = {{"lege-regel", true},   {"spaties-voor-niveau", true},
                                                      {"eindigt-niet-met-trlr", true}, {"dubbel-id", false},
                                                      {"onbekende-tag", false}};
    QCOMPARE(rijen.size(), std::size(verwacht));
    for (std::size_t k = 0; k < rijen.size(); ++k) {
      QCOMPARE(Info(rijen[k].soort).code, std::string_view(verwacht[k].first));
      QCOMPARE(rijen[k].aan, verwacht[k].second);
      QCOMPARE(rijen[k].keuze, std::size_t(0));
      QCOMPARE(rijen[k].aantal, std::size_t(1));
    }

    p.dialogen.herstellen = true;
    // Runs inside the dialog call before it answers, so the program receives the rows as changed
    // here.
    p.dialogen.bijHerstel = [](std::vector<Herstelrij>& r) {
      const std::size_t k = Rij(r, "onbekende-tag");
      r[k].aan = true;
      r[k].keuze = 1;  // a _ before the tag
    };
    p.Trigger(Id::BestandHerstellen);
    QCOMPARE(p.dialogen.meldingen.size(), std::size_t(1));
    QCOMPARE(p.dialogen.meldingen[0].soort, BerichtSoort::Informatie);
    QVERIFY2(p.dialogen.Laatste().find("[onbekende-tag] 1 gewijzigd") != std::string::npos,
             p.dialogen.Laatste().c_str());
    const std::string hersteld = p.Memo();
    // The unknown tag is prefixed, the indentation is gone, the empty line is dropped so NAME
    // follows a CRLF directly, and TRLR is appended; the duplicate @I2@ stays because its row was
    // off.
    QVERIFY(hersteld.find("1 _GEBO\r\n") != std::string::npos);
    QVERIFY(hersteld.find("\r\n1 NAME Jan /Jansen/\r\n") != std::string::npos);
    QVERIFY(hersteld.ends_with("0 @I2@ INDI\r\n0 TRLR\r\n"));
    // The view shows exactly the working file.
    QCOMPARE(h->Staat().werkbestand.Tekst(), hersteld);
    QVERIFY2(h->Actie(Id::BestandHerstellen)->isEnabled(), "it may run again");

    // A single undo brings back the opened text and disables undo again, so the whole repair was
    // one step.
    h->Actie(Id::OngedaanMaken)->trigger();
    QCOMPARE(p.Memo(), geopend);
    QVERIFY(!h->Actie(Id::OngedaanMaken)->isEnabled());
    h->Actie(Id::Opnieuw)->trigger();
    QCOMPARE(p.Memo(), hersteld);
  }

  // The dialog shows the rows as handed in and hands back what the user set; a kind that cannot
  // be repaired cannot be switched on.
  void HetVensterZelf() {
    // Fields in order: kind, count, on, choice; for example the first row is three empty lines,
    // switched on, choice 0.
    const std::vector<Herstelrij> rijen = {{BevindingSoort::LegeRegel, 3, true, 0},
                                           {BevindingSoort::DubbelId, 2, false, 0},
                                           {BevindingSoort::DatumOngeldig, 7, false, 0}};
    Herstelvenster v(rijen);
    QCOMPARE(v.windowTitle(), QStringLiteral("Bestand herstellen"));
    QVERIFY(v.Vinkje(0)->isChecked());
    // The empty-line kind has no choice list; dubbel-id has two choices, disabled while its box is
    // unchecked; the date kind cannot be switched on at all.
    QVERIFY(!v.Keuzelijst(0));
    QVERIFY(!v.Vinkje(1)->isChecked());
    QVERIFY(!v.Keuzelijst(1)->isEnabled());
    QCOMPARE(v.Keuzelijst(1)->count(), 2);
    QVERIFY(!v.Vinkje(2)->isEnabled());
    QCOMPARE(v.Herstellen()->text(), QStringLiteral("Herstellen"));
    QCOMPARE(v.Annuleren()->text(), QStringLiteral("Annuleren"));
    bool geenHerstel = false;
    // Somewhere in the dialog a label must say that the kind cannot be repaired.
    for (QLabel* l : v.findChildren<QLabel*>()) geenHerstel = geenHerstel || l->text() == QStringLiteral("Geen herstel mogelijk");
    QVERIFY(geenHerstel);

    QCOMPARE(v.Rijen()[0].aan, true);
    // Changing the widgets directly; Rijen reads them back into rows.
    v.Vinkje(0)->setChecked(false);
    v.Vinkje(1)->setChecked(true);
    QVERIFY(v.Keuzelijst(1)->isEnabled());
    v.Keuzelijst(1)->setCurrentIndex(1);
    const std::vector<Herstelrij> uit = v.Rijen();
    QCOMPARE(uit[0].aan, false);
    QCOMPARE(uit[1].aan, true);
    QCOMPARE(uit[1].keuze, std::size_t(1));
    QCOMPARE(uit[2].aan, false);
    // The count passes through unchanged, also for a row that cannot be switched on.
    QCOMPARE(uit[2].aantal, std::size_t(7));
  }
};

PLOVENA_GUI_TEST(HerstelTest)

#include "herstel_gui_test.moc"
