/*
 * Helpers shared by the windows: their fonts, access letters for titles, bringing a window
 * forward, a Meegroeier that stretches or shifts registered controls on each resize of its area,
 * and file names carried between the file system's bytes and QString. NaamUitBytes and
 * BytesVanNaam are a pair: a byte that the system encoding cannot round-trip becomes a lone unit
 * U+DC80 to U+DCFF, and BytesVanNaam turns that unit back into the same byte.
 */
#include "ui/weergave.h"

#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QUrl>
#include <QWidget>
#include <algorithm>

#include <unicode/utf8.h>

#include "ui/regelweergave.h"

namespace plovena {

QFont Lettertype(const QString& familie, int pixels, bool vet) {
  QFont f(familie);
  f.setPixelSize(pixels);
  f.setBold(vet);
  return f;
}

QFont VensterLettertype(int pixels, bool vet) {
  QFont f;
  f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans Narrow"),
                 QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Sans Serif")});
  f.setPixelSize(pixels);
  f.setBold(vet);
  return f;
}

void MaakMemoOp(Regelweergave& memo, const QColor& achtergrond) {
  QFont f = Lettertype(QStringLiteral("Courier New"), 12);
  f.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
  f.setFixedPitch(true);
  // The requested family may be replaced by a font that is not fixed-pitch; the system's fixed
  // font then takes its place at the same 12 pixels.
  if (!QFontInfo(f).fixedPitch()) {
    f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(12);
  }
  memo.setFont(f);
  QPalette p = memo.palette();
  p.setColor(QPalette::Base, achtergrond);
  p.setColor(QPalette::Text, Qt::black);
  memo.setPalette(p);
}

QString MetToegangsletter(const QString& titel, QString& gebruikt) {
  for (qsizetype i = 0; i < titel.size(); ++i) {
    // Lowered, so 'O' and 'o' count as one letter; for titel "Open" with gebruikt "o" the result
    // is "O&pen" and gebruikt becomes "op".
    const QChar c = titel[i].toLower();
    if (c.isLetter() && !gebruikt.contains(c)) {
      gebruikt += c;
      return titel.left(i) + QLatin1Char('&') + titel.mid(i);
    }
  }
  // No letter left: the title goes back without an access key.
  return titel;
}

void NaarVoren(QWidget& venster, bool activeer) {
  venster.show();
  // The offscreen platform of the tests has no stacking order.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  venster.raise();
  if (activeer) venster.activateWindow();
}

Meegroeier::Meegroeier(QWidget& vlak) : QObject(&vlak), vlak_(vlak), ontwerp_(vlak.size()) {
  // Because the designed size is also the minimum, the differences computed in Plaats start at
  // zero.
  vlak.setMinimumSize(ontwerp_);
  vlak.installEventFilter(this);
}

void Meegroeier::Groei(QWidget& w) { items_.push_back({&w, w.geometry(), true}); }

void Meegroeier::VolgRechts(QWidget& w) { items_.push_back({&w, w.geometry(), false}); }

void Meegroeier::Plaats(const Item& i) const {
  // Growth since the design; e.g. an area designed 400 wide and now 500 widens a growing control
  // by 100 and moves a right-following one 100 to the right.
  const int dx = std::max(0, vlak_.width() - ontwerp_.width());
  const int dy = std::max(0, vlak_.height() - ontwerp_.height());
  if (i.groei)
    i.w->setGeometry(i.ontwerp.adjusted(0, 0, dx, dy));
  else
    i.w->setGeometry(i.ontwerp.translated(dx, 0));
}

bool Meegroeier::eventFilter(QObject* o, QEvent* e) {
  if (o == &vlak_ && e->type() == QEvent::Resize)
    for (const Item& i : items_) Plaats(i);
  // The base result lets the resize still reach the area itself.
  return QObject::eventFilter(o, e);
}

namespace {
constexpr char16_t kBytePlaats = 0xDC00;  // byte b >= 0x80 that is no text stands as U+DC00 + b

bool IsBytePlaats(const QString& naam, qsizetype i) {
  const char16_t u = naam[i].unicode();
  // A unit in this range right after a high surrogate is the second half of a real pair, not a
  // kept byte.
  return u >= kBytePlaats + 0x80 && u <= kBytePlaats + 0xFF && (i == 0 || !naam[i - 1].isHighSurrogate());
}

void VoegUtf8Toe(std::string& uit, char32_t c) {
  if (c < 0x80) {
    uit += static_cast<char>(c);
  } else if (c < 0x800) {
    uit += static_cast<char>(0xC0 | (c >> 6));
    uit += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    uit += static_cast<char>(0xE0 | (c >> 12));
    uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    uit += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    uit += static_cast<char>(0xF0 | (c >> 18));
    uit += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    uit += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

QString NaamUitBytes(std::string_view bytes) {
  const QByteArray b(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QString naam = QFile::decodeName(b);
  // Re-encoding gives back the same bytes, so Qt's own decoding lost nothing.
  if (QFile::encodeName(naam) == b) return naam;
  // Not without loss: UTF-8 where it is well formed, every other byte kept in its place.
  naam.clear();
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto n = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < n;) {
    const int32_t begin = i;
    UChar32 c;
    U8_NEXT(p, i, n, c);
    // U8_NEXT marks an ill-formed sequence with a negative c; only its first byte is kept, and
    // decoding restarts at the very next byte.
    if (c < 0) {
      naam += QChar(static_cast<char16_t>(kBytePlaats + p[begin]));
      i = begin + 1;
    } else if (QChar::requiresSurrogates(static_cast<char32_t>(c))) {
      naam += QChar(QChar::highSurrogate(static_cast<char32_t>(c)));
      naam += QChar(QChar::lowSurrogate(static_cast<char32_t>(c)));
    } else {
      naam += QChar(static_cast<char16_t>(c));
    }
  }
  return naam;
}

std::string BytesVanNaam(const QString& naam) {
  bool metBytes = false;
  // A name without kept bytes goes through encodeName, mirroring the lossless case of
  // NaamUitBytes.
  for (qsizetype i = 0; i < naam.size() && !metBytes; ++i) metBytes = IsBytePlaats(naam, i);
  if (!metBytes) {
    const QByteArray b = QFile::encodeName(naam);
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
  }
  std::string uit;
  for (qsizetype i = 0; i < naam.size(); ++i) {
    const QChar q = naam[i];
    if (IsBytePlaats(naam, i)) {
      uit += static_cast<char>(q.unicode() - kBytePlaats);
    } else if (q.isHighSurrogate() && i + 1 < naam.size() && naam[i + 1].isLowSurrogate()) {
      VoegUtf8Toe(uit, QChar::surrogateToUcs4(q, naam[i + 1]));
      ++i;
    } else {
      VoegUtf8Toe(uit, q.unicode());
    }
  }
  return uit;
}

QString NaamUitUrl(const QUrl& url) {
#ifdef _WIN32
  return url.toLocalFile();  // names are UTF-16 there: nothing is lost
#endif
  // The path's percent-decoded bytes go through NaamUitBytes, so bytes that are no text stay
  // whole.
  return NaamUitBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
}

std::filesystem::path BestandsPad(const QString& naam) { return std::filesystem::path(BytesVanNaam(naam)); }

}  // namespace plovena
