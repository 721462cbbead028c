#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/regel.h"

namespace plovena {

// A hash table from texts to values for the walks that look up a tag or a value on every line:
// a lookup takes a view into the line and builds no string. With hoofd, a-z count as A-Z while
// hashing and comparing, so a tag as written finds the entry of its upper-cased form (the text
// that BepaalTag would give); without, the bytes must be equal. Entries are never removed.
template <class Waarde>
class Teksttabel {
 public:
  struct Plek {
    const std::string& tekst;  // as stored: upper-cased when it was added with hoofd
    Waarde& waarde;
    bool nieuw;
  };

  // The entry of the text, added with a value-initialised value when there is none yet. The
  // references hold until the next Voeg.
  Plek Voeg(std::string_view tekst, bool hoofd) {
    const std::uint64_t h = Hash(tekst, hoofd);
    std::size_t v = Vak(h, tekst, hoofd);
    if (vakken_[v] != 0) {
      Item& item = items_[vakken_[v] - 1];
      return {item.tekst, item.waarde, false};
    }
    items_.push_back({hoofd ? HoofdLetters(tekst) : std::string(tekst), h, Waarde{}});
    vakken_[v] = static_cast<std::uint32_t>(items_.size());
    if (items_.size() * 2 > vakken_.size()) Groei();
    Item& item = items_.back();
    return {item.tekst, item.waarde, true};
  }

  // The value of the text's entry, or null.
  Waarde* Zoek(std::string_view tekst, bool hoofd) {
    const std::size_t v = Vak(Hash(tekst, hoofd), tekst, hoofd);
    return vakken_[v] ? &items_[vakken_[v] - 1].waarde : nullptr;
  }

  std::size_t Aantal() const noexcept { return items_.size(); }

 private:
  struct Item {
    std::string tekst;
    std::uint64_t hash;
    Waarde waarde;
  };

  static std::uint64_t Hash(std::string_view tekst, bool hoofd) noexcept {
    std::uint64_t h = 0xcbf29ce484222325u;  // FNV-1a
    for (char c : tekst) {
      h ^= static_cast<unsigned char>(hoofd ? HoofdLetter(c) : c);
      h *= 0x100000001b3u;
    }
    return h * 0x9E3779B97F4A7C15u;  // FNV's low bits are weak; the slot takes the high ones
  }

  static bool Gelijk(std::string_view tekst, const std::string& opgeslagen, bool hoofd) noexcept {
    return hoofd ? GelijkHoofd(tekst, opgeslagen) : tekst == opgeslagen;
  }

  // The slot of the text's entry, or the empty slot where it belongs.
  std::size_t Vak(std::uint64_t h, std::string_view tekst, bool hoofd) const noexcept {
    const std::size_t masker = vakken_.size() - 1;
    for (std::size_t v = static_cast<std::size_t>(h >> 32) & masker;; v = (v + 1) & masker) {
      const std::uint32_t i = vakken_[v];
      if (i == 0) return v;
      const Item& item = items_[i - 1];
      if (item.hash == h && Gelijk(tekst, item.tekst, hoofd)) return v;
    }
  }

  void Groei() {
    std::vector<std::uint32_t> nieuw(vakken_.size() * 2, 0);
    const std::size_t masker = nieuw.size() - 1;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      std::size_t v = static_cast<std::size_t>(items_[i].hash >> 32) & masker;
      while (nieuw[v] != 0) v = (v + 1) & masker;
      nieuw[v] = static_cast<std::uint32_t>(i + 1);
    }
    vakken_.swap(nieuw);
  }

  std::vector<std::uint32_t> vakken_ = std::vector<std::uint32_t>(64, 0);  // 0: empty, else item + 1
  std::vector<Item> items_;
};

}  // namespace plovena
