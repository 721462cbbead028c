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

// A finding on a link beside its one-sidedness, in the links' order.
struct Extra {
  std::uint32_t koppeling;
  BevindingSoort soort;
  std::size_t ander;
};

class Matcher {
 public:
  Matcher(std::vector<Koppeling>& k, const std::vector<Record>& r, const Regellijst& regels)
      : k_(k), r_(r), regels_(regels) {}

  // The links in the order of person, family, role (child or spouse), tag and line: a group of
  // one person and one family in one role lies together, the first line of each tag first.
  std::vector<std::uint32_t> Volgorde(bool letterlijk) const {
    const std::size_t m = k_.size();
    std::vector<std::uint32_t> volgorde(m);
    auto kleiner = [this](std::uint32_t x, std::uint32_t y) { return KleinerDan(x, y); };
    if (letterlijk) {
      for (std::size_t k = 0; k < m; ++k) volgorde[k] = static_cast<std::uint32_t>(k);
      std::sort(volgorde.begin(), volgorde.end(), kleiner);
      return volgorde;
    }
    // Grouped per person by counting (a comparison sort of all of them cost more than a pass
    // over the lines), then each person's few sorted.
    std::vector<std::uint32_t> plek(r_.size() + 1, 0);
    for (const Koppeling& k : k_) ++plek[k.persoon + 1];
    for (std::size_t p = 1; p < plek.size(); ++p) plek[p] += plek[p - 1];
    for (std::size_t k = 0; k < m; ++k) volgorde[plek[k_[k].persoon]++] = static_cast<std::uint32_t>(k);
    for (std::size_t a = 0; a < m;) {
      const std::uint32_t persoon = k_[volgorde[a]].persoon;
      std::size_t eind = a + 1;
      while (eind < m && k_[volgorde[eind]].persoon == persoon) ++eind;
      if (eind - a > 1)
        std::sort(volgorde.begin() + static_cast<std::ptrdiff_t>(a),
                  volgorde.begin() + static_cast<std::ptrdiff_t>(eind), kleiner);
      a = eind;
    }
    return volgorde;
  }

  // Marks the one-sided links and notes the doubled ones and the spouses who are children too.
  void Markeer(const std::vector<std::uint32_t>& volgorde, std::vector<Extra>& extra) {
    const std::size_t m = volgorde.size();
    std::size_t g = 0;
    while (g < m) {
      // One person and one family: the spouse links [g, kind), the child links [kind, h).
      const Koppeling& eerste = k_[volgorde[g]];
      std::size_t h = g;
      while (h < m && k_[volgorde[h]].persoon == eerste.persoon && k_[volgorde[h]].gezin == eerste.gezin) ++h;
      std::size_t kind = g;
      while (kind < h && !k_[volgorde[kind]].AlsKind()) ++kind;
      MarkeerRol(volgorde, g, kind, extra);
      MarkeerRol(volgorde, kind, h, extra);
      if (kind > g && kind < h)
        extra.push_back({volgorde[kind], BevindingSoort::EchtgenootEnKind, k_[volgorde[g]].regel});
      g = h;
    }
  }

 private:
  bool KleinerDan(std::uint32_t x, std::uint32_t y) const {
    const Koppeling &p = k_[x], &q = k_[y];
    if (p.persoon != q.persoon) return p.persoon < q.persoon;
    if (p.gezin != q.gezin) return p.gezin < q.gezin;
    if (p.AlsKind() != q.AlsKind()) return p.AlsKind() < q.AlsKind();
    if (p.band != q.band) return p.band < q.band;
    return p.regel < q.regel;
  }

  // A link line with lines under it (a PEDI, a note) says more than the link: stated twice so,
  // it is no duplicate.
  bool HeeftOnderregels(std::size_t regel) const {
    if (regel + 1 >= regels_.Count()) return false;
    const Delen d = Ontleed(regels_[regel + 1]);
    return d.niveauGetal && d.niveau > 1;
  }

  void MarkeerRol(const std::vector<std::uint32_t>& volgorde, std::size_t a, std::size_t eind,
                  std::vector<Extra>& extra) {
    bool vanPersoon = false, vanGezin = false;
    for (std::size_t k = a; k < eind;) {
      // A run of one tag; the first line without lines under it is the one the others repeat.
      std::size_t r = k;
      while (r < eind && k_[volgorde[r]].band == k_[volgorde[k]].band) ++r;
      (k_[volgorde[k]].VanGezin() ? vanGezin : vanPersoon) = true;
      if (r - k > 1) {
        std::size_t kaal = kGeen;
        for (std::size_t j = k; j < r; ++j) {
          if (HeeftOnderregels(k_[volgorde[j]].regel)) continue;
          if (kaal == kGeen)
            kaal = k_[volgorde[j]].regel;
          else
            extra.push_back({volgorde[j], BevindingSoort::DubbeleKoppeling, kaal});
        }
      }
      k = r;
    }
    if (vanPersoon != vanGezin)
      for (std::size_t k = a; k < eind; ++k) k_[volgorde[k]].eenzijdig = 1;
  }

  std::vector<Koppeling>& k_;
  const std::vector<Record>& r_;
  const Regellijst& regels_;
};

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

// Persons and families as one graph: a child points to the family it is a child of, a family to
// its spouses. A person on a circle is their own ancestor; one depth-first walk finds a circle
// at each edge back into the walk's path. A spouse who is a child of the same family is reported
// apart (echtgenoot-en-kind) and is no circle here.
void Kringen(const std::vector<Koppeling>& k, const std::vector<std::uint32_t>& volgorde,
             const std::vector<Record>& records, Melder& m) {
  const std::size_t n = records.size();
  // One edge per group of one person, one family and one role, from the ordered links: the
  // link of the group's first line stands for it. Counted first, then placed, per node.
  auto groep = [&k, &volgorde](std::size_t g, auto&& doe) {
    const Koppeling& e = k[volgorde[g]];
    std::size_t h = g;
    std::uint32_t eerste = volgorde[g];
    while (h < volgorde.size() && k[volgorde[h]].persoon == e.persoon && k[volgorde[h]].gezin == e.gezin &&
           k[volgorde[h]].AlsKind() == e.AlsKind()) {
      if (k[volgorde[h]].regel < k[eerste].regel) eerste = volgorde[h];
      ++h;
    }
    const bool ookKind = !e.AlsKind() && h < volgorde.size() && k[volgorde[h]].persoon == e.persoon &&
                         k[volgorde[h]].gezin == e.gezin;
    if (e.AlsKind())
      doe(e.persoon, e.gezin, eerste);
    else if (!ookKind)
      doe(e.gezin, e.persoon, eerste);
    return h;
  };
  struct Rand {
    std::uint32_t naar;
    std::uint32_t koppeling;  // the link of the first line that states it
  };
  std::vector<std::uint32_t> begin(n + 1, 0);
  std::size_t aantal = 0;
  for (std::size_t g = 0; g < volgorde.size();)
    g = groep(g, [&](std::uint32_t van, std::uint32_t, std::uint32_t) { ++begin[van + 1], ++aantal; });
  if (aantal == 0) return;
  for (std::size_t i = 1; i <= n; ++i) begin[i] += begin[i - 1];
  std::vector<Rand> geordend(aantal);
  {
    std::vector<std::uint32_t> plek(begin.begin(), begin.end() - 1);
    for (std::size_t g = 0; g < volgorde.size();)
      g = groep(g, [&](std::uint32_t van, std::uint32_t naar, std::uint32_t l) { geordend[plek[van]++] = {naar, l}; });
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
        m.Meld(BevindingSoort::EigenVoorouder, records[persoon].regel, records[persoon].id, k[r.koppeling].regel);
      }
    }
  }
}

}  // namespace

void Wederzijds(std::vector<Koppeling>& koppelingen, const std::vector<Record>& records, const Regellijst& regels,
                Melder& m, std::vector<Bevinding>& kringen, bool letterlijk) {
  if (koppelingen.empty()) return;
  Matcher matcher(koppelingen, records, regels);
  const std::vector<std::uint32_t> volgorde = matcher.Volgorde(letterlijk);
  std::vector<Extra> extra;
  matcher.Markeer(volgorde, extra);
  std::stable_sort(extra.begin(), extra.end(),
                   [](const Extra& a, const Extra& b) { return a.koppeling < b.koppeling; });

  // In the links' own order, which is the line order. A finding names the record of the other
  // side, anywhere in the file: its entry and then its id are asked for a few links ahead.
  const std::size_t n = koppelingen.size();
  auto ander = [&](const Koppeling& k) -> const Record& {
    return records[k.Soort() == Band::Fams || k.Soort() == Band::Famc ? k.gezin : k.persoon];
  };
  std::size_t x = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (k + 8 < n && koppelingen[k + 8].eenzijdig) Vooraf(&ander(koppelingen[k + 8]));
    if (k + 4 < n && koppelingen[k + 4].eenzijdig) Vooraf(ander(koppelingen[k + 4]).id.data());
    const Koppeling& l = koppelingen[k];
    const std::size_t regel = l.regel;
    if (l.eenzijdig) {
      const Record& r = ander(l);
      m.Meld(Eenzijdig(l.Soort()), regel, r.id, r.regel);
    }
    for (; x < extra.size() && extra[x].koppeling == k; ++x) {
      const Record& r = records[extra[x].soort == BevindingSoort::EchtgenootEnKind ? l.gezin : l.persoon];
      m.Meld(extra[x].soort, regel, extra[x].soort == BevindingSoort::EchtgenootEnKind ? r.id : ander(l).id,
             extra[x].ander);
    }
  }
  if (m.Telt(BevindingSoort::EigenVoorouder)) {
    m.Naar(&kringen);
    Kringen(koppelingen, volgorde, records, m);
    std::stable_sort(kringen.begin(), kringen.end(), Voor);
  }
}

}  // namespace plovena::controle
