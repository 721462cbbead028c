#pragma once

// Turning a document into UTF-8: what has to be known before a line changes, and how the
// converted document is saved. The conversion of a line itself is Utf8Omzetter (tekenset.h).

#include <cstddef>
#include <string_view>
#include <vector>

#include "document/tekenset.h"
#include "document/werkbestand.h"

namespace plovena {

inline constexpr std::string_view kCharUtf8 = "1 CHAR UTF-8";

// Whether the document is UTF-8 already: a UTF-8 byte-order mark, or (without a mark) a header
// whose CHAR line names UTF-8. A UTF-16 file is not: it is held as UTF-8 but saved as UTF-16.
bool IsAlUtf8(const Werkbestand& wb);

// How a document turned into UTF-8 is saved: with the UTF-8 mark when it had one, else without
// any (also after UTF-16).
Codering Utf8Codering(Codering c) noexcept;

// The lines (0-based) holding a byte that stands for no character in set t: the first hoogstens
// of them, and how many there are in all.
struct RegelsZonderTeken {
  std::vector<std::size_t> regels;
  std::size_t aantal = 0;
};
RegelsZonderTeken ZoekRegelsZonderTeken(const Regellijst& regels, Tekenset t, std::size_t hoogstens);

// Whether the document holds bytes of 0x80 and up and every one of them is part of well-formed
// UTF-8: in a file whose header names a one-byte set, a sign that the header is wrong.
bool HogeBytesZijnUtf8(const Regellijst& regels);

// What the header needs to say UTF-8, as indexes into the document before any change, ascending.
// The header is the first line and the lines after it up to the next level-0 line.
struct KopNaarUtf8 {
  // The header's 1 CHAR lines that are not kCharUtf8 yet: they become kCharUtf8. Every one of
  // them, not only the first that the display reads, so that no line is left naming the old set.
  std::vector<std::size_t> charRegels;
  // The 2 VERS line directly under a 1 CHAR line (the version of the old set), with its own
  // sub-lines: removed.
  std::vector<std::size_t> weg;
  // A header (0 HEAD) without a 1 CHAR line gets kCharUtf8 inserted here, as its last line;
  // npos when there is nothing to insert.
  std::size_t nieuweChar = static_cast<std::size_t>(-1);
};
KopNaarUtf8 PlanKopNaarUtf8(const Regellijst& regels);

}  // namespace plovena
