#include "document/regellijst.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PLOVENA_SSE2 1
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace plovena {

namespace {
constexpr std::size_t kBlokGrootte = 256 * 1024;
constexpr std::size_t kGrotePagina = std::size_t{2} << 20;
// Below this a buffer comes from the ordinary allocator: large pages would not pay.
constexpr std::size_t kKaartVanaf = std::size_t{4} << 20;

#ifndef PLOVENA_SSE2
// memchr is vectorised in the C library; a plain counting loop is not at -O2.
std::size_t Tel(const char* p, const char* eind, char c) {
  std::size_t n = 0;
  while ((p = static_cast<const char*>(std::memchr(p, c, static_cast<std::size_t>(eind - p))))) {
    ++n;
    ++p;
  }
  return n;
}
#endif
}  // namespace

// ---------------------------------------------------------------------------------------------
// Leesbuffer

namespace {
std::atomic<std::size_t> gekaart{0};
}  // namespace

std::size_t Leesbuffer::Gekaart() noexcept { return gekaart.load(std::memory_order_relaxed); }

void VraagGrotePaginas([[maybe_unused]] void* begin, [[maybe_unused]] std::size_t grootte) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const auto b = reinterpret_cast<std::uintptr_t>(begin);
  const std::uintptr_t van = (b + kGrotePagina - 1) & ~(kGrotePagina - 1);
  const std::uintptr_t tot = (b + grootte) & ~(kGrotePagina - 1);
  if (tot > van) ::madvise(reinterpret_cast<void*>(van), tot - van, MADV_HUGEPAGE);
#endif
}

Leesbuffer Leesbuffer::Maak(std::size_t grootte) {
  Leesbuffer b;
#ifdef __linux__
  if (grootte >= kKaartVanaf) {
    // A mapping of a whole number of large pages, aligned to one, so that every page can be one.
    const std::size_t n = (grootte + kGrotePagina - 1) / kGrotePagina * kGrotePagina;
    void* k = ::mmap(nullptr, n + kGrotePagina, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (k == MAP_FAILED) throw std::bad_alloc();
    const auto a = reinterpret_cast<std::uintptr_t>(k);
    const std::uintptr_t uitgelijnd = (a + kGrotePagina - 1) & ~(kGrotePagina - 1);
    b.kaart_ = k;
    b.kaartGrootte_ = n + kGrotePagina;
    b.data_ = reinterpret_cast<char*>(uitgelijnd);
    b.grootte_ = grootte;
    // Large pages up to the last whole one: a partly used one at the end would cost memory.
    VraagGrotePaginas(b.data_, grootte);
    b.gevuld_ = (grootte + 4095) & ~std::size_t{4095};
    gekaart.fetch_add(b.gevuld_, std::memory_order_relaxed);
#ifdef MADV_POPULATE_WRITE
    // One call instead of a fault per page; where the kernel lacks it the faults come one by one.
    ::madvise(b.data_, b.gevuld_, MADV_POPULATE_WRITE);
#endif
    return b;
  }
#endif
  b.data_ = new char[grootte > 0 ? grootte : 1];
  b.grootte_ = grootte;
  return b;
}

Leesbuffer::Leesbuffer(Leesbuffer&& ander) noexcept
    : data_(std::exchange(ander.data_, nullptr)),
      grootte_(std::exchange(ander.grootte_, 0)),
      kaart_(std::exchange(ander.kaart_, nullptr)),
      kaartGrootte_(std::exchange(ander.kaartGrootte_, 0)),
      gevuld_(std::exchange(ander.gevuld_, 0)) {}

Leesbuffer& Leesbuffer::operator=(Leesbuffer&& ander) noexcept {
  if (this != &ander) {
    Geef();
    data_ = std::exchange(ander.data_, nullptr);
    grootte_ = std::exchange(ander.grootte_, 0);
    kaart_ = std::exchange(ander.kaart_, nullptr);
    kaartGrootte_ = std::exchange(ander.kaartGrootte_, 0);
    gevuld_ = std::exchange(ander.gevuld_, 0);
  }
  return *this;
}

void Leesbuffer::Geef() noexcept {
#ifdef __linux__
  if (kaart_) {
    ::munmap(kaart_, kaartGrootte_);
    gekaart.fetch_sub(gevuld_, std::memory_order_relaxed);
    gevuld_ = 0;
    kaart_ = nullptr;
    data_ = nullptr;
    return;
  }
#endif
  delete[] data_;
  data_ = nullptr;
}

void Leesbuffer::Vergroot(std::size_t grootte) {
  if (grootte <= grootte_) return;
  Leesbuffer nieuw = Maak(grootte);
  if (grootte_ > 0) std::memcpy(nieuw.data_, data_, grootte_);
  *this = std::move(nieuw);
}

// ---------------------------------------------------------------------------------------------
// Opslag

std::string_view Opslag::Berg(std::string_view tekst) {
  if (tekst.empty()) return std::string_view("", 0);  // never a null pointer: memcpy of it is fine
  if (tekst.size() > over_) {
    if (tekst.size() > kBlokGrootte / 4) {
      // A long line gets a block of its own, so the current block is not wasted.
      auto blok = std::make_unique_for_overwrite<char[]>(tekst.size());
      std::memcpy(blok.get(), tekst.data(), tekst.size());
      std::string_view v(blok.get(), tekst.size());
      blokken_.push_back(std::move(blok));
      return v;
    }
    // Not zeroed first: every byte handed out is written by the copy below.
    blokken_.push_back(std::make_unique_for_overwrite<char[]>(kBlokGrootte));
    vrij_ = blokken_.back().get();
    over_ = kBlokGrootte;
  }
  std::memcpy(vrij_, tekst.data(), tekst.size());
  std::string_view v(vrij_, tekst.size());
  vrij_ += tekst.size();
  over_ -= tekst.size();
  return v;
}

std::string_view Opslag::Neem(std::string buffer) {
  buffers_.push_back(std::make_unique<std::string>(std::move(buffer)));
  genomen_.push_back(*buffers_.back());
  return genomen_.back();
}

std::string_view Opslag::Neem(Leesbuffer buffer) {
  leesbuffers_.push_back(std::move(buffer));
  genomen_.emplace_back(leesbuffers_.back().data(), leesbuffers_.back().size());
  return genomen_.back();
}

Regellijst::Regellijst() : opslag_(std::make_shared<Opslag>()) {}

const Regellijst::Index& Regellijst::GeenRegels() noexcept {
  static const Index geen;
  return geen;
}

void Regellijst::MaakRegelsEigen() {
  // The views are copied, never the bytes: those stay shared in the Opslag.
  regels_ = regels_ ? std::make_shared<Index>(*regels_) : std::make_shared<Index>();
}

Regellijst::Herstelpunt::Herstelpunt(Regellijst& lijst) : lijst_(&lijst), kopie_(lijst) {
  lijst.haak_.punt = this;
}

Regellijst::Herstelpunt::~Herstelpunt() {
  if (lijst_->haak_.punt == this) lijst_->haak_.punt = nullptr;
}

void Regellijst::Herstelpunt::Pak() {
  // 2: the list's share and this copy's. A third holder keeps the lines as they are anyway.
  if (!kopie_.regels_ || kopie_.regels_.use_count() > 2) return;
  pak_ = Index::Ingepakt(*kopie_.regels_);
  index_ = kopie_.regels_.get();
  kopie_.regels_.reset();  // so that the change does not copy the index
}

void Regellijst::MeldEersteWijziging() {
  Herstelpunt* punt = haak_.punt;
  haak_.punt = nullptr;
  if (regels_ && punt->kopie_.regels_ == regels_) punt->Pak();
}

bool Regellijst::Herstelpunt::ZetTerug(Regellijst& lijst) const {
  if (!index_) {
    lijst = kopie_;
    return true;
  }
  lijst.opslag_ = kopie_.opslag_;
  lijst.bron_ = kopie_.bron_;
  lijst.bronAlleenLf_ = kopie_.bronAlleenLf_;
  if (lijst.regels_.get() == index_ && lijst.regels_.use_count() == 1 && pak_.PakUitIn(*lijst.regels_))
    return true;
  lijst.regels_ = std::make_shared<Index>(pak_.PakUit());
  return false;
}

void Regellijst::Verwijder(std::size_t i) { EigenRegels().erase(i); }

void Regellijst::VoegIn(std::size_t i, std::string_view tekst) {
  const std::string_view regel = EigenOpslag().Berg(tekst);
  EigenRegels().insert(i, regel);
}

void Regellijst::Wis() {
  regels_.reset();
  bron_ = {};
  bronAlleenLf_ = false;
  opslag_ = std::make_shared<Opslag>();
}

std::size_t Regellijst::TekstLengte() const {
  std::size_t n = 0;
  for (auto r : Regels()) n += r.size() + 2;
  return n;
}

std::string Regellijst::Tekst() const {
  std::string uit;
  uit.resize(TekstLengte());
  char* p = uit.data();
  for (auto r : Regels()) {
    if (!r.empty()) std::memcpy(p, r.data(), r.size());
    p += r.size();
    *p++ = '\r';
    *p++ = '\n';
  }
  return uit;
}

Regellijst Regellijst::UitBuffer(std::string buffer) { return UitBuffer(std::move(buffer), 0); }

Regellijst Regellijst::UitBuffer(std::string buffer, std::size_t begin) {
  Regellijst lijst;
  std::string_view b = lijst.opslag_->Neem(std::move(buffer));
  return Splits(std::move(lijst), b, begin);
}

Regellijst Regellijst::UitBuffer(Leesbuffer buffer, std::size_t begin) {
  Regellijst lijst;
  std::string_view b = lijst.opslag_->Neem(std::move(buffer));
  return Splits(std::move(lijst), b, begin);
}

namespace {

#ifdef PLOVENA_SSE2
// The LF bytes of 16 bytes as a bit mask.
inline unsigned Lfs16(const char* p) noexcept {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
}

inline int LaagsteBit(unsigned m) noexcept {
#if defined(_MSC_VER) && !defined(__clang__)
  unsigned long i;
  _BitScanForward(&i, m);
  return static_cast<int>(i);
#else
  return __builtin_ctz(m);
#endif
}

// Counts the LFs, and reports whether every CR stands right before an LF (the file has only LF
// and CR LF line ends). 16 bytes per step; the LFs are summed per byte lane (at most 255 steps
// at a time) rather than counted with popcount, which x86-64 only has as an extension.
bool TelLfAlleenCrLf(const char* p, const char* eind, std::size_t& lfs) noexcept {
  std::size_t n = 0;
  unsigned crOver = 0;  // a CR in the last byte of the previous 16 needs an LF first here
  unsigned fout = 0;
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  while (eind - p >= 16) {
    __m128i som = _mm_setzero_si128();
    for (int k = 0; k < 255 && eind - p >= 16; ++k, p += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i isLf = _mm_cmpeq_epi8(v, lf);
      som = _mm_sub_epi8(som, isLf);  // each LF byte is -1
      const auto mLf = static_cast<unsigned>(_mm_movemask_epi8(isLf));
      const auto mCr = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
      fout |= (((mCr << 1) & 0xFFFFu) | crOver) & ~mLf;
      crOver = mCr >> 15;
    }
    const __m128i twee = _mm_sad_epu8(som, _mm_setzero_si128());
    n += static_cast<std::size_t>(_mm_cvtsi128_si32(twee)) +
         static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(twee, twee)));
  }
  for (; p < eind; ++p) {
    if (crOver && *p != '\n') fout = 1;
    crOver = *p == '\r';
    n += *p == '\n';
  }
  lfs = n;
  return fout == 0 && !crOver;
}
#endif

void GrotePaginas(std::vector<std::string_view>& regels) noexcept {
  VraagGrotePaginas(regels.data(), regels.capacity() * sizeof(std::string_view));
}
void GrotePaginas(Regelindex& regels) noexcept {
  VraagGrotePaginas(regels.Ruw(), regels.capacity() * Regelindex::kEntry);
}

// One split for the document's index and for plain views.
template <class Regels>
void SplitsIn(std::string_view b, bool& alleenLf, Regels& regels) {
  alleenLf = false;
  const char* p = b.data();
  const char* const eind = p + b.size();

#ifdef PLOVENA_SSE2
  // Nearly every file has only LF or CR LF line ends: then a line ends at each LF, without the
  // CR before it. One pass counts the lines and checks that, so the index is allocated once;
  // the second emits the lines 16 bytes at a time. A lone CR or LF CR sends the file through
  // the byte-by-byte split below.
  std::size_t lfs = 0;
  if (TelLfAlleenCrLf(p, eind, lfs)) {
    alleenLf = true;
    regels.reserve(lfs + 1);
    GrotePaginas(regels);
    const char* regel = p;
    const char* q = p;
    auto eindeOp = [&](const char* lf) {
      const char* e = (lf > regel && lf[-1] == '\r') ? lf - 1 : lf;
      regels.push_back(std::string_view(regel, static_cast<std::size_t>(e - regel)));
      regel = lf + 1;
    };
    for (; eind - q >= 16; q += 16) {
      unsigned m = Lfs16(q);
      while (m) {
        eindeOp(q + LaagsteBit(m));
        m &= m - 1;
      }
    }
    for (; q < eind; ++q)
      if (*q == '\n') eindeOp(q);
    if (regel < eind) regels.push_back(std::string_view(regel, static_cast<std::size_t>(eind - regel)));
    return;
  }
#else
  // Nearly every file has only LF or CR LF line ends: then each line ends at the next LF, and
  // every CR stands right before one. That is checked while splitting; a file with a lone CR somewhere
  // is split again byte by byte.
  const std::size_t lfs = Tel(p, eind, '\n');
  const std::size_t crs = Tel(p, eind, '\r');
  std::size_t crVoorLf = 0;
  if (crs <= lfs) {
    regels.reserve(lfs + 1);
    const char* q = p;
    while (q < eind) {
      const char* lf = static_cast<const char*>(std::memchr(q, '\n', static_cast<std::size_t>(eind - q)));
      if (!lf) {
        regels.push_back(std::string_view(q, static_cast<std::size_t>(eind - q)));
        break;
      }
      const char* e = lf;
      if (lf > q && lf[-1] == '\r') {
        --e;
        ++crVoorLf;
      }
      regels.push_back(std::string_view(q, static_cast<std::size_t>(e - q)));
      q = lf + 1;
    }
    if (crVoorLf == crs) {
      alleenLf = true;
      return;
    }
    regels.clear();
  }
  regels.reserve(lfs + crs - crVoorLf + 1);
#endif

  regels.clear();
  const char* regel = p;
  for (; p < eind; ++p) {
    if (*p != '\n' && *p != '\r') continue;
    regels.push_back(std::string_view(regel, static_cast<std::size_t>(p - regel)));
    // CR LF and LF CR are one line end each (GEDCOM allows both orders); read as two, an
    // LF CR file would get an empty line after every line, and empty lines end every block.
    if (p + 1 < eind && (p[1] == '\n' || p[1] == '\r') && p[1] != *p) ++p;
    regel = p + 1;
  }
  if (regel < eind) regels.push_back(std::string_view(regel, static_cast<std::size_t>(eind - regel)));
}

}  // namespace

Regellijst Regellijst::Splits(Regellijst lijst, std::string_view b, std::size_t begin) {
  b.remove_prefix(std::min(begin, b.size()));
  lijst.bron_ = b;
  lijst.EigenRegels() = Splits(b, lijst.bronAlleenLf_);
  return lijst;
}

std::vector<std::string_view> Regellijst::Splits(std::string_view b) {
  bool alleenLf = false;
  std::vector<std::string_view> regels;
  SplitsIn(b, alleenLf, regels);
  return regels;
}

Regellijst::Index Regellijst::Splits(std::string_view b, bool& alleenLf) {
  Index regels;
  SplitsIn(b, alleenLf, regels);
  return regels;
}

Regellijst::Bronlezer::Bronlezer(const Regellijst& lijst) noexcept
    : p_(lijst.bron_.data()),
      eind_(lijst.bron_.data() + lijst.bron_.size()),
      alleenLf_(lijst.bronAlleenLf_) {}

std::string_view Regellijst::Bronlezer::Volgende() noexcept {
  // Under both ways of splitting a line runs from its start to the first CR or LF.
  const char* const begin = p_;
  const char* e = begin;
#ifdef PLOVENA_SSE2
  // 32 bytes a step: most lines end within the first, so the loop seldom turns.
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  auto einden = [&](const char* q) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
  };
  for (;; e += 32) {
    if (eind_ - e < 32) {
      while (e < eind_ && *e != '\n' && *e != '\r') ++e;
      break;
    }
    if (const unsigned m = einden(e) | (einden(e + 16) << 16)) {
      e += LaagsteBit(m);
      break;
    }
  }
#else
  while (e < eind_ && *e != '\n' && *e != '\r') ++e;
#endif
  const std::string_view regel(begin, static_cast<std::size_t>(e - begin));
  if (e == eind_) {
    p_ = e;
  } else if (alleenLf_) {
    p_ = *e == '\r' && e + 1 < eind_ ? e + 2 : e + 1;  // such a CR stands before an LF
  } else {
    p_ = e + ((e + 1 < eind_ && (e[1] == '\n' || e[1] == '\r') && e[1] != *e) ? 2 : 1);
  }
  return regel;
}

std::size_t Regellijst::Bronlezer::Lees(std::string_view* uit, std::size_t max) noexcept {
  std::size_t n = 0;
  if (!alleenLf_) {
    while (n < max && !Einde()) uit[n++] = Volgende();
    return n;
  }
  // As the split: a line ends at each LF, without the CR before it.
  const char* regel = p_;
  auto eindeOp = [&](const char* lf) {
    const char* e = (lf > regel && lf[-1] == '\r') ? lf - 1 : lf;
    uit[n++] = std::string_view(regel, static_cast<std::size_t>(e - regel));
    regel = lf + 1;
  };
  const char* q = p_;
#ifdef PLOVENA_SSE2
  for (; n < max && eind_ - q >= 16; q += 16) {
    unsigned m = Lfs16(q);
    while (m) {
      eindeOp(q + LaagsteBit(m));
      if (n == max) {
        p_ = regel;
        return n;
      }
      m &= m - 1;
    }
  }
#endif
  for (; n < max && q < eind_; ++q)
    if (*q == '\n') eindeOp(q);
  if (n < max && regel < eind_ && q == eind_) {
    uit[n++] = std::string_view(regel, static_cast<std::size_t>(eind_ - regel));
    regel = eind_;
  }
  p_ = regel;
  return n;
}

std::size_t Regellijst::Bronlezer::LeesRest(std::size_t& bytes) noexcept {
  std::size_t n = 0;
  bytes = 0;
  if (!alleenLf_) {
    for (; !Einde(); ++n) bytes += Volgende().size();
    return n;
  }
  // Every CR stands before an LF: the lines are the LFs (and a last line without one), the line
  // ends every CR and LF. Counted without cutting a line.
  std::size_t lfs = 0, crs = 0;
  const char* q = p_;
#ifdef PLOVENA_SSE2
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), nul = _mm_setzero_si128();
  while (eind_ - q >= 16) {
    __m128i somLf = nul, somCr = nul;
    for (int k = 0; k < 255 && eind_ - q >= 16; ++k, q += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
      somLf = _mm_sub_epi8(somLf, _mm_cmpeq_epi8(v, lf));
      somCr = _mm_sub_epi8(somCr, _mm_cmpeq_epi8(v, cr));
    }
    const __m128i a = _mm_sad_epu8(somLf, nul), b = _mm_sad_epu8(somCr, nul);
    lfs += static_cast<std::size_t>(_mm_cvtsi128_si32(a)) +
           static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(a, a)));
    crs += static_cast<std::size_t>(_mm_cvtsi128_si32(b)) +
           static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(b, b)));
  }
#endif
  for (; q < eind_; ++q) {
    lfs += *q == '\n';
    crs += *q == '\r';
  }
  n = lfs + (p_ < eind_ && eind_[-1] != '\n' ? 1 : 0);
  bytes = static_cast<std::size_t>(eind_ - p_) - lfs - crs;
  p_ = eind_;
  return n;
}

}  // namespace plovena
