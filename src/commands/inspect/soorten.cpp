/*
 * Holds one constant table with a row per finding kind (its code, its severity under each declared
 * GEDCOM version, what the repair can do, and a one-sentence explanation) and answers lookups on
 * it. Two compile-time checks require exactly one row per enum value, with row i describing kind
 * i. That lets Info index the table by the enum's value instead of searching, and lets the
 * header's ErnstIn pick a column by GedcomVersie's value. ZoekSoort goes the other way, from a
 * code a user types to its kind. HerstelNaam gives the word for a Herstel value. Everything is
 * constant and built at compile time, so nothing is shared or changes between calls.
 */
#include "commands/inspect/soorten.h"

#include <array>

namespace plovena {

namespace {

using S = BevindingSoort;
using H = Herstel;
// Short names keep each row readable; every row's ernst array lists them in GedcomVersie order
// (V55, V551, V555, V70, Onbekend). For example, NiveauVoorloopnul has {F, F, F, F, W}, so
// ErnstIn(NiveauVoorloopnul, GedcomVersie::Onbekend) reads index 4 and gives a warning, while
// ErnstIn with V551 reads index 1 and gives an error.
constexpr Ernst F = Ernst::Fout, W = Ernst::Waarschuwing, G = Ernst::Geen;

// Severity columns: 5.5, 5.5.1, 5.5.5, 7.0, no version declared. A rule that only the versions
// make is an error where the declared version forbids it and a warning in a file that declares
// none; what is wrong in any version (a level that is no number, a pointer to nothing) is an
// error everywhere.
constexpr SoortInfo kTabel[] = {
    {S::LeegBestand, "leeg-bestand", {F, F, F, F, F}, H::Nee, "Het bestand heeft geen enkele regel."},
    {S::GeenGedcom, "geen-gedcom", {F, F, F, F, F}, H::Nee,
     "De eerste regels hebben geen niveau en tag: het bestand is geen GEDCOM (bijvoorbeeld een opgeslagen "
     "webpagina), en verder wordt niets gemeld."},
    {S::LegeRegel, "lege-regel", {W, W, W, F, W}, H::Automatisch, "Een regel zonder tekens of met alleen spaties."},
    {S::SpatiesVoorNiveau, "spaties-voor-niveau", {W, W, W, F, W}, H::Automatisch,
     "Spaties of tabs voor het niveaunummer."},
    {S::NiveauGeenGetal, "niveau-geen-getal", {F, F, F, F, F}, H::Nee,
     "Het niveau is geen getal (ook een niveau dat aan de tag vastzit, zoals 1NAME)."},
    {S::NiveauVoorloopnul, "niveau-voorloopnul", {F, F, F, F, W}, H::Automatisch,
     "Een niveau met een voorloopnul, zoals 01."},
    {S::NiveauBoven99, "niveau-boven-99", {F, F, F, F, W}, H::Nee, "Een niveau boven 99."},
    {S::Niveausprong, "niveausprong", {F, F, F, F, F}, H::Automatisch,
     "Een regel ligt meer dan een niveau dieper dan de regel erboven."},
    {S::GeenTag, "geen-tag", {F, F, F, F, F}, H::Nee, "Na het niveau (en het id) ontbreekt de tag."},
    {S::SpatiesTussenDelen, "spaties-tussen-delen", {W, W, W, F, W}, H::Nee,
     "Meer dan een spatie tussen niveau, id en tag."},
    {S::BegintNietMetHead, "begint-niet-met-head", {F, F, F, F, F}, H::Nee,
     "De eerste regel is niet 0 HEAD."},
    {S::TweedeHead, "tweede-head", {F, F, F, F, F}, H::Nee, "Het bestand heeft een tweede 0 HEAD."},
    {S::EindigtNietMetTrlr, "eindigt-niet-met-trlr", {F, F, F, F, F}, H::Automatisch,
     "Er is geen 0 TRLR."},
    {S::NaTrlr, "na-trlr", {F, F, F, F, F}, H::Automatisch, "Na 0 TRLR volgen nog regels."},
    {S::LangeRegel, "lange-regel", {W, W, W, G, W}, H::Automatisch,
     "Een tekstregel (zoals NOTE, TEXT, CONT) langer dan de 255 tekens die GEDCOM 5.5.x toestaat; CONC kan "
     "hem splitsen."},
    {S::LangeRegelZonderConc, "lange-regel-zonder-conc", {W, W, W, G, W}, H::Keuze,
     "Een andere regel (zoals PAGE of NAME) langer dan 255 tekens, waaronder GEDCOM geen CONC kent."},

    {S::IdOpen, "id-open", {F, F, F, F, W}, H::Automatisch, "Een id zonder afsluitende @, zoals 0 @I1 INDI."},
    {S::IdBuitenRecord, "id-buiten-record", {F, F, F, F, W}, H::Automatisch,
     "Een id op een regel van een niveau boven 0."},
    {S::IdTeLang, "id-te-lang", {F, F, F, G, W}, H::Nee, "Een id langer dan 22 tekens (GEDCOM 5.5.x)."},
    {S::IdTekens, "id-tekens", {G, G, G, F, G}, H::Nee,
     "Een id in GEDCOM 7.0 met andere tekens dan hoofdletters, cijfers en _."},
    {S::RecordZonderId, "record-zonder-id", {F, F, F, G, F}, H::Automatisch,
     "Een record (INDI, FAM, SOUR, REPO, OBJE, SUBM, NOTE zonder tekst) zonder id, zodat niets ernaar kan "
     "verwijzen."},
    {S::DubbelId, "dubbel-id", {F, F, F, F, F}, H::Keuze, "Twee records hebben hetzelfde id."},

    {S::TagTekens, "tag-tekens", {F, F, F, F, W}, H::Nee,
     "Een tag met andere tekens dan letters, cijfers en _."},
    {S::TagTeLang, "tag-te-lang", {F, F, F, F, W}, H::Nee, "Een tag langer dan 31 tekens."},
    {S::TagKleineLetters, "tag-kleine-letters", {W, W, W, F, W}, H::Nee,
     "Een tag in kleine letters (name in plaats van NAME)."},
    {S::OnbekendeTag, "onbekende-tag", {F, F, F, F, W}, H::Keuze,
     "Een tag die de versie van het bestand niet kent en die niet met _ begint, ook een record van een "
     "onbekende soort."},

    {S::KopZonderChar, "kop-zonder-char", {F, F, F, G, W}, H::Automatisch,
     "De kop noemt geen tekenset (1 CHAR)."},
    {S::KopOnvolledig, "kop-onvolledig", {F, F, F, F, W}, H::Automatisch,
     "De kop mist een verplicht deel: 1 SOUR, 1 SUBM, 1 GEDC met 2 VERS en 2 FORM (wat de versie vraagt)."},
    {S::KopSubmGeenVerwijzing, "kop-subm-geen-verwijzing", {F, F, F, F, W}, H::Nee,
     "1 SUBM in de kop verwijst niet naar een record (zoals @U1@)."},
    {S::CharOnbekend, "char-onbekend", {F, F, F, F, W}, H::Nee,
     "1 CHAR noemt een tekenset die de versie niet kent (zoals ANSI in GEDCOM 5.5.1)."},
    {S::CharStrijdig, "char-strijdig", {F, F, F, F, W}, H::Keuze,
     "De bytes spreken 1 CHAR tegen: UTF-16 dat geen UNICODE heet, UNICODE in een bestand van 8 bits, of een "
     "tekenset van een byte terwijl elke hoge byte geldige UTF-8 is."},
    {S::ByteOngeldig, "byte-ongeldig", {F, F, F, F, F}, H::Keuze,
     "Een byte die in de tekenset van het bestand geen teken is."},
    {S::Stuurteken, "stuurteken", {F, F, F, F, W}, H::Nee,
     "Een stuurteken (zoals ESC, maar geen tab) in een regel; het rapport toont het als \\x1b."},

    {S::VervolgZonderTekst, "vervolg-zonder-tekst", {F, F, F, F, F}, H::Nee,
     "CONT of CONC onder een regel zonder tekst, of onder een waarde die niet voortgezet kan worden (een "
     "verwijzing, een datum)."},
    {S::VervolgTeLaag, "vervolg-te-laag", {F, F, F, F, F}, H::Automatisch,
     "CONT of CONC een niveau te laag: het zet de tekstregel erboven voort, niet de regel waar het onder "
     "valt."},
    {S::ConcIn70, "conc-in-70", {G, G, G, F, G}, H::Nee, "CONC in een GEDCOM 7.0-bestand, dat alleen CONT kent."},

    {S::VerwijzingZonderRecord, "verwijzing-zonder-record", {F, F, F, F, F}, H::Keuze,
     "Een verwijzing naar een record dat niet bestaat."},
    {S::VerwijzingNaarAnderBestand, "verwijzing-naar-ander-bestand", {W, W, W, W, W}, H::Nee,
     "Een verwijzing met een dubbele punt (@S1:ELDERS@), naar een record in een ander bestand."},
    {S::VerwijzingHoofdletters, "verwijzing-hoofdletters", {W, W, W, W, W}, H::Automatisch,
     "Een verwijzing in andere hoofd- en kleine letters dan het id van het record."},
    {S::VerkeerdSoortRecord, "verkeerd-soort-record", {W, W, W, W, W}, H::Keuze,
     "FAMS of FAMC verwijst naar iets anders dan een gezin, of HUSB, WIFE of CHIL naar iets anders dan een "
     "persoon."},
    {S::EnkelzijdigeFams, "enkelzijdige-fams", {W, W, W, W, W}, H::Automatisch,
     "Een persoon noemt een gezin met FAMS, maar het gezin noemt de persoon niet als HUSB of WIFE."},
    {S::EnkelzijdigeFamc, "enkelzijdige-famc", {W, W, W, W, W}, H::Automatisch,
     "Een persoon noemt een gezin met FAMC, maar het gezin noemt de persoon niet als CHIL."},
    {S::EnkelzijdigeHusb, "enkelzijdige-husb", {W, W, W, W, W}, H::Automatisch,
     "Een gezin noemt een persoon als HUSB, maar die persoon noemt het gezin niet met FAMS."},
    {S::EnkelzijdigeWife, "enkelzijdige-wife", {W, W, W, W, W}, H::Automatisch,
     "Een gezin noemt een persoon als WIFE, maar die persoon noemt het gezin niet met FAMS."},
    {S::EnkelzijdigeChil, "enkelzijdige-chil", {W, W, W, W, W}, H::Automatisch,
     "Een gezin noemt een persoon als CHIL, maar die persoon noemt het gezin niet met FAMC."},
    {S::DubbeleKoppeling, "dubbele-koppeling", {W, W, W, W, W}, H::Automatisch,
     "Een record noemt dezelfde koppeling (zoals FAMS @F1@ of CHIL @I3@) twee keer."},
    {S::TweedeEchtgenoot, "tweede-echtgenoot", {F, F, F, F, F}, H::Nee, "Een gezin met twee HUSB of twee WIFE."},
    {S::EchtgenootEnKind, "echtgenoot-en-kind", {F, F, F, F, F}, H::Keuze,
     "Een persoon is echtgenoot en kind in hetzelfde gezin."},
    {S::KoppelingZonderVerwijzing, "koppeling-zonder-verwijzing", {F, F, F, F, W}, H::Nee,
     "FAMS, FAMC, HUSB, WIFE of CHIL zonder verwijzing (1 FAMC, 1 FAMC F1)."},
    {S::GeslachtStrijdig, "geslacht-strijdig", {W, W, W, W, W}, H::Nee,
     "De HUSB van een gezin heeft SEX F, of de WIFE SEX M."},
    {S::EigenVoorouder, "eigen-voorouder", {F, F, F, F, F}, H::Nee,
     "Een persoon is via FAMC en HUSB of WIFE zijn eigen voorouder."},

    {S::DatumOngeldig, "datum-ongeldig", {F, F, F, F, W}, H::Nee,
     "Een DATE die niet volgens de datumregels van de versie is geschreven (zoals 9-10-2015 of 17 November "
     "2007)."},
    {S::GeslachtOngeldig, "geslacht-ongeldig", {F, F, F, F, W}, H::Nee,
     "Een SEX-waarde die de versie niet kent (M, F, U; in GEDCOM 7.0 ook X)."},
};

// kSoorten is the value of BevindingSoort::Aantal, so adding a kind to the enum without a row, or
// a row without a kind, stops the build here.
static_assert(std::size(kTabel) == kSoorten, "one row per kind");

// Must be constexpr so the static_assert below can run it at compile time. It returns false at the
// first row whose kind differs from its position, for example two rows swapped during an edit.
constexpr bool InVolgorde() {
  // Compares each row's soort, cast to its underlying number, with the row's index.
  for (std::size_t i = 0; i < std::size(kTabel); ++i)
    if (static_cast<std::size_t>(kTabel[i].soort) != i) return false;
  return true;
}
// Together with the size check, this guarantees that kTabel[s] is the row of kind s for every kind
// below Aantal, which is what Info relies on.
static_assert(InVolgorde(), "the rows in the order of the enum");

}  // namespace

// The span views the whole static array, so it never dangles. Callers see the rows in enum order,
// grouped by theme as the enum groups them.
std::span<const SoortInfo> Soorten() noexcept { return kTabel; }

// Picks the row by direct indexing with the enum's value, in constant time. The value is not
// checked, so s must be a real kind below Aantal.
const SoortInfo& Info(BevindingSoort s) noexcept { return kTabel[static_cast<std::size_t>(s)]; }

// Walks every row in order and compares codes byte for byte, so the match is case-sensitive. Codes
// are all lower case, so "Lege-Regel" finds nothing and the function returns nullopt; an empty
// code also returns nullopt. If two rows shared a code, the earlier one would win.
std::optional<BevindingSoort> ZoekSoort(std::string_view code) noexcept {
  // Converts the code to its kind, for input such as the CLI's --soort.
  for (const SoortInfo& i : kTabel)
    if (i.code == code) return i.soort;
  return std::nullopt;
}

// Nee has no return of its own: it breaks out of the switch and shares the final return with any
// value that no case names.
std::string_view HerstelNaam(Herstel h) noexcept {
  switch (h) {
    case Herstel::Automatisch:
      return "automatisch";
    case Herstel::Keuze:
      return "keuze";
    case Herstel::Nee:
      break;
  }
  // Reached for Nee and for any value outside the three cases, so the result is always one of
  // "automatisch", "keuze" or "nee", never empty.
  return "nee";
}

}  // namespace plovena
