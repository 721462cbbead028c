/*
 * Stores string views as 64-bit entries, with the length in the top 16 bits and the address in the
 * low 48; a view that does not fit goes into the side vector, and its entry holds its place there.
 * Copies and appends from another index decode such entries and re-encode them into the target's
 * own side vector. Ingepakt stores each entry as a step from where the line before ended, plus a
 * length. It restores them either in place, without allocating, or into a new index.
 */
#include "document/regelindex.h"

#include <cstring>

namespace plovena {

Regelindex::Regelindex(const Regelindex& ander) : d_(ander.d_) {
  // The side vector is rebuilt from the source's rather than copied, so the copy gets one slot per
  // live long entry and none of the slots that overwritten lines left behind.
  if (!ander.lang_.empty()) HerbouwLang(ander.lang_);
}

Regelindex& Regelindex::operator=(const Regelindex& ander) {
  if (this != &ander) {
    Regelindex kopie(ander);
    swap(kopie);
  }
  return *this;
}

std::uint64_t Regelindex::CodeerLang(std::string_view regel) {
  lang_.push_back(regel);
  // The side place goes in the address bits, so the third view appended here gets address 2.
  return (kLang << 48) | (lang_.size() - 1);
}

void Regelindex::HerbouwLang(const std::vector<std::string_view>& bron) {
  // The walk appends each long entry afresh, so two entries that shared a slot each get their own.
  lang_.clear();
  for (std::uint64_t& e : d_)
    if ((e >> 48) == kLang) e = CodeerLang(bron[static_cast<std::size_t>(e & kAdres)]);
}

void Regelindex::insert(std::size_t i, std::string_view regel) {
  const std::uint64_t e = Codeer(regel);
  d_.insert(d_.begin() + static_cast<std::ptrdiff_t>(i), e);
}

void Regelindex::erase(std::size_t van, std::size_t tot) {
  d_.erase(d_.begin() + static_cast<std::ptrdiff_t>(van), d_.begin() + static_cast<std::ptrdiff_t>(tot));
}

void Regelindex::VoegToe(const Regelindex& bron, std::size_t van, std::size_t tot) {
  const auto b = bron.d_.begin();
  // Raw entries are only copied when no side vector is involved. Copying from this index itself
  // goes by position below, because push_back can reallocate d_ under an iterator.
  if (bron.lang_.empty() && &bron != this) {
    d_.insert(d_.end(), b + static_cast<std::ptrdiff_t>(van), b + static_cast<std::ptrdiff_t>(tot));
    return;
  }
  for (std::size_t k = van; k < tot; ++k) {
    const std::uint64_t e = bron.d_[k];
    d_.push_back((e >> 48) == kLang ? Codeer(bron.lang_[static_cast<std::size_t>(e & kAdres)]) : e);
  }
}

namespace {

// A byte per entry: the length in the top six bits (63: two bytes of length follow) and the
// step from the end of the line before in the low two (3: the whole entry follows instead).
constexpr unsigned kHeel = 3;
constexpr unsigned kLangeLengte = 63;

}  // namespace

Regelindex::Ingepakt::Ingepakt(const Regelindex& index) : lang_(index.lang_), n_(index.size()) {
  // Room for one byte an entry, which most take; the rest grows as it must.
  b_.resize(n_ + n_ / 8 + 64);
  unsigned char* p = b_.data();
  unsigned char* grens = p + b_.size() - 9;  // room for the longest form
  std::uint64_t eind = 0;                    // where the line before ended
  for (const std::uint64_t e : index.d_) {
    // grens keeps room for the 9-byte form. The write offset is saved because the resize may move
    // the buffer.
    if (p > grens) [[unlikely]] {
      const auto k = static_cast<std::size_t>(p - b_.data());
      b_.resize(b_.size() + b_.size() / 2 + 64);
      p = b_.data() + k;
      grens = b_.data() + b_.size() - 9;
    }
    const std::uint64_t n = e >> 48, a = e & kAdres;
    // For example, if the line before ended at 1000 and this one starts at 1002 with length 10,
    // the step is 2 and the byte is 10<<2|2 = 42. A length of 300 with step 1 takes three bytes:
    // 253, 44, 1.
    const std::uint64_t stap = a - eind;  // huge when the line starts before the last ended
    if (stap < kHeel && n < kLangeLengte) [[likely]] {
      *p++ = static_cast<unsigned char>(n << 2 | stap);
      eind = a + n;
    } else if (stap < kHeel && n != kLang) {
      p[0] = static_cast<unsigned char>(kLangeLengte << 2 | stap);
      p[1] = static_cast<unsigned char>(n & 0xFF);
      p[2] = static_cast<unsigned char>(n >> 8);
      p += 3;
      eind = a + n;
    } else {
      p[0] = kHeel;
      std::memcpy(p + 1, &e, sizeof e);
      p += 9;
      // A long entry's address is a side place, not a byte address, so the next step counts from
      // 0; Lees applies the same rule.
      eind = n == kLang ? 0 : a + n;
    }
  }
  b_.resize(static_cast<std::size_t>(p - b_.data()));
  b_.shrink_to_fit();
}

void Regelindex::Ingepakt::Lees(std::uint64_t* d) const noexcept {
  const unsigned char* p = b_.data();
  std::uint64_t eind = 0;
  for (std::size_t i = 0; i < n_; ++i) {
    const unsigned kop = *p;
    if ((kop & 3) == kHeel) {
      std::uint64_t e;
      std::memcpy(&e, p + 1, sizeof e);
      p += 9;
      const std::uint64_t n = e >> 48;
      eind = n == kLang ? 0 : (e & kAdres) + n;
      d[i] = e;
      continue;
    }
    std::uint64_t n = kop >> 2;
    const std::uint64_t a = eind + (kop & 3);
    if (n == kLangeLengte) {
      n = std::uint64_t{p[1]} | std::uint64_t{p[2]} << 8;
      p += 3;
    } else {
      p += 1;
    }
    eind = a + n;
    d[i] = n << 48 | a;
  }
}

bool Regelindex::Ingepakt::PakUitIn(Regelindex& index) const noexcept {
  // Both checks make the rest allocation-free: resize stays within capacity, and each packed side
  // place still names the same view, because the side vector has only been appended to since
  // packing.
  if (index.d_.capacity() < n_ || index.lang_.size() < lang_.size()) return false;
  for (std::size_t i = 0; i < lang_.size(); ++i)
    if (index.lang_[i].data() != lang_[i].data() || index.lang_[i].size() != lang_[i].size()) return false;
  index.d_.resize(n_);  // within the capacity: no allocation
  Lees(index.d_.data());
  return true;
}

Regelindex Regelindex::Ingepakt::PakUit() const {
  Regelindex r;
  r.d_.resize(n_);
  r.lang_ = lang_;
  Lees(r.d_.data());
  return r;
}

}  // namespace plovena
