#pragma once

// A GEDCOM document as another program might write it back: every record id that a pointer can
// name given to another record (the same ids, shuffled, so that an id names another record than
// before), where it stands before a tag or as a whole value, and the records in another order,
// HEAD first and TRLR last. Every other byte stays. For the tests of the comparison, which must
// see through both.

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "commands/inspect/vergelijkdelen.h"
#include "document/regel.h"
#include "document/werkbestand.h"

namespace plovena::test {

inline Werkbestand Hernummer(const Werkbestand& wb, std::uint64_t zaad) {
  // Records, ids and pointers as the comparison reads them: a record begins at a line of level 0.
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < wb.Count(); ++i) {
    const std::string_view r = wb[i];
    if (records.empty() || vergelijk::IsRecordregel(r)) {
      records.emplace_back();
      const vergelijk::Regeldelen d = vergelijk::Ontleed(r);
      // An id with an @ inside ("@F1@Y@") names its record but no pointer can name it: given to
      // a record that is pointed to, it would turn those pointers into text. It keeps its record.
      if (vergelijk::IsRecordregel(r) && vergelijk::IsVerwijzing(d.xref)) ids.emplace_back(d.xref);
    }
    records.back().emplace_back(r);
  }
  std::mt19937_64 toeval(zaad);
  std::vector<std::string> nieuw = ids;
  std::shuffle(nieuw.begin(), nieuw.end(), toeval);
  std::map<std::string, std::string, std::less<>> naar;
  for (std::size_t k = 0; k < ids.size(); ++k) naar.emplace(ids[k], nieuw[k]);
  // Only where an id stands: before the tag, and as a pointer that is the whole value (not on a
  // record line, whose value is its text); an id in a text stays.
  for (auto& rec : records) {
    bool recordregel = true;  // the first line that is not blank
    for (std::string& r : rec) {
      const vergelijk::Regeldelen d = vergelijk::Ontleed(r);
      if (d.leeg) continue;
      std::string_view id = d.xref;
      if (id.empty() && !recordregel) {
        const std::string_view w = vergelijk::Waarde(d.waarde, false);
        if (vergelijk::IsVerwijzing(w)) id = w;
      }
      recordregel = false;
      const auto plek = naar.find(id);
      if (id.empty() || plek == naar.end()) continue;
      const std::size_t begin = static_cast<std::size_t>(id.data() - r.data());
      r.replace(begin, id.size(), plek->second);
    }
  }
  // The first record stays in front (lines before any record would belong to another one
  // elsewhere, and the first is the header whatever it is called); every HEAD and TRLR keeps
  // its order; only the other records change places.
  std::vector<int> soort(records.size());
  for (std::size_t k = 0; k < records.size(); ++k) {
    // The record type as the comparison reads it, of the first line that is not blank.
    std::string type;
    for (const std::string& r : records[k]) {
      const vergelijk::Regeldelen d = vergelijk::Ontleed(r);
      if (d.leeg) continue;
      type = HoofdLetters(d.tag);
      break;
    }
    soort[k] = k == 0 ? -1 : type == "HEAD" ? 0 : type == "TRLR" ? 2 : 1;
  }
  std::vector<std::size_t> volgorde(records.size());
  for (std::size_t k = 0; k < volgorde.size(); ++k) volgorde[k] = k;
  std::stable_sort(volgorde.begin(), volgorde.end(),
                   [&](std::size_t x, std::size_t y) { return soort[x] < soort[y]; });
  const auto van =
      std::find_if(volgorde.begin(), volgorde.end(), [&](std::size_t k) { return soort[k] == 1; });
  const auto tot = std::find_if(van, volgorde.end(), [&](std::size_t k) { return soort[k] != 1; });
  std::shuffle(van, tot, toeval);
  Werkbestand uit;
  uit.codering = wb.codering;
  for (std::size_t k : volgorde)
    for (const std::string& r : records[k]) uit.VoegToe(r);
  return uit;
}

}  // namespace plovena::test
