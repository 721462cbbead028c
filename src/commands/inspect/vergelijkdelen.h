#pragma once

// The parts of "Vergelijken met ander bestand" that its units share: the keyed hashing, the
// reading of a line, the index of one file's records (vergelijkindex.cpp), the pairing of the
// records of two files (vergelijkkoppeling.cpp) and the comparison of one pair
// (vergelijkverschil.cpp). Only for the comparison and its tests.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/opdracht.h"
#include "document/regel.h"
#include "document/tekenset.h"
#include "document/werkbestand.h"

namespace plovena::vergelijk {

inline constexpr std::uint32_t kGeen = UINT32_MAX;

// ------------------------------------------------------------------------------------------------
// Hashing. Every hash is keyed by the run's seed (HashZaad), so that no file can be made whose
// different records hash alike. Two texts, structures or records whose 64-bit hashes are equal
// count as equal: with a key the file cannot know, a false match is far less likely than a
// fault of the memory.

__extension__ using U128 = unsigned __int128;

// The two halves of the 128-bit product folded into one word: every bit of both inputs reaches
// every bit of the result.
inline std::uint64_t Vouw(std::uint64_t a, std::uint64_t b) noexcept {
  const U128 r = static_cast<U128>(a) * b;
  return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}

// The run's keys, drawn from HashZaad once, before main.
struct Sleutels {
  std::uint64_t k0, k1, k2, k3;
  static Sleutels Maak() noexcept;
};
inline const Sleutels kSleutels = Sleutels::Maak();

// Two words into one; order matters.
inline std::uint64_t Meng(std::uint64_t a, std::uint64_t b) noexcept {
  return Vouw(a ^ kSleutels.k0, b ^ kSleutels.k1);
}
inline std::uint64_t Meng(std::uint64_t a, std::uint64_t b, std::uint64_t c) noexcept {
  return Meng(Meng(a, b), c);
}

// A text hashed as one stream of bytes, wherever it was cut into pieces: a note folded with CONC
// at another place gives the same hash.
class Teksthash {
 public:
  void Voeg(std::string_view t) noexcept {
    const char* p = t.data();
    std::size_t n = t.size();
    lengte_ += n;
    while (vol_ != 0 && n != 0) {
      woord_ |= std::uint64_t{static_cast<unsigned char>(*p++)} << (8 * vol_);
      --n;
      if (++vol_ == 8) Leeg();
    }
    const char* eind = p + n;
    const bool lang = n >= 8 && vol_ == 0;
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      h_ = Stap(h_, w);
    }
    if (lang && n != 0) {
      // The rest in one load: the eight bytes that end the text, shifted.
      std::uint64_t w;
      std::memcpy(&w, eind - 8, 8);
      woord_ = w >> (8 * (8 - n));
      vol_ = static_cast<unsigned>(n);
      return;
    }
    for (; n != 0; --n) woord_ |= std::uint64_t{static_cast<unsigned char>(*p++)} << (8 * vol_++);
  }
  // The same for a text inside begin..eind (the line it stands in): a short text is read in one load.
  void Voeg(std::string_view t, const char* begin, const char* eind) noexcept {
    if (vol_ != 0 || t.size() >= 8) return Voeg(t);
    lengte_ += t.size();
    woord_ = LaadWoord(t.data(), t.size(), begin, eind);
    vol_ = static_cast<unsigned>(t.size());
  }
  void Voeg(char c) noexcept { Voeg(std::string_view(&c, 1)); }
  std::uint64_t Klaar() const noexcept { return Vouw(h_ ^ woord_ ^ kSleutels.k0, lengte_ ^ kSleutels.k1); }
  bool Leeg0() const noexcept { return lengte_ == 0; }

 private:
  static std::uint64_t Stap(std::uint64_t h, std::uint64_t w) noexcept {
    return Vouw(h ^ w ^ kSleutels.k2, w ^ kSleutels.k3) ^ h;
  }
  void Leeg() noexcept {
    h_ = Stap(h_, woord_);
    woord_ = 0;
    vol_ = 0;
  }
  std::uint64_t h_ = 0, woord_ = 0, lengte_ = 0;
  unsigned vol_ = 0;
};

std::uint64_t TekstHash(std::string_view t) noexcept;
// An id ("@I12@", exactly as written): never 0. Most ids are at most eight bytes: one load then.
inline std::uint64_t IdHash(std::string_view id) noexcept {
  if (id.size() > 8) return TekstHash(id) | 1;
  std::uint64_t w = 0;
  std::memcpy(&w, id.data(), id.size());
  return Vouw(w ^ kSleutels.k3, (id.size() + 0x6964000000000000u) ^ kSleutels.k2) | 1;
}

// A node of a record's tree: its tag with its place among its parent's children of that tag;
// its place in the record, the path of those from the record line (a pointer's slot is known by
// it); and its hash within its parent, from what it holds itself and the sum of its children.
inline std::uint64_t TagPlaats(std::uint64_t tag, std::uint32_t plaats) noexcept {
  return tag ^ (std::uint64_t{plaats} * 0x9E3779B97F4A7C15u);
}
inline std::uint64_t Plek(std::uint64_t ouder, std::uint64_t tagPlaats) noexcept {
  return Meng(ouder, tagPlaats);
}
inline std::uint64_t Bijdrage(std::uint64_t tagPlaats, std::uint64_t eigen, std::uint64_t kinderen) noexcept {
  // A node without children is what it holds: a hash less for nearly every line.
  return Meng(tagPlaats, kinderen == 0 ? eigen : Meng(eigen, kinderen));
}
// A tag as the comparison knows it: a to z upper-cased. The line it stands in, when given, lets
// a short tag be read in one load.
std::uint64_t LangeTagHash(std::string_view tag) noexcept;
inline std::uint64_t TagHash(std::string_view tag, const char* begin, const char* eind) noexcept {
  if (tag.size() > 8) return LangeTagHash(tag);
  return Vouw(HoofdWoord(LaadWoord(tag.data(), tag.size(), begin, eind)) ^ kSleutels.k2,
              tag.size() ^ kSleutels.k3);
}
inline std::uint64_t TagHash(std::string_view tag) noexcept {
  return TagHash(tag, tag.data(), tag.data() + tag.size());
}

// ------------------------------------------------------------------------------------------------
// A line as the comparison reads it: the whole level (so "10" is ten), a cross-reference before
// the tag, the tag, the value. Blanks between the parts may be several.

struct Regeldelen {
  bool leeg = true;          // blanks only
  bool niveauGetal = false;  // the level is a number; else the line is taken as text below the one before
  std::uint32_t niveau = 0;
  std::string_view xref;  // "@I1@" before the tag, or empty
  std::string_view tag;
  std::string_view waarde;  // after the one space behind the tag, up to the end of the line
};
Regeldelen OntleedAlles(std::string_view regel) noexcept;
inline Regeldelen Ontleed(std::string_view regel) noexcept {
  // Nearly every line: one digit, one space, a tag that is no cross-reference.
  const std::size_t n = regel.size();
  if (n >= 3 && static_cast<unsigned>(regel[0] - '0') < 10u && regel[1] == ' ' &&
      static_cast<unsigned char>(regel[2]) > 32 && regel[2] != '@') {
    Regeldelen d;
    d.leeg = false;
    d.niveauGetal = true;
    d.niveau = static_cast<std::uint32_t>(regel[0] - '0');
    const char* s = regel.data();
    std::size_t p = 2;
    bool gevonden = false;
    // Eight bytes at a time: the tag's end is found without a branch per byte.
    if constexpr (std::endian::native == std::endian::little) {
      constexpr std::uint64_t kEnen = 0x0101010101010101u;
      while (!gevonden && p + 8 <= n) {
        std::uint64_t w;
        std::memcpy(&w, s + p, 8);
        const std::uint64_t x = w ^ (kEnen * ' ');  // a space becomes a zero byte
        if (const std::uint64_t nul = (x - kEnen) & ~x & (kEnen * 0x80)) {
          p += static_cast<std::size_t>(std::countr_zero(nul) >> 3);
          gevonden = true;
        } else {
          p += 8;
        }
      }
    }
    if (!gevonden)
      while (p < n && s[p] != ' ') ++p;
    d.tag = std::string_view(s + 2, p - 2);
    if (p < n) d.waarde = std::string_view(s + p + 1, n - p - 1);
    return d;
  }
  return OntleedAlles(regel);
}

// Whether any byte is 0x80 or above: a line without one reads the same in every character set.
inline bool HeeftHogeByte(std::string_view s) noexcept {
  const char* p = s.data();
  const std::size_t n = s.size();
  if (n >= 8) {
    std::uint64_t of = 0, w;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&w, p + i, 8);
      of |= w;
    }
    std::memcpy(&w, p + n - 8, 8);  // the last eight, partly read before
    return ((of | w) & 0x8080808080808080u) != 0;
  }
  unsigned of = 0;
  for (std::size_t i = 0; i < n; ++i) of |= static_cast<unsigned char>(p[i]);
  return (of & 0x80u) != 0;
}

// Whether the line is a record line: level 0 (also written "00").
bool IsRecordregel(std::string_view regel) noexcept;
// Whether the tag of the line is CONC: the line before it then keeps its trailing blanks, which
// are part of the text.
bool VolgtConcAlles(std::string_view regel) noexcept;
inline bool VolgtConc(std::string_view regel) noexcept {
  if (regel.size() >= 3 && static_cast<unsigned>(regel[0] - '0') < 10u && regel[1] == ' ' &&
      HoofdLetter(regel[2]) != 'C')
    return false;
  return VolgtConcAlles(regel);
}
// The value as compared: trailing blanks left out unless the next line carries on with CONC.
inline std::string_view Waarde(std::string_view waarde, bool concVolgt) noexcept {
  if (concVolgt) return waarde;
  std::size_t e = waarde.size();
  while (e > 0 && static_cast<unsigned char>(waarde[e - 1]) <= 32) --e;
  return waarde.substr(0, e);
}
// Whether the value is exactly one pointer: @, at least one character that is no @, @.
inline bool IsVerwijzing(std::string_view w) noexcept {
  if (w.size() < 3 || w.front() != '@' || w.back() != '@') return false;
  return w.substr(1, w.size() - 2).find('@') == std::string_view::npos;
}

enum class Vervolg { Geen, Conc, Cont };
inline Vervolg VervolgVan(std::string_view tag) noexcept {
  if (tag.size() != 4) return Vervolg::Geen;
  std::uint32_t w;
  std::memcpy(&w, tag.data(), 4);
  w &= ~0x20202020u;  // a to z upper-cased (and some other bytes changed, which no C, O, N or T becomes)
  if constexpr (std::endian::native == std::endian::little) {
    if (w == 0x434E4F43u) return Vervolg::Conc;  // "CONC"
    if (w == 0x544E4F43u) return Vervolg::Cont;  // "CONT"
    return Vervolg::Geen;
  }
  const char c = HoofdLetter(tag[3]);
  if (HoofdLetter(tag[0]) != 'C' || HoofdLetter(tag[1]) != 'O' || HoofdLetter(tag[2]) != 'N')
    return Vervolg::Geen;
  return c == 'C' ? Vervolg::Conc : c == 'T' ? Vervolg::Cont : Vervolg::Geen;
}

// A name folded for the fingerprint: a to z and the accented Latin letters to their capital
// without accent (ß to SS, æ to AE), combining accents left out, runs of blanks as one.
void VoegGevouwenNaamToe(std::string_view naam, Teksthash& h);

// How many children of one parent with one tag came before: one table for the whole walk, whose
// entries carry the tree they belong to, so that nothing is cleared between trees. It grows
// with the record that needs it most.
class Tellers {
 public:
  // A new tree: the entries of every earlier one count as free.
  void Begin() {
    if (++boom_ == kGeen) {  // after four billion trees, once
      plekken_.assign(plekken_.size(), {});
      boom_ = 0;
    }
    gevuld_ = 0;
    if (plekken_.empty()) plekken_.resize(64);
  }
  std::uint32_t Volgende(std::uint32_t ouder, std::uint64_t tag) {
    const std::uint64_t sleutel = tag ^ (std::uint64_t{ouder} * 0x9E3779B97F4A7C15u);
    const std::size_t masker = plekken_.size() - 1;
    for (std::size_t p = (sleutel >> 20) & masker;; p = (p + 1) & masker) {
      Plek& plek = plekken_[p];
      if (plek.boom != boom_) {
        plek = {sleutel, ouder, boom_, 1};
        if (4 * ++gevuld_ > 3 * plekken_.size()) Groei();
        return 0;
      }
      if (plek.sleutel == sleutel && plek.ouder == ouder) return plek.aantal++;
    }
  }

 private:
  struct Plek {
    std::uint64_t sleutel = 0;
    std::uint32_t ouder = 0;
    std::uint32_t boom = kGeen;
    std::uint32_t aantal = 0;
  };
  void Groei() {
    std::vector<Plek> oud(2 * plekken_.size());
    oud.swap(plekken_);
    const std::size_t masker = plekken_.size() - 1;
    for (const Plek& p : oud) {
      if (p.boom != boom_) continue;
      std::size_t q = (p.sleutel >> 20) & masker;
      while (plekken_[q].boom == boom_) q = (q + 1) & masker;
      plekken_[q] = p;
    }
  }
  std::vector<Plek> plekken_;
  std::size_t gevuld_ = 0;
  std::uint32_t boom_ = 0;  // the tree under way
};

// ------------------------------------------------------------------------------------------------
// One file's records.

struct Record {
  std::uint32_t eerste = 0;   // index of the record line; the record ends where the next begins
  std::uint32_t slots = 0;    // its pointers: Kant::slots from here to the next record's
  std::uint32_t naam = 0;     // person: a hash of the name folded; 0 for none
  std::uint16_t soort = 0;    // index into Kant::soorten
  bool dubbelId = false;      // another record of the file has the same id
  std::uint64_t inhoud = 0;   // its structure with every pointer as a placeholder (see vergelijkindex.cpp)
  std::uint64_t id = 0;       // hash of the id text; 0 without one
  std::uint64_t kenmerk = 0;  // person: name, sex, birth and death date; 0 for none
};

// A pointer of a record (a value @X@, or a cross-reference before the tag).
struct Slot {
  std::uint32_t plek;  // where in the record: a hash of the path of tags and their positions
  std::uint32_t doel;  // the record pointed to, or kGeen when the file has no record of that id
  std::uint32_t tag;  // the tag of the pointing line (low bits of its hash), and whether it stands at level 1
};
inline constexpr std::uint32_t kNiveauEen =
    1;  // in Slot::tag: the pointer stands directly under the record line

// A unique identifier that a record carries: _UID or UID, REFN with its TYPE, RIN, AFN.
struct Kenteken {
  enum Rang : std::uint8_t { Uid, Refn, Rin };  // the order in which they pair
  std::uint64_t hash;                           // kind, record type and value
  std::uint32_t record;
  Rang rang;
};

struct Kant {
  const Werkbestand* wb = nullptr;
  Tekenset tekenset = Tekenset::Utf8;
  std::vector<Record> records;                               // in file order, and one more that marks the end
  std::vector<Slot> slots;                                   // doel kGeen: a pointer to no record of the file
  std::vector<std::pair<std::uint32_t, std::uint64_t>> los;  // per such slot, ascending: the hash of its text
  std::vector<Kenteken> kentekens;
  std::vector<std::string> soorten;  // record types, upper case ("INDI", "HEAD"; "" for none)

  std::size_t Aantal() const noexcept { return records.empty() ? 0 : records.size() - 1; }
  std::uint32_t Eind(std::uint32_t r) const noexcept { return records[r + 1].eerste; }
  // The hash of slot s's text, for a pointer to no record (doel kGeen).
  std::uint64_t LosId(std::uint32_t s) const noexcept;
  const std::string& Soort(std::uint32_t r) const { return soorten[records[r].soort]; }
};

// The progress bar over the whole comparison: both files' lines read twice.
class Stapper {
 public:
  Stapper(Voortgang& v, std::size_t totaal) : v_(v), afstand_(totaal / 40 == 0 ? 1 : totaal / 40) {}
  void Verder(std::size_t n) {
    gedaan_ += n;
    while (gedaan_ >= volgende_) {
      v_.Stap();
      volgende_ += afstand_;
    }
  }

 private:
  Voortgang& v_;
  std::size_t afstand_;
  std::size_t gedaan_ = 0, volgende_ = 0;
};

// Reads a file's records: one pass to find them and their ids, one to hash their structure.
Kant Indexeer(const Werkbestand& wb, Stapper& stapper);

// ------------------------------------------------------------------------------------------------
// The pairing: per record of A its partner in B and back, kGeen for none.

struct Koppeling {
  std::vector<std::uint32_t> aNaarB, bNaarA;
};
Koppeling Koppel(const Kant& a, const Kant& b);

// ------------------------------------------------------------------------------------------------
// The comparison of one pair.

enum class Soort : std::uint8_t { Gewijzigd, Toegevoegd, Verwijderd };

// One difference inside a pair: a structure whose value changed, or that only one file has.
struct Verschil {
  Soort soort;
  std::string pad;               // "INDI.BIRT.DATE"
  std::uint32_t regelA = kGeen;  // its line in A; for a structure only in B, its parent's
  std::uint32_t totA = kGeen;    // the last line of the structure in A (inclusive)
  std::uint32_t regelB = kGeen;
  std::uint32_t totB = kGeen;
  std::string waardeA, waardeB;  // shown as the report quotes them
  bool regelAIsOuder = false;    // regelA is the parent's line: the structure is not in A
  std::uint32_t volgorde = 0;    // its place in the report: its line in A, or the end of its parent there
};

// Compares records and keeps its buffers from one pair to the next.
class Vergelijker {
 public:
  Vergelijker(const Kant& a, const Kant& b, const Koppeling& k);
  ~Vergelijker();
  Vergelijker(const Vergelijker&) = delete;
  Vergelijker& operator=(const Vergelijker&) = delete;

  // Whether the pair is the same through the pairing, by the hashes of the index alone.
  bool ZelfdeHash(std::uint32_t a, std::uint32_t b) const;
  // Asks for B's record b ahead of ZelfdeHash.
  void Vooraf(std::uint32_t b) const noexcept;
  // The differences of the pair, in the order of A's lines; empty when they are the same.
  void Verschillen(std::uint32_t a, std::uint32_t b, std::vector<Verschil>& uit);

  // A name to know a record by: a person's name with the years of birth and death, a family's
  // spouses, a source's title, the start of a note's text; empty when there is nothing.
  std::string Naam(bool inA, std::uint32_t r);
  // The id as written on the record line ("@I12@"), or the record type for a record without.
  std::string Id(bool inA, std::uint32_t r) const;

 private:
  struct Boom;
  const Kant& a_;
  const Kant& b_;
  const Koppeling& k_;
  Boom* boomA_;
  Boom* boomB_;
};

}  // namespace plovena::vergelijk
