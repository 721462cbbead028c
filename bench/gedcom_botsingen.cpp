// gedcom-botsingen ids|tags gewoon|gekozen AANTAL ZAAD UITVOER
//
// A GEDCOM file whose record ids (ids: AANTAL persons and AANTAL families pointing at each
// other) or whose tags (tags: AANTAL distinct tags, each on two lines) are chosen to share one
// hash, as an attacker would choose them: "gekozen". "gewoon" gives the same file with ids or
// tags drawn at random from the same bytes, to time beside it. The hashes are the fixed ones the
// file check's id table and the tag tables used before their hash was keyed per run: with
// those, the crafted file made the walks quadratic. Every id is 16 bytes, every tag 8, from the
// bytes 0x21 to 0xFF but '@', a to z and DEL; the file has no CHAR line, so no byte is an error.
// The same arguments always give the same bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint64_t kGulden = 0x9E3779B97F4A7C15u;
constexpr std::uint64_t kMeng = 0xbf58476d1ce4e5b9u;
constexpr std::uint64_t kSlot = 0x94d049bb133111ebu;

// The inverse of an odd number modulo 2^64 (Newton: each step doubles the correct bits).
constexpr std::uint64_t Inverse(std::uint64_t a) {
  std::uint64_t x = a;
  for (int i = 0; i < 6; ++i) x *= 2 - a * x;
  return x;
}

std::uint64_t Meng(std::uint64_t h) {
  h *= kMeng;
  return h ^ (h >> 31);
}
std::uint64_t MengTerug(std::uint64_t x) {
  const std::uint64_t t = x ^ (x >> 31) ^ (x >> 62);
  return t * Inverse(kMeng);
}

// splitmix64, as gedcom-genereren.
class Toeval {
 public:
  explicit Toeval(std::uint64_t zaad) : s_(zaad) {}
  std::uint64_t Volgende() {
    std::uint64_t z = (s_ += kGulden);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t s_;
};

// A byte an id or a tag may hold as it is hashed (folded to upper case): no blank or control,
// no '@', no a to z (a folded word has none), no DEL.
bool Bruikbaar(unsigned b) { return b > 0x20 && b != '@' && !(b >= 'a' && b <= 'z') && b != 0x7F; }
bool Bruikbaar(std::uint64_t w, int van, int tot) {
  for (int i = van; i < tot; ++i)
    if (!Bruikbaar(static_cast<unsigned>((w >> (8 * i)) & 0xFF))) return false;
  return true;
}
std::uint64_t WillekeurigWoord(Toeval& t) {
  std::uint64_t w = 0;
  for (int i = 0; i < 8; ++i) {
    unsigned b;
    do b = static_cast<unsigned>(t.Volgende() & 0xFF);
    while (!Bruikbaar(b));
    w |= std::uint64_t{b} << (8 * i);
  }
  return w;
}
std::string Tekst(std::uint64_t w) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &w, 8);  // little-endian, as the tables read a word
  return s;
}

constexpr std::uint32_t kDoel = 0x5EED5EEDu;  // the shared high half

// A 16-byte id "@...@": the first word at random, the second solved so that the check's hash
// of the whole (h = Meng(Meng(16 * gulden ^ w0) ^ w1), the table's slot from its high half)
// comes out at kDoel; gewoon: the second word at random too.
std::string Id(Toeval& t, bool gekozen) {
  for (;;) {
    const std::uint64_t w0 = (WillekeurigWoord(t) << 8) | '@';
    if (!gekozen) {
      const std::uint64_t w1 = (WillekeurigWoord(t) & 0x00FFFFFFFFFFFFFFu) | (std::uint64_t{'@'} << 56);
      return Tekst(w0) + Tekst(w1);
    }
    const std::uint64_t h1 = Meng(16 * kGulden ^ w0);
    for (int poging = 0; poging < 100000; ++poging) {
      const std::uint64_t y = (std::uint64_t{kDoel} << 32) | (t.Volgende() & 0xFFFFFFFFu);
      const std::uint64_t w1 = MengTerug(y) ^ h1;
      if ((w1 >> 56) == '@' && Bruikbaar(w1, 0, 7)) return Tekst(w0) + Tekst(w1);
    }
  }
}

// An 8-byte tag whose hash in the tag tables (Meng(w ^ 8 * gulden) times kSlot, the slot from
// the high half) comes out at kDoel; gewoon: at random.
std::string Tag(Toeval& t, bool gekozen) {
  for (;;) {
    const std::uint64_t w =
        gekozen ? MengTerug(((std::uint64_t{kDoel} << 32) | (t.Volgende() & 0xFFFFFFFFu)) * Inverse(kSlot)) ^
                      (8 * kGulden)
                : WillekeurigWoord(t);
    if (Bruikbaar(w, 0, 8)) return Tekst(w);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "Gebruik: %s ids|tags gewoon|gekozen AANTAL ZAAD UITVOER\n", argv[0]);
    return 2;
  }
  const std::string_view soort = argv[1], wijze = argv[2];
  const long aantal = std::strtol(argv[3], nullptr, 10);
  if ((soort != "ids" && soort != "tags") || (wijze != "gewoon" && wijze != "gekozen") || aantal <= 0) {
    std::fprintf(stderr, "Gebruik: %s ids|tags gewoon|gekozen AANTAL ZAAD UITVOER\n", argv[0]);
    return 2;
  }
  Toeval t(std::strtoull(argv[4], nullptr, 10));
  const bool gekozen = wijze == "gekozen";
  std::string uit = "0 HEAD\r\n1 SOUR BOTSINGEN\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n";
  if (soort == "ids") {
    std::vector<std::string> ids;
    for (long i = 0; i < 2 * aantal; ++i) ids.push_back(Id(t, gekozen));
    for (long i = 0; i < aantal; ++i) {
      const std::string &p = ids[2 * i], &f = ids[2 * i + 1];
      uit += "0 " + p + " INDI\r\n1 NAME Jan /Jansen/\r\n1 SEX M\r\n1 FAMS " + f + "\r\n";
      uit += "0 " + f + " FAM\r\n1 HUSB " + p + "\r\n";
    }
  } else {
    std::vector<std::string> tags;
    for (long i = 0; i < aantal; ++i) tags.push_back(Tag(t, gekozen));
    uit += "0 @I1@ INDI\r\n";
    for (int keer = 0; keer < 2; ++keer)
      for (const std::string& tag : tags) uit += "1 " + tag + " waarde\r\n";
  }
  uit += "0 TRLR\r\n";
  std::FILE* f = std::fopen(argv[5], "wb");
  if (!f || std::fwrite(uit.data(), 1, uit.size(), f) != uit.size() || std::fclose(f) != 0) {
    std::perror(argv[5]);
    return 1;
  }
  return 0;
}
