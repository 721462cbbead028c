#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "commands/opdracht.h"
#include "document/werkbestand.h"

namespace plovena {

// "Bestand controleren": the structure of the file checked line by line, every finding tied to
// the line it is about. Two linear passes: the first checks each line and collects the record
// ids, the second follows the pointers. Memory grows with the records and the family links,
// not with the lines.

enum class Ernst { Fout, Waarschuwing };

struct Bevinding {
  std::size_t regel;  // 0-based index of the line the finding is about
  Ernst ernst;
  std::string_view tekst;  // without the "Regel N: " in front; kept in Controle::teksten
};

// The version the header declares under 1 GEDC / 2 VERS. A file that declares none (or one not
// listed) is judged as 5.5.1, the version nearly every such file follows.
enum class GedcomVersie { V55, V551, V555, V70, Onbekend };

struct Controle {
  GedcomVersie versie = GedcomVersie::Onbekend;
  std::vector<Bevinding> bevindingen;  // in line order
  Opslag teksten;                      // the findings' texts
  std::size_t fouten = 0;
  std::size_t waarschuwingen = 0;
};

// Steps v on the line-driven protocol, the two passes counting as one walk over twice the lines.
Controle ControleerBestand(const Werkbestand& wb, Voortgang& v);

// "N fouten, M waarschuwingen"
std::string Samenvatting(const Controle& c);
// "Regel N: " + the text, N counted from 1 as the user counts.
std::string RapportRegel(const Bevinding& b);

inline constexpr std::string_view kControleKop = "Plovena - controle: ";
inline constexpr std::string_view kGeenBevindingen = "Geen fouten of waarschuwingen gevonden.";

// The command: the report (summary, then the findings, each report line carrying its document
// line), or an information box when nothing was found.
Resultaat BestandControleren(Toestand& t, Omgeving& o);

}  // namespace plovena
