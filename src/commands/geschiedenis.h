#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "commands/opdracht.h"
#include "commands/opdrachten.h"
#include "document/wijziging.h"

namespace plovena {

// Undo and redo over the commands that edit the working document. Each step holds what its
// command's walks recorded (Bewerking): the removed views and the positions, never a copy of the
// document, so its memory follows the change. Taking a step back or forward is one pass over
// the index.
class Geschiedenis {
 public:
  struct Stap {
    OpdrachtId opdracht;
    bool zetUit = false;  // the command switched its own button and menu item off
    Bewerking bewerking;
    // How the document is saved before and after the command: turning it into UTF-8 changes
    // that too, and undo takes it back with the lines.
    Codering voor = Codering::Bytes, na = Codering::Bytes;
    std::uint64_t staat = 0;  // Staat() once the step is done
  };

  // Runs walk() with its changes recorded. A command whose walk went over the document makes
  // a step, also when it changed nothing, and drops the steps that could be redone; one that
  // ran no walk (declined, refused, or only showing a dialog) makes none. An error thrown by
  // walk() passes on and makes no step: the front end restores the document.
  Resultaat Voer(OpdrachtId opdracht, Toestand& t, const std::function<Resultaat()>& walk);

  bool KanOngedaan() const noexcept { return plek_ > 0; }
  bool KanOpnieuw() const noexcept { return plek_ < stappen_.size(); }
  // How many steps are done (a new step or a redo adds one, an undo takes one off), and the
  // last of them.
  std::size_t Gedaan() const noexcept { return plek_; }
  const Stap* LaatsteGedaan() const noexcept { return plek_ ? &stappen_[plek_ - 1] : nullptr; }
  // The step a redo would do, or nullptr.
  const Stap* Volgende() const noexcept { return plek_ < stappen_.size() ? &stappen_[plek_] : nullptr; }
  // Takes the last step back (or does the next one again) on t.werkbestand; the step, or
  // nullptr when there is none.
  const Stap* MaakOngedaan(Toestand& t);
  const Stap* VoerOpnieuwUit(Toestand& t);

  // The document's version: equal numbers mean equal documents, whatever was done and taken
  // back in between. Every change gets a number never given before; a step that changed
  // nothing keeps the number of the version it left as it was.
  std::uint64_t Staat() const noexcept { return plek_ ? stappen_[plek_ - 1].staat : begin_; }

  // Open and reload start anew, with a version of their own.
  void Wis() noexcept;
  std::size_t Aantal() const noexcept { return stappen_.size(); }
  // Bytes the steps hold, the lines' bytes not counted (they are the document's own storage).
  std::size_t Geheugen() const noexcept;

 private:
  std::vector<Stap> stappen_;
  std::size_t plek_ = 0;        // steps before it are done, from it on undone
  std::uint64_t volgende_ = 1;  // the next version number to give
  std::uint64_t begin_ = 0;     // the version before the first step
};

}  // namespace plovena
