// The family links the file check matches once every pointer is followed: each side must state
// what the other states, once, and no person may be their own ancestor.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "commands/inspect/controledelen.h"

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
void Sorteer(std::vector<Koppeling>& k, std::size_t personen, bool letterlijk) {
  if (letterlijk) {
    std::sort(k.begin(), k.end(), KleinerDan);
    return;
  }
  // Grouped per person by counting (a comparison sort of all of them cost more than a pass over
  // the lines), then each person's few sorted.
  std::vector<std::uint32_t> plek(personen + 1, 0);
  for (const Koppeling& l : k) ++plek[l.persoon + 1];
  for (std::size_t p = 1; p < plek.size(); ++p) plek[p] += plek[p - 1];
  std::vector<Koppeling> uit(k.size());
  for (const Koppeling& l : k) uit[plek[l.persoon]++] = l;
  k.swap(uit);
  std::vector<Koppeling>().swap(uit);
  for (std::size_t a = 0; a < k.size();) {
    std::size_t eind = a + 1;
    while (eind < k.size() && k[eind].persoon == k[a].persoon) ++eind;
    if (eind - a > 1)
      std::sort(k.begin() + static_cast<std::ptrdiff_t>(a), k.begin() + static_cast<std::ptrdiff_t>(eind),
                KleinerDan);
    a = eind;
  }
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

class Matcher {
 public:
  Matcher(const std::vector<Koppeling>& k, const std::vector<Record>& r, const Regellijst& regels, Melder& m)
      : k_(k), r_(r), regels_(regels), m_(m) {}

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
        m_.Meld(BevindingSoort::EchtgenootEnKind, k_[kind].regel, r_[k_[kind].gezin].id, k_[g].regel);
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
        if (eenzijdig) m_.Meld(Eenzijdig(l.Soort()), l.regel, Ander(l).id, Ander(l).regel);
        if (r - k < 2 || HeeftOnderregels(l.regel)) continue;
        if (kaal == kGeen)
          kaal = l.regel;
        else
          m_.Meld(BevindingSoort::DubbeleKoppeling, l.regel, Ander(l).id, kaal);
      }
      k = r;
    }
  }

  const std::vector<Koppeling>& k_;
  const std::vector<Record>& r_;
  const Regellijst& regels_;
  Melder& m_;
};

// Persons and families as one graph: a child points to the family it is a child of, a family to
// its spouses. A person on a circle is their own ancestor; one depth-first walk finds a circle
// at each edge back into the walk's path. A spouse who is a child of the same family is reported
// apart (echtgenoot-en-kind) and is no circle here.
void Kringen(const std::vector<Koppeling>& k, const std::vector<Record>& records, Melder& m) {
  const std::size_t n = records.size();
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
  struct Rand {
    std::uint32_t naar;
    std::uint32_t regel;  // the first line that states the link (a file has fewer than 2^32)
  };
  std::vector<std::uint32_t> begin(n + 1, 0);
  std::size_t aantal = 0;
  for (std::size_t g = 0; g < k.size();)
    g = groep(g, [&](std::uint32_t van, std::uint32_t, std::size_t) { ++begin[van + 1], ++aantal; });
  if (aantal == 0) return;
  for (std::size_t i = 1; i <= n; ++i) begin[i] += begin[i - 1];
  std::vector<Rand> geordend(aantal);
  {
    std::vector<std::uint32_t> plek(begin.begin(), begin.end() - 1);
    for (std::size_t g = 0; g < k.size();)
      g = groep(g, [&](std::uint32_t van, std::uint32_t naar, std::size_t regel) {
        geordend[plek[van]++] = {naar, static_cast<std::uint32_t>(regel)};
      });
  }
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
        m.Meld(BevindingSoort::EigenVoorouder, records[persoon].regel, records[persoon].id, r.regel);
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

void Wederzijds(std::vector<Koppeling>& koppelingen, const std::vector<Record>& records, const Regellijst& regels,
                Melder& m, std::vector<Bevinding>& lijst, std::vector<Bevinding>& kringen, bool letterlijk) {
  if (koppelingen.empty()) return;
  Sorteer(koppelingen, records.size(), letterlijk);
  m.Naar(&lijst);
  Matcher(koppelingen, records, regels, m).Markeer();
  OpRegel(lijst);
  if (m.Telt(BevindingSoort::EigenVoorouder)) {
    m.Naar(&kringen);
    Kringen(koppelingen, records, m);
    OpRegel(kringen);
  }
}

}  // namespace plovena::controle
