#include "commands/inspect/controle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "document/regel.h"
#include "document/tekenset.h"

namespace plovena {

namespace {

constexpr std::size_t kGeen = static_cast<std::size_t>(-1);
constexpr std::size_t kLangsteRegel = 255;
constexpr std::size_t kCitaat = 24;  // longest piece of a line quoted in a finding

constexpr bool IsBlank(char c) noexcept { return static_cast<unsigned char>(c) <= 32; }

// One line taken apart as GEDCOM writes it: level, an optional cross-reference id, tag, value,
// separated by spaces. Views into the line. Unlike the program's accessors this reads the
// whole level, so that "10" is level ten and "1NAME" no level at all.
struct Delen {
  bool leeg = false;         // blanks only (a Ctrl-Z counts as a blank)
  bool voorloop = false;     // blanks before the level
  bool niveauGetal = false;  // the level is digits only
  int niveau = -1;
  std::string_view niveauTekst;
  std::string_view id;  // "@I1@", or empty
  std::string_view tag;
  std::string_view waarde;  // after the one space behind the tag; trailing blanks left out
};

Delen Ontleed(std::string_view regel) noexcept {
  Delen d;
  std::size_t b = 0;
  while (b < regel.size() && IsBlank(regel[b])) ++b;
  std::size_t e = regel.size();
  while (e > b && IsBlank(regel[e - 1])) --e;
  if (b == e) {
    d.leeg = true;
    return d;
  }
  d.voorloop = b > 0;
  const std::string_view t = regel.substr(b, e - b);
  std::size_t pos = std::min(t.find(' '), t.size());
  d.niveauTekst = t.substr(0, pos);
  d.niveauGetal = true;
  int n = 0;
  for (char c : d.niveauTekst) {
    if (c < '0' || c > '9') {
      d.niveauGetal = false;
      break;
    }
    if (n < 1000000) n = n * 10 + (c - '0');
  }
  if (d.niveauGetal) d.niveau = n;
  // Several spaces between the parts are read as one: the part is what matters here.
  auto woord = [&t, &pos]() {
    while (pos < t.size() && t[pos] == ' ') ++pos;
    const std::size_t eind = std::min(t.find(' ', pos), t.size());
    const std::string_view w = t.substr(pos, eind - pos);
    pos = eind;
    return w;
  };
  std::string_view w = woord();
  if (w.size() >= 3 && w.front() == '@' && w.back() == '@') {
    d.id = w;
    w = woord();
  }
  d.tag = w;
  if (pos < t.size()) d.waarde = t.substr(pos + 1);
  return d;
}

// A value that is exactly one pointer: @, at least one character that is no @, @.
bool IsVerwijzing(std::string_view w) noexcept {
  return w.size() >= 3 && w.front() == '@' && w.back() == '@' && w.find('@', 1) == w.size() - 1;
}

// The tags whose value, when it is exactly @...@, points to a record. SNOTE is GEDCOM 7.0's
// shared note; no earlier version has the tag, so it costs nothing there.
bool IsVerwijzingsTag(std::string_view tag) noexcept {
  static constexpr std::string_view kTags[] = {"FAMC", "FAMS", "HUSB", "WIFE", "CHIL", "SOUR",
                                               "NOTE", "OBJE", "REPO", "SUBM", "SUBN", "ASSO",
                                               "ALIA", "ANCI", "DESI", "SNOTE"};
  if (tag.size() != 4 && tag.size() != 5) return false;
  for (std::string_view k : kTags)
    if (GelijkHoofd(tag, k)) return true;
  return false;
}

// Ids compare with a to z folded: a pointer that differs from its record only in case still
// finds it (and gets a warning).
std::uint64_t HashHoofd(std::string_view s) noexcept {
  std::uint64_t h = 1469598103934665603u;
  for (char c : s) h = (h ^ static_cast<unsigned char>(HoofdLetter(c))) * 1099511628211u;
  return h ^ (h >> 29);
}
bool GelijkZonderHoofd(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (HoofdLetter(a[i]) != HoofdLetter(b[i])) return false;
  return true;
}

// The record ids by their folded hash, open addressing over one array: a lookup touches one
// slot and, only when the hashes agree, the id itself. A node per record and a visit to the
// document's bytes for every candidate made the pointer walk three times slower.
class IdTabel {
 public:
  // The entry of an id equal to id, or kGeen; ids(k) gives entry k's id.
  template <class Ids>
  std::size_t Zoek(std::string_view id, std::uint64_t h, const Ids& ids) const {
    if (plekken_.empty()) return kGeen;
    for (std::size_t p = h & (plekken_.size() - 1);; p = (p + 1) & (plekken_.size() - 1)) {
      const Plek& plek = plekken_[p];
      if (plek.entry == 0) return kGeen;
      if (plek.hash == h && GelijkZonderHoofd(ids(plek.entry - 1), id)) return plek.entry - 1;
    }
  }
  // Adds an entry that Zoek did not find.
  void VoegToe(std::uint64_t h, std::size_t entry) {
    if (2 * (gevuld_ + 1) > plekken_.size()) Groei();
    Zet(h, static_cast<std::uint32_t>(entry + 1));
    ++gevuld_;
  }

 private:
  struct Plek {
    std::uint64_t hash = 0;
    std::uint32_t entry = 0;  // entry + 1; 0: free
  };
  void Zet(std::uint64_t h, std::uint32_t entry) {
    std::size_t p = h & (plekken_.size() - 1);
    while (plekken_[p].entry != 0) p = (p + 1) & (plekken_.size() - 1);
    plekken_[p] = {h, entry};
  }
  void Groei() {
    std::vector<Plek> oud(std::max<std::size_t>(1024, 2 * plekken_.size()));
    oud.swap(plekken_);
    for (const Plek& p : oud)
      if (p.entry != 0) Zet(p.hash, p.entry);
  }
  std::vector<Plek> plekken_;
  std::size_t gevuld_ = 0;
};

enum class Soort : std::uint8_t { Persoon, Gezin, Ander };

struct Record {
  std::string_view id;  // as written on the record line
  std::size_t regel;
  Soort soort;
};

// Which bytes a line may hold, from the character set the file declares. The program's display
// guesses where the file is silent; a check can only hold a file to what it says, so a file
// without 1 CHAR (or with a name no program agrees on) gets no byte check, and IBM PC and
// Macintosh give every byte a character.
enum class Bytecontrole { Geen, Utf8, Ascii, Ansel, Windows1252 };

std::string_view Naam(Bytecontrole b) {
  switch (b) {
    case Bytecontrole::Utf8:
      return "UTF-8";
    case Bytecontrole::Ascii:
      return "ASCII";
    case Bytecontrole::Ansel:
      return "ANSEL";
    case Bytecontrole::Windows1252:
      return "ANSI (Windows-1252)";
    case Bytecontrole::Geen:
      break;
  }
  return "";
}

using Bytetabel = std::array<bool, 256>;  // true: no character in the set

const Bytetabel& OngeldigeBytes(Bytecontrole b) {
  static const Bytetabel ascii = [] {
    Bytetabel t{};
    for (int i = 0x80; i < 0x100; ++i) t[i] = true;
    return t;
  }();
  static const Bytetabel ansel = [] {
    // The spacing characters and combining marks of ANSEL with GEDCOM's additions; the rest
    // of the upper half is unassigned.
    Bytetabel t{};
    for (int i = 0x80; i < 0x100; ++i) t[i] = true;
    for (int i = 0xA1; i <= 0xC8; ++i) t[i] = false;
    t[0xAF] = t[0xBB] = true;
    t[0xCD] = t[0xCE] = t[0xCF] = false;
    for (int i = 0xE0; i <= 0xFB; ++i) t[i] = false;
    t[0xFE] = false;
    return t;
  }();
  static const Bytetabel windows1252 = [] {
    Bytetabel t{};
    t[0x81] = t[0x8D] = t[0x8F] = t[0x90] = t[0x9D] = true;
    return t;
  }();
  return b == Bytecontrole::Ansel ? ansel : b == Bytecontrole::Windows1252 ? windows1252 : ascii;
}

std::size_t EersteOngeldigeByte(std::string_view s, Bytecontrole b) noexcept {
  if (b == Bytecontrole::Geen) return kGeen;
  if (b == Bytecontrole::Utf8) return EersteOngeldigeUtf8(s);
  const Bytetabel& t = OngeldigeBytes(b);
  for (std::size_t i = 0; i < s.size(); ++i)
    if (t[static_cast<unsigned char>(s[i])]) return i;
  return kGeen;
}

// Characters of a line: code points in UTF-8, bytes in the single-byte sets.
std::size_t Tekens(std::string_view s, bool utf8) noexcept {
  if (!utf8) return s.size();
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string_view VersieNaam(GedcomVersie v) {
  switch (v) {
    case GedcomVersie::V55:
      return "GEDCOM 5.5";
    case GedcomVersie::V551:
      return "GEDCOM 5.5.1";
    case GedcomVersie::V555:
      return "GEDCOM 5.5.5";
    case GedcomVersie::V70:
      return "GEDCOM 7.0";
    case GedcomVersie::Onbekend:
      break;
  }
  return "GEDCOM";
}

// A piece of the line for a finding: cut short, in quotes.
std::string Citaat(std::string_view s) {
  std::string c = "\"";
  c += s.size() > kCitaat ? s.substr(0, kCitaat) : s;
  if (s.size() > kCitaat) c += "...";
  c += '"';
  return c;
}

std::string Hex(unsigned char b) {
  static constexpr char kCijfers[] = "0123456789ABCDEF";
  std::string h = "0x";
  h += kCijfers[b >> 4];
  h += kCijfers[b & 0x0F];
  return h;
}

// What the header declares: the version under 1 GEDC, and the character set of 1 CHAR.
struct Kop {
  GedcomVersie versie = GedcomVersie::Onbekend;
  bool heeftChar = false;
  std::string_view charWaarde;
};

Kop LeesKop(const Regellijst& regels) {
  Kop k;
  bool inGedc = false;
  for (std::size_t i = 1; i < regels.Count(); ++i) {
    const Delen d = Ontleed(regels[i]);
    if (d.leeg || !d.niveauGetal) continue;
    if (d.niveau == 0) break;
    if (d.niveau == 1) {
      inGedc = GelijkHoofd(d.tag, "GEDC");
      if (GelijkHoofd(d.tag, "CHAR")) {
        k.heeftChar = true;
        k.charWaarde = Trim(d.waarde);
      }
    } else if (d.niveau == 2 && inGedc && GelijkHoofd(d.tag, "VERS")) {
      const std::string_view v = Trim(d.waarde);
      if (v == "5.5")
        k.versie = GedcomVersie::V55;
      else if (v == "5.5.1")
        k.versie = GedcomVersie::V551;
      else if (v == "5.5.5")
        k.versie = GedcomVersie::V555;
      else if (v.starts_with("7."))
        k.versie = GedcomVersie::V70;
    }
  }
  return k;
}

Bytecontrole KiesBytecontrole(const Werkbestand& wb, const Kop& kop) {
  // UTF-16 files are held as UTF-8 and a damaged one does not open; 7.0 is UTF-8 by definition.
  if (wb.codering != Codering::Bytes || kop.versie == GedcomVersie::V70) return Bytecontrole::Utf8;
  if (!kop.heeftChar) return Bytecontrole::Geen;
  const std::optional<Tekenset> t = GenoemdeTekenset(kop.charWaarde);
  if (!t) return Bytecontrole::Geen;
  switch (*t) {
    case Tekenset::Utf8:
      return Bytecontrole::Utf8;
    case Tekenset::Ascii:
      return Bytecontrole::Ascii;
    case Tekenset::Ansel:
      return Bytecontrole::Ansel;
    case Tekenset::Windows1252:
      return Bytecontrole::Windows1252;
    case Tekenset::Cp437:
    case Tekenset::MacRoman:
      break;
  }
  return Bytecontrole::Geen;
}

// A family link as one side states it: FAMS/FAMC in the person, HUSB/WIFE/CHIL in the family.
enum class Band : std::uint8_t { Fams, Famc, Husb, Wife, Chil };

struct Koppeling {
  std::uint32_t persoon;  // index into the records
  std::uint32_t gezin;
  Band band;
  std::size_t regel;
  bool AlsKind() const { return band == Band::Famc || band == Band::Chil; }
  bool VanGezin() const { return band == Band::Husb || band == Band::Wife || band == Band::Chil; }
};

std::string_view BandTag(Band b) {
  static constexpr std::string_view kTags[] = {"FAMS", "FAMC", "HUSB", "WIFE", "CHIL"};
  return kTags[static_cast<int>(b)];
}

class Controleur {
 public:
  Controleur(const Werkbestand& wb, Voortgang& v) : wb_(wb), v_(v) {}

  Controle Voer() {
    const Kop kop = LeesKop(wb_);
    c_.versie = kop.versie;
    zeven_ = kop.versie == GedcomVersie::V70;
    bytes_ = KiesBytecontrole(wb_, kop);
    utf8_ = bytes_ == Bytecontrole::Utf8 || wb_.codering != Codering::Bytes;

    if (wb_.Leeg()) {
      Fout(0, "het bestand is leeg: er is geen 0 HEAD en geen 0 TRLR.");
    } else {
      EerstePas(kop);
      TweedePas();
      Wederzijds();
    }
    std::stable_sort(c_.bevindingen.begin(), c_.bevindingen.end(),
                     [](const Bevinding& a, const Bevinding& b) {
                       return a.regel != b.regel ? a.regel < b.regel : a.ernst < b.ernst;
                     });
    return std::move(c_);
  }

 private:
  void Fout(std::size_t regel, std::string tekst) {
    c_.bevindingen.push_back({regel, Ernst::Fout, std::move(tekst)});
    ++c_.fouten;
  }
  void Waarschuwing(std::size_t regel, std::string tekst) {
    c_.bevindingen.push_back({regel, Ernst::Waarschuwing, std::move(tekst)});
    ++c_.waarschuwingen;
  }
  // The two passes are one walk of twice the lines for the bar.
  void Stap(std::size_t index) { StapRegel(v_, index, 2 * wb_.Count()); }

  void EerstePas(const Kop& kop) {
    const std::size_t n = wb_.Count();
    int vorigNiveau = -1;
    std::size_t trlr = kGeen;
    bool naTrlrGemeld = false;
    std::size_t record = kGeen;  // the last level-0 line
    std::string_view recordId, recordTag;
    bool recordMetTekst = false;

    for (std::size_t i = 0; i < n; ++i) {
      Stap(i);
      const std::string_view regel = wb_[i];
      const Delen d = Ontleed(regel);
      if (d.leeg) {
        // A Ctrl-Z on the last line is the end-of-file mark of old DOS programs, no line.
        const bool eindteken = i + 1 == n && regel.find('\x1A') != std::string_view::npos;
        if (!eindteken) Waarschuwing(i, "lege regel.");
        if (i == 0) Fout(0, "het bestand begint niet met 0 HEAD.");
        continue;
      }
      const bool isHead = d.niveauGetal && d.niveau == 0 && d.id.empty() && GelijkHoofd(d.tag, "HEAD");
      if (i == 0) {
        if (!isHead)
          Fout(0, "het bestand begint niet met 0 HEAD.");
        else if (!kop.heeftChar && !zeven_)
          Waarschuwing(0, "de kop noemt geen tekenset (1 CHAR).");
      }
      if (trlr != kGeen && !naTrlrGemeld) {
        Fout(i, "na 0 TRLR op regel " + std::to_string(trlr + 1) + " volgen nog regels.");
        naTrlrGemeld = true;
      }
      if (d.voorloop) Waarschuwing(i, "spaties of tabs voor het niveau.");
      if (const std::size_t p = EersteOngeldigeByte(regel, bytes_); p != kGeen) {
        Fout(i, "byte " + Hex(static_cast<unsigned char>(regel[p])) + " op positie " + std::to_string(p + 1) +
                    " is geen teken in de tekenset " + std::string(Naam(bytes_)) + ".");
      }
      if (!zeven_ && regel.size() > kLangsteRegel) {
        // A file that names no set is counted as the display reads it: UTF-8 where it is valid.
        const std::size_t tekens = Tekens(regel, utf8_ || (!kop.heeftChar && IsGeldigUtf8(regel)));
        if (tekens > kLangsteRegel)
          Waarschuwing(i, "de regel is " + std::to_string(tekens) + " tekens lang; " +
                              std::string(VersieNaam(c_.versie)) + " staat hoogstens 255 tekens toe.");
      }
      if (!d.niveauGetal) {
        Fout(i, "het niveau " + Citaat(d.niveauTekst) + " is geen getal.");
        continue;
      }
      if (vorigNiveau >= 0 && d.niveau > vorigNiveau + 1)
        Fout(i, "niveau " + std::to_string(d.niveau) + " na niveau " + std::to_string(vorigNiveau) +
                    ": een regel ligt hoogstens 1 niveau dieper dan de regel erboven.");
      vorigNiveau = d.niveau;
      if (d.tag.empty()) {
        Fout(i, "na het niveau ontbreekt de tag.");
        if (d.niveau == 0) record = kGeen;
        continue;
      }

      if (d.niveau == 0) {
        record = i;
        recordId = d.id;
        recordTag = d.tag;
        // A record line carries text when it has a value: only NOTE records (SNOTE in 7.0) are
        // meant to, but text on any level-0 line is text that CONT and CONC may carry on. A
        // NOTE record may also start its text on the CONT below an empty record line.
        recordMetTekst = !d.waarde.empty() ||
                         (!d.id.empty() && (GelijkHoofd(d.tag, "NOTE") || GelijkHoofd(d.tag, "SNOTE")));
        if (GelijkHoofd(d.tag, "TRLR") && trlr == kGeen) trlr = i;
        if (!d.id.empty()) {
          NieuwRecord(d, i);
        } else if (!zeven_ && HeeftIdNodig(d)) {
          // 7.0 lets a record that nothing points to go without an id.
          Fout(i, "het record " + std::string(d.tag) +
                      " heeft geen id (zoals @X1@), dus niets kan ernaar verwijzen.");
        }
      } else if (d.niveau == 1 && record != kGeen && !recordMetTekst &&
                 (GelijkHoofd(d.tag, "CONT") || GelijkHoofd(d.tag, "CONC"))) {
        std::string ouder = "0 ";
        if (!recordId.empty()) (ouder += recordId) += ' ';
        ouder += HoofdLetters(recordTag);
        Fout(i, HoofdLetters(d.tag) + " zet een tekst voort, maar regel " + std::to_string(record + 1) +
                    " (" + ouder + ") heeft geen tekst.");
      }
    }
    if (trlr == kGeen) Fout(n - 1, "het bestand eindigt niet met 0 TRLR.");
  }

  static bool HeeftIdNodig(const Delen& d) {
    static constexpr std::string_view kSoorten[] = {"INDI", "FAM", "SOUR", "REPO", "OBJE", "SUBM"};
    for (std::string_view s : kSoorten)
      if (GelijkHoofd(d.tag, s)) return true;
    return GelijkHoofd(d.tag, "NOTE") && d.waarde.empty();
  }

  auto Id() const {
    return [this](std::size_t k) { return records_[k].id; };
  }

  void NieuwRecord(const Delen& d, std::size_t i) {
    const Soort soort = GelijkHoofd(d.tag, "INDI")  ? Soort::Persoon
                        : GelijkHoofd(d.tag, "FAM") ? Soort::Gezin
                                                    : Soort::Ander;
    // Every record line with an id gets an entry, a second one with the same id too, so that
    // the second pass can count its way to the record it is in.
    records_.push_back({d.id, i, soort});
    const std::uint64_t h = HashHoofd(d.id);
    const std::size_t eerst = ids_.Zoek(d.id, h, Id());
    if (eerst == kGeen) {
      ids_.VoegToe(h, records_.size() - 1);
    } else {
      const Record& eerder = records_[eerst];
      Fout(i, "het id " + std::string(d.id) + " is al gebruikt door het record op regel " +
                  std::to_string(eerder.regel + 1) + ".");
    }
  }

  void TweedePas() {
    const std::size_t n = wb_.Count();
    std::size_t volgende = 0;  // the next entry of records_
    std::size_t record = kGeen;
    for (std::size_t i = 0; i < n; ++i) {
      Stap(n + i);
      const Delen d = Ontleed(wb_[i]);
      if (d.leeg || !d.niveauGetal || d.tag.empty()) {
        if (!d.leeg && d.niveau == 0) record = kGeen;
        continue;
      }
      if (d.niveau == 0) {
        record = d.id.empty() ? kGeen : volgende++;
        continue;
      }
      if (!IsVerwijzing(d.waarde) || !IsVerwijzingsTag(d.tag)) continue;
      const std::size_t gevonden = ids_.Zoek(d.waarde, HashHoofd(d.waarde), Id());
      if (gevonden == kGeen) {
        if (!(zeven_ && d.waarde == "@VOID@")) {
          Fout(i, "verwijzing naar " + std::string(d.waarde) + ", maar er is geen record " +
                      std::string(d.waarde) + ".");
        }
        continue;
      }
      const Record& doel = records_[gevonden];
      if (d.waarde != doel.id) {
        Waarschuwing(i, "verwijzing " + std::string(d.waarde) + " is anders geschreven dan het record " +
                            std::string(doel.id) + " (hoofdletters en kleine letters).");
      }
      if (d.niveau == 1 && record != kGeen) Koppel(d, i, record, static_cast<std::uint32_t>(gevonden));
    }
  }

  void Koppel(const Delen& d, std::size_t i, std::size_t record, std::uint32_t doel) {
    const Soort hier = records_[record].soort;
    const Soort daar = records_[doel].soort;
    const auto r = static_cast<std::uint32_t>(record);
    if (hier == Soort::Persoon) {
      const bool fams = GelijkHoofd(d.tag, "FAMS");
      if (!fams && !GelijkHoofd(d.tag, "FAMC")) return;
      if (daar != Soort::Gezin) {
        Waarschuwing(i, HoofdLetters(d.tag) + " verwijst naar " + std::string(d.waarde) +
                            ", maar dat record is geen gezin (FAM).");
        return;
      }
      koppelingen_.push_back({r, doel, fams ? Band::Fams : Band::Famc, i});
    } else if (hier == Soort::Gezin) {
      Band band;
      if (GelijkHoofd(d.tag, "HUSB"))
        band = Band::Husb;
      else if (GelijkHoofd(d.tag, "WIFE"))
        band = Band::Wife;
      else if (GelijkHoofd(d.tag, "CHIL"))
        band = Band::Chil;
      else
        return;
      if (daar != Soort::Persoon) {
        Waarschuwing(i, HoofdLetters(d.tag) + " verwijst naar " + std::string(d.waarde) +
                            ", maar dat record is geen persoon (INDI).");
        return;
      }
      koppelingen_.push_back({doel, r, band, i});
    }
  }

  // Each link one side states must be stated back by the other: a spouse (FAMS against HUSB or
  // WIFE) and a child (FAMC against CHIL) apart.
  void Wederzijds() {
    std::sort(koppelingen_.begin(), koppelingen_.end(), [](const Koppeling& a, const Koppeling& b) {
      if (a.persoon != b.persoon) return a.persoon < b.persoon;
      if (a.gezin != b.gezin) return a.gezin < b.gezin;
      return a.AlsKind() < b.AlsKind();
    });
    for (std::size_t a = 0; a < koppelingen_.size();) {
      std::size_t b = a;
      bool vanPersoon = false, vanGezin = false;
      for (; b < koppelingen_.size() && koppelingen_[b].persoon == koppelingen_[a].persoon &&
             koppelingen_[b].gezin == koppelingen_[a].gezin &&
             koppelingen_[b].AlsKind() == koppelingen_[a].AlsKind();
           ++b) {
        (koppelingen_[b].VanGezin() ? vanGezin : vanPersoon) = true;
      }
      if (vanPersoon != vanGezin) {
        for (std::size_t k = a; k < b; ++k) MeldEenzijdig(koppelingen_[k]);
      }
      a = b;
    }
  }

  void MeldEenzijdig(const Koppeling& k) {
    const std::string persoon(records_[k.persoon].id);
    const std::string gezin(records_[k.gezin].id);
    const std::string tag(BandTag(k.band));
    switch (k.band) {
      case Band::Fams:
        Waarschuwing(k.regel, "de persoon noemt gezin " + gezin +
                                  " (FAMS), maar dat gezin noemt de persoon niet als HUSB of WIFE.");
        break;
      case Band::Famc:
        Waarschuwing(k.regel, "de persoon noemt gezin " + gezin +
                                  " (FAMC), maar dat gezin noemt de persoon niet als CHIL.");
        break;
      case Band::Husb:
      case Band::Wife:
      case Band::Chil:
        Waarschuwing(k.regel, "het gezin noemt " + persoon + " als " + tag +
                                  ", maar die persoon noemt het gezin niet als " +
                                  (k.band == Band::Chil ? "FAMC." : "FAMS."));
        break;
    }
  }

  const Werkbestand& wb_;
  Voortgang& v_;
  Controle c_;
  bool zeven_ = false;
  bool utf8_ = false;
  Bytecontrole bytes_ = Bytecontrole::Geen;
  std::vector<Record> records_;
  IdTabel ids_;
  std::vector<Koppeling> koppelingen_;
};

}  // namespace

Controle ControleerBestand(const Werkbestand& wb, Voortgang& v) { return Controleur(wb, v).Voer(); }

std::string Samenvatting(const Controle& c) {
  return std::to_string(c.fouten) + " fouten, " + std::to_string(c.waarschuwingen) + " waarschuwingen";
}

std::string RapportRegel(const Bevinding& b) {
  return "Regel " + std::to_string(b.regel + 1) + ": " + b.tekst;
}

Resultaat BestandControleren(Toestand& t, Omgeving& o) {
  VoortgangsVenster venster(o.Balk(), "Voortgang bestand controleren", 40);
  const Controle c = ControleerBestand(t.werkbestand, o.Balk());
  venster.Verberg();
  if (c.bevindingen.empty())
    return Resultaat::Bericht(BerichtSoort::Informatie, std::string(kGeenBevindingen));

  RapportBouwer rapport(o, c.bevindingen.size() + 1);
  std::vector<std::size_t> regels;
  regels.reserve(c.bevindingen.size() + 1);
  rapport.Regel(Samenvatting(c));
  regels.push_back(Resultaat::kGeenRegel);
  for (const Bevinding& b : c.bevindingen) {
    rapport.Regel(RapportRegel(b));
    regels.push_back(b.regel);
  }
  Resultaat r = rapport.Klaar(std::string(kControleKop));
  if (!o.StroomtRapport()) r.rapportRegels = std::move(regels);  // a printed report leads nowhere
  r.foutenGevonden = c.fouten > 0;
  return r;
}

}  // namespace plovena
