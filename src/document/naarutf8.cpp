#include "document/naarutf8.h"

#include <algorithm>

#include "document/regel.h"

namespace plovena {

namespace {

bool IsCharRegel(std::string_view regel) noexcept {
  return BepaalNiveau(regel) == '1' && GelijkHoofd(RuweTag(regel), "CHAR");
}

// The index after the header: the next level-0 line after the first line, or the end.
std::size_t KopEinde(const Regellijst& regels) noexcept {
  std::size_t i = 1;
  while (i < regels.Count() && BepaalNiveau(regels[i]) != '0') ++i;
  return std::min(i, regels.Count());
}

}  // namespace

bool IsAlUtf8(const Werkbestand& wb) {
  if (wb.codering == Codering::Utf8Bom) return true;
  if (wb.codering != Codering::Bytes) return false;
  const std::size_t einde = KopEinde(wb);
  for (std::size_t i = 1; i < einde; ++i)
    if (IsCharRegel(wb[i])) return GenoemdeTekenset(BepaalWaarde(wb[i])) == Tekenset::Utf8;
  return false;
}

Codering Utf8Codering(Codering c) noexcept {
  return c == Codering::Utf8Bom ? Codering::Utf8Bom : Codering::Bytes;
}

RegelsZonderTeken ZoekRegelsZonderTeken(const Regellijst& regels, Tekenset t, std::size_t hoogstens) {
  const Utf8Omzetter omzetter(t);
  RegelsZonderTeken uit;
  // When every byte maps to a character, no line can fail, so the scan is skipped.
  if (omzetter.ElkeByteEenTeken()) return uit;
  const Regelindex& r = regels.Regels();
  for (std::size_t i = 0; i < r.size(); ++i) {
    if (omzetter.ZonderTeken(r[i]) == std::string_view::npos) continue;
    // aantal counts every failing line, but only the first hoogstens indexes are kept.
    if (uit.aantal++ < hoogstens) uit.regels.push_back(i);
  }
  return uit;
}

bool HogeBytesZijnUtf8(const Regellijst& regels) {
  bool hoog = false;
  for (std::string_view regel : regels.Regels()) {
    // One ill-formed sequence anywhere makes the answer false at once; a document with no high
    // byte is false as well.
    if (EersteOngeldigeUtf8(regel) != std::string_view::npos) return false;
    hoog = hoog || std::any_of(regel.begin(), regel.end(), [](char c) { return (c & 0x80) != 0; });
  }
  return hoog;
}

KopNaarUtf8 PlanKopNaarUtf8(const Regellijst& regels) {
  KopNaarUtf8 plan;
  const std::size_t einde = KopEinde(regels);
  bool charGezien = false;
  for (std::size_t i = 1; i < einde; ++i) {
    if (!IsCharRegel(regels[i])) continue;
    charGezien = true;
    if (regels[i] != kCharUtf8) plan.charRegels.push_back(i);
    // A VERS line right under CHAR goes to weg with every deeper line after it. i then jumps past
    // them: for CHAR at 1, VERS at 2, a level-3 NOTE at 3 and GEDC at 4, weg is {2, 3} and the
    // scan resumes at 4.
    if (i + 1 < einde && BepaalNiveau(regels[i + 1]) == '2' && GelijkHoofd(RuweTag(regels[i + 1]), "VERS")) {
      std::size_t j = i + 1;
      do {
        plan.weg.push_back(j++);
      } while (j<einde&& static_cast<unsigned char>(BepaalNiveau(regels[j]))> '2');
      i = j - 1;
    }
  }
  const bool kop =
      !regels.Leeg() && BepaalNiveau(regels[0]) == '0' && GelijkHoofd(RuweTag(regels[0]), "HEAD");
  if (kop && !charGezien) plan.nieuweChar = einde;
  return plan;
}

}  // namespace plovena
