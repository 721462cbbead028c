#pragma once

// What the corrections share: the road from question to message.

#include <cstddef>
#include <string>
#include <string_view>

#include "commands/bewerken.h"
#include "commands/opdracht.h"
#include "commands/opdrachten.h"

namespace plovena::correctie {

inline bool IsCijfer(char c) noexcept { return c >= '0' && c <= '9'; }

// Asks vraag, shows the bar under titel while scan(pass, balk) runs one pass over the whole
// document, and reports the count it returns as "Er zijn N regels " + slot.
template <class Scan>
Resultaat Voer(Toestand& t, Omgeving& o, std::string_view vraag, std::string_view titel,
               std::string_view slot, Scan scan) {
  if (!o.Bevestig(Vraag({vraag}))) return {};
  VoortgangsVenster venster(o.Balk(), titel, 40);
  std::size_t aantal;
  {
    Doorloop d(t);
    aantal = scan(d, o.Balk());
  }
  venster.Verberg();
  Resultaat r = Resultaat::Bericht(BerichtSoort::Informatie,
                                   "Er zijn " + std::to_string(aantal) + " regels " + std::string(slot));
  r.ververs = true;
  r.zetUit = true;
  return r;
}

}  // namespace plovena::correctie
