#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/regel.h"

namespace plovena {

// For a table of items found through slots (0: empty, else item + 1; linear probing from the
// high half of an item's hash): twice the slots, every item placed again.
template <class Item>
void VerdubbelVakken(std::vector<std::uint32_t>& vakken, const std::vector<Item>& items) {
  std::vector<std::uint32_t> nieuw(vakken.size() * 2, 0);
  const std::size_t masker = nieuw.size() - 1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::size_t v = static_cast<std::size_t>(items[i].hash >> 32) & masker;
    while (nieuw[v] != 0) v = (v + 1) & masker;
    nieuw[v] = static_cast<std::uint32_t>(i + 1);
  }
  vakken.swap(nieuw);
}

// A hash table from texts to values for the walks that look up a tag or a value on every line:
// a lookup takes a view into the line and builds no string. With hoofd, a-z count as A-Z while
// hashing and comparing, so a tag as written finds the entry of its upper-cased form (the text
// that BepaalTag would give); without, the bytes must be equal. Entries are never removed.
// A walk passes the line a text stands in as binnen, so a short text is read in one load.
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
  Plek Voeg(std::string_view tekst, bool hoofd) { return Voeg(tekst, hoofd, tekst); }
  Plek Voeg(std::string_view tekst, bool hoofd, std::string_view binnen) {
    const std::uint64_t w = Woord(tekst, binnen, hoofd);
    const std::uint64_t h = Hash(tekst, w, hoofd);
    std::size_t v = Vak(h, w, tekst, hoofd);
    if (vakken_[v] != 0) {
      Item& item = items_[vakken_[v] - 1];
      return {item.tekst, item.waarde, false};
    }
    items_.push_back({hoofd ? HoofdLetters(tekst) : std::string(tekst), h, w, Waarde{}});
    vakken_[v] = static_cast<std::uint32_t>(items_.size());
    if (items_.size() * 2 > vakken_.size()) Groei();
    Item& item = items_.back();
    return {item.tekst, item.waarde, true};
  }

  // The value of the text's entry, or null.
  Waarde* Zoek(std::string_view tekst, bool hoofd) { return Zoek(tekst, hoofd, tekst); }
  const Waarde* Zoek(std::string_view tekst, bool hoofd) const { return Zoek(tekst, hoofd, tekst); }
  Waarde* Zoek(std::string_view tekst, bool hoofd, std::string_view binnen) {
    return const_cast<Waarde*>(std::as_const(*this).Zoek(tekst, hoofd, binnen));
  }
  const Waarde* Zoek(std::string_view tekst, bool hoofd, std::string_view binnen) const {
    const std::uint64_t w = Woord(tekst, binnen, hoofd);
    const std::size_t v = Vak(Hash(tekst, w, hoofd), w, tekst, hoofd);
    return vakken_[v] ? &items_[vakken_[v] - 1].waarde : nullptr;
  }

  std::size_t Aantal() const noexcept { return items_.size(); }

 private:
  struct Item {
    std::string tekst;
    std::uint64_t hash;
    std::uint64_t woord;  // Woord of the text
    Waarde waarde;
  };

  // A tag is nearly always at most eight bytes: taken as one word (upper-cased a word at a
  // time), it is hashed with two multiplications and compared in one, where a byte at a time
  // cost a multiplication and a comparison per byte on every line of a walk.
  static std::uint64_t Stuk(const char* p, std::size_t n, const char* begin, const char* eind,
                            bool hoofd) noexcept {
    const std::uint64_t w = LaadWoord(p, n, begin, eind);
    return hoofd ? HoofdWoord(w) : w;
  }
  // The text's first eight bytes (fewer: zero-filled), upper-cased with hoofd; binnen holds the text.
  static std::uint64_t Woord(std::string_view tekst, std::string_view binnen, bool hoofd) noexcept {
    return Stuk(tekst.data(), tekst.size() < 8 ? tekst.size() : 8, binnen.data(),
                binnen.data() + binnen.size(), hoofd);
  }

  static std::uint64_t Meng(std::uint64_t h) noexcept {
    h *= 0xbf58476d1ce4e5b9u;
    return h ^ (h >> 31);
  }
  static std::uint64_t Hash(std::string_view tekst, std::uint64_t woord, bool hoofd) noexcept {
    std::uint64_t h = Meng(woord ^ (tekst.size() * 0x9E3779B97F4A7C15u));
    for (std::size_t i = 8; i < tekst.size(); i += 8)
      h = Meng(h ^ Stuk(tekst.data() + i, tekst.size() - i < 8 ? tekst.size() - i : 8, tekst.data(),
                        tekst.data() + tekst.size(), hoofd));
    return h * 0x94d049bb133111ebu;  // the slot takes the high bits
  }

  static bool Gelijk(std::string_view tekst, std::uint64_t woord, const Item& item, bool hoofd) noexcept {
    if (item.woord != woord || item.tekst.size() != tekst.size()) return false;
    if (tekst.size() <= 8) return true;
    return hoofd ? GelijkHoofd(tekst, item.tekst) : tekst == item.tekst;
  }

  // The slot of the text's entry, or the empty slot where it belongs.
  std::size_t Vak(std::uint64_t h, std::uint64_t woord, std::string_view tekst, bool hoofd) const noexcept {
    const std::size_t masker = vakken_.size() - 1;
    for (std::size_t v = static_cast<std::size_t>(h >> 32) & masker;; v = (v + 1) & masker) {
      const std::uint32_t i = vakken_[v];
      if (i == 0) return v;
      const Item& item = items_[i - 1];
      if (item.hash == h && Gelijk(tekst, woord, item, hoofd)) return v;
    }
  }

  void Groei() { VerdubbelVakken(vakken_, items_); }

  std::vector<std::uint32_t> vakken_ = std::vector<std::uint32_t>(64, 0);  // 0: empty, else item + 1
  std::vector<Item> items_;
};

}  // namespace plovena
