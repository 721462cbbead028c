#include <string>
#include <unordered_map>

#include "commands/bewerken.h"
#include "commands/inspect/inspecteren.h"
#include "document/collatie.h"
#include "document/regel.h"
#include "document/teksttabel.h"

namespace plovena {

std::vector<std::string> TagLijst(const Regellijst& regels) {
  // Texts already met, entry or not: most lines repeat a key, and equal bytes are equal in the
  // collation, so only a text never met before reaches the list. The key is looked up as it
  // stands in the line (a tag folded to upper case), without building it.
  Teksttabel<char> gezien;
  UniekeLijst lijst;
  for (std::string_view regel : regels.Regels()) {
    const std::string_view tag = RuweTag(regel);
    const bool verwijzing = !tag.empty() && tag.front() == '@';
    const auto plek = gezien.Voeg(verwijzing ? BepaalWaarde(regel) : tag, !verwijzing);
    if (plek.nieuw) lijst.Toevoegen(plek.tekst);
  }
  lijst.Sorteer();
  return std::move(lijst).Neem();
}

std::vector<std::size_t> TelVermeldingen(const Regellijst& regels, const std::vector<std::string>& tags) {
  Teksttabel<std::size_t> plaats;
  // Most values match no entry; a text whose length no entry has needs no hashing.
  std::vector<bool> lengte;
  for (std::size_t k = 0; k < tags.size(); ++k) {
    if (auto plek = plaats.Voeg(tags[k], false); plek.nieuw) plek.waarde = k;
    if (lengte.size() <= tags[k].size()) lengte.resize(tags[k].size() + 1);
    lengte[tags[k].size()] = true;
  }
  std::vector<std::size_t> aantallen(tags.size(), 0);
  auto tel = [&](std::string_view tekst, bool hoofd) {
    if (tekst.size() >= lengte.size() || !lengte[tekst.size()]) return;
    if (const std::size_t* k = plaats.Zoek(tekst, hoofd)) ++aantallen[*k];
  };
  for (std::string_view regel : regels.Regels()) {
    // The tag counts upper-cased, the value as it is; a value equal to the tag counts once.
    std::string_view waarde;
    const std::string_view tag = RuweTag(regel, waarde);
    tel(tag, true);
    if (!GelijkHoofd(tag, waarde)) tel(waarde, false);
  }
  return aantallen;
}

Resultaat TagsAnalyseren(Toestand& t, Omgeving& o) {
  const Regellijst& regels = t.werkbestand;
  std::vector<std::string> tags = TagLijst(regels);

  const std::string gevonden = "In het werkbestand zijn " + std::to_string(tags.size()) + " tags gevonden. ";
  if (!o.Bevestig(Vraag({gevonden, "Het aantal vermeldingen per tag tellen?"}))) return {};

  VoortgangsVenster venster(o.Balk(), "Voortgang tags tellen", static_cast<int>(tags.size()));
  std::vector<std::size_t> aantallen = TelVermeldingen(regels, tags);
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
