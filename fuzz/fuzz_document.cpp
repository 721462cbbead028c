// Arbitrary bytes opened as a file: every command of the table on a fresh copy, then a few in a
// row on one copy, then saving to memory. A broken invariant aborts with what broke.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/geschiedenis.h"
#include "commands/inspect/controledelen.h"
#include "commands/opdrachten.h"
#include "document/bronprogramma.h"
#include "document/verschil.h"
#include "document/werkbestand.h"
#include "fuzz/controle.h"
#include "fuzz/invarianten.h"

namespace plovena::fuzz {
namespace {

// Choices drawn from the input as a whole, so that every byte stays part of the document.
struct Keuzes {
  std::uint64_t toestand;
  explicit Keuzes(std::string_view bytes) : toestand(1469598103934665603ull) {
    for (unsigned char c : bytes) toestand = (toestand ^ c) * 1099511628211ull;
  }
  std::uint64_t Volgende() {
    std::uint64_t z = (toestand += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
};

void Richt(ControleOmgeving& o, Keuzes& k, std::string_view bytes) {
  o.keuze = static_cast<TagKeuze>(k.Volgende() % 3);
  o.bits = k.Volgende();
  // A selection text taken from the input itself, so that it holds the document's own tags.
  const std::size_t begin = bytes.empty() ? 0 : k.Volgende() % bytes.size();
  o.tekst = std::string(bytes.substr(begin, k.Volgende() % 48));
}

// Runs one command and checks what it did; the document is left as the command left it. With a
// history, the command is one step of it.
void Voer(const Opdracht& opdracht, Toestand& t, Keuzes& k, std::string_view bytes,
          Geschiedenis* g = nullptr) {
  const std::vector<std::string> voor = Kopie(t.werkbestand);
  ControleOmgeving o;
  Richt(o, k, bytes);
  try {
    const Resultaat r =
        g ? g->Voer(opdracht.id, t, [&] { return opdracht.uitvoering(t, o); }) : opdracht.uitvoering(t, o);
    Controleer(ControleerResultaat(opdracht.id, voor, t, r, o), Naam(opdracht));
  } catch (const OpdrachtFout& e) {
    Controleer(ControleerFout(opdracht.id, voor, t, o), Naam(opdracht));
  }
}

void Test(std::string_view bytes) {
  Werkbestand wb;
  wb.VoegToe("blijft");
  if (BestandsFout f = Ontleed(std::string(bytes), wb)) {
    // Only malformed UTF-16 is refused, with a sentence of its own, and the target stays.
    Controleer(f.tekst.starts_with("Ongeldige UTF-16-tekst: ") && f.tekst.ends_with("."), f.tekst);
    Controleer(wb.Count() == 1 && wb[0] == "blijft", "Ontleed veranderde zijn doel bij een fout");
    return;
  }
  const std::string opgeslagen = NaarBytes(wb);
  Controleer(opgeslagen == VerwachtNaOpslaan(bytes), "opslaan geeft andere bytes dan de invoer");
  {
    Werkbestand weer;
    Controleer(!Ontleed(opgeslagen, weer), "het opgeslagen bestand is niet te openen");
    Controleer(weer.codering == wb.codering && Gelijk(Kopie(wb), weer), "opnieuw geopend anders");
  }

  // The file check with its short cuts finds what the literal check finds, in the same order.
  {
    GeenVoortgang v;
    const Controle snel = ControleerBestand(wb, v), letterlijk = controle::ControleerLetterlijk(wb, v);
    Controleer(snel.bevindingen.size() == letterlijk.bevindingen.size(), "controle: ander aantal bevindingen");
    for (std::size_t b = 0; b < snel.bevindingen.size(); ++b) {
      const Bevinding &x = snel.bevindingen[b], &y = letterlijk.bevindingen[b];
      Controleer(x.regel == y.regel && x.soort == y.soort && x.ernst == y.ernst && x.ander == y.ander &&
                     x.stuk.data() == y.stuk.data() && x.stuk.size() == y.stuk.size() && x.getal == y.getal,
                 "controle: de snelle en de letterlijke bevinding " + std::to_string(b) + " verschillen");
    }
  }

  Toestand basis;
  basis.werkbestand = wb;
  basis.inputbestandsnaam = "/tmp/fuzz.ged";
  basis.bestandIngelezen = true;
  basis.bronprogramma = BepaalBronprogramma(basis.werkbestand, basis.inputbestandsnaam).bronprogramma;
  Keuzes k(bytes);
  // The last-used selection comes from the settings file, which may hold anything.
  if (!bytes.empty())
    basis.lastDelTags = std::string(bytes.substr(k.Volgende() % bytes.size(), k.Volgende() % 32));
  const std::vector<std::string> origineel = Kopie(basis.werkbestand);

  std::vector<const Opdracht*> uitvoerbaar;
  for (const Opdracht& o : Opdrachten()) {
    if (!o.uitvoering) continue;
    uitvoerbaar.push_back(&o);
    Toestand t = basis;  // a copy shares the storage: the original must not see the edits
    Voer(o, t, k, bytes);
    Controleer(Gelijk(origineel, basis.werkbestand),
               "een kopie van het werkbestand veranderde het origineel");
  }

  // A few in a row on one document, as a user runs them, with a history.
  Toestand t = basis;
  Geschiedenis g;
  const std::size_t aantal = 2 + k.Volgende() % 5;
  for (std::size_t i = 0; i < aantal; ++i)
    Voer(*uitvoerbaar[k.Volgende() % uitvoerbaar.size()], t, k, bytes, &g);

  // The diff turns the lines as loaded into the lines now.
  std::vector<std::string> diff, toegepast;
  SchrijfVerschil(t.werkbestand, "fuzz.ged", [&](std::string_view r) { diff.emplace_back(r); });
  std::vector<std::string> geladen;
  for (std::string_view r : Regellijst::Splits(t.werkbestand.Bron())) geladen.emplace_back(r);
  Controleer(Gelijk(geladen, basis.werkbestand), "Splits(Bron()) geeft niet de geladen regels");
  Controleer(PasVerschilToe(geladen, diff, toegepast), "verschil");
  Controleer(Gelijk(toegepast, t.werkbestand), "het verschil geeft niet het werkbestand");

  // Undo all steps gives the document as opened, redo all the document as it is.
  const std::vector<std::string> eind = Kopie(t.werkbestand);
  while (g.MaakOngedaan(t)) {
  }
  Controleer(Gelijk(origineel, t.werkbestand), "ongedaan maken geeft niet het geopende bestand");
  while (g.VoerOpnieuwUit(t)) {
  }
  Controleer(Gelijk(eind, t.werkbestand), "opnieuw geeft niet het werkbestand na de opdrachten");

  const std::string bytesNa = NaarBytes(t.werkbestand);
  if (t.werkbestand.codering == Codering::Bytes || t.werkbestand.codering == Codering::Utf8Bom) {
    Controleer(bytesNa == Tekstvorm(t.werkbestand), "opslaan na de opdrachten schreef andere bytes");
  } else {
    // A command may cut a UTF-8 sequence; saving writes U+FFFD for it and never fails.
    Werkbestand weer;
    Controleer(!Ontleed(bytesNa, weer), "UTF-16 na de opdrachten niet meer te openen");
    Controleer(weer.Count() == t.werkbestand.Count(), "UTF-16 na de opdrachten: ander aantal regels");
  }
}

}  // namespace
}  // namespace plovena::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plovena::fuzz::Test(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
