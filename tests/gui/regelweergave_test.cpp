#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <cmath>
#include <random>

#include "gui_test.h"
#include "ui/regelweergave.h"
#include "ui/zoeken.h"

using namespace plovena;
using namespace plovena::test;

namespace {
Regellijst Lijst(std::initializer_list<std::string_view> regels) {
  Regellijst l;
  for (auto r : regels) l.VoegToe(r);
  return l;
}

// 300 lines of every kind across many blocks of lines: ASCII, letters of two and four bytes
// (one and two units), a lone byte, empty lines.
Regellijst Gemengd() {
  const std::string_view soorten[] = {"0 HEAD",
                                      "1 NAME Ren\xc3\xa9 /Dani\xc3\xabls/",
                                      "",
                                      "2 NOTE \xf0\x9f\x98\x80\xf0\x9f\x98\x80",
                                      "1 PLAC Z\xe9",
                                      "x"};
  Regellijst l;
  for (std::size_t i = 0; i < 300; ++i) l.VoegToe(soorten[(i * i + i / 7) % 6]);
  return l;
}
}  // namespace

class RegelweergaveTest : public QObject {
  Q_OBJECT
 private slots:
  void TekstvormEnPosities() {
    Regelweergave v;
    v.ZetRegels(Lijst({"0 HEAD", "", "1 SOUR X"}));
    QCOMPARE(v.Tekst(), std::string("0 HEAD\r\n\r\n1 SOUR X\r\n"));
    QCOMPARE(v.TekstLengte(), std::size_t(20));
    QCOMPARE(v.RegelVanPositie(0), std::size_t(0));
    QCOMPARE(v.RegelVanPositie(7), std::size_t(0));  // the LF of line 0
    QCOMPARE(v.RegelVanPositie(8), std::size_t(1));
    QCOMPARE(v.RegelVanPositie(10), std::size_t(2));
    QCOMPARE(v.RegelVanPositie(20), std::size_t(3));
  }

  void SelectieInTekstposities() {
    Regelweergave v;
    v.ZetRegels(Lijst({"0 HEAD", "1 SOUR X"}));
    v.ZetSelectie(2, 10);
    QCOMPARE(v.SelStart(), std::size_t(2));
    QCOMPARE(v.SelLength(), std::size_t(10));
    QCOMPARE(v.GeselecteerdeTekst(), QStringLiteral("HEAD\r\n1 SO"));
    v.ZetSelectie(100, 5);  // past the end: clamped
    QCOMPARE(v.SelStart(), v.TekstLengte());
    QCOMPARE(v.SelLength(), std::size_t(0));
    v.SelecteerAlles();
    QCOMPARE(v.SelLength(), v.TekstLengte());
    QCOMPARE(v.GeselecteerdeTekst(), QStringLiteral("0 HEAD\r\n1 SOUR X\r\n"));
    v.ZetRegels(Lijst({"nieuw"}));
    QCOMPARE(v.SelLength(), std::size_t(0));  // a new text drops the selection
  }

  void KopieerSelectie() {
    Regelweergave v;
    v.ZetRegels(Lijst({"1 NAME Ren\xc3\xa9", "2 GIVN x"}));
    QApplication::clipboard()->setText(QStringLiteral("oud"));
    v.KopieerSelectie();  // nothing selected: nothing copied
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("oud"));
    v.SelecteerAlles();
    v.KopieerSelectie();
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("1 NAME René\r\n2 GIVN x\r\n"));
  }

  void Decodering() {
    // Until a document's set is known: valid UTF-8 as UTF-8; a lone byte of another code page as
    // Windows-1252.
    Regelweergave v;
    v.ZetRegels(Lijst({"Ren\xc3\xa9 \xf0\x9f\x98\x80!", "Ren\xe9 \x80 \xc3", "ASCII"}));
    v.SelecteerAlles();
    QCOMPARE(v.GeselecteerdeTekst(), QString::fromUtf8("René \xf0\x9f\x98\x80!\r\nRené € Ã\r\nASCII\r\n"));
    QCOMPARE(v.RegelBegin(1), std::size_t(10));  // the emoji is two units
  }

  void SelectieVanMeerbyteTekens() {
    Regelweergave v;
    v.ZetRegels(Lijst({"a\xc3\xa9z"}));
    v.ZetSelectie(1, 1);  // é: two bytes, one character
    QCOMPARE(v.GeselecteerdeTekst(), QString::fromUtf8("é"));
  }

  void SchuivenEnToetsen() {
    Regelweergave v;
    v.resize(300, 200);
    Regellijst veel;
    for (int i = 0; i < 1000; ++i) veel.VoegToe(std::string(i % 7 == 0 ? 300 : 10, 'x'));
    v.ZetRegels(veel);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QVERIFY2(v.verticalScrollBar()->maximum() > 900, "a scroll range over the lines");
    QVERIFY2(v.horizontalScrollBar()->maximum() > 200, "a scroll range over the longest line");
    QTest::keyClick(&v, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(v.verticalScrollBar()->value(), v.verticalScrollBar()->maximum());
    QTest::keyClick(&v, Qt::Key_PageUp);
    QCOMPARE(v.verticalScrollBar()->value(), v.verticalScrollBar()->maximum() - v.ZichtbareRegels());
    QTest::keyClick(&v, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(v.verticalScrollBar()->value(), 0);
    QTest::keyClick(&v, Qt::Key_Down, Qt::ControlModifier);  // scrolls; the caret stays
    QCOMPARE(v.EersteZichtbareRegel(), std::size_t(1));
    QCOMPARE(v.Cursor(), std::size_t(0));
    // A selection far down is scrolled into view.
    v.ZetSelectie(v.RegelBegin(800), 3);
    const std::size_t eerste = v.EersteZichtbareRegel();
    QVERIFY2(eerste <= 800 && 800 < eerste + static_cast<std::size_t>(v.ZichtbareRegels()),
             qPrintable(QStringLiteral("eerste zichtbare regel %1").arg(eerste)));
    QVERIFY(!v.grab().isNull());  // paints the selection without trouble
  }

  void SlepenSelecteert() {
    Regelweergave v;
    v.resize(300, 200);
    v.ZetRegels(Lijst({"0123456789", "abcdefghij"}));
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const int lh = v.fontMetrics().height();
    QTest::mousePress(v.viewport(), Qt::LeftButton, {}, QPoint(2, lh / 2));
    QMouseEvent beweeg(QEvent::MouseMove, QPointF(v.viewport()->width() - 5, lh + lh / 2),
                       v.viewport()->mapToGlobal(QPointF(v.viewport()->width() - 5, lh + lh / 2)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v.viewport(), &beweeg);
    QTest::mouseRelease(v.viewport(), Qt::LeftButton, {}, QPoint(v.viewport()->width() - 5, lh + lh / 2));
    QCOMPARE(v.SelStart(), std::size_t(0));
    QCOMPARE(v.GeselecteerdeTekst(), QStringLiteral("0123456789\r\nabcdefghij"));
  }

  void GeenContextmenu() {
    Regelweergave v;
    v.show();
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    e.ignore();
    QApplication::sendEvent(v.viewport(), &e);
    QVERIFY2(e.isAccepted(), "the request is handled by the view itself");
    QVERIFY(QApplication::activePopupWidget() == nullptr);
  }

  void PositiesOverBlokken() {
    // Every position the view gives must be the one counted line by line from the decoded
    // text, in whatever order it is asked. Also for a loaded text (lines one after the other
    // with their line ends between), long runs of ASCII with one other byte at a line's first or
    // last place, and lines put in elsewhere in memory.
    std::string geladen;
    for (std::size_t i = 0; i < 700; ++i) {
      geladen += i % 97 == 5   ? "1 NAME Ren\xc3\xa9"
                 : i % 89 == 7 ? "\xe9 PLAC"
                 : i % 13 == 0 ? ""
                               : "2 DATE 1 JAN 1900";
      geladen += i % 3 ? "\r\n" : "\n";
    }
    Regellijst los = Regellijst::UitBuffer(geladen);
    for (std::size_t i = 40; i < 700; i += 111) los.Vervang(i, i % 2 ? "1 SEX M" : "1 SEX \xc3\xa9");
    for (std::size_t i = 300; i < 700; i += 131) los.Vervang(i, "");  // an empty line from elsewhere
    // Lines cut short leave a byte of another kind between two lines of ASCII.
    std::string metGat;
    for (std::size_t i = 0; i < 300; ++i)
      metGat += i % 7 == 3    ? "2 PLAC Ren\xe9\n"
                : i % 11 == 5 ? "\xc3\xa9\n"
                : i % 11 == 4 ? "\n"
                              : "2 DATE 1900\n";
    Regellijst gat = Regellijst::UitBuffer(metGat);
    for (std::size_t i = 3; i < 300; i += 7) gat.Regels()[i] = gat[i].substr(0, gat[i].size() - 1);
    // And an empty line that points past the line after it, which holds another byte.
    for (std::size_t i = 15; i < 290; i += 11) gat.Regels()[i] = gat[i + 2].substr(0, 0);
    for (const Regellijst& l : {Gemengd(), Regellijst::UitBuffer(geladen), los, gat}) {
      auto Controleer = [&](Regelweergave& v, const std::function<std::size_t(std::string_view)>& eenheden) {
        std::vector<std::size_t> begin{0};
        for (std::size_t i = 0; i < l.Count(); ++i) begin.push_back(begin.back() + eenheden(l[i]) + 2);
        QCOMPARE(v.TekstLengte(), begin.back());
        for (std::size_t i = l.Count() + 1; i-- > 0;) QCOMPARE(v.RegelBegin(i), begin[i]);  // backwards
        for (std::size_t i = 0; i <= l.Count(); i += 37) QCOMPARE(v.RegelBegin(i), begin[i]);
        for (std::size_t i = 0; i < l.Count(); ++i) QCOMPARE(v.RegelBegin(i), begin[i]);
        std::size_t regel = 0;
        for (std::size_t pos = 0; pos <= begin.back() + 1; ++pos) {
          while (regel < l.Count() && begin[regel + 1] <= pos) ++regel;
          QCOMPARE(v.RegelVanPositie(pos), regel);
        }
        // A search's walk: each line as shown, then where the next one begins.
        std::u16string tekst;
        for (std::size_t i = 0; i < l.Count(); ++i) {
          QCOMPARE(v.RegelBegin(i), tekst.size());
          v.VoegWeergaveToe(i, tekst);
          tekst += u"\r\n";
        }
        QCOMPARE(tekst.size(), begin.back());
        v.ZetSelectie(begin[60] + 1, begin[130] - begin[60]);  // over two block edges
        QCOMPARE(v.GeselecteerdeTekst(),
                 QString::fromStdU16String(tekst.substr(begin[60] + 1, begin[130] - begin[60])));
      };
      Regelweergave v;
      v.ZetRegels(l);
      Controleer(v, [](std::string_view r) {
        std::u16string u(r.size(), u'\0');
        return static_cast<std::size_t>(OntcijferGemengd(r, u.data()) - u.data());
      });
      const Decodeerder utf8(Tekenset::Utf8);
      v.ZetRegels(l, utf8);
      Controleer(v, [&](std::string_view r) {
        std::u16string u;
        utf8.VoegToe(r, u);
        return u.size();
      });
    }
  }

  void MetenNaEenBewerking() {
    // After an edit the view measures only the lines it put in; every position, the longest
    // line and the length must be what a whole measure gives, forward and back, over two passes
    // and across block edges. A record that does not lead from the lines shown is measured whole.
    Regellijst voor = Gemengd();
    const std::string lang = "1 NOTE " + std::string(500, 'a') + "\xc3\xa9";
    Bewerking b;
    Wijziging& een = b.NieuwePas();
    een.Verwijderd(0, voor[0]);
    een.Ingevoegd(1, voor.Berg("1 NAME \xc3\xa9\xc3\xa9n"));
    for (std::size_t i = 60; i < 70; ++i) een.Verwijderd(i, voor[i]);  // over a block edge
    een.Ingevoegd(128, voor.Berg(lang));
    een.Ingevoegd(128, voor.Berg("2 CONT x"));
    een.Verwijderd(299, voor[299]);
    Regellijst tussen = voor;
    een.VoerOpnieuwUit(tussen);
    Wijziging& twee = b.NieuwePas();
    twee.Verwijderd(5, tussen[5]);
    twee.Verwijderd(6, tussen[6]);
    twee.Ingevoegd(7, tussen.Berg("\xe9\xe9"));
    twee.Ingevoegd(tussen.Count(), tussen.Berg("0 TRLR"));
    Regellijst na = voor;
    b.VoerOpnieuwUit(na);

    const Decodeerder utf8(Tekenset::Utf8);
    auto Zoals = [&](const Regelweergave& v, const Regellijst& l) {
      Regelweergave heel;
      heel.resize(v.size());
      heel.ZetRegels(l, utf8);
      QCOMPARE(v.Regels().Count(), l.Count());
      QCOMPARE(v.TekstLengte(), heel.TekstLengte());
      for (std::size_t i = 0; i <= l.Count(); ++i) QCOMPARE(v.RegelBegin(i), heel.RegelBegin(i));
      QCOMPARE(v.horizontalScrollBar()->maximum(), heel.horizontalScrollBar()->maximum());
    };
    Regelweergave v;
    v.resize(300, 200);
    v.ZetRegels(voor, utf8);
    v.ZetRegels(na, b, false);
    Zoals(v, na);
    QCOMPARE(v.LaatstGemeten(), std::size_t(5));  // only the lines put in
    v.ZetRegels(voor, b, true);
    Zoals(v, voor);
    QCOMPARE(v.LaatstGemeten(), std::size_t(14));  // back, the lines it removed
    v.ZetRegels(na, b, false);
    v.ZetRegels(tussen, b, true);  // not what b leads to: measured whole
    Zoals(v, tussen);
    QCOMPARE(v.LaatstGemeten(), tussen.Count());
    v.ZetRegels(na, b, false);
    Zoals(v, na);
    QCOMPARE(v.LaatstGemeten(), na.Count());
  }

  void DelenNaBewerkingen() {
    // An edit takes over the parts of the measure it did not touch and counts the touched ones
    // from what it removed and put in. After every edit, undo and redo, also of a measure that
    // earlier edits cut into parts of other sizes, every position, the length and the longest
    // line must be what a whole measure gives, and only the lines put in may be decoded.
    const Decodeerder utf8(Tekenset::Utf8);
    const std::string lang(70000, 'L');  // kept apart by the index; the longest line
    const std::string soorten[] = {
        "2 DATE 1900",  "1 NAME Ren\xc3\xa9 /\xc3\x89\xc3\xa9n/", "",  "\xf0\x9f\x98\x80 x",
        "\xe9\xe9\xe9", "1 PLAC " + std::string(90, 'p'),         lang};
    // A change of one pass: at positie (in the list before the pass) weg lines go and the lines
    // of soorten named in erin come.
    struct Stap {
      std::size_t positie, weg;
      std::vector<int> erin;
    };
    using Pas = std::vector<Stap>;
    auto Maak = [&](Bewerking& b, const std::vector<Pas>& passen, Regellijst& lijst) {
      for (const Pas& pas : passen) {
        Wijziging& w = b.NieuwePas();
        for (const Stap& s : pas) {
          for (std::size_t j = 0; j < s.weg; ++j) w.Verwijderd(s.positie + j, lijst[s.positie + j]);
          for (int k : s.erin) w.Ingevoegd(s.positie + s.weg, lijst.Berg(soorten[k]));
        }
        w.VoerOpnieuwUit(lijst);
      }
    };
    auto Zoals = [&](const Regelweergave& v, const Regellijst& l, std::size_t erin, const char* wat) {
      Regelweergave heel;
      heel.resize(v.size());
      heel.ZetRegels(l, utf8);
      QVERIFY2(v.Regels().Count() == l.Count(), wat);
      QVERIFY2(v.TekstLengte() == heel.TekstLengte(), wat);
      for (std::size_t i = 0; i <= l.Count(); ++i) {
        const std::size_t begin = heel.RegelBegin(i);
        if (v.RegelBegin(i) != begin || (i > 0 && v.RegelVanPositie(begin - 1) != i - 1) ||
            (i < l.Count() && v.RegelVanPositie(begin) != i))
          QFAIL(qPrintable(QStringLiteral("%1: regel %2").arg(wat).arg(i)));
      }
      QVERIFY2(v.horizontalScrollBar()->maximum() == heel.horizontalScrollBar()->maximum(), wat);
      QVERIFY2(v.LaatstGemeten() == erin, wat);  // not measured whole
    };
    auto Basis = [&](std::size_t n) {
      Regellijst l;
      for (std::size_t i = 0; i < n; ++i) l.VoegToe(soorten[(i * i + i / 5) % 6]);
      return l;
    };
    struct Geval {
      const char* naam;
      std::size_t regels;
      std::vector<Pas> passen;
    };
    const std::vector<Geval> gevallen = {
        {"randen van delen",
         300,
         {{{63, 1, {}}, {64, 1, {1}}, {127, 0, {4, 4}}, {128, 2, {}}, {192, 1, {0}}}}},
        {"over delen heen weg", 300, {{{10, 190, {}}}}},
        {"alles weg", 300, {{{0, 300, {}}}}},
        {"alles weg en nieuw", 130, {{{0, 130, {3, 0}}}}},
        {"achteraan erbij", 200, {{{200, 0, {0, 1, 2}}}}},
        {"in een lege lijst", 0, {{{0, 0, {1, 0, 6}}}}},
        {"de langste erbij en weg", 150, {{{70, 0, {6}}}, {{70, 1, {}}}}},
        {"een deel vol en meer",
         300,
         {{{65, 0, std::vector<int>(150, 1)}, {250, 3, std::vector<int>(70, 4)}}}},
        {"twee passen over elkaars regels",
         300,
         {{{5, 2, {4, 4, 4}}, {64, 0, {1}}}, {{6, 3, {0}}, {65, 1, {}}, {300, 1, {}}}}},
    };
    for (const Geval& g : gevallen) {
      const Regellijst voor = Basis(g.regels);
      Regellijst na = voor;
      Bewerking b;
      Maak(b, g.passen, na);
      std::size_t erin = 0, eruit = 0;
      for (const Wijziging& w : b.Passen()) {
        erin += w.AantalIngevoegd();
        eruit += w.AantalVerwijderd();
      }
      Regelweergave v;
      v.resize(300, 200);
      v.ZetRegels(voor, utf8);
      v.ZetRegels(na, b, false);
      Zoals(v, na, erin, g.naam);
      v.ZetRegels(voor, b, true);
      Zoals(v, voor, eruit, g.naam);
      v.ZetRegels(na, b, false);
      Zoals(v, na, erin, g.naam);
    }

    // A record that does not lead from the lines shown to the lines given, though its counts
    // fit, is not taken over: the lines are measured whole.
    {
      const Regellijst voor = Basis(200);
      Regellijst ander = voor;
      ander.Vervang(100, soorten[1]);  // another line where the record takes one out
      Regellijst na = ander, na2 = voor;
      Bewerking b, b2;
      Maak(b, {{{100, 1, {0}}}}, na);
      Maak(b2, {{{100, 1, {0}}}}, na2);
      Regelweergave v;
      v.ZetRegels(voor, utf8);
      v.ZetRegels(na, b, false);
      Zoals(v, na, na.Count(), "andere regels eruit");
      v.ZetRegels(voor, utf8);
      v.ZetRegels(na, b2, false);  // the lines b2 put in are not those of na
      Zoals(v, na, na.Count(), "andere regels erin");
      // The same for an edit with a block in most parts.
      Pas dicht;
      for (std::size_t p = 0; p < 200; p += 4) dicht.push_back({p, 1, {0}});
      Regellijst na3 = ander, na4 = voor;
      Bewerking b3, b4;
      Maak(b3, {dicht}, na3);
      Maak(b4, {dicht}, na4);
      v.ZetRegels(voor, utf8);
      v.ZetRegels(na3, b3, false);
      Zoals(v, na3, na3.Count(), "andere regels eruit, dicht");
      v.ZetRegels(voor, utf8);
      v.ZetRegels(na3, b4, false);
      Zoals(v, na3, na3.Count(), "andere regels erin, dicht");
    }

    // A walk of edits, each on the measure the ones before left, then undone and done again;
    // every third edit has a block every few lines, which touches most parts.
    std::mt19937 kans(30);
    auto Tot = [&](std::size_t n) { return static_cast<std::size_t>(kans() % (n + 1)); };
    std::vector<Regellijst> lijsten{Basis(400)};
    std::vector<Bewerking> stappen;
    Regelweergave v;
    v.resize(300, 200);
    v.ZetRegels(lijsten[0], utf8);
    for (int stap = 0; stap < 60; ++stap) {
      Regellijst lijst = lijsten.back();
      std::vector<Pas> passen(1 + Tot(1));
      for (Pas& pas : passen) {
        const std::size_t n = lijst.Count();
        const bool dicht = stap % 3 == 0;  // as a command that merges or removes lines
        for (std::size_t p = Tot(6); p <= n; p += 1 + Tot(dicht ? 4 : n / 3 + 1)) {
          Stap s{p, std::min(n - p, Tot(3) || dicht ? Tot(2) : Tot(80)), {}};
          const std::size_t k = Tot(3) || dicht ? Tot(2) : Tot(100);
          for (std::size_t j = 0; j < k; ++j) s.erin.push_back(static_cast<int>(Tot(40) ? Tot(5) : 6));
          p += s.weg;
          pas.push_back(std::move(s));
        }
        Regellijst tussen = lijst;
        Bewerking een;
        Maak(een, {pas}, tussen);
        lijst = tussen;
      }
      Bewerking b;
      Regellijst na = lijsten.back();
      Maak(b, passen, na);
      std::size_t erin = 0;
      for (const Wijziging& w : b.Passen()) erin += w.AantalIngevoegd();
      v.ZetRegels(na, b, false);
      Zoals(v, na, erin, "een stap");
      if (QTest::currentTestFailed()) return;
      lijsten.push_back(na);
      stappen.push_back(std::move(b));
    }
    for (std::size_t s = stappen.size(); s-- > 0;) {
      std::size_t eruit = 0;
      for (const Wijziging& w : stappen[s].Passen()) eruit += w.AantalVerwijderd();
      v.ZetRegels(lijsten[s], stappen[s], true);
      Zoals(v, lijsten[s], eruit, "ongedaan");
      if (QTest::currentTestFailed()) return;
    }
    for (std::size_t s = 0; s < stappen.size(); ++s) {
      std::size_t erin = 0;
      for (const Wijziging& w : stappen[s].Passen()) erin += w.AantalIngevoegd();
      v.ZetRegels(lijsten[s + 1], stappen[s], false);
      Zoals(v, lijsten[s + 1], erin, "opnieuw");
      if (QTest::currentTestFailed()) return;
    }
  }

  void LaterGemeten() {
    // A view measured Later must answer every position, the text length, the scroll range and
    // a search as one measured at once, in whatever order it is first asked, also far past the
    // lines measured so far, and where the longest line in bytes is not the widest. ANSEL, whose
    // lone marks take two units a byte, is measured at once.
    const std::string_view soorten[] = {"2 DATE 1900", "1 NAME Ren\xc3\xa9 /\xc3\x89\xc3\xa9n/", "",
                                        "\xf0\x9f\x98\x80 x"};
    Regellijst l;
    for (std::size_t i = 0; i < 50000; ++i) l.VoegToe(soorten[(i * i + i / 5) % 4]);
    l.Vervang(20, std::string(60, 'x'));
    std::string breed;
    for (int i = 0; i < 40; ++i) breed += "\xc3\xa9";
    l.Vervang(21, breed);                      // more bytes, fewer units
    l.Vervang(40000, std::string(70, 'y'));    // the widest in UTF-8, far down
    l.Vervang(45000, std::string(50, '\xe1'));  // lone ANSEL marks: the widest there
    for (Tekenset set : {Tekenset::Utf8, Tekenset::Windows1252, Tekenset::Ansel}) {
      const Decodeerder d(set);
      Regelweergave nu;
      nu.resize(300, 200);
      nu.ZetRegels(l, d);
      for (int eerst = 0; eerst < 4; ++eerst) {
        Regelweergave later;
        later.resize(300, 200);
        later.ZetRegels(l, d, Regelweergave::Meting::Later);
        QCOMPARE(later.horizontalScrollBar()->maximum(), nu.horizontalScrollBar()->maximum());
        switch (eerst) {
          case 0:
            QCOMPARE(later.RegelVanPositie(nu.TekstLengte() - 1), l.Count() - 1);
            break;
          case 1:
            QCOMPARE(later.RegelBegin(45000), nu.RegelBegin(45000));
            break;
          case 2:
            QCOMPARE(ZoekInWeergave(later, 0, u"yyy", false), ZoekInWeergave(nu, 0, u"yyy", false));
            break;
          default:
            QVERIFY(!later.grab().isNull());
        }
        QCOMPARE(later.TekstLengte(), nu.TekstLengte());
        for (std::size_t i = 0; i <= l.Count(); ++i) {
          const std::size_t begin = nu.RegelBegin(i);
          if (later.RegelBegin(i) != begin || (i > 0 && later.RegelVanPositie(begin - 1) != i - 1))
            QFAIL(qPrintable(QStringLiteral("set %1, eerst %2: regel %3").arg(int(set)).arg(eerst).arg(i)));
        }
      }
    }
  }

  void EenMaatVoorVerfEnPlaats() {
    // A font whose advance is fractional: column N must be selected, hit by the mouse and
    // counted where the text run paints it, however far right N lies.
    Regelweergave v;
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(12);
    v.setFont(f);
    const double voortgang = QFontMetricsF(v.font()).horizontalAdvance(QStringLiteral("MMMMMMMMMM")) / 10;
    if (voortgang == std::floor(voortgang)) QSKIP("no font with a fractional advance here");
    std::string lang;
    for (int i = 0; i < 260; ++i) lang += static_cast<char>('a' + (i * 7) % 26);
    lang += " einde";
    v.ZetRegels(Lijst({"0 HEAD", lang, "1 NOTE kort"}));
    v.resize(420, 200);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const QString regel = QString::fromStdString(lang);
    const std::size_t b = v.RegelBegin(1);
    // Where column n is painted when the view starts at column k: the text run from k.
    auto Geverfd = [&](int k, int n) {
      QTextLayout layout(regel.mid(k), v.font(), v.viewport());
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      return v.Rechthoek(b + k, b + k).left() + layout.lineAt(0).cursorToX(n - k);
    };
    QScrollBar* h = v.horizontalScrollBar();
    for (int k : {0, 37, h->maximum()}) {
      h->setValue(k);
      for (int n = k; n <= regel.size(); ++n) {
        const double x = Geverfd(k, n);
        if (x > v.viewport()->width()) break;
        QVERIFY2(std::abs(v.Rechthoek(b + n, b + n + 1).left() - x) < 0.5,
                 qPrintable(QStringLiteral("kolom %1 van %2: %3 tegen %4")
                                .arg(n)
                                .arg(k)
                                .arg(v.Rechthoek(b + n, b + n + 1).left())
                                .arg(x)));
        if (n % 9 == 0) {  // a click a third into the column lands before it
          QTest::mouseClick(v.viewport(), Qt::LeftButton, {},
                            QPoint(static_cast<int>(x + voortgang / 3), v.fontMetrics().height() * 3 / 2));
          QCOMPARE(v.Cursor(), b + static_cast<std::size_t>(n));
        }
      }
    }
    // The scroll range reaches the end of the longest line, and a match at the right edge is
    // brought whole into view.
    h->setValue(h->maximum());
    QVERIFY(Geverfd(h->maximum(), regel.size()) <= v.viewport()->width());
    h->setValue(0);
    const int kolom = v.ZichtbareKolommen() - 3;
    v.ZetSelectie(b + kolom, 8);
    QVERIFY2(h->value() > 0, "scrolled sideways");
    QVERIFY(Geverfd(h->value(), kolom) >= 0);
    QVERIFY(Geverfd(h->value(), kolom + 8) <= v.viewport()->width());
  }

  void CursorEnToetsenbord() {
    Regelweergave v;
    v.resize(300, 120);
    Regellijst l = Lijst({"0 HEAD", "1 SOUR PLOVENA", "", "2 NOTE \xf0\x9f\x98\x80x"});
    for (int i = 0; i < 200; ++i) l.VoegToe("1 NOTE regel");
    v.ZetRegels(l);
    v.show();
    v.activateWindow();
    v.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    auto Toets = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(&v, k, m); };
    // The caret is painted where it stands.
    Toets(Qt::Key_Down);
    Toets(Qt::Key_End);
    QCOMPARE(v.Cursor(), v.RegelBegin(1) + 14);
    const QRectF c = v.Rechthoek(v.Cursor(), v.Cursor());
    QVERIFY(v.hasFocus());
    const QImage beeld = v.viewport()->grab().toImage();
    QCOMPARE(beeld.pixelColor(static_cast<int>(c.left()), static_cast<int>(c.center().y())),
             v.palette().color(QPalette::Text));
    // Up and Down keep the column over a shorter line; Shift extends from the anchor.
    Toets(Qt::Key_Down);
    QCOMPARE(v.Cursor(), v.RegelBegin(2));
    Toets(Qt::Key_Down);
    QCOMPARE(v.Cursor(), v.RegelBegin(3) + 10);  // its end: the pair counts two units
    Toets(Qt::Key_Home);
    Toets(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(v.GeselecteerdeTekst(), QStringLiteral("2"));
    Toets(Qt::Key_End, Qt::ShiftModifier);
    Toets(Qt::Key_Left, Qt::ShiftModifier);
    Toets(Qt::Key_Left, Qt::ShiftModifier);  // over both units of the pair
    QCOMPARE(v.GeselecteerdeTekst(), QStringLiteral("2 NOTE "));
    Toets(Qt::Key_Up, Qt::ShiftModifier);
    Toets(Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(v.GeselecteerdeTekst(), QStringLiteral("PLOVENA\r\n\r\n"));
    // Ctrl+Insert copies the selection (the whole-text copy is the window's own command).
    QApplication::clipboard()->clear();
    Toets(Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("PLOVENA\r\n\r\n"));
    // Without Shift a move drops the selection; Left at a line's start goes to the end before.
    Toets(Qt::Key_Home);
    QCOMPARE(v.SelLength(), std::size_t(0));
    Toets(Qt::Key_Left);
    QCOMPARE(v.Cursor(), v.RegelBegin(0) + 6);
    Toets(Qt::Key_Right);
    QCOMPARE(v.Cursor(), v.RegelBegin(1));
    // Pages move the caret a page and keep it in sight; Ctrl+End and Ctrl+Home the whole text.
    Toets(Qt::Key_PageDown);
    Toets(Qt::Key_PageDown, Qt::ShiftModifier);
    const std::size_t regel = v.RegelVanPositie(v.Cursor());
    QCOMPARE(regel, std::size_t(1 + 2 * v.ZichtbareRegels()));
    QVERIFY(regel >= v.EersteZichtbareRegel() && regel < v.EersteZichtbareRegel() + v.ZichtbareRegels());
    QCOMPARE(v.SelStart(), v.RegelBegin(1 + v.ZichtbareRegels()));
    Toets(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(v.Cursor(), v.TekstLengte() - 2);
    QCOMPARE(v.EersteZichtbareRegel(), l.Count() - v.ZichtbareRegels());
    Toets(Qt::Key_PageUp);
    QCOMPARE(v.RegelVanPositie(v.Cursor()), l.Count() - 1 - v.ZichtbareRegels());
    Toets(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(v.Cursor(), std::size_t(0));
    QCOMPARE(v.EersteZichtbareRegel(), std::size_t(0));
  }

  void BuitenEenBedektStuk() {
    // A window over the view: the range goes to the nearest free rows; where no scroll can
    // bring it out (the first line, a window over the top), the view says so.
    Regelweergave v;
    v.resize(300, 300);
    Regellijst l;
    for (int i = 0; i < 100; ++i) l.VoegToe("1 NOTE regel " + std::to_string(i));
    v.ZetRegels(l);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const int lh = v.fontMetrics().height();
    const QRect midden(0, v.viewport()->height() / 2 - 2 * lh, v.viewport()->width(), 4 * lh);
    for (std::size_t i : {50, 51, 10, 90, 3}) {
      const std::size_t b = v.RegelBegin(i);
      QVERIFY(v.MaakZichtbaar(b + 2, b + 6, midden));
      const QRect r = v.Rechthoek(b + 2, b + 6).toAlignedRect();
      QVERIFY2(!r.intersects(midden) && v.viewport()->rect().contains(r), qPrintable(QString::number(i)));
    }
    v.verticalScrollBar()->setValue(0);
    QVERIFY(!v.MaakZichtbaar(0, 4, QRect(0, 0, v.viewport()->width(), 3 * lh)));
  }

  void MiljoenRegels() {
    // Showing a big document copies only the line views.
    Regellijst veel;
    veel.Regels().reserve(1000000);
    for (int i = 0; i < 1000000; ++i) veel.VoegToe("2 DATE 12 MAR 1890");
    Regelweergave v;
    v.resize(400, 300);
    v.ZetRegels(veel);
    QCOMPARE(v.TekstLengte(), std::size_t(20) * 1000000);
    QCOMPARE(v.RegelVanPositie(v.TekstLengte() - 1), std::size_t(999999));
    QVERIFY(!v.grab().isNull());
  }
};

PLOVENA_GUI_TEST(RegelweergaveTest)
#include "regelweergave_test.moc"
