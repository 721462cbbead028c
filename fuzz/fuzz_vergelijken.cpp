// Arbitrary bytes as two files for "Vergelijken met ander bestand": the input cut in two at a
// point drawn from it, each half opened as a file. What must hold: a file against itself is
// equal, against its halves and the other way round the counts add up to the records of each
// side and every report line leads to a line of the document or to none, and a file whose ids
// are unique against a copy renumbered and reordered pairs every record.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "commands/inspect/vergelijkdelen.h"
#include "commands/inspect/vergelijken.h"
#include "fuzz/controle.h"
#include "fuzz/invarianten.h"
#include "tests/hernummeren.h"

namespace plovena::fuzz {
namespace {

// Opened as plovena-cli opens a file; a file that does not open is no case.
bool Open(std::string bytes, Werkbestand& wb) { return !Ontleed(std::move(bytes), wb); }

// The four numbers of the summary line.
struct Telling {
  std::size_t gelijk = 0, gewijzigd = 0, alleenA = 0, alleenB = 0;
};
Telling LeesTelling(std::string_view regel) {
  Telling t;
  std::size_t* velden[] = {&t.gelijk, &t.gewijzigd, &t.alleenA, &t.alleenB};
  std::size_t p = 0;
  for (std::size_t* veld : velden) {
    std::from_chars(regel.data() + p, regel.data() + regel.size(), *veld);
    p = regel.find(", ", p);
    if (p == std::string_view::npos) break;
    p += 2;
  }
  return t;
}

std::size_t Records(const Werkbestand& wb) {
  GeenVoortgang geen;
  vergelijk::Stapper s(geen, 1);
  return vergelijk::Indexeer(wb, s).Aantal();
}

bool HeeftDubbeleIds(const Werkbestand& wb) {
  std::set<std::string_view> ids;
  for (std::size_t i = 0; i < wb.Count(); ++i) {
    const vergelijk::Regeldelen d = vergelijk::Ontleed(wb[i]);
    if (d.niveauGetal && d.niveau == 0 && !d.xref.empty() && !ids.insert(d.xref).second) return true;
  }
  return false;
}

// Compares a with b and checks the report; the summary, or none for equal files.
std::optional<Telling> Vergelijk(const Werkbestand& a, const Werkbestand& b, std::string_view waar) {
  ControleOmgeving o;
  const Resultaat r = VergelijkDocumenten(a, "a.ged", b, "b.ged", o);
  Controleer(o.balk.fout, waar);
  Controleer(!o.balk.zichtbaar, std::string(waar) + ": de voortgangsbalk bleef zichtbaar");
  if (r.soort == Resultaat::Soort::Bericht) {
    Controleer(r.tekst == kBestandenGelijk, std::string(waar) + ": onverwacht bericht " + r.tekst);
    return std::nullopt;
  }
  Controleer(r.soort == Resultaat::Soort::Rapport && r.rapport.Count() > 0,
             std::string(waar) + ": geen rapport");
  Controleer(r.rapportRegels.size() == r.rapport.Count(),
             std::string(waar) + ": niet bij elke rapportregel een regel");
  for (std::size_t regel : r.rapportRegels)
    Controleer(regel == Resultaat::kGeenRegel || regel < a.Count(),
               std::string(waar) + ": een regel voorbij het einde");
  const Telling t = LeesTelling(r.rapport[0]);
  Controleer(t.gelijk + t.gewijzigd + t.alleenA == Records(a),
             std::string(waar) + ": de records van A kloppen niet");
  Controleer(t.gelijk + t.gewijzigd + t.alleenB == Records(b),
             std::string(waar) + ": de records van B kloppen niet");
  Controleer(t.gewijzigd + t.alleenA + t.alleenB > 0, std::string(waar) + ": een rapport zonder verschil");
  return t;
}

void Test(std::string_view bytes) {
  const std::size_t knip = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back()) * bytes.size() / 256;
  Werkbestand heel, voor, na;
  if (!Open(std::string(bytes), heel) || !Open(std::string(bytes.substr(0, knip)), voor) ||
      !Open(std::string(bytes.substr(knip)), na))
    return;
  Controleer(!Vergelijk(heel, heel, "tegen zichzelf"), "een bestand tegen zichzelf is niet gelijk");
  Vergelijk(voor, na, "twee helften");
  Vergelijk(na, heel, "helft tegen heel");
  if (!HeeftDubbeleIds(heel)) {
    const auto t = Vergelijk(heel, test::Hernummer(heel, bytes.size()), "hernummerd");
    Controleer(!t || (t->alleenA == 0 && t->alleenB == 0), "hernummerd: niet elk record gekoppeld");
  }
}

}  // namespace
}  // namespace plovena::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plovena::fuzz::Test(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
