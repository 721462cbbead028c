#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <QRectF>
#include <QString>
#include <bit>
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
  // The same after an edit of the lines shown: b leads from them to regels (taken back when
  // terug). Only the lines the edit put in are measured; a record that does not lead from the
  // lines shown to regels has them all measured.
  void ZetRegels(Regellijst regels, const Bewerking& b, bool terug);
  // How many lines the last of these measured: all, or after an edit the ones it put in.
  std::size_t LaatstGemeten() const { return gemeten_; }
  const Regellijst& Regels() const { return regels_; }
  std::string Tekst() const { return regels_.Tekst(); }
  std::size_t TekstLengte() const { return maat_.totaal; }  // in units, as the positions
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
    return i == vorigeRegel_ && i < maat_.aantal ? vorigeBegin_ : ZoekRegelBegin(i);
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
  // Appends one line's screen text to a buffer of units: one buffer serves a walk over lines.
  using Schrijver = std::function<void(std::string_view, std::u16string&)>;

  // Where the lines stand in the text form, in units. Kept per block of 64 lines, not per line:
  // the block's start, and the lines whose number of units differs from their number of bytes
  // (only lines with a byte >= 0x80, a few in a hundred in a real file) with that difference.
  // Every other line's length is its byte count, so a million lines take half a megabyte here
  // instead of eight.
  static constexpr std::size_t kBlok = 64;
  struct Blok {
    std::size_t begin = 0;     // text position of the block's first line
    std::uint64_t anders = 0;  // bit k: line k of the block has another length than its bytes
    std::size_t eerste = 0;    // the entry in verschil of the block's first such line
  };
  struct Maat {
    std::vector<Blok> blokken;
    std::vector<std::ptrdiff_t> verschil;  // units minus bytes of each such line, in line order
    std::size_t aantal = 0;                // lines
    std::size_t totaal = 0;
    std::size_t breedste = 0;  // longest line in units
  };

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
  static Maat Meet(const Regellijst& regels, const Schrijver& schrijf, std::u16string& buffer);
  // The measure of regels from that of the lines shown and an edit that leads from them to
  // regels; false when it does not.
  bool MeetNa(const Regellijst& regels, const Bewerking& b, bool terug, Maat& uit,
              std::size_t& gemeten) const;
  // A line whose units differ from its bytes, and by how much.
  struct Anders {
    std::size_t regel;
    std::ptrdiff_t verschil;
  };
  // The measure of regels whose lines other than their bytes are anders, in line order.
  static Maat Bouw(const Regellijst& regels, const std::vector<Anders>& anders);
  // Shows regels measured with schrijf; nothing changes when the measuring fails.
  void Neem(Regellijst regels, Schrijver schrijf);
  void Neem(Regellijst regels, Maat maat);
  void Hermeet(Schrijver schrijf);  // after a change of decoder
  void NaarBoven();                 // selection and scroll bars to the top, as for a new text
  // Line i's length in units, without the line end.
  std::size_t Lengte(std::size_t i) const { return Lengte(regels_.Regels(), i); }
  std::size_t Lengte(const Regelindex& regels, std::size_t i) const {
    const Blok& b = maat_.blokken[i / kBlok];
    const auto k = static_cast<unsigned>(i % kBlok);
    std::size_t n = regels[i].size();
    if ((b.anders >> k) & 1u) {
      const std::uint64_t ervoor = b.anders & ((std::uint64_t{1} << k) - 1);
      n += static_cast<std::size_t>(
          maat_.verschil[b.eerste + static_cast<std::size_t>(std::popcount(ervoor))]);
    }
    return n;
  }

  Regellijst regels_;
  Maat maat_;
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
