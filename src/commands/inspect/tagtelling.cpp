#include <string>

#include "commands/bewerken.h"
#include "commands/inspect/inspecteren.h"
#include "document/collatie.h"
#include "document/regel.h"
#include "document/teksttabel.h"

namespace plovena {

Tagtelling::Tagtelling(const Regellijst& regels) : regels_(regels) {
  // Texts already met, entry or not: most lines repeat a key, and equal bytes are equal in the
  // collation, so only a text never met before reaches the list. The key is looked up as it
  // stands in the line (a tag folded to upper case), without building it. A line's key is an
  // entry's text exactly or no entry at all, so its count for that entry needs no second walk.
  for (std::string_view regel : regels.Regels()) {
    std::string_view waarde;
    const std::string_view tag = RuweTag(regel, waarde);
    const bool verwijzing = !tag.empty() && tag.front() == '@';
    const auto plek = sleutels_.Voeg(verwijzing ? waarde : tag, !verwijzing, regel);
    if (plek.nieuw) {
      plek.waarde = perSleutel_.size();
      perSleutel_.push_back(0);
      lijst_.Toevoegen(plek.tekst);
    }
    ++perSleutel_[plek.waarde];
  }
  lijst_.Sorteer();
}

std::vector<std::size_t> Tagtelling::Aantallen() const {
  // What the first walk left: the other half of a line, when it is not the key once more. The
  // tag of a record line can only be an entry that begins with '@' (a record's value); most
  // values match no entry, and a text whose length no entry has needs no hashing.
  std::vector<std::size_t> perSleutel = perSleutel_;
  std::vector<char> lengte;
  bool apenstaart = false;
  for (const std::string& e : Tags()) {
    if (lengte.size() <= e.size()) lengte.resize(e.size() + 1, 0);
    lengte[e.size()] = 1;
    apenstaart = apenstaart || (!e.empty() && e.front() == '@');
  }
  auto tel = [&](std::string_view tekst, bool hoofd, std::string_view regel) {
    if (tekst.size() >= lengte.size() || !lengte[tekst.size()]) return;
    if (const std::size_t* k = sleutels_.Zoek(tekst, hoofd, regel)) ++perSleutel[*k];
  };
  for (std::string_view regel : regels_.Regels()) {
    std::string_view waarde;
    const std::string_view tag = RuweTag(regel, waarde);
    if (!tag.empty() && tag.front() == '@') {
      if (apenstaart && !GelijkHoofd(tag, waarde)) tel(tag, true, regel);
    } else if (!GelijkHoofd(tag, waarde)) {
      tel(waarde, false, regel);
    }
  }
  std::vector<std::size_t> aantallen;
  aantallen.reserve(Tags().size());
  for (const std::string& e : Tags()) aantallen.push_back(perSleutel[*sleutels_.Zoek(e, false)]);
  return aantallen;
}

Resultaat TagsAnalyseren(Toestand& t, Omgeving& o) {
  const Tagtelling telling(t.werkbestand);
  const std::vector<std::string>& tags = telling.Tags();

  const std::string gevonden = "In het werkbestand zijn " + std::to_string(tags.size()) + " tags gevonden. ";
  if (!o.Bevestig(Vraag({gevonden, "Het aantal vermeldingen per tag tellen?"}))) return {};

  VoortgangsVenster venster(o.Balk(), "Voortgang tags tellen", static_cast<int>(tags.size()));
  const std::vector<std::size_t> aantallen = telling.Aantallen();
  Regellijst rapport;
  rapport.Regels().reserve(tags.size());
  std::string rij;
  for (std::size_t k = 0; k < tags.size(); ++k) {
    rij = tags[k];
    rij += '\t';
    rij += std::to_string(aantallen[k]);
    rapport.VoegToe(rij);
    o.Balk().Stap();
  }
  venster.Verberg();
  return Resultaat::Rapport(std::move(rapport), std::string(kRapportKop));
}

}  // namespace plovena
