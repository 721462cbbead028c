// The repair itself: every finding turned into edits of the lines it names (first pass over
// the findings), then all edits applied in one pass over the document.
//
// The check reads every line through controle::Ontleed; the repair reads the lines it changes
// the same way, so that what the check names is exactly what is rewritten.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

#include "commands/bewerken.h"
#include "commands/correct/herstellen.h"
#include "commands/inspect/controledelen.h"
#include "document/regel.h"
#include "document/tekenset.h"

namespace plovena {

namespace {

using S = BevindingSoort;
using controle::Delen;
using controle::IsBlank;
using controle::Ontleed;

constexpr std::uint32_t kGeen = Bevinding::kGeen;
constexpr std::size_t kLangsteRegel = 255;
constexpr std::string_view kVersie = "5.5.1";  // what a header without a version is given

std::uint32_t U32(std::size_t n) { return static_cast<std::uint32_t>(n); }
std::size_t Plek(std::string_view regel, std::string_view deel) {
  return static_cast<std::size_t>(deel.data() - regel.data());
}

bool ZelfdeId(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (HoofdLetter(a[i]) != HoofdLetter(b[i])) return false;
  return true;
}

// An id as a key: a to z folded, and (los) without its spaces, for the pointer that differs from
// its record only so.
std::uint64_t IdSleutel(std::string_view id, bool los) noexcept {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (char c : id) {
    if (los && c == ' ') continue;
    h = (h ^ static_cast<unsigned char>(HoofdLetter(c))) * 0x100000001b3u;
  }
  return h;
}
// a to z folded, for ordered lookups.
bool KleinerHoofd(std::string_view a, std::string_view b) noexcept {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(HoofdLetter(x)) < static_cast<unsigned char>(HoofdLetter(y));
  });
}
struct HoofdOrde {
  bool operator()(std::string_view a, std::string_view b) const noexcept { return KleinerHoofd(a, b); }
};

bool ZelfdeLos(std::string_view a, std::string_view b) noexcept {
  std::size_t i = 0, j = 0;
  while (true) {
    while (i < a.size() && a[i] == ' ') ++i;
    while (j < b.size() && b[j] == ' ') ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (HoofdLetter(a[i++]) != HoofdLetter(b[j++])) return false;
  }
}

// The level as the check reads it (the whole number), or -1: a blank line, or one whose level is
// no number.
int Niveau(std::string_view r) noexcept {
  std::size_t b = 0;
  while (b < r.size() && IsBlank(r[b])) ++b;
  std::size_t p = b;
  int n = 0;
  for (; p < r.size() && static_cast<unsigned>(r[p] - '0') < 10u; ++p)
    if (n < 1000000) n = n * 10 + (r[p] - '0');
  if (p == b) return -1;
  if (p < r.size() && r[p] != ' ') {
    for (std::size_t q = p; q < r.size(); ++q)
      if (!IsBlank(r[q])) return -1;
  }
  return n;
}

// Only an end-of-file mark of old DOS programs (Ctrl-Z), perhaps among blanks.
bool IsEindteken(std::string_view r) noexcept {
  bool z = false;
  for (char c : r) {
    if (c == '\x1A')
      z = true;
    else if (!IsBlank(c))
      return false;
  }
  return z;
}

std::size_t Tekens(std::string_view s, bool utf8) noexcept {
  if (!utf8) return s.size();
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

void Getal(std::string& uit, std::size_t n) {
  char b[24];
  uit.append(b, static_cast<std::size_t>(std::to_chars(b, b + sizeof b, n).ptr - b));
}

// The tag's record kind as a fresh id's letter.
char IdLetter(std::string_view tag) noexcept {
  if (GelijkHoofd(tag, "INDI")) return 'I';
  if (GelijkHoofd(tag, "FAM")) return 'F';
  if (GelijkHoofd(tag, "SOUR")) return 'S';
  if (GelijkHoofd(tag, "REPO")) return 'R';
  if (GelijkHoofd(tag, "OBJE")) return 'O';
  if (GelijkHoofd(tag, "NOTE")) return 'N';
  if (GelijkHoofd(tag, "SUBM")) return 'U';
  return 'X';
}

// The record kind a pointer of this tag points to, or empty when the tag says nothing.
std::string_view VerwachtRecord(std::string_view tag) noexcept {
  if (GelijkHoofd(tag, "FAMS") || GelijkHoofd(tag, "FAMC")) return "FAM";
  for (std::string_view t : {"HUSB", "WIFE", "CHIL", "ASSO", "ALIA", "ANCI", "DESI"})
    if (GelijkHoofd(tag, t)) return "INDI";
  for (std::string_view t : {"SOUR", "NOTE", "OBJE", "REPO", "SUBM", "SUBN"})
    if (GelijkHoofd(tag, t)) return t;
  return {};
}

// A place to cut a long value for CONC: no blank on either side (readers drop them), not inside
// a character, not between a letter and its combining mark (after it in UTF-8, before it in
// ANSEL).
bool GoedeKnip(std::string_view r, std::size_t c, bool utf8, bool ansel) noexcept {
  if (c == 0 || c >= r.size() || IsBlank(r[c - 1]) || IsBlank(r[c])) return false;
  const auto b = static_cast<unsigned char>(r[c]);
  if (utf8) {
    if ((b & 0xC0) == 0x80) return false;
    const auto volgende = c + 1 < r.size() ? static_cast<unsigned char>(r[c + 1]) : 0u;
    if (b == 0xCC || (b == 0xCD && volgende <= 0xAF)) return false;  // U+0300 to U+036F
  }
  if (ansel) {
    const auto voor = static_cast<unsigned char>(r[c - 1]);
    if (voor >= 0xE0 && voor <= 0xFE) return false;
  }
  return true;
}

// Cuts r from begin into pieces: the first at most eerste characters, the others at most
// verder; the cut offsets into uit. False when no good place is found within a piece.
bool Knip(std::string_view r, std::size_t begin, std::size_t eerste, std::size_t verder, bool utf8, bool ansel,
          std::vector<std::uint32_t>& uit) {
  std::size_t p = begin, max = eerste;
  while (true) {
    std::size_t e = p, k = 0;
    while (e < r.size()) {
      if (!utf8 || (static_cast<unsigned char>(r[e]) & 0xC0) != 0x80) {
        if (k == max) break;
        ++k;
      }
      ++e;
    }
    if (e >= r.size()) return true;
    std::size_t c = e;
    while (c > p && !GoedeKnip(r, c, utf8, ansel)) --c;
    if (c <= p) return false;
    uit.push_back(U32(c));
    p = c;
    max = verder;
  }
}

// A line's change: bytes [van, van + lengte) of the line replaced by tekst. A line's changes
// never overlap.
struct Deel {
  std::uint32_t van, lengte;
  std::string_view tekst;
};

enum class Wat : std::uint8_t {
  Vervang,  // a Deel
  Nul,      // the level written without its leading zeros
  Sprong,   // the level one below the line above, its sub-lines following
  Hoger,    // the level one higher
  Splits,   // cut with CONC at knippen_[van, van + lengte)
};

struct Aanpassing {
  std::uint32_t regel;
  Wat wat;
  S soort;
  std::uint32_t van = 0, lengte = 0;
  std::string_view tekst;
};

struct Invoeging {
  std::uint32_t voor;  // the line of the document it goes before; the count: at the end
  std::uint32_t volg;  // among those before one line
  S soort;
  std::string_view tekst;
};

struct Weg {
  std::uint32_t regel;
  S soort;
  bool blok;  // with its sub-lines
};

// The order of lines put in before one line.
enum Volg : std::uint32_t {
  kVolgSour = 10,
  kVolgGedc = 20,
  kVolgVers = 30,
  kVolgForm = 31,
  kVolgSubm = 40,
  kVolgChar = 50,
  kVolgSubmRecord = 60,
  kVolgSamen = 70,
  kVolgHusb = 110,
  kVolgWife = 120,
  kVolgChil = 130,
  kVolgFams = 140,
  kVolgFamc = 150,
  kVolgStub = 800,
  kVolgTrlr = 900,
};

// What a record holds that a link's repair needs.
struct Recordgegevens {
  std::uint32_t regel = kGeen, einde = kGeen;
  std::string_view id, tag;
  char geslacht = 0;
  std::string_view husb, wife;  // the first HUSB and WIFE pointers
  std::uint32_t naHusb = kGeen;
  std::uint32_t naKoppelingen = kGeen;  // after the last HUSB, WIFE or CHIL with its lines
  std::uint32_t naFam = kGeen;          // after the last FAMS or FAMC with its lines
};

class Hersteller {
 public:
  Hersteller(Toestand& t, Controle c, const Herstelplan& plan)
      : t_(t), wb_(t.werkbestand), regels_(std::as_const(t.werkbestand).Regels()), c_(std::move(c)), plan_(plan),
        n_(regels_.size()) {
    utf8_ = c_.utf8Tekens;
    ansel_ = c_.tekenset == "ANSEL";
  }

  Herstelling Voer(Voortgang& v) {
    Plan();
    // The pass needs only the edits: what the plan read goes before the index grows.
    c_ = Controle();
    std::vector<std::uint32_t>().swap(omvattend_);
    std::vector<std::pair<std::uint32_t, std::uint32_t>>().swap(eenzijdig_);
    std::vector<Sleutel>().swap(records_);
    std::vector<Sleutel>().swap(los_);
    decltype(gegevens_)().swap(gegevens_);
    decltype(samen_)().swap(samen_);
    decltype(stubs_)().swap(stubs_);
    decltype(stubIndex_)().swap(stubIndex_);
    Pas(v);
    return std::move(h_);
  }

 private:
  // ---- The findings into edits --------------------------------------------------------------

  void Plan() {
    kop_ = controle::LeesKop(wb_, false);
    BepaalEinde();
    const auto& bev = c_.bevindingen;
    bool koppelingen = false, tekenset = false;
    for (std::size_t k = 0; k < bev.size(); ++k) {
      const Bevinding& b = bev[k];
      if (!plan_.Aan(b.soort)) continue;
      switch (b.soort) {
        case S::LegeRegel:
        case S::DubbeleKoppeling:
          weg_.push_back({b.regel, b.soort, false});
          break;
        case S::SpatiesVoorNiveau: {
          const std::string_view r = regels_[b.regel];
          std::uint32_t lengte = 0;
          while (lengte < r.size() && IsBlank(r[lengte])) ++lengte;
          Pas(b, Wat::Vervang, 0, lengte, {});
          break;
        }
        case S::NiveauVoorloopnul:
          Pas(b, Wat::Nul);
          break;
        case S::Niveausprong:
          Pas(b, Wat::Sprong);
          break;
        case S::VervolgTeLaag:
          Pas(b, Wat::Hoger);
          break;
        case S::IdOpen:
          IdSluiten(b);
          break;
        case S::RecordZonderId: {
          const std::string_view r = regels_[b.regel];
          const Delen d = Ontleed(r);
          const std::string_view id = NieuwId(IdLetter(d.tag));
          Pas(b, Wat::Vervang, U32(Plek(r, d.tag)), 0, Berg(std::string(id) + ' '));
          break;
        }
        case S::DubbelId:
          DubbelId(b);
          break;
        case S::VerwijzingHoofdletters: {
          const std::string_view r = regels_[b.regel];
          Pas(b, Wat::Vervang, U32(Plek(r, b.stuk)), U32(b.stuk.size()), Ontleed(regels_[b.ander]).id);
          break;
        }
        case S::LangeRegel:
          splitsen_.push_back({b.regel, b.soort});
          break;
        case S::LangeRegelZonderConc:
          if (plan_.Keuze(b.soort) == 1) splitsen_.push_back({b.regel, b.soort});
          break;
        case S::OnbekendeTag:
          if (plan_.Keuze(b.soort) == 1) {
            const std::string_view r = regels_[b.regel];
            Pas(b, Wat::Vervang, U32(Plek(r, Ontleed(r).tag)), 0, "_");
          }
          break;
        case S::EindigtNietMetTrlr:
          in_.push_back({U32(eind_), kVolgTrlr, b.soort, "0 TRLR"});
          break;
        case S::NaTrlr:
          NaTrlr(b);
          break;
        case S::KopZonderChar:
          KopZonderChar(b);
          break;
        case S::KopOnvolledig:
          KopOnvolledig(b);
          break;
        case S::CharStrijdig:
        case S::ByteOngeldig:
          tekenset = true;
          break;
        case S::IdBuitenRecord:
        case S::VerwijzingZonderRecord:
        case S::VerkeerdSoortRecord:
        case S::EnkelzijdigeFams:
        case S::EnkelzijdigeFamc:
        case S::EnkelzijdigeHusb:
        case S::EnkelzijdigeWife:
        case S::EnkelzijdigeChil:
        case S::EchtgenootEnKind:
          koppelingen = true;
          break;
        default:
          break;
      }
    }
    if (tekenset) Tekenset();
    if (koppelingen) Koppelingen();
    // Sorted by line; edits of one line keep the order in which they were planned.
    auto opRegel = [](const Aanpassing& a, const Aanpassing& b) { return a.regel < b.regel; };
    std::stable_sort(aan_.begin(), aan_.end(), opRegel);
    Splitsen();
    std::stable_sort(aan_.begin(), aan_.end(), opRegel);
    // A line put before a CONC or CONT would take over the text they continue: it goes after them.
    for (Invoeging& v : in_) {
      if (IsVervolg(v.tekst)) continue;
      while (v.voor < eind_ && Niveau(regels_[v.voor]) > 0 && IsVervolg(regels_[v.voor])) ++v.voor;
    }
    std::stable_sort(in_.begin(), in_.end(), [](const Invoeging& a, const Invoeging& b) {
      return a.voor != b.voor ? a.voor < b.voor : a.volg < b.volg;
    });
    std::stable_sort(weg_.begin(), weg_.end(), [](const Weg& a, const Weg& b) { return a.regel < b.regel; });
  }

  void Pas(const Bevinding& b, Wat wat, std::uint32_t van = 0, std::uint32_t lengte = 0,
           std::string_view tekst = {}) {
    aan_.push_back({b.regel, wat, b.soort, van, lengte, tekst});
  }
  void NietHersteld(S s, std::size_t n = 1) { h_.nietHersteld[static_cast<std::size_t>(s)] += n; }
  // A text kept for the pass: views into it stay valid.
  std::string_view Berg(std::string_view tekst) { return opslag_.Berg(tekst); }

  // Where lines go that belong at the end: before an end-of-file mark, and where a record is
  // added, before the 0 TRLR that ends the file.
  void BepaalEinde() {
    eind_ = n_;
    if (n_ > 0 && IsEindteken(regels_[n_ - 1])) eind_ = n_ - 1;
    for (std::size_t i = eind_; i-- > 0;) {
      const Delen d = Ontleed(regels_[i]);
      if (d.leeg) continue;
      if (d.niveauGetal && d.niveau == 0 && d.id.empty() && GelijkHoofd(d.tag, "TRLR")) trlr_ = U32(i);
      break;
    }
  }
  std::uint32_t VoorTrlr() const { return trlr_ != kGeen && !naTrlrVerplaatst_ ? trlr_ : U32(eind_); }

  // ---- Ids ------------------------------------------------------------------------------------

  // The record lines by id (a to z folded), and by id without spaces; made once, when asked.
  struct Sleutel {
    std::uint64_t h;
    std::uint32_t regel;
    bool operator<(const Sleutel& o) const { return h != o.h ? h < o.h : regel < o.regel; }
  };
  void LeesRecords() {
    if (recordsGelezen_) return;
    recordsGelezen_ = true;
    for (std::size_t i = 0; i < n_; ++i) {
      const std::string_view r = regels_[i];
      if (r.empty() || (r[0] != '0' && !IsBlank(r[0]))) continue;
      const Delen d = Ontleed(r);
      if (!d.niveauGetal || d.niveau != 0 || d.id.empty() || d.idOpen) continue;
      records_.push_back({IdSleutel(d.id, false), U32(i)});
      los_.push_back({IdSleutel(d.id, true), U32(i)});
      if (GelijkHoofd(d.tag, "SUBM") && submRecord_ == kGeen) submRecord_ = U32(i);
    }
    std::sort(records_.begin(), records_.end());
    std::sort(los_.begin(), los_.end());
  }
  // The first record with this id (a to z folded), or kGeen.
  std::uint32_t Record(std::string_view id) {
    LeesRecords();
    const std::uint64_t h = IdSleutel(id, false);
    for (auto p = std::lower_bound(records_.begin(), records_.end(), Sleutel{h, 0});
         p != records_.end() && p->h == h; ++p)
      if (ZelfdeId(Ontleed(regels_[p->regel]).id, id)) return p->regel;
    return kGeen;
  }

  // A fresh id of a letter: above every number after that letter in any id or pointer of the
  // file, so that no pointer to nothing finds the new record by chance.
  std::string_view NieuwId(char letter) {
    if (!hoogsteGelezen_) {
      hoogsteGelezen_ = true;
      hoogste_.fill(0);
      for (std::size_t i = 0; i < n_; ++i) {
        const std::string_view r = regels_[i];
        if (std::memchr(r.data(), '@', r.size()) == nullptr) continue;
        const Delen d = Ontleed(r);
        Hoogste(d.id);
        if (controle::IsVerwijzing(d.waarde)) Hoogste(d.waarde);
      }
    }
    std::string id = "@";
    id += letter;
    Getal(id, ++hoogste_[static_cast<unsigned char>(letter)]);
    id += '@';
    return Berg(id);
  }
  void Hoogste(std::string_view id) {
    if (id.size() < 4 || id.front() != '@' || id.back() != '@') return;
    const char letter = HoofdLetter(id[1]);
    std::uint64_t n = 0;
    for (std::size_t i = 2; i + 1 < id.size(); ++i) {
      if (static_cast<unsigned>(id[i] - '0') >= 10u || id.size() > 20) return;
      n = n * 10 + static_cast<std::uint64_t>(id[i] - '0');
    }
    auto& h = hoogste_[static_cast<unsigned char>(letter)];
    h = std::max(h, n);
  }

  void IdSluiten(const Bevinding& b) {
    const std::string_view r = regels_[b.regel];
    const Delen d = Ontleed(r);
    const std::string dicht = std::string(d.id) + '@';
    // Above level 0 a closed id would only be dropped; one already taken would make two records
    // of one id: both are left to the user.
    if (d.niveau != 0 || Record(dicht) != kGeen) return NietHersteld(b.soort);
    // A lone "@" closed is "@@", no id: the line would read otherwise.
    if (!controle::IsVerwijzing(dicht)) return NietHersteld(b.soort);
    Pas(b, Wat::Vervang, U32(Plek(r, d.id) + d.id.size()), 0, "@");
  }

  void DubbelId(const Bevinding& b) {
    const std::string_view r = regels_[b.regel];
    const Delen d = Ontleed(r);
    if (plan_.Keuze(b.soort) == 0) {
      const std::string_view nieuw = NieuwId(IdLetter(d.tag));
      Pas(b, Wat::Vervang, U32(Plek(r, d.id)), U32(d.id.size()), nieuw);
      hernoemd_.push_back(b.regel);
      nieuweIds_.push_back(nieuw);
      h_.hernoemd.push_back({std::string(d.id), std::string(nieuw), b.regel});
      return;
    }
    // Merged: the later record's lines go to the end of the first, and its record line goes. A
    // line the first has already goes without a copy: twice, a link line would be a duplicate
    // link, and nothing is lost.
    const Delen eerste = Ontleed(regels_[b.ander]);
    if (!GelijkHoofd(d.tag, HoofdLetters(eerste.tag))) return NietHersteld(b.soort);
    // The record line goes, so a value of its own (0 @N1@ NOTE tekst) would be lost.
    if (!d.waarde.empty() && d.waarde != eerste.waarde) return NietHersteld(b.soort);
    const std::uint32_t naEerste = RecordEinde(b.ander);
    const std::uint32_t einde = RecordEinde(b.regel);
    if (samen_.insert({b.ander, {}, {}}).second)
      for (std::uint32_t j = b.ander + 1; j < naEerste; ++j) AlInEerste(b.ander, j, naEerste);
    weg_.push_back({b.regel, b.soort, false});
    for (std::uint32_t j = b.regel + 1; j < einde; ++j) {
      weg_.push_back({j, b.soort, false});
      if (!AlInEerste(b.ander, j, einde)) in_.push_back({naEerste, kVolgSamen, b.soort, regels_[j]});
    }
  }

  // Whether the record merged into at eerste has line j (of a record ending before einde) already:
  // of level 1, the same tag and value, without an id or lines under it (those would say more),
  // and no CONT or CONC (a text's pieces may repeat). Else the line counts as had from now on.
  bool AlInEerste(std::uint32_t eerste, std::uint32_t j, std::uint32_t einde) {
    const std::string_view r = regels_[j];
    if (Niveau(r) != 1 || (j + 1 < einde && Niveau(regels_[j + 1]) > 1)) return false;
    const Delen e = Ontleed(r);
    if (!e.id.empty() || e.tag.empty() || GelijkHoofd(e.tag, "CONT") || GelijkHoofd(e.tag, "CONC"))
      return false;
    return !samen_.insert({eerste, e.tag, e.waarde}).second;
  }

  // The first line after the record that starts at regel.
  std::uint32_t RecordEinde(std::uint32_t regel) const {
    std::uint32_t j = regel + 1;
    while (j < eind_ && Niveau(regels_[j]) != 0) ++j;
    return j;
  }

  // ---- End and header ---------------------------------------------------------------------------

  void NaTrlr(const Bevinding& b) {
    const std::string_view r = regels_[b.ander];
    const bool kaal = Ontleed(r).waarde.empty();
    // Lines under it (a CONC of its value) would stay behind and continue the line above them.
    if (RecordEinde(b.ander) > b.ander + 1) return NietHersteld(b.soort);
    if (trlr_ != kGeen && trlr_ != b.ander) {
      // The file ends with a 0 TRLR of its own: this one goes, unless it says something.
      if (!kaal) return NietHersteld(b.soort);
      weg_.push_back({b.ander, b.soort, false});
      return;
    }
    weg_.push_back({b.ander, b.soort, false});
    naTrlrVerplaatst_ = true;
    in_.push_back({U32(eind_), kVolgTrlr, b.soort, kaal ? std::string_view("0 TRLR") : r});
  }

  // Whether every byte is below 0x80, and whether every line is valid UTF-8.
  void LeesBytes() {
    if (bytesGelezen_) return;
    bytesGelezen_ = true;
    for (std::string_view r : regels_) {
      if (!controle::HeeftHogeByte(r)) continue;
      alleenAscii_ = false;
      if (!IsGeldigUtf8(r)) {
        alleUtf8_ = false;
        break;
      }
    }
  }

  // The set the bytes are in, as 1 CHAR names it; empty when they do not say.
  std::string_view TekensetVanBytes(bool ansi) {
    if (wb_.codering == Codering::Utf8Bom) return "UTF-8";
    if (wb_.codering != Codering::Bytes) return "UNICODE";
    LeesBytes();
    if (alleenAscii_) return c_.versie == GedcomVersie::V555 ? "UTF-8" : "ASCII";
    if (alleUtf8_) return "UTF-8";
    if (!ansi) return {};
    // Windows-1252 leaves five bytes open.
    for (std::string_view r : regels_)
      for (char ch : r)
        if (const auto x = static_cast<unsigned char>(ch); x == 0x81 || x == 0x8D || x == 0x8F || x == 0x90 || x == 0x9D)
          return {};
    return "ANSI";
  }

  std::uint32_t KopEinde() const { return U32(kop_.einde); }

  void KopZonderChar(const Bevinding& b) {
    const std::string_view set = TekensetVanBytes(false);
    if (set.empty()) return NietHersteld(b.soort);
    in_.push_back({KopEinde(), kVolgChar, b.soort, Berg("1 CHAR " + std::string(set))});
  }

  // The first line after the GEDC structure of the header.
  std::uint32_t GedcEinde() const {
    std::uint32_t j = U32(kop_.gedc) + 1;
    while (j < kop_.einde) {
      const int n = Niveau(regels_[j]);
      if (n >= 0 && n <= 1) break;
      ++j;
    }
    return j;
  }

  static bool IsVervolg(std::string_view regel) {
    const std::string_view tag = Ontleed(regel).tag;
    return GelijkHoofd(tag, "CONC") || GelijkHoofd(tag, "CONT");
  }

  // The first line after 0 HEAD and the CONC and CONT that continue its value: a line put
  // between them would take over their text.
  std::uint32_t NaHead() const {
    std::uint32_t j = U32(kop_.head) + 1;
    while (j < kop_.einde) {
      const std::string_view tag = Ontleed(regels_[j]).tag;
      if (!GelijkHoofd(tag, "CONC") && !GelijkHoofd(tag, "CONT")) break;
      ++j;
    }
    return j;
  }

  void KopOnvolledig(const Bevinding& b) {
    const std::string_view deel = b.stuk;
    if (deel == "1 SOUR") {
      in_.push_back({NaHead(), kVolgSour, b.soort, "1 SOUR Plovena"});
    } else if (deel == "1 GEDC") {
      in_.push_back({KopEinde(), kVolgGedc, b.soort, "1 GEDC"});
      in_.push_back({KopEinde(), kVolgGedc, b.soort, Berg("2 VERS " + std::string(kVersie))});
      in_.push_back({KopEinde(), kVolgGedc, b.soort, "2 FORM LINEAGE-LINKED"});
    } else if (deel == "2 VERS") {
      in_.push_back({GedcEinde(), kVolgVers, b.soort, Berg("2 VERS " + std::string(kVersie))});
    } else if (deel == "2 FORM") {
      in_.push_back({GedcEinde(), kVolgForm, b.soort, "2 FORM LINEAGE-LINKED"});
    } else if (deel == "1 SUBM") {
      // To the submitter the file has, else to a new one, as small as it may be.
      LeesRecords();
      std::string_view id;
      if (submRecord_ != kGeen) {
        id = Ontleed(regels_[submRecord_]).id;
      } else {
        id = NieuwId('U');
        in_.push_back({KopEinde(), kVolgSubmRecord, b.soort, Berg("0 " + std::string(id) + " SUBM")});
        in_.push_back({KopEinde(), kVolgSubmRecord, b.soort, "1 NAME Onbekend"});
      }
      in_.push_back({KopEinde(), kVolgSubm, b.soort, Berg("1 SUBM " + std::string(id))});
    } else {
      NietHersteld(b.soort);
    }
  }

  // 1 CHAR made to say what the bytes are, or the whole file turned into UTF-8.
  void Tekenset() {
    std::size_t aantal[2] = {0, 0};
    bool utf16 = false;
    for (const Bevinding& b : c_.bevindingen) {
      if (b.soort == S::CharStrijdig) {
        ++aantal[0];
        utf16 = b.getal == static_cast<std::uint32_t>(controle::Strijd::Utf16);
      } else if (b.soort == S::ByteOngeldig) {
        ++aantal[1];
      }
    }
    std::string_view nieuw;
    bool klaar = false;
    for (const S s : {S::CharStrijdig, S::ByteOngeldig}) {
      const std::size_t k = s == S::CharStrijdig ? 0 : 1;
      if (!plan_.Aan(s) || aantal[k] == 0) continue;
      const bool omzetten = plan_.Keuze(s) == 1 && (s == S::ByteOngeldig || utf16);
      if (omzetten) {
        if (!h_.naarUtf8) {
          h_.naarUtf8 = true;
          h_.naarUtf8Voor = s;
        }
        continue;
      }
      const std::string_view set = TekensetVanBytes(s == S::ByteOngeldig);
      if (set.empty() || kop_.charRegel == controle::kGeen || (klaar && set != nieuw)) {
        NietHersteld(s, aantal[k]);
        continue;
      }
      // Both kinds may ask for the same set: the one edit counts for both.
      klaar = true;
      nieuw = set;
      const std::string_view r = regels_[kop_.charRegel];
      if (kop_.charWaarde.empty()) {
        const std::string_view tag = Ontleed(r).tag;
        aan_.push_back({U32(kop_.charRegel), Wat::Vervang, s, U32(Plek(r, tag) + tag.size()), 0,
                        Berg(" " + std::string(set))});
      } else {
        aan_.push_back({U32(kop_.charRegel), Wat::Vervang, s, U32(Plek(r, kop_.charWaarde)),
                        U32(kop_.charWaarde.size()), set});
      }
    }
  }

  // ---- Links ------------------------------------------------------------------------------------

  // Per finding, the line of the record it lies in (a line of level 0 itself), or kGeen.
  void Omvattend() {
    const auto& bev = c_.bevindingen;
    omvattend_.assign(bev.size(), kGeen);
    std::uint32_t record = kGeen;
    std::size_t i = 0;
    for (std::size_t k = 0; k < bev.size(); ++k) {
      for (; i <= bev[k].regel && i < n_; ++i)
        if (Niveau(regels_[i]) == 0) record = U32(i);
      omvattend_[k] = record;
    }
  }

  const Recordgegevens& Gegevens(std::uint32_t regel) {
    auto [p, nieuw] = gegevens_.try_emplace(regel);
    if (!nieuw) return p->second;
    Recordgegevens& g = p->second;
    const Delen d = Ontleed(regels_[regel]);
    g.regel = regel;
    g.id = d.id;
    g.tag = d.tag;
    enum { Anders, Koppeling, Fam } vorige = Anders;
    auto sluit = [&](std::uint32_t j) {
      if (vorige == Koppeling) g.naKoppelingen = j;
      if (vorige == Fam) g.naFam = j;
    };
    std::uint32_t j = regel + 1;
    bool husbOpen = false;
    for (; j < eind_; ++j) {
      const std::string_view r = regels_[j];
      const int n = Niveau(r);
      if (n == 0) break;
      if (n != 1) continue;
      sluit(j);
      if (husbOpen) {
        g.naHusb = j;
        husbOpen = false;
      }
      const Delen e = Ontleed(r);
      vorige = Anders;
      if (GelijkHoofd(e.tag, "SEX")) {
        if (g.geslacht == 0 && !e.waarde.empty()) g.geslacht = HoofdLetter(e.waarde[0]);
      } else if (GelijkHoofd(e.tag, "HUSB") || GelijkHoofd(e.tag, "WIFE") || GelijkHoofd(e.tag, "CHIL")) {
        vorige = Koppeling;
        if (GelijkHoofd(e.tag, "HUSB") && g.husb.empty()) {
          g.husb = e.waarde;
          husbOpen = true;
        }
        if (GelijkHoofd(e.tag, "WIFE") && g.wife.empty()) g.wife = e.waarde;
      } else if (GelijkHoofd(e.tag, "FAMS") || GelijkHoofd(e.tag, "FAMC")) {
        vorige = Fam;
      }
    }
    sluit(j);
    if (husbOpen) g.naHusb = j;
    g.einde = j;
    if (g.naKoppelingen == kGeen) g.naKoppelingen = g.naHusb != kGeen ? g.naHusb : regel + 1;
    if (g.naFam == kGeen) g.naFam = j;
    return g;
  }

  // A record's id as the repaired file spells it.
  std::string_view IdVan(std::uint32_t regel) {
    const auto p = std::lower_bound(hernoemd_.begin(), hernoemd_.end(), regel);
    if (p != hernoemd_.end() && *p == regel)
      return nieuweIds_[static_cast<std::size_t>(p - hernoemd_.begin())];
    return Gegevens(regel).id;
  }

  void Koppelingen() {
    Omvattend();
    const auto& bev = c_.bevindingen;
    std::vector<bool> gebruikt(bev.size(), false);  // an enkelzijdige-* that a re-pointing settles
    // First what removes or re-points a link line, then the back links for what is left.
    for (std::size_t k = 0; k < bev.size(); ++k) {
      const Bevinding& b = bev[k];
      if (!plan_.Aan(b.soort)) continue;
      if (b.soort == S::IdBuitenRecord) IdBuitenRecord(b, omvattend_[k]);
      if (b.soort == S::VerwijzingZonderRecord) ZonderRecord(b, omvattend_[k], gebruikt);
      if (b.soort == S::VerkeerdSoortRecord) VerkeerdSoort(b, omvattend_[k], gebruikt);
      if (b.soort == S::EchtgenootEnKind) EchtgenootEnKind(b, omvattend_[k]);
    }
    for (const Stub& s : stubs_)
      for (const std::string_view regel : s.regels)
        in_.push_back({VoorTrlr(), kVolgStub, S::VerwijzingZonderRecord, regel});
    std::sort(wegKoppelingen_.begin(), wegKoppelingen_.end());
    struct Terug {
      std::uint32_t hier, daar;  // the record stating the link, the one that does not
      S soort;
      std::size_t bevinding;
    };
    std::vector<Terug> terug;
    for (std::size_t k = 0; k < bev.size(); ++k) {
      const Bevinding& b = bev[k];
      if (b.soort < S::EnkelzijdigeFams || b.soort > S::EnkelzijdigeChil || !plan_.Aan(b.soort) || gebruikt[k])
        continue;
      if (std::binary_search(wegKoppelingen_.begin(), wegKoppelingen_.end(), b.regel)) continue;
      if (omvattend_[k] == kGeen || b.ander == kGeen) {
        NietHersteld(b.soort);
        continue;
      }
      terug.push_back({omvattend_[k], b.ander, b.soort, k});
    }
    // A link stated twice needs its back link once.
    std::stable_sort(terug.begin(), terug.end(), [](const Terug& a, const Terug& b) {
      return std::tie(a.hier, a.daar, a.soort) < std::tie(b.hier, b.daar, b.soort);
    });
    std::vector<std::pair<std::uint32_t, char>> bezet;  // a family's HUSB or WIFE given here
    for (std::size_t k = 0; k < terug.size(); ++k) {
      const Terug& l = terug[k];
      if (k > 0 && l.hier == terug[k - 1].hier && l.daar == terug[k - 1].daar && l.soort == terug[k - 1].soort)
        continue;
      TerugKoppeling(l.hier, l.daar, l.soort, bezet);
    }
  }

  // Whether a pointer to the record's id, as the repaired file spells it, finds this record. Not
  // so for a later record of a duplicate id that is not renamed: a pointer to the id finds the
  // first, so a back link would name that one (merged, the first may be named already).
  // Nor for an id that no pointer can spell: in a value "@@" stands for one "@" (@@I3@).
  bool Vindbaar(std::uint32_t record) {
    if (std::binary_search(hernoemd_.begin(), hernoemd_.end(), record)) return true;
    const std::string_view id = IdVan(record);
    return controle::IsVerwijzing(id) && Record(id) == record;
  }

  void TerugKoppeling(std::uint32_t hier, std::uint32_t daar, S soort,
                      std::vector<std::pair<std::uint32_t, char>>& bezet) {
    const std::string_view id = IdVan(hier);
    if (!Vindbaar(hier)) return NietHersteld(soort);
    const Recordgegevens& g = Gegevens(daar);
    switch (soort) {
      case S::EnkelzijdigeFams: {
        // HUSB or WIFE by the person's SEX, where the family has that place free.
        const char sex = Gegevens(hier).geslacht;
        if (sex != 'M' && sex != 'F') return NietHersteld(soort);
        const bool man = sex == 'M';
        // A place taken, also by the same id (a record whose id another has first): left.
        if (!(man ? g.husb : g.wife).empty()) return NietHersteld(soort);
        const std::pair<std::uint32_t, char> plek{daar, sex};
        if (std::find(bezet.begin(), bezet.end(), plek) != bezet.end()) return NietHersteld(soort);
        bezet.push_back(plek);
        const std::uint32_t voor = man || g.naHusb == kGeen ? daar + 1 : g.naHusb;
        in_.push_back({voor, man ? kVolgHusb : kVolgWife, soort,
                       Berg(std::string(man ? "1 HUSB " : "1 WIFE ") + std::string(id))});
        break;
      }
      case S::EnkelzijdigeFamc:
        in_.push_back({g.naKoppelingen, kVolgChil, soort, Berg("1 CHIL " + std::string(id))});
        break;
      case S::EnkelzijdigeHusb:
      case S::EnkelzijdigeWife:
        in_.push_back({g.naFam, kVolgFams, soort, Berg("1 FAMS " + std::string(id))});
        break;
      default:
        in_.push_back({g.naFam, kVolgFamc, soort, Berg("1 FAMC " + std::string(id))});
        break;
    }
  }

  void IdBuitenRecord(const Bevinding& b, std::uint32_t record) {
    const std::string_view r = regels_[b.regel];
    const Delen d = Ontleed(r);
    if (d.tag.empty()) return NietHersteld(b.soort);
    const std::uint32_t van = U32(Plek(r, d.id)), tot = U32(Plek(r, d.tag));
    // The record's own id said again: nothing is lost without it.
    if (record != kGeen && ZelfdeId(Ontleed(regels_[record]).id, d.id)) {
      Pas(b, Wat::Vervang, van, tot - van, {});
      return;
    }
    // A pointer written where the id goes ("1 @S1@ SOUR"): it becomes the value.
    if (d.waarde.empty() && Record(d.id) != kGeen) {
      Pas(b, Wat::Vervang, van, tot - van, {});
      Pas(b, Wat::Vervang, U32(Plek(r, d.tag) + d.tag.size()), 0, Berg(" " + std::string(d.id)));
      return;
    }
    NietHersteld(b.soort);
  }

  // The one record a pointer to nothing must have meant: the same id but for case and spaces, or
  // the only record of the kind the tag points to; kGeen when there is not exactly one.
  std::uint32_t Passend(std::string_view pointer, std::string_view soort) {
    LeesRecords();
    std::uint32_t gevonden = kGeen;
    std::size_t aantal = 0;
    const std::uint64_t h = IdSleutel(pointer, true);
    for (auto p = std::lower_bound(los_.begin(), los_.end(), Sleutel{h, 0}); p != los_.end() && p->h == h; ++p) {
      if (!ZelfdeLos(Ontleed(regels_[p->regel]).id, pointer)) continue;
      gevonden = p->regel;
      ++aantal;
    }
    if (aantal == 1) return gevonden;
    if (aantal > 1 || soort.empty()) return kGeen;
    auto [per, nieuw] = perSoort_.try_emplace(std::string(soort));
    if (nieuw) {
      std::size_t n = 0;
      for (const Sleutel& s : records_) {
        if (!GelijkHoofd(Ontleed(regels_[s.regel]).tag, soort)) continue;
        if (++n == 1) per->second = s.regel;
      }
      if (n != 1) per->second = kGeen;
    }
    return per->second;
  }

  void ZonderRecord(const Bevinding& b, std::uint32_t record, std::vector<bool>& gebruikt) {
    const std::string_view r = regels_[b.regel];
    const Delen d = Ontleed(r);
    const std::string_view soort = VerwachtRecord(d.tag);
    if (const std::uint32_t doel = Passend(b.stuk, soort); doel != kGeen) {
      Pas(b, Wat::Vervang, U32(Plek(r, b.stuk)), U32(b.stuk.size()), Ontleed(regels_[doel]).id);
      if (d.niveau == 1) Verbruik(record, doel, d.tag, gebruikt);
      return;
    }
    const bool kopSubm = b.regel < kop_.einde && GelijkHoofd(d.tag, "SUBM");
    if (plan_.Keuze(b.soort) == 0 && !kopSubm) {
      weg_.push_back({b.regel, b.soort, true});
      wegKoppelingen_.push_back(b.regel);
      return;
    }
    // A record for the pointer, made once for all pointers to it, with the back link of each
    // that is a family link.
    if (soort.empty()) return NietHersteld(b.soort);
    const auto [plek, nieuw] = stubIndex_.try_emplace(b.stuk, stubs_.size());
    if (nieuw) stubs_.push_back({soort, {Berg("0 " + std::string(b.stuk) + " " + std::string(soort))}});
    Stub& stub = stubs_[plek->second];
    // Spelled as the record is, or the pointer would differ from it in case only.
    if (plek->first != b.stuk) Pas(b, Wat::Vervang, U32(Plek(r, b.stuk)), U32(b.stuk.size()), plek->first);
    // The first pointer chose the record's kind; one that wants another stays a wrong pointer.
    if (stub.soort != soort) return NietHersteld(b.soort);
    if (kopSubm && !stub.naam) {
      stub.regels.insert(stub.regels.begin() + 1, "1 NAME Onbekend");
      stub.naam = true;
    }
    if (d.niveau != 1 || record == kGeen || Gegevens(record).id.empty()) return;
    struct Band {
      std::string_view tag;
      S eenzijdig;  // what the link is while the stub does not state it back
      std::string_view terug;
    };
    static constexpr Band kBanden[] = {{"FAMC", S::EnkelzijdigeFamc, "1 CHIL "},
                                       {"FAMS", S::EnkelzijdigeFams, {}},
                                       {"HUSB", S::EnkelzijdigeHusb, "1 FAMS "},
                                       {"WIFE", S::EnkelzijdigeWife, "1 FAMS "},
                                       {"CHIL", S::EnkelzijdigeChil, "1 FAMC "}};
    const Band* band = nullptr;
    for (const Band& x : kBanden)
      if (GelijkHoofd(d.tag, x.tag)) band = &x;
    if (band == nullptr) return;
    if (!Vindbaar(record)) return NietHersteld(band->eenzijdig);
    // The findings come in line order, so a record's links to the stub come together: one stated
    // twice needs its back link once, and once the stub is there a bare repeat is a duplicate link.
    const auto bit = static_cast<std::uint8_t>(1u << (band - kBanden));
    if (stub.laatste != record) {
      stub.laatste = record;
      stub.gegeven = stub.kaal = 0;
    }
    if (b.regel + 1 >= n_ || Niveau(regels_[b.regel + 1]) <= 1) {
      if (stub.kaal & bit) return weg_.push_back({b.regel, b.soort, false});
      stub.kaal |= bit;
    }
    if (stub.gegeven & bit) return;
    stub.gegeven |= bit;
    std::string_view terug = band->terug;
    if (terug.empty()) {
      // HUSB or WIFE by the person's SEX, where the stub has that place free.
      const char sex = Gegevens(record).geslacht;
      bool& bezet = sex == 'M' ? stub.husb : stub.wife;
      if ((sex != 'M' && sex != 'F') || bezet) return NietHersteld(band->eenzijdig);
      bezet = true;
      terug = sex == 'M' ? "1 HUSB " : "1 WIFE ";
    }
    stub.regels.push_back(Berg(std::string(terug) + std::string(IdVan(record))));
  }

  // The one-sided links whose other side is the record at regel.
  std::vector<std::pair<std::uint32_t, std::uint32_t>>::const_iterator Eenzijdig(std::uint32_t regel) {
    if (!eenzijdigGelezen_) {
      eenzijdigGelezen_ = true;
      const auto& bev = c_.bevindingen;
      for (std::size_t k = 0; k < bev.size(); ++k)
        if (bev[k].soort >= S::EnkelzijdigeFams && bev[k].soort <= S::EnkelzijdigeChil && bev[k].ander != kGeen)
          eenzijdig_.push_back({bev[k].ander, U32(k)});
      std::sort(eenzijdig_.begin(), eenzijdig_.end());
    }
    return std::lower_bound(eenzijdig_.begin(), eenzijdig_.end(), std::pair(regel, std::uint32_t{0}));
  }
  // Whether a one-sided link of this kind is what a link line with this tag states back.
  static bool Terug(S eenzijdig, std::string_view tag) {
    if (GelijkHoofd(tag, "FAMS")) return eenzijdig == S::EnkelzijdigeHusb || eenzijdig == S::EnkelzijdigeWife;
    if (GelijkHoofd(tag, "FAMC")) return eenzijdig == S::EnkelzijdigeChil;
    if (GelijkHoofd(tag, "CHIL")) return eenzijdig == S::EnkelzijdigeFamc;
    if (GelijkHoofd(tag, "HUSB") || GelijkHoofd(tag, "WIFE")) return eenzijdig == S::EnkelzijdigeFams;
    return false;
  }
  // A link of record hier re-pointed to daar: what daar stated one-sidedly about hier is settled.
  void Verbruik(std::uint32_t hier, std::uint32_t daar, std::string_view tag, std::vector<bool>& gebruikt) {
    if (hier == kGeen) return;
    for (auto p = Eenzijdig(hier); p != eenzijdig_.end() && p->first == hier; ++p)
      if (omvattend_[p->second] == daar && Terug(c_.bevindingen[p->second].soort, tag)) gebruikt[p->second] = true;
  }

  // FAMS or FAMC to something that is no family, HUSB, WIFE or CHIL to no person: re-pointed to
  // the one record that states the link back to this one, else removed.
  void VerkeerdSoort(const Bevinding& b, std::uint32_t record, std::vector<bool>& gebruikt) {
    const std::string_view r = regels_[b.regel];
    const Delen d = Ontleed(r);
    std::uint32_t kandidaat = kGeen;
    bool eenduidig = record != kGeen;
    const auto& bev = c_.bevindingen;
    for (auto p = Eenzijdig(record); eenduidig && p != eenzijdig_.end() && p->first == record; ++p) {
      const std::size_t k = p->second;
      if (!Terug(bev[k].soort, d.tag) || omvattend_[k] == kGeen) continue;
      if (kandidaat != kGeen && kandidaat != omvattend_[k]) eenduidig = false;
      kandidaat = omvattend_[k];
    }
    if (eenduidig && kandidaat != kGeen) {
      Pas(b, Wat::Vervang, U32(Plek(r, b.stuk)), U32(b.stuk.size()), IdVan(kandidaat));
      Verbruik(record, kandidaat, d.tag, gebruikt);
      return;
    }
    weg_.push_back({b.regel, b.soort, true});
    wegKoppelingen_.push_back(b.regel);
  }

  // A spouse who is a child of the same family: the links of one role go, on both sides.
  void EchtgenootEnKind(const Bevinding& b, std::uint32_t record) {
    if (record == kGeen) return NietHersteld(b.soort);
    const bool alsKind = plan_.Keuze(b.soort) == 0;
    const Delen d = Ontleed(regels_[b.regel]);
    std::uint32_t persoon, gezin;
    if (GelijkHoofd(d.tag, "FAMC")) {
      persoon = record;
      gezin = Record(b.stuk);
    } else {
      gezin = record;
      persoon = Record(d.waarde);
    }
    if (persoon == kGeen || gezin == kGeen) return NietHersteld(b.soort);
    const std::string_view persoonId = Gegevens(persoon).id, gezinId = Gegevens(gezin).id;
    auto wis = [&](std::uint32_t rec, std::initializer_list<std::string_view> tags, std::string_view id) {
      const std::uint32_t einde = Gegevens(rec).einde;
      for (std::uint32_t j = rec + 1; j < einde; ++j) {
        if (Niveau(regels_[j]) != 1) continue;
        const Delen e = Ontleed(regels_[j]);
        for (std::string_view tag : tags) {
          if (GelijkHoofd(e.tag, tag) && ZelfdeId(e.waarde, id)) {
            weg_.push_back({j, b.soort, true});
            wegKoppelingen_.push_back(j);
          }
        }
      }
    };
    if (alsKind) {
      wis(persoon, {"FAMC"}, gezinId);
      wis(gezin, {"CHIL"}, persoonId);
    } else {
      wis(persoon, {"FAMS"}, gezinId);
      wis(gezin, {"HUSB", "WIFE"}, persoonId);
    }
  }

  // ---- Long lines ----------------------------------------------------------------------------------

  struct TeSplitsen {
    std::uint32_t regel;
    S soort;
  };

  // Cuts each long line so that it and every CONC after it fit, leaving room for what the other
  // edits of the line add before its value.
  void Splitsen() {
    std::size_t a = 0;
    for (const TeSplitsen& s : splitsen_) {
      const std::string_view r = regels_[s.regel];
      const Delen d = Ontleed(r);
      if (d.waarde.empty()) {
        NietHersteld(s.soort);
        continue;
      }
      const std::size_t begin = Plek(r, d.waarde);
      std::size_t erbij = 1;  // a level one higher
      while (a < aan_.size() && aan_[a].regel < s.regel) ++a;
      for (std::size_t k = a; k < aan_.size() && aan_[k].regel == s.regel; ++k)
        if (aan_[k].wat == Wat::Vervang && aan_[k].van < begin) erbij += aan_[k].tekst.size();
      const bool utf8 = utf8_ || (c_.zonderChar && IsGeldigUtf8(r));
      const std::size_t voor = Tekens(r.substr(0, begin), utf8) + erbij;
      std::string conc;
      Getal(conc, static_cast<std::size_t>(std::max(d.niveau, 0)) + 2);
      conc += " CONC ";
      const std::size_t van = knippen_.size();
      if (voor >= kLangsteRegel || !Knip(r, begin, kLangsteRegel - voor, kLangsteRegel - conc.size(), utf8, ansel_, knippen_)) {
        knippen_.resize(van);
        NietHersteld(s.soort);
        continue;
      }
      aan_.push_back({s.regel, Wat::Splits, s.soort, U32(van), U32(knippen_.size() - van), {}});
    }
  }

  // ---- The pass --------------------------------------------------------------------------------

  void Tel(std::array<std::size_t, kSoorten>& per, S s) { ++per[static_cast<std::size_t>(s)]; }

  void Pas(Voortgang& v) {
    std::size_t ruimte = in_.size();
    for (const Aanpassing& a : aan_)
      if (a.wat == Wat::Splits) ruimte += a.lengte;
    bool sprongen = false;
    for (const Aanpassing& a : aan_) sprongen = sprongen || a.wat == Wat::Sprong;
    if (in_.empty() && aan_.empty() && weg_.empty()) return;

    Doorloop d(t_, 0, ruimte);
    std::size_t ii = 0, ia = 0, iw = 0, ih = 0;
    struct Reeks {
      int begin, verschuiving;
    };
    std::vector<Reeks> reeksen;
    int vorigNieuw = -1;  // the new level of the last line kept
    int blok = -1;        // the level of the block being removed, or -1
    S blokSoort = S::LegeRegel;
    std::string tekst, niveau;
    std::vector<Deel> delen;
    auto voegIn = [&](std::string_view regel, S s) {
      d.VoegIn(regel);
      Tel(h_.toegevoegd, s);
      ++h_.regelsToegevoegd;
      d.StapOpIngevoegd(v);
    };
    for (std::uint32_t i = 0; !d.Einde(); ++i) {
      for (; ii < in_.size() && in_[ii].voor <= i; ++ii) voegIn(in_[ii].tekst, in_[ii].soort);
      const std::string_view regel = d.Regel();
      const bool eigen = (ia < aan_.size() && aan_[ia].regel == i) || (iw < weg_.size() && weg_[iw].regel == i);
      const int L = sprongen || blok >= 0 || eigen ? Niveau(regel) : 0;

      bool weg = false;
      S wegSoort = S::LegeRegel;
      if (blok >= 0) {
        if (L > blok) {
          weg = true;
          wegSoort = blokSoort;
        } else {
          blok = -1;
        }
      }
      for (; iw < weg_.size() && weg_[iw].regel == i; ++iw) {
        if (weg) continue;
        weg = true;
        wegSoort = weg_[iw].soort;
        if (weg_[iw].blok && L >= 0) {
          blok = L;
          blokSoort = wegSoort;
        }
      }
      if (weg) {
        while (ia < aan_.size() && aan_[ia].regel == i) ++ia;
        d.Verwijder();
        Tel(h_.verwijderd, wegSoort);
        ++h_.regelsVerwijderd;
        d.Stap(v);
        continue;
      }

      int nieuw = L;
      bool doorSprong = false;
      if (sprongen && L >= 0) {
        while (!reeksen.empty() && L < reeksen.back().begin) reeksen.pop_back();
        bool sprong = false;
        for (std::size_t k = ia; k < aan_.size() && aan_[k].regel == i; ++k) sprong = sprong || aan_[k].wat == Wat::Sprong;
        if (sprong && vorigNieuw >= 0) {
          nieuw = vorigNieuw + 1;
          reeksen.push_back({L, L - nieuw});
        } else if (!reeksen.empty()) {
          nieuw = L - reeksen.back().verschuiving;
        }
        doorSprong = nieuw != L;
      }
      if (!eigen && !doorSprong) {
        d.Houd();
        if (L >= 0) vorigNieuw = nieuw;
        d.Stap(v);
        continue;
      }

      std::uint64_t soorten = doorSprong ? std::uint64_t{1} << static_cast<unsigned>(S::Niveausprong) : 0;
      bool nul = false;
      delen.clear();
      const Aanpassing* splits = nullptr;
      for (; ia < aan_.size() && aan_[ia].regel == i; ++ia) {
        const Aanpassing& a = aan_[ia];
        soorten |= std::uint64_t{1} << static_cast<unsigned>(a.soort);
        switch (a.wat) {
          case Wat::Vervang:
            delen.push_back({a.van, a.lengte, a.tekst});
            break;
          case Wat::Nul:
            nul = true;
            break;
          case Wat::Hoger:
            if (L >= 0) ++nieuw;
            break;
          case Wat::Splits:
            splits = &a;
            break;
          case Wat::Sprong:
            break;
        }
      }
      if (L >= 0) vorigNieuw = nieuw;
      if (L >= 0 && (nul || nieuw != L)) {
        const Delen dl = Ontleed(regel);
        niveau.clear();
        Getal(niveau, static_cast<std::size_t>(nieuw));
        delen.push_back({U32(Plek(regel, dl.niveauTekst)), U32(dl.niveauTekst.size()), niveau});
      }
      if (splits) delen.push_back({knippen_[splits->van], U32(regel.size() - knippen_[splits->van]), {}});
      std::sort(delen.begin(), delen.end(), [](const Deel& a, const Deel& b) { return a.van < b.van; });
      tekst.clear();
      std::size_t p = 0;
      for (const Deel& x : delen) {
        if (x.van < p) continue;  // never planned so; kept safe
        tekst.append(regel.substr(p, x.van - p));
        tekst.append(x.tekst);
        p = x.van + x.lengte;
      }
      if (p < regel.size()) tekst.append(regel.substr(p));

      while (ih < hernoemd_.size() && hernoemd_[ih] < i) ++ih;
      if (ih < hernoemd_.size() && hernoemd_[ih] == i) h_.hernoemd[ih++].regel = d.Index();
      if (tekst == regel) {
        d.Houd();
      } else {
        d.Vervang(tekst);
        ++h_.regelsGewijzigd;
        for (std::size_t s = 0; s < kSoorten; ++s)
          if (soorten >> s & 1u) Tel(h_.gewijzigd, static_cast<S>(s));
      }
      d.Stap(v);
      if (splits) {
        const bool vervolg = GelijkHoofd(Ontleed(regel).tag, "CONC") || GelijkHoofd(Ontleed(regel).tag, "CONT");
        std::string conc;
        for (std::uint32_t k = 0; k < splits->lengte; ++k) {
          const std::uint32_t van = knippen_[splits->van + k];
          const std::uint32_t tot = k + 1 < splits->lengte ? knippen_[splits->van + k + 1] : U32(regel.size());
          conc.clear();
          Getal(conc, static_cast<std::size_t>(std::max(nieuw, 0) + (vervolg ? 0 : 1)));
          conc += " CONC ";
          conc.append(regel.substr(van, tot - van));
          voegIn(conc, splits->soort);
        }
      }
    }
    for (; ii < in_.size(); ++ii) voegIn(in_[ii].tekst, in_[ii].soort);
  }

  Toestand& t_;
  const Werkbestand& wb_;
  const Regelindex& regels_;
  Controle c_;
  const Herstelplan& plan_;
  const std::size_t n_;
  bool utf8_ = false, ansel_ = false;
  Herstelling h_;
  controle::Kopgegevens kop_;
  std::size_t eind_ = 0;
  std::uint32_t trlr_ = kGeen;
  bool naTrlrVerplaatst_ = false;

  Opslag opslag_;
  std::vector<Aanpassing> aan_;
  std::vector<Invoeging> in_;
  std::vector<Weg> weg_;
  std::vector<TeSplitsen> splitsen_;
  std::vector<std::uint32_t> knippen_;
  std::vector<std::uint32_t> hernoemd_;  // the record lines renamed, in the order of h_.hernoemd (by line)
  std::vector<std::string_view> nieuweIds_;
  std::vector<std::uint32_t> wegKoppelingen_;
  // A record made for pointers to nothing: its lines, the record line first, go in together
  // once every pointer has added its back link.
  struct Stub {
    std::string_view soort;
    std::vector<std::string_view> regels;
    bool naam = false, husb = false, wife = false;
    std::uint32_t laatste = kGeen;  // the record that gave the last back link
    std::uint8_t gegeven = 0;       // the kinds of back link it gave, a bit each
    std::uint8_t kaal = 0;          // the kinds it stated on a line without lines under it
  };
  std::vector<Stub> stubs_;
  std::map<std::string_view, std::size_t, HoofdOrde> stubIndex_;  // by id, a to z folded
  // Per record merged into: the level-1 lines a merged line would repeat, and a mark (no tag)
  // that its own lines are in.
  struct Samen {
    std::uint32_t eerste;
    std::string_view tag, waarde;
    bool operator<(const Samen& o) const noexcept {
      if (eerste != o.eerste) return eerste < o.eerste;
      if (KleinerHoofd(tag, o.tag) || KleinerHoofd(o.tag, tag)) return KleinerHoofd(tag, o.tag);
      return waarde < o.waarde;
    }
  };
  std::set<Samen> samen_;

  bool recordsGelezen_ = false;
  std::vector<Sleutel> records_, los_;
  std::uint32_t submRecord_ = kGeen;
  std::unordered_map<std::string, std::uint32_t> perSoort_;  // the only record of a kind, or kGeen
  bool hoogsteGelezen_ = false;
  std::array<std::uint64_t, 256> hoogste_{};
  bool bytesGelezen_ = false, alleenAscii_ = true, alleUtf8_ = true;

  std::vector<std::uint32_t> omvattend_;
  // The one-sided links by the record line of their other side, with their finding.
  bool eenzijdigGelezen_ = false;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> eenzijdig_;
  std::unordered_map<std::uint32_t, Recordgegevens> gegevens_;
};

}  // namespace

Herstelling Herstel(Toestand& t, Controle c, const Herstelplan& plan, Voortgang& v) {
  return Hersteller(t, std::move(c), plan).Voer(v);
}

}  // namespace plovena
