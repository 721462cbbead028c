/*
 * Runs a command with its edits recorded, and undoes or redoes them. While walk() runs, an Opname
 * guard points t.opname at the new step's Bewerking and puts back the earlier pointer on any exit,
 * a throw included. A step is kept only when something was recorded. Undo and redo replay that
 * recording on t.werkbestand, restore the saved Codering, and move plek_ by one.
 */
#include "commands/geschiedenis.h"

#include <utility>

namespace plovena {

namespace {

// Records while a command runs, and stops recording however it ends.
class Opname {
 public:
  Opname(Toestand& t, Bewerking& b) : t_(t), vorige_(t.opname) { t_.opname = &b; }
  ~Opname() { t_.opname = vorige_; }
  Opname(const Opname&) = delete;
  Opname& operator=(const Opname&) = delete;

 private:
  Toestand& t_;
  Bewerking* vorige_;
};

}  // namespace

Resultaat Geschiedenis::Voer(OpdrachtId opdracht, Toestand& t, const std::function<Resultaat()>& walk) {
  Stap stap{opdracht, false, {}, t.werkbestand.codering, t.werkbestand.codering};
  Resultaat r;
  {
    Opname opname(t, stap.bewerking);
    r = walk();
  }
  if (stap.bewerking.Leeg()) return r;
  stap.zetUit = r.zetUit;
  stap.na = t.werkbestand.codering;
  // Staat() is read before the push, so a step that changed neither lines nor encoding keeps the
  // current version number.
  stap.staat = stap.bewerking.Iets() || stap.voor != stap.na ? volgende_++ : Staat();
  stap.bewerking.Krimp();
  // Drops the undone steps: with three steps and plek_ at 1, the last two go before the new one.
  stappen_.resize(plek_);
  stappen_.push_back(std::move(stap));
  plek_ = stappen_.size();
  return r;
}

const Geschiedenis::Stap* Geschiedenis::MaakOngedaan(Toestand& t) {
  if (!KanOngedaan()) return nullptr;
  const Stap& s = stappen_[plek_ - 1];
  s.bewerking.MaakOngedaan(t.werkbestand);
  t.werkbestand.codering = s.voor;
  --plek_;
  return &s;
}

const Geschiedenis::Stap* Geschiedenis::VoerOpnieuwUit(Toestand& t) {
  if (!KanOpnieuw()) return nullptr;
  const Stap& s = stappen_[plek_];
  s.bewerking.VoerOpnieuwUit(t.werkbestand);
  t.werkbestand.codering = s.na;
  ++plek_;
  return &s;
}

void Geschiedenis::Wis() noexcept {
  stappen_.clear();
  plek_ = 0;
  // A fresh number, so a reloaded document never equals any earlier version.
  begin_ = volgende_++;
}

std::size_t Geschiedenis::Geheugen() const noexcept {
  std::size_t n = sizeof(*this) + stappen_.capacity() * sizeof(Stap);
  // Each Bewerking is already counted once in capacity() * sizeof(Stap), so only its extra memory
  // is added.
  for (const Stap& s : stappen_) n += s.bewerking.Geheugen() - sizeof(Bewerking);
  return n;
}

}  // namespace plovena
