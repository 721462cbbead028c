#include "document/bronprogramma.h"

#include "document/regel.h"
#include "document/werkbestand.h"
#include "document/zichtbaar.h"

namespace plovena {

Bronprogrammainfo BepaalBronprogramma(const Regellijst& wb, std::string_view inputbestandsnaam) {
  Bronprogrammainfo info;
  std::string tekst = "Informatie over ingelezen bestand";
  tekst += NLCR;
  tekst += NLCR;
  // The file's text and its name with every control character visible: the box is also what
  // plovena-cli prints, and a file must not steer the user's terminal.
  tekst += "Bestandsnaam: ";
  VoegZichtbaarToe(tekst, Bestandsnaamdeel(inputbestandsnaam));

  // The scan's counter is 8 bits wide: only lines 0..255 are looked at. Running off the end of
  // the document or past index 255 counts as finding no SOUR line.
  const std::size_t grens = wb.Count() < 256 ? wb.Count() : 256;
  std::size_t i = 0;
  bool sour = false;
  std::string_view waarde;
  while (i < grens) {
    std::string_view regel = wb[i];
    const bool eerste = (i == 0);
    ++i;
    if (GelijkHoofd(RuweTag(regel), "SOUR")) {
      sour = true;
      waarde = BepaalWaarde(regel);
      break;
    }
    if (!eerste && BepaalNiveau(regel) == '0') break;
  }

  if (sour) {
    info.bronprogramma = HoofdLetters(waarde);
    tekst += NLCR;
    tekst += "Bronprogramma: ";
    VoegZichtbaarToe(tekst, info.bronprogramma);
    if (i < wb.Count() && GelijkHoofd(RuweTag(wb[i]), "VERS")) {
      tekst += NLCR;
      tekst += "Programmaversie: ";
      VoegZichtbaarToe(tekst, BepaalWaarde(wb[i]));
    }
  } else {
    info.bronprogramma = "ONBEKEND";
    tekst += NLCR;
    tekst += "Bronprogramma: ONBEKEND";
    tekst += NLCR;
    tekst += "Programmaversie: ONBEKEND";
  }
  info.tekst = std::move(tekst);
  return info;
}

std::string_view TekensetVan(Codering c, Tekenset t) noexcept {
  switch (c) {
    case Codering::Utf16LeBom:
    case Codering::Utf16Le:
      return "UTF-16 (little-endian)";
    case Codering::Utf16BeBom:
    case Codering::Utf16Be:
      return "UTF-16 (big-endian)";
    case Codering::Utf8Bom:
    case Codering::Bytes:
      break;
  }
  return TekensetNaam(t);
}

std::string CoderingsWijziging(Codering voor, Codering na) {
  // Only the UTF-16 encodings have a name of their own: lines held in another set show their
  // change themselves.
  const std::string_view van = TekensetVan(voor, Tekenset::Utf8);
  const std::string_view naar = TekensetVan(na, Tekenset::Utf8);
  if (van == naar) return {};
  return "De codering is gewijzigd van " + std::string(van) + " in " + std::string(naar) + ".";
}

Bronprogrammainfo Bestandsinformatie(const Werkbestand& wb, std::string_view inputbestandsnaam, Tekenset t) {
  Bronprogrammainfo info = BepaalBronprogramma(wb, inputbestandsnaam);
  info.tekst += NLCR;
  info.tekst += "Tekenset: ";
  info.tekst += TekensetVan(wb.codering, t);
  return info;
}

}  // namespace plovena
