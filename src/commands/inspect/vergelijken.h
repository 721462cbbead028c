#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "commands/opdracht.h"
#include "document/werkbestand.h"

namespace plovena {

// "Vergelijken met ander bestand": the working document (A) against another file (B), record by
// record. Records are paired by what they carry (unique identifiers, ids a program kept, a
// person's fingerprint, a family's spouses, their whole content through the pairing), then each
// pair is compared as a structure: values as text in any character set, continuation lines as one
// value, children of different tags in any order. It only reads. See vergelijkdelen.h.

inline constexpr std::string_view kVergelijkingKop = "Plovena - vergelijking: ";
inline constexpr std::string_view kBestandenGelijk = "De bestanden zijn gelijk.";
inline constexpr std::string_view kVoortgangVergelijken = "Voortgang vergelijken";
inline constexpr std::string_view kAnderBestandTitel = "Bestand om mee te vergelijken";

// The comparison of a with b, named naamA and naamB in the report: the report (per report line
// the line of a it is about), or the information box kBestandenGelijk. Steps o's bar on the
// line-driven protocol; o streams the report where it does.
Resultaat VergelijkDocumenten(const Werkbestand& a, std::string naamA, const Werkbestand& b,
                              std::string naamB, Omgeving& o);

// The command: asks the front end for the other file, reads it as an open does, and compares.
Resultaat Vergelijken(Toestand& t, Omgeving& o);

}  // namespace plovena
