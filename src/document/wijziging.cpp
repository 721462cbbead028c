#include "document/wijziging.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace plovena {

Wijziging::Blok& Wijziging::NieuwBlok(std::size_t positie) {
  if (!blokken_.empty()) {
    const Blok& laatste = blokken_.back();
    if (positie < laatste.positie + laatste.weg) throw std::logic_error("wijziging: positie terug");
  }
  blokken_.push_back({positie, 0, 0});
  return blokken_.back();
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

void Wijziging::Volg(std::span<Regelplek> plekken, bool terug) const {
  if (blokken_.empty() || plekken.empty()) return;
  // Where each block stands in the list after the pass: moved by what the blocks before added
  // and removed. Both starts ascend, so each line finds its block by bisection.
  std::vector<std::size_t> na;
  na.reserve(blokken_.size());
  std::ptrdiff_t schuif = 0;
  for (const Blok& b : blokken_) {
    na.push_back(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(b.positie) + schuif));
    schuif += static_cast<std::ptrdiff_t>(b.nieuw) - static_cast<std::ptrdiff_t>(b.weg);
  }
  for (Regelplek& p : plekken) {
    // The last block that starts at or before the line, on the side it is read from.
    std::size_t k;
    if (terug)
      k = static_cast<std::size_t>(std::upper_bound(na.begin(), na.end(), p.regel) - na.begin());
    else
      k = static_cast<std::size_t>(
          std::upper_bound(blokken_.begin(), blokken_.end(), p.regel,
                           [](std::size_t r, const Blok& b) { return r < b.positie; }) -
          blokken_.begin());
    if (k == 0) continue;  // before every change
    const Blok& b = blokken_[k - 1];
    // van: the block's start on the side the line is read from, naar: on the other side.
    const std::size_t van = terug ? na[k - 1] : b.positie, naar = terug ? b.positie : na[k - 1];
    const std::size_t uit = terug ? b.nieuw : b.weg, in = terug ? b.weg : b.nieuw;
    const std::size_t binnen = p.regel - van;
    if (binnen >= uit) {
      p.regel = naar + in + (binnen - uit);
    } else if (uit == in) {
      p.regel = naar + binnen;  // a run rewritten line for line
    } else {
      p.regel = naar + in;
      p.bestaat = false;
    }
  }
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

bool Bewerking::Iets() const noexcept {
  return std::any_of(passen_.begin(), passen_.end(), [](const Wijziging& w) { return !w.Leeg(); });
}

void Bewerking::Volg(std::span<Regelplek> plekken, bool terug) const {
  if (terug)
    for (auto p = passen_.rbegin(); p != passen_.rend(); ++p) p->Volg(plekken, true);
  else
    for (const Wijziging& p : passen_) p.Volg(plekken, false);
}

std::size_t Bewerking::EersteGewijzigd(bool terug) const {
  // The first change of each pass, followed through the passes after it; the earliest wins.
  std::size_t eerste = static_cast<std::size_t>(-1);
  const std::size_t n = passen_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t p = terug ? n - 1 - i : i;
    const Wijziging& w = passen_[p];
    if (w.Leeg()) continue;
    // The first block starts at the same line on both sides of its pass.
    Regelplek plek{w.Blokken().front().positie, true};
    for (std::size_t j = i + 1; j < n; ++j) passen_[terug ? n - 1 - j : j].Volg({&plek, 1}, terug);
    eerste = std::min(eerste, plek.regel);
  }
  return eerste;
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
