#pragma once

// A GEDCOM document as another program might write it back: every record id given to another
// record (the same ids, shuffled, so that an id names another record than before), where it
// stands before a tag or as a whole value, and the records in another order, HEAD first and
// TRLR last. Every other byte stays. For the tests of the comparison, which must see through both.

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "document/regel.h"
#include "document/werkbestand.h"

namespace plovena::test {

inline Werkbestand Hernummer(const Werkbestand& wb, std::uint64_t zaad) {
  auto isRecord = [](std::string_view r) {
    std::size_t p = 0;
    while (p < r.size() && static_cast<unsigned char>(r[p]) <= 32) ++p;
    return p + 1 < r.size() && r[p] == '0' && r[p + 1] == ' ';
  };
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < wb.Count(); ++i) {
    const std::string_view r = wb[i];
    if (records.empty() || isRecord(r)) {
      records.emplace_back();
      // The id right after the level: "0 @I1@ INDI".
      const std::size_t a = r.find_first_not_of(" \t") + 2;
      const std::size_t b = a < r.size() && r[a] == '@' ? r.find('@', a + 1) : std::string_view::npos;
      if (isRecord(r) && b != std::string_view::npos && r.find(' ', a) > b) ids.emplace_back(r.substr(a, b - a + 1));
    }
    records.back().emplace_back(r);
  }
  std::mt19937_64 toeval(zaad);
  std::vector<std::string> nieuw = ids;
  std::shuffle(nieuw.begin(), nieuw.end(), toeval);
  std::map<std::string, std::string, std::less<>> naar;
  for (std::size_t k = 0; k < ids.size(); ++k) naar.emplace(ids[k], nieuw[k]);
  // Only where an id stands: before the tag, and as a whole value; an id in a text stays.
  for (auto& rec : records) {
    for (std::string& r : rec) {
      const std::size_t a = r.find_first_not_of(" \t");
      const std::size_t woord = a == std::string::npos ? a : r.find(' ', a);
      if (woord == std::string::npos) continue;
      // A line whose level is no number is text.
      if (r.find_first_not_of("0123456789", a) != woord) continue;
      const std::size_t b = woord + 1, e = r.find(' ', b);
      const std::string_view eerste = std::string_view(r).substr(b, e == std::string::npos ? e : e - b);
      if (const auto plek = naar.find(eerste); plek != naar.end()) {
        r.replace(b, eerste.size(), plek->second);
        continue;
      }
      // The value of a record line is its text, never a pointer.
      if (isRecord(r)) continue;
      const std::size_t spatie = r.rfind(' ');
      if (spatie == std::string::npos || spatie < b) continue;
      const std::string_view waarde = std::string_view(r).substr(spatie + 1);
      if (r.find(' ', b) != spatie) continue;  // the value is one word after the tag
      if (const auto plek = naar.find(waarde); plek != naar.end())
        r.replace(spatie + 1, waarde.size(), plek->second);
    }
  }
  // Lines before the first record stay in front: elsewhere they would belong to a record.
  auto soort = [&](const std::vector<std::string>& rec) {
    const std::string_view r = Trim(rec.front());
    return !isRecord(rec.front()) ? -1 : r == "0 HEAD" ? 0 : r == "0 TRLR" ? 2 : 1;
  };
  // Only the other records change places: the first HEAD is the header, whatever follows it.
  std::stable_sort(records.begin(), records.end(),
                   [&](const auto& x, const auto& y) { return soort(x) < soort(y); });
  const auto van = std::find_if(records.begin(), records.end(), [&](const auto& r) { return soort(r) == 1; });
  const auto tot = std::find_if(van, records.end(), [&](const auto& r) { return soort(r) != 1; });
  std::shuffle(van, tot, toeval);
  Werkbestand uit;
  uit.codering = wb.codering;
  for (const auto& rec : records)
    for (const std::string& r : rec) uit.VoegToe(r);
  return uit;
}

}  // namespace plovena::test
