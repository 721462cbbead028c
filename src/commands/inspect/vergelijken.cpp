// The command and its report. The report is made in two passes over the pairs: the first counts
// (the summary and the tables come first), the second writes the blocks, reading again only the
// pairs that differ. So a report as large as the files is never held whole where the front end
// prints it as it is made.

#include "commands/inspect/vergelijken.h"

#include <charconv>
#include <exception>
#include <map>
#include <new>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <utility>
#include <vector>

#include "commands/inspect/vergelijkdelen.h"
#include "document/zichtbaar.h"

namespace plovena {

namespace {

using namespace vergelijk;

std::string Getal(std::size_t n) {
  char b[24];
  return std::string(b, std::to_chars(b, b + sizeof b, n).ptr);
}

// "15", "15-17" (1-based), or "-" for none.
std::string Regels(std::uint32_t van, std::uint32_t tot) {
  if (van == kGeen) return "-";
  std::string t = Getal(std::size_t{van} + 1);
  if (tot != kGeen && tot > van) {
    // In two appends: MinGW's -O3 sees a false overlap in "-" + a temporary.
    t += '-';
    t += Getal(std::size_t{tot} + 1);
  }
  return t;
}

struct Telling {
  std::size_t gelijk = 0, gewijzigd = 0, alleenA = 0, alleenB = 0;
};
struct Padtelling {
  std::size_t gewijzigd = 0, toegevoegd = 0, verwijderd = 0;
};

std::string_view SoortNaam(vergelijk::Soort s) {
  switch (s) {
    case vergelijk::Soort::Gewijzigd:
      return "gewijzigd";
    case vergelijk::Soort::Toegevoegd:
      return "toegevoegd";
    case vergelijk::Soort::Verwijderd:
      break;
  }
  return "verwijderd";
}

// Indexes a here, stepping the bar, and meanwhile on a second thread the document that leesB
// gives (it reads the other file, or hands one over; nullptr when it could not), whose lines the
// bar counts when it is done: the two are independent, and on two cores the comparison so costs
// little more than reading and indexing one file. Whatever the second thread throws is thrown
// here, after both have ended. False when leesB gave nothing.
template <class LeesB>
bool IndexeerNaastElkaar(const Werkbestand& a, LeesB leesB, Stapper& stapper, Kant& ka, Kant& kb) {
  std::exception_ptr fout;
  const Werkbestand* b = nullptr;
  {
    std::jthread tweede([&] {
      try {
        b = leesB();
        if (!b) return;
        GeenVoortgang stil;
        Stapper geen(stil, 1);
        kb = Indexeer(*b, geen);
      } catch (...) {
        fout = std::current_exception();
      }
    });
    ka = Indexeer(a, stapper);
  }  // the second thread has ended here, also when the first threw
#if defined(__GLIBC__)
  // What the second thread let go of (the table of ids, the pointers' ids) stays with its own
  // arena otherwise, where this thread cannot use it again.
  malloc_trim(0);
#endif
  if (fout) std::rethrow_exception(fout);
  if (b) stapper.Verder(b->Count());
  return b != nullptr;
}

class Rapporteur {
 public:
  // a_ and b_ are indexed; the lines of both count twice on the bar, once for the index.
  Rapporteur(Kant a, std::string naamA, Kant b, std::string naamB, Omgeving& o, Stapper& stapper)
      : naamA_(Zichtbaar(naamA)),
        naamB_(Zichtbaar(naamB)),
        o_(o),
        stapper_(stapper),
        a_(std::move(a)),
        b_(std::move(b)),
        k_(Koppel(a_, b_)),
        v_(a_, b_, k_) {}

  Resultaat Voer(VoortgangsVenster& venster) {
    Tel();
    venster.Verberg();
    if (totaal_.gewijzigd == 0 && totaal_.alleenA == 0 && totaal_.alleenB == 0)
      return Resultaat::Bericht(BerichtSoort::Informatie, std::string(kBestandenGelijk));
    return Schrijf();
  }

 private:
  void Tel() {
    // Counts per record type in a table by type number: a map lookup per record cost more
    // than the comparison.
    std::vector<Telling> perSoortA(a_.soorten.size()), alleenB(b_.soorten.size());
    constexpr std::uint32_t kVooruit = 8;
    for (std::uint32_t a = 0; a < a_.Aantal(); ++a) {
      // B's records come in another order: their entries are asked for ahead.
      if (a + kVooruit < a_.Aantal() && k_.aNaarB[a + kVooruit] != kGeen) v_.Vooraf(k_.aNaarB[a + kVooruit]);
      Telling& t = perSoortA[a_.records[a].soort];
      const std::uint32_t b = k_.aNaarB[a];
      stapper_.Verder(a_.Eind(a) - a_.records[a].eerste);
      if (b == kGeen) {
        ++t.alleenA;
        continue;
      }
      stapper_.Verder(b_.Eind(b) - b_.records[b].eerste);
      if (v_.ZelfdeHash(a, b)) {
        ++t.gelijk;
        continue;
      }
      v_.Verschillen(a, b, verschillen_);
      if (verschillen_.empty()) {
        ++t.gelijk;  // written otherwise, the same (a pointer to none against one to a record without a
                     // partner)
        continue;
      }
      ++t.gewijzigd;
      gewijzigd_.push_back(a);
      for (const Verschil& v : verschillen_) {
        Padtelling& p = perPad_[v.pad];
        (v.soort == vergelijk::Soort::Gewijzigd    ? p.gewijzigd
         : v.soort == vergelijk::Soort::Toegevoegd ? p.toegevoegd
                                                   : p.verwijderd)++;
      }
    }
    for (std::uint32_t b = 0; b < b_.Aantal(); ++b) {
      if (k_.bNaarA[b] != kGeen) continue;
      ++alleenB[b_.records[b].soort].alleenB;
      stapper_.Verder(b_.Eind(b) - b_.records[b].eerste);
    }
    for (std::size_t s = 0; s < perSoortA.size(); ++s) {
      const Telling& t = perSoortA[s];
      if (t.gelijk + t.gewijzigd + t.alleenA == 0) continue;
      Telling& doel = perSoort_[a_.soorten[s]];
      doel.gelijk += t.gelijk;
      doel.gewijzigd += t.gewijzigd;
      doel.alleenA += t.alleenA;
    }
    for (std::size_t s = 0; s < alleenB.size(); ++s)
      if (alleenB[s].alleenB != 0) perSoort_[b_.soorten[s]].alleenB += alleenB[s].alleenB;
    for (const auto& [soort, t] : perSoort_) {
      totaal_.gelijk += t.gelijk;
      totaal_.gewijzigd += t.gewijzigd;
      totaal_.alleenA += t.alleenA;
      totaal_.alleenB += t.alleenB;
    }
  }

  std::string Tellingen(const Telling& t) const {
    return Getal(t.gelijk) + " gelijk, " + Getal(t.gewijzigd) + " gewijzigd, " + Getal(t.alleenA) +
           " alleen in " + naamA_ + ", " + Getal(t.alleenB) + " alleen in " + naamB_;
  }

  void Regel(std::string_view tekst, std::size_t regel = Resultaat::kGeenRegel) {
    rapport_->Regel(tekst);
    if (!o_.StroomtRapport()) regels_.push_back(regel);
  }

  // "  INDI.BIRT.DATE gewijzigd, regel 15 / 1203: "13 MAR 1851" / "12 MAR 1851""
  void SchrijfVerschil(const Verschil& v) {
    std::string t = "  " + v.pad + " " + std::string(SoortNaam(v.soort)) + ", regel " +
                    Regels(v.regelAIsOuder ? kGeen : v.regelA, v.totA) + " / " + Regels(v.regelB, v.totB);
    if (v.soort == vergelijk::Soort::Gewijzigd) {
      t += ": " + (v.waardeA.empty() ? std::string("\"\"") : v.waardeA) + " / " +
           (v.waardeB.empty() ? std::string("\"\"") : v.waardeB);
    } else if (!v.waardeA.empty() || !v.waardeB.empty()) {
      t += ": " + v.waardeA + v.waardeB;
    }
    Regel(t, v.regelA);
  }

  // "@I12@ / @I831@ Jan /Jansen/ (1851–1923)"
  std::string Kop(std::uint32_t a, std::uint32_t b) {
    std::string t = (a != kGeen ? v_.Id(true, a) : "-") + " / " + (b != kGeen ? v_.Id(false, b) : "-");
    const std::string naam = a != kGeen ? v_.Naam(true, a) : v_.Naam(false, b);
    if (!naam.empty()) t += " " + naam;
    return t;
  }

  Resultaat Schrijf() {
    RapportBouwer rapport(o_, 8 + perSoort_.size() + perPad_.size() + 4 * gewijzigd_.size());
    rapport_ = &rapport;
    Regel(Getal(totaal_.gelijk) + " records gelijk, " + Getal(totaal_.gewijzigd) + " gewijzigd, " +
          Getal(totaal_.alleenA) + " alleen in " + naamA_ + ", " + Getal(totaal_.alleenB) + " alleen in " +
          naamB_);
    Regel("");
    Regel("Per recordsoort:");
    for (const auto& [soort, t] : perSoort_)
      Regel("  " + (soort.empty() ? std::string("(geen)") : Zichtbaar(soort)) + ": " + Tellingen(t));
    if (!perPad_.empty()) {
      Regel("");
      Regel("Per tagpad (toegevoegd: alleen in " + naamA_ + ", verwijderd: alleen in " + naamB_ + "):");
      for (const auto& [pad, p] : perPad_) {
        std::string t = "  " + Zichtbaar(pad) + ":";
        const char* scheiding = " ";
        for (auto [n, woord] : {std::pair(p.gewijzigd, "gewijzigd"), std::pair(p.toegevoegd, "toegevoegd"),
                                std::pair(p.verwijderd, "verwijderd")}) {
          if (n == 0) continue;
          t += scheiding + Getal(n) + " " + woord;
          scheiding = ", ";
        }
        Regel(t);
      }
    }
    Regel("");

    // Changed and unpaired records of A in A's order, then B's unpaired ones in B's.
    std::size_t volgende = 0;
    for (std::uint32_t a = 0; a < a_.Aantal(); ++a) {
      const std::uint32_t b = k_.aNaarB[a];
      if (b == kGeen) {
        Regel(Kop(a, kGeen) + ": alleen in " + naamA_ + ", regel " +
                  Regels(a_.records[a].eerste, Laatste(a_, a)),
              a_.records[a].eerste);
        continue;
      }
      if (volgende == gewijzigd_.size() || gewijzigd_[volgende] != a) continue;
      ++volgende;
      v_.Verschillen(a, b, verschillen_);
      // The differences are copied: the name reads the record again.
      std::vector<Verschil> lijst = std::move(verschillen_);
      Regel(Kop(a, b), a_.records[a].eerste);
      for (const Verschil& v : lijst) SchrijfVerschil(v);
      verschillen_ = std::move(lijst);
    }
    for (std::uint32_t b = 0; b < b_.Aantal(); ++b) {
      if (k_.bNaarA[b] != kGeen) continue;
      Regel(Kop(kGeen, b) + ": alleen in " + naamB_ + ", regel - / " +
            Regels(b_.records[b].eerste, Laatste(b_, b)));
    }

    Resultaat r = rapport.Klaar(std::string(kVergelijkingKop));
    if (!o_.StroomtRapport()) r.rapportRegels = std::move(regels_);
    r.rapportUtf8 = true;
    r.kopVervolg = " met " + naamB_;
    r.foutenGevonden = true;
    return r;
  }

  // The last line of a record that is no blank line.
  static std::uint32_t Laatste(const Kant& k, std::uint32_t r) {
    const Regelindex& regels = std::as_const(*k.wb).Regels();
    std::uint32_t l = k.Eind(r) - 1;
    while (l > k.records[r].eerste && Trim(regels[l]).empty()) --l;
    return l;
  }

  std::string naamA_, naamB_;
  Omgeving& o_;
  Stapper& stapper_;
  Kant a_, b_;
  Koppeling k_;
  Vergelijker v_;
  std::map<std::string, Telling> perSoort_;
  std::map<std::string, Padtelling> perPad_;
  Telling totaal_;
  std::vector<std::uint32_t> gewijzigd_;
  std::vector<Verschil> verschillen_;
  RapportBouwer* rapport_ = nullptr;
  std::vector<std::size_t> regels_;
};

}  // namespace

Resultaat VergelijkDocumenten(const Werkbestand& a, std::string naamA, const Werkbestand& b,
                              std::string naamB, Omgeving& o) {
  VoortgangsVenster venster(o.Balk(), kVoortgangVergelijken, 40);
  Stapper stapper(o.Balk(), 2 * (a.Count() + b.Count()));
  Kant ka, kb;
  IndexeerNaastElkaar(
      a, [&b] { return &b; }, stapper, ka, kb);
  return Rapporteur(std::move(ka), std::move(naamA), std::move(kb), std::move(naamB), o, stapper)
      .Voer(venster);
}

Resultaat Vergelijken(Toestand& t, Omgeving& o) {
  const std::optional<std::string> ander = o.AnderBestand(t);
  if (!ander) return {};
  // The bar stands from the reading of the other file to the report. The other file is read on
  // the second thread, beside the index of the document; its size is not known before, so the
  // bar counts it as the document's.
  VoortgangsVenster venster(o.Balk(), kVoortgangVergelijken, 40);
  Stapper stapper(o.Balk(), 4 * t.werkbestand.Count());
  Werkbestand b;
  BestandsFout fout;
  Kant ka, kb;
  // A file that is not there is said at once, not after the document's index.
  const bool gelezen = !Ontbreekt(PadVan(*ander)) &&
                       IndexeerNaastElkaar(
                           t.werkbestand,
                           [&]() -> const Werkbestand* {
                             try {
                               fout = Laad(PadVan(*ander), b);
                             } catch (const std::bad_alloc&) {
                               fout.tekst = "Onvoldoende geheugen om het bestand " + *ander + " in te lezen.";
                             }
                             return fout ? nullptr : &b;
                           },
                           stapper, ka, kb);
  if (!gelezen) {
    if (!fout) fout = Laad(PadVan(*ander), b);  // its words for a file that is not there
    venster.Verberg();
    Resultaat r = Resultaat::Bericht(BerichtSoort::Fout, fout.tekst);
    r.bestandsFout = true;
    return r;
  }
  // Two files of one name are told apart by their paths; a file against itself names the
  // document as what it is.
  std::string naamA = Bestandsnaamdeel(t.inputbestandsnaam), naamB = Bestandsnaamdeel(*ander);
  if (naamA == naamB) {
    naamA = t.inputbestandsnaam;
    naamB = *ander;
  }
  if (naamA == naamB) naamA = "het werkbestand";
  return Rapporteur(std::move(ka), std::move(naamA), std::move(kb), std::move(naamB), o, stapper)
      .Voer(venster);
}

}  // namespace plovena
