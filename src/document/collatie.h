#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/teksttabel.h"

namespace plovena {

// The list collation: the system's collation for the user's locale (ICU's collator for LC_ALL,
// LC_COLLATE, LANG with the root order for C and POSIX; on Windows CompareStringEx for the
// user's default locale), case ignored, accents not. Texts are the lines' bytes read as UTF-8 (a
// byte outside a well-formed sequence as Windows-1252). Equal texts count as duplicates.
class Collatie {
 public:
  static const Collatie& Standaard();
  // For tests: a collation for one locale name ("nl_NL.UTF-8", "C", "").
  explicit Collatie(std::string_view localeNaam);
  // The locale name Standaard() uses: on Linux the first of LC_ALL, LC_COLLATE, LANG that is set
  // and not empty, as setlocale picks it; on Windows empty, the user's default locale.
  static std::string OmgevingsLocale();
  ~Collatie();
  Collatie(const Collatie&) = delete;
  Collatie& operator=(const Collatie&) = delete;

  // < 0, 0, > 0
  int Vergelijk(std::string_view a, std::string_view b) const;
  bool Kleiner(std::string_view a, std::string_view b) const { return Vergelijk(a, b) < 0; }
  // A byte string whose byte order is the collation's order; equal keys for equal texts.
  std::string Sorteersleutel(std::string_view tekst) const;

 private:
  struct Impl;
  Impl* impl_;
};

// Distinct texts in the list collation: a text equal in the collation to one already listed is
// passed over, so an entry keeps the text first met. Listed in the order first met until
// sorted. Equal bytes are equal in the collation, so only a text never met costs a sort key.
class UniekeLijst {
 public:
  explicit UniekeLijst(const Collatie& collatie = Collatie::Standaard()) : collatie_(collatie) {}

  // Lists the text unless an equal one is listed; true when it was listed.
  bool Toevoegen(std::string_view tekst) {
    return Toevoegen(tekst, [](std::string_view) { return true; });
  }
  // The same for a text that toegelaten(tekst) admits; asked once for each text never met.
  template <class Toegelaten>
  bool Toevoegen(std::string_view tekst, Toegelaten&& toegelaten) {
    if (!gezien_.Voeg(tekst, false).nieuw) return false;
    return toegelaten(tekst) && Nieuw(tekst);
  }
  // Into collation order.
  void Sorteer();
  const std::vector<std::string>& Lijst() const noexcept { return lijst_; }
  std::vector<std::string> Neem() && { return std::move(lijst_); }
  std::size_t Aantal() const noexcept { return lijst_.size(); }

 private:
  bool Nieuw(std::string_view tekst);

  // Texts from the file: tables whose hash the file cannot steer (teksttabel.h).
  const Collatie& collatie_;
  std::vector<std::string> lijst_;
  std::vector<std::string> sleutels_;  // sort key of each listed entry, same index
  Teksttabel<char> sleutelset_;
  Teksttabel<char> gezien_;  // every exact text already met, listed or not
};

}  // namespace plovena
