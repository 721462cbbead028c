#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands/inspect/controle.h"

// The parts of the file check, one unit per theme: the reading of a line and its shape
// (controle_regel.cpp), the tags and values the versions define (controle_waarde.cpp), the header
// and the character set (controle_kop.cpp), the ids and family links (controle_koppeling.cpp), the
// texts (controle_tekst.cpp); controle.cpp walks the lines and calls them. Only for the check and
// its tests.

namespace plovena::controle {

inline constexpr std::size_t kGeen = static_cast<std::size_t>(-1);

// The check's blank: space and tab. Any other control character before the level, or at the end
// of a line, is text of the line (and reported as such), not a blank.
constexpr bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

// One line taken apart as GEDCOM writes it: level, an optional cross-reference id, tag, value,
// separated by spaces. Views into the line. Unlike the program's accessors this reads the
// whole level, so that "10" is level ten and "1NAME" no level at all.
struct Delen {
  bool leeg = false;          // blanks only
  bool voorloop = false;      // blanks before the level
  bool niveauGetal = false;   // the level is digits only
  bool idOpen = false;        // the id has no closing @ ("@I1" in 0 @I1 INDI)
  bool extraSpaties = false;  // more than one space between level, id and tag
  int niveau = -1;            // at most 1000000 when longer
  std::string_view niveauTekst;
  // "@I1@", or empty. An id may hold spaces (@N 1@): it runs from @ to the next @.
  std::string_view id;
  std::string_view tag;
  std::string_view waarde;  // after the one space behind the tag; trailing blanks left out
};

// The walk's reading: the same parts as OntleedLetterlijk, without a call per word.
Delen Ontleed(std::string_view regel) noexcept;
// Word by word with find: the reading the fast one is tested against.
Delen OntleedLetterlijk(std::string_view regel) noexcept;

// Whether the second pass has anything to do with the line: a record line starts with 0 and a
// pointer ends in @. Lines for which this is false change nothing there.
bool VoorTweedePas(std::string_view regel) noexcept;

// The first space in s[van, tot), or tot; eight bytes at a time.
std::size_t EersteSpatie(const char* s, std::size_t van, std::size_t tot) noexcept;

// "Regel N [code]: " and the finding's text, appended to uit.
void SchrijfRapportRegel(std::string& uit, const Regellijst& regels, const Controle& c, const Bevinding& b);

// The whole check on the literal reading, without the short cuts of ControleerBestand and with
// one stable sort of all findings: the result must be the same.
Controle ControleerLetterlijk(const Werkbestand& wb, Voortgang& v);

// A value that is exactly one pointer: @, at least one character that is no @, @.
bool IsVerwijzingBinnen(std::string_view w) noexcept;
inline bool IsVerwijzing(std::string_view w) noexcept {
  return w.size() >= 3 && w.front() == '@' && w.back() == '@' && IsVerwijzingBinnen(w);
}

// ---- Tags and values (controle_waarde.cpp) ----------------------------------------------------

// What the check does with a tag beyond knowing it. Cont to Chil are the roles a line below a
// record is looked at for: they stay together.
enum class Rol : std::uint8_t {
  Anders,
  Cont,
  Conc,
  Date,
  Sex,
  Fams,
  Famc,
  Husb,
  Wife,
  Chil,
  Subm,
  Head,
  Trlr,
  Gedc,
  Vers,
  Form,
  Char,
  Sour,
  Indi,
  Fam,
  Note,
};

struct TagInfo {
  std::uint8_t versies;  // a bit per version that defines the tag (VersieBit)
  Rol rol;
  bool tekst;  // its value is text that CONT and CONC may go on with, also when it starts empty
  bool vast;   // its value has a fixed form (a date, a code) that no CONT or CONC continues
};

constexpr std::uint8_t VersieBit(GedcomVersie v) noexcept {
  // A file without a version is held to what any 5.5.x version defines.
  return v == GedcomVersie::Onbekend ? 0x7 : static_cast<std::uint8_t>(1u << static_cast<int>(v));
}

// The tag (any case) among the tags of any version, or null. ZoekTag hashes the tag as one word;
// ZoekTagLetterlijk goes through the table.
const TagInfo* ZoekTag(std::string_view tag) noexcept;
const TagInfo* ZoekTagLetterlijk(std::string_view tag) noexcept;
// The tag as one word (its bytes from the lowest, zero-filled), exactly as the table spells it;
// the caller makes sure the tag does not end in a NUL, which the fill would hide.
const TagInfo* ZoekTagWoord(std::uint64_t woord) noexcept;

// The shape of a tag: only A-Z, a-z, 0-9 and _; and whether it holds a-z.
bool TagTekensGoed(std::string_view tag) noexcept;
bool HeeftKleineLetter(std::string_view tag) noexcept;

// Whether a DATE or SEX value follows the version's rules (an empty value is not judged).
bool GeldigeDatum(std::string_view waarde, GedcomVersie v) noexcept;
bool GeldigGeslacht(std::string_view waarde, GedcomVersie v) noexcept;

// Whether CONT or CONC may go on with the text of a line with this tag and value.
bool Voortzetbaar(const TagInfo* info, std::string_view tag, std::string_view waarde) noexcept;

// ---- Header and character set (controle_kop.cpp) -----------------------------------------------

// Which bytes a line may hold, from the character set the file declares (Geen: no judgement).
enum class Bytecontrole : std::uint8_t { Geen, Utf8, Ascii, Ansel, Windows1252 };
std::string_view Naam(Bytecontrole b) noexcept;
// Offset of the first byte in s that is no character in the set, or kGeen.
std::size_t EersteOngeldigeByte(std::string_view s, Bytecontrole b) noexcept;
// Whether any byte is 0x80 or above (eight at a time), and the same byte by byte.
bool HeeftHogeByte(std::string_view s) noexcept;
// What a line may hold that needs a closer look, in one pass: a byte of 0x80 or above, a control
// character (C0 but tab). Either may be set where there is none; never unset where there is.
struct Bytesoort {
  bool hoog = false;
  bool stuur = false;
};
Bytesoort SoortBytes(std::string_view s) noexcept;
// Offset of the first control character (C0 but tab) in s, or kGeen.
std::size_t EersteStuurteken(std::string_view s) noexcept;
std::size_t EersteStuurtekenLetterlijk(std::string_view s) noexcept;

// What the header declares, with the lines of its parts (kGeen where absent).
struct Kopgegevens {
  GedcomVersie versie = GedcomVersie::Onbekend;
  std::size_t head = kGeen, sour = kGeen, subm = kGeen, gedc = kGeen, vers = kGeen, form = kGeen,
              charRegel = kGeen;
  std::size_t einde = 0;  // the first line after the header
  std::string_view charWaarde, submWaarde;
  bool isHead = false;  // the first line is 0 HEAD
};
Kopgegevens LeesKop(const Regellijst& regels, bool letterlijk);
// The set the walk holds the bytes to; bytes that are UTF-16 on disk are held as UTF-8.
Bytecontrole KiesBytecontrole(const Werkbestand& wb, const Kopgegevens& kop);
// Whether a 1 CHAR value belongs to the version.
bool CharBekend(std::string_view waarde, GedcomVersie v) noexcept;
// Whether a set is one byte per character (ASCII, ANSEL, ANSI, IBM PC, Macintosh).
bool IsEenByteSet(std::string_view charWaarde) noexcept;
// The reasons of char-strijdig (Bevinding::getal).
enum class Strijd : std::uint32_t { Utf16 = 1, UnicodeOp8Bits = 2, Utf8Bytes = 3 };

std::string_view VersieNaam(GedcomVersie v) noexcept;

// ---- Findings ----------------------------------------------------------------------------------

// Where a walk puts its findings, weighed by the version and sifted by the chosen kinds.
class Melder {
 public:
  Melder(GedcomVersie v, const Soortkeuze& keuze, Controle& c) : c_(c) {
    for (std::size_t s = 0; s < kSoorten; ++s)
      ernst_[s] = keuze[s] ? ErnstIn(static_cast<BevindingSoort>(s), v) : Ernst::Geen;
  }
  void Naar(std::vector<Bevinding>* lijst) noexcept { lijst_ = lijst; }
  bool Telt(BevindingSoort s) const noexcept { return ernst_[static_cast<std::size_t>(s)] != Ernst::Geen; }
  Ernst ErnstVan(BevindingSoort s) const noexcept { return ernst_[static_cast<std::size_t>(s)]; }
  // Counts a finding that is kept elsewhere (and made later); false for a kind not chosen.
  bool Tel(BevindingSoort s) noexcept {
    const Ernst e = ernst_[static_cast<std::size_t>(s)];
    if (e == Ernst::Geen) return false;
    ++(e == Ernst::Fout ? c_.fouten : c_.waarschuwingen);
    ++c_.perSoort[static_cast<std::size_t>(s)];
    return true;
  }
  Bevinding Maak(BevindingSoort s, std::size_t regel, std::string_view stuk = {}, std::size_t ander = kGeen,
                 std::uint32_t getal = 0) const noexcept {
    return {static_cast<std::uint32_t>(regel),
            ander == kGeen ? Bevinding::kGeen : static_cast<std::uint32_t>(ander),
            stuk,
            getal,
            s,
            ErnstVan(s)};
  }
  void Meld(BevindingSoort s, std::size_t regel, std::string_view stuk = {}, std::size_t ander = kGeen,
            std::uint32_t getal = 0) {
    if (Tel(s)) lijst_->push_back(Maak(s, regel, stuk, ander, getal));
  }

 private:
  Controle& c_;
  std::vector<Bevinding>* lijst_ = nullptr;
  Ernst ernst_[kSoorten];
};

// Before: in line order, and a line's errors before its warnings.
inline bool Voor(const Bevinding& a, const Bevinding& b) noexcept {
  return a.regel != b.regel ? a.regel < b.regel : a.ernst < b.ernst;
}

// ---- Ids and family links (controle_koppeling.cpp) -----------------------------------------------

enum class RecordSoort : std::uint8_t { Persoon, Gezin, Ander };

// 8 bytes: a large file has a record on every few lines. Its id is not kept but read from its
// line when needed (a finding's text, a long id compared): where it stands in the line, when
// that fits a byte each.
struct Record {
  static constexpr std::uint8_t kVer = 0xFF;  // idBegin or idLengte does not fit: read the line again
  std::uint32_t regel;
  RecordSoort soort;
  char geslacht = 0;  // the person's first SEX value, upper-cased: 'M', 'F' or 0
  std::uint8_t idBegin = kVer, idLengte = kVer;
  static Record Van(std::size_t regel, std::string_view lijn, std::string_view id,
                    RecordSoort soort) noexcept {
    const auto begin = static_cast<std::size_t>(id.data() - lijn.data());
    const bool past = begin < kVer && id.size() < kVer;
    return {static_cast<std::uint32_t>(regel), soort, 0, static_cast<std::uint8_t>(past ? begin : kVer),
            static_cast<std::uint8_t>(past ? id.size() : kVer)};
  }
};

// The line as the check reads it: the last line without the end-of-file mark (Ctrl-Z) of old DOS
// programs, and the blanks around it, when it has one.
std::string_view ZonderEindteken(std::string_view regel) noexcept;
// The id on record r's line, as written there.
std::string_view RecordId(const Regellijst& regels, const Record& r) noexcept;
// The id on line i, a record line, read from the line.
std::string_view IdOpRegel(const Regellijst& regels, std::size_t i) noexcept;

// A family link as one side states it: FAMS/FAMC in the person, HUSB/WIFE/CHIL in the family.
enum class Band : std::uint8_t { Fams, Famc, Husb, Wife, Chil };

// 16 bytes: a large file has a link on every few lines.
struct Koppeling {
  std::uint32_t persoon;  // index into the records
  std::uint32_t gezin;
  std::uint64_t regel : 60;
  std::uint64_t band : 3;  // a Band
  std::uint64_t eenzijdig : 1;  // the other side does not state it back
  static Koppeling Van(std::uint32_t persoon, std::uint32_t gezin, Band band, std::size_t regel) {
    Koppeling k;
    k.persoon = persoon;
    k.gezin = gezin;
    k.regel = regel;
    k.band = static_cast<std::uint64_t>(band);
    k.eenzijdig = false;
    return k;
  }
  Band Soort() const { return static_cast<Band>(band); }
  bool AlsKind() const { return Soort() == Band::Famc || Soort() == Band::Chil; }
  bool VanGezin() const { return Soort() == Band::Husb || Soort() == Band::Wife || Soort() == Band::Chil; }
};

// Each link one side states must be stated back by the other, and no person may be spouse and
// child of one family or their own ancestor. Puts the one-sided, doubled and contradictory links
// in lijst and the circles in kringen, each in line order, every finding whole: one sort of all
// links, the way the fast walk is held to.
void WederzijdsLetterlijk(std::vector<Koppeling>& koppelingen, const std::vector<Record>& records,
                          const Regellijst& regels, Melder& m, std::vector<Bevinding>& lijst,
                          std::vector<Bevinding>& kringen);

// The same findings kept small until the links and records are gone: a large file draws one on
// every few links, and while the links are there they are most of the check's memory.
struct Koppeluitkomst {
  // enkelzijdige-*: the link's line << 32 | the line of the record it names (whose id is quoted),
  // and beside it the kind. In line order.
  std::vector<std::uint64_t> eenzijdig;
  std::vector<BevindingSoort> eenzijdigSoort;
  // dubbele-koppeling, echtgenoot-en-kind: few, whole, in line order.
  std::vector<Bevinding> overig;
  // eigen-voorouder: the person's record line << 32 | the line that closes the circle. In order.
  std::vector<std::uint64_t> kringen;
};
// Counts the findings with m; leaves koppelingen empty.
void Wederzijds(std::vector<Koppeling>& koppelingen, const std::vector<Record>& records,
                const Regellijst& regels, Melder& m, Koppeluitkomst& uit);
// Sorts v by bits [van, tot) of each number, stably, moving mee (when not null) along: 16 bits a
// pass, and no pass where all numbers have the same 16 bits. Linear, where a comparison sort of
// the family link findings cost more than the links' whole matching.
void RadixSorteer(std::vector<std::uint64_t>& v, std::vector<BevindingSoort>* mee, int van, int tot);

}  // namespace plovena::controle
