/*
 * Holds the one table of commands. For each command it gives what the window needs (button, menu
 * item, shortcut), the names the command line knows it by, the message shown when it is refused
 * and the walk that carries it out. MaakTabel builds the table on the first call to Opdrachten,
 * and every lookup hands out references or pointers into that static vector. ZoekOpdracht and
 * ZoekCliOpdracht search it in table order. MenuRegels sorts the items of one menu by group and
 * position and puts a nullptr between groups.
 */
#include "commands/opdrachten.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "commands/correct/corrigeren.h"
#include "commands/correct/herstellen.h"
#include "commands/inspect/controle.h"
#include "commands/inspect/inspecteren.h"
#include "commands/inspect/vergelijken.h"
#include "commands/remove/verwijderen.h"

namespace plovena {

namespace {

using B = BerichtSoort;
using Id = OpdrachtId;

// The refusal text shared by every editing command, each of which shows it as an error; it views a
// string literal, so it outlives the table.
constexpr std::string_view kNietsTeBewerken = "Er is niets om te bewerken.";

// An entry without .uitvoering has no walk in this table, and one without .cli is never found by
// ZoekCliOpdracht. The menu order comes from each item's (groep, positie) and not from the order
// of the entries: in Bestand, Opslaan (1,3) still comes before Afsluiten (1,4) although other
// entries stand between them. No two items of one menu share a pair, so no tie depends on the
// order of the entries. One command may carry several command-line names, each its own CliNaam
// entry.
std::vector<Opdracht> MaakTabel() {
  using M = Menu;
  // clang-format off
  return {
    // The information box of the last open, which the window shows by itself after the open.
    {.id = Id::Bestandsinformatie,
     .uitvoering = [](Toestand& t, Omgeving&) { return Resultaat::Bericht(B::Informatie, t.bestandsinformatie); },
     .cli = {{"bronprogramma"}}},
    {.id = Id::BestandOpenen,
     .knop = {.naam = "BtnBestandOpenen", .tekst = "Bestand openen ...", .hint = "Een GEDCOM-bestand openen"},
     .menuItem = {.naam = "MenuBestandOpenen", .tekst = "Openen...", .menu = M::Bestand, .groep = 1, .positie = 1},
     .sneltoets = "Ctrl+O"},
    {.id = Id::BestandHerladen,
     .knop = {.naam = "BtnBestandHerladen", .tekst = "Bestand heropenen",
              .hint = "Het bestand heropenen (wijzigingen gaan verloren)"},
     .menuItem = {.naam = "MenuBestandHerladen", .tekst = "Heropenen", .menu = M::Bestand, .groep = 1, .positie = 2},
     .geschakeld = true,
     .weigering = {B::Informatie, "Er is nog geen bestand ingelezen!"}},
    {.id = Id::Zoeken,
     .knop = {.naam = "Zoeken", .tekst = "Zoeken...", .hint = "Zoek een willekeurige tekst"},
     .menuItem = {.naam = "MenuZoeken", .tekst = "Zoeken...", .menu = M::Bewerken, .groep = 1, .positie = 2},
     .sneltoets = "Ctrl+F",
     .geschakeld = true},
    {.id = Id::ToonMetInspringing,
     .knop = {.naam = "BtnToonMetInspringing", .tekst = "Toon met inspringing",
              .hint = "Weergave als ingesprongen tekst"},
     .menuItem = {.naam = "MenuToonMetInspringing", .tekst = "Toon met inspringing", .menu = M::Inspecteren,
                  .groep = 1, .positie = 1},
     .geschakeld = true,
     .weigering = {B::Waarschuwing, "Er is niets om weer te geven!"},
     .uitvoering = ToonMetInspringing,
     .cli = {{"inspringen"}}},
    {.id = Id::ToonTabDelimited,
     .knop = {.naam = "BtnToonTabDelimited", .tekst = "Toon als tab delimited",
              .hint = "Weergave als tab delimited bestand"},
     .menuItem = {.naam = "MenuToonTabDelimited", .tekst = "Toon als tab delimited", .menu = M::Inspecteren,
                  .groep = 1, .positie = 2},
     .geschakeld = true,
     .weigering = {B::Waarschuwing, "Er is niets om te bewerken!"},
     .uitvoering = ToonTabDelimited,
     .cli = {{"tab-delimited"}}},
    {.id = Id::TagsAnalyseren,
     .knop = {.naam = "BtnTagsAnalyseren", .tekst = "Tags tellen", .hint = "GEDCOM-tags in het bestand tellen"},
     .menuItem = {.naam = "MenuTagsAnalyseren", .tekst = "Tags tellen", .menu = M::Inspecteren, .groep = 1,
                  .positie = 3},
     .geschakeld = true,
     .weigering = {B::Waarschuwing, "Er is niets om te analyseren!"},
     .uitvoering = TagsAnalyseren,
     .cli = {{"tags-tellen"}}},
    {.id = Id::StructuurAnalyseren,
     .knop = {.naam = "BtnStructuurAnalyseren", .tekst = "Tag-combinaties tonen",
              .hint = "Alle tag-combinaties tonen"},
     .menuItem = {.naam = "MenuStructuuranalyseren", .tekst = "Tag-combinaties tonen", .menu = M::Inspecteren,
                  .groep = 1, .positie = 4},
     .geschakeld = true,
     .weigering = {B::Waarschuwing, "Er is niets om te analyseren!"},
     .uitvoering = StructuurAnalyseren,
     .cli = {{"tag-combinaties", false}, {"tag-combinaties-gesorteerd", true}}},
    {.id = Id::TelPersonenGezinnen,
     .knop = {.naam = "BtnTelPersonenGezinnen", .tekst = "Personen/gezinnen tellen",
              .hint = "Aantal personen en gezinnen tellen"},
     .menuItem = {.naam = "MenuTelPersonengezinnen", .tekst = "Personen/gezinnen tellen", .menu = M::Inspecteren,
                  .groep = 1, .positie = 5},
     .geschakeld = true,
     .weigering = {B::Waarschuwing, "Er is niets om te bewerken!"},
     .uitvoering = TelPersonenGezinnen,
     .cli = {{"personen-tellen"}}},
    {.id = Id::BestandControleren,
     .menuItem = {.naam = "MenuBestandControleren", .tekst = "Bestand controleren", .menu = M::Inspecteren,
                  .groep = 2, .positie = 1},
     .geschakeld = true,
     .weigering = {B::Waarschuwing, "Er is niets om te analyseren!"},
     .uitvoering = BestandControleren,
     .cli = {{"controleren"}}},
    {.id = Id::TagsVerwijderen,
     .knop = {.naam = "BtnTagsVerwijderen", .tekst = "Tag(s) verwijderen ...", .hint = "Selectief tags verwijderen"},
     .menuItem = {.naam = "MenuTagsVerwijderen", .tekst = "Tags verwijderen", .menu = M::Bewerken, .groep = 2,
                  .positie = 1},
     .geschakeld = true,
     .weigering = {B::Fout, kNietsTeBewerken},
     .uitvoering = TagsVerwijderen,
     .cli = {{"tags-lijst", true, CliModus::TagsLijst}, {"tags-verwijderen", true, CliModus::TagsVerwijderen}}},
    {.id = Id::BronnenVerwijderen,
     .knop = {.naam = "BtnBronnenVerwijderen", .tekst = "Bronnen verwijderen",
              .hint = "Bronnen uit het bestand verwijderen"},
     .menuItem = {.naam = "MenuBronnenVerwijderen", .tekst = "Bronnen verwijderen", .menu = M::Bewerken,
                  .groep = 2, .positie = 2},
     .geschakeld = true,
     .weigering = {B::Fout, kNietsTeBewerken},
     .uitvoering = BronnenVerwijderen,
     .cli = {{"bronnen-verwijderen"}}},
    {.id = Id::GezinsTagsVerwijderen,
     .knop = {.naam = "ButtonGezinsTagsVerwijderen", .tekst = "Gezinstags opschonen",
              .hint = "Overbodige tags gezinnen verwijderen", .hintZichtbaar = false},
     .menuItem = {.naam = "MenuGezinstagsVerwijderen", .tekst = "Gezinstags opschonen", .menu = M::Bewerken,
                  .groep = 2, .positie = 5},
     .geschakeld = true,
     .weigering = {B::Fout, kNietsTeBewerken},
     .uitvoering = GezinsTagsVerwijderen,
     .cli = {{"gezinstags-opschonen"}}},
    {.id = Id::BeroepenSamenvoegen,
     .knop = {.naam = "BtnBeroepenSamenvoegen", .tekst = "Beroepen samenvoegen", .hint = "Beroepen samenvoegen"},
     .menuItem = {.naam = "MenuBeroepenSamenvoegen", .tekst = "Beroepen samenvoegen", .menu = M::Bewerken,
                  .groep = 2, .positie = 3},
     .geschakeld = true,
     .weigering = {B::Fout, kNietsTeBewerken},
     .uitvoering = BeroepenSamenvoegen,
     .cli = {{"beroepen-samenvoegen"}}},
    {.id = Id::PlaatsenSamenvoegen,
     .knop = {.naam = "BtnPlaatsenSamenvoegen", .tekst = "Plaatsen samenvoegen", .hint = "Woonplaatsen samenvoegen"},
     .menuItem = {.naam = "MenuPlaatsenSamenvoegen", .tekst = "Plaatsen samenvoegen", .menu = M::Bewerken,
                  .groep = 2, .positie = 4},
     .geschakeld = true,
     .weigering = {B::Fout, kNietsTeBewerken},
     .uitvoering = PlaatsenSamenvoegen,
     .cli = {{"plaatsen-samenvoegen"}}},
    {.id = Id::VerwijderHaza21Problemen,
     .knop = {.naam = "BtnVerwijderHaza21Problemen", .tekst = "OCCU/RESI-correctie",
              .hint = "Opschoning loze OCCU- en RESI-tags"},
     .menuItem = {.naam = "MenuVerwijderHaza21Problemen", .tekst = "OCCU/RESI-correctie", .menu = M::Bewerken,
                  .groep = 3, .positie = 1},
     .geschakeld = true,
     .weigering = {B::Fout, kNietsTeBewerken},
     .uitvoering = VerwijderHaza21Problemen,
     .cli = {{"occu-resi-correctie"}}},
    {.id = Id::VerbeterHaza21Bronnen,
     .knop = {.naam = "BtnVerbeterHaza21Bronnen", .tekst = "SOUR-correctie", .hint = "Foute SOUR-tags corrigeren"},
     .menuItem = {.naam = "MenuVerbeterHaza21Bronnen", .tekst = "SOUR-correctie", .menu = M::Bewerken,
                  .groep = 3, .positie = 2},
     .geschakeld = true,
     .weigering = {B::Fout, kNietsTeBewerken},
     .uitvoering = VerbeterHaza21Bronnen,
     .cli = {{"sour-correctie"}}},
    {.id = Id::PasNoteTagsAan,
     .knop = {.naam = "BtnPasNoteTagsAan", .tekst = "NOTE/CONT-correctie", .hint = "Weergave notities verbeteren"},
     .menuItem = {.naam = "MenuPasNoteTagsAan", .tekst = "NOTE/CONT-correctie", .menu = M::Bewerken, .groep = 3,
                  .positie = 3},
     .geschakeld = true,
     .weigering = {B::Fout, kNietsTeBewerken},
     .uitvoering = PasNoteTagsAan,
     .cli = {{"note-cont-correctie"}}},
    {.id = Id::ZonderAchternaam,
     .knop = {.naam = "BtnZonderAchternaam", .tekst = "Zonder achternaam",
              .hint = "'/-/' zetten bij personen zonder achternaam"},
     .menuItem = {.naam = "MenuZonderAchternaam", .tekst = "Zonder achternaam", .menu = M::Bewerken, .groep = 4,
                  .positie = 1},
     .geschakeld = true,
     .weigering = {B::Fout, kNietsTeBewerken},
     .uitvoering = ZonderAchternaam,
     .cli = {{"zonder-achternaam"}}},
    {.id = Id::NaarUtf8Omzetten,
     .menuItem = {.naam = "MenuNaarUtf8Omzetten", .tekst = "Naar UTF-8 omzetten", .menu = M::Bewerken,
                  .groep = 5, .positie = 1},
     .geschakeld = true,
     .weigering = {B::Fout, kNietsTeBewerken},
     .uitvoering = NaarUtf8Omzetten,
     .cli = {{"naar-utf8"}}},
    // Repairs what "Bestand controleren" finds, per kind as the user chooses.
    {.id = Id::BestandHerstellen,
     .menuItem = {.naam = "MenuBestandHerstellen", .tekst = "Bestand herstellen...", .menu = M::Bewerken,
                  .groep = 5, .positie = 2},
     .geschakeld = true,
     .weigering = {B::Fout, kNietsTeBewerken},
     .uitvoering = BestandHerstellen,
     .cli = {{"herstellen"}}},
    {.id = Id::Klembord,
     .knop = {.naam = "BtnKlembord", .tekst = "Kopiëren naar klembord",
              .hint = "Inhoud van de memobox naar het klembord kopiëren"},
     .menuItem = {.naam = "MenuKlembord", .tekst = "Kopiëren", .menu = M::Bewerken, .groep = 1, .positie = 1},
     .sneltoets = "Ctrl+C",
     .geschakeld = true,
     .weigering = {B::Waarschuwing, "Er is niets om te kopiëren!"}},
    {.id = Id::BestandOpslaan,
     .knop = {.naam = "BtnBestandOpslaan", .tekst = "Bestand opslaan ...", .hint = "Het gewijzigde bestand opslaan"},
     .menuItem = {.naam = "MenuBestandOpslaan", .tekst = "Opslaan als...", .menu = M::Bestand, .groep = 1,
                  .positie = 3},
     .sneltoets = "Ctrl+S",
     .geschakeld = true,
     .weigering = {B::Waarschuwing, "Er is niets om op te slaan!"}},
    {.id = Id::Afsluiten,
     .knop = {.naam = "BtnAfsluiten", .tekst = "Afsluiten", .hint = "Het programma afsluiten"},
     .menuItem = {.naam = "MenuExit1", .tekst = "Afsluiten", .menu = M::Bestand, .groep = 1, .positie = 4}},
    {.id = Id::Help,
     .knop = {.naam = "ButtonHelp", .tekst = "Help", .hint = "Het helpbestand openen", .rechtsBoven = true},
     .menuItem = {.naam = "Help1", .tekst = "Help", .menu = M::Help, .groep = 1, .positie = 1},
     .sneltoets = "F1"},
    {.id = Id::About,
     .knop = {.naam = "BtnAbout", .tekst = "Info", .hint = "Over Plovena", .rechtsBoven = true},
     .menuItem = {.naam = "MenuAbout1", .tekst = "Info", .menu = M::Help, .groep = 1, .positie = 2}},
    // Undo and redo head the menu "Bewerken"; the window carries them out with its history.
    {.id = Id::OngedaanMaken,
     .menuItem = {.naam = "MenuOngedaanMaken", .tekst = "Ongedaan maken", .menu = M::Bewerken, .groep = 0,
                  .positie = 1},
     .sneltoets = "Ctrl+Z"},
    {.id = Id::Opnieuw,
     .menuItem = {.naam = "MenuOpnieuw", .tekst = "Opnieuw", .menu = M::Bewerken, .groep = 0, .positie = 2},
     .sneltoets = "Ctrl+Y"},
    {.id = Id::WijzigingenTonen,
     .menuItem = {.naam = "MenuWijzigingenTonen", .tekst = "Wijzigingen tonen", .menu = M::Inspecteren,
                  .groep = 2, .positie = 2},
     .geschakeld = true,
     .weigering = {B::Informatie, "Er is nog geen bestand ingelezen!"},
     .uitvoering = WijzigingenTonen,
     .cli = {{"wijzigingen"}}},
    // The window's own: it selects a line of the document, as a report line does.
    {.id = Id::GaNaarRegel,
     .menuItem = {.naam = "MenuGaNaarRegel", .tekst = "Ga naar regel...", .menu = M::Bewerken, .groep = 6,
                  .positie = 1},
     .sneltoets = "Ctrl+G",
     .geschakeld = true},
    {.id = Id::Vergelijken,
     .menuItem = {.naam = "MenuVergelijken", .tekst = "Vergelijken met...", .menu = M::Inspecteren,
                  .groep = 2, .positie = 3},
     .geschakeld = true,
     .weigering = {B::Waarschuwing, "Er is niets om te analyseren!"},
     .uitvoering = Vergelijken,
     .cli = {{.naam = "vergelijken", .anderBestand = true}}},
  };
  // clang-format on
}

}  // namespace

// The function-local static is built once, even with several threads, and never changed
// afterwards, so every reference and pointer handed out into it stays valid until the program
// ends.
const std::vector<Opdracht>& Opdrachten() {
  static const std::vector<Opdracht> tabel = MaakTabel();
  return tabel;
}

// Looks up the first entry with this id.
const Opdracht& ZoekOpdracht(OpdrachtId id) {
  for (const auto& o : Opdrachten())
    if (o.id == id) return o;
  // An id missing from the table is a programming error, not a user's mistake, so it is thrown as
  // logic_error instead of being shown as a message.
  throw std::logic_error("onbekende opdracht");
}

// Searches the command-line names of all entries in table order and returns the first command
// whose name matches exactly. variant may be null when the caller only wants the command. Every
// name in the table is unique, so there is at most one match. For example, "tags-lijst" gives
// TagsVerwijderen, with *variant set to its first CliNaam (CliModus::TagsLijst).
const Opdracht* ZoekCliOpdracht(std::string_view naam, const CliNaam** variant) {
  for (const auto& o : Opdrachten()) {
    for (const auto& c : o.cli) {
      if (c.naam == naam) {
        // Points into the static table, like the returned command, so the caller may keep the
        // pointer.
        if (variant) *variant = &c;
        return &o;
      }
    }
  }
  // No match: *variant is left as the caller set it, so the caller must test the returned pointer
  // and not the variant.
  return nullptr;
}

// Gives the fixed title of each menu.
std::string_view MenuTitel(Menu m) {
  switch (m) {
    case Menu::Bestand:
      return "Bestand";
    case Menu::Bewerken:
      return "Bewerken";
    case Menu::Inspecteren:
      return "Inspecteren";
    // Help breaks out of the switch to the shared return below.
    case Menu::Help:
      break;
  }
  // This return also answers a value outside the four enumerators, so every path yields a title.
  return "Help";
}

// Gathers the commands that have a menu item in m, sorts them by (groep, positie) and then puts a
// nullptr wherever the group changes, where the caller can draw a separator.
std::vector<const Opdracht*> MenuRegels(Menu m) {
  std::vector<const Opdracht*> items;
  for (const Opdracht& o : Opdrachten())
    if (o.HeeftMenuItem() && o.menuItem.menu == m) items.push_back(&o);
  // std::pair compares groep first, then positie. In Bewerken, Klembord (1,1) comes before Zoeken
  // (1,2) although Zoeken stands first in the table. Undo and redo (group 0) head the menu, and
  // GaNaarRegel (6,1) ends it.
  std::stable_sort(items.begin(), items.end(), [](const Opdracht* a, const Opdracht* b) {
    return std::pair(a->menuItem.groep, a->menuItem.positie) <
           std::pair(b->menuItem.groep, b->menuItem.positie);
  });
  // For Bewerken the result is: undo, redo, nullptr, Klembord, Zoeken, nullptr, the five group-2
  // items, nullptr, and so on up to GaNaarRegel.
  std::vector<const Opdracht*> regels;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A nullptr is only pushed before an item that starts a new group, so it is never first or
    // last and never doubled; a menu without items gives an empty vector.
    if (i > 0 && items[i]->menuItem.groep != items[i - 1]->menuItem.groep) regels.push_back(nullptr);
    regels.push_back(items[i]);
  }
  return regels;
}

}  // namespace plovena
