#include "ui/regelweergave.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace plovena {

namespace {

constexpr int kMarge = 3;  // pixels left of the text

// Until a document's set is known: UTF-8 where the bytes are UTF-8, else Windows-1252.
void SchrijfGemengd(std::string_view regel, std::u16string& doel) {
  const std::size_t voor = doel.size();
  doel.resize(voor + regel.size());  // never more units than bytes
  doel.resize(static_cast<std::size_t>(OntcijferGemengd(regel, doel.data() + voor) - doel.data()));
}

QString AlsQString(const char16_t* p, std::size_t n) {
  return QString(reinterpret_cast<const QChar*>(p), static_cast<qsizetype>(n));
}

}  // namespace

Regelweergave::Regelweergave(QWidget* ouder) : QAbstractScrollArea(ouder), schrijf_(SchrijfGemengd) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Base);
  MeetLettertype();
  ZetRegels(Regellijst());
}

void Regelweergave::VoegWeergaveToe(std::size_t i, std::u16string& doel) const {
  const std::string_view regel = regels_[i];
  const std::size_t voor = doel.size();
  // ASCII shows as itself in every set a GEDCOM file names: such lines need no decoding.
  if (Regelmaat::IsAscii(regel))
    doel.append(regel.begin(), regel.end());
  else
    schrijf_(regel, doel);
  // A search or a paint asks next where line i + 1 begins: the units just written tell.
  if (i == vorigeRegel_) {
    vorigeRegel_ = i + 1;
    vorigeBegin_ += doel.size() - voor + 2;
  }
}

void Regelweergave::Neem(Regellijst regels, Schrijver schrijf) {
  Regelmaat m = Regelmaat::Meet(std::as_const(regels).Regels(), schrijf, buffer_);
  schrijf_ = std::move(schrijf);
  gemeten_ = regels.Count();
  Neem(std::move(regels), std::move(m));
}

void Regelweergave::Neem(Regellijst regels, Regelmaat maat) {
  // The old list goes at once: after an open it holds the previous document.
  losgelaten_.reset();
  regels_ = std::move(regels);
  std::swap(maat_, maat);
  reserve_ = std::move(maat);  // for the next edit, whose measure takes over its memory
  vorigeRegel_ = vorigeBegin_ = 0;
}

std::size_t Regelweergave::ZoekRegelBegin(std::size_t i) const {
  if (i >= regels_.Count()) return TekstLengte();
  MeetTot(i + 1);
  // From the part's start, or on from the last answer when that lies before i in the same
  // part: a walk over the lines in order adds one line a step.
  auto [r, pos] = maat_.DeelVanRegel(i);
  if (vorigeRegel_ <= i && vorigeRegel_ >= r) {
    r = vorigeRegel_;
    pos = vorigeBegin_;
  }
  const auto& regels = regels_.Regels();
  for (; r < i; ++r) pos += maat_.Lengte(r, regels[r].size()) + 2;
  vorigeRegel_ = i;
  vorigeBegin_ = pos;
  return pos;
}

void Regelweergave::NaarBoven() {
  anker_ = cursor_ = 0;
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  WerkSchuifbalkenBij();
  viewport()->update();
}

void Regelweergave::ZetRegels(Regellijst regels) {
  Neem(std::move(regels), schrijf_);
  NaarBoven();
}

void Regelweergave::ZetRegels(Regellijst regels, const Decodeerder& d) {
  Neem(std::move(regels), [d](std::string_view regel, std::u16string& doel) { d.VoegToe(regel, doel); });
  NaarBoven();
}

void Regelweergave::ZetRegels(Regellijst regels, const Decodeerder& d, Meting meting) {
  // ANSEL may show a byte as two units: its lines' bytes do not bound their width.
  if (meting == Meting::Nu || d.Soort() == Tekenset::Ansel) return ZetRegels(std::move(regels), d);
  Schrijver schrijf = [d](std::string_view regel, std::u16string& doel) { d.VoegToe(regel, doel); };
  Regelmaat m = Regelmaat::Later(std::as_const(regels).Regels(), schrijf, meetBuffer_);
  schrijf_ = std::move(schrijf);
  gemeten_ = 0;
  Neem(std::move(regels), std::move(m));
  NaarBoven();
}

void Regelweergave::MeetVerder(std::size_t tot) const {
  maat_.MeetVerder(regels_.Regels(), tot, schrijf_, meetBuffer_);
}

void Regelweergave::ZetRegels(Regellijst regels, const Bewerking& b, bool terug) {
  // Read through const lists: a list's own Regels() would copy an index it shares.
  const Regelindex& nieuw = std::as_const(regels).Regels();
  std::size_t gemeten = 0;
  // Into the spare measure, whose memory an edit before left behind.
  if (!maat_.NaBewerking(std::as_const(regels_).Regels(), nieuw, b, terug, schrijf_, buffer_, reserve_,
                         gemeten)) {
    reserve_ = Regelmaat::Meet(nieuw, schrijf_, buffer_);
    gemeten = regels.Count();
  }
  Regelmaat m;
  std::swap(m, reserve_);
  Neem(std::move(regels), std::move(m));
  gemeten_ = gemeten;
  NaarBoven();
}

void Regelweergave::LaatLos() {
  auto s = std::make_unique<Stand>(Stand{regels_, schrijf_, anker_, cursor_, gewensteKolom_,
                                         horizontalScrollBar()->value(), verticalScrollBar()->value()});
  Neem(Regellijst(), Regelmaat{});
  reserve_ = Regelmaat{};
  NaarBoven();
  losgelaten_ = std::move(s);
}

void Regelweergave::NeemTerug() {
  if (!losgelaten_) return;
  const Stand s = *losgelaten_;  // a copy: taking the lines forgets what was let go of
  Neem(s.regels, s.schrijf);     // measures first, so a failure leaves it all as it was
  WerkSchuifbalkenBij();
  const std::size_t totaal = TekstLengte();
  anker_ = std::min(s.anker, totaal);
  cursor_ = std::min(s.cursor, totaal);
  gewensteKolom_ = s.gewensteKolom;
  horizontalScrollBar()->setValue(s.x);
  verticalScrollBar()->setValue(s.y);
  viewport()->update();
}

void Regelweergave::ZetDecodeerder(const Decodeerder& d) {
  Hermeet([d](std::string_view regel, std::u16string& doel) { d.VoegToe(regel, doel); });
}

void Regelweergave::Hermeet(Schrijver schrijf) {
  Regellijst regels = regels_;  // shares the views
  Neem(std::move(regels), std::move(schrijf));
  anker_ = std::min(anker_, TekstLengte());
  cursor_ = std::min(cursor_, TekstLengte());
  WerkSchuifbalkenBij();
  viewport()->update();
}

std::size_t Regelweergave::RegelVanPositie(std::size_t pos) const {
  while (pos >= maat_.Totaal() && !maat_.Heel()) MeetVerder(maat_.Aantal() + 1);
  if (pos >= maat_.Totaal()) return regels_.Count();
  auto [i, begin] = maat_.DeelVanPositie(pos);
  const auto& regels = regels_.Regels();
  for (std::size_t volgende; (volgende = begin + maat_.Lengte(i, regels[i].size()) + 2) <= pos; ++i)
    begin = volgende;
  vorigeRegel_ = i;
  vorigeBegin_ = begin;
  return i;
}

int Regelweergave::RegelHoogte() const { return std::max(1, fontMetrics().height()); }

void Regelweergave::MeetLettertype() {
  // The text is drawn as one run, so column c stands at the sum of c advances, which are
  // fractional (7.22 pixels for a 12-pixel DejaVu Sans Mono): every placement uses the same
  // advance, measured over a long run so that it is the layout's own sum.
  constexpr int kRun = 1000;
  const double breedte = QFontMetricsF(font()).horizontalAdvance(QString(kRun, QLatin1Char('M'))) / kRun;
  kolomBreedte_ = breedte > 0 ? breedte : 1;
}

double Regelweergave::X(std::size_t kolom) const {
  return kMarge + (static_cast<double>(kolom) - horizontalScrollBar()->value()) * kolomBreedte_;
}

int Regelweergave::ZichtbareRegels() const { return std::max(1, viewport()->height() / RegelHoogte()); }
int Regelweergave::ZichtbareKolommen() const {
  return std::max(1, static_cast<int>((viewport()->width() - kMarge) / kolomBreedte_));
}

Regelweergave::Plaats Regelweergave::PlaatsVan(std::size_t pos) const {
  if (regels_.Leeg()) return {0, 0};
  std::size_t regel = RegelVanPositie(pos);
  if (regel >= regels_.Count()) {
    regel = regels_.Count() - 1;
    return {regel, Lengte(regel)};
  }
  return {regel, std::min(pos - RegelBegin(regel), Lengte(regel))};
}

std::size_t Regelweergave::Positie(std::size_t regel, std::size_t kolom) const {
  if (regels_.Leeg()) return 0;
  regel = std::min(regel, regels_.Count() - 1);
  return RegelBegin(regel) + std::min(kolom, Lengte(regel));
}

std::size_t Regelweergave::EersteZichtbareRegel() const {
  return static_cast<std::size_t>(std::max(0, verticalScrollBar()->value()));
}

void Regelweergave::WerkSchuifbalkenBij() {
  const int regels = ZichtbareRegels();
  const auto aantal = static_cast<long long>(regels_.Count());
  verticalScrollBar()->setRange(0, static_cast<int>(std::clamp<long long>(aantal - regels, 0, INT32_MAX)));
  verticalScrollBar()->setPageStep(regels);
  verticalScrollBar()->setSingleStep(1);
  const int kolommen = ZichtbareKolommen();
  const auto breed = static_cast<long long>(maat_.Breedste()) + 1;
  horizontalScrollBar()->setRange(0, static_cast<int>(std::clamp<long long>(breed - kolommen, 0, INT32_MAX)));
  horizontalScrollBar()->setPageStep(kolommen);
  horizontalScrollBar()->setSingleStep(1);
}

void Regelweergave::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  WerkSchuifbalkenBij();
}

void Regelweergave::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    MeetLettertype();
    WerkSchuifbalkenBij();
  }
}

void Regelweergave::scrollContentsBy(int, int) { viewport()->update(); }

void Regelweergave::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.setFont(font());
  const int lh = RegelHoogte();
  const int ascent = fontMetrics().ascent();
  const int kolom0 = horizontalScrollBar()->value();
  const int kolommen = ZichtbareKolommen() + 2;
  const std::size_t eerste = EersteZichtbareRegel();
  const std::size_t laatste =
      std::min(regels_.Count(), eerste + static_cast<std::size_t>(ZichtbareRegels()) + 1);
  const std::size_t selBegin = SelStart();
  const std::size_t selEind = selBegin + SelLength();
  const QPalette& pal = palette();
  const QColor tekstKleur = pal.color(QPalette::Text);

  for (std::size_t i = eerste; i < laatste; ++i) {
    const int y = static_cast<int>(i - eerste) * lh;
    buffer_.clear();
    VoegWeergaveToe(i, buffer_);
    const int tekens = static_cast<int>(buffer_.size());

    // The selected columns of this line; the line end counts as one column after the text.
    int selVan = -1, selTot = -1;
    const std::size_t b = RegelBegin(i);
    const std::size_t regelEind = b + buffer_.size();
    if (selEind > selBegin && selBegin < regelEind + 2 && selEind > b) {
      selVan = static_cast<int>(std::min(selBegin > b ? selBegin - b : 0, buffer_.size()));
      selTot = selEind > regelEind ? tekens + 1 : static_cast<int>(selEind - b);
    }
    const QRectF selectie(X(static_cast<std::size_t>(std::max(selVan, 0))), y,
                          (selTot - selVan) * kolomBreedte_, lh);
    if (selVan >= 0 && selTot > selVan) p.fillRect(selectie, pal.color(QPalette::Highlight));
    if (kolom0 >= tekens) continue;
    const QString zichtbaar = AlsQString(
        buffer_.data() + kolom0, std::min<std::size_t>(static_cast<std::size_t>(kolommen),
                                                       buffer_.size() - static_cast<std::size_t>(kolom0)));
    // One run from the first visible column: each unit stands where X places its column.
    p.setPen(tekstKleur);
    p.drawText(QPointF(kMarge, y + ascent), zichtbaar);
    if (selVan >= 0 && selTot > selVan) {
      p.save();
      p.setClipRect(selectie);
      p.setPen(pal.color(QPalette::HighlightedText));
      p.drawText(QPointF(kMarge, y + ascent), zichtbaar);
      p.restore();
    }
  }
  if (hasFocus() && !regels_.Leeg()) {
    const QRectF c = Rechthoek(cursor_, cursor_);
    p.fillRect(QRectF(std::floor(c.left()), c.top(), 2, c.height()), tekstKleur);
  }
  // Every move of the caret repaints the view: this is the one place that sees them all.
  if (cursor_ != gemeldeCursor_) {
    gemeldeCursor_ = cursor_;
    emit CursorVerplaatst();
  }
}

QRectF Regelweergave::Rechthoek(std::size_t van, std::size_t tot) const {
  const Plaats a = PlaatsVan(van);
  const Plaats z = PlaatsVan(std::max(van, tot));
  const double y =
      (static_cast<double>(a.regel) - static_cast<double>(EersteZichtbareRegel())) * RegelHoogte();
  const double links = X(a.kolom);
  // A range over more lines reaches to the line end of its first.
  const std::size_t eind = z.regel == a.regel ? z.kolom : Lengte(a.regel) + 1;
  return QRectF(links, y, X(eind) - links, RegelHoogte());
}

void Regelweergave::ToonBereik(std::size_t van, std::size_t tot, bool midden) {
  if (regels_.Leeg()) return;
  const Plaats a = PlaatsVan(van);
  const Plaats z = PlaatsVan(std::max(van, tot));
  QScrollBar* v = verticalScrollBar();
  const std::size_t eerste = EersteZichtbareRegel();
  const auto rijen = static_cast<std::size_t>(ZichtbareRegels());
  if (a.regel < eerste || a.regel >= eerste + rijen) {
    std::size_t doel;
    if (midden)
      doel = a.regel > rijen / 2 ? a.regel - rijen / 2 : 0;
    else
      doel = a.regel < eerste ? a.regel : a.regel + 1 - rijen;
    v->setValue(static_cast<int>(std::min<std::size_t>(doel, INT32_MAX)));
  }
  // Columns: the whole range when it fits (the columns from its start on when it does not),
  // the caret's column included.
  QScrollBar* h = horizontalScrollBar();
  const auto k0 = static_cast<std::size_t>(h->value());
  const auto kolommen = static_cast<std::size_t>(ZichtbareKolommen());
  const std::size_t c0 = a.kolom;
  const std::size_t c1 = z.regel == a.regel ? std::max(z.kolom, c0 + 1) : c0 + 1;
  if (c0 >= k0 && c1 <= k0 + kolommen) return;
  std::size_t doel;
  if (c1 - c0 >= kolommen)
    doel = c0;
  else if (midden)
    doel = std::max(c0 > kolommen / 4 ? c0 - kolommen / 4 : 0, c1 - std::min(c1, kolommen));
  else
    doel = c0 < k0 ? c0 : c1 - kolommen;
  h->setValue(static_cast<int>(std::min<std::size_t>(doel, INT32_MAX)));
}

bool Regelweergave::MaakZichtbaar(std::size_t van, std::size_t tot, const QRect& bedekt) {
  ToonBereik(van, tot, true);
  viewport()->update();
  const QRect bereik = Rechthoek(van, tot).toAlignedRect();
  if (bedekt.isEmpty() || !bereik.intersects(bedekt) || regels_.Leeg()) return true;
  // Rows first: the nearest row, from where the line now stands, that the window leaves free
  // and that the scroll range can bring the line to.
  const int lh = RegelHoogte();
  const int rijen = ZichtbareRegels();
  const auto regel = static_cast<long long>(PlaatsVan(van).regel);
  const int nu = bereik.top() / lh;
  QScrollBar* v = verticalScrollBar();
  int besteRij = -1;
  for (int rij = 0; rij < rijen; ++rij) {
    const QRect r(bereik.left(), rij * lh, bereik.width(), lh);
    const long long waarde = regel - rij;
    if (r.intersects(bedekt) || waarde < v->minimum() || waarde > v->maximum()) continue;
    if (besteRij < 0 || std::abs(rij - nu) < std::abs(besteRij - nu)) besteRij = rij;
  }
  if (besteRij >= 0) {
    v->setValue(static_cast<int>(regel - besteRij));
    return true;
  }
  // Then columns: the range whole left or right of the window.
  QScrollBar* h = horizontalScrollBar();
  const double breedte = bereik.width();
  const double rechts = viewport()->width();
  for (const auto& [links, tot2] : {std::pair<double, double>{kMarge, bedekt.left()},
                                    std::pair<double, double>{bedekt.right() + 1.0, rechts}}) {
    if (tot2 - links < breedte) continue;
    // The column the range starts at goes to the start of the free part.
    const auto kolom = static_cast<double>(PlaatsVan(van).kolom);
    const auto waarde = static_cast<long long>(std::floor(kolom - (links - kMarge) / kolomBreedte_));
    if (waarde < h->minimum() || waarde > h->maximum()) continue;
    h->setValue(static_cast<int>(waarde));
    if (!Rechthoek(van, tot).toAlignedRect().intersects(bedekt)) return true;
  }
  return false;
}

void Regelweergave::ZetSelectie(std::size_t start, std::size_t lengte) {
  const std::size_t totaal = TekstLengte();
  anker_ = std::min(start, totaal);
  cursor_ = std::min(totaal, anker_ + std::min(lengte, totaal - anker_));
  gewensteKolom_ = PlaatsVan(cursor_).kolom;
  ToonBereik(anker_, cursor_, true);
  viewport()->update();
}

void Regelweergave::SelecteerRegel(std::size_t i) {
  if (regels_.Leeg()) return;
  i = std::min(i, regels_.Count() - 1);
  ZetSelectie(RegelBegin(i), Lengte(i));
}

void Regelweergave::ZetPlaats(std::size_t anker, std::size_t cursor, std::size_t eersteRegel,
                              int eersteKolom) {
  const std::size_t totaal = TekstLengte();
  anker_ = std::min(anker, totaal);
  cursor_ = std::min(cursor, totaal);
  gewensteKolom_ = PlaatsVan(cursor_).kolom;
  verticalScrollBar()->setValue(static_cast<int>(std::min<std::size_t>(eersteRegel, INT32_MAX)));
  horizontalScrollBar()->setValue(eersteKolom);
  viewport()->update();
}

void Regelweergave::SelecteerAlles() {
  anker_ = 0;
  cursor_ = TekstLengte();
  viewport()->update();
}

QString Regelweergave::GeselecteerdeTekst() const {
  const std::size_t van = SelStart();
  const std::size_t tot = van + SelLength();
  QString uit;
  if (tot <= van) return uit;
  uit.reserve(static_cast<qsizetype>(tot - van));
  for (std::size_t i = RegelVanPositie(van); i < regels_.Count() && RegelBegin(i) < tot; ++i) {
    const std::size_t b = RegelBegin(i);
    const std::size_t lengte = Lengte(i);
    const std::size_t a = van > b ? van - b : 0;
    const std::size_t e = std::min(tot - b, lengte + 2);
    if (a < lengte) {
      // The whole line is decoded: a cut through its bytes could split a letter from its marks.
      buffer_.clear();
      VoegWeergaveToe(i, buffer_);
      const std::size_t eind = std::min(buffer_.size(), std::min(e, lengte));
      if (a < eind)
        uit.append(reinterpret_cast<const QChar*>(buffer_.data() + a), static_cast<qsizetype>(eind - a));
    }
    // The line end, or the part of it that is selected.
    if (a <= lengte && e > lengte) uit += QLatin1Char('\r');
    if (a <= lengte + 1 && e > lengte + 1) uit += QLatin1Char('\n');
  }
  return uit;
}

void Regelweergave::KopieerSelectie() const {
  if (SelLength() == 0) return;
  QApplication::clipboard()->setText(GeselecteerdeTekst());
}

std::size_t Regelweergave::PositieBij(QPoint punt) const {
  if (regels_.Leeg()) return 0;
  const long long regel =
      static_cast<long long>(EersteZichtbareRegel()) + (punt.y() < 0 ? -1 : punt.y() / RegelHoogte());
  if (regel < 0) return 0;
  if (regel >= static_cast<long long>(regels_.Count())) return TekstLengte();
  const auto i = static_cast<std::size_t>(regel);
  // The nearest column edge, in the advance the text is painted with.
  const double kolom = horizontalScrollBar()->value() + (punt.x() - kMarge) / kolomBreedte_;
  return RegelBegin(i) +
         std::min(static_cast<std::size_t>(std::max(0.0, std::floor(kolom + 0.5))), Lengte(i));
}

void Regelweergave::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const std::size_t pos = PositieBij(e->position().toPoint());
  cursor_ = pos;
  if (!(e->modifiers() & Qt::ShiftModifier)) anker_ = pos;
  gewensteKolom_ = PlaatsVan(cursor_).kolom;
  viewport()->update();
}

void Regelweergave::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  const QPoint punt = e->position().toPoint();
  // Dragging past an edge scrolls on.
  if (punt.y() < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  if (punt.y() > viewport()->height())
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  if (punt.x() < 0) horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  if (punt.x() > viewport()->width())
    horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  cursor_ = PositieBij(punt);
  gewensteKolom_ = PlaatsVan(cursor_).kolom;
  viewport()->update();
}

void Regelweergave::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

void Regelweergave::mouseDoubleClickEvent(QMouseEvent* e) {
  // Selects the clicked line without its line end.
  if (e->button() != Qt::LeftButton || regels_.Leeg()) return;
  const std::size_t i = std::min(RegelVanPositie(PositieBij(e->position().toPoint())), regels_.Count() - 1);
  anker_ = RegelBegin(i);
  cursor_ = RegelBegin(i) + Lengte(i);
  gewensteKolom_ = Lengte(i);
  viewport()->update();
  emit RegelGekozen(i);
}

void Regelweergave::contextMenuEvent(QContextMenuEvent* e) { e->accept(); }

void Regelweergave::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  viewport()->update();  // the caret
}

void Regelweergave::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}

void Regelweergave::VerplaatsCursor(std::size_t pos, bool uitbreiden, bool houdKolom) {
  cursor_ = pos;
  if (!uitbreiden) anker_ = pos;
  if (!houdKolom) gewensteKolom_ = PlaatsVan(pos).kolom;
  ToonBereik(cursor_, cursor_, false);
  viewport()->update();
}

void Regelweergave::keyPressEvent(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  // Ctrl+Insert copies the selection on every platform; Ctrl+C, when the window gives it to a
  // command of its own, never reaches here.
  if ((e->key() == Qt::Key_Insert && ctrl && !shift) || e->matches(QKeySequence::Copy)) {
    KopieerSelectie();
    return;
  }
  if (e->matches(QKeySequence::SelectAll)) {
    SelecteerAlles();
    return;
  }
  QScrollBar* v = verticalScrollBar();
  if (ctrl && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
    // Ctrl with Up or Down scrolls a line and leaves the caret where it is.
    v->triggerAction(e->key() == Qt::Key_Up ? QAbstractSlider::SliderSingleStepSub
                                            : QAbstractSlider::SliderSingleStepAdd);
    return;
  }
  if (regels_.Leeg()) {
    QAbstractScrollArea::keyPressEvent(e);
    return;
  }
  const Plaats nu = PlaatsVan(cursor_);
  const std::size_t laatste = regels_.Count() - 1;
  const auto pagina = static_cast<std::size_t>(ZichtbareRegels());
  // A unit that is the second half of a pair belongs with the first: the caret steps over both.
  auto Paar = [this](std::size_t regel, std::size_t kolom) {
    buffer_.clear();
    VoegWeergaveToe(regel, buffer_);
    return kolom > 0 && kolom < buffer_.size() && QChar::isLowSurrogate(buffer_[kolom]) &&
           QChar::isHighSurrogate(buffer_[kolom - 1]);
  };
  switch (e->key()) {
    case Qt::Key_Left:
      if (nu.kolom > 0)
        VerplaatsCursor(Positie(nu.regel, nu.kolom - (Paar(nu.regel, nu.kolom - 1) ? 2 : 1)), shift);
      else if (nu.regel > 0)
        VerplaatsCursor(Positie(nu.regel - 1, Lengte(nu.regel - 1)), shift);
      break;
    case Qt::Key_Right:
      if (nu.kolom < Lengte(nu.regel))
        VerplaatsCursor(Positie(nu.regel, nu.kolom + (Paar(nu.regel, nu.kolom + 1) ? 2 : 1)), shift);
      else if (nu.regel < laatste)
        VerplaatsCursor(RegelBegin(nu.regel + 1), shift);
      break;
    case Qt::Key_Up:
      VerplaatsCursor(nu.regel > 0 ? Positie(nu.regel - 1, gewensteKolom_) : RegelBegin(0), shift,
                      nu.regel > 0);
      break;
    case Qt::Key_Down:
      VerplaatsCursor(
          nu.regel < laatste ? Positie(nu.regel + 1, gewensteKolom_) : Positie(laatste, Lengte(laatste)),
          shift, nu.regel < laatste);
      break;
    case Qt::Key_PageUp:
      v->setValue(v->value() - static_cast<int>(pagina));
      VerplaatsCursor(Positie(nu.regel > pagina ? nu.regel - pagina : 0, gewensteKolom_), shift, true);
      break;
    case Qt::Key_PageDown:
      v->setValue(v->value() + static_cast<int>(pagina));
      VerplaatsCursor(Positie(std::min(laatste, nu.regel + pagina), gewensteKolom_), shift, true);
      break;
    case Qt::Key_Home:
      VerplaatsCursor(ctrl ? 0 : RegelBegin(nu.regel), shift);
      break;
    case Qt::Key_End:
      VerplaatsCursor(ctrl ? Positie(laatste, Lengte(laatste)) : Positie(nu.regel, Lengte(nu.regel)), shift);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // What a double-click on the caret's line does.
      const std::size_t i = std::min(nu.regel, laatste);
      anker_ = RegelBegin(i);
      cursor_ = anker_ + Lengte(i);
      gewensteKolom_ = Lengte(i);
      viewport()->update();
      emit RegelGekozen(i);
      break;
    }
    default:
      QAbstractScrollArea::keyPressEvent(e);
      return;
  }
  e->accept();
}

}  // namespace plovena
