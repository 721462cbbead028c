#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/inspect/controle.h"
#include "commands/opdracht.h"

// "Bestand herstellen": what the file check found, repaired per kind in one pass over the
// document, as one step that undo takes back whole. A repair touches only the lines its findings
// name, the lines it adds and the sub-lines that go with them; every other line keeps its bytes.

namespace plovena {

// A way to repair a kind that needs the user's choice; the first of a kind is its default.
struct Herstelkeuze {
  std::string_view code;   // as --keuze CODE=KEUZE names it
  std::string_view tekst;  // as the dialog shows it
};
// The choices of a kind; empty for a kind repaired one way or not at all.
std::span<const Herstelkeuze> Keuzes(BevindingSoort s) noexcept;
// What the repair of a kind without choices does, in a few words (the dialog's column).
std::string_view HerstelTekst(BevindingSoort s) noexcept;

// One kind found, as the dialog offers it and the user leaves it.
struct Herstelrij {
  BevindingSoort soort{};
  std::size_t aantal = 0;  // findings of the kind
  bool aan = false;        // to be repaired; never for a kind that cannot be
  std::size_t keuze = 0;   // into Keuzes(soort)
};
// One row per kind the check found, in the order of the kinds' table: the automatic kinds on,
// the others off, each on its default choice.
std::vector<Herstelrij> Herstelrijen(const Controle& c);

// Reads "code=keuze" (--keuze): false with the reason in fout for an unknown code or choice.
bool LeesKeuze(std::string_view tekst, BevindingSoort& soort, std::size_t& keuze, std::string& fout);

// What to repair, per kind.
struct Herstelplan {
  std::array<bool, kSoorten> aan{};
  std::array<std::size_t, kSoorten> keuze{};
  bool Aan(BevindingSoort s) const noexcept { return aan[static_cast<std::size_t>(s)]; }
  std::size_t Keuze(BevindingSoort s) const noexcept { return keuze[static_cast<std::size_t>(s)]; }
};
Herstelplan PlanVan(const std::vector<Herstelrij>& rijen);

// A record that got a fresh id because another had its id first.
struct Hernoeming {
  std::string oud, nieuw;
  std::size_t regel = 0;  // the record line in the repaired document
};

// What one repair did, per kind. A line changed by two kinds counts for both; the totals count
// each line once.
struct Herstelling {
  std::array<std::size_t, kSoorten> gewijzigd{}, toegevoegd{}, verwijderd{}, nietHersteld{};
  std::size_t regelsGewijzigd = 0, regelsToegevoegd = 0, regelsVerwijderd = 0;
  std::vector<Hernoeming> hernoemd;
  // The document should go to UTF-8 as "Naar UTF-8 omzetten" does (a choice for the set).
  bool naarUtf8 = false;
  BevindingSoort naarUtf8Voor = BevindingSoort::CharStrijdig;  // the kind that asked for it
  bool omgezet = false;  // it went
  bool Iets() const noexcept { return regelsGewijzigd + regelsToegevoegd + regelsVerwijderd > 0 || omgezet; }
};

// Repairs in t.werkbestand what c found (the check of the document as it is now, with every
// kind), as plan says: one pass, recorded in t.opname when there is one; v stepped per line.
// c is let go before the pass. The conversion to UTF-8 is left to the caller (naarUtf8).
Herstelling Herstel(Toestand& t, Controle c, const Herstelplan& plan, Voortgang& v);

// The command: the check, the choice (Omgeving::KiesHerstel), the repair, the check again, and a
// message of what changed per kind and what is left.
Resultaat BestandHerstellen(Toestand& t, Omgeving& o);

}  // namespace plovena
