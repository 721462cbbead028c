#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "document/regellijst.h"

namespace plovena {

// The changes of a list against the lines it was loaded with (Regellijst::Bron()), as a unified
// diff: "--- naam" and "+++ naam", then hunks "@@ -a,b +c,d @@" with three lines of context,
// each line behind " ", "-" or "+". Each line of the diff goes to regel, without a line end.
// Returns false, and writes nothing, when nothing changed.
//
// No general comparison of two texts: commands never reorder lines and a line no command
// touched keeps its view, so one pass that pairs the current lines with the loaded ones by
// identity (same bytes at the same place) finds every change, in time linear in both lists.
// Whatever the views, what it writes is a valid diff: a line is only paired with an identical
// one.
bool SchrijfVerschil(const Regellijst& nu, std::string_view naam,
                     const std::function<void(std::string_view)>& regel);

inline constexpr std::size_t kVerschilContext = 3;

}  // namespace plovena
