// Which records of two files are the same record. The rules pair what is still free, in this
// order, each in linear or n·log n time, and a rule pairs only where it is unambiguous:
//
//  1. HEAD with HEAD, TRLR with TRLR (the first of each).
//  2. A unique identifier both carry: _UID or UID, then REFN with its TYPE, then RIN and AFN; an
//     identifier pairs only when exactly one record in each file carries it.
//  3. The cross-reference id, where both ids are still free and each is unique in its file; but
//     only when the two files keep their ids. A program that renumbers gives the same ids to other
//     records, so an id pair whose records differ while the content of either is found elsewhere
//     in the other file counts against the ids, one whose records agree (the same content but for
//     the pointers, or the same person's fingerprint, found once in each file: records alike agree
//     under any numbering) for them; the ids pair only when the first are not more than the
//     second, and never where a pair counts against them.
//  4. Persons by their fingerprint: name (case and accents folded), sex, birth and death date.
//  5. Families by their paired spouses, then by spouses and children together.
//  6. The whole content, pointers read through the pairing, again and again until nothing new
//     pairs (see Inhoud below); records that nothing tells apart last, in any order.
//  7. What is still free by its place: a pointer of a pair leads in both files to a free record
//     from the same place (a person's FAMC, a family's second CHIL), of one type and, for persons,
//     of one name; no other pointer may say otherwise. A changed record that none of the rules
//     above could know pairs so with what points to it. Then the content once more, and this
//     once more.

#include <algorithm>
#include <bit>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "commands/inspect/vergelijkdelen.h"

namespace plovena::vergelijk {

namespace {

constexpr std::uint64_t kPaar = 0x5041415250414152u;
constexpr std::uint64_t kVrij = 0x5652494A56524A49u;
constexpr std::uint64_t kIn = 0x494E494E494E494Eu;
constexpr std::uint64_t kAfwezig = 0x414657455A494721u;
constexpr std::uint64_t kLos = 0x4C4F534C4F534C4Fu;

// Members of the content rule grouped by a key: per group and per file a list of members, kept
// as members come and go, and a queue of the groups whose members changed.
class Emmers {
 public:
  explicit Emmers(std::size_t leden) : lid_(leden) {
    tabel_.assign(std::bit_ceil(std::max<std::size_t>(64, 2 * leden)), kGeen);
  }

  void Zet(std::uint32_t lid, std::uint64_t sleutel, int kant) {
    const std::uint32_t e = Zoek(sleutel);
    Lid& l = lid_[lid];
    Emmer& em = emmers_[e];
    l.emmer = e;
    l.kant = static_cast<std::uint8_t>(kant);
    l.vorig = kGeen;
    l.volgend = em.kop[kant];
    if (em.kop[kant] != kGeen) lid_[em.kop[kant]].vorig = lid;
    em.kop[kant] = lid;
    ++em.n[kant];
    Vuil(e);
  }
  void Haal(std::uint32_t lid) {
    Lid& l = lid_[lid];
    if (l.emmer == kGeen) return;
    Emmer& em = emmers_[l.emmer];
    if (l.vorig != kGeen)
      lid_[l.vorig].volgend = l.volgend;
    else
      em.kop[l.kant] = l.volgend;
    if (l.volgend != kGeen) lid_[l.volgend].vorig = l.vorig;
    --em.n[l.kant];
    Vuil(l.emmer);
    l.emmer = kGeen;
  }

  struct Emmer {
    std::uint64_t sleutel;
    std::uint32_t n[2] = {0, 0};
    std::uint32_t kop[2] = {kGeen, kGeen};
    bool vuil = false;
  };
  // The next group whose members changed, or kGeen.
  std::uint32_t Volgende() {
    if (vuil_.empty()) return kGeen;
    const std::uint32_t e = vuil_.back();
    vuil_.pop_back();
    emmers_[e].vuil = false;
    return e;
  }
  // Valid until the next Zet.
  const Emmer& Bij(std::uint32_t e) const { return emmers_[e]; }
  std::uint32_t Volgend(std::uint32_t lid) const { return lid_[lid].volgend; }
  std::uint32_t EmmerVan(std::uint32_t lid) const { return lid_[lid].emmer; }

 private:
  struct Lid {
    std::uint32_t emmer = kGeen, vorig = kGeen, volgend = kGeen;
    std::uint8_t kant = 0;
  };
  void Vuil(std::uint32_t e) {
    if (emmers_[e].vuil) return;
    emmers_[e].vuil = true;
    vuil_.push_back(e);
  }
  std::uint32_t Zoek(std::uint64_t sleutel) {
    std::size_t masker = tabel_.size() - 1;
    std::size_t p = (sleutel >> 17) & masker;
    for (; tabel_[p] != kGeen; p = (p + 1) & masker)
      if (emmers_[tabel_[p]].sleutel == sleutel) return tabel_[p];
    if (4 * (emmers_.size() + 1) > 3 * tabel_.size()) {
      Groei();
      masker = tabel_.size() - 1;
      for (p = (sleutel >> 17) & masker; tabel_[p] != kGeen; p = (p + 1) & masker) {
      }
    }
    tabel_[p] = static_cast<std::uint32_t>(emmers_.size());
    emmers_.push_back({sleutel});
    return tabel_[p];
  }
  void Groei() {
    tabel_.assign(2 * tabel_.size(), kGeen);
    const std::size_t masker = tabel_.size() - 1;
    for (std::uint32_t e = 0; e < emmers_.size(); ++e) {
      std::size_t p = (emmers_[e].sleutel >> 17) & masker;
      while (tabel_[p] != kGeen) p = (p + 1) & masker;
      tabel_[p] = e;
    }
  }

  std::vector<Lid> lid_;
  std::vector<Emmer> emmers_;
  std::vector<std::uint32_t> tabel_;
  std::vector<std::uint32_t> vuil_;
};

// The pointers of one file to the members of the content rule: per member the records they stand
// in and their slots. Members of the file are numbered eerste, eerste + 1, ...
struct Inkomend {
  std::vector<std::uint32_t> begin;  // per member, into bron/slot; one more at the end
  std::vector<std::uint32_t> bron, slot;
  std::uint32_t eerste = 0;

  Inkomend(const Kant& k, const std::vector<std::uint32_t>& lidVan, std::uint32_t eerste_,
           std::uint32_t aantal)
      : begin(aantal + 1, 0), eerste(eerste_) {
    auto lid = [&](const Slot& s) { return s.doel == kGeen ? kGeen : lidVan[s.doel]; };
    for (const Slot& s : k.slots)
      if (const std::uint32_t l = lid(s); l != kGeen) ++begin[l - eerste + 1];
    for (std::size_t r = 1; r < begin.size(); ++r) begin[r] += begin[r - 1];
    bron.resize(begin.back());
    slot.resize(begin.back());
    std::vector<std::uint32_t> plek(begin.begin(), begin.end() - 1);
    for (std::uint32_t r = 0; r < k.Aantal(); ++r) {
      for (std::uint32_t s = k.records[r].slots; s < k.records[r + 1].slots; ++s) {
        const std::uint32_t l = lid(k.slots[s]);
        if (l == kGeen) continue;
        const std::uint32_t p = plek[l - eerste]++;
        bron[p] = r;
        slot[p] = s;
      }
    }
  }
  std::uint32_t Van(std::uint32_t lid) const { return begin[lid - eerste]; }
  std::uint32_t Tot(std::uint32_t lid) const { return begin[lid - eerste + 1]; }
};

// Entries of both files grouped by a key, open addressing: per group how many entries each file
// has (counted up to 65535: only one, none and some matter), and B's record of the last.
class Groepen {
 public:
  struct Groep {
    std::uint64_t sleutel = 0;
    std::uint32_t recordB = kGeen;
    std::uint16_t n[2] = {0, 0};
  };
  // Room for verwacht groups without growing.
  explicit Groepen(std::size_t verwacht)
      : plekken_(std::bit_ceil(std::max<std::size_t>(16, verwacht + verwacht / 2 + 1))) {}
  void Voeg(std::uint64_t sleutel, int kant, std::uint32_t record) {
    if (4 * (gevuld_ + 1) > 3 * plekken_.size()) Groei();
    Groep& g = Plek(sleutel);
    if (g.n[0] + g.n[1] == 0) {
      g.sleutel = sleutel;
      ++gevuld_;
    }
    if (g.n[kant] < UINT16_MAX) ++g.n[kant];
    if (kant == 1) g.recordB = record;
  }
  const Groep& Zoek(std::uint64_t sleutel) const { return const_cast<Groepen*>(this)->Plek(sleutel); }

 private:
  Groep& Plek(std::uint64_t sleutel) {
    const std::size_t masker = plekken_.size() - 1;
    for (std::size_t p = (sleutel >> 23) & masker;; p = (p + 1) & masker) {
      Groep& g = plekken_[p];
      if (g.n[0] + g.n[1] == 0 || g.sleutel == sleutel) return g;
    }
  }
  void Groei() {
    std::vector<Groep> oud(2 * plekken_.size());
    oud.swap(plekken_);
    for (const Groep& g : oud)
      if (g.n[0] + g.n[1] != 0) Plek(g.sleutel) = g;
  }
  std::vector<Groep> plekken_;
  std::size_t gevuld_ = 0;
};

class Koppelaar {
 public:
  Koppelaar(const Kant& a, const Kant& b) : kant_{&a, &b} {
    k_.aNaarB.assign(a.Aantal(), kGeen);
    k_.bNaarA.assign(b.Aantal(), kGeen);
    // Per type of A the same type's number in B (none: a number B does not have).
    std::unordered_map<std::string_view, std::uint32_t> inB;
    for (std::uint32_t s = 0; s < b.soorten.size(); ++s) inB.emplace(b.soorten[s], s);
    for (const std::string& soort : a.soorten) {
      const auto plek = inB.find(soort);
      soortInB_.push_back(plek == inB.end() ? UINT32_MAX : plek->second);
    }
    for (int kant = 0; kant < 2; ++kant) {
      const auto& soorten = K(kant).soorten;
      const auto plek = std::find(soorten.begin(), soorten.end(), "FAM");
      gezin_[kant] = plek == soorten.end() ? UINT32_MAX : static_cast<std::uint32_t>(plek - soorten.begin());
    }
  }

  Koppeling Voer() {
    KopEnSlot();
    Kentekens();
    Ids();
    Kenmerken();
    Gezinnen();
    Inhoud();
    // Each round pairs only what the one before left; two are enough for a record whose
    // neighbour was paired by its place.
    for (int ronde = 0; ronde < 2 && Buren(); ++ronde) Inhoud();
    return std::move(k_);
  }

 private:
  bool Vrij(int kant, std::uint32_t r) const { return (kant == 0 ? k_.aNaarB : k_.bNaarA)[r] == kGeen; }
  void Paar(std::uint32_t a, std::uint32_t b) {
    k_.aNaarB[a] = b;
    k_.bNaarA[b] = a;
  }
  // The pair's number: the record's index in A.
  std::uint32_t PaarVan(int kant, std::uint32_t r) const {
    return kant == 0 ? (k_.aNaarB[r] == kGeen ? kGeen : r) : k_.bNaarA[r];
  }
  const Kant& K(int kant) const { return *kant_[kant]; }
  // Whether A's record a and B's record b are of one type: the types' numbers, translated once.
  bool ZelfdeSoort(std::uint32_t a, std::uint32_t b) const {
    return soortInB_[K(0).records[a].soort] == K(1).records[b].soort;
  }

  void KopEnSlot() {
    for (const char* soort : {"HEAD", "TRLR"}) {
      std::uint32_t eerste[2] = {kGeen, kGeen};
      for (int kant = 0; kant < 2; ++kant) {
        for (std::uint32_t r = 0; r < K(kant).Aantal() && eerste[kant] == kGeen; ++r)
          if (K(kant).Soort(r) == soort) eerste[kant] = r;
      }
      if (eerste[0] != kGeen && eerste[1] != kGeen) Paar(eerste[0], eerste[1]);
    }
  }

  std::size_t AantalVrij() const {
    std::size_t n = 0;
    for (int kant = 0; kant < 2; ++kant)
      for (std::uint32_t r = 0; r < K(kant).Aantal(); ++r) n += Vrij(kant, r);
    return n;
  }

  // Pairs, in A's order, the records whose key one record in each file has; a key of 0 is none.
  // sleutel(kant, r) gives it for a free record.
  template <class Sleutel>
  void PaarEnkele(Sleutel sleutel) {
    Groepen groepen(AantalVrij());
    std::vector<std::uint64_t> vanA(K(0).Aantal(), 0);
    for (int kant = 0; kant < 2; ++kant) {
      for (std::uint32_t r = 0; r < K(kant).Aantal(); ++r) {
        if (!Vrij(kant, r)) continue;
        const std::uint64_t s = sleutel(kant, r);
        if (s == 0) continue;
        groepen.Voeg(s, kant, r);
        if (kant == 0) vanA[r] = s;
      }
    }
    for (std::uint32_t a = 0; a < K(0).Aantal(); ++a) {
      if (vanA[a] == 0) continue;
      const Groepen::Groep& g = groepen.Zoek(vanA[a]);
      if (g.n[0] == 1 && g.n[1] == 1 && Vrij(0, a) && Vrij(1, g.recordB) && ZelfdeSoort(a, g.recordB))
        Paar(a, g.recordB);
    }
  }

  // The unique identifiers, rank by rank; one that a record carries twice is no longer unique.
  void Kentekens() {
    for (const Kenteken::Rang rang : {Kenteken::Uid, Kenteken::Refn, Kenteken::Rin}) {
      Groepen groepen((K(0).kentekens.size() + K(1).kentekens.size()) / 2);
      for (int kant = 0; kant < 2; ++kant)
        for (const Kenteken& k : K(kant).kentekens)
          if (k.rang == rang && Vrij(kant, k.record)) groepen.Voeg(k.hash, kant, k.record);
      for (const Kenteken& k : K(0).kentekens) {
        if (k.rang != rang) continue;
        const Groepen::Groep& g = groepen.Zoek(k.hash);
        if (g.n[0] == 1 && g.n[1] == 1 && Vrij(0, k.record) && Vrij(1, g.recordB) &&
            ZelfdeSoort(k.record, g.recordB))
          Paar(k.record, g.recordB);
      }
    }
  }

  void Ids() {
    // The candidates: a free record of each file with the same id and type, unique in both.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> kandidaten;
    {
      Groepen ids(AantalVrij());
      for (int kant = 0; kant < 2; ++kant) {
        for (std::uint32_t r = 0; r < K(kant).Aantal(); ++r) {
          const Record& rec = K(kant).records[r];
          if (rec.id != 0 && !rec.dubbelId && Vrij(kant, r)) ids.Voeg(rec.id, kant, r);
        }
      }
      for (std::uint32_t a = 0; a < K(0).Aantal(); ++a) {
        const Record& rec = K(0).records[a];
        if (rec.id == 0 || rec.dubbelId || !Vrij(0, a)) continue;
        const Groepen::Groep& g = ids.Zoek(rec.id);
        if (g.n[1] == 1 && ZelfdeSoort(a, g.recordB)) kandidaten.emplace_back(a, g.recordB);
      }
    }
    if (kandidaten.empty()) return;
    // Only a content that one record in each file has says anything: records alike (a hundred
    // empty sources) agree under any numbering.
    Groepen inhoud(AantalVrij()), kenmerk(AantalVrij() / 2);
    for (int kant = 0; kant < 2; ++kant) {
      for (std::uint32_t r = 0; r < K(kant).Aantal(); ++r) {
        if (!Vrij(kant, r)) continue;
        inhoud.Voeg(K(kant).records[r].inhoud, kant, r);
        if (K(kant).records[r].kenmerk != 0) kenmerk.Voeg(K(kant).records[r].kenmerk, kant, r);
      }
    }
    auto tel = [](const Groepen& g, std::uint64_t sleutel, int kant) {
      return sleutel == 0 ? 0u : g.Zoek(sleutel).n[kant];
    };
    std::size_t eens = 0, tegen = 0;
    std::vector<bool> weerlegd(kandidaten.size());
    for (std::size_t k = 0; k < kandidaten.size(); ++k) {
      const Record& a = K(0).records[kandidaten[k].first];
      const Record& b = K(1).records[kandidaten[k].second];
      const bool zelfdeInhoud = a.inhoud == b.inhoud,
                 zelfdeKenmerk = a.kenmerk != 0 && a.kenmerk == b.kenmerk;
      if ((zelfdeInhoud && tel(inhoud, a.inhoud, 0) == 1 && tel(inhoud, a.inhoud, 1) == 1) ||
          (zelfdeKenmerk && tel(kenmerk, a.kenmerk, 0) == 1 && tel(kenmerk, a.kenmerk, 1) == 1)) {
        ++eens;
      } else if (!zelfdeInhoud && !zelfdeKenmerk &&
                 (tel(inhoud, a.inhoud, 1) > 0 || tel(inhoud, b.inhoud, 0) > 0 ||
                  tel(kenmerk, a.kenmerk, 1) > 0 || tel(kenmerk, b.kenmerk, 0) > 0)) {
        weerlegd[k] = true;
        ++tegen;
      }
    }
    if (tegen > eens) return;  // renumbered: the same id names other records
    for (std::size_t k = 0; k < kandidaten.size(); ++k)
      if (!weerlegd[k]) Paar(kandidaten[k].first, kandidaten[k].second);
  }

  void Kenmerken() {
    PaarEnkele([this](int kant, std::uint32_t r) { return K(kant).records[r].kenmerk; });
  }

  // A family's key from its paired members: the spouses (first HUSB, first WIFE), and with
  // kinderen its children as a set too. No key (0) while a member is still free or when it has none.
  std::uint64_t Gezinssleutel(int kant, std::uint32_t r, bool kinderen) const {
    const Kant& k = K(kant);
    const std::uint32_t husb = static_cast<std::uint32_t>(tags_.husb) & ~kNiveauEen,
                        wife = static_cast<std::uint32_t>(tags_.wife) & ~kNiveauEen,
                        chil = static_cast<std::uint32_t>(tags_.chil) & ~kNiveauEen;
    std::uint64_t man = kAfwezig, vrouw = kAfwezig, kind = 0;
    bool iemand = false;
    for (std::uint32_t s = k.records[r].slots; s < k.records[r + 1].slots; ++s) {
      const Slot& slot = k.slots[s];
      if (!(slot.tag & kNiveauEen)) continue;
      const std::uint32_t tag = slot.tag & ~kNiveauEen;
      const bool isMan = tag == husb, isVrouw = tag == wife, isKind = tag == chil;
      if (!isMan && !isVrouw && !(isKind && kinderen)) continue;
      if ((isMan && man != kAfwezig) || (isVrouw && vrouw != kAfwezig)) continue;  // only the first
      const std::uint32_t paar = slot.doel == kGeen ? kGeen : PaarVan(kant, slot.doel);
      if (paar == kGeen) return 0;
      iemand = true;
      if (isMan) man = paar;
      if (isVrouw) vrouw = paar;
      if (isKind) kind += Meng(kIn, paar);
    }
    return iemand ? Meng(Meng(man, vrouw), kind) | 1 : 0;
  }

  void Gezinnen() {
    for (bool kinderen : {false, true}) {
      PaarEnkele([this, kinderen](int kant, std::uint32_t r) {
        return K(kant).records[r].soort == gezin_[kant] ? Gezinssleutel(kant, r, kinderen) : 0;
      });
    }
  }

  // Rule 7; true when it paired anything.
  bool Buren() {
    const Kant& a = K(0);
    const Kant& b = K(1);
    if (AantalVrij() == 0) return false;
    std::vector<std::uint32_t> kandidaat(a.Aantal(), kGeen), terug(b.Aantal(), kGeen);
    constexpr std::uint32_t kStrijd = kGeen - 1;
    auto stel = [&](std::uint32_t x, std::uint32_t y) {
      if (!Vrij(0, x) || !Vrij(1, y) || !ZelfdeSoort(x, y)) return;
      if (a.records[x].naam != b.records[y].naam) return;  // persons of one name only
      kandidaat[x] = kandidaat[x] == kGeen || kandidaat[x] == y ? y : kStrijd;
      terug[y] = terug[y] == kGeen || terug[y] == x ? x : kStrijd;
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sa, sb;
    for (std::uint32_t x = 0; x < a.Aantal(); ++x) {
      const std::uint32_t y = k_.aNaarB[x];
      if (y == kGeen) continue;
      // Nearly every pair points only to records that are paired: nothing to propose.
      bool vrij = false;
      for (std::uint32_t s = a.records[x].slots; s < a.records[x + 1].slots && !vrij; ++s)
        vrij = a.slots[s].doel != kGeen && Vrij(0, a.slots[s].doel);
      if (!vrij) continue;
      // The slots of both by place; a place that occurs twice in a record says nothing.
      sa.clear();
      sb.clear();
      for (std::uint32_t s = a.records[x].slots; s < a.records[x + 1].slots; ++s)
        if (a.slots[s].doel != kGeen) sa.emplace_back(a.slots[s].plek, a.slots[s].doel);
      for (std::uint32_t s = b.records[y].slots; s < b.records[y + 1].slots; ++s)
        if (b.slots[s].doel != kGeen) sb.emplace_back(b.slots[s].plek, b.slots[s].doel);
      if (sa.empty() || sb.empty()) continue;
      std::sort(sa.begin(), sa.end());
      std::sort(sb.begin(), sb.end());
      for (std::size_t i = 0, j = 0; i < sa.size() && j < sb.size();) {
        if (sa[i].first < sb[j].first) {
          ++i;
        } else if (sb[j].first < sa[i].first) {
          ++j;
        } else {
          const bool enkel = (i + 1 == sa.size() || sa[i + 1].first != sa[i].first) &&
                             (j + 1 == sb.size() || sb[j + 1].first != sb[j].first);
          if (enkel) stel(sa[i].second, sb[j].second);
          const std::uint32_t plek = sa[i].first;
          while (i < sa.size() && sa[i].first == plek) ++i;
          while (j < sb.size() && sb[j].first == plek) ++j;
        }
      }
    }
    bool iets = false;
    for (std::uint32_t x = 0; x < a.Aantal(); ++x) {
      const std::uint32_t y = kandidaat[x];
      if (y == kGeen || y == kStrijd || terug[y] != x || !Vrij(0, x) || !Vrij(1, y)) continue;
      Paar(x, y);
      iets = true;
    }
    return iets;
  }

  // --- The content rule ---------------------------------------------------------------------
  //
  // Every free record has two keys. The first is its content through the pairing: its structure
  // with each pointer read as the pair it points to, or, while that record is free, as that
  // record's own structure. The second adds the pointers to the record, each with its place in
  // the record it stands in, read the same way, so that records of the same content are told
  // apart by who points to them and from where (two empty notes; the sources a person cites at
  // birth and at death; four children without data, by their place in the family). A group of one free record
  // of each file under either key pairs. Each key is a sum over the pointers, so when a record pairs, only
  // the records it points to or that point to it change a key, each by one term: every pointer is read again
  // at most twice, and the whole rule is linear in the records and pointers. When no group of one and one is
  // left, the groups of more under the second key and then under the first pair, in any order: nothing tells
  // those records apart, so either way is right; what that pairs may again single out others.

  std::uint64_t Label(int kant, std::uint32_t r) const {
    const std::uint32_t paar = PaarVan(kant, r);
    return paar != kGeen ? Meng(kPaar, paar) : Meng(kVrij, K(kant).records[r].inhoud);
  }

  // A pointer to no record is read as its text.
  std::uint64_t SlotLabel(int kant, std::uint32_t s) const {
    const std::uint32_t doel = K(kant).slots[s].doel;
    return doel == kGeen ? Meng(kLos, K(kant).LosId(s)) : Label(kant, doel);
  }

  void Inhoud() {
    std::uint32_t aantal = 0;
    for (int kant = 0; kant < 2; ++kant) {
      lidVan_[kant].assign(K(kant).Aantal(), kGeen);
      for (std::uint32_t r = 0; r < K(kant).Aantal(); ++r)
        if (Vrij(kant, r)) lidVan_[kant][r] = aantal++;
    }
    if (aantal == 0) return;
    leden_.resize(aantal);
    for (int kant = 0; kant < 2; ++kant)
      for (std::uint32_t r = 0; r < K(kant).Aantal(); ++r)
        if (lidVan_[kant][r] != kGeen) leden_[lidVan_[kant][r]] = {r, static_cast<std::uint8_t>(kant), 0, 0};
    std::uint32_t inA = 0;
    for (std::uint32_t r = 0; r < K(0).Aantal(); ++r) inA += lidVan_[0][r] != kGeen;
    inkomend_[0].emplace(K(0), lidVan_[0], 0, inA);
    inkomend_[1].emplace(K(1), lidVan_[1], inA, aantal - inA);

    Emmers inhoud(aantal), omgeving(aantal);
    for (std::uint32_t l = 0; l < aantal; ++l) {
      Lid& lid = leden_[l];
      const Kant& k = K(lid.kant);
      lid.eigen = Meng(kPaar ^ kVrij, k.records[lid.record].inhoud);
      for (std::uint32_t s = k.records[lid.record].slots; s < k.records[lid.record + 1].slots; ++s)
        lid.eigen += Meng(k.slots[s].plek, SlotLabel(lid.kant, s));
      const Inkomend& in = *inkomend_[lid.kant];
      for (std::uint32_t p = in.Van(l); p < in.Tot(l); ++p)
        lid.in += Meng(kIn ^ k.slots[in.slot[p]].plek, Label(lid.kant, in.bron[p]));
      inhoud.Zet(l, lid.eigen, lid.kant);
      omgeving.Zet(l, lid.eigen + lid.in, lid.kant);
    }

    auto paarLeden = [&](std::uint32_t x, std::uint32_t y) {
      if (leden_[x].kant == 1) std::swap(x, y);
      inhoud.Haal(x);
      inhoud.Haal(y);
      omgeving.Haal(x);
      omgeving.Haal(y);
      const std::uint64_t oudA = Label(0, leden_[x].record), oudB = Label(1, leden_[y].record);
      Paar(leden_[x].record, leden_[y].record);
      Herzie(x, oudA, inhoud, omgeving);
      Herzie(y, oudB, inhoud, omgeving);
    };
    // Pairs as many members of a group as both files have, in the order of its lists: the members
    // are alike, so any order is right, and taking no more than are paired keeps the work linear
    // however often a group comes back.
    std::vector<std::uint32_t> rij[2];
    auto paarGroep = [&](const Emmers& emmers, std::uint32_t e) {
      const std::size_t n = std::min(emmers.Bij(e).n[0], emmers.Bij(e).n[1]);
      for (int kant = 0; kant < 2; ++kant) {
        rij[kant].clear();
        for (std::uint32_t l = emmers.Bij(e).kop[kant]; l != kGeen && rij[kant].size() < n;
             l = emmers.Volgend(l))
          rij[kant].push_back(l);
      }
      // A pair made here can change the key of a later member: only those still in the group pair.
      for (std::size_t i = 0; i < n; ++i)
        if (emmers.EmmerVan(rij[0][i]) == e && emmers.EmmerVan(rij[1][i]) == e)
          paarLeden(rij[0][i], rij[1][i]);
    };

    // Groups of one and one first, as long as pairing makes new ones; then one group of more
    // (the second key before the first), and again.
    std::vector<std::uint32_t> twijfel[2];
    Emmers* emmers[2] = {&omgeving, &inhoud};
    for (;;) {
      for (bool verder = true; verder;) {
        verder = false;
        for (int w = 0; w < 2; ++w) {
          for (std::uint32_t e; (e = emmers[w]->Volgende()) != kGeen;) {
            const Emmers::Emmer& em = emmers[w]->Bij(e);
            if (em.n[0] == 1 && em.n[1] == 1) {
              paarLeden(em.kop[0], em.kop[1]);
              verder = true;
            } else if (em.n[0] >= 1 && em.n[1] >= 1) {
              twijfel[w].push_back(e);
            }
          }
        }
      }
      bool gepaard = false;
      for (int w = 0; w < 2 && !gepaard; ++w) {
        while (!twijfel[w].empty() && !gepaard) {
          const std::uint32_t e = twijfel[w].back();
          twijfel[w].pop_back();
          const Emmers::Emmer& em = emmers[w]->Bij(e);
          if (em.n[0] >= 1 && em.n[1] >= 1) {
            paarGroep(*emmers[w], e);
            gepaard = true;
          }
        }
      }
      if (!gepaard) break;
    }
  }

  // The keys of the records that member l points to or that point to it, after l paired; oud
  // is l's label before.
  void Herzie(std::uint32_t l, std::uint64_t oud, Emmers& inhoud, Emmers& omgeving) {
    const int kant = leden_[l].kant;
    const std::uint32_t r = leden_[l].record;
    const Kant& k = K(kant);
    const std::uint64_t nieuw = Label(kant, r);
    const Inkomend& in = *inkomend_[kant];
    for (std::uint32_t p = in.Van(l); p < in.Tot(l); ++p) {
      const std::uint32_t m = lidVan_[kant][in.bron[p]];
      if (m == kGeen || !Vrij(kant, in.bron[p])) continue;
      const std::uint32_t plek = k.slots[in.slot[p]].plek;
      leden_[m].eigen += Meng(plek, nieuw) - Meng(plek, oud);
      inhoud.Haal(m);
      inhoud.Zet(m, leden_[m].eigen, kant);
      omgeving.Haal(m);
      omgeving.Zet(m, leden_[m].eigen + leden_[m].in, kant);
    }
    for (std::uint32_t s = k.records[r].slots; s < k.records[r + 1].slots; ++s) {
      const std::uint32_t doel = k.slots[s].doel;
      if (doel == kGeen) continue;
      const std::uint32_t m = lidVan_[kant][doel];
      if (m == kGeen || !Vrij(kant, doel)) continue;
      leden_[m].in += Meng(kIn ^ k.slots[s].plek, nieuw) - Meng(kIn ^ k.slots[s].plek, oud);
      omgeving.Haal(m);
      omgeving.Zet(m, leden_[m].eigen + leden_[m].in, kant);
    }
  }

  struct Lid {
    std::uint32_t record;
    std::uint8_t kant;
    std::uint64_t eigen, in;
  };
  struct Tags {
    std::uint64_t husb = TagHash("HUSB"), wife = TagHash("WIFE"), chil = TagHash("CHIL");
  };

  const Kant* kant_[2];
  Koppeling k_;
  Tags tags_;
  std::vector<std::uint32_t> lidVan_[2];
  std::vector<Lid> leden_;
  std::optional<Inkomend> inkomend_[2];
  std::vector<std::uint32_t> soortInB_;
  std::uint32_t gezin_[2];
};

}  // namespace

Koppeling Koppel(const Kant& a, const Kant& b) { return Koppelaar(a, b).Voer(); }

}  // namespace plovena::vergelijk
