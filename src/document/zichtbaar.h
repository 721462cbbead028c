#pragma once

#include <string>
#include <string_view>

namespace plovena {

// A control character is C0 but tab, or DEL: a byte that a terminal may take as a command (an
// escape sequence can recolour it, retitle it, or move the cursor over what was printed).
constexpr bool IsStuurteken(char c) noexcept {
  const auto b = static_cast<unsigned char>(c);
  return (b < 0x20 && b != '\t') || b == 0x7F;
}
bool HeeftStuurteken(std::string_view tekst) noexcept;

// The text with every control character written as \xHH ("\x1b"); every other byte stays. For
// a file's text quoted in a finding or a message, which must never steer the user's terminal.
std::string Zichtbaar(std::string_view tekst);
// The same, appended to uit.
void VoegZichtbaarToe(std::string& uit, std::string_view tekst);

}  // namespace plovena
