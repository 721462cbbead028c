#pragma once

// What every editing command shares: the one walk that removes, replaces and inserts lines while
// it reads them, the per-line rewrite on top of it, and the question asked before.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/opdracht.h"
#include "document/regel.h"
#include "document/wijziging.h"

namespace plovena {

// One pass over the lines from a start index, in place. Kept lines move down to the write
// index, removed lines are skipped, and a line put in goes to the write index, so the pass
// reads the lines that deleting and inserting one at a time in the list would read: that
// literal walk's index is the write index, its line count the write index plus the unread
// lines (Index(), Aantal()), and progress is stepped with those figures.
//
// With a Wijziging, every change is recorded in positions of the list before the pass (the
// read index), so that the pass can be taken back and done again.
class Doorloop {
 public:
  // The pass over t.werkbestand, recorded in the command's Bewerking when t has one.
  //
  // ruimte: how many lines the pass may put in beyond those it removes. The unread lines are
  // moved that far up first (one pass over the index), so a pass that adds lines anywhere stays
  // one pass instead of moving every later line per line put in.
  explicit Doorloop(Toestand& t, std::size_t begin = 0, std::size_t ruimte = 0);
  Doorloop(Regellijst& lijst, std::size_t begin, Wijziging* opname, std::size_t ruimte = 0);
  // A pass stopped by an error (out of memory, a failing bar) still closes its gap, so the
  // list is what the literal walk would have left at that point, never with lines doubled or
  // lost.
  ~Doorloop() { Sluit(); }
  Doorloop(const Doorloop&) = delete;
  Doorloop& operator=(const Doorloop&) = delete;

  bool Einde() const noexcept { return lees_ >= n_; }
  std::string_view Regel() const { return std::as_const(r_)[lees_]; }
  // The unread lines; Rest()[0] is Regel().
  Regelreeks Rest() const noexcept { return Regelreeks(r_, lees_, n_); }

  // Each of these handles the line at the read index and moves on.
  void Houd() noexcept { r_.Kopieer(lees_++, schrijf_++); }
  void Verwijder();
  // Removes the line and every deeper line after it (its sub-lines); returns how many.
  std::size_t VerwijderBlok();
  // The same, stepping v after each removed line.
  std::size_t VerwijderBlok(Voortgang& v);
  // Puts a stored copy of tekst in the line's place.
  void Vervang(std::string_view tekst);
  // Puts a part of the line itself in its place, without a copy; the whole line is kept as it is.
  void VervangDoorDeel(std::string_view deel);

  // Puts a stored copy of tekst before the read index. Needs room: a line removed earlier in
  // the pass, or room asked for when the pass began, so that the write index is behind the
  // read index.
  void VoegIn(std::string_view tekst);

  // After a removed line: does the line now at the read index still belong to the block?
  bool InBlok(char blokniveau) const { return !Einde() && Dieper(BepaalNiveau(Regel()), blokniveau); }

  std::size_t Index() const noexcept { return schrijf_; }
  std::size_t Aantal() const noexcept { return schrijf_ + (n_ - lees_); }
  void Stap(Voortgang& v) const { StapRegel(v, Index(), Aantal()); }
  // The literal index stands on a line just put in, before it passes over it.
  void StapOpIngevoegd(Voortgang& v) const { StapRegel(v, Index() - 1, Aantal()); }

  std::size_t Verwijderd() const noexcept { return weg_; }
  // Keeps the lines the pass did not reach and drops the gap; returns the lines removed.
  std::size_t Sluit() noexcept;

 private:
  Regellijst& lijst_;
  Regelindex& r_;
  std::size_t n_;
  std::size_t lees_;
  std::size_t schrijf_;
  std::size_t weg_ = 0;
  Wijziging* opname_;
  std::size_t ruimte_ = 0;  // lees_ minus this is the read index in the list before the pass
};

// Puts tekst in before line i of t.werkbestand (at the end for its count) as a pass of its own,
// recorded like the others. Linear: the later lines move up, so it is for a line or two per
// command, where the pass that would make room has removed nothing.
void VoegRegelIn(Toestand& t, std::size_t i, std::string_view tekst);

// Rewrites every line for which nieuw(regel) gives a text (an optional), from the first line to
// the last, stepping v after each line; returns the lines rewritten.
template <class Nieuw>
std::size_t HerschrijfRegels(Doorloop& d, Voortgang& v, Nieuw nieuw) {
  std::size_t aangepast = 0;
  while (!d.Einde()) {
    if (auto tekst = nieuw(d.Regel())) {
      d.Vervang(*tekst);
      ++aangepast;
    } else {
      d.Houd();
    }
    d.Stap(v);
  }
  return aangepast;
}

// The question before an editing command: each sentence on a line of its own, then the warning
// that it may take a while.
std::string Vraag(std::initializer_list<std::string_view> zinnen);

}  // namespace plovena
