#include "document/wijziging.h"

#include <limits>
#include <stdexcept>

namespace plovena {

Wijziging::Blok& Wijziging::BlokBij(std::size_t positie) {
  if (!blokken_.empty()) {
    Blok& laatste = blokken_.back();
    const std::size_t eind = laatste.positie + laatste.weg;
    constexpr std::uint32_t kVol = std::numeric_limits<std::uint32_t>::max();
    if (positie == eind && laatste.weg < kVol && laatste.nieuw < kVol) return laatste;
    if (positie < eind) throw std::logic_error("wijziging: positie terug");
  }
  blokken_.push_back({positie, 0, 0});
  return blokken_.back();
}

void Wijziging::Verwijderd(std::size_t positie, std::string_view regel) {
  // A failing allocation may leave the record short; the command's step is dropped then.
  ++BlokBij(positie).weg;
  weg_.push_back(regel);
}

void Wijziging::Ingevoegd(std::size_t positie, std::string_view regel) {
  ++BlokBij(positie).nieuw;
  nieuw_.push_back(regel);
}

namespace {

// Rebuilds the index from `van`: per block, the lines of `van` before it are kept, `overslaan`
// lines of `van` dropped, and `erin` lines put in. positie(b) is the block's place in `van`.
template <class Positie, class Overslaan, class Erin>
void Herbouw(Regellijst& lijst, const std::vector<Wijziging::Blok>& blokken,
             const Regelindex& in, std::size_t totaalIn, std::size_t totaalUit,
             Positie positie, Overslaan overslaan, Erin erin) {
  Regelindex& van = lijst.Regels();
  Regelindex naar;
  naar.reserve(van.size() + totaalIn - totaalUit);
  std::size_t lees = 0, k = 0;
  for (const Wijziging::Blok& b : blokken) {
    const std::size_t p = positie(b);
    naar.VoegToe(van, lees, p);
    naar.VoegToe(in, k, k + erin(b));
    k += erin(b);
    lees = p + overslaan(b);
  }
  naar.VoegToe(van, lees, van.size());
  van.swap(naar);
}

}  // namespace

void Wijziging::MaakOngedaan(Regellijst& lijst) const {
  if (blokken_.empty()) return;
  // A block's place after the pass moves by what the blocks before it added and removed.
  std::ptrdiff_t verschuiving = 0;
  std::vector<std::size_t> na;
  na.reserve(blokken_.size());
  for (const Blok& b : blokken_) {
    na.push_back(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(b.positie) + verschuiving));
    verschuiving += static_cast<std::ptrdiff_t>(b.nieuw) - static_cast<std::ptrdiff_t>(b.weg);
  }
  const Blok* eerste = blokken_.data();
  Herbouw(
      lijst, blokken_, weg_, weg_.size(), nieuw_.size(), [&](const Blok& b) { return na[&b - eerste]; },
      [](const Blok& b) { return b.nieuw; }, [](const Blok& b) { return b.weg; });
}

void Wijziging::VoerOpnieuwUit(Regellijst& lijst) const {
  if (blokken_.empty()) return;
  Herbouw(
      lijst, blokken_, nieuw_, nieuw_.size(), weg_.size(), [](const Blok& b) { return b.positie; },
      [](const Blok& b) { return b.weg; }, [](const Blok& b) { return b.nieuw; });
}

void Wijziging::Krimp() {
  blokken_.shrink_to_fit();
  weg_.shrink_to_fit();
  nieuw_.shrink_to_fit();
}

std::size_t Wijziging::Geheugen() const noexcept {
  return sizeof(*this) + blokken_.capacity() * sizeof(Blok) + weg_.Geheugen() + nieuw_.Geheugen();
}

void Bewerking::MaakOngedaan(Regellijst& lijst) const {
  for (auto p = passen_.rbegin(); p != passen_.rend(); ++p) p->MaakOngedaan(lijst);
}

void Bewerking::VoerOpnieuwUit(Regellijst& lijst) const {
  for (const Wijziging& p : passen_) p.VoerOpnieuwUit(lijst);
}

void Bewerking::Krimp() {
  for (Wijziging& p : passen_) p.Krimp();
}

std::size_t Bewerking::Geheugen() const noexcept {
  std::size_t n = sizeof(*this);
  for (const Wijziging& p : passen_) n += p.Geheugen();
  return n;
}

}  // namespace plovena
