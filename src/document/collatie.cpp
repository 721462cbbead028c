#include "document/collatie.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>

#include "document/platform.h"
#include "document/tekenset.h"

namespace plovena {

namespace {

// A line's bytes as UTF-16 for the collator: well-formed UTF-8 as such, any other byte (a file
// in a legacy code page) as Windows-1252 rather than as U+FFFD, so that two different accented
// words do not become equal. Short texts (tags) stay on the stack.
class Utf16Tekst {
 public:
  explicit Utf16Tekst(std::string_view s) {
    char16_t* o = klein_;
    if (s.size() > std::size(klein_)) {
      groot_.resize(s.size());  // never more code units than bytes
      o = groot_.data();
    }
    begin_ = o;
    eind_ = OntcijferGemengd(s, o);
  }
  Utf16Tekst(const Utf16Tekst&) = delete;
  Utf16Tekst& operator=(const Utf16Tekst&) = delete;

  std::u16string_view Tekst() const noexcept { return {begin_, static_cast<std::size_t>(eind_ - begin_)}; }

 private:
  char16_t klein_[128];
  std::u16string groot_;
  const char16_t* begin_;
  const char16_t* eind_;
};

int Byteorde(std::string_view a, std::string_view b) { return a < b ? -1 : (a == b ? 0 : 1); }

}  // namespace

std::string Collatie::OmgevingsLocale() { return platform::GebruikersLocale(); }

struct Collatie::Impl {
  std::unique_ptr<platform::Sortering> sortering;  // null: the byte order keeps lists usable
};

Collatie::Collatie(std::string_view localeNaam) : impl_(new Impl) {
  impl_->sortering = platform::Sortering::Maak(localeNaam);
}

Collatie::~Collatie() { delete impl_; }

const Collatie& Collatie::Standaard() {
  static const Collatie standaard(OmgevingsLocale());
  return standaard;
}

int Collatie::Vergelijk(std::string_view a, std::string_view b) const {
  if (!impl_->sortering) return Byteorde(a, b);
  const Utf16Tekst ua(a), ub(b);
  return impl_->sortering->Vergelijk(ua.Tekst(), ub.Tekst());
}

std::string Collatie::Sorteersleutel(std::string_view tekst) const {
  if (!impl_->sortering) return std::string(tekst);
  const Utf16Tekst u(tekst);
  return impl_->sortering->Sleutel(u.Tekst());
}

bool UniekeLijst::Nieuw(std::string_view tekst) {
  std::string sleutel = collatie_.Sorteersleutel(tekst);
  if (!sleutelset_.Voeg(sleutel, false).nieuw) return false;
  lijst_.emplace_back(tekst);
  sleutels_.push_back(std::move(sleutel));
  return true;
}

void UniekeLijst::Sorteer() {
  std::vector<std::size_t> volgorde(lijst_.size());
  std::iota(volgorde.begin(), volgorde.end(), 0);
  std::sort(volgorde.begin(), volgorde.end(),
            [&](std::size_t a, std::size_t b) { return sleutels_[a] < sleutels_[b]; });
  std::vector<std::string> lijst, sleutels;
  lijst.reserve(lijst_.size());
  sleutels.reserve(lijst_.size());
  for (std::size_t k : volgorde) {
    lijst.push_back(std::move(lijst_[k]));
    sleutels.push_back(std::move(sleutels_[k]));
  }
  lijst_ = std::move(lijst);
  sleutels_ = std::move(sleutels);
}

}  // namespace plovena
