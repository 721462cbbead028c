/*
 * Edits the line index in one pass, in place. The constructor can first move the unread lines up
 * to leave room for insertions. Each step then advances a read and a write index, and Sluit erases
 * the gap between them. Each change is recorded at the read index minus that room, so positions
 * refer to the list as it was before the pass.
 */
#include "commands/bewerken.h"

#include <algorithm>
#include <stdexcept>

#include "commands/opdrachten.h"

namespace plovena {

Doorloop::Doorloop(Toestand& t, std::size_t begin, std::size_t ruimte)
    : Doorloop(t.werkbestand, begin, t.opname ? &t.opname->NieuwePas() : nullptr, ruimte) {}

Doorloop::Doorloop(Regellijst& lijst, std::size_t begin, Wijziging* opname, std::size_t ruimte)
    : lijst_(lijst),
      r_(lijst.Regels()),
      n_(r_.size()),
      lees_(std::min(begin, n_)),
      schrijf_(lees_),
      opname_(opname) {
  if (ruimte == 0) return;
  r_.resize(n_ + ruimte);
  for (std::size_t i = n_; i-- > lees_;) r_.Kopieer(i, i + ruimte);
  n_ += ruimte;
  lees_ += ruimte;
  ruimte_ = ruimte;
}

void Doorloop::Verwijder() {
  if (opname_) opname_->Verwijderd(lees_ - ruimte_, Regel());
  ++lees_;
  ++weg_;
}

std::size_t Doorloop::VerwijderBlok() {
  const char blokniveau = BepaalNiveau(Regel());
  std::size_t n = 0;
  do {
    Verwijder();
    ++n;
  } while (InBlok(blokniveau));
  return n;
}

std::size_t Doorloop::VerwijderBlok(Voortgang& v) {
  const char blokniveau = BepaalNiveau(Regel());
  std::size_t n = 0;
  do {
    Verwijder();
    ++n;
    Stap(v);
  } while (InBlok(blokniveau));
  return n;
}

void Doorloop::Vervang(std::string_view tekst) {
  const std::string_view nieuw = lijst_.Berg(tekst);
  if (opname_) {
    opname_->Verwijderd(lees_ - ruimte_, Regel());
    // The new line is recorded just after the removed one, in positions of the list before the
    // pass.
    opname_->Ingevoegd(lees_ - ruimte_ + 1, nieuw);
  }
  r_.Zet(schrijf_++, nieuw);
  ++lees_;
}

void Doorloop::VervangDoorDeel(std::string_view deel) {
  const std::string_view regel = Regel();
  // The whole line itself counts as unchanged: it is kept without a record.
  if (deel.data() == regel.data() && deel.size() == regel.size()) return Houd();
  if (opname_) {
    opname_->Verwijderd(lees_ - ruimte_, regel);
    opname_->Ingevoegd(lees_ - ruimte_ + 1, deel);
  }
  r_.Zet(schrijf_++, deel);
  ++lees_;
}

void Doorloop::VoegIn(std::string_view tekst) {
  // Without a gap the insertion would overwrite the unread line.
  if (schrijf_ >= lees_) throw std::logic_error("Doorloop::VoegIn zonder ruimte");
  const std::string_view nieuw = lijst_.Berg(tekst);
  if (opname_) opname_->Ingevoegd(lees_ - ruimte_, nieuw);
  r_.Zet(schrijf_++, nieuw);
}

std::size_t Doorloop::Sluit() noexcept {
  r_.erase(schrijf_, lees_);
  lees_ = schrijf_ = n_ = r_.size();
  return weg_;
}

void VoegRegelIn(Toestand& t, std::size_t i, std::string_view tekst) {
  Regellijst& lijst = t.werkbestand;
  const std::string_view nieuw = lijst.Berg(tekst);
  Regelindex& r = lijst.Regels();
  // An index past the end appends.
  i = std::min(i, r.size());
  r.insert(i, nieuw);
  if (t.opname) t.opname->NieuwePas().Ingevoegd(i, nieuw);
}

std::string Vraag(std::initializer_list<std::string_view> zinnen) {
  std::string tekst;
  for (std::string_view zin : zinnen) {
    tekst += zin;
    tekst += NLCR;
  }
  tekst += kDuurtEven;
  return tekst;
}

}  // namespace plovena
