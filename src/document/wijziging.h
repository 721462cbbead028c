#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <vector>

#include "document/regellijst.h"

namespace plovena {

// A line followed through a change: where it stands now, and whether it is still there. A run
// rewritten line for line (as many new lines as removed ones) keeps its lines: the k-th new line
// is the k-th old one rewritten. Any other removed line stands where its run stood: at the first
// line after what replaced the run.
struct Regelplek {
  std::size_t regel = 0;
  bool bestaat = true;
};

// What one pass over a line list changed, in positions of the list as it was before the pass:
// enough to take the pass back and to do it again, each in one linear pass over the index. The
// record holds views, never bytes: removed lines stay valid in the list's append-only storage,
// so its size follows the change, not the list.
//
// Changes are recorded in the order of the pass (positions never go back). A run of lines
// [positie, positie + weg) replaced by nieuw lines is one block; removing a line and putting
// new ones where it stood merge into one block.
class Wijziging {
 public:
  // The line that stood at positie (before the pass) was removed. A failing allocation may
  // leave the record short; the command's step is dropped then.
  void Verwijderd(std::size_t positie, std::string_view regel) {
    ++BlokBij(positie).weg;
    weg_.push_back(regel);
  }
  // A line was put before the line that stood at positie (at the end when positie is the count).
  void Ingevoegd(std::size_t positie, std::string_view regel) {
    ++BlokBij(positie).nieuw;
    nieuw_.push_back(regel);
  }

  bool Leeg() const noexcept { return blokken_.empty(); }
  std::size_t AantalVerwijderd() const noexcept { return weg_.size(); }
  std::size_t AantalIngevoegd() const noexcept { return nieuw_.size(); }

  // The list after the pass back to the list before it, and again forward.
  void MaakOngedaan(Regellijst& lijst) const;
  void VoerOpnieuwUit(Regellijst& lijst) const;

  // Gives back what the vectors reserved beyond their size, for a record that is kept.
  void Krimp();

  // Follows lines of the list before the pass to the list after it (terug: after to before),
  // in place: one pass over the blocks, then a search per line.
  void Volg(std::span<Regelplek> plekken, bool terug) const;

  // Bytes this record holds (its own vectors, not the lines' bytes).
  std::size_t Geheugen() const noexcept;

  // Most blocks are one changed line, so the counts take 32 bits: 16 bytes a block instead of
  // 24. A longer run is kept as several blocks, one after the other.
  struct Blok {
    std::size_t positie;  // in the list before the pass
    std::uint32_t weg;    // lines removed from there
    std::uint32_t nieuw;  // lines put in their place
  };
  const std::vector<Blok>& Blokken() const noexcept { return blokken_; }
  // The removed and the inserted lines, block after block, in the blocks' order.
  const Regelindex& Weg() const noexcept { return weg_; }
  const Regelindex& Nieuw() const noexcept { return nieuw_; }

 private:
  // The block a change at positie belongs to: the last one when it ends there (a walk's
  // changes are recorded one line at a time, so this is the common case and is kept inline),
  // else a new one.
  Blok& BlokBij(std::size_t positie) {
    if (!blokken_.empty()) {
      Blok& laatste = blokken_.back();
      if (positie == laatste.positie + laatste.weg && laatste.weg < kVol && laatste.nieuw < kVol) return laatste;
    }
    return NieuwBlok(positie);
  }
  Blok& NieuwBlok(std::size_t positie);
  static constexpr std::uint32_t kVol = 0xFFFFFFFFu;

  std::vector<Blok> blokken_;
  Regelindex weg_;    // removed lines, block after block
  Regelindex nieuw_;  // inserted lines, block after block
};

// What one command changed: its passes in order (most commands make one).
class Bewerking {
 public:
  // The record of a pass that starts now; it stays in place while later passes are added.
  Wijziging& NieuwePas() { return passen_.emplace_back(); }
  bool Leeg() const noexcept { return passen_.empty(); }
  void MaakOngedaan(Regellijst& lijst) const;
  void VoerOpnieuwUit(Regellijst& lijst) const;
  void Krimp();
  std::size_t Geheugen() const noexcept;
  const std::deque<Wijziging>& Passen() const noexcept { return passen_; }
  // Whether it changed any line.
  bool Iets() const noexcept;

  // Lines of the list before the command followed to the list after it (terug: after the
  // command back to before it); a line removed by one pass stays removed through the later ones.
  void Volg(std::span<Regelplek> plekken, bool terug) const;
  // The first line of the resulting list (after it; terug: before it) that the command changed,
  // or where its first removal stood; std::size_t(-1) when nothing changed.
  std::size_t EersteGewijzigd(bool terug) const;

 private:
  std::deque<Wijziging> passen_;
};

}  // namespace plovena
