// The file check's reading of a line: level, id, tag and value, fast and literally.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "commands/inspect/controledelen.h"

namespace plovena::controle {

// Eight bytes at a time: a tag or an id ends within the first word, where a call to memchr per
// word cost more than the whole rest of the line.
std::size_t EersteSpatie(const char* s, std::size_t van, std::size_t tot) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kEnen = 0x0101010101010101u;
    for (; van + 8 <= tot; van += 8) {
      std::uint64_t w;
      std::memcpy(&w, s + van, 8);
      const std::uint64_t x = w ^ (kEnen * ' ');  // a space becomes a zero byte
      if (const std::uint64_t nul = (x - kEnen) & ~x & (kEnen * 0x80))
        return van + static_cast<std::size_t>(std::countr_zero(nul) >> 3);
    }
  }
  while (van < tot && s[van] != ' ') ++van;
  return van;
}

bool IsVerwijzingBinnen(std::string_view w) noexcept {
  for (std::size_t k = 1; k + 1 < w.size(); ++k)
    if (w[k] == '@') return false;
  return true;
}

Delen Ontleed(std::string_view regel) noexcept {
  Delen d;
  const char* s = regel.data();
  std::size_t b = 0, e = regel.size();
  while (b < e && IsBlank(s[b])) ++b;
  if (b == e) {
    d.leeg = true;
    return d;
  }
  while (IsBlank(s[e - 1])) --e;  // stops at s[b] at the latest
  d.voorloop = b > 0;
  // The level is read while it is found: digits up to a space or the end. s[b] is no blank, so
  // a level that is no number is at least one byte long too.
  std::size_t p = b;
  int n = 0;
  for (; p < e && static_cast<unsigned>(s[p] - '0') < 10u; ++p)
    if (n < 1000000) n = n * 10 + (s[p] - '0');
  if (p == e || s[p] == ' ') {
    d.niveauGetal = true;
    d.niveau = n;
  } else {
    p = EersteSpatie(s, p, e);
  }
  d.niveauTekst = std::string_view(s + b, p - b);
  // Several spaces between the parts are read as one, and noted.
  auto woord = [s, e, &p, &d]() {
    const std::size_t spatie = p;
    while (p < e && s[p] == ' ') ++p;
    if (p - spatie > 1 && p < e) d.extraSpaties = true;
    const std::size_t begin = p;
    p = EersteSpatie(s, p, e);
    return std::string_view(s + begin, p - begin);
  };
  std::string_view w = woord();
  if (!w.empty() && w.front() == '@') {
    const std::size_t begin = static_cast<std::size_t>(w.data() - s);
    if (w.size() >= 3 && w.back() == '@') {
      d.id = w;
      w = woord();
    } else {
      // An id with spaces runs to the next @ that ends a word; without any @ further on, the
      // id is left open.
      const void* at = std::memchr(s + begin + 1, '@', e - begin - 1);
      if (!at) {
        d.id = w;
        d.idOpen = true;
        w = woord();
      } else {
        const std::size_t q = static_cast<std::size_t>(static_cast<const char*>(at) - s);
        if (q >= begin + 2 && (q + 1 == e || s[q + 1] == ' ')) {
          d.id = std::string_view(s + begin, q + 1 - begin);
          p = q + 1;
          w = woord();
        }
      }
    }
  }
  d.tag = w;
  if (p < e) d.waarde = std::string_view(s + p + 1, e - p - 1);
  return d;
}

Delen OntleedLetterlijk(std::string_view regel) noexcept {
  Delen d;
  std::size_t b = 0;
  while (b < regel.size() && IsBlank(regel[b])) ++b;
  std::size_t e = regel.size();
  while (e > b && IsBlank(regel[e - 1])) --e;
  if (b == e) {
    d.leeg = true;
    return d;
  }
  d.voorloop = b > 0;
  const std::string_view t = regel.substr(b, e - b);
  std::size_t pos = std::min(t.find(' '), t.size());
  d.niveauTekst = t.substr(0, pos);
  d.niveauGetal = true;
  int n = 0;
  for (char c : d.niveauTekst) {
    if (c < '0' || c > '9') {
      d.niveauGetal = false;
      break;
    }
    if (n < 1000000) n = n * 10 + (c - '0');
  }
  if (d.niveauGetal) d.niveau = n;
  auto woord = [&t, &pos, &d]() {
    const std::size_t spatie = pos;
    while (pos < t.size() && t[pos] == ' ') ++pos;
    if (pos - spatie > 1 && pos < t.size()) d.extraSpaties = true;
    const std::size_t eind = std::min(t.find(' ', pos), t.size());
    const std::string_view w = t.substr(pos, eind - pos);
    pos = eind;
    return w;
  };
  std::string_view w = woord();
  if (w.starts_with('@')) {
    const std::size_t begin = static_cast<std::size_t>(w.data() - t.data());
    const std::size_t q = t.find('@', begin + 1);
    if (w.size() >= 3 && w.ends_with('@')) {
      d.id = w;
      w = woord();
    } else if (q == std::string_view::npos) {
      d.id = w;
      d.idOpen = true;
      w = woord();
    } else if (q >= begin + 2 && (q + 1 == t.size() || t[q + 1] == ' ')) {
      d.id = t.substr(begin, q + 1 - begin);
      pos = q + 1;
      w = woord();
    }
  }
  d.tag = w;
  if (pos < t.size()) d.waarde = t.substr(pos + 1);
  return d;
}

std::string_view ZonderEindteken(std::string_view regel) noexcept {
  std::size_t e = regel.size();
  while (e > 0 && (regel[e - 1] == '\x1A' || IsBlank(regel[e - 1]))) --e;
  if (e < regel.size() && regel.find('\x1A', e) != std::string_view::npos) return regel.substr(0, e);
  return regel;
}

std::string_view IdOpRegel(const Regellijst& regels, std::size_t i) noexcept {
  const std::string_view lijn = regels[i];
  // Most record lines read "0 @ID@ TAG": the id runs to the first @ after its own, followed by
  // a space, as Ontleed reads it too.
  if (lijn.size() >= 5 && lijn[0] == '0' && lijn[1] == ' ' && lijn[2] == '@') {
    const void* at = std::memchr(lijn.data() + 3, '@', lijn.size() - 3);
    const std::size_t q = at ? static_cast<std::size_t>(static_cast<const char*>(at) - lijn.data()) : 0;
    if (q >= 4 && q + 1 < lijn.size() && lijn[q + 1] == ' ') return lijn.substr(2, q - 1);
  }
  return Ontleed(i + 1 == regels.Count() ? ZonderEindteken(lijn) : lijn).id;
}

std::string_view RecordId(const Regellijst& regels, const Record& r) noexcept {
  if (r.idLengte != Record::kVer) return regels[r.regel].substr(r.idBegin, r.idLengte);
  return IdOpRegel(regels, r.regel);
}

bool VoorTweedePas(std::string_view regel) noexcept {
  std::size_t b = 0, e = regel.size();
  while (b < e && IsBlank(regel[b])) ++b;
  if (b == e) return false;
  if (regel[b] == '0') return true;  // every spelling of level 0 starts so
  while (IsBlank(regel[e - 1])) --e;
  return regel[e - 1] == '@';
}

}  // namespace plovena::controle
