#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/regelindex.h"
#include "document/wijziging.h"

namespace plovena {

// Where the lines of a view stand in its text form (every line as shown, then CR LF), in UTF-16
// units. Kept per part of at most 64 lines, not per line: the part's first line and where it
// begins, its longest line, and the lines whose number of units differs from their number of
// bytes (only lines with a byte >= 0x80, a few in a hundred in a real file) with that
// difference. Every other line's length is its byte count, so a million lines take well under a
// megabyte here instead of eight.
//
// After an edit the parts it did not touch are taken over as they are: only their places move.
// A touched part takes what the edit removed and put in from its own sums; its lines are read
// again only when it grew past 64 lines or lost its longest line. So an edit costs what it
// changed, and a pass over the parts, not a pass over the lines.
class Regelmaat {
 public:
  // Appends one line's screen text to a buffer of units.
  using Schrijver = std::function<void(std::string_view, std::u16string&)>;

  // The measure of every line; buffer is scratch for decoding.
  static Regelmaat Meet(const Regelindex& regels, const Schrijver& schrijf, std::u16string& buffer);
  // A measure that knows the longest line of all but has measured no line yet: MeetVerder
  // measures them as far as they are asked for, so that a long report shows its first lines
  // without a pass over all its bytes. Only for a writer that never gives more units than a
  // line has bytes (UTF-8 and the one-byte sets): a line's bytes bound its width, so only the
  // lines longer in bytes than the longest found so far are read for it.
  static Regelmaat Later(const Regelindex& regels, const Schrijver& schrijf, std::u16string& buffer);
  // Measures on from the lines measured, through line tot - 1 at least (and a stretch more, so
  // that a walk down the lines measures in few steps), all of them when tot >= regels.size().
  // regels and schrijf must be the ones this measure was begun with.
  void MeetVerder(const Regelindex& regels, std::size_t tot, const Schrijver& schrijf, std::u16string& buffer);
  // Every line is measured.
  bool Heel() const noexcept { return aantal_ == alle_; }
  // The measure of nieuw, from this measure of oud and an edit b that leads from oud to nieuw
  // (taken back when terug). Only the lines b put in are decoded; gemeten tells how many. uit
  // is another measure, whose memory is reused (an earlier one). False, with uit left
  // unusable, when b does not lead from oud to nieuw as far as its blocks show.
  bool NaBewerking(const Regelindex& oud, const Regelindex& nieuw, const Bewerking& b, bool terug,
                   const Schrijver& schrijf, std::u16string& buffer, Regelmaat& uit,
                   std::size_t& gemeten) const;

  // Lines measured (while Heel(), every line) and their units, line ends included; the
  // queries below are about these lines. Breedste is the longest line of all in units.
  std::size_t Aantal() const noexcept { return aantal_; }
  std::size_t Totaal() const noexcept { return totaal_; }
  std::size_t Breedste() const noexcept { return breedste_; }
  std::size_t Delen() const noexcept { return blokken_.size(); }

  // The bits set in x: a word's popcount without a call where the processor has no
  // instruction for it.
  static std::size_t Telbits(std::uint64_t x) noexcept {
#if defined(__POPCNT__) || !defined(__GNUC__)
    return static_cast<std::size_t>(std::popcount(x));
#else
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<std::size_t>((x * 0x0101010101010101u) >> 56);
#endif
  }

  // Line i's length in units without its line end, from its length in bytes (i < Aantal()).
  std::size_t Lengte(std::size_t i, std::size_t bytes) const noexcept {
    const Blok& b = blokken_[DeelVan(i)];
    const auto k = static_cast<unsigned>(i - b.regel);
    if ((b.anders >> k) & 1u) {
      const std::uint64_t ervoor = b.anders & ((std::uint64_t{1} << k) - 1);
      bytes +=
          static_cast<std::size_t>(verschil_[b.eerste + static_cast<std::size_t>(std::popcount(ervoor))]);
    }
    return bytes;
  }

  // The first line of a part and where it begins.
  struct Plek {
    std::size_t regel;
    std::size_t begin;
  };
  // Of the part that holds line i (i < Aantal()), and of the last part that begins at or
  // before text position pos (pos < Totaal()).
  Plek DeelVanRegel(std::size_t i) const noexcept {
    const Blok& b = blokken_[DeelVan(i)];
    return {b.regel, b.begin};
  }
  Plek DeelVanPositie(std::size_t pos) const noexcept;

  // True when s holds no byte >= 0x80: such a line shows as itself in every set a GEDCOM file
  // names, one unit a byte.
  static bool IsAscii(std::string_view s) noexcept;

 private:
  struct Blok {
    std::size_t regel = 0;     // the part's first line
    std::size_t begin = 0;     // text position of that line
    std::uint64_t anders = 0;  // bit k: line k of the part has another length than its bytes
    std::size_t eerste = 0;    // the entry in verschil_ of the part's first such line
    std::size_t breedste = 0;  // the part's longest line in units; with kHoogstens at most that
  };
  // A part while an edit is taken over: its lines and units, not yet where it stands.
  struct Deel {
    std::size_t aantal = 0;
    std::size_t eenheden = 0;  // line ends included; kOnbekend: counted again from the lines
    std::uint64_t anders = 0;
    std::size_t eerste = 0;  // its first entry in the differences of the measure being built
    std::size_t breedste = 0;
  };
  static constexpr std::size_t kOnbekend = static_cast<std::size_t>(-1);
  // Marks a part's longest line as a bound only: an edit took out a line as long, and the part's
  // lines are read again only when that bound could be the longest line of all.
  static constexpr std::size_t kHoogstens = std::size_t{1} << 63;
  static std::size_t Waarde(std::size_t breedste) noexcept { return breedste & ~kHoogstens; }
  // The longer of two (bounds of) longest lines; a bound only when the longer one is.
  static std::size_t Langste(std::size_t a, std::size_t b) noexcept {
    if (Waarde(a) != Waarde(b)) return Waarde(a) > Waarde(b) ? a : b;
    return a & b;
  }
  class Opbouw;
  friend class Opbouw;

  // The part that holds line i: the one asked for last or the next (a walk in order), or else
  // found by halving.
  std::size_t DeelVan(std::size_t i) const noexcept {
    std::size_t d = vorige_;
    if (d < blokken_.size() && blokken_[d].regel <= i) {
      if (i < Eind(d)) return d;
      if (++d < blokken_.size() && i < Eind(d)) return vorige_ = d;
    }
    return vorige_ = Zoek(i);
  }
  std::size_t Eind(std::size_t d) const noexcept {
    return d + 1 < blokken_.size() ? blokken_[d + 1].regel : aantal_;
  }
  std::size_t Zoek(std::size_t i) const noexcept;
  // The part's longest line, read from its lines in r.
  std::size_t Langste(const Regelindex& r, std::size_t d) const noexcept;
  // The longest line of all, reading again the parts whose bound could be it.
  void BepaalBreedste(const Regelindex& r);
  // Units minus bytes of one line.
  static std::ptrdiff_t Afwijking(std::string_view regel, const Schrijver& schrijf, std::u16string& buffer);
  // A line whose units differ from its bytes, and by how much.
  struct Anders {
    std::size_t regel;
    std::ptrdiff_t verschil;
  };
  // Appends the parts of lines [van, tot) of r (van at a part's start), whose lines of
  // another length are anders (in line order, none before van).
  void Bouw(const Regelindex& r, std::size_t van, std::size_t tot, const std::vector<Anders>& anders);

  std::vector<Blok> blokken_;
  std::vector<std::ptrdiff_t> verschil_;  // units minus bytes of each such line, in line order
  std::size_t aantal_ = 0;
  std::size_t alle_ = 0;  // lines, measured or not
  std::size_t totaal_ = 0;
  std::size_t breedste_ = 0;
  mutable std::size_t vorige_ = 0;  // the part DeelVan answered last
  // Scratch of an edit of more than one pass: the parts between two passes.
  mutable std::vector<Deel> delen_, volgend_;
  mutable std::vector<std::ptrdiff_t> tussen_, volgendTussen_;
};

}  // namespace plovena
