/*
 * Holds the non-inline line helpers: ASCII-only case changes, the tag as an upper-cased RuweTag,
 * and the substring test on the tag texts.
 */
#include "document/regel.h"

namespace plovena {

std::string BepaalTag(std::string_view regel) { return HoofdLetters(RuweTag(regel)); }

std::string HoofdLetters(std::string_view tekst) {
  std::string s(tekst);
  for (char& c : s) c = HoofdLetter(c);
  return s;
}

std::string KleineLetters(std::string_view tekst) {
  std::string s(tekst);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

bool InTagTekst(std::string_view tag, std::string_view tagtekst) noexcept {
  // A plain substring search, so "AM" counts inside "FAM".
  return !tag.empty() && tagtekst.find(tag) != std::string_view::npos;
}

}  // namespace plovena
