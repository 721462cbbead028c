// gedcom-hernummeren INVOER ZAAD UITVOER
//
// Writes the GEDCOM file INVOER back as another program might after a round trip: every record
// id given to another record (the same ids, shuffled, so that an id names another record than
// before; in the xref before the tag and in pointers that are a whole value), the records in
// another order (HEAD first, TRLR last), and a few real changes: one person in a thousand gets
// another birth year, one a note more, one loses its last line, and one record in five thousand
// is left out. Prints how many of each it made. The same input and ZAAD always give the same
// bytes. Plain C++ on purpose: the benchmark input must not depend on the code it measures.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

class Toeval {  // splitmix64, as gedcom-genereren
 public:
  explicit Toeval(std::uint64_t zaad) : s_(zaad) {}
  std::uint64_t Volgende() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t Onder(std::uint64_t n) { return Volgende() % n; }

 private:
  std::uint64_t s_;
};

struct Record {
  std::size_t begin, eind;  // lines
  int soort;                // -1 the lines before the first record, 0 HEAD, 1 other, 2 TRLR
  bool persoon;
};

bool LeesGetal(const char* tekst, std::uint64_t& n) {
  if (*tekst < '0' || *tekst > '9') return false;
  char* eind = nullptr;
  errno = 0;
  n = std::strtoull(tekst, &eind, 10);
  return errno == 0 && *eind == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t zaad = 0;
  if (argc != 4 || !LeesGetal(argv[2], zaad)) {
    std::fprintf(stderr, "gebruik: gedcom-hernummeren INVOER ZAAD UITVOER\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kan %s niet lezen\n", argv[1]);
    return 3;
  }
  const std::string tekst{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A UTF-8 mark stays in front; so do lines before the first record.
  const std::size_t merk = tekst.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  std::vector<std::string_view> regels;
  for (std::size_t p = merk; p < tekst.size();) {
    std::size_t e = tekst.find_first_of("\r\n", p);
    if (e == std::string::npos) e = tekst.size();
    regels.emplace_back(tekst.data() + p, e - p);
    p = e;
    if (p < tekst.size() && tekst[p] == '\r') ++p;
    if (p < tekst.size() && tekst[p] == '\n') ++p;
  }

  std::vector<Record> records;
  std::vector<std::string_view> ids;
  for (std::size_t i = 0; i < regels.size(); ++i) {
    const std::string_view r = regels[i];
    if (r.size() < 2 || r[0] != '0' || r[1] != ' ') {
      if (records.empty()) records.push_back({i, i, -1, false});
      records.back().eind = i + 1;
      continue;
    }
    Record rec{i, i + 1, r == "0 HEAD" ? 0 : r == "0 TRLR" ? 2 : 1, false};
    if (r.size() > 2 && r[2] == '@') {
      const std::size_t e = r.find('@', 3);
      if (e != std::string_view::npos) {
        ids.push_back(r.substr(2, e - 1));
        rec.persoon = r.substr(e + 1) == " INDI";
      }
    }
    records.push_back(rec);
  }

  Toeval t(zaad);
  std::vector<std::string_view> nieuw = ids;
  for (std::size_t k = nieuw.size(); k > 1; --k) std::swap(nieuw[k - 1], nieuw[t.Onder(k)]);
  std::unordered_map<std::string_view, std::string_view> naar;
  naar.reserve(ids.size());
  for (std::size_t k = 0; k < ids.size(); ++k) naar.emplace(ids[k], nieuw[k]);

  std::vector<std::size_t> volgorde;
  for (std::size_t k = 0; k < records.size(); ++k) volgorde.push_back(k);
  for (std::size_t k = volgorde.size(); k > 1; --k) std::swap(volgorde[k - 1], volgorde[t.Onder(k)]);
  std::stable_sort(volgorde.begin(), volgorde.end(),
                   [&](std::size_t a, std::size_t b) { return records[a].soort < records[b].soort; });

  std::FILE* f = std::fopen(argv[3], "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "kan %s niet schrijven: %s\n", argv[3], std::strerror(errno));
    return 3;
  }
  std::string uit(tekst.substr(0, merk));
  uit.reserve(tekst.size() + tekst.size() / 50);
  std::size_t jaren = 0, notities = 0, ingekort = 0, weggelaten = 0, personen = 0;
  for (std::size_t k : volgorde) {
    const Record& rec = records[k];
    int wijziging = -1;
    if (rec.persoon && ++personen % 1000 < 3) wijziging = static_cast<int>(personen % 1000);
    if (rec.soort == 1 && t.Onder(5000) == 0) {
      ++weggelaten;
      continue;
    }
    std::size_t eind = rec.eind;
    if (wijziging == 2 && eind - rec.begin > 2) {
      --eind;
      ++ingekort;
    }
    bool jaar = false;
    for (std::size_t i = rec.begin; i < eind; ++i) {
      std::string_view r = regels[i];
      // An id before the tag, or a pointer that is the whole value.
      const std::size_t spatie = r.find(' ');
      std::size_t a = spatie == std::string_view::npos ? spatie : spatie + 1;
      if (a != std::string_view::npos && a < r.size() && r[a] == '@') {
        const std::size_t e = r.find(' ', a);
        const auto plek = naar.find(r.substr(a, e == std::string_view::npos ? e : e - a));
        if (plek != naar.end()) {
          uit.append(r.substr(0, a));
          uit.append(plek->second);
          uit.append(r.substr(a + plek->first.size()));
          uit += "\r\n";
          continue;
        }
      }
      const std::size_t laatste = r.rfind(' ');
      if (laatste != std::string_view::npos && laatste + 1 < r.size() && r[laatste + 1] == '@' &&
          r.back() == '@') {
        const auto plek = naar.find(r.substr(laatste + 1));
        if (plek != naar.end()) {
          uit.append(r.substr(0, laatste + 1));
          uit.append(plek->second);
          uit += "\r\n";
          continue;
        }
      }
      if (wijziging == 0 && !jaar && r.starts_with("2 DATE ") && r.size() >= 11 && r.back() >= '0' &&
          r.back() <= '8') {
        uit.append(r.substr(0, r.size() - 1));
        uit += static_cast<char>(r.back() + 1);
        uit += "\r\n";
        jaar = true;
        ++jaren;
        continue;
      }
      uit.append(r);
      uit += "\r\n";
    }
    if (wijziging == 1) {
      uit += "1 NOTE Bijgeschreven na de export.\r\n";
      ++notities;
    }
    if (uit.size() > (std::size_t{1} << 22)) {
      std::fwrite(uit.data(), 1, uit.size(), f);
      uit.clear();
    }
  }
  const bool goed = std::fwrite(uit.data(), 1, uit.size(), f) == uit.size();
  if (std::fclose(f) != 0 || !goed) {
    std::fprintf(stderr, "kan %s niet schrijven\n", argv[3]);
    return 3;
  }
  std::printf("%zu jaren, %zu notities, %zu ingekort, %zu weggelaten\n", jaren, notities, ingekort,
              weggelaten);
  return 0;
}
