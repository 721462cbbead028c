// Replaces the global operator new of the robustness tests, so that a test can make one chosen
// allocation fail as if memory had run out there. Unarmed it only counts nothing and allocates.

#include "robuust/geheugenfout.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace plovena::test {
namespace {
std::atomic<long long> gAftellen{-1};  // allocations still allowed; -1: unarmed
}

void FaalBijAllocatie(long long n) { gAftellen.store(n, std::memory_order_relaxed); }
bool NogGewapend() { return gAftellen.load(std::memory_order_relaxed) >= 0; }
void Ontwapen() { gAftellen.store(-1, std::memory_order_relaxed); }

}  // namespace plovena::test

void* operator new(std::size_t n) {
  using plovena::test::gAftellen;
  if (gAftellen.load(std::memory_order_relaxed) >= 0 &&
      gAftellen.fetch_sub(1, std::memory_order_relaxed) == 0) {
    gAftellen.store(-1, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The nothrow forms too (std::stable_sort's buffer), so that every block is freed as it was
// allocated.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
