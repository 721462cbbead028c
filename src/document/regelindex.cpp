#include "document/regelindex.h"

namespace plovena {

Regelindex::Regelindex(const Regelindex& ander) : d_(ander.d_) {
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
  return (kLang << 48) | (lang_.size() - 1);
}

void Regelindex::HerbouwLang(const std::vector<std::string_view>& bron) {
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
  if (bron.lang_.empty() && &bron != this) {
    d_.insert(d_.end(), b + static_cast<std::ptrdiff_t>(van), b + static_cast<std::ptrdiff_t>(tot));
    return;
  }
  for (std::size_t k = van; k < tot; ++k) {
    const std::uint64_t e = bron.d_[k];
    d_.push_back((e >> 48) == kLang ? Codeer(bron.lang_[static_cast<std::size_t>(e & kAdres)]) : e);
  }
}

}  // namespace plovena
