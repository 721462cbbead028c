#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "commands/opdrachten.h"

// Checks that hold for any table: a new row must keep them, whatever it adds.

using namespace plovena;

namespace {

// Every non-empty value of one field, with the rows that carry it.
template <class Veld>
std::map<std::string, int> Tel(Veld veld) {
  std::map<std::string, int> n;
  for (const Opdracht& o : Opdrachten())
    for (std::string_view w : veld(o))
      if (!w.empty()) ++n[std::string(w)];
  return n;
}

void VerwachtUniek(const std::map<std::string, int>& n, const char* wat) {
  for (const auto& [w, aantal] : n) EXPECT_EQ(aantal, 1) << wat << " " << w;
}

// A menu as text: item texts, "-" for a separator.
std::vector<std::string> MenuTeksten(Menu m) {
  std::vector<std::string> uit;
  for (const Opdracht* o : MenuRegels(m)) uit.push_back(o ? std::string(o->menuItem.tekst) : "-");
  return uit;
}

}  // namespace

TEST(Opdrachten, NamenSneltoetsenEnCliNamenZijnUniek) {
  using V = std::vector<std::string_view>;
  VerwachtUniek(Tel([](const Opdracht& o) { return V{o.knop.naam}; }), "knop");
  VerwachtUniek(Tel([](const Opdracht& o) { return V{o.menuItem.naam}; }), "menu-item");
  VerwachtUniek(Tel([](const Opdracht& o) { return V{o.sneltoets}; }), "sneltoets");
  VerwachtUniek(Tel([](const Opdracht& o) {
                  V namen;
                  for (const CliNaam& c : o.cli) namen.push_back(c.naam);
                  return namen;
                }),
                "CLI-naam");
  std::set<OpdrachtId> ids;
  for (const Opdracht& o : Opdrachten()) {
    EXPECT_TRUE(ids.insert(o.id).second) << "dubbele id";
    EXPECT_EQ(&ZoekOpdracht(o.id), &o);
    for (const CliNaam& c : o.cli) {
      const CliNaam* variant = nullptr;
      EXPECT_EQ(ZoekCliOpdracht(c.naam, &variant), &o) << c.naam;
      EXPECT_EQ(variant, &c) << c.naam;
    }
  }
}

TEST(Opdrachten, ElkeRijIsBereikbaarEnVolledig) {
  for (const Opdracht& o : Opdrachten()) {
    const std::string naam(o.HeeftMenuItem() ? o.menuItem.naam : o.cli.empty() ? "?" : o.cli.front().naam);
    SCOPED_TRACE(naam);
    EXPECT_TRUE(o.HeeftKnop() || o.HeeftMenuItem() || !o.cli.empty()) << "nergens te starten";
    // A button runs its menu item's action and follows its state.
    EXPECT_TRUE(!o.HeeftKnop() || (o.HeeftMenuItem() && !o.knop.tekst.empty()));
    EXPECT_TRUE(!o.HeeftMenuItem() || !o.menuItem.tekst.empty());
    // plovena-cli runs walks only.
    EXPECT_TRUE(o.cli.empty() || o.uitvoering);
    // A walk in the window needs a document: it refuses while none is loaded, and it is
    // switched on only by an open. A command that is always on never refuses.
    if (o.uitvoering && o.HeeftMenuItem()) {
      EXPECT_FALSE(o.weigering.tekst.empty()) << "een opdracht op het werkbestand zonder weigering";
      EXPECT_TRUE(o.geschakeld);
    }
    EXPECT_TRUE(o.weigering.tekst.empty() || o.geschakeld) << "een weigering die nooit te zien is";
    EXPECT_TRUE(!o.geschakeld || o.HeeftMenuItem());
  }
}

// The column of twenty buttons and the two at the top right stay as designed: new commands
// get menu items, not buttons.
TEST(Opdrachten, TwintigKnoppenLinksEnTweeRechtsBoven) {
  int links = 0, rechts = 0;
  for (const Opdracht& o : Opdrachten())
    if (o.HeeftKnop()) ++(o.knop.rechtsBoven ? rechts : links);
  EXPECT_EQ(links, 20);
  EXPECT_EQ(rechts, 2);
  int geschakeld = 0;
  for (const Opdracht& o : Opdrachten())
    if (o.HeeftKnop() && o.geschakeld) ++geschakeld;
  EXPECT_EQ(geschakeld, 18);
}

TEST(Opdrachten, ElkMenuItemStaatEenmaalOpEenEigenPlaats) {
  std::set<std::tuple<Menu, int, int>> plaatsen;
  std::size_t items = 0;
  for (const Opdracht& o : Opdrachten()) {
    if (!o.HeeftMenuItem()) continue;
    ++items;
    EXPECT_TRUE(plaatsen.insert({o.menuItem.menu, o.menuItem.groep, o.menuItem.positie}).second)
        << o.menuItem.naam << " deelt zijn plaats";
  }
  std::size_t gevonden = 0;
  for (Menu m : kMenus) {
    const auto regels = MenuRegels(m);
    ASSERT_FALSE(regels.empty()) << MenuTitel(m);
    EXPECT_NE(regels.front(), nullptr) << MenuTitel(m) << " begint met een scheiding";
    EXPECT_NE(regels.back(), nullptr) << MenuTitel(m) << " eindigt met een scheiding";
    for (std::size_t i = 0; i < regels.size(); ++i) {
      if (regels[i]) {
        ++gevonden;
        EXPECT_EQ(regels[i]->menuItem.menu, m);
      } else {
        EXPECT_NE(regels[i - 1], nullptr) << MenuTitel(m) << ": twee scheidingen na elkaar";
      }
    }
  }
  EXPECT_EQ(gevonden, items);
}

// The designed items keep their order and their separators, whatever comes between them.
TEST(Opdrachten, MenusHoudenHunOntwerp) {
  const std::vector<std::pair<Menu, std::vector<std::string>>> ontwerp = {
      {Menu::Bestand, {"Openen...", "Heropenen", "Opslaan als...", "Afsluiten"}},
      {Menu::Bewerken,
       {"Kopiëren", "Zoeken...", "-", "Tags verwijderen", "Bronnen verwijderen", "Beroepen samenvoegen",
        "Plaatsen samenvoegen", "Gezinstags opschonen", "-", "OCCU/RESI-correctie", "SOUR-correctie",
        "NOTE/CONT-correctie", "-", "Zonder achternaam"}},
      {Menu::Inspecteren,
       {"Toon met inspringing", "Toon als tab delimited", "Tags tellen", "Tag-combinaties tonen",
        "Personen/gezinnen tellen"}},
      {Menu::Help, {"Help", "Info"}},
  };
  std::vector<std::string> titels;
  for (Menu m : kMenus) titels.emplace_back(MenuTitel(m));
  EXPECT_EQ(titels, (std::vector<std::string>{"Bestand", "Bewerken", "Inspecteren", "Help"}));
  for (const auto& [m, items] : ontwerp) {
    SCOPED_TRACE(std::string(MenuTitel(m)));
    const std::set<std::string> ontworpen(items.begin(), items.end());
    // The menu with only the designed items; a separator stands where any lay between two.
    std::vector<std::string> gefilterd;
    bool scheiding = false;
    for (const std::string& r : MenuTeksten(m)) {
      if (r == "-") {
        scheiding = true;
      } else if (ontworpen.count(r)) {
        if (scheiding && !gefilterd.empty()) gefilterd.push_back("-");
        gefilterd.push_back(r);
        scheiding = false;
      }
    }
    EXPECT_EQ(gefilterd, items);
  }
}
