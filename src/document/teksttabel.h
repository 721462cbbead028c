#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/hashzaad.h"
#include "document/regel.h"

namespace plovena {

// The hashing of the walks' tables. A file must not be able to choose texts that share a slot:
// with a fixed hash it could, and a walk that is linear on every real file became quadratic. So
// the hash is keyed per run (HashZaad), mixing with a folded 128-bit product, where a difference
// in the text moves the result by an amount that depends on the key (a plain multiply-xorshift
// passes a flip of the top bit on unchanged, which makes collisions for every key). And should
// texts share a slot all the same, the slots (Vakken) bound every probe: what does not fit goes
// into an ordered overflow, so no lookup costs more than a few probes and O(log n).
struct Hashsleutel {
  std::uint64_t in = 0;    // mixed into the text
  std::uint64_t maal = 1;  // multiplies it
  static Hashsleutel VanDezeRun() noexcept {
    std::uint64_t z = HashZaad();
    z ^= z >> 31;
    z *= 0x94d049bb133111ebu;
    return {HashZaad(), (z ^ (z >> 29)) | 1};
  }
};

// The 128-bit product of a and b folded into 64 bits.
inline std::uint64_t Vouw(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(__SIZEOF_INT128__)
  __extension__ using U128 = unsigned __int128;
  const U128 p = static_cast<U128>(a) * b;
  return static_cast<std::uint64_t>(p) ^ static_cast<std::uint64_t>(p >> 64);
#else
  const std::uint64_t al = a & 0xFFFFFFFFu, ah = a >> 32, bl = b & 0xFFFFFFFFu, bh = b >> 32;
  const std::uint64_t ll = al * bl, lh = al * bh, hl = ah * bl, hh = ah * bh;
  const std::uint64_t midden = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
  const std::uint64_t laag = (midden << 32) | (ll & 0xFFFFFFFFu);
  const std::uint64_t hoog = hh + (lh >> 32) + (hl >> 32) + (midden >> 32);
  return laag ^ hoog;
#endif
}

// The slots of a hash table whose items the caller keeps in a vector (a slot holds 0 for empty,
// else item + 1), found by linear probing from the high half of an item's hash. A probe never
// looks at more than kProbes slots: an item whose slots are all taken goes into an ordered
// overflow under its text. Slots are never emptied, so a lookup that meets kProbes taken slots
// knows to look there, and one that meets an empty slot knows the item is nowhere.
class Vakken {
 public:
  static constexpr std::size_t kProbes = 32;
  static constexpr std::size_t kOverloop = static_cast<std::size_t>(-1);

  // The item (index + 1) with hash h for which gelijk(index) holds among the slots, or 0. plek
  // is then the empty slot where it belongs, or kOverloop.
  template <class Gelijk>
  std::uint32_t Zoek(std::uint64_t h, Gelijk&& gelijk, std::size_t& plek) const {
    const std::size_t masker = vakken_.size() - 1;
    std::size_t v = static_cast<std::size_t>(h >> 32) & masker;
    for (std::size_t k = 0; k < kProbes; ++k, v = (v + 1) & masker) {
      const std::uint32_t i = vakken_[v];
      if (i == 0) {
        plek = v;
        return 0;
      }
      if (gelijk(i - 1)) return i;
    }
    plek = kOverloop;
    return 0;
  }
  // After a Zoek that ended in kOverloop: the item (index + 1) whose text is tekst there, or 0.
  std::uint32_t ZoekOverloop(std::string_view tekst) const {
    const auto it = overloop_.find(tekst);
    return it == overloop_.end() ? 0 : it->second;
  }
  // Puts item (its index) at plek from Zoek, or into the overflow under tekst.
  void Zet(std::size_t plek, std::size_t item, std::string_view tekst) {
    const auto waarde = static_cast<std::uint32_t>(item + 1);
    if (plek == kOverloop)
      overloop_.emplace(tekst, waarde);
    else
      vakken_[plek] = waarde;
  }
  // With n items: twice the slots once they are half full, every item placed again (hash(i) and
  // tekst(i) of item i), the overflow too.
  template <class Hash, class Tekst>
  void Groei(std::size_t n, Hash&& hash, Tekst&& tekst) {
    if (n * 2 <= vakken_.size()) return;
    std::vector<std::uint32_t> nieuw(vakken_.size() * 2, 0);
    vakken_.swap(nieuw);
    overloop_.clear();
    const std::size_t masker = vakken_.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t v = static_cast<std::size_t>(hash(i) >> 32) & masker;
      std::size_t k = 0;
      while (k < kProbes && vakken_[v] != 0) {
        v = (v + 1) & masker;
        ++k;
      }
      Zet(k < kProbes ? v : kOverloop, i, tekst(i));
    }
  }
  std::size_t Overloop() const noexcept { return overloop_.size(); }

 private:
  std::vector<std::uint32_t> vakken_ = std::vector<std::uint32_t>(64, 0);
  std::map<std::string, std::uint32_t, std::less<>> overloop_;
};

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
    std::size_t plek;
    if (const std::uint32_t i = Vind(h, w, tekst, hoofd, plek)) [[likely]] {
      Item& item = items_[i - 1];
      return {item.tekst, item.waarde, false};
    }
    return Nieuw(tekst, hoofd, h, w, plek);
  }

  // The value of the text's entry, or null.
  Waarde* Zoek(std::string_view tekst, bool hoofd) { return Zoek(tekst, hoofd, tekst); }
  const Waarde* Zoek(std::string_view tekst, bool hoofd) const { return Zoek(tekst, hoofd, tekst); }
  Waarde* Zoek(std::string_view tekst, bool hoofd, std::string_view binnen) {
    return const_cast<Waarde*>(std::as_const(*this).Zoek(tekst, hoofd, binnen));
  }
  const Waarde* Zoek(std::string_view tekst, bool hoofd, std::string_view binnen) const {
    const std::uint64_t w = Woord(tekst, binnen, hoofd);
    std::size_t plek;
    const std::uint32_t i = Vind(Hash(tekst, w, hoofd), w, tekst, hoofd, plek);
    return i ? &items_[i - 1].waarde : nullptr;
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
  // time), it is hashed with one multiplication and compared in one, where a byte at a time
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

  std::uint64_t Hash(std::string_view tekst, std::uint64_t woord, bool hoofd) const noexcept {
    std::uint64_t h = Vouw(woord ^ sleutel_.in, sleutel_.maal ^ tekst.size());
    for (std::size_t i = 8; i < tekst.size(); i += 8)
      h = Vouw(h ^ sleutel_.in ^
                   Stuk(tekst.data() + i, tekst.size() - i < 8 ? tekst.size() - i : 8, tekst.data(),
                        tekst.data() + tekst.size(), hoofd),
               sleutel_.maal);
    return h;  // the slot takes the high bits
  }

  static bool Gelijk(std::string_view tekst, std::uint64_t woord, const Item& item, bool hoofd) noexcept {
    if (item.woord != woord || item.tekst.size() != tekst.size()) return false;
    if (tekst.size() <= 8) return true;
    return hoofd ? GelijkHoofd(tekst, item.tekst) : tekst == item.tekst;
  }

  // The entry of the text (index + 1), or 0 with plek where it belongs (Vakken::Zoek).
  std::uint32_t Vind(std::uint64_t h, std::uint64_t woord, std::string_view tekst, bool hoofd,
                     std::size_t& plek) const {
    const std::uint32_t i = vakken_.Zoek(
        h, [&](std::size_t k) { return items_[k].hash == h && Gelijk(tekst, woord, items_[k], hoofd); }, plek);
    if (i != 0 || plek != Vakken::kOverloop) [[likely]]
      return i;
    return InOverloop(tekst, hoofd);
  }
  // Apart from the walk's path, which reaches them once per new text or never.
  [[gnu::noinline]] std::uint32_t InOverloop(std::string_view tekst, bool hoofd) const {
    if (!hoofd) return vakken_.ZoekOverloop(tekst);
    return vakken_.ZoekOverloop(HoofdLetters(tekst));
  }
  [[gnu::noinline]] Plek Nieuw(std::string_view tekst, bool hoofd, std::uint64_t h, std::uint64_t w,
                               std::size_t plek) {
    items_.push_back({hoofd ? HoofdLetters(tekst) : std::string(tekst), h, w, Waarde{}});
    vakken_.Zet(plek, items_.size() - 1, items_.back().tekst);
    vakken_.Groei(
        items_.size(), [&](std::size_t i) { return items_[i].hash; },
        [&](std::size_t i) -> std::string_view { return items_[i].tekst; });
    Item& item = items_.back();
    return {item.tekst, item.waarde, true};
  }

  Hashsleutel sleutel_ = Hashsleutel::VanDezeRun();
  Vakken vakken_;
  std::vector<Item> items_;
};

}  // namespace plovena
