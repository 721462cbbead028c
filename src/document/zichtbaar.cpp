/*
 * Makes text safe to print on a terminal: each control byte becomes a four-character \xHH escape,
 * and every other byte is copied unchanged.
 */
#include "document/zichtbaar.h"

#include <algorithm>

namespace plovena {

bool HeeftStuurteken(std::string_view tekst) noexcept {
  return std::any_of(tekst.begin(), tekst.end(), [](char c) { return IsStuurteken(c); });
}

void VoegZichtbaarToe(std::string& uit, std::string_view tekst) {
  static constexpr char kCijfers[] = "0123456789abcdef";
  for (char c : tekst) {
    if (!IsStuurteken(c)) {
      uit += c;
      continue;
    }
    const auto b = static_cast<unsigned char>(c);
    uit += "\\x";
    // High nibble first, then low: byte 0x1B gives "\x1b".
    uit += kCijfers[b >> 4];
    uit += kCijfers[b & 0x0F];
  }
}

std::string Zichtbaar(std::string_view tekst) {
  std::string uit;
  // This is only a lower bound: each escaped byte adds three more characters.
  uit.reserve(tekst.size());
  VoegZichtbaarToe(uit, tekst);
  return uit;
}

}  // namespace plovena
