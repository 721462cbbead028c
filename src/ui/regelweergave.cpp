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
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace plovena {

namespace {

constexpr int kMarge = 3;  // pixels left of the text

// The first byte of [p, e) with its high bit set, or e: words are or-ed together four at a time
// until one of them has such a byte.
const char* EersteNietAscii(const char* p, const char* e) noexcept {
  constexpr std::uint64_t kHoog = 0x8080808080808080u;
  std::uint64_t a, b, c, d;
  for (; e - p >= 32; p += 32) {
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    std::memcpy(&c, p + 16, 8);
    std::memcpy(&d, p + 24, 8);
    if ((a | b | c | d) & kHoog) break;
  }
  for (; e - p >= 8; p += 8) {
    std::memcpy(&a, p, 8);
    if (a & kHoog) break;
  }
  for (; p < e; ++p)
    if (static_cast<unsigned char>(*p) & 0x80) return p;
  return e;
}

bool IsAscii(std::string_view s) noexcept {
  const char* const e = s.data() + s.size();
  return EersteNietAscii(s.data(), e) == e;
}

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
  if (IsAscii(regel))
    doel.append(regel.begin(), regel.end());
  else
    schrijf_(regel, doel);
  // A search or a paint asks next where line i + 1 begins: the units just written tell.
  if (i == vorigeRegel_) {
    vorigeRegel_ = i + 1;
    vorigeBegin_ += doel.size() - voor + 2;
  }
}

Regelweergave::Maat Regelweergave::Bouw(const Regellijst& regels, const std::vector<Anders>& anders) {
  // A block at a time: first its few lines of another length, then one tight pass over its
  // views for the bytes and the longest of the other lines. Memory speed is the limit here.
  const auto& r = regels.Regels();
  const std::size_t n = r.size();
  Maat m;
  m.blokken.reserve((n + kBlok - 1) / kBlok);
  m.verschil.reserve(anders.size());
  std::size_t pos = 0, k = 0;
  for (std::size_t b0 = 0; b0 < n; b0 += kBlok) {
    const std::size_t e = std::min(n, b0 + kBlok);
    Blok blok{pos, 0, m.verschil.size()};
    std::ptrdiff_t extra = 0;
    std::size_t langst = 0;
    for (; k < anders.size() && anders[k].regel < e; ++k) {
      const std::size_t i = anders[k].regel;
      const std::ptrdiff_t d = anders[k].verschil;
      blok.anders |= std::uint64_t{1} << (i - b0);
      m.verschil.push_back(d);
      extra += d;
      langst = std::max(langst, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(r[i].size()) + d));
    }
    std::size_t bytes = 0;
    for (std::size_t i = b0; i < e; ++i) {
      const std::size_t lengte = r[i].size();
      bytes += lengte;
      langst = std::max(langst, (blok.anders >> (i - b0)) & 1u ? 0 : lengte);
    }
    m.blokken.push_back(blok);
    pos = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(pos + bytes + 2 * (e - b0)) + extra);
    m.breedste = std::max(m.breedste, langst);
  }
  m.aantal = n;
  m.totaal = pos;
  return m;
}

namespace {

// Units minus bytes of one line. A line of ASCII has one unit per byte in every code page,
// which spares the decoding of nearly every line.
std::ptrdiff_t Afwijking(std::string_view regel,
                         const std::function<void(std::string_view, std::u16string&)>& schrijf,
                         std::u16string& buffer) {
  if (IsAscii(regel)) return 0;
  buffer.clear();
  schrijf(regel, buffer);
  return static_cast<std::ptrdiff_t>(buffer.size()) - static_cast<std::ptrdiff_t>(regel.size());
}

}  // namespace

Regelweergave::Maat Regelweergave::Meet(const Regellijst& regels, const Schrijver& schrijf,
                                        std::u16string& buffer) {
  // Positions count displayed units, so every line is measured.
  std::vector<Anders> anders;
  const auto& r = regels.Regels();
  const std::size_t n = r.size();
  // Lines that follow each other in memory (a loaded file, a report's storage) are tested a
  // span at a time, the line ends between them included: a span of ASCII holds only lines of
  // ASCII. The bytes between two lines lie between two readable bytes, so they are readable
  // too. In a span, only the lines that hold a byte of another kind are measured: from each
  // such byte on to the end of its line, then on.
  constexpr std::size_t kSpan = 256;  // their entries are read twice: from the nearest cache
  for (std::size_t i = 0; i < n;) {
    const std::string_view eerste = r[i];
    std::size_t j = i + 1;
    if (eerste.empty()) {
      i = j;
      continue;
    }
    const char* p = eerste.data();
    auto eind = reinterpret_cast<std::uintptr_t>(p + eerste.size());
    for (; j < n && j - i < kSpan; ++j) {
      const std::string_view v = r[j];
      if (v.empty()) continue;  // nothing to test, nothing read
      const auto b = reinterpret_cast<std::uintptr_t>(v.data());
      if (b < eind || b - eind > 2) break;
      eind = b + v.size();
    }
    // A byte between two lines takes the line after it, which is harmless: a line taken is
    // measured, not assumed to differ.
    const char* const e = reinterpret_cast<const char*>(eind);
    for (std::size_t k = i; (p = EersteNietAscii(p, e)) != e; ++k) {
      while (r[k].empty() || r[k].data() + r[k].size() <= p) ++k;
      const std::string_view regel = r[k];
      if (const std::ptrdiff_t a = Afwijking(regel, schrijf, buffer)) anders.push_back({k, a});
      p = regel.data() + regel.size();
    }
    i = j;
  }
  return Bouw(regels, anders);
}

bool Regelweergave::MeetNa(const Regellijst& regels, const Bewerking& b, bool terug, Maat& uit,
                           std::size_t& gemeten) const {
  // The lines whose units differ from their bytes, (line, difference) in line order, carried
  // through the passes: the lines an edit kept keep their measure, so only the lines it put in
  // are decoded. Every block is checked against the lists at both ends on the way, so a record
  // of another edit falls back to a whole measure instead of a wrong one.
  std::vector<Anders> nu, volgend;
  nu.reserve(maat_.verschil.size());
  std::size_t v = 0;
  for (std::size_t bi = 0; bi < maat_.blokken.size(); ++bi)
    for (std::uint64_t bits = maat_.blokken[bi].anders; bits; bits &= bits - 1)
      nu.push_back({bi * kBlok + static_cast<std::size_t>(std::countr_zero(bits)), maat_.verschil[v++]});
  const auto& passen = b.Passen();
  const auto& oud = regels_.Regels();
  const auto& nieuw = regels.Regels();
  std::size_t aantal = maat_.aantal;
  if (aantal != oud.size()) return false;
  gemeten = 0;
  for (std::size_t p = 0; p < passen.size(); ++p) {
    const Wijziging& w = passen[terug ? passen.size() - 1 - p : p];
    const bool eerste = p == 0, laatste = p + 1 == passen.size();
    // Forward a block replaces weg lines by nieuw ones; back the other way round.
    const Regelindex& eruitRegels = terug ? w.Nieuw() : w.Weg();
    const Regelindex& erinRegels = terug ? w.Weg() : w.Nieuw();
    volgend.clear();
    volgend.reserve(nu.size());
    std::size_t k = 0, eruitK = 0, erinK = 0, vrij = 0;
    std::ptrdiff_t schuif = 0;  // what the blocks before added, less what they removed
    // The blocks lie scattered over both indexes: their entries are fetched a few blocks ahead,
    // so the checks below do not wait on memory one block at a time. Where the blocks in
    // between shift an entry, the hint merely misses.
    constexpr std::size_t kVooruit = 8;
    const auto& blokken = w.Blokken();
    for (std::size_t bi = 0; bi < blokken.size(); ++bi) {
      const Wijziging::Blok& blok = blokken[bi];
      if (bi + kVooruit < blokken.size()) {
        const auto p = static_cast<std::ptrdiff_t>(blokken[bi + kVooruit].positie);
        if (eerste) oud.HaalVooruit(static_cast<std::size_t>(terug ? p - schuif : p));
        if (laatste) nieuw.HaalVooruit(static_cast<std::size_t>(terug ? p : p + schuif));
      }
      const std::size_t eruit = terug ? blok.nieuw : blok.weg, erin = terug ? blok.weg : blok.nieuw;
      // Back, a block stands where the blocks before it moved it in the list after the pass.
      const std::size_t plek =
          terug ? static_cast<std::size_t>(static_cast<std::ptrdiff_t>(blok.positie) - schuif) : blok.positie;
      if (plek < vrij || plek > aantal || eruit > aantal - plek || eruit > eruitRegels.size() - eruitK ||
          erin > erinRegels.size() - erinK || (schuif < 0 && static_cast<std::size_t>(-schuif) > plek))
        return false;
      for (std::size_t j = 0; eerste && j < eruit; ++j) {
        const std::string_view a = oud[plek + j], e = eruitRegels[eruitK + j];
        if (a.data() != e.data() || a.size() != e.size()) return false;
      }
      for (; k < nu.size() && nu[k].regel < plek; ++k)
        volgend.push_back(
            {static_cast<std::size_t>(static_cast<std::ptrdiff_t>(nu[k].regel) + schuif), nu[k].verschil});
      while (k < nu.size() && nu[k].regel < plek + eruit) ++k;  // removed
      const std::size_t doel = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(plek) + schuif);
      for (std::size_t j = 0; j < erin; ++j) {
        const std::string_view r = erinRegels[erinK + j];
        if (laatste && (doel + j >= nieuw.size() || nieuw[doel + j].data() != r.data() ||
                        nieuw[doel + j].size() != r.size()))
          return false;
        if (const std::ptrdiff_t a = Afwijking(r, schrijf_, buffer_)) volgend.push_back({doel + j, a});
      }
      gemeten += erin;
      eruitK += eruit;
      erinK += erin;
      vrij = plek + eruit;
      schuif += static_cast<std::ptrdiff_t>(erin) - static_cast<std::ptrdiff_t>(eruit);
    }
    for (; k < nu.size(); ++k)
      volgend.push_back(
          {static_cast<std::size_t>(static_cast<std::ptrdiff_t>(nu[k].regel) + schuif), nu[k].verschil});
    aantal = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(aantal) + schuif);
    nu.swap(volgend);
  }
  if (aantal != nieuw.size() || (!nu.empty() && nu.back().regel >= aantal)) return false;
  uit = Bouw(regels, nu);
  return true;
}

void Regelweergave::Neem(Regellijst regels, Schrijver schrijf) {
  Maat m = Meet(regels, schrijf, buffer_);
  schrijf_ = std::move(schrijf);
  gemeten_ = regels.Count();
  Neem(std::move(regels), std::move(m));
}

void Regelweergave::Neem(Regellijst regels, Maat maat) {
  // The old list goes at once: after an open it holds the previous document.
  losgelaten_.reset();
  regels_ = std::move(regels);
  maat_ = std::move(maat);
  vorigeRegel_ = vorigeBegin_ = 0;
}

std::size_t Regelweergave::ZoekRegelBegin(std::size_t i) const {
  if (i >= maat_.aantal) return maat_.totaal;
  // From the block's start, or on from the last answer when that lies before i in the same
  // block: a walk over the lines in order adds one line a step.
  std::size_t r = i - i % kBlok;
  std::size_t pos;
  if (vorigeRegel_ <= i && vorigeRegel_ >= r) {
    r = vorigeRegel_;
    pos = vorigeBegin_;
  } else {
    pos = maat_.blokken[i / kBlok].begin;
  }
  if (r < i) {
    const auto& regels = regels_.Regels();
    for (; r < i; ++r) pos += Lengte(regels, r) + 2;
  }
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

void Regelweergave::ZetRegels(Regellijst regels, const Bewerking& b, bool terug) {
  Maat m;
  std::size_t gemeten = 0;
  if (!MeetNa(regels, b, terug, m, gemeten)) {
    m = Meet(regels, schrijf_, buffer_);
    gemeten = regels.Count();
  }
  Neem(std::move(regels), std::move(m));
  gemeten_ = gemeten;
  NaarBoven();
}

void Regelweergave::LaatLos() {
  auto s = std::make_unique<Stand>(Stand{regels_, schrijf_, anker_, cursor_, gewensteKolom_,
                                         horizontalScrollBar()->value(), verticalScrollBar()->value()});
  Neem(Regellijst(), Maat{});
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
  if (pos >= maat_.totaal) return regels_.Count();
  // Block starts ascend (every line takes at least its line end): the last block that begins
  // at or before pos, then its lines.
  const auto& b = maat_.blokken;
  const auto na =
      std::upper_bound(b.begin(), b.end(), pos, [](std::size_t p, const Blok& x) { return p < x.begin; });
  std::size_t i = static_cast<std::size_t>(na - b.begin() - 1) * kBlok;
  std::size_t begin = na[-1].begin;
  const auto& regels = regels_.Regels();
  for (std::size_t volgende; (volgende = begin + Lengte(regels, i) + 2) <= pos; ++i) begin = volgende;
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
  const auto breed = static_cast<long long>(maat_.breedste) + 1;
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
