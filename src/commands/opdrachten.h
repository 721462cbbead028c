#pragma once

#include <string_view>
#include <vector>

#include "commands/opdracht.h"

namespace plovena {

enum class OpdrachtId {
  BestandOpenen,
  BestandHerladen,
  Zoeken,
  ToonMetInspringing,
  ToonTabDelimited,
  TagsAnalyseren,
  StructuurAnalyseren,
  TelPersonenGezinnen,
  TagsVerwijderen,
  BronnenVerwijderen,
  GezinsTagsVerwijderen,
  BeroepenSamenvoegen,
  PlaatsenSamenvoegen,
  VerwijderHaza21Problemen,
  VerbeterHaza21Bronnen,
  PasNoteTagsAan,
  ZonderAchternaam,
  Klembord,
  BestandOpslaan,
  Afsluiten,
  Help,
  About,
  Bestandsinformatie,
  BestandControleren,
  OngedaanMaken,
  Opnieuw,
  WijzigingenTonen,
  NaarUtf8Omzetten,
  GaNaarRegel,
  Vergelijken,
  BestandHerstellen,
};

// The menus of the menu bar, in their order.
enum class Menu { Bestand, Bewerken, Inspecteren, Help };
inline constexpr Menu kMenus[] = {Menu::Bestand, Menu::Bewerken, Menu::Inspecteren, Menu::Help};
std::string_view MenuTitel(Menu m);

// How plovena-cli runs a command of the table.
enum class CliModus {
  Gewoon,
  TagsLijst,        // only the collection step of the tag removal: print the entries
  TagsVerwijderen,  // select the entries named by --tags, then remove
};
struct CliNaam {
  std::string_view naam;
  bool antwoord = true;  // the answer to the command's Yes/No question
  CliModus modus = CliModus::Gewoon;
  bool anderBestand = false;  // needs --met: the other file of the comparison
};

// A command's button in the main window; a row without a name has none.
struct Knop {
  std::string_view naam{};  // object name
  std::string_view tekst{};
  std::string_view hint{};
  bool hintZichtbaar = true;  // false: the hint is carried, not shown
  bool rechtsBoven = false;   // one of the two buttons at the top right, else the left column
};

// A command's menu item; a row without a name has none. Within its menu the items stand in
// the order of (groep, positie); a separator divides two groups.
struct MenuItem {
  std::string_view naam{};  // object name
  std::string_view tekst{};
  Menu menu = Menu::Bestand;
  int groep = 0;
  int positie = 0;
};

// The message a command shows instead of running while no file is loaded; no text: none.
struct Weigering {
  BerichtSoort soort = BerichtSoort::Informatie;
  std::string_view tekst{};
};

// One row of the command table: everything the window, the CLI and the tests know of a command.
//
// Adding a command: write its walk (an Uitvoering) in its own file under commands/, give it an
// OpdrachtId, and add one row to the table in opdrachten.cpp with designated initializers,
// leaving out what it does not have:
//   - .knop only for the twenty buttons of the design: a new command gets no button;
//   - .menuItem places it in a menu: a new item goes after the existing ones behind a separator
//     (a group number of its own, higher than the menu's last), or at the top of a menu with
//     groep 0; the window builds the menus from these placements;
//   - .sneltoets, .geschakeld (switched on by an open or reload, off at start) and .weigering
//     (its refusal while no file is loaded) as the command needs;
//   - .uitvoering, the walk; a command without one is carried out by the window itself, which
//     maps its id to a handler;
//   - .cli, its names in plovena-cli; a command of the window only has none.
// The table's tests check that names, CLI names, shortcuts and menu places stay unique.
struct Opdracht {
  OpdrachtId id;
  Knop knop{};
  MenuItem menuItem{};
  std::string_view sneltoets{};  // "Ctrl+O", "F1" or empty
  bool geschakeld = false;       // switched on and off by OptiesAanUit
  Weigering weigering{};
  Uitvoering uitvoering{};  // empty for the commands the window carries out itself
  std::vector<CliNaam> cli{};

  bool HeeftKnop() const { return !knop.naam.empty(); }
  bool HeeftMenuItem() const { return !menuItem.naam.empty(); }
};

// The table in the order of the buttons: the left column from the top, then the two at the
// top right; rows without a button may stand anywhere.
const std::vector<Opdracht>& Opdrachten();
const Opdracht& ZoekOpdracht(OpdrachtId id);
// The command behind a CLI name, or nullptr; variant receives the matching CLI entry.
const Opdracht* ZoekCliOpdracht(std::string_view naam, const CliNaam** variant = nullptr);

// The items of one menu as the table places them, top to bottom; nullptr stands for a
// separator.
std::vector<const Opdracht*> MenuRegels(Menu m);

// The confirmation every editing command ends its question with.
inline constexpr std::string_view kDuurtEven = "Bij grote bestanden kan dat wel even duren.";

}  // namespace plovena
