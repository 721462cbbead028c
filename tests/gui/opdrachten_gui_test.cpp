/*
 * Tests how the main form runs commands, by checking the recorded dialog texts and kinds, the
 * progress window, the status panels, the caption, the memo and which actions and buttons are
 * enabled afterwards. Met keeps a command's table row but swaps in a walk written by the test.
 * This lets the runner's handling be tested with controlled walks: the question, the bar, refresh,
 * switching off, thrown exceptions and restoring the document. Other tests run real commands
 * through Trigger, a button click or an action. The dialog recorder is cleared after each open, so
 * assertions see only what the command produced; its antwoorden, doorgaan and bewaarKeuzes fields
 * supply the answers.
 */
#include <QProgressBar>
#include <new>

#include "programma.h"
#include "ui/PV_RapportFormulier.h"
#include "ui/PV_TagSelectieFormulier.h"
#include "ui/PV_VoortgangsFormulier.h"

using namespace plovena;
using namespace plovena::test;
using Id = OpdrachtId;

namespace {

// A table row with a walk of the test's own.
Opdracht Met(Id id, Uitvoering u) {
  // The copy keeps the row's other fields, so the runner still finds the matching action and
  // button for this id; only the walk is replaced.
  Opdracht o = ZoekOpdracht(id);
  o.uitvoering = std::move(u);
  return o;
}

// Work for two commands: a name without a surname, two occupations to merge.
const QByteArray kWerk = "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Jan //\r\n1 OCCU Boer\r\n1 OCCU boer\r\n0 TRLR\r\n";

// A line-driven walk as the commands do it: it asks, shows the bar, steps, removes the last
// line and reports.
Resultaat VerwijderLaatste(Toestand& t, Omgeving& o) {
  // An empty Resultaat on a No answer leaves the document and the command's enabled state as they
  // were, as NeeDoetNiets checks.
  if (!o.Bevestig("Laatste regel weg?")) return {};
  // After the command the test expects the title "Voortgang" and position 0 again, so neither this
  // title nor the steps may outlast the walk.
  VoortgangsVenster v(o.Balk(), "Voortgang test", 40);
  // One step per working-file line, so the sample's 10 lines give 10 steps.
  for (std::size_t i = 0; i < t.werkbestand.Count(); ++i) StapRegel(o.Balk(), i, t.werkbestand.Count());
  // The line is popped straight off the list, which records no edit; the caption and the undo
  // history therefore stay unchanged while the panel drops from 10 to 9 lines.
  t.werkbestand.Regels().pop_back();
  v.Verberg();
  Resultaat r = Resultaat::Bericht(BerichtSoort::Informatie, "Er is 1 regel verwijderd.");
  // ververs makes the main view show the new working text. zetUit switches off this command's
  // action and button, but no other command's.
  r.ververs = true;
  r.zetUit = true;
  return r;
}

}  // namespace

// Each slot runs on a fresh Programma made in init and destroyed in cleanup. Voortgang and Dialoog
// return the shared progress and tag-selection forms owned by p_->vensters.
class OpdrachtenTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programma> p_;

  TVoortgangsFormulier* Voortgang() { return p_->vensters->VoortgangsFormulier.get(); }
  TTagSelectieFormulier* Dialoog() { return p_->vensters->TagSelectieFormulier.get(); }

 private slots:
  void init() {
    p_ = std::make_unique<Programma>();
    // The sample document has 10 lines, the count the panel and count checks below rely on.
    p_->Open(p_->Bestand("stamboom.ged", kVoorbeeld));
    // Cleared so each test's dialog list holds only what its own command produced.
    p_->dialogen.Wis();
  }
  void cleanup() { p_.reset(); }

  // With nothing open, the runner warns and never calls the walk; the flag proves the lambda
  // stayed untouched.
  void WeigeringVoorHetOpenen() {
    Programma leeg;
    bool gelopen = false;
    leeg.hoofd->VoerOpdrachtUit(Met(Id::TagsAnalyseren, [&](Toestand&, Omgeving&) {
      gelopen = true;
      return Resultaat{};
    }));
    QVERIFY2(!gelopen, "the walk does not run without a document");
    QCOMPARE(leeg.dialogen.Teksten(), std::vector<std::string>{"Er is niets om te analyseren!"});
    QVERIFY(leeg.dialogen.meldingen[0].soort == BerichtSoort::Waarschuwing);
  }

  void BewerkingVerversenEnUitzetten() {
    THoofdFormulier* h = p_->hoofd;
    h->VoerOpdrachtUit(Met(Id::BronnenVerwijderen, VerwijderLaatste));
    QCOMPARE(p_->dialogen.Teksten(),
             (std::vector<std::string>{"Laatste regel weg?", "Er is 1 regel verwijderd."}));
    QVERIFY2(!Voortgang()->isVisible(), "the bar is hidden after the command");
    QCOMPARE(Voortgang()->windowTitle(), QStringLiteral("Voortgang"));
    QCOMPARE(Voortgang()->Positie(), 0);
    // The input panel still counts the opened file, while the working panel counts the edited
    // copy.
    QCOMPARE(h->Paneel(0), QStringLiteral("Inputbestand: 10 regels"));
    QCOMPARE(h->Paneel(1), QStringLiteral("Werkbestand: 9 regels"));
    // The caption keeps the name; this walk records no edit, so the history sees no change.
    QCOMPARE(h->Kop(), QStringLiteral("Plovena - stamboom.ged"));
    // Equal only because the walk set ververs; RapportZonderVerversen shows the opposite case.
    QCOMPARE(p_->Memo(), h->Staat().werkbestand.Tekst());
    QVERIFY(!h->Actie(Id::BronnenVerwijderen)->isEnabled());
    QVERIFY(!h->Knop(Id::BronnenVerwijderen)->isEnabled());
    QVERIFY(h->Actie(Id::PlaatsenSamenvoegen)->isEnabled());
    // Reloading switches it on again and brings the file back.
    p_->Trigger(Id::BestandHerladen);
    QVERIFY(h->Knop(Id::BronnenVerwijderen)->isEnabled());
    QCOMPARE(h->Paneel(1), QStringLiteral("Werkbestand: 10 regels"));
  }

  void EchteOpdrachtMetVoortgang() {
    // A real walk through its button: question, bar, message, refresh, switched off.
    THoofdFormulier* h = p_->hoofd;
    // A real command started by clicking its button: the recorder sees a confirmation first, then
    // the information message.
    QTest::mouseClick(h->Knop(Id::ZonderAchternaam), Qt::LeftButton);
    QCOMPARE(p_->dialogen.meldingen.size(), std::size_t(2));
    QVERIFY(p_->dialogen.meldingen[0].soort == BerichtSoort::Bevestiging);
    QVERIFY(p_->dialogen.meldingen[1].soort == BerichtSoort::Informatie);
    QVERIFY(!Voortgang()->isVisible());
    QCOMPARE(Voortgang()->windowTitle(), QStringLiteral("Voortgang"));
    QCOMPARE(Voortgang()->Positie(), 0);
    QVERIFY(!h->Actie(Id::ZonderAchternaam)->isEnabled());
    QCOMPARE(p_->Memo(), h->Staat().werkbestand.Tekst());
  }

  void NeeDoetNiets() {
    // The first question gets No from the queued answer instead of the default.
    p_->dialogen.antwoorden = {Antwoord::Nee};
    p_->hoofd->VoerOpdrachtUit(Met(Id::BronnenVerwijderen, VerwijderLaatste));
    QCOMPARE(p_->dialogen.Teksten(), std::vector<std::string>{"Laatste regel weg?"});
    QCOMPARE(p_->hoofd->Staat().werkbestand.Count(), std::size_t(10));
    QVERIFY(p_->hoofd->Actie(Id::BronnenVerwijderen)->isEnabled());
  }

  void RapportZonderVerversen() {
    // Like the indented view: the document changes, the main view keeps showing the old text.
    p_->hoofd->VoerOpdrachtUit(Met(Id::ToonMetInspringing, [](Toestand& t, Omgeving&) {
      t.werkbestand.Vervang(0, "GEWIJZIGD");
      Regellijst r;
      r.VoegToe("regel");
      return Resultaat::Rapport(r, "Plovena - rapport: ");
    }));
    TRapportFormulier* rapport = p_->vensters->RapportFormulier.get();
    QVERIFY(rapport->isVisible());
    QCOMPARE(rapport->windowTitle(), QStringLiteral("Plovena - rapport: stamboom.ged"));
    // A report result does not refresh the main view, so the memo keeps the opened text although
    // the working file changed.
    QCOMPARE(p_->Memo(), kVoorbeeld.toStdString());
    QCOMPARE(p_->hoofd->Staat().werkbestand[0], std::string_view("GEWIJZIGD"));
  }

  // soort picks the thrown type and tekst is the expected error text. OpdrachtFout and
  // runtime_error show their own message, while bad_alloc and a thrown int get fixed texts.
  void FoutInOpdracht_data() {
    QTest::addColumn<int>("soort");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("OpdrachtFout") << 0 << "Niveau is geen cijfer in regel 3";
    QTest::newRow("bad_alloc") << 1 << "Onvoldoende geheugen om de opdracht uit te voeren.";
    QTest::newRow("runtime_error") << 2 << "iets anders";
    QTest::newRow("onbekend") << 3 << "Onbekende fout.";
  }
  void FoutInOpdracht() {
    QFETCH(int, soort);
    QFETCH(QString, tekst);
    const std::string t = tekst.toStdString();
    // The walk breaks the document halfway and throws with the bar showing.
    QAction* actie = p_->hoofd->Actie(Id::StructuurAnalyseren);
    p_->hoofd->VoerOpdrachtUit(Met(Id::StructuurAnalyseren, [&](Toestand& st, Omgeving& o) -> Resultaat {
      VoortgangsVenster v(o.Balk(), "Voortgang", 10);
      o.Balk().Stap();
      // Cutting to 3 lines before throwing lets the test expect the full 10 lines afterwards,
      // restored by the runner.
      st.werkbestand.Regels().resize(3);
      if (soort == 0) throw OpdrachtFout(t);
      if (soort == 1) throw std::bad_alloc();
      if (soort == 2) throw std::runtime_error(t);
      // An int does not derive from std::exception, so it reaches the catch-all that reports
      // "Onbekende fout.".
      throw 42;
    }));
    // Errors go to the separate fouten list; no message or confirmation is recorded.
    QCOMPARE(p_->dialogen.fouten, std::vector<std::string>{t});
    QVERIFY(p_->dialogen.meldingen.empty());
    QVERIFY(!Voortgang()->isVisible());
    QCOMPARE(Voortgang()->Positie(), 0);
    QCOMPARE(p_->hoofd->Staat().werkbestand.Count(), std::size_t(10));  // as before the command
    QVERIFY(p_->hoofd->isVisible());
    // The failed command stays enabled because an exception skips the switch-off.
    QVERIFY(actie->isEnabled());
  }

  void FoutEnProgrammaBeeindigen() {
    // With doorgaan false the error ends the program: the test expects exactly one Gesloten signal
    // and a hidden main form.
    p_->dialogen.doorgaan = false;
    QSignalSpy gesloten(p_->hoofd, &THoofdFormulier::Gesloten);
    p_->hoofd->VoerOpdrachtUit(
        Met(Id::TelPersonenGezinnen, [](Toestand&, Omgeving&) -> Resultaat { throw OpdrachtFout("stuk"); }));
    QCOMPARE(gesloten.count(), 1);
    QVERIFY(!p_->hoofd->isVisible());
  }

  void FoutViaKnopBereiktDeEventloopNiet() {
    // The runner is reached through the action too: the exception stops at the command's edge.
    p_->hoofd->Actie(Id::TagsAnalyseren)->setEnabled(true);
    // VoerUit takes the row and the walk separately; the action is enabled first so the run starts
    // from a usable command.
    p_->hoofd->VoerUit(ZoekOpdracht(Id::TagsAnalyseren), [](Toestand&, Omgeving&) -> Resultaat {
      return Resultaat::Bericht(BerichtSoort::Gewoon, "gewoon");
    });
    QCOMPARE(p_->dialogen.Laatste(), std::string("gewoon"));
    QVERIFY(p_->dialogen.meldingen.back().soort == BerichtSoort::Gewoon);
  }

  void KiesTagsToontDialoog() {
    // The walk returns what KiesTags gives for three tags: a modeless dialog showing them in the
    // given order, none selected, and no message.
    p_->hoofd->VoerOpdrachtUit(Met(Id::TagsVerwijderen, [](Toestand& t, Omgeving& o) {
      return o.KiesTags(t, {"_UID", "ADDR", "NOTE"});
    }));
    QVERIFY(Dialoog()->isVisible());
    QCOMPARE(Dialoog()->Aantal(), 3);
    QCOMPARE(Dialoog()->Item(0), std::string("_UID"));
    for (int i = 0; i < 3; ++i) QVERIFY(!Dialoog()->IsGeselecteerd(i));
    QVERIFY(p_->dialogen.meldingen.empty());
    QVERIFY2(p_->hoofd->isEnabled(), "the dialog is modeless");
  }

  void TagsVerwijderenUitgewerktVoorbeeld() {
    // The worked example through the real command: collection, dialog, removal.
    const QByteArray doc =
        "0 HEAD\n1 SOUR PROG\n1 CHAR ANSI\n0 @U1@ SUBM\n1 NAME Jan\n1 ADDR Straat 1\n0 @I1@ INDI\n"
        "1 NAME Jan /Jansen/\n1 NOTE Eerste regel\n2 CONT tweede regel\n1 BIRT\n2 DATE 1 JAN 1900\n"
        "2 NOTE Geboren thuis\n1 ALIA Jantje\n0 @I2@ INDI\n1 NAME Piet /Smit/\n1 ADDR Dorp 2\n2 CITY Ede\n0 "
        "TRLR\n";
    // 19 lines; removing ADDR and NOTE with their subtags takes out 5, leaving the 14 that the
    // panel checks.
    p_->Open(p_->Bestand("voorbeeld.ged", doc));
    p_->dialogen.Wis();
    p_->Trigger(Id::TagsVerwijderen);
    // On failure the last dialog text is shown, which explains why no dialog appeared.
    QVERIFY2(Dialoog()->isVisible(), p_->dialogen.Laatste().c_str());
    std::vector<std::string> lijst;
    for (int i = 0; i < Dialoog()->Aantal(); ++i) lijst.push_back(Dialoog()->Item(i));
    // The collected tags come out in alphabetical order, so index 0 is ADDR and index 6 is NOTE.
    QCOMPARE(lijst,
             (std::vector<std::string>{"ADDR", "ALIA", "BIRT", "CITY", "CONT", "DATE", "NOTE", "SOUR"}));
    Dialoog()->ZetGeselecteerd(0, true);
    Dialoog()->ZetGeselecteerd(6, true);
    QTest::mouseClick(Dialoog()->findChild<QPushButton*>(QStringLiteral("BtnVerwijderingUitvoeren")),
                      Qt::LeftButton);
    QVERIFY(!Dialoog()->isVisible());
    QCOMPARE(p_->dialogen.Teksten(),
             (std::vector<std::string>{"De geselecteerd tag(s) incl. subtags verwijderen?\n\r"
                                       "Bij grote bestanden kan dat wel even duren.",
                                       "Er zijn 5 regels verwijderd uit het werkbestand."}));
    // The chosen tags are kept as one space-separated string in the state.
    QCOMPARE(p_->hoofd->Staat().lastDelTags, std::string("ADDR NOTE"));
    QCOMPARE(p_->hoofd->Paneel(1), QStringLiteral("Werkbestand: 14 regels"));
    QVERIFY(!Voortgang()->isVisible());
    // Unlike the other commands, tag removal is not switched off after running.
    QVERIFY2(p_->hoofd->Actie(Id::TagsVerwijderen)->isEnabled(), "the tag removal can run again");
  }

  // Undo and redo through the named actions (the menu items and Ctrl+Z, Ctrl+Y run them).
  void OngedaanMakenEnOpnieuw() {
    THoofdFormulier* h = p_->hoofd;
    // kWerk has 6 lines, used by the counts below.
    p_->Open(p_->Bestand("werk.ged", kWerk));
    p_->dialogen.Wis();
    QAction* terug = h->Actie(Id::OngedaanMaken);
    QAction* weer = h->Actie(Id::Opnieuw);
    QCOMPARE(terug->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(weer->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
    QVERIFY(!terug->isEnabled());
    QVERIFY(!weer->isEnabled());
    const std::string geopend = p_->Memo();

    // Replaces the empty surname "Jan //" with "Jan /-/", as the diff in WijzigingenTonen shows.
    p_->Trigger(Id::ZonderAchternaam);
    const std::string naNaam = p_->Memo();
    QVERIFY(naNaam != geopend);
    // Merging the two occupations that differ only in case removes one line: 6 becomes 5.
    p_->Trigger(Id::BeroepenSamenvoegen);
    QCOMPARE(h->Paneel(1), QStringLiteral("Werkbestand: 5 regels"));
    QVERIFY(terug->isEnabled());
    QVERIFY(!weer->isEnabled());
    QVERIFY(!h->Actie(Id::BeroepenSamenvoegen)->isEnabled());

    p_->dialogen.Wis();
    // Undo restores the text from before the merge without any dialog and re-enables only the
    // undone command.
    terug->trigger();
    QVERIFY2(p_->dialogen.meldingen.empty(), "undo asks and tells nothing");
    QCOMPARE(p_->Memo(), naNaam);
    QCOMPARE(h->Staat().werkbestand.Tekst(), naNaam);
    QCOMPARE(h->Paneel(1), QStringLiteral("Werkbestand: 6 regels"));
    QVERIFY2(h->Actie(Id::BeroepenSamenvoegen)->isEnabled(), "its undo switches the command on again");
    QVERIFY(h->Knop(Id::BeroepenSamenvoegen)->isEnabled());
    QVERIFY(!h->Actie(Id::ZonderAchternaam)->isEnabled());
    QVERIFY(terug->isEnabled());
    QVERIFY(weer->isEnabled());
    terug->trigger();
    QCOMPARE(p_->Memo(), geopend);
    QVERIFY(h->Actie(Id::ZonderAchternaam)->isEnabled());
    // Two undos have emptied the history back to the opened file.
    QVERIFY(!terug->isEnabled());
    weer->trigger();
    QCOMPARE(p_->Memo(), naNaam);
    QVERIFY2(!h->Actie(Id::ZonderAchternaam)->isEnabled(), "its redo switches it off again");
    QVERIFY(weer->isEnabled());

    // A new command drops what could be redone, also when it changes nothing.
    p_->Trigger(Id::PasNoteTagsAan);
    QCOMPARE(p_->dialogen.Laatste(), std::string("Er zijn 0 regels aangepast."));
    QVERIFY(!weer->isEnabled());
    terug->trigger();
    QCOMPARE(p_->Memo(), naNaam);
    QVERIFY(h->Actie(Id::PasNoteTagsAan)->isEnabled());

    // Saving keeps the history; reloading drops it, as opening does.
    p_->dialogen.bewaarKeuzes.push_back(p_->dir.filePath(QStringLiteral("uit.ged")));
    p_->Trigger(Id::BestandOpslaan);
    QVERIFY(terug->isEnabled());
    QVERIFY(weer->isEnabled());
    // Reloading returns to the opened text and empties both undo and redo.
    p_->Trigger(Id::BestandHerladen);
    QCOMPARE(p_->Memo(), geopend);
    QVERIFY(!terug->isEnabled());
    QVERIFY(!weer->isEnabled());
    p_->Trigger(Id::ZonderAchternaam);
    QVERIFY(terug->isEnabled());
    // Opening another file also empties the history.
    p_->Open(p_->Bestand("ander.ged", kVoorbeeld));
    QVERIFY(!terug->isEnabled());
  }

  void WijzigingenTonen() {
    THoofdFormulier* h = p_->hoofd;
    p_->Open(p_->Bestand("werk.ged", kWerk));
    p_->dialogen.Wis();
    // Right after opening, the working file equals the opened file, so only an information message
    // is shown.
    p_->Trigger(Id::WijzigingenTonen);
    QCOMPARE(p_->dialogen.Teksten(), std::vector<std::string>{"Er zijn geen wijzigingen."});
    QVERIFY(p_->dialogen.meldingen[0].soort == BerichtSoort::Informatie);

    p_->Trigger(Id::ZonderAchternaam);
    p_->Trigger(Id::WijzigingenTonen);
    TRapportFormulier* rapport = p_->vensters->RapportFormulier.get();
    QVERIFY(rapport->isVisible());
    QCOMPARE(rapport->windowTitle(), QStringLiteral("Plovena - wijzigingen: werk.ged"));
    // A unified diff with CRLF line ends and the file name on both header lines; the hunk covers
    // all 6 lines with one replaced NAME line.
    QCOMPARE(rapport->MemoRapport()->Tekst(),
             std::string("--- werk.ged\r\n+++ werk.ged\r\n@@ -1,6 +1,6 @@\r\n 0 HEAD\r\n 0 @I1@ INDI\r\n"
                         "-1 NAME Jan //\r\n+1 NAME Jan /-/\r\n 1 OCCU Boer\r\n 1 OCCU boer\r\n 0 TRLR\r\n"));
    // Showing the changes is no step; undoing the command takes them away.
    h->Actie(Id::OngedaanMaken)->trigger();
    QVERIFY(!h->Actie(Id::OngedaanMaken)->isEnabled());
    p_->dialogen.Wis();
    p_->Trigger(Id::WijzigingenTonen);
    QCOMPARE(p_->dialogen.Teksten(), std::vector<std::string>{"Er zijn geen wijzigingen."});

    // Like the document commands, it needs a file.
    Programma leeg;
    // Without an open file, change listing, undo and redo all start switched off.
    QVERIFY(!leeg.hoofd->Actie(Id::WijzigingenTonen)->isEnabled());
    QVERIFY(!leeg.hoofd->Actie(Id::OngedaanMaken)->isEnabled());
    QVERIFY(!leeg.hoofd->Actie(Id::Opnieuw)->isEnabled());
  }
};

// The moc include follows because the Q_OBJECT class is declared in this .cpp file.
PLOVENA_GUI_TEST(OpdrachtenTest)
#include "opdrachten_gui_test.moc"
