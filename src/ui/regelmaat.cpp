#include "ui/regelmaat.h"

#include <algorithm>
#include <cstring>

namespace plovena {

namespace {

constexpr std::size_t kDeel = 64;  // lines a part holds at most: one bit each in a word

// The first byte of [p, e) with its high bit set, or e: words are or-ed together four at a time
// until one of them has such a byte.
const char* EersteNietAscii(const char* p, const char* e) noexcept {
  constexpr std::uint64_t kHoog = 0x8080808080808080u;
  std::uint64_t a, b, c, d;
  for (; e - p >= 32; p += 32) {
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    std::memcpy(&c, p + 16, 8);
    std::memcpy(&d, p + 24, 8);
    if ((a | b | c | d) & kHoog) break;
  }
  for (; e - p >= 8; p += 8) {
    std::memcpy(&a, p, 8);
    if (a & kHoog) break;
  }
  for (; p < e; ++p)
    if (static_cast<unsigned char>(*p) & 0x80) return p;
  return e;
}

// The bits below k (all 64 from k = 64 on).
constexpr std::uint64_t Laag(std::size_t k) noexcept {
  return k >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << k) - 1;
}

}  // namespace

bool Regelmaat::IsAscii(std::string_view s) noexcept {
  const char* const e = s.data() + s.size();
  return EersteNietAscii(s.data(), e) == e;
}

std::ptrdiff_t Regelmaat::Afwijking(std::string_view regel, const Schrijver& schrijf,
                                    std::u16string& buffer) {
  // A line of ASCII has one unit per byte in every code page, which spares the decoding of
  // nearly every line.
  if (IsAscii(regel)) return 0;
  buffer.clear();
  schrijf(regel, buffer);
  return static_cast<std::ptrdiff_t>(buffer.size()) - static_cast<std::ptrdiff_t>(regel.size());
}

// Collects the parts of a measure in line order: for a later pass, or (into a measure) in their
// places, the parts that lost their sums counted again from the new lines. A small part is
// joined to the one before it when both fit in one, so that edits leave no trail of short parts.
class Regelmaat::Opbouw {
 public:
  Opbouw(std::vector<Deel>* delen, std::vector<std::ptrdiff_t>& verschil, Regelmaat* naar,
         const Regelindex* nieuw)
      : delen_(delen), verschil_(verschil), naar_(naar), nieuw_(nieuw) {
    if (delen_) delen_->clear();
    verschil_.clear();
    if (naar_) {
      naar_->blokken_.clear();
      naar_->aantal_ = naar_->totaal_ = naar_->breedste_ = 0;
      naar_->vorige_ = 0;
    }
  }
  std::vector<std::ptrdiff_t>& Verschil() { return verschil_; }
  // A part whose entries were just appended to Verschil(), from d.eerste on.
  void Voeg(const Deel& d) {
    if (d.aantal == 0) return;
    if (open_.aantal > 0) {
      if (open_.aantal + d.aantal <= kDeel && (open_.aantal < kDeel / 2 || d.aantal < kDeel / 2)) {
        open_.anders |= d.anders << open_.aantal;
        open_.eenheden =
            open_.eenheden == kOnbekend || d.eenheden == kOnbekend ? kOnbekend : open_.eenheden + d.eenheden;
        open_.breedste = Langste(open_.breedste, d.breedste);
        open_.aantal += d.aantal;
        return;
      }
      Zet(open_);
    }
    open_ = d;
  }
  // A part as it was, with its n entries.
  void Heel(const Deel& d, const std::ptrdiff_t* entries, std::size_t n) {
    Deel kopie = d;
    kopie.eerste = verschil_.size();
    verschil_.insert(verschil_.end(), entries + d.eerste, entries + d.eerste + n);
    Voeg(kopie);
  }
  // False when the parts hold more lines than the new list.
  bool Sluit() {
    if (open_.aantal > 0) Zet(open_);
    open_ = Deel{};
    if (naar_ && goed_ && naar_->aantal_ == nieuw_->size()) naar_->BepaalBreedste(*nieuw_);
    return goed_;
  }

 private:
  void Zet(Deel d) {
    if (!naar_) {
      delen_->push_back(d);
      return;
    }
    Regelmaat& m = *naar_;
    if (d.aantal > nieuw_->size() - m.aantal_) {
      goed_ = false;
      return;
    }
    if (d.eenheden == kOnbekend) {
      d.eenheden = 0;
      d.breedste = 0;
      const std::ptrdiff_t* v = verschil_.data() + d.eerste;
      for (std::size_t k = 0; k < d.aantal; ++k) {
        std::size_t lengte = (*nieuw_)[m.aantal_ + k].size();
        if ((d.anders >> k) & 1u)
          lengte = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(lengte) + *v++);
        d.eenheden += lengte + 2;
        d.breedste = std::max(d.breedste, lengte);
      }
    }
    m.blokken_.push_back({m.aantal_, m.totaal_, d.anders, d.eerste, d.breedste});
    m.aantal_ += d.aantal;
    m.totaal_ += d.eenheden;
  }

  std::vector<Deel>* delen_;
  std::vector<std::ptrdiff_t>& verschil_;
  Regelmaat* naar_;
  const Regelindex* nieuw_;
  Deel open_;
  bool goed_ = true;
};

Regelmaat Regelmaat::Meet(const Regelindex& r, const Schrijver& schrijf, std::u16string& buffer) {
  Regelmaat m;
  m.alle_ = r.size();
  m.blokken_.reserve((r.size() + kDeel - 1) / kDeel);
  m.MeetVerder(r, r.size(), schrijf, buffer);
  return m;
}

Regelmaat Regelmaat::Later(const Regelindex& r, const Schrijver& schrijf, std::u16string& buffer) {
  Regelmaat m;
  m.alle_ = r.size();
  // In lines of any order only a few are longer in bytes than every line before them.
  std::size_t langst = 0;
  for (std::size_t i = 0, n = r.size(); i < n; ++i) {
    const std::string_view regel = r[i];
    if (regel.size() > langst)
      langst = std::max(langst, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(regel.size()) +
                                                         Afwijking(regel, schrijf, buffer)));
  }
  m.breedste_ = langst;
  return m;
}

void Regelmaat::MeetVerder(const Regelindex& r, std::size_t tot, const Schrijver& schrijf,
                           std::u16string& buffer) {
  constexpr std::size_t kStuk = 16384;  // lines measured at least, when any are left
  const std::size_t van = aantal_;
  if (van >= alle_ || tot <= van) return;
  const std::size_t n = std::min(alle_, (std::max(tot, van + kStuk) + kDeel - 1) / kDeel * kDeel);
  // Positions count displayed units, so every line is measured.
  std::vector<Anders> anders;
  // Lines that follow each other in memory (a loaded file, a report's storage) are tested a
  // span at a time, the line ends between them included: a span of ASCII holds only lines of
  // ASCII. The bytes between two lines lie between two readable bytes, so they are readable
  // too. In a span, only the lines that hold a byte of another kind are measured: from each
  // such byte on to the end of its line, then on.
  constexpr std::size_t kSpan = 256;  // their entries are read twice: from the nearest cache
  for (std::size_t i = van; i < n;) {
    const std::string_view eerste = r[i];
    std::size_t j = i + 1;
    if (eerste.empty()) {
      i = j;
      continue;
    }
    const char* p = eerste.data();
    auto eind = reinterpret_cast<std::uintptr_t>(p + eerste.size());
    for (; j < n && j - i < kSpan; ++j) {
      const std::string_view v = r[j];
      if (v.empty()) continue;  // nothing to test, nothing read
      const auto b = reinterpret_cast<std::uintptr_t>(v.data());
      if (b < eind || b - eind > 2) break;
      eind = b + v.size();
    }
    // A byte between two lines takes the line after it, which is harmless: a line taken is
    // measured, not assumed to differ.
    const char* const e = reinterpret_cast<const char*>(eind);
    for (std::size_t k = i; (p = EersteNietAscii(p, e)) != e; ++k) {
      while (r[k].empty() || r[k].data() + r[k].size() <= p) ++k;
      const std::string_view regel = r[k];
      if (const std::ptrdiff_t a = Afwijking(regel, schrijf, buffer)) anders.push_back({k, a});
      p = regel.data() + regel.size();
    }
    i = j;
  }

  Bouw(r, van, n, anders);
}

void Regelmaat::Bouw(const Regelindex& r, std::size_t van, std::size_t n, const std::vector<Anders>& anders) {
  // A part at a time: first its few lines of another length, then one tight pass over its
  // views for the bytes and the longest of the other lines. Memory speed is the limit here.
  if (verschil_.capacity() < verschil_.size() + anders.size())
    verschil_.reserve(std::max(verschil_.size() + anders.size(), 2 * verschil_.capacity()));
  std::size_t pos = totaal_, k = 0;
  for (std::size_t b0 = van; b0 < n; b0 += kDeel) {
    const std::size_t e = std::min(n, b0 + kDeel);
    Blok blok{b0, pos, 0, verschil_.size(), 0};
    std::ptrdiff_t extra = 0;
    std::size_t langst = 0;
    for (; k < anders.size() && anders[k].regel < e; ++k) {
      const std::size_t i = anders[k].regel;
      const std::ptrdiff_t d = anders[k].verschil;
      blok.anders |= std::uint64_t{1} << (i - b0);
      verschil_.push_back(d);
      extra += d;
      langst = std::max(langst, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(r[i].size()) + d));
    }
    std::size_t bytes = 0;
    for (std::size_t i = b0; i < e; ++i) {
      const std::size_t lengte = r[i].size();
      bytes += lengte;
      langst = std::max(langst, (blok.anders >> (i - b0)) & 1u ? 0 : lengte);
    }
    blok.breedste = langst;
    blokken_.push_back(blok);
    pos = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(pos + bytes + 2 * (e - b0)) + extra);
    breedste_ = std::max(breedste_, langst);
  }
  aantal_ = n;
  totaal_ = pos;
}

std::size_t Regelmaat::Zoek(std::size_t i) const noexcept {
  const auto na = std::upper_bound(blokken_.begin(), blokken_.end(), i,
                                   [](std::size_t r, const Blok& b) { return r < b.regel; });
  return static_cast<std::size_t>(na - blokken_.begin()) - 1;
}

std::size_t Regelmaat::Langste(const Regelindex& r, std::size_t d) const noexcept {
  const Blok& b = blokken_[d];
  const std::ptrdiff_t* v = verschil_.data() + b.eerste;
  std::size_t langst = 0;
  for (std::size_t i = b.regel, e = Eind(d); i < e; ++i) {
    std::size_t lengte = r[i].size();
    if ((b.anders >> (i - b.regel)) & 1u)
      lengte = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(lengte) + *v++);
    langst = std::max(langst, lengte);
  }
  return langst;
}

void Regelmaat::BepaalBreedste(const Regelindex& r) {
  // The longest of the parts that know theirs; then the parts with a bound above it, the
  // highest first, until no bound can beat it.
  std::size_t langst = 0;
  std::vector<std::size_t> grenzen;
  for (std::size_t d = 0; d < blokken_.size(); ++d) {
    if (blokken_[d].breedste & kHoogstens)
      grenzen.push_back(d);
    else
      langst = std::max(langst, blokken_[d].breedste);
  }
  std::sort(grenzen.begin(), grenzen.end(),
            [&](std::size_t a, std::size_t b) { return blokken_[a].breedste > blokken_[b].breedste; });
  for (std::size_t d : grenzen) {
    if (Waarde(blokken_[d].breedste) <= langst) break;
    blokken_[d].breedste = Langste(r, d);
    langst = std::max(langst, blokken_[d].breedste);
  }
  breedste_ = langst;
}

Regelmaat::Plek Regelmaat::DeelVanPositie(std::size_t pos) const noexcept {
  // Part starts ascend (every line takes at least its line end).
  const auto na = std::upper_bound(blokken_.begin(), blokken_.end(), pos,
                                   [](std::size_t p, const Blok& b) { return p < b.begin; });
  vorige_ = static_cast<std::size_t>(na - blokken_.begin()) - 1;
  return {na[-1].regel, na[-1].begin};
}

bool Regelmaat::NaBewerking(const Regelindex& oud, const Regelindex& nieuw, const Bewerking& b, bool terug,
                            const Schrijver& schrijf, std::u16string& buffer, Regelmaat& uit,
                            std::size_t& gemeten) const {
  if (aantal_ != oud.size() || &uit == this) return false;
  const auto& passen = b.Passen();
  gemeten = 0;
  if (passen.empty()) {
    if (oud.size() != nieuw.size()) return false;
    uit.blokken_ = blokken_;
    uit.verschil_ = verschil_;
    uit.aantal_ = aantal_;
    uit.alle_ = alle_;
    uit.totaal_ = totaal_;
    uit.breedste_ = breedste_;
    uit.vorige_ = 0;
    return true;
  }
  // Room for every entry the new measure can have: the old ones and one per line put in.
  std::size_t ruimte = verschil_.size();
  for (const Wijziging& w : passen) ruimte += terug ? w.AantalVerwijderd() : w.AantalIngevoegd();
  uit.verschil_.reserve(ruimte);
  uit.blokken_.reserve(blokken_.size());

  std::size_t aantal = oud.size();
  for (std::size_t p = 0; p < passen.size(); ++p) {
    const Wijziging& w = passen[terug ? passen.size() - 1 - p : p];
    const bool eerste = p == 0, laatste = p + 1 == passen.size();
    // The first pass reads this measure's parts where they are; a later one the parts of the
    // pass before. The last writes the new measure itself.
    const std::size_t delen = eerste ? blokken_.size() : delen_.size();
    const std::ptrdiff_t* entries = eerste ? verschil_.data() : tussen_.data();
    const std::size_t aantalEntries = eerste ? verschil_.size() : tussen_.size();
    auto Lees = [&](std::size_t di) -> Deel {
      if (!eerste) return delen_[di];
      const Blok& x = blokken_[di];
      const bool laatsteBlok = di + 1 == blokken_.size();
      return {(laatsteBlok ? aantal_ : blokken_[di + 1].regel) - x.regel,
              (laatsteBlok ? totaal_ : blokken_[di + 1].begin) - x.begin, x.anders, x.eerste, x.breedste};
    };
    auto Entries = [&](std::size_t di, const Deel& d) {
      const std::size_t volgende = di + 1 == delen ? aantalEntries
                                   : eerste        ? blokken_[di + 1].eerste
                                                   : delen_[di + 1].eerste;
      return volgende - d.eerste;
    };
    Opbouw opbouw(laatste ? nullptr : &volgend_, laatste ? uit.verschil_ : volgendTussen_,
                  laatste ? &uit : nullptr, &nieuw);
    // Forward a block replaces weg lines by nieuw ones; back the other way round.
    const Regelindex& eruitRegels = terug ? w.Nieuw() : w.Weg();
    const Regelindex& erinRegels = terug ? w.Weg() : w.Nieuw();
    const auto& blokken = w.Blokken();
    std::size_t bi = 0, eruitK = 0, erinK = 0, vrij = 0, rest = 0, s = 0;
    std::ptrdiff_t schuif = 0;  // what the blocks before added, less what they removed
    // Block bi: where it stands in the list before this pass, what it takes out and puts in.
    std::size_t plek = 0, eruit = 0, erin = 0;
    auto Volgend = [&]() -> bool {
      if (bi >= blokken.size()) return true;
      const Wijziging::Blok& x = blokken[bi];
      eruit = terug ? x.nieuw : x.weg;
      erin = terug ? x.weg : x.nieuw;
      // Back, a block stands where the blocks before it moved it in the list after the pass.
      if (terug && schuif > 0 && static_cast<std::size_t>(schuif) > x.positie) return false;
      plek = terug ? static_cast<std::size_t>(static_cast<std::ptrdiff_t>(x.positie) - schuif) : x.positie;
      if (plek < vrij || plek > aantal || eruit > aantal - plek || eruit > eruitRegels.size() - eruitK ||
          erin > erinRegels.size() - erinK || (schuif < 0 && static_cast<std::size_t>(-schuif) > plek))
        return false;
      // The blocks lie scattered over both indexes: their entries are fetched a few blocks
      // ahead, so the checks do not wait on memory one block at a time. Where the blocks in
      // between shift an entry, the hint merely misses.
      constexpr std::size_t kVooruit = 8;
      if (bi + kVooruit < blokken.size()) {
        const auto v = static_cast<std::ptrdiff_t>(blokken[bi + kVooruit].positie);
        if (eerste) oud.HaalVooruit(static_cast<std::size_t>(terug ? v - schuif : v));
        if (laatste) nieuw.HaalVooruit(static_cast<std::size_t>(terug ? v : v + schuif));
      }
      return true;
    };
    if (!Volgend()) return false;
    // A touched part is read once, in line order: a run of kept lines brings its bits and
    // entries along, a removed line takes its units from the part's sums, a line put in is
    // measured. The new lines fill a part; one that would grow past kDeel lines is cut there,
    // and its pieces are counted again from the lines (Opbouw).
    auto& uitVerschil = opbouw.Verschil();
    std::size_t volgendeEntry = 0;  // of the part being read, in entries
    Deel u;                         // the part being filled
    bool gesneden = false;
    std::size_t weg = 0;       // units removed from the part, line ends included
    bool breedsteWeg = false;  // the part's longest line may be among them
    auto Snijd = [&] {
      if (u.aantal < kDeel) return;
      u.eenheden = kOnbekend;
      u.breedste = 0;
      opbouw.Voeg(u);
      u = Deel{0, kOnbekend, 0, uitVerschil.size(), 0};
      gesneden = true;
    };
    auto Houd = [&](const Deel& d, std::size_t van, std::size_t n) {
      while (n > 0) {
        Snijd();
        const std::size_t t = std::min(n, kDeel - u.aantal);
        if (const std::uint64_t bits = (d.anders >> van) & Laag(t)) {
          const std::size_t m = Telbits(bits);
          uitVerschil.insert(uitVerschil.end(), entries + volgendeEntry, entries + volgendeEntry + m);
          volgendeEntry += m;
          u.anders |= bits << u.aantal;
        }
        u.aantal += t;
        van += t;
        n -= t;
      }
    };
    // Takes lines [van, van + n) of part d out. In the first pass every removed line is checked
    // against the lines shown.
    auto Verwijder = [&](const Deel& d, std::size_t van, std::size_t n) -> bool {
      for (std::size_t k = van; k < van + n; ++k, ++eruitK) {
        const std::string_view r = eruitRegels[eruitK];
        if (eerste) {
          const std::string_view a = oud[s + k];
          if (a.data() != r.data() || a.size() != r.size()) return false;
        }
        std::size_t lengte = r.size();
        if ((d.anders >> k) & 1u)
          lengte = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(lengte) + entries[volgendeEntry++]);
        weg += lengte + 2;
        breedsteWeg = breedsteWeg || lengte >= Waarde(d.breedste);
      }
      return true;
    };

    // Past the last part only an empty list has lines to put in.
    for (std::size_t di = 0; di < std::max<std::size_t>(delen, 1); ++di) {
      const Deel d = di < delen ? Lees(di) : Deel{};
      const std::size_t e = s + d.aantal;
      const bool laatsteDeel = di + 1 >= delen;
      auto Raakt = [&] { return bi < blokken.size() && (plek < e || (laatsteDeel && plek == e)); };
      if (rest == 0 && !Raakt()) {
        opbouw.Heel(d, entries, di < delen ? Entries(di, d) : 0);
        s = e;
        continue;
      }
      volgendeEntry = d.eerste;
      u = Deel{0, 0, 0, uitVerschil.size(), 0};
      gesneden = false;
      weg = 0;
      breedsteWeg = false;
      std::size_t erbij = 0, breedste = d.breedste;
      std::size_t pos = 0;  // in the part
      if (rest > 0) {
        const std::size_t n = std::min(rest, d.aantal);
        if (!Verwijder(d, 0, n)) return false;
        rest -= n;
        pos = n;
      }
      while (rest == 0 && Raakt()) {
        if (plek < s + pos) return false;
        if (plek > s + pos) Houd(d, pos, plek - s - pos);
        const std::size_t doel = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(plek) + schuif);
        for (std::size_t j = 0; j < erin; ++j) {
          const std::string_view r = erinRegels[erinK + j];
          if (laatste && (doel + j >= nieuw.size() || nieuw[doel + j].data() != r.data() ||
                          nieuw[doel + j].size() != r.size()))
            return false;
          const std::ptrdiff_t a = Afwijking(r, schrijf, buffer);
          Snijd();
          if (a) {
            u.anders |= std::uint64_t{1} << u.aantal;
            uitVerschil.push_back(a);
          }
          ++u.aantal;
          const auto lengte = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(r.size()) + a);
          erbij += lengte + 2;
          breedste = Langste(breedste, lengte);
        }
        gemeten += erin;
        erinK += erin;
        const std::size_t n = std::min(eruit, e - plek);
        if (!Verwijder(d, plek - s, n)) return false;
        rest = eruit - n;
        pos = plek - s + n;
        vrij = plek + eruit;
        schuif += static_cast<std::ptrdiff_t>(erin) - static_cast<std::ptrdiff_t>(eruit);
        ++bi;
        if (!Volgend()) return false;
      }
      if (rest == 0 && pos < d.aantal) Houd(d, pos, d.aantal - pos);
      if (gesneden) {
        u.eenheden = kOnbekend;
        u.breedste = 0;
      } else {
        // Still one part: its units from its sums. A removed line as long as the longest leaves
        // that a bound, unless a line put in is longer still.
        u.eenheden = kOnbekend;
        if (d.eenheden != kOnbekend) {
          if (weg > d.eenheden) return false;
          u.eenheden = d.eenheden - weg + erbij;
        }
        u.breedste = breedste;
        if (breedsteWeg && Waarde(breedste) == Waarde(d.breedste)) u.breedste |= kHoogstens;
      }
      opbouw.Voeg(u);
      s = e;
    }
    if (bi < blokken.size() || rest > 0 || !opbouw.Sluit()) return false;
    aantal = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(aantal) + schuif);
    if (!laatste) {
      delen_.swap(volgend_);
      tussen_.swap(volgendTussen_);
    }
  }
  // The entries are in line order already: the parts took them over run by run.
  uit.alle_ = uit.aantal_;
  return uit.aantal_ == nieuw.size() && aantal == uit.aantal_;
}

}  // namespace plovena
