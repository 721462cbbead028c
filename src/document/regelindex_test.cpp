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

// A packed index comes back exactly into the index it came from after a walk changed it there
// (compacting, replacing, putting in, long lines added to the side vector), and into a new one.
// Lines as a loaded file has them take a byte each.
TEST(Regelindex, IngepaktKomtTerugNaEenWandeling) {
  std::mt19937 toeval(5);
  const auto kies = [&](std::size_t n) { return static_cast<std::size_t>(toeval() % n); };
  const std::size_t lengtes[] = {0, 1, 17, 62, 63, 64, 300, 65534, 65535, 70000};
  std::string tekst;
  std::vector<std::pair<std::size_t, std::size_t>> plekken;  // start, length
  for (int k = 0; k < 4000; ++k) {
    const std::size_t n = kies(8) ? kies(40) : lengtes[kies(std::size(lengtes))];
    plekken.emplace_back(tekst.size(), n);
    tekst.append(n, 'a');
    tekst.append(kies(4) ? "\r\n" : kies(2) ? "\n" : "");
  }
  const std::string los(70000, 'b');
  const auto view = [&] {
    switch (kies(5)) {
      case 0:
        return std::string_view(los).substr(kies(3));
      case 1:
        return std::string_view();
      default:
        return std::string_view(los).substr(0, kies(90));
    }
  };

  for (int ronde = 0; ronde < 40; ++ronde) {
    Regelindex x;
    Views voor;
    for (const auto& [b, n] : plekken) {
      const std::string_view v = kies(20) ? std::string_view(tekst).substr(b, n) : view();
      x.push_back(v);
      voor.push_back(v);
    }
    const Regelindex::Ingepakt pak(x);
    ASSERT_EQ(pak.size(), voor.size());
    std::size_t w = 0;
    for (std::size_t r = 0; r < voor.size(); ++r) {
      if (kies(4) == 0) continue;
      if (kies(5) == 0)
        x.Zet(w++, view());
      else
        x.Kopieer(r, w++);
    }
    x.resize(w);
    for (int k = 0; k < 3; ++k) x.insert(kies(x.size() + 1), view());
    x.push_back(los);
    ASSERT_TRUE(Gelijk(pak.PakUit(), voor)) << ronde;
    ASSERT_TRUE(pak.PakUitIn(x)) << ronde;
    ASSERT_TRUE(Gelijk(x, voor)) << ronde;
  }

  std::string bestand;
  std::vector<std::size_t> starts;
  for (int k = 0; k < 4000; ++k) {
    starts.push_back(bestand.size());
    bestand.append(kies(63), 'c');
    bestand.append(kies(2) ? "\r\n" : "\n");
  }
  starts.push_back(bestand.size() + 1);
  Regelindex kort;
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    const std::size_t eind = bestand.find('\n', starts[k]);
    kort.push_back(std::string_view(bestand).substr(
        starts[k], eind - starts[k] - (eind > starts[k] && bestand[eind - 1] == '\r')));
  }
  const Regelindex::Ingepakt pak(kort);
  EXPECT_LE(pak.Geheugen(), kort.size() + kort.size() / 10);

  // An index that gave back its room cannot take the lines in place, and stays as it is.
  kort.erase(0, kort.size() / 2);
  kort.shrink_to_fit();
  Views helft(kort.begin(), kort.end());
  EXPECT_FALSE(pak.PakUitIn(kort));
  EXPECT_TRUE(Gelijk(kort, helft));
}

}  // namespace
}  // namespace plovena
