#include <string>
#include <string_view>

#include "commands/correct/correctie.h"
#include "commands/correct/corrigeren.h"
#include "document/bronprogramma.h"
#include "document/naarutf8.h"
#include "document/tekenset.h"

namespace plovena {

namespace {

constexpr std::size_t kGenoemdeRegels = 10;

// "Er staan bytes zonder teken in ANSEL op regel 3, 17 en 20." with the first lines by number.
std::string RegelsZonderTekenTekst(const RegelsZonderTeken& zonder, Tekenset bron) {
  std::string tekst = "Het werkbestand is niet omgezet naar UTF-8.";
  tekst += NLCR;
  tekst += "Er staan bytes zonder teken in ";
  tekst += TekensetNaam(bron);
  tekst += zonder.aantal == 1 ? " op regel " : " op de regels ";
  const std::size_t n = zonder.regels.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0) tekst += (k + 1 == n && zonder.aantal == n) ? " en " : ", ";
    tekst += std::to_string(zonder.regels[k] + 1);
  }
  if (zonder.aantal > n) tekst += " en nog " + std::to_string(zonder.aantal - n) + " andere";
  tekst += '.';
  return tekst;
}

// Fills r with the refusal, and says so, when a byte has no character in the set bron. The
// window lists every such line in a report under the message, each leading to its line; a
// printed message names the first few.
bool WeigerZonderTeken(const Werkbestand& wb, Tekenset bron, Omgeving& o, Resultaat& r) {
  const bool allemaal = !o.StroomtRapport();
  const RegelsZonderTeken zonder = ZoekRegelsZonderTeken(wb, bron, allemaal ? wb.Count() : kGenoemdeRegels);
  if (zonder.aantal == 0) return false;
  RegelsZonderTeken genoemd = zonder;
  if (genoemd.regels.size() > kGenoemdeRegels) genoemd.regels.resize(kGenoemdeRegels);
  r = Resultaat::Bericht(BerichtSoort::Fout, RegelsZonderTekenTekst(genoemd, bron));
  r.geweigerd = true;
  if (allemaal) {
    r.kop = std::string(kZonderTekenKop);
    for (std::size_t i : zonder.regels) {
      r.rapport.VoegToe("Regel " + std::to_string(i + 1) + ": " + std::string(wb[i]));
      r.rapportRegels.push_back(i);
    }
  }
  return true;
}

}  // namespace

Resultaat NaarUtf8Omzetten(Toestand& t, Omgeving& o) {
  Werkbestand& wb = t.werkbestand;
  const Tekenset bron = KiesTekenset(wb);
  if (IsAlUtf8(wb)) {
    // One rule for bytes without a character: a file that says UTF-8 and holds other bytes is
    // not UTF-8 yet, and nothing can make it so.
    if (Resultaat r; WeigerZonderTeken(wb, Tekenset::Utf8, o, r)) return r;
    Resultaat r = Resultaat::Bericht(BerichtSoort::Informatie, "Het werkbestand is al UTF-8.");
    r.zetUit = true;
    return r;
  }
  // A header that names a one-byte set over bytes that read as UTF-8 is most likely wrong: the
  // conversion would turn every such letter into two.
  std::string twijfel;
  if (bron != Tekenset::Utf8 && HogeBytesZijnUtf8(wb)) {
    twijfel = "De kop noemt de tekenset " + std::string(TekensetNaam(bron)) +
              ", maar alle tekens buiten ASCII vormen geldige UTF-8. Waarschijnlijk is het bestand al "
              "UTF-8 en klopt de regel 1 CHAR niet.";
  }
  if (!o.Bevestig(twijfel.empty() ? Vraag({"Het werkbestand omzetten naar UTF-8?"})
                                  : Vraag({twijfel, "Het werkbestand toch omzetten naar UTF-8?"})))
    return {};
  VoortgangsVenster venster(o.Balk(), "Voortgang omzetten naar UTF-8", 40);

  // Nothing changes while a byte would lose its meaning.
  if (Resultaat r; WeigerZonderTeken(wb, bron, o, r)) {
    venster.Verberg();
    return r;
  }

  const KopNaarUtf8 kop = PlanKopNaarUtf8(wb);
  Utf8Omzetter omzetter(bron);
  std::string nieuw;
  std::size_t omgezet = 0;
  {
    Doorloop d(t);
    auto charRegel = kop.charRegels.begin();
    auto weg = kop.weg.begin();
    const auto IsWeg = [&](std::size_t i) { return weg != kop.weg.end() && *weg == i; };
    for (std::size_t i = 0; !d.Einde(); ++i) {  // i: the index before the pass
      if (IsWeg(i)) {
        ++weg;
        d.Verwijder();
        ++omgezet;
      } else if (charRegel != kop.charRegels.end() && *charRegel == i) {
        ++charRegel;
        d.Vervang(kCharUtf8);
        ++omgezet;
      } else if (omzetter.Blijft(d.Regel())) {
        d.Houd();
      } else {
        // The next line takes marks carried over only when it is converted itself.
        const auto rest = d.Rest();
        const std::string_view volgende = rest.size() > 1 && !IsWeg(i + 1) ? rest[1] : std::string_view{};
        nieuw.clear();
        omzetter.ZetOm(d.Regel(), volgende, nieuw);
        if (nieuw != d.Regel()) {
          d.Vervang(nieuw);
          ++omgezet;
        } else {
          d.Houd();
        }
      }
      d.Stap(o.Balk());
    }
  }
  // A header without CHAR has no VERS under it either: nothing was removed, so the index holds.
  if (kop.nieuweChar != KopNaarUtf8{}.nieuweChar) {
    VoegRegelIn(t, kop.nieuweChar, kCharUtf8);
    ++omgezet;
  }
  const Codering voor = wb.codering;
  wb.codering = Utf8Codering(wb.codering);
  venster.Verberg();
  // A file in UTF-16 changes in every byte, though its lines (held as UTF-8) need not.
  std::string bericht = CoderingsWijziging(voor, wb.codering);
  if (!bericht.empty()) bericht += NLCR;
  bericht += omgezet == 1 ? "Er is 1 regel omgezet naar UTF-8."
                          : "Er zijn " + std::to_string(omgezet) + " regels omgezet naar UTF-8.";
  Resultaat r = Resultaat::Bericht(BerichtSoort::Informatie, std::move(bericht));
  r.ververs = true;
  r.zetUit = true;
  return r;
}

}  // namespace plovena
