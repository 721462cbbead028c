// The tags each version defines, and the values the check holds to a version's rules: DATE, SEX,
// and which lines CONT and CONC may continue.

#include <array>
#include <cstdint>

#include "commands/inspect/controledelen.h"
#include "document/regel.h"

namespace plovena::controle {

namespace {

constexpr std::uint8_t A = VersieBit(GedcomVersie::V55), B = VersieBit(GedcomVersie::V551),
                       C = VersieBit(GedcomVersie::V555), D = VersieBit(GedcomVersie::V70);
constexpr std::uint8_t X = A | B | C;  // every 5.5.x
constexpr std::uint8_t ALLE = X | D;
constexpr std::uint8_t X1 = B | C;      // 5.5.1 and 5.5.5
constexpr std::uint8_t NIEUW = X1 | D;  // from 5.5.1 on

struct TagRij {
  std::string_view tag;
  std::uint8_t versies;
  Rol rol = Rol::Anders;
  bool tekst = false;
  bool vast = false;
};

// Every tag of 5.5, 5.5.1, 5.5.5 and 7.0 with the versions that define it. 5.5.5 is taken to know
// every tag of 5.5.1; a file that declares no version is held to the union of the 5.5.x columns.
constexpr TagRij kTags[] = {
    {"ABBR", ALLE},   {"ADDR", ALLE, Rol::Anders, true},
    {"ADOP", ALLE},   {"ADR1", ALLE},
    {"ADR2", ALLE},   {"ADR3", NIEUW},
    {"AFN", X},       {"AGE", ALLE, Rol::Anders, false, true},
    {"AGNC", ALLE},   {"ALIA", ALLE},
    {"ANCE", X},      {"ANCI", ALLE},
    {"ANUL", ALLE},   {"ASSO", ALLE},
    {"AUTH", ALLE, Rol::Anders, true},
    {"BAPL", ALLE},   {"BAPM", ALLE},
    {"BARM", ALLE},   {"BASM", ALLE},
    {"BIRT", ALLE},   {"BLES", ALLE},
    {"BLOB", X, Rol::Anders, true},      {"BURI", ALLE},
    {"CALN", ALLE},   {"CAST", ALLE},
    {"CAUS", ALLE},   {"CENS", ALLE},
    {"CHAN", ALLE},   {"CHAR", X, Rol::Char, false, true},
    {"CHIL", ALLE, Rol::Chil},
    {"CHR", ALLE},    {"CHRA", ALLE},
    {"CITY", ALLE},   {"CONC", X, Rol::Conc},
    {"CONF", ALLE},   {"CONL", ALLE},
    {"CONT", ALLE, Rol::Cont},
    {"COPR", ALLE, Rol::Anders, true},
    {"CORP", ALLE},   {"CREA", D},
    {"CREM", ALLE},   {"CROP", D},
    {"CTRY", ALLE},   {"DATA", ALLE},
    {"DATE", ALLE, Rol::Date, false, true},
    {"DEAT", ALLE},   {"DESC", X},
    {"DESI", ALLE},   {"DEST", ALLE},
    {"DIV", ALLE},    {"DIVF", ALLE},
    {"DSCR", ALLE, Rol::Anders, true},
    {"EDUC", ALLE},   {"EMAI", X1},
    {"EMAIL", NIEUW}, {"EMIG", ALLE},
    {"ENDL", ALLE},   {"ENGA", ALLE},
    {"EVEN", ALLE},   {"EXID", D},
    {"FACT", NIEUW},  {"FAM", ALLE, Rol::Fam},
    {"FAMC", ALLE, Rol::Famc},
    {"FAMF", X},      {"FAMS", ALLE, Rol::Fams},
    {"FAX", NIEUW},   {"FCOM", ALLE},
    {"FILE", ALLE},   {"FONE", X1},
    {"FORM", ALLE, Rol::Form, false, true},
    {"GEDC", ALLE, Rol::Gedc},
    {"GIVN", ALLE},   {"GRAD", ALLE},
    {"HEAD", ALLE, Rol::Head},
    {"HEIGHT", D},    {"HUSB", ALLE, Rol::Husb},
    {"IDNO", ALLE},   {"IMMI", ALLE},
    {"INDI", ALLE, Rol::Indi},
    {"INIL", D},      {"LANG", ALLE, Rol::Anders, false, true},
    {"LATI", NIEUW, Rol::Anders, false, true},
    {"LEFT", D},      {"LEGA", X},
    {"LONG", NIEUW, Rol::Anders, false, true},
    {"MAP", NIEUW},   {"MARB", ALLE},
    {"MARC", ALLE},   {"MARL", ALLE},
    {"MARR", ALLE},   {"MARS", ALLE},
    {"MEDI", ALLE},   {"MIME", D, Rol::Anders, false, true},
    {"NAME", ALLE},   {"NATI", ALLE},
    {"NATU", ALLE},   {"NCHI", ALLE},
    {"NICK", ALLE},   {"NMR", ALLE},
    {"NO", D},        {"NOTE", ALLE, Rol::Note, true},
    {"NPFX", ALLE},   {"NSFX", ALLE},
    {"OBJE", ALLE},   {"OCCU", ALLE},
    {"ORDI", X},      {"ORDN", ALLE},
    {"PAGE", ALLE},   {"PEDI", ALLE, Rol::Anders, false, true},
    {"PHON", ALLE},   {"PHRASE", D, Rol::Anders, true},
    {"PLAC", ALLE},   {"POST", ALLE},
    {"PROB", ALLE},   {"PROP", ALLE},
    {"PUBL", ALLE, Rol::Anders, true},
    {"QUAY", ALLE, Rol::Anders, false, true},
    {"REFN", ALLE},   {"RELA", X},
    {"RELI", ALLE},   {"REPO", ALLE},
    {"RESI", ALLE},   {"RESN", ALLE, Rol::Anders, false, true},
    {"RETI", ALLE},   {"RFN", X},
    {"RIN", X},       {"ROLE", ALLE},
    {"ROMN", X1},     {"SCHMA", D},
    {"SDATE", D, Rol::Anders, false, true},
    {"SEX", ALLE, Rol::Sex, false, true},
    {"SLGC", ALLE},   {"SLGS", ALLE},
    {"SNOTE", D, Rol::Note, true},
    {"SOUR", ALLE, Rol::Sour, true},
    {"SPFX", ALLE},   {"SSN", ALLE},
    {"STAE", ALLE},   {"STAT", ALLE},
    {"SUBM", ALLE, Rol::Subm},
    {"SUBN", X},      {"SURN", ALLE},
    {"TAG", D},       {"TEMP", ALLE},
    {"TEXT", ALLE, Rol::Anders, true},
    {"TIME", ALLE, Rol::Anders, false, true},
    {"TITL", ALLE, Rol::Anders, true},
    {"TOP", D},       {"TRAN", D},
    {"TRLR", ALLE, Rol::Trlr},
    {"TYPE", ALLE},   {"UID", D},
    {"VERS", ALLE, Rol::Vers, false, true},
    {"WIDTH", D},     {"WIFE", ALLE, Rol::Wife},
    {"WILL", ALLE},   {"WWW", NIEUW},
};

constexpr TagInfo Info(const TagRij& r) { return {r.versies, r.rol, r.tekst, r.vast}; }

// The table as one hash of the tag's (at most eight) bytes; no standard tag is longer. It is
// built from fixed tags, so no file can lengthen a probe.
class Tagtabel {
 public:
  Tagtabel() {
    for (const TagRij& r : kTags) {
      std::uint64_t w = 0;
      for (std::size_t i = 0; i < r.tag.size(); ++i)
        w |= std::uint64_t{static_cast<unsigned char>(r.tag[i])} << (8 * i);
      std::size_t p = Plek(w);
      while (sleutels_[p] != 0) p = (p + 1) % kPlekken;
      sleutels_[p] = w;
      infos_[p] = Info(r);
    }
  }
  const TagInfo* Zoek(std::uint64_t w) const noexcept {
    for (std::size_t p = Plek(w);; p = (p + 1) % kPlekken) {
      if (sleutels_[p] == w) return &infos_[p];
      if (sleutels_[p] == 0) return nullptr;
    }
  }

 private:
  static constexpr std::size_t kPlekken = 1024;
  static std::size_t Plek(std::uint64_t w) noexcept { return (w * 0x9E3779B97F4A7C15u) >> 54; }
  std::array<std::uint64_t, kPlekken> sleutels_{};
  std::array<TagInfo, kPlekken> infos_{};
};

const Tagtabel& Tabel() {
  static const Tagtabel t;
  return t;
}

bool IsCijfer(char c) noexcept { return c >= '0' && c <= '9'; }
bool AlleCijfers(std::string_view s) noexcept {
  if (s.empty()) return false;
  for (char c : s)
    if (!IsCijfer(c)) return false;
  return true;
}

// ---- Dates ----------------------------------------------------------------------------------

enum class Kalender { Gregoriaans, Juliaans, Hebreeuws, Frans, Vrij };

constexpr std::string_view kMaanden[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::string_view kHebreeuws[] = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS",
                                           "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
constexpr std::string_view kFrans[] = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                                       "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};

// The words of a date value, one at a time. 7.0 separates them by exactly one space; 5.5.x
// readers take any run of spaces and any case.
class Woorden {
 public:
  Woorden(std::string_view t, bool streng) : t_(t), streng_(streng) {}
  bool Op() const noexcept { return p_ >= t_.size(); }
  // The next word without taking it; empty at the end.
  std::string_view Kijk() const noexcept {
    std::size_t e = p_;
    while (e < t_.size() && t_[e] != ' ') ++e;
    return t_.substr(p_, e - p_);
  }
  void Neem() noexcept {
    p_ += Kijk().size();
    if (p_ < t_.size()) {
      ++p_;  // the space
      if (!streng_)
        while (p_ < t_.size() && t_[p_] == ' ') ++p_;
      else if (p_ == t_.size() || t_[p_] == ' ')
        fout_ = true;  // a space too many, or one at the end
    }
  }
  // Takes the next word when it is w (in any case unless streng).
  bool Is(std::string_view w) noexcept {
    const std::string_view k = Kijk();
    if (!(streng_ ? k == w : GelijkHoofd(k, w))) return false;
    Neem();
    return true;
  }
  bool Fout() const noexcept { return fout_; }
  bool Streng() const noexcept { return streng_; }
  std::string_view Rest() const noexcept { return t_.substr(p_); }
  void Naar(std::size_t p) noexcept { p_ = p; }
  std::size_t Positie() const noexcept { return p_; }

 private:
  std::string_view t_;
  bool streng_;
  std::size_t p_ = 0;
  bool fout_ = false;
};

template <std::size_t N>
bool InLijst(std::string_view w, const std::string_view (&lijst)[N], bool streng) noexcept {
  for (std::string_view m : lijst)
    if (streng ? w == m : GelijkHoofd(w, m)) return true;
  return false;
}

bool IsMaand(std::string_view w, Kalender k, bool streng) noexcept {
  switch (k) {
    case Kalender::Gregoriaans:
      // 5.5.x files write Hebrew and French months without their calendar's escape, the torture
      // tests too; readers take them by their names.
      return InLijst(w, kMaanden, streng) ||
             (!streng && (InLijst(w, kHebreeuws, streng) || InLijst(w, kFrans, streng)));
    case Kalender::Juliaans:
      return InLijst(w, kMaanden, streng);
    case Kalender::Hebreeuws:
      return InLijst(w, kHebreeuws, streng);
    case Kalender::Frans:
      return InLijst(w, kFrans, streng);
    case Kalender::Vrij:
      return TagTekensGoed(w);
  }
  return false;
}

bool IsDag(std::string_view w) noexcept { return AlleCijfers(w) && w.size() <= 2; }

// 5.5.x: a year of up to four digits, in the Gregorian calendar also with the other year of a
// dual date (1815/16).
bool IsJaar55(std::string_view w, Kalender k) noexcept {
  const std::size_t streep = w.find('/');
  if (streep == std::string_view::npos) return AlleCijfers(w) && w.size() <= 4;
  // The other year is two digits; older programs write it whole (1637/1638).
  return k == Kalender::Gregoriaans && AlleCijfers(w.substr(0, streep)) && streep <= 4 &&
         AlleCijfers(w.substr(streep + 1)) && w.size() - streep - 1 >= 2 && w.size() - streep - 1 <= 4;
}

// One date of 5.5.x: [escape] [[day] month] year [B.C.].
bool Datum55(Woorden& w) noexcept {
  Kalender k = Kalender::Gregoriaans;
  if (w.Kijk().starts_with("@#")) {
    // The escape may hold a space (@#DFRENCH R@).
    const std::string_view rest = w.Rest();
    const std::size_t eind = rest.find('@', 2);
    if (eind == std::string_view::npos) return false;
    const std::string_view escape = rest.substr(0, eind + 1);
    if (GelijkHoofd(escape, "@#DGREGORIAN@"))
      k = Kalender::Gregoriaans;
    else if (GelijkHoofd(escape, "@#DJULIAN@"))
      k = Kalender::Juliaans;
    else if (GelijkHoofd(escape, "@#DHEBREW@"))
      k = Kalender::Hebreeuws;
    else if (GelijkHoofd(escape, "@#DFRENCH R@"))
      k = Kalender::Frans;
    else if (GelijkHoofd(escape, "@#DROMAN@") || GelijkHoofd(escape, "@#DUNKNOWN@"))
      k = Kalender::Vrij;
    else
      return false;
    w.Naar(w.Positie() + eind + 1);
    if (w.Op() || w.Rest().front() != ' ') return false;
    while (!w.Op() && w.Rest().front() == ' ') w.Naar(w.Positie() + 1);
  }
  if (k == Kalender::Vrij) {
    // Calendars without months GEDCOM names: any words up to a keyword that ends the date.
    bool iets = false;
    while (!w.Op() && !GelijkHoofd(w.Kijk(), "AND") && !GelijkHoofd(w.Kijk(), "TO") && w.Kijk().front() != '(') {
      w.Neem();
      iets = true;
    }
    return iets;
  }
  if (IsDag(w.Kijk())) {
    // A day, or a year of one or two digits.
    const std::size_t terug = w.Positie();
    w.Neem();
    if (IsMaand(w.Kijk(), k, false)) {
      w.Neem();
    } else {
      w.Naar(terug);
    }
  } else if (IsMaand(w.Kijk(), k, false)) {
    w.Neem();
  }
  if (!IsJaar55(w.Kijk(), k)) return false;
  w.Neem();
  if (k == Kalender::Gregoriaans || k == Kalender::Juliaans) {
    const std::string_view bc = w.Kijk();
    if (GelijkHoofd(bc, "B.C.") || GelijkHoofd(bc, "BC") || GelijkHoofd(bc, "(B.C.)")) w.Neem();
  }
  return true;
}

bool Frase(Woorden& w) noexcept {
  const std::string_view r = w.Rest();
  if (r.size() < 2 || r.front() != '(' || r.back() != ')') return false;
  w.Naar(w.Positie() + r.size());
  return true;
}

bool Waarde55(std::string_view t) noexcept {
  Woorden w(Trim(t), false);  // old programs align the day with a space in front
  if (Frase(w)) return true;
  if (w.Is("INT")) return Datum55(w) && Frase(w);
  if (w.Is("FROM")) {
    if (!Datum55(w)) return false;
    if (w.Is("TO") && !Datum55(w)) return false;
  } else if (w.Is("TO") || w.Is("BEF") || w.Is("AFT") || w.Is("ABT") || w.Is("CAL") || w.Is("EST")) {
    if (!Datum55(w)) return false;
  } else if (w.Is("BET")) {
    if (!Datum55(w) || !w.Is("AND") || !Datum55(w)) return false;
  } else if (!Datum55(w)) {
    return false;
  }
  return w.Op();
}

// One date of 7.0: [calendar D] [[day D] month D] year [D epoch].
bool Datum70(Woorden& w) noexcept {
  Kalender k = Kalender::Gregoriaans;
  bool epoch = true;  // BCE belongs to the Gregorian and Julian calendars
  if (w.Is("GREGORIAN")) {
  } else if (w.Is("JULIAN")) {
    k = Kalender::Juliaans;
  } else if (w.Is("HEBREW")) {
    k = Kalender::Hebreeuws;
    epoch = false;
  } else if (w.Is("FRENCH_R")) {
    k = Kalender::Frans;
    epoch = false;
  } else if (w.Kijk().starts_with('_') && TagTekensGoed(w.Kijk()) && !HeeftKleineLetter(w.Kijk())) {
    w.Neem();
    k = Kalender::Vrij;
  }
  auto maand = [k](std::string_view m) {
    if (m.starts_with('_')) return TagTekensGoed(m) && !HeeftKleineLetter(m);
    return k == Kalender::Vrij ? TagTekensGoed(m) && !HeeftKleineLetter(m) : IsMaand(m, k, true);
  };
  if (AlleCijfers(w.Kijk())) {
    const std::size_t terug = w.Positie();
    w.Neem();
    if (maand(w.Kijk())) {
      w.Neem();
    } else {
      w.Naar(terug);
    }
  } else if (maand(w.Kijk())) {
    w.Neem();
  }
  if (!AlleCijfers(w.Kijk())) return false;
  w.Neem();
  const std::string_view e = w.Kijk();
  if ((epoch && e == "BCE") || (e.starts_with('_') && TagTekensGoed(e) && !HeeftKleineLetter(e))) w.Neem();
  return true;
}

bool Waarde70(std::string_view t) noexcept {
  Woorden w(t, true);
  if (w.Is("FROM")) {
    if (!Datum70(w)) return false;
    if (w.Is("TO") && !Datum70(w)) return false;
  } else if (w.Is("TO") || w.Is("BEF") || w.Is("AFT") || w.Is("ABT") || w.Is("CAL") || w.Is("EST")) {
    if (!Datum70(w)) return false;
  } else if (w.Is("BET")) {
    if (!Datum70(w) || !w.Is("AND") || !Datum70(w)) return false;
  } else if (!Datum70(w)) {
    return false;
  }
  return w.Op() && !w.Fout();
}

}  // namespace

const TagInfo* ZoekTag(std::string_view tag) noexcept {
  // A NUL at the end would read as the zero fill: BIRT followed by a NUL is no BIRT.
  if (tag.empty() || tag.size() > 8 || tag.back() == '\0') return nullptr;
  std::uint64_t w = 0;
  for (std::size_t i = 0; i < tag.size(); ++i)
    w |= std::uint64_t{static_cast<unsigned char>(tag[i])} << (8 * i);
  return Tabel().Zoek(HoofdWoord(w));
}

const TagInfo* ZoekTagWoord(std::uint64_t woord) noexcept { return Tabel().Zoek(woord); }

const TagInfo* ZoekTagLetterlijk(std::string_view tag) noexcept {
  static const std::array<TagInfo, std::size(kTags)> infos = [] {
    std::array<TagInfo, std::size(kTags)> a{};
    for (std::size_t i = 0; i < std::size(kTags); ++i) a[i] = Info(kTags[i]);
    return a;
  }();
  for (std::size_t i = 0; i < std::size(kTags); ++i)
    if (GelijkHoofd(tag, kTags[i].tag)) return &infos[i];
  return nullptr;
}

bool TagTekensGoed(std::string_view tag) noexcept {
  for (char c : tag)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsCijfer(c) || c == '_')) return false;
  return !tag.empty();
}

bool HeeftKleineLetter(std::string_view tag) noexcept {
  for (char c : tag)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

namespace {

// The forms nearly every date takes, "12 MAR 1890" and "1890", also after ABT, BEF, AFT, EST or
// CAL, valid in every version: told without the grammar's walk.
bool GewoneDatum(std::string_view w) noexcept {
  if (w.size() > 4 && w[3] == ' ' &&
      (w.starts_with("ABT") || w.starts_with("BEF") || w.starts_with("AFT") || w.starts_with("EST") ||
       w.starts_with("CAL")))
    w.remove_prefix(4);
  auto jaar = [](std::string_view j) {
    return j.size() == 4 && IsCijfer(j[0]) && IsCijfer(j[1]) && IsCijfer(j[2]) && IsCijfer(j[3]);
  };
  if (w.size() == 4) return jaar(w);
  std::size_t dag = 0;
  while (dag < w.size() && dag < 2 && IsCijfer(w[dag])) ++dag;
  if (dag == 0 || w.size() != dag + 9 || w[dag] != ' ' || w[dag + 4] != ' ') return false;
  const std::string_view maand = w.substr(dag + 1, 3);
  bool gevonden = false;
  for (std::string_view m : kMaanden) gevonden = gevonden || m == maand;
  return gevonden && jaar(w.substr(dag + 5));
}

}  // namespace

bool GeldigeDatum(std::string_view waarde, GedcomVersie v) noexcept {
  if (waarde.empty() || GewoneDatum(waarde)) return true;
  return v == GedcomVersie::V70 ? Waarde70(waarde) : Waarde55(waarde);
}

bool GeldigGeslacht(std::string_view waarde, GedcomVersie v) noexcept {
  if (waarde.empty()) return true;
  if (v == GedcomVersie::V70) return waarde == "M" || waarde == "F" || waarde == "X" || waarde == "U";
  if (waarde.size() != 1) return false;
  const char c = HoofdLetter(waarde[0]);
  return c == 'M' || c == 'F' || c == 'U';
}

bool Voortzetbaar(const TagInfo* info, std::string_view tag, std::string_view waarde) noexcept {
  if (IsVerwijzing(waarde)) return false;
  if (tag.starts_with('_')) return true;  // an own tag: its maker knows
  if (info && info->tekst) return true;
  if (waarde.empty()) return false;
  return !info || (!info->vast && info->rol != Rol::Cont && info->rol != Rol::Conc);
}

}  // namespace plovena::controle
