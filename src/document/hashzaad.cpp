#include "document/hashzaad.h"

#include <chrono>
#include <random>

namespace plovena {

namespace {

std::uint64_t Trek() noexcept {
  std::uint64_t z = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  z ^= reinterpret_cast<std::uintptr_t>(&z);  // differs per run where addresses are randomised
  try {
    std::random_device bron;
    z ^= (std::uint64_t{bron()} << 32) ^ bron();
  } catch (...) {
    // No source of randomness: the clock and the address still differ from run to run.
  }
  // Spread every bit of the sources over the whole key.
  z ^= z >> 30;
  z *= 0xbf58476d1ce4e5b9u;
  z ^= z >> 27;
  z *= 0x94d049bb133111ebu;
  return (z ^ (z >> 31)) | 1;
}

}  // namespace

std::uint64_t HashZaad() noexcept {
  static const std::uint64_t zaad = Trek();
  return zaad;
}

}  // namespace plovena
