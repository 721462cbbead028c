// The comparison of two paired records, structure against structure. Most pairs are settled by
// the index's hashes alone: a record's hash completed with the pairs its pointers lead to. Only a
// pair that differs there is read again, as two trees, and compared node by node: children with
// the same tag in their order (a common start and end kept, the rest position by position),
// children with different tags in any order.

#include <algorithm>
#include <tuple>
#include <utility>

#include "commands/inspect/vergelijkdelen.h"
#include "document/zichtbaar.h"

namespace plovena::vergelijk {

namespace {

constexpr std::uint64_t kPaar = 0x50414952504149A2u;
constexpr std::uint64_t kTekst = 0x544558545445A854u;
constexpr std::size_t kCitaat = 60;  // characters of a value quoted in the report

enum class Merk : std::uint8_t { Tekst, Verwijzing, Xref };

// The start of a UTF-8 character at or before p.
std::size_t TekenBegin(std::string_view t, std::size_t p) {
  while (p > 0 && p < t.size() && (static_cast<unsigned char>(t[p]) & 0xC0) == 0x80) --p;
  return p;
}

// A value as the report quotes it: in double quotes, a line break (CONT) as \n, control
// characters visible, at most kCitaat bytes from vanaf on ("..." where cut).
std::string Citaat(std::string_view t, std::size_t vanaf) {
  std::string c = "\"";
  vanaf = TekenBegin(t, std::min(vanaf, t.size()));
  if (vanaf > 0) c += "...";
  std::size_t eind = t.size();
  if (eind - vanaf > kCitaat) eind = TekenBegin(t, vanaf + kCitaat);
  for (std::size_t i = vanaf; i < eind; ++i) {
    if (t[i] == '\n')
      c += "\\n";
    else
      VoegZichtbaarToe(c, t.substr(i, 1));
  }
  if (eind < t.size()) c += "...";
  c += '"';
  return c;
}

}  // namespace

// One record read as a tree, its buffers kept from one record to the next.
struct Vergelijker::Boom {
  struct Knoop {
    std::uint32_t regel, laatste, ouder;
    std::uint32_t eigenEind;  // its own last line: the line itself or its last CONC or CONT
    std::uint32_t niveau;
    std::uint64_t plek;  // as the index computes it, to find the node's slot
    std::uint32_t eersteKind = kGeen, laatsteKind = kGeen, volgende = kGeen;
    std::uint64_t tag;
    std::uint32_t ord;
    std::uint32_t tagBegin, tagLengte;  // in tekst
    std::uint32_t stuk = kGeen;         // its value's first piece
    std::uint32_t laatsteStuk = kGeen;
    std::uint32_t tekstBegin = 0, tekstLengte = 0;  // the whole value, in tekst
    std::uint64_t label = 0;                        // a pointer: the pair it leads to, or its text
    Merk merk = Merk::Tekst;
    std::uint64_t kinderen = 0;
    std::uint64_t hash = 0;
  };
  struct Stuk {
    std::uint32_t begin, lengte, volgende;
  };

  const Kant& kant;
  const std::vector<std::uint32_t>& naarAnder;  // the pairing from this file
  const bool inA;
  Utf8Omzetter omzetter;
  std::vector<Knoop> knopen;
  std::vector<Stuk> stukken;
  std::string tekst, omgezet;
  std::vector<std::uint32_t> stapel;
  Tellers tellers;

  Boom(const Kant& k, const std::vector<std::uint32_t>& paren, bool a)
      : kant(k), naarAnder(paren), inA(a), omzetter(k.tekenset) {}

  std::string_view Tekst(const Knoop& k) const {
    return std::string_view(tekst).substr(k.tekstBegin, k.tekstLengte);
  }
  std::string_view Tag(const Knoop& k) const {
    return std::string_view(tekst).substr(k.tagBegin, k.tagLengte);
  }

  void VoegStukToe(std::uint32_t knoop, std::string_view t) {
    if (t.empty()) return;
    const std::uint32_t s = static_cast<std::uint32_t>(stukken.size());
    stukken.push_back(
        {static_cast<std::uint32_t>(tekst.size()), static_cast<std::uint32_t>(t.size()), kGeen});
    tekst += t;
    Knoop& k = knopen[knoop];
    if (k.laatsteStuk == kGeen)
      k.stuk = s;
    else
      stukken[k.laatsteStuk].volgende = s;
    k.laatsteStuk = s;
  }

  // A pointer's label: the pair it leads to; to a record without a partner, or to none, its text,
  // so that two such pointers are the same when they are written the same.
  std::uint64_t Label(std::uint32_t doel, std::string_view tekst) const {
    if (doel == kGeen) return Meng(kTekst, IdHash(tekst));
    const std::uint32_t partner = naarAnder[doel];
    if (partner != kGeen) return Meng(kPaar, inA ? doel : partner);
    return Meng(kTekst, kant.records[doel].id);
  }

  // Reads record r. The pointers come in the order the index met them, so the record's slots say
  // which of them lead to a record (by the place of the node).
  void Lees(std::uint32_t r) {
    knopen.clear();
    stukken.clear();
    tekst.clear();
    stapel.clear();
    tellers.Begin();
    const Regelindex& regels = std::as_const(*kant.wb).Regels();
    const std::uint32_t begin = kant.records[r].eerste, eind = kant.Eind(r);
    std::uint32_t slot = kant.records[r].slots;
    const std::uint32_t slotEind = kant.records[r + 1].slots;
    // Every pointer is a slot of the index, in the same order; the place is checked all the same.
    auto doelVan = [&](const Knoop& k) {
      if (slot < slotEind && kant.slots[slot].plek == static_cast<std::uint32_t>(k.plek))
        return kant.slots[slot++].doel;
      return kGeen;
    };
    std::uint32_t vorige = begin;
    auto sluit = [&]() {
      knopen[stapel.back()].laatste = vorige;
      stapel.pop_back();
    };
    for (std::uint32_t i = begin; i < eind; ++i) {
      std::string_view regel = regels[i];
      const std::string_view volgende = i + 1 < eind ? regels[i + 1] : std::string_view{};
      if (!omzetter.Blijft(regel)) {
        omgezet.clear();
        omzetter.ZetOm(regel, volgende, omgezet);
        regel = omgezet;
      }
      const Regeldelen d = Ontleed(regel);
      if (d.leeg) continue;
      const std::string_view waarde = Waarde(d.waarde, VolgtConc(volgende));
      std::uint32_t niveau = d.niveauGetal ? d.niveau : 0;
      if (!stapel.empty()) {
        // As the index reads it (vergelijkindex.cpp).
        if (!d.niveauGetal) niveau = knopen[stapel.back()].niveau + 1;
        if (niveau <= knopen[stapel.front()].niveau) niveau = knopen[stapel.front()].niveau + 1;
        while (stapel.size() > 1 && knopen[stapel.back()].niveau >= niveau) sluit();
        const Vervolg vervolg = VervolgVan(d.tag);
        if (vervolg != Vervolg::Geen && d.xref.empty()) {
          if (vervolg == Vervolg::Cont) VoegStukToe(stapel.back(), "\n");
          VoegStukToe(stapel.back(), waarde);
          knopen[stapel.back()].eigenEind = i;
          vorige = i;
          continue;
        }
      }
      Knoop k{};
      k.regel = k.laatste = k.eigenEind = i;
      k.niveau = niveau;
      k.ouder = stapel.empty() ? kGeen : stapel.back();
      k.eersteKind = k.laatsteKind = k.volgende = kGeen;
      k.stuk = k.laatsteStuk = kGeen;
      k.tag = TagHash(d.tag);
      if (k.ouder == kGeen) {
        k.ord = 0;
        k.plek = k.tag;
      } else {
        k.ord = tellers.Volgende(knopen[k.ouder].regel, k.tag);
        k.plek = Plek(knopen[k.ouder].plek, TagPlaats(k.tag, k.ord));
      }
      k.tagBegin = static_cast<std::uint32_t>(tekst.size());
      k.tagLengte = static_cast<std::uint32_t>(d.tag.size());
      tekst += HoofdLetters(d.tag);
      if (k.ouder != kGeen) {
        if (!d.xref.empty()) {
          k.merk = Merk::Xref;
          k.label = Label(doelVan(k), d.xref);
        } else if (IsVerwijzing(waarde)) {
          k.merk = Merk::Verwijzing;
          k.label = Label(doelVan(k), waarde);
        }
      }
      const std::uint32_t nieuw = static_cast<std::uint32_t>(knopen.size());
      knopen.push_back(k);
      if (k.ouder != kGeen) {
        Knoop& ouder = knopen[k.ouder];
        if (ouder.laatsteKind == kGeen)
          ouder.eersteKind = nieuw;
        else
          knopen[ouder.laatsteKind].volgende = nieuw;
        ouder.laatsteKind = nieuw;
      }
      VoegStukToe(nieuw, waarde);
      stapel.push_back(nieuw);
      vorige = i;
    }
    while (!stapel.empty()) sluit();

    // Each value in one piece, then the hashes from the leaves up.
    for (Knoop& k : knopen) {
      if (k.stuk == kGeen) {
        k.tekstBegin = k.tekstLengte = 0;
      } else if (stukken[k.stuk].volgende == kGeen) {
        k.tekstBegin = stukken[k.stuk].begin;
        k.tekstLengte = stukken[k.stuk].lengte;
      } else {
        k.tekstBegin = static_cast<std::uint32_t>(tekst.size());
        for (std::uint32_t s = k.stuk; s != kGeen; s = stukken[s].volgende)
          tekst.append(tekst, stukken[s].begin, stukken[s].lengte);
        k.tekstLengte = static_cast<std::uint32_t>(tekst.size() - k.tekstBegin);
      }
    }
    for (std::size_t n = knopen.size(); n-- > 0;) {
      Knoop& k = knopen[n];
      k.hash = Meng(Meng(k.tag, Eigen(k)), k.kinderen);
      if (k.ouder != kGeen) knopen[k.ouder].kinderen += Meng(TagPlaats(k.tag, k.ord), k.hash);
    }
  }

  // What a node holds itself: its text, or the pair its pointer leads to.
  std::uint64_t Eigen(const Knoop& k) const {
    switch (k.merk) {
      case Merk::Verwijzing:
        return Meng(kPaar, k.label);
      case Merk::Xref:
        return Meng(k.label, TekstHash(Tekst(k)));
      case Merk::Tekst:
        break;
    }
    return TekstHash(Tekst(k));
  }

  // "INDI.BIRT.DATE"
  std::string Pad(std::uint32_t knoop) const {
    std::vector<std::uint32_t> keten;
    for (std::uint32_t k = knoop; k != kGeen; k = knopen[k].ouder) keten.push_back(k);
    std::string pad;
    for (std::size_t i = keten.size(); i-- > 0;) {
      if (!pad.empty()) pad += '.';
      pad += Tag(knopen[keten[i]]);
    }
    return pad;
  }

  // The children of a node sorted by tag and place.
  void Kinderen(std::uint32_t knoop, std::vector<std::uint32_t>& uit) const {
    uit.clear();
    for (std::uint32_t c = knopen[knoop].eersteKind; c != kGeen; c = knopen[c].volgende) uit.push_back(c);
    std::sort(uit.begin(), uit.end(), [this](std::uint32_t x, std::uint32_t y) {
      return std::pair(knopen[x].tag, knopen[x].ord) < std::pair(knopen[y].tag, knopen[y].ord);
    });
  }
};

Vergelijker::Vergelijker(const Kant& a, const Kant& b, const Koppeling& k)
    : a_(a), b_(b), k_(k), boomA_(new Boom(a, k.aNaarB, true)), boomB_(new Boom(b, k.bNaarA, false)) {}

Vergelijker::~Vergelijker() {
  delete boomA_;
  delete boomB_;
}

namespace {

// A slot's label: the pair it leads to, or, to a record without a partner or to none, its text.
std::uint64_t Label(const Kant& kant, const std::vector<std::uint32_t>& naarAnder, bool inA,
                    std::uint32_t s) {
  const std::uint32_t doel = kant.slots[s].doel;
  if (doel == kGeen) return Meng(kTekst, kant.LosId(s));
  const std::uint32_t partner = naarAnder[doel];
  if (partner != kGeen) return Meng(kPaar, inA ? doel : partner);
  return Meng(kTekst, kant.records[doel].id);
}

}  // namespace

void Vergelijker::Vooraf(std::uint32_t b) const noexcept {
#if defined(__GNUC__)
  __builtin_prefetch(&b_.records[b]);
  __builtin_prefetch(b_.slots.data() + b_.records[b].slots);  // may be the end: a prefetch does not fault
#else
  (void)b;
#endif
}

bool Vergelijker::ZelfdeHash(std::uint32_t a, std::uint32_t b) const {
  auto vol = [this](const Kant& kant, bool inA, std::uint32_t r) {
    std::uint64_t h = kant.records[r].inhoud;
    for (std::uint32_t s = kant.records[r].slots; s < kant.records[r + 1].slots; ++s)
      h += Meng(kant.slots[s].plek, Label(kant, inA ? k_.aNaarB : k_.bNaarA, inA, s));
    return h;
  };
  return vol(a_, true, a) == vol(b_, false, b);
}

void Vergelijker::Verschillen(std::uint32_t a, std::uint32_t b, std::vector<Verschil>& uit) {
  uit.clear();
  boomA_->Lees(a);
  boomB_->Lees(b);
  const Boom& x = *boomA_;
  const Boom& y = *boomB_;

  auto verschil = [&](Soort soort, std::uint32_t ka, std::uint32_t kb, bool aIsOuder) {
    Verschil v;
    v.soort = soort;
    v.pad = soort == Soort::Verwijderd ? y.Pad(kb) : x.Pad(ka);
    v.regelA = x.knopen[ka].regel;
    v.regelAIsOuder = aIsOuder;
    // What only B has is told after what A has under the same parent.
    v.volgorde = aIsOuder ? x.knopen[ka].laatste : x.knopen[ka].regel;
    // A changed value names its own lines; a structure only one file has, all of its lines.
    const bool eigen = soort == Soort::Gewijzigd;
    if (!aIsOuder) v.totA = eigen ? x.knopen[ka].eigenEind : x.knopen[ka].laatste;
    if (kb != kGeen) {
      v.regelB = y.knopen[kb].regel;
      v.totB = eigen ? y.knopen[kb].eigenEind : y.knopen[kb].laatste;
    }
    const std::string_view ta = aIsOuder ? std::string_view{} : x.Tekst(x.knopen[ka]);
    const std::string_view tb = kb == kGeen ? std::string_view{} : y.Tekst(y.knopen[kb]);
    std::size_t vanaf = 0;
    if (soort == Soort::Gewijzigd) {
      // Long values are quoted from a little before where they begin to differ.
      std::size_t gelijk = 0;
      while (gelijk < ta.size() && gelijk < tb.size() && ta[gelijk] == tb[gelijk]) ++gelijk;
      if (gelijk > kCitaat / 2 && (ta.size() > kCitaat || tb.size() > kCitaat)) vanaf = gelijk - kCitaat / 4;
    }
    if (!aIsOuder && !ta.empty()) v.waardeA = Citaat(ta, vanaf);
    if (kb != kGeen && !tb.empty()) v.waardeB = Citaat(tb, vanaf);
    uit.push_back(std::move(v));
  };

  std::vector<std::pair<std::uint32_t, std::uint32_t>> werk{{0, 0}};
  std::vector<std::uint32_t> kx, ky;
  while (!werk.empty()) {
    const auto [p, q] = werk.back();
    werk.pop_back();
    const Boom::Knoop& kp = x.knopen[p];
    const Boom::Knoop& kq = y.knopen[q];
    if (kp.hash == kq.hash) continue;
    if (kp.tag != kq.tag || kp.merk != kq.merk || x.Eigen(kp) != y.Eigen(kq))
      verschil(Soort::Gewijzigd, p, q, false);
    x.Kinderen(p, kx);
    y.Kinderen(q, ky);
    std::size_t i = 0, j = 0;
    while (i < kx.size() || j < ky.size()) {
      const std::uint64_t tag =
          i < kx.size() && (j == ky.size() || x.knopen[kx[i]].tag <= y.knopen[ky[j]].tag)
              ? x.knopen[kx[i]].tag
              : y.knopen[ky[j]].tag;
      std::size_t ie = i, je = j;
      while (ie < kx.size() && x.knopen[kx[ie]].tag == tag) ++ie;
      while (je < ky.size() && y.knopen[ky[je]].tag == tag) ++je;
      // Children with this tag: the same start and end kept, the middle position by position.
      std::size_t begin = 0;
      while (i + begin < ie && j + begin < je && x.knopen[kx[i + begin]].hash == y.knopen[ky[j + begin]].hash)
        ++begin;
      std::size_t eind = 0;
      while (ie - eind > i + begin && je - eind > j + begin &&
             x.knopen[kx[ie - 1 - eind]].hash == y.knopen[ky[je - 1 - eind]].hash)
        ++eind;
      const std::size_t nx = ie - eind - (i + begin), ny = je - eind - (j + begin);
      for (std::size_t k = 0; k < std::min(nx, ny); ++k)
        werk.emplace_back(kx[i + begin + k], ky[j + begin + k]);
      for (std::size_t k = ny; k < nx; ++k) verschil(Soort::Toegevoegd, kx[i + begin + k], kGeen, false);
      for (std::size_t k = nx; k < ny; ++k) verschil(Soort::Verwijderd, p, ky[j + begin + k], true);
      i = ie;
      j = je;
    }
  }
  std::stable_sort(uit.begin(), uit.end(), [](const Verschil& v, const Verschil& w) {
    return std::tuple(v.volgorde, v.regelAIsOuder, v.regelB) <
           std::tuple(w.volgorde, w.regelAIsOuder, w.regelB);
  });
}

}  // namespace plovena::vergelijk

namespace plovena::vergelijk {

namespace {

// The first year in a date: a run of three or four digits ("ABT 1851", "12 MAR 1851").
std::string_view Jaar(std::string_view datum) {
  for (std::size_t i = 0; i < datum.size();) {
    if (static_cast<unsigned>(datum[i] - '0') >= 10u) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < datum.size() && static_cast<unsigned>(datum[j] - '0') < 10u) ++j;
    if (j - i == 3 || j - i == 4) return datum.substr(i, j - i);
    i = j;
  }
  return {};
}

// A text for a name: on one line, control characters visible, cut at about 50 characters.
std::string Kort(std::string_view t) {
  std::string k;
  const std::size_t eind = t.size() > 50 ? TekenBegin(t, 50) : t.size();
  for (std::size_t i = 0; i < eind; ++i) {
    if (t[i] == '\n')
      k += ' ';
    else
      VoegZichtbaarToe(k, t.substr(i, 1));
  }
  if (eind < t.size()) k += "...";
  return k;
}

}  // namespace

std::string Vergelijker::Id(bool inA, std::uint32_t r) const {
  const Kant& kant = inA ? a_ : b_;
  const Regeldelen d = Ontleed(std::as_const(*kant.wb).Regels()[kant.records[r].eerste]);
  return d.xref.empty() ? kant.Soort(r) : Zichtbaar(d.xref);
}

std::string Vergelijker::Naam(bool inA, std::uint32_t r) {
  const Kant& kant = inA ? a_ : b_;
  Boom& boom = inA ? *boomA_ : *boomB_;
  const std::string& soort = kant.Soort(r);
  boom.Lees(r);
  // The first child of the record line with the tag, and its first child with the second.
  auto kind = [&boom](std::uint32_t ouder, std::string_view tag) {
    if (ouder == kGeen) return kGeen;
    for (std::uint32_t c = boom.knopen[ouder].eersteKind; c != kGeen; c = boom.knopen[c].volgende)
      if (boom.Tag(boom.knopen[c]) == tag) return c;
    return kGeen;
  };
  auto tekst = [&boom](std::uint32_t k) {
    return k == kGeen ? std::string_view{} : Trim(boom.Tekst(boom.knopen[k]));
  };
  if (boom.knopen.empty()) return {};
  if (soort == "INDI") {
    std::string naam = Kort(tekst(kind(0, "NAME")));
    const std::string_view geboren = Jaar(tekst(kind(kind(0, "BIRT"), "DATE")));
    const std::string_view overleden = Jaar(tekst(kind(kind(0, "DEAT"), "DATE")));
    if (!geboren.empty() || !overleden.empty()) {
      if (!naam.empty()) naam += ' ';
      naam += '(';
      naam += geboren;
      naam += "\xE2\x80\x93";  // en dash
      naam += overleden;
      naam += ')';
    }
    return naam;
  }
  if (soort == "FAM") {
    // The spouses' records, found through the family's slots.
    std::uint32_t man = kGeen, vrouw = kGeen;
    const std::uint32_t husb = static_cast<std::uint32_t>(TagHash("HUSB")) & ~kNiveauEen;
    const std::uint32_t wife = static_cast<std::uint32_t>(TagHash("WIFE")) & ~kNiveauEen;
    for (std::uint32_t s = kant.records[r].slots; s < kant.records[r + 1].slots; ++s) {
      const Slot& slot = kant.slots[s];
      if (!(slot.tag & kNiveauEen)) continue;
      if (slot.doel == kGeen) continue;
      if ((slot.tag & ~kNiveauEen) == husb && man == kGeen) man = slot.doel;
      if ((slot.tag & ~kNiveauEen) == wife && vrouw == kGeen) vrouw = slot.doel;
    }
    std::string naam = man != kGeen ? Naam(inA, man) : std::string();
    const std::string tweede = vrouw != kGeen ? Naam(inA, vrouw) : std::string();
    if (!naam.empty() && !tweede.empty()) naam += " en ";
    return naam + tweede;
  }
  if (soort == "SOUR" || soort == "OBJE") {
    const std::uint32_t titel = kind(0, "TITL");
    return Kort(tekst(titel != kGeen ? titel : kind(0, "FILE")));
  }
  if (soort == "REPO" || soort == "SUBM" || soort == "SUBN") return Kort(tekst(kind(0, "NAME")));
  if (soort == "NOTE" || soort == "SNOTE") return Kort(tekst(0));
  return {};
}

}  // namespace plovena::vergelijk
