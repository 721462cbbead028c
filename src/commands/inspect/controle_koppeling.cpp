// The family links the file check matches once every pointer is followed: each side must state
// what the other states, once, and no person may be their own ancestor.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "commands/inspect/controledelen.h"
#include "document/regel.h"

namespace plovena::controle {

namespace {

// Asks for the memory at p ahead of its use, where the compiler can.
void Vooraf(const void* p) noexcept {
#if defined(__GNUC__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

// The order of person, family, role (child or spouse), tag and line: a group of one person and
// one family in one role lies together, the first line of each tag first.
bool KleinerDan(const Koppeling& p, const Koppeling& q) noexcept {
  if (p.persoon != q.persoon) return p.persoon < q.persoon;
  if (p.gezin != q.gezin) return p.gezin < q.gezin;
  if (p.AlsKind() != q.AlsKind()) return p.AlsKind() < q.AlsKind();
  if (p.band != q.band) return p.band < q.band;
  return p.regel < q.regel;
}

// The links themselves put in that order, so that every later pass reads them one after the
// other: walked through a list of indexes they were a cache miss each, several times over.
// Grouped per person by counting, in place (a copy of the links would be the largest thing the
// check ever holds), then each person's few sorted: a comparison sort of all of them cost more
// than a pass over the lines.
void Sorteer(std::vector<Koppeling>& k, std::size_t personen) {
  std::vector<std::uint32_t> begin(personen + 1, 0);
  for (const Koppeling& l : k) ++begin[l.persoon + 1];
  for (std::size_t p = 1; p < begin.size(); ++p) begin[p] += begin[p - 1];
  // Each link swapped straight to the next free place of its bucket: first among at most 1024
  // buckets of persons, whose free places all stay in the cache (swapped to any person's place
  // at once, every swap was a cache miss on a large file), then per person within a bucket.
  int schuif = 0;
  while ((personen >> schuif) >= 1024) ++schuif;
  const std::size_t emmers = (personen >> schuif) + 1;
  auto grens = [&](std::size_t e) { return begin[std::min(personen, e << schuif)]; };
  auto verdeel = [&k](std::vector<std::uint32_t>& vrij, std::size_t emmer, std::uint32_t eind, int schuif) {
    for (std::uint32_t& i = vrij[emmer]; i < eind;) {
      const std::uint32_t q = k[i].persoon >> schuif;
      if (q == emmer)
        ++i;
      else
        std::swap(k[i], k[vrij[q]++]);
    }
  };
  {
    std::vector<std::uint32_t> vrij(emmers);
    for (std::size_t e = 0; e < emmers; ++e) vrij[e] = grens(e);
    for (std::size_t e = 0; e < emmers; ++e) verdeel(vrij, e, grens(e + 1), schuif);
  }
  {
    std::vector<std::uint32_t> vrij(begin.begin(), begin.end() - 1);
    for (std::size_t p = 0; p < personen; ++p) verdeel(vrij, p, begin[p + 1], 0);
  }
  for (std::size_t p = 0; p < personen; ++p)
    if (begin[p + 1] - begin[p] > 1)
      std::sort(k.begin() + begin[p], k.begin() + begin[p + 1], KleinerDan);
}

BevindingSoort Eenzijdig(Band b) {
  switch (b) {
    case Band::Fams:
      return BevindingSoort::EnkelzijdigeFams;
    case Band::Famc:
      return BevindingSoort::EnkelzijdigeFamc;
    case Band::Husb:
      return BevindingSoort::EnkelzijdigeHusb;
    case Band::Wife:
      return BevindingSoort::EnkelzijdigeWife;
    case Band::Chil:
      break;
  }
  return BevindingSoort::EnkelzijdigeChil;
}

// Where the matching puts what it finds: each finding whole (Heel), or small (Klein).
template <class Uit>
class Matcher {
 public:
  Matcher(const std::vector<Koppeling>& k, const std::vector<Record>& r, const Regellijst& regels, Uit& uit)
      : k_(k), r_(r), regels_(regels), uit_(uit) {}

  // Per person and family: a link one side states and the other does not, the same link twice,
  // a spouse who is a child of the family too. Reported in the sorted order.
  void Markeer() {
    const std::size_t n = k_.size();
    for (std::size_t g = 0; g < n;) {
      if (g + 8 < n) Vooraf(&Ander(k_[g + 8]));
      // One person and one family: the spouse links [g, kind), the child links [kind, h).
      std::size_t h = g;
      while (h < n && k_[h].persoon == k_[g].persoon && k_[h].gezin == k_[g].gezin) ++h;
      std::size_t kind = g;
      while (kind < h && !k_[kind].AlsKind()) ++kind;
      if (kind > g && kind < h)
        uit_.Overig(BevindingSoort::EchtgenootEnKind, k_[kind].regel, r_[k_[kind].gezin], k_[g].regel);
      MarkeerRol(g, kind);
      MarkeerRol(kind, h);
      g = h;
    }
  }

 private:
  const Record& Ander(const Koppeling& l) const {
    return r_[l.Soort() == Band::Fams || l.Soort() == Band::Famc ? l.gezin : l.persoon];
  }

  // A link line with lines under it (a PEDI, a note) says more than the link: stated twice so,
  // it is no duplicate.
  bool HeeftOnderregels(std::size_t regel) const {
    if (regel + 1 >= regels_.Count()) return false;
    const Delen d = Ontleed(regels_[regel + 1]);
    return d.niveauGetal && d.niveau > 1;
  }

  void MarkeerRol(std::size_t a, std::size_t eind) {
    bool vanPersoon = false, vanGezin = false;
    for (std::size_t k = a; k < eind; ++k) (k_[k].VanGezin() ? vanGezin : vanPersoon) = true;
    const bool eenzijdig = vanPersoon != vanGezin;
    for (std::size_t k = a; k < eind;) {
      // A run of one tag; the first line without lines under it is the one the others repeat.
      std::size_t r = k;
      while (r < eind && k_[r].band == k_[k].band) ++r;
      std::size_t kaal = kGeen;
      for (std::size_t j = k; j < r; ++j) {
        const Koppeling& l = k_[j];
        if (eenzijdig) uit_.Eenzijdig(Eenzijdig(l.Soort()), l.regel, Ander(l));
        if (r - k < 2 || HeeftOnderregels(l.regel)) continue;
        if (kaal == kGeen)
          kaal = l.regel;
        else
          uit_.Overig(BevindingSoort::DubbeleKoppeling, l.regel, Ander(l), kaal);
      }
      k = r;
    }
  }

  const std::vector<Koppeling>& k_;
  const std::vector<Record>& r_;
  const Regellijst& regels_;
  Uit& uit_;
};

// Every finding whole, through the Melder.
struct Heel {
  const Regellijst& regels;
  Melder& m;
  void Eenzijdig(BevindingSoort s, std::size_t regel, const Record& ander) {
    m.Meld(s, regel, RecordId(regels, ander), ander.regel);
  }
  void Overig(BevindingSoort s, std::size_t regel, const Record& record, std::size_t ander) {
    m.Meld(s, regel, RecordId(regels, record), ander);
  }
  void Kring(std::size_t, const Record& persoon, std::uint32_t sluit) {
    m.Meld(BevindingSoort::EigenVoorouder, persoon.regel, RecordId(regels, persoon), sluit);
  }
};

// The many kinds as two numbers, counted now and made whole when the links are gone.
struct Klein {
  const Regellijst& regels;
  Melder& m;
  Koppeluitkomst& uit;
  void Eenzijdig(BevindingSoort s, std::size_t regel, const Record& ander) {
    if (!m.Tel(s)) return;
    uit.eenzijdig.push_back(std::uint64_t{regel} << 32 | ander.regel);
    uit.eenzijdigSoort.push_back(s);
  }
  void Overig(BevindingSoort s, std::size_t regel, const Record& record, std::size_t ander) {
    if (m.Tel(s)) uit.overig.push_back(m.Maak(s, regel, RecordId(regels, record), ander));
  }
  void Kring(std::size_t, const Record& persoon, std::uint32_t sluit) {
    if (m.Tel(BevindingSoort::EigenVoorouder))
      uit.kringen.push_back(std::uint64_t{persoon.regel} << 32 | sluit);
  }
};

// Persons and families as one graph: a child points to the family it is a child of, a family to
// its spouses. A person on a circle is their own ancestor; one depth-first walk finds a circle
// at each edge back into the walk's path. A spouse who is a child of the same family is reported
// apart (echtgenoot-en-kind) and is no circle here.
struct Rand {
  std::uint32_t naar;
  std::uint32_t regel;  // the first line that states the link (a file has fewer than 2^32)
};
// The edges per node: those of node v are randen[begin[v], begin[v + 1]).
struct Graaf {
  std::vector<std::uint32_t> begin;
  std::vector<Rand> randen;
};

Graaf BouwGraaf(const std::vector<Koppeling>& k, std::size_t n) {
  // One edge per group of one person, one family and one role, from the sorted links: the
  // link of the group's first line stands for it. Counted first, then placed, per node.
  auto groep = [&k](std::size_t g, auto&& doe) {
    const Koppeling& e = k[g];
    std::size_t h = g;
    std::size_t eerste = g;
    while (h < k.size() && k[h].persoon == e.persoon && k[h].gezin == e.gezin && k[h].AlsKind() == e.AlsKind()) {
      if (k[h].regel < k[eerste].regel) eerste = h;
      ++h;
    }
    const bool ookKind = !e.AlsKind() && h < k.size() && k[h].persoon == e.persoon && k[h].gezin == e.gezin;
    if (e.AlsKind())
      doe(e.persoon, e.gezin, k[eerste].regel);
    else if (!ookKind)
      doe(e.gezin, e.persoon, k[eerste].regel);
    return h;
  };
  Graaf graaf;
  std::vector<std::uint32_t>& begin = graaf.begin;
  begin.assign(n + 1, 0);
  std::size_t aantal = 0;
  for (std::size_t g = 0; g < k.size();)
    g = groep(g, [&](std::uint32_t van, std::uint32_t, std::size_t) { ++begin[van + 1], ++aantal; });
  if (aantal == 0) return graaf;
  for (std::size_t i = 1; i <= n; ++i) begin[i] += begin[i - 1];
  std::vector<Rand>& geordend = graaf.randen;
  geordend.resize(aantal);
  {
    std::vector<std::uint32_t> plek(begin.begin(), begin.end() - 1);
    for (std::size_t g = 0; g < k.size();)
      g = groep(g, [&](std::uint32_t van, std::uint32_t naar, std::size_t regel) {
        geordend[plek[van]++] = {naar, static_cast<std::uint32_t>(regel)};
      });
  }
  return graaf;
}

template <class Uit>
void Kringen(const Graaf& g, const std::vector<Record>& records, Uit& uit) {
  const std::size_t n = records.size();
  if (g.randen.empty()) return;
  const std::vector<std::uint32_t>& begin = g.begin;
  const std::vector<Rand>& geordend = g.randen;
  enum : std::uint8_t { Wit, Grijs, Zwart };
  std::vector<std::uint8_t> kleur(n, Wit);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> stapel;  // node, next edge
  for (std::uint32_t s = 0; s < n; ++s) {
    if (kleur[s] != Wit || records[s].soort != RecordSoort::Persoon || begin[s] == begin[s + 1]) continue;
    stapel.push_back({s, begin[s]});
    kleur[s] = Grijs;
    while (!stapel.empty()) {
      auto& [knoop, volgende] = stapel.back();
      if (volgende == begin[knoop + 1]) {
        kleur[knoop] = Zwart;
        stapel.pop_back();
        continue;
      }
      const Rand& r = geordend[volgende++];
      if (kleur[r.naar] == Wit) {
        kleur[r.naar] = Grijs;
        stapel.push_back({r.naar, begin[r.naar]});
      } else if (kleur[r.naar] == Grijs) {
        // The person the circle is about: the spouse the edge leads to, or the child it leaves.
        const std::uint32_t persoon = records[r.naar].soort == RecordSoort::Persoon ? r.naar : knoop;
        uit.Kring(persoon, records[persoon], r.regel);
      }
    }
  }
}

// Back to the line order without a buffer: a line's findings from here differ in kind or in the
// line they name, and kinds that come out together come out in the order of the table.
void OpRegel(std::vector<Bevinding>& l) {
  std::sort(l.begin(), l.end(), [](const Bevinding& a, const Bevinding& b) {
    if (a.regel != b.regel) return a.regel < b.regel;
    if (a.ernst != b.ernst) return a.ernst < b.ernst;
    if (a.soort != b.soort) return a.soort < b.soort;
    return a.ander < b.ander;
  });
}

}  // namespace

void WederzijdsLetterlijk(std::vector<Koppeling>& koppelingen, const std::vector<Record>& records,
                          const Regellijst& regels, Melder& m, std::vector<Bevinding>& lijst,
                          std::vector<Bevinding>& kringen) {
  if (koppelingen.empty()) return;
  std::sort(koppelingen.begin(), koppelingen.end(), KleinerDan);
  Heel heel{regels, m};
  m.Naar(&lijst);
  Matcher(koppelingen, records, regels, heel).Markeer();
  OpRegel(lijst);
  if (m.Telt(BevindingSoort::EigenVoorouder)) {
    m.Naar(&kringen);
    Kringen(BouwGraaf(koppelingen, records.size()), records, heel);
    OpRegel(kringen);
  }
}

void Wederzijds(std::vector<Koppeling>& koppelingen, const std::vector<Record>& records,
                const Regellijst& regels, Melder& m, Koppeluitkomst& uit) {
  if (koppelingen.empty()) return;
  Sorteer(koppelingen, records.size());
  Klein klein{regels, m, uit};
  Matcher(koppelingen, records, regels, klein).Markeer();
  if (m.Telt(BevindingSoort::EigenVoorouder)) {
    const Graaf g = BouwGraaf(koppelingen, records.size());
    std::vector<Koppeling>().swap(koppelingen);
    Kringen(g, records, klein);
  }
  std::vector<Koppeling>().swap(koppelingen);
  RadixSorteer(uit.eenzijdig, &uit.eenzijdigSoort, 32, 64);  // one link, so one finding, per line
  OpRegel(uit.overig);
  RadixSorteer(uit.kringen, nullptr, 0, 64);
}

void RadixSorteer(std::vector<std::uint64_t>& v, std::vector<BevindingSoort>* mee, int van, int tot) {
  constexpr int kBits = 16;
  constexpr std::size_t kVakken = std::size_t{1} << kBits;
  std::vector<std::uint64_t> hulp;
  std::vector<BevindingSoort> hulpMee;
  std::vector<std::uint32_t> plek(kVakken);
  for (int bit = van; bit < tot; bit += kBits) {
    std::fill(plek.begin(), plek.end(), 0);
    for (const std::uint64_t x : v) ++plek[(x >> bit) & (kVakken - 1)];
    if (v.empty() || plek[(v.front() >> bit) & (kVakken - 1)] == v.size()) continue;  // one digit for all
    std::uint32_t som = 0;
    for (std::uint32_t& p : plek) som += std::exchange(p, som);
    hulp.resize(v.size());
    if (mee) hulpMee.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::uint32_t naar = plek[(v[i] >> bit) & (kVakken - 1)]++;
      hulp[naar] = v[i];
      if (mee) hulpMee[naar] = (*mee)[i];
    }
    v.swap(hulp);
    if (mee) mee->swap(hulpMee);
  }
}

}  // namespace plovena::controle
