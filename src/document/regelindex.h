#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace plovena {

static_assert(sizeof(void*) == 8 && sizeof(std::uintptr_t) == 8, "the line index packs a 64-bit address");

// The views of a list's lines in 8 bytes each instead of 16: the low 48 bits hold the address,
// the high 16 the length. User-space addresses of today's 64-bit systems fit in 47 or 48 bits,
// and nearly every line is far shorter than 64 KiB. A view that does not fit (a line of 65535
// bytes or more, or an address with any of its top 16 bits set) is kept whole in a side vector
// of this index; its entry has the length 0xFFFF and that view's place in the side vector as
// address. Every view comes back exactly as it was put in, a null empty one too.
//
// Entries are only meaningful with their own side vector: between two indexes views are copied
// decoded. A long line's side entry is not reused when its line is overwritten (another entry
// may share it after a move within the index); a copy of the index keeps only the live ones.
class Regelindex {
  static constexpr std::uint64_t kAdres = (std::uint64_t{1} << 48) - 1;
  static constexpr std::uint64_t kLang = 0xFFFF;

 public:
  class Plaats;
  class Iterator;
  using value_type = std::string_view;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using const_iterator = Iterator;
  using iterator = Iterator;

  Regelindex() = default;
  Regelindex(const Regelindex& ander);
  Regelindex& operator=(const Regelindex& ander);
  Regelindex(Regelindex&&) noexcept = default;
  Regelindex& operator=(Regelindex&&) noexcept = default;

  std::size_t size() const noexcept { return d_.size(); }
  bool empty() const noexcept { return d_.empty(); }
  std::size_t capacity() const noexcept { return d_.capacity(); }
  void reserve(std::size_t n) { d_.reserve(n); }
  void shrink_to_fit() {
    d_.shrink_to_fit();
    lang_.shrink_to_fit();
  }
  void clear() noexcept {
    d_.clear();
    lang_.clear();
  }
  void swap(Regelindex& ander) noexcept {
    d_.swap(ander.d_);
    lang_.swap(ander.lang_);
  }

  std::string_view operator[](std::size_t i) const noexcept { return Decodeer(d_[i]); }
  // A reference that reads and assigns line i (like std::vector<bool>'s).
  Plaats operator[](std::size_t i) noexcept;
  std::string_view front() const noexcept { return Decodeer(d_.front()); }
  std::string_view back() const noexcept { return Decodeer(d_.back()); }

  void Zet(std::size_t i, std::string_view regel) { d_[i] = Codeer(regel); }
  // Line van to place naar, within this index: the entry as it is, without decoding.
  void Kopieer(std::size_t van, std::size_t naar) noexcept { d_[naar] = d_[van]; }
  void push_back(std::string_view regel) { d_.push_back(Codeer(regel)); }
  void pop_back() noexcept { d_.pop_back(); }
  // New lines are empty views (with a null pointer, as a std::string_view made so).
  void resize(std::size_t n) { d_.resize(n, 0); }
  // Linear, as in a vector: the later lines move.
  void insert(std::size_t i, std::string_view regel);
  void erase(std::size_t i) { erase(i, i + 1); }
  void erase(std::size_t van, std::size_t tot);
  // Appends lines [van, tot) of another index.
  void VoegToe(const Regelindex& bron, std::size_t van, std::size_t tot);
  template <class It>
  void VoegToe(It eerste, It laatste) {
    for (; eerste != laatste; ++eerste) push_back(*eerste);
  }

  Iterator begin() const noexcept;
  Iterator end() const noexcept;

  // Bytes of this index's own vectors.
  std::size_t Geheugen() const noexcept {
    return d_.capacity() * sizeof(std::uint64_t) + lang_.capacity() * sizeof(std::string_view);
  }
  // The entries' memory (capacity() entries of kEntry bytes), for advice to the kernel about
  // how to back it.
  static constexpr std::size_t kEntry = sizeof(std::uint64_t);
  // Asks the processor to fetch line i's entry ahead of a read (a hint, also past the end).
  void HaalVooruit(std::size_t i) const noexcept {
#if defined(__GNUC__)
    if (i < d_.size()) __builtin_prefetch(d_.data() + i);
#else
    (void)i;
#endif
  }
  void* Ruw() noexcept { return d_.data(); }

  class Ingepakt;

 private:
  std::string_view Decodeer(std::uint64_t e) const noexcept {
    const auto n = static_cast<std::size_t>(e >> 48);
    if (n == kLang) [[unlikely]]
      return lang_[static_cast<std::size_t>(e & kAdres)];
    return std::string_view(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(e & kAdres)), n);
  }
  std::uint64_t Codeer(std::string_view regel) {
    const auto a = reinterpret_cast<std::uintptr_t>(regel.data());
    if (regel.size() < kLang && (a >> 48) == 0) [[likely]]
      return (std::uint64_t{regel.size()} << 48) | a;
    return CodeerLang(regel);
  }
  std::uint64_t CodeerLang(std::string_view regel);
  // Makes every long entry point into a side vector of only the views they use.
  void HerbouwLang(const std::vector<std::string_view>& bron);

  std::vector<std::uint64_t> d_;
  std::vector<std::string_view> lang_;  // the views of the long entries
};

class Regelindex::Plaats {
 public:
  Plaats(Regelindex& index, std::size_t i) noexcept : index_(index), i_(i) {}
  Plaats(const Plaats&) = default;
  operator std::string_view() const noexcept { return std::as_const(index_)[i_]; }
  std::size_t size() const noexcept { return static_cast<std::string_view>(*this).size(); }
  const char* data() const noexcept { return static_cast<std::string_view>(*this).data(); }
  bool empty() const noexcept { return size() == 0; }
  std::string_view substr(std::size_t pos, std::size_t n = std::string_view::npos) const {
    return static_cast<std::string_view>(*this).substr(pos, n);
  }
  friend bool operator==(const Plaats& a, std::string_view b) noexcept { return std::string_view(a) == b; }
  Plaats& operator=(std::string_view regel) {
    index_.Zet(i_, regel);
    return *this;
  }
  Plaats& operator=(const Plaats& ander) {
    if (&ander.index_ == &index_)
      index_.Kopieer(ander.i_, i_);
    else
      index_.Zet(i_, ander);
    return *this;
  }

 private:
  Regelindex& index_;
  std::size_t i_;
};

// The entries of an index packed into a byte or so a line, to be put back later into that same
// index without a second one alive meanwhile: in a loaded file a line starts where the line
// before it ended plus its line end, so most entries are a short length and a step of 0, 1 or
// 2. Other entries are kept whole; a long line's by its place in the side vector, which a walk
// only appends to.
class Regelindex::Ingepakt {
 public:
  Ingepakt() = default;
  // Throws std::bad_alloc when the memory is not there.
  explicit Ingepakt(const Regelindex& index);

  std::size_t size() const noexcept { return n_; }
  // Puts the entries back into the index they were packed from, without allocating: it has
  // kept room for them (an index never gives back room while lines are removed or put in) and
  // its long lines. False, and the index unchanged, when it has not.
  bool PakUitIn(Regelindex& index) const noexcept;
  // The same lines in a new index (which allocates).
  Regelindex PakUit() const;
  std::size_t Geheugen() const noexcept {
    return b_.capacity() + lang_.capacity() * sizeof(std::string_view);
  }

 private:
  void Lees(std::uint64_t* d) const noexcept;

  std::vector<unsigned char> b_;
  std::vector<std::string_view> lang_;  // the side vector as it was
  std::size_t n_ = 0;
};

inline Regelindex::Plaats Regelindex::operator[](std::size_t i) noexcept { return Plaats(*this, i); }

// Reads the lines in order; yields each as a std::string_view by value.
class Regelindex::Iterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using iterator_concept = std::random_access_iterator_tag;
  using value_type = std::string_view;
  using difference_type = std::ptrdiff_t;
  using reference = std::string_view;
  using pointer = void;

  Iterator() = default;
  Iterator(const Regelindex* index, const std::uint64_t* p) noexcept : index_(index), p_(p) {}

  std::string_view operator*() const noexcept { return index_->Decodeer(*p_); }
  std::string_view operator[](difference_type k) const noexcept { return index_->Decodeer(p_[k]); }
  Iterator& operator++() noexcept {
    ++p_;
    return *this;
  }
  Iterator operator++(int) noexcept { return Iterator(index_, p_++); }
  Iterator& operator--() noexcept {
    --p_;
    return *this;
  }
  Iterator operator--(int) noexcept { return Iterator(index_, p_--); }
  Iterator& operator+=(difference_type k) noexcept {
    p_ += k;
    return *this;
  }
  Iterator& operator-=(difference_type k) noexcept {
    p_ -= k;
    return *this;
  }
  friend Iterator operator+(Iterator a, difference_type k) noexcept { return a += k; }
  friend Iterator operator+(difference_type k, Iterator a) noexcept { return a += k; }
  friend Iterator operator-(Iterator a, difference_type k) noexcept { return a -= k; }
  friend difference_type operator-(const Iterator& a, const Iterator& b) noexcept { return a.p_ - b.p_; }
  friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.p_ == b.p_; }
  friend auto operator<=>(const Iterator& a, const Iterator& b) noexcept { return a.p_ <=> b.p_; }

 private:
  const Regelindex* index_ = nullptr;
  const std::uint64_t* p_ = nullptr;
};

inline Regelindex::Iterator Regelindex::begin() const noexcept { return Iterator(this, d_.data()); }
inline Regelindex::Iterator Regelindex::end() const noexcept { return Iterator(this, d_.data() + d_.size()); }

// Lines [van, van + size()) of an index, read only: a walk's unread lines.
class Regelreeks {
 public:
  Regelreeks(const Regelindex& index, std::size_t van, std::size_t tot) noexcept
      : index_(&index), van_(van), n_(tot - van) {}
  std::size_t size() const noexcept { return n_; }
  bool empty() const noexcept { return n_ == 0; }
  std::string_view operator[](std::size_t k) const noexcept { return (*index_)[van_ + k]; }

 private:
  const Regelindex* index_;
  std::size_t van_;
  std::size_t n_;
};

}  // namespace plovena
