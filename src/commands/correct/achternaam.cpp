/*
 * Rewrites level-1 NAME lines whose value holds "//" so that the name ends in "/-/", and applies
 * that rewrite to every line after the user confirms, reporting how many lines changed.
 */
#include <string>
#include <string_view>

#include "commands/correct/correctie.h"
#include "commands/correct/corrigeren.h"
#include "document/regel.h"

namespace plovena {

std::optional<std::string> NaamMetAchternaam(std::string_view regel) {
  if (BepaalNiveau(regel) != '1' || !GelijkHoofd(RuweTag(regel), "NAME")) return std::nullopt;
  const std::string_view waarde = BepaalWaarde(regel);
  const std::size_t p = waarde.find("//");
  if (p == std::string_view::npos) return std::nullopt;
  // The line is rebuilt from a fixed "1 NAME " prefix, so the original spacing between level, tag
  // and value is not kept.
  std::string uit("1 NAME ");
  uit += waarde.substr(0, p);
  uit += "/-/";
  return uit;
}

Resultaat ZonderAchternaam(Toestand& t, Omgeving& o) {
  return correctie::Voer(
      t, o, "Persoonsnamen zonder achternaam aanpassen?", "Voortgang personen zonder achternaam",
      "aangepast in het werkbestand.",
      [](Doorloop& d, Voortgang& balk) { return HerschrijfRegels(d, balk, NaamMetAchternaam); });
}

}  // namespace plovena
