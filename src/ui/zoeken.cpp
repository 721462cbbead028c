#include "ui/zoeken.h"

#include <QString>
#include <array>
#include <string>

#include "commands/opdracht.h"
#include "ui/dialogen.h"
#include "ui/regelweergave.h"
#include "ui/weergave.h"
#include "ui/zoekvenster.h"

namespace plovena {

namespace {

// Forward search of one text of UTF-16 units, a to z folded unless exact (Horspool: the shift
// table, keyed by a unit's low byte, is built once per search and serves every line).
class Zoeker {
 public:
  Zoeker(std::u16string_view naald, bool exact) : exact_(exact) {
    for (char16_t c : naald) naald_ += Vouw(c);
    sprong_.fill(naald_.size());
    // Units that share a low byte share an entry: the smallest shift of them, still safe.
    for (std::size_t i = 0; i + 1 < naald_.size(); ++i) sprong_[naald_[i] & 0xFF] = naald_.size() - 1 - i;
  }

  // First occurrence in tekst at or after position van.
  std::optional<std::size_t> Zoek(std::u16string_view tekst, std::size_t van) const {
    const std::size_t n = naald_.size();
    if (n == 0 || van > tekst.size() || n > tekst.size() - van) return std::nullopt;
    const char16_t laatste = naald_[n - 1];
    for (std::size_t i = van; i + n <= tekst.size();) {
      const char16_t c = Vouw(tekst[i + n - 1]);
      if (c == laatste) {
        std::size_t k = 0;
        while (k + 1 < n && Vouw(tekst[i + k]) == naald_[k]) ++k;
        if (k + 1 >= n) return i;
      }
      i += sprong_[c & 0xFF];
    }
    return std::nullopt;
  }

 private:
  // Only a to z: an accented letter never matches its other case.
  char16_t Vouw(char16_t c) const { return !exact_ && c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c; }
  bool exact_;
  std::u16string naald_;
  std::array<std::size_t, 256> sprong_{};
};

}  // namespace

// The search runs over the view's lines as they are shown, decoded one at a time from the
// start position into one buffer, not over a copy of the whole text: a text field holds one
// line, so a match never spans a line end (a pasted line end falls back to the whole text).
std::optional<std::size_t> ZoekInWeergave(const Regelweergave& v, std::size_t van, std::u16string_view naald,
                                          bool exact) {
  if (naald.empty()) return std::nullopt;
  const Zoeker zoeker(naald, exact);
  const Regellijst& regels = v.Regels();
  std::u16string regel;
  if (naald.find_first_of(u"\r\n") != std::u16string_view::npos) {
    for (std::size_t i = 0; i < regels.Count(); ++i) {
      v.VoegWeergaveToe(i, regel);
      regel += u"\r\n";
    }
    return zoeker.Zoek(regel, van);
  }
  for (std::size_t i = v.RegelVanPositie(van); i < regels.Count(); ++i) {
    const std::size_t begin = v.RegelBegin(i);
    regel.clear();
    v.VoegWeergaveToe(i, regel);
    if (auto p = zoeker.Zoek(regel, van > begin ? van - begin : 0)) return begin + *p;
  }
  return std::nullopt;
}

void Zoeken::Begin() {
  positie_ = 0;
  NaarVoren(venster_);
}

void Zoeken::Volgende() {
  // Positions count UTF-16 units of the text as shown (each line decoded, CR LF two units),
  // the view's own positions: the search compares the characters the user sees, and the
  // selection covers exactly those found.
  const QString zoek = venster_.ZoekTekst();
  const std::u16string_view zoektekst(reinterpret_cast<const char16_t*>(zoek.utf16()),
                                      static_cast<std::size_t>(zoek.size()));
  if (positie_ == 0) venster_.ZetVolgendeZoeken(false);
  const bool volgende = venster_.VolgendeZoeken();
  const std::size_t start = volgende ? positie_ + zoektekst.size() : 1;  // 1-based
  const auto p = ZoekInWeergave(weergave_, start - 1, zoektekst, venster_.Hoofdlettergevoelig());
  if (p) {
    positie_ = *p + 1;
    weergave_.ZetSelectie(*p, zoektekst.size());
    venster_.HoudVrij(weergave_, *p, *p + zoektekst.size());
    weergave_.setFocus();
    return;
  }
  positie_ = 0;
  dialogen_.Bericht(BerichtSoort::Informatie,
                    "Kan \"" + zoek.toStdString() + (volgende ? "\" niet meer vinden" : "\" niet vinden"));
}

}  // namespace plovena
