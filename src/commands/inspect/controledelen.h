#pragma once

#include <string_view>

#include "commands/inspect/controle.h"

// How the file check reads a line: the fast walk and the literal reading it must agree with.
// Only for the check and its tests.

namespace plovena::controle {

// One line taken apart as GEDCOM writes it: level, an optional cross-reference id, tag, value,
// separated by spaces. Views into the line. Unlike the program's accessors this reads the
// whole level, so that "10" is level ten and "1NAME" no level at all.
struct Delen {
  bool leeg = false;         // blanks only (a Ctrl-Z counts as a blank)
  bool voorloop = false;     // blanks before the level
  bool niveauGetal = false;  // the level is digits only
  int niveau = -1;
  std::string_view niveauTekst;
  std::string_view id;  // "@I1@", or empty
  std::string_view tag;
  std::string_view waarde;  // after the one space behind the tag; trailing blanks left out
};

// The walk's reading: the same parts as OntleedLetterlijk, without a call per word.
Delen Ontleed(std::string_view regel) noexcept;
// Word by word with find: the reading the fast one is tested against.
Delen OntleedLetterlijk(std::string_view regel) noexcept;

// Whether the second pass has anything to do with the line: a record line starts with 0 and a
// pointer ends in @. Lines for which this is false change nothing there.
bool VoorTweedePas(std::string_view regel) noexcept;

// The whole check on the literal reading, without the short cuts of ControleerBestand and with
// one stable sort of all findings: the result must be the same.
Controle ControleerLetterlijk(const Werkbestand& wb, Voortgang& v);

}  // namespace plovena::controle
