#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace plovena {

class Dialogen;
class Regelweergave;
class Zoekvenster;

// The first occurrence of naald in the view's text as shown, at or after unit position van;
// a to z folded unless exact.
std::optional<std::size_t> ZoekInWeergave(const Regelweergave& v, std::size_t van, std::u16string_view naald,
                                          bool exact);

// The forward search in the main window's view, driven by the find dialog.
class Zoeken {
 public:
  Zoeken(Regelweergave& weergave, Zoekvenster& venster, Dialogen& dialogen)
      : weergave_(weergave), venster_(venster), dialogen_(dialogen) {}

  void Begin();     // ZoekenClick: from the top, the find dialog in front
  void Volgende();  // Zoekdialoog: the find dialog's find event
  void VanafBegin() { positie_ = 0; }
  // 1-based, in units of the displayed text; 0: from the top.
  std::size_t Positie() const { return positie_; }

 private:
  Regelweergave& weergave_;
  Zoekvenster& venster_;
  Dialogen& dialogen_;
  std::size_t positie_ = 0;
};

}  // namespace plovena
