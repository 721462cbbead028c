#include "document/regelindex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plovena {
namespace {

using Views = std::vector<std::string_view>;

// Place and length only: some views point where nothing may be read.
::testing::AssertionResult Gelijk(const Regelindex& index, const Views& model) {
  if (index.size() != model.size())
    return ::testing::AssertionFailure() << "size " << index.size() << " != " << model.size();
  std::size_t i = 0;
  for (std::string_view v : index) {  // the iterator and operator[] give the same views
    const std::string_view m = model[i], r = index[i];
    if (v.data() != m.data() || v.size() != m.size() || r.data() != m.data() || r.size() != m.size())
      return ::testing::AssertionFailure()
             << "line " << i << ": " << static_cast<const void*>(v.data()) << "+" << v.size()
             << " != " << static_cast<const void*>(m.data()) << "+" << m.size();
    ++i;
  }
  return ::testing::AssertionSuccess();
}

// Every view comes back exactly, through every way of changing an index and of copying one,
// compared with a plain vector of views doing the same. The pool has the lengths around the
// 16-bit limit, two long views with one start, empty views with and without a pointer, and an
// address with its top bits set (never read).
TEST(Regelindex, GeeftElkeViewTerugAlsEenVector) {
  const std::string groot((std::size_t{1} << 20) + 64, 'x');
  const char* const g = groot.data();
  const auto* hoog = reinterpret_cast<const char*>((std::uintptr_t{0xABCD} << 48) | 0x1230);
  const Views pool = {std::string_view(),
                      std::string_view(g + 5, 0),
                      std::string_view(g + 1, 1),
                      {g + 7, 65534},
                      {g + 3, 65535},
                      {g + 3, 65536},
                      {g + 3, 70000},
                      {g, std::size_t{1} << 20},
                      {g + 9, 20},
                      {hoog, 3},
                      {hoog, 0},
                      {g + 2, 100}};
  std::mt19937 toeval(11);
  const auto kies = [&](std::size_t n) { return static_cast<std::size_t>(toeval() % n); };
  const auto view = [&] { return pool[kies(pool.size())]; };

  for (int ronde = 0; ronde < 200; ++ronde) {
    Regelindex x;
    Views m;
    for (int stap = 0; stap < 60; ++stap) {
      const std::size_t n = m.size();
      const std::size_t i = n ? kies(n) : 0;
      switch (kies(n ? 13 : 3)) {
        case 0:
        case 1: {
          const std::string_view v = view();
          x.push_back(v);
          m.push_back(v);
          break;
        }
        case 2: {  // a copy, changed on either side; the other stays as it was
          Regelindex kopie = x;
          Views kopieM = m;
          const bool origineel = kies(2);
          Regelindex& a = origineel ? x : kopie;
          Views& am = origineel ? m : kopieM;
          a.push_back(pool[6]);
          am.push_back(pool[6]);
          a.Zet(0, pool[4]);
          am[0] = pool[4];
          ASSERT_TRUE(Gelijk(origineel ? kopie : x, origineel ? kopieM : m));
          x = a;
          m = am;
          if (kies(2)) {
            Regelindex verplaatst = std::move(x);
            x = std::move(verplaatst);
          }
          break;
        }
        case 3: {
          const std::string_view v = view();
          x.Zet(i, v);
          m[i] = v;
          break;
        }
        case 4: {
          const std::string_view v = view();
          x[i] = v;
          m[i] = v;
          break;
        }
        case 5: {
          const std::size_t j = kies(n);
          x[i] = x[j];
          m[i] = m[j];
          break;
        }
        case 6: {
          const std::string_view v = view();
          x.insert(i, v);
          m.insert(m.begin() + static_cast<std::ptrdiff_t>(i), v);
          break;
        }
        case 7: {
          const std::size_t tot = i + kies(n - i + 1);
          x.erase(i, tot);
          m.erase(m.begin() + static_cast<std::ptrdiff_t>(i), m.begin() + static_cast<std::ptrdiff_t>(tot));
          break;
        }
        case 8: {  // a walk that compacts in place: read index, write index
          std::size_t w = 0;
          for (std::size_t r = 0; r < n; ++r) {
            if (kies(3) == 0) continue;
            if (kies(4) == 0) {
              const std::string_view v = view();
              x[w] = v;
              m[w++] = v;
            } else {
              x.Kopieer(r, w);
              m[w++] = m[r];
            }
          }
          x.resize(w);
          m.resize(w);
          break;
        }
        case 9: {
          const std::size_t nieuw = kies(2 * n + 2);
          x.resize(nieuw);
          m.resize(nieuw);
          break;
        }
        case 10: {  // appended from another index with long lines of its own
          Regelindex ander;
          Views a;
          for (int k = 0; k < 5; ++k) {
            const std::string_view v = view();
            ander.push_back(v);
            a.push_back(v);
          }
          const std::size_t van = kies(6), tot = van + kies(6 - van);
          x.VoegToe(ander, van, tot);
          m.insert(m.end(), a.begin() + static_cast<std::ptrdiff_t>(van),
                   a.begin() + static_cast<std::ptrdiff_t>(tot));
          x.VoegToe(pool.begin() + 3, pool.begin() + 8);
          m.insert(m.end(), pool.begin() + 3, pool.begin() + 8);
          ander.clear();
          break;
        }
        case 11: {
          Regelindex ander;
          ander.push_back(pool[7]);
          x.swap(ander);
          ASSERT_TRUE(Gelijk(ander, m));
          x.swap(ander);
          x.pop_back();
          m.pop_back();
          break;
        }
        default:
          x.erase(i);
          m.erase(m.begin() + static_cast<std::ptrdiff_t>(i));
      }
      ASSERT_TRUE(Gelijk(x, m)) << "ronde " << ronde << " stap " << stap;
    }
  }
}

// Only live long lines are carried into a copy: lines overwritten many times leave no trail.
TEST(Regelindex, KopieHoudtAlleenLevendeLangeRegels) {
  const std::string lang(70000, 'x');
  Regelindex x;
  x.push_back(lang);
  x.push_back("kort");
  for (int k = 0; k < 1000; ++k) x.Zet(0, std::string_view(lang).substr(static_cast<std::size_t>(k % 7)));
  const Regelindex kopie = x;
  EXPECT_EQ(kopie[0].size(), 70000u - 999 % 7);
  EXPECT_EQ(kopie[0].data(), lang.data() + 999 % 7);
  EXPECT_EQ(kopie[1], "kort");
  EXPECT_LT(kopie.Geheugen(), x.Geheugen());
  EXPECT_LE(kopie.Geheugen(), 2 * 8 + 16);
}

}  // namespace
}  // namespace plovena
