#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands/inspect/soorten.h"
#include "commands/opdracht.h"
#include "document/werkbestand.h"

namespace plovena {

// "Bestand controleren": the structure of the file checked line by line, every finding tied to
// the line it is about and to its kind (soorten.h). Two linear passes: the first checks each line
// and collects the record ids, the second follows the pointers; then the family links are
// matched. Memory grows with the records, the family links and the findings, not with the lines.
//
// A finding is small: its kind, its line and what its text and a repair need (the related line,
// a view into the document, a number). Its text is made only when it is printed.

// 32 bytes: a file may draw a finding on every few lines.
struct Bevinding {
  static constexpr std::uint32_t kGeen = static_cast<std::uint32_t>(-1);
  std::uint32_t regel;  // 0-based index of the line the finding is about
  // The line it relates to, or kGeen. Per kind: dubbel-id the first record with the id;
  // verwijzing-hoofdletters, verkeerd-soort-record, geslacht-strijdig the record pointed to;
  // enkelzijdige-* the record line of the other side; dubbele-koppeling, tweede-echtgenoot,
  // tweede-head the first such line; echtgenoot-en-kind the spouse link (FAMS, HUSB or WIFE);
  // na-trlr the 0 TRLR line; vervolg-zonder-tekst the line it falls under; vervolg-te-laag the text
  // line it should continue; char-strijdig (bytes) the first line with such bytes; eigen-voorouder
  // the link that closes the circle.
  std::uint32_t ander = kGeen;
  // A view into the line the finding names: the id, the pointer, the tag, the level, the value or
  // the byte. kop-onvolledig: the missing line ("1 SOUR", "2 VERS"), a fixed text.
  std::string_view stuk;
  // A number the text needs: a length in characters, the level of the line above (niveausprong),
  // the level a CONT belongs on (vervolg-te-laag), a byte's position (stuurteken), the reason of
  // char-strijdig.
  std::uint32_t getal = 0;
  BevindingSoort soort;
  Ernst ernst;  // Fout or Waarschuwing
};

// Which kinds to report; all when every bit is set.
using Soortkeuze = std::bitset<kSoorten>;
inline Soortkeuze AlleSoorten() { return Soortkeuze().set(); }
// Reads "code,code,...": false with the first code that names no kind in onbekend.
bool LeesSoortkeuze(std::string_view lijst, Soortkeuze& keuze, std::string& onbekend);

struct Controle {
  GedcomVersie versie = GedcomVersie::Onbekend;
  std::vector<Bevinding> bevindingen;  // in line order, a line's errors before its warnings
  std::size_t fouten = 0;
  std::size_t waarschuwingen = 0;
  std::array<std::size_t, kSoorten> perSoort{};
  std::string_view tekenset;  // the set the bytes were held to, for the texts of byte-ongeldig
  // How a line's length was counted: in code points (utf8Tekens), or, in a file that names no
  // set (zonderChar), in code points where the line is valid UTF-8; else in bytes.
  bool utf8Tekens = false;
  bool zonderChar = false;
};

// Steps v on the line-driven protocol, the two passes counting as one walk over twice the lines.
// keuze: only those kinds are reported and counted.
Controle ControleerBestand(const Werkbestand& wb, Voortgang& v, const Soortkeuze& keuze = AlleSoorten());

// The finding's text without "Regel N [code]: ", appended to uit. regels: the document that was
// checked, unchanged since. Text of the file is quoted with its control characters made visible.
void SchrijfTekst(std::string& uit, const Regellijst& regels, const Controle& c, const Bevinding& b);
// "Regel N [code]: " + the text, N counted from 1 as the user counts.
std::string RapportRegel(const Regellijst& regels, const Controle& c, const Bevinding& b);

// "N fouten, M waarschuwingen" (1 fout, 1 waarschuwing).
std::string Samenvatting(const Controle& c);
// The report's head: the summary, then one line per kind found, errors first, each in the order
// of the table: "[code] N fouten, herstel: automatisch".
std::vector<std::string> Kop(const Controle& c);

inline constexpr std::string_view kControleKop = "Plovena - controle: ";
inline constexpr std::string_view kGeenBevindingen = "Geen fouten of waarschuwingen gevonden.";

// The command: the report (the head, then the findings, each finding's report line carrying its
// document line), or an information box when nothing was found. The front end's Soortkeuze()
// limits the kinds.
Resultaat BestandControleren(Toestand& t, Omgeving& o);

}  // namespace plovena
