#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/regellijst.h"

namespace plovena {

// The changes of a list against the lines it was loaded with (Regellijst::Bron()), as a unified
// diff: "--- naam" and "+++ naam", then hunks "@@ -a,b +c,d @@" with three lines of context,
// each line behind " ", "-" or "+". Each line of the diff goes to regel, without a line end.
// A name with a blank, a control character, '"' or '\\' is quoted as GNU diff quotes it
// ("a\tb.ged"), so that the header stays one line that patch reads back. vooraf, when not
// empty, is one line before the diff, which patch passes over as it does any text there (a
// change of encoding, which no line shows); it is written even when no line changed. Returns
// false, and writes nothing, when there is nothing to write.
//
// No general comparison of two texts: commands never reorder lines and a line no command
// touched keeps its view, so one pass that pairs the current lines with the loaded ones by
// identity (same bytes at the same place) finds every change, in time linear in both lists. The
// loaded lines are cut from the loaded text as the pass reaches them, without an index of them:
// a few changes cost a pass over the current list and a look at each kept line's bytes.
// Whatever the views, what it writes is a valid diff: a line is only paired with an identical
// one.
// regels, when given, gets per line of the diff the line of nu it is about: a context or new
// line its own, a removed line where it stood in nu (the line after it, the last line at the
// end), a hunk header the hunk's first line, the file headers kGeenDocumentregel.
bool SchrijfVerschil(const Regellijst& nu, std::string_view naam,
                     const std::function<void(std::string_view)>& regel,
                     std::vector<std::size_t>* regels = nullptr, std::string_view vooraf = {});
inline constexpr std::size_t kGeenDocumentregel = static_cast<std::size_t>(-1);

// The same diff as one text, each line followed by LF; empty when there is nothing to write.
// Made in one piece of the right size, without a call or a copy per line: what --diff writes.
std::string VerschilTekst(const Regellijst& nu, std::string_view naam, std::string_view vooraf = {});

inline constexpr std::size_t kVerschilContext = 3;

}  // namespace plovena
