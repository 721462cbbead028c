#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "commands/opdracht.h"
#include "document/collatie.h"
#include "document/regellijst.h"
#include "document/teksttabel.h"

namespace plovena {

// The walks of the menu "Inspecteren". The front end has already made the refusal test.
Resultaat ToonMetInspringing(Toestand& t, Omgeving& o);
Resultaat ToonTabDelimited(Toestand& t, Omgeving& o);
Resultaat TagsAnalyseren(Toestand& t, Omgeving& o);
Resultaat StructuurAnalyseren(Toestand& t, Omgeving& o);
Resultaat TelPersonenGezinnen(Toestand& t, Omgeving& o);

// The changes of the document against the file as opened or reloaded, as a unified diff report;
// a message when there are none.
Resultaat WijzigingenTonen(Toestand& t, Omgeving& o);

inline constexpr std::string_view kRapportKop = "Plovena - rapport: ";
inline constexpr std::string_view kWijzigingenKop = "Plovena - wijzigingen: ";
inline constexpr std::string_view kGeenWijzigingen = "Er zijn geen wijzigingen.";
inline constexpr std::string_view kTabDelimitedKop = "Plovena - tab delimited file: ";

// Key of a line for the tag count and the tag combinations: its tag, or for a record line with
// a cross-reference (tag beginning with '@') its value. An empty tag is its own (empty) key.
std::string TagSleutel(std::string_view regel);

// --- Tag count ---

// The tag count in two walks. The first (the constructor) lists the distinct keys in the list
// collation, each holding the text of the first line that produced it, and counts every line
// for its own key; Aantallen adds the lines whose tag or value is an entry other than their key.
class Tagtelling {
 public:
  explicit Tagtelling(const Regellijst& regels);
  const std::vector<std::string>& Tags() const noexcept { return lijst_.Lijst(); }
  // Per entry of Tags(), the number of lines whose tag or whose value is exactly that entry
  // (byte for byte); a line counts once for an entry even when tag and value are both that entry.
  std::vector<std::size_t> Aantallen() const;

 private:
  const Regellijst& regels_;
  Teksttabel<std::size_t> sleutels_;     // every key met, listed or not: its place in perSleutel_
  std::vector<std::size_t> perSleutel_;  // lines whose key it is
  UniekeLijst lijst_;
};

// --- Indented view ---

// The trimmed line behind three blanks per level (its first character, when a digit).
std::string RegelInspringen(std::string_view regel);

// --- Tag combinations ---

// The combination with its last n elements cut off, the TAB before the first removed element
// kept; the first element is never removed. Works on combinations of any length.
std::string CombinatieInkorten(std::string_view combinatie, int n);

// The distinct combinations in the order first recorded, a listed entry keeping the text
// first met; Sorteer() puts them in collation order.
using CombinatieLijst = UniekeLijst;

// The walk over all lines, one step of v per line. Blank lines are passed over. Throws
// OpdrachtFout on a level character that is no digit, naming the (1-based) line.
CombinatieLijst TagCombinaties(const Regellijst& regels, Voortgang& v);

// --- Person, family and source count ---

struct RecordTelling {
  std::size_t personen = 0;
  std::size_t gezinnen = 0;
  std::size_t bronnen = 0;
};

// Steps v on the line-driven protocol.
RecordTelling TelRecords(const Regellijst& regels, Voortgang& v);

// --- Tab-delimited view ---

// Level character, TAB, tag, TAB, value.
std::string TabRegel(std::string_view regel);

}  // namespace plovena
