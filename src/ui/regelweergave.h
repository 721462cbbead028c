#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/regellijst.h"
#include "document/tekenset.h"
#include "document/wijziging.h"
#include "ui/regelmaat.h"

namespace plovena {

// A read-only view of a list of lines that paints only the visible lines straight from the
// list. It keeps its own copy of the list (a snapshot that shares the document's views until
// either side changes), so a later change of the document shows only when the view is given
// the new list.
//
// Positions (selection start and length) count UTF-16 units of the displayed text form: every
// line decoded, followed by CR LF (two units). Tekst() is the bytes of that form, undecoded.
class Regelweergave : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit Regelweergave(QWidget* ouder = nullptr);

  // Shows the lines; the selection goes back to the top, as when a memo gets a new text.
  void ZetRegels(Regellijst regels);
  // The same with a document's own decoder, measured once.
  void ZetRegels(Regellijst regels, const Decodeerder& d);
  // When the lines are measured: all of them now, or (Later) only the longest line now and the
  // places of the lines as far as they are shown or asked for, which spares a long report a
  // pass over all its bytes before it shows. What the view shows and answers is the same.
  enum class Meting { Nu, Later };
  void ZetRegels(Regellijst regels, const Decodeerder& d, Meting meting);
  // The same after an edit of the lines shown: b leads from them to regels (taken back when
  // terug). Only the lines the edit put in are measured; a record that does not lead from the
  // lines shown to regels has them all measured.
  void ZetRegels(Regellijst regels, const Bewerking& b, bool terug);
  // How many lines the last of these measured: all, or after an edit the ones it put in.
  std::size_t LaatstGemeten() const { return gemeten_; }
  const Regellijst& Regels() const { return regels_; }
  std::string Tekst() const { return regels_.Tekst(); }
  std::size_t TekstLengte() const {  // in units, as the positions
    MeetTot(regels_.Count());
    return maat_.Totaal();
  }
  // Appends line i as the screen shows it (without its line end) to doel.
  void VoegWeergaveToe(std::size_t i, std::u16string& doel) const;

  std::size_t SelStart() const { return anker_ < cursor_ ? anker_ : cursor_; }
  std::size_t SelLength() const { return anker_ < cursor_ ? cursor_ - anker_ : anker_ - cursor_; }
  // Where the caret stands: the moving end of the selection.
  std::size_t Cursor() const { return cursor_; }
  // Clamped to the text; the caret goes to its end. Scrolls the selection into view: the line
  // to the middle when it was out of sight, its columns as far as they fit.
  void ZetSelectie(std::size_t start, std::size_t lengte);
  // Selects line i without its line end and scrolls it into view.
  void SelecteerRegel(std::size_t i);
  // Selection (anker to cursor, clamped to the text) and scroll bars (first line shown, first
  // column) as given, without scrolling to the selection: a place kept through a change.
  void ZetPlaats(std::size_t anker, std::size_t cursor, std::size_t eersteRegel, int eersteKolom);
  std::size_t Anker() const { return anker_; }
  void SelecteerAlles();
  // Scrolls text positions van..tot into view, and out from under bedekt (a window over the
  // view, in viewport coordinates) when it can: to the nearest rows or columns it leaves free.
  // False when the range stays under bedekt; the caller then moves the window.
  bool MaakZichtbaar(std::size_t van, std::size_t tot, const QRect& bedekt = QRect());
  // Where positions van..tot stand in the viewport (their first line; the line end counts as
  // one column): the rectangle the selection paints.
  QRectF Rechthoek(std::size_t van, std::size_t tot) const;
  // The advance of one column, fractional as the painted text has it; and how many columns the
  // viewport shows whole.
  double KolomBreedte() const { return kolomBreedte_; }
  int ZichtbareKolommen() const;
  QString GeselecteerdeTekst() const;
  void KopieerSelectie() const;  // to the clipboard as text; an empty selection copies nothing

  // Another character set for the same lines; the positions are measured again.
  void ZetDecodeerder(const Decodeerder& d);

  // Before another document loads: the view lets go of its lines and their measure, so that
  // the measure is not in memory beside both documents, and shows nothing meanwhile.
  void LaatLos();
  // When no other lines came: those let go of, measured again, with the selection and the
  // scroll of before. Any other lines shown forget them.
  void NeemTerug();

  // The line that holds text position pos (Count() at or past the end) and where a line begins
  // (TekstLengte() for Count()). Fastest when walked in order, as a search or a paint does.
  std::size_t RegelVanPositie(std::size_t pos) const;
  std::size_t RegelBegin(std::size_t i) const {
    return i == vorigeRegel_ && i < maat_.Aantal() ? vorigeBegin_ : ZoekRegelBegin(i);
  }
  std::size_t EersteZichtbareRegel() const;
  int ZichtbareRegels() const;

 signals:
  // A double-click or Enter selected line i (0-based) of the shown list.
  void RegelGekozen(std::size_t i);
  // The caret stands somewhere else now (told once it is painted there).
  void CursorVerplaatst();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;  // handled: the view has no context menu
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void changeEvent(QEvent* e) override;

 private:
  using Schrijver = Regelmaat::Schrijver;

  struct Plaats {
    std::size_t regel;
    std::size_t kolom;
  };
  int RegelHoogte() const;
  void MeetLettertype();
  double X(std::size_t kolom) const;  // viewport x of a column's left edge
  // The line and column of a position; past the last line and inside a line end, the end of
  // the line before.
  Plaats PlaatsVan(std::size_t pos) const;
  std::size_t Positie(std::size_t regel, std::size_t kolom) const;  // the column clamped
  // Scrolls the range into view; midden puts a line that was out of sight in the middle,
  // otherwise each scroll bar moves as little as it can (as the caret walks).
  void ToonBereik(std::size_t van, std::size_t tot, bool midden);
  void VerplaatsCursor(std::size_t pos, bool uitbreiden, bool houdKolom = false);
  void WerkSchuifbalkenBij();
  std::size_t PositieBij(QPoint p) const;
  std::size_t ZoekRegelBegin(std::size_t i) const;
  // Shows regels measured with schrijf; nothing changes when the measuring fails.
  void Neem(Regellijst regels, Schrijver schrijf);
  void Neem(Regellijst regels, Regelmaat maat);
  void Hermeet(Schrijver schrijf);  // after a change of decoder
  void NaarBoven();                 // selection and scroll bars to the top, as for a new text
  // Line i's length in units, without the line end.
  std::size_t Lengte(std::size_t i) const {
    MeetTot(i + 1);
    return maat_.Lengte(i, regels_[i].size());
  }
  // A measure begun Later: measures its lines through line tot - 1.
  void MeetTot(std::size_t tot) const {
    if (tot > maat_.Aantal() && !maat_.Heel()) MeetVerder(tot);
  }
  void MeetVerder(std::size_t tot) const;

  Regellijst regels_;
  mutable Regelmaat maat_;  // a measure begun Later grows as its lines are asked for
  Regelmaat reserve_;  // the measure before, whose memory the next edit's measure reuses
  // The last line RegelBegin or RegelVanPositie answered for, and where it begins.
  mutable std::size_t vorigeRegel_ = 0;
  mutable std::size_t vorigeBegin_ = 0;
  std::size_t anker_ = 0;
  std::size_t cursor_ = 0;
  std::size_t gewensteKolom_ = 0;  // where Up and Down aim, kept over shorter lines
  double kolomBreedte_ = 1;
  Schrijver schrijf_;
  std::size_t gemeten_ = 0;
  std::size_t gemeldeCursor_ = 0;  // the caret's place CursorVerplaatst last told
  mutable std::u16string buffer_;  // for the lines being painted or measured
  mutable std::u16string meetBuffer_;  // for a measure that grows while a line is in buffer_
  // What LaatLos let go of: the lines shown and what they looked like.
  struct Stand {
    Regellijst regels;
    Schrijver schrijf;
    std::size_t anker = 0, cursor = 0, gewensteKolom = 0;
    int x = 0, y = 0;  // the scroll bars
  };
  std::unique_ptr<Stand> losgelaten_;
};

}  // namespace plovena
