#pragma once

#include <string>
#include <string_view>

#include "document/regellijst.h"
#include "document/tekenset.h"
#include "document/werkbestand.h"

namespace plovena {

struct Bronprogrammainfo {
  std::string tekst;          // the information box text, with LF CR line breaks
  std::string bronprogramma;  // upper-cased SOUR value of the header, or "ONBEKEND"
};

// The source program detection run after every open and reload. Looks at lines 0..255 only.
Bronprogrammainfo BepaalBronprogramma(const Regellijst& wb, std::string_view inputbestandsnaam);

// The character set the information box names: the file's own for UTF-16 (its lines are held
// as UTF-8), else the set the document is shown in.
std::string_view TekensetVan(Codering c, Tekenset t) noexcept;

// "De codering is gewijzigd van UTF-16 (little-endian) in UTF-8." when voor and na are
// different encodings (no line shows that); else empty. For a document: since it was read.
std::string CoderingsWijziging(Codering voor, Codering na);
inline std::string CoderingsWijziging(const Werkbestand& wb) { return CoderingsWijziging(wb.geopend, wb.codering); }

// The information box after an open or reload, as the window and plovena-cli show it: the
// detection followed by the line "Tekenset: " with the set t the document is shown in.
Bronprogrammainfo Bestandsinformatie(const Werkbestand& wb, std::string_view inputbestandsnaam, Tekenset t);

}  // namespace plovena
