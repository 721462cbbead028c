#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class QUrl;
class QWidget;

namespace plovena {

class Regelweergave;

// Courier New at 12 pixels (a fixed-pitch font where it is missing) on the given background.
void MaakMemoOp(Regelweergave& memo, const QColor& achtergrond);

// A font by family and pixel size, with fallback hint.
QFont Lettertype(const QString& familie, int pixels, bool vet = false);

// The windows' own font: Tahoma at 11 pixels, or a narrow sans where it is missing, so the
// captions fit the buttons as designed.
QFont VensterLettertype(int pixels = 11, bool vet = false);

// titel with an access key (Alt+letter, underlined) on its first letter that no earlier title
// took; gebruikt collects the letters taken.
QString MetToegangsletter(const QString& titel, QString& gebruikt);

// Shows a window and brings it to the front (activated unless told otherwise).
void NaarVoren(QWidget& venster, bool activeer = true);

// Keeps the controls of a client area placed as designed when the window is made larger: a
// control given to Groei takes the extra width and height, one given to VolgRechts keeps its
// distance to the right edge; the others stay where they are. The area's size when this is made
// is the designed one, and its least.
class Meegroeier : public QObject {
 public:
  explicit Meegroeier(QWidget& vlak);
  void Groei(QWidget& w);
  void VolgRechts(QWidget& w);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Item {
    QWidget* w;
    QRect ontwerp;
    bool groei;
  };
  void Plaats(const Item& i) const;
  QWidget& vlak_;
  QSize ontwerp_;
  std::vector<Item> items_;
};

// File names as the window passes them around: a QString that keeps the file system's bytes.
// Qt turns bytes that are no text in the system's encoding (a Linux name that is not UTF-8)
// into U+FFFD and loses the file; here each such byte stands as one of the code units U+DC80
// to U+DCFF (a lone surrogate, which no decoded name holds), so the bytes come back whole.
// Names that Qt converts without loss go through QFile::encodeName and decodeName.
QString NaamUitBytes(std::string_view bytes);
std::string BytesVanNaam(const QString& naam);
// A local file URL (a drop, a desktop's file dialog): its percent-encoded bytes are the name.
QString NaamUitUrl(const QUrl& url);

// The path of a file name as the dialogs give it, in the file system's own bytes.
std::filesystem::path BestandsPad(const QString& naam);

}  // namespace plovena
