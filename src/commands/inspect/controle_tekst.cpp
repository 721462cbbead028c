// The texts of the file check's findings and of its report's head, made only when printed.

#include <charconv>

#include "commands/inspect/controledelen.h"
#include "document/regel.h"
#include "document/zichtbaar.h"

namespace plovena {

using namespace std::string_view_literals;

namespace controle {

namespace {

// Citaat cuts any longer piece to at most this many bytes and adds "...". For example, a 32-byte
// tag "_" plus 31 X shows as "_" plus 23 X followed by three dots.
constexpr std::size_t kCitaat = 24;  // longest piece of a line quoted in a finding

// A 24-byte buffer holds every digit of a 64-bit value. The pointer that to_chars returns, minus
// the buffer start, is the number of digits written; for example, 307 writes three bytes.
void Getal(std::string& uit, std::size_t n) {
  char b[24];
  uit.append(b, static_cast<std::size_t>(std::to_chars(b, b + sizeof b, n).ptr - b));
}

// Text of the file, with its control characters made visible.
void Bestand(std::string& uit, std::string_view s) {
  // One control character anywhere sends the whole piece through VoegZichtbaarToe at once. In the
  // tests an ESC comes out as the text \x1b and a NUL as \x00. A piece without control characters
  // is appended unchanged.
  for (char c : s) {
    if (IsStuurteken(c)) {
      VoegZichtbaarToe(uit, s);
      return;
    }
  }
  uit += s;
}

// A piece of the line: cut short (never inside a UTF-8 character), in quotes.
void Citaat(std::string& uit, std::string_view s) {
  uit += '"';
  // Only a piece longer than kCitaat is cut, so s[n] with n = 24 always lies inside the piece.
  if (s.size() > kCitaat) {
    std::size_t n = kCitaat;
    // The loop steps back while the byte at the cut is a UTF-8 continuation byte (10xxxxxx), so
    // the cut falls just before a lead byte. A character has at most three continuation bytes,
    // hence three steps at most. For example, a two-byte é at bytes 23 and 24 puts 0xA9 at the
    // cut, so n becomes 23 and the é is left out whole.
    for (int k = 0; k < 3 && n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80; ++k) --n;
    Bestand(uit, s.substr(0, n));
    uit += "..."sv;
  } else {
    Bestand(uit, s);
  }
  uit += '"';
}

// Writes two upper-case hex digits after "0x". For example, 0xE9 gives kCijfers[14] = 'E' and
// kCijfers[9] = '9'.
void Hex(std::string& uit, unsigned char b) {
  static constexpr char kCijfers[] = "0123456789ABCDEF";
  uit += "0x"sv;
  uit += kCijfers[b >> 4];
  uit += kCijfers[b & 0x0F];
}

// "0 @I1@ INDI": level, id and tag of a line, as a finding names another line.
void Kort(std::string& uit, std::string_view regel) {
  // Reparses the other line rather than storing its parts in the finding, and prints only its
  // level, id and upper-cased tag, never its value. For example, "2 DATE 12 MAR 1890" shows as "2
  // DATE".
  const Delen d = Ontleed(regel);
  Bestand(uit, d.niveauTekst);
  if (!d.id.empty()) {
    uit += ' ';
    Bestand(uit, d.id);
  }
  if (!d.tag.empty()) {
    uit += ' ';
    Bestand(uit, HoofdLetters(d.tag));
  }
}

// The finding keeps only its line number, so the tag of its own line is read again from the line.
std::string_view Tag(const Regellijst& regels, const Bevinding& b) { return Ontleed(regels[b.regel]).tag; }

// Any count other than 1 takes the plural, zero included: "0 fouten".
void Meervoud(std::string& uit, std::size_t n, std::string_view een, std::string_view meer) {
  Getal(uit, n);
  uit += ' ';
  uit += n == 1 ? een : meer;
}

}  // namespace

// b.regel counts from zero, so the report shows it plus one. The code comes from the kind table,
// which gives "Regel 12 [lege-regel]: ...".
void SchrijfRapportRegel(std::string& uit, const Regellijst& regels, const Controle& c, const Bevinding& b) {
  uit += "Regel "sv;
  Getal(uit, b.regel + 1);
  uit += " ["sv;
  uit += Info(b.soort).code;
  uit += "]: "sv;
  SchrijfTekst(uit, regels, c, b);
}

}  // namespace controle

// Every kind writes its own sentence from the finding's fields. Which fields a kind uses (stuk,
// getal, ander) is decided by the code that made the finding, and this switch reads them to match.
// A kind that reads regels[b.ander] needs ander to be a valid line index.
void SchrijfTekst(std::string& uit, const Regellijst& regels, const Controle& c, const Bevinding& b) {
  using namespace controle;
  using S = BevindingSoort;
  // Several sentences name the version the file declared, for example "GEDCOM 5.5.1".
  const std::string_view versie = VersieNaam(c.versie);
  // Line indices in findings count from zero and are shown from one.
  auto regel = [&uit](std::size_t r) { Getal(uit, r + 1); };
  switch (b.soort) {
    case S::LeegBestand:
      uit += "het bestand is leeg: er is geen 0 HEAD en geen 0 TRLR."sv;
      break;
    case S::GeenGedcom:
      uit += "Dit is geen GEDCOM-bestand."sv;
      break;
    case S::LegeRegel:
      uit += "lege regel."sv;
      break;
    case S::SpatiesVoorNiveau:
      uit += "spaties of tabs voor het niveau."sv;
      break;
    case S::NiveauGeenGetal:
      uit += "het niveau "sv;
      Citaat(uit, b.stuk);
      uit += " is geen getal."sv;
      break;
    case S::NiveauVoorloopnul:
      uit += "het niveau "sv;
      Citaat(uit, b.stuk);
      uit += " begint met een 0."sv;
      break;
    // The level is printed without quotes, unlike the other level findings.
    case S::NiveauBoven99:
      uit += "niveau "sv;
      Bestand(uit, b.stuk);
      uit += " is hoger dan 99."sv;
      break;
    // b.getal holds the level of the line above, so "100 DATE" under a level-1 line reads "niveau
    // 100 na niveau 1".
    case S::Niveausprong:
      uit += "niveau "sv;
      Bestand(uit, b.stuk);
      uit += " na niveau "sv;
      Getal(uit, b.getal);
      uit += ": een regel ligt hoogstens 1 niveau dieper dan de regel erboven."sv;
      break;
    case S::GeenTag:
      uit += "na het niveau ontbreekt de tag."sv;
      break;
    case S::SpatiesTussenDelen:
      uit += "meer dan een spatie tussen niveau, id en tag."sv;
      break;
    case S::BegintNietMetHead:
      uit += "het bestand begint niet met 0 HEAD."sv;
      break;
    case S::TweedeHead:
      uit += "een tweede 0 HEAD; de kop begint op regel "sv;
      regel(b.ander);
      uit += '.';
      break;
    case S::EindigtNietMetTrlr:
      uit += "het bestand eindigt niet met 0 TRLR."sv;
      break;
    case S::NaTrlr:
      uit += "na 0 TRLR op regel "sv;
      regel(b.ander);
      uit += " volgen nog regels."sv;
      break;
    case S::LangeRegel:
    // The two long-line kinds differ only in their code; their sentence is the same. The count is
    // the whole line: "1 NOTE " plus 300 bytes gives 307.
    case S::LangeRegelZonderConc:
      uit += "de regel is "sv;
      Getal(uit, b.getal);
      uit += " tekens lang; "sv;
      uit += versie;
      uit += " staat hoogstens 255 tekens toe."sv;
      break;
    case S::IdOpen:
      uit += "het id "sv;
      Citaat(uit, b.stuk);
      uit += " wordt niet met @ afgesloten."sv;
      break;
    case S::IdBuitenRecord:
      uit += "het id "sv;
      Bestand(uit, b.stuk);
      uit += " staat op een regel boven niveau 0; alleen een recordregel heeft een id."sv;
      break;
    case S::IdTeLang:
      uit += "het id "sv;
      Bestand(uit, b.stuk);
      uit += " is "sv;
      Getal(uit, b.getal);
      uit += " tekens lang; "sv;
      uit += versie;
      uit += " staat hoogstens 22 tekens toe."sv;
      break;
    case S::IdTekens:
      uit += "het id "sv;
      Bestand(uit, b.stuk);
      uit += " heeft andere tekens dan hoofdletters, cijfers en _."sv;
      break;
    case S::RecordZonderId:
      uit += "het record "sv;
      Bestand(uit, b.stuk);
      uit += " heeft geen id (zoals @X1@), dus niets kan ernaar verwijzen."sv;
      break;
    case S::DubbelId:
      uit += "het id "sv;
      Bestand(uit, b.stuk);
      uit += " is al gebruikt door het record op regel "sv;
      regel(b.ander);
      uit += '.';
      break;
    case S::TagTekens:
      uit += "de tag "sv;
      Citaat(uit, b.stuk);
      uit += " heeft andere tekens dan letters, cijfers en _."sv;
      break;
    case S::TagTeLang:
      uit += "de tag "sv;
      Citaat(uit, b.stuk);
      uit += " is "sv;
      Getal(uit, b.getal);
      uit += " tekens lang; een tag heeft er hoogstens 31."sv;
      break;
    case S::TagKleineLetters:
      uit += "de tag "sv;
      Bestand(uit, b.stuk);
      uit += " staat in kleine letters."sv;
      break;
    case S::OnbekendeTag:
      uit += "de tag "sv;
      Bestand(uit, b.stuk);
      uit += " komt in "sv;
      uit += versie;
      uit += " niet voor; een eigen tag begint met _."sv;
      break;
    case S::KopZonderChar:
      uit += "de kop noemt geen tekenset (1 CHAR)."sv;
      break;
    case S::KopOnvolledig:
      uit += "de kop mist "sv;
      uit += b.stuk;
      // A missing part that starts with level 2 lives under 1 GEDC, so that is added. For example,
      // "2 FORM" becomes "de kop mist 2 FORM onder 1 GEDC.".
      if (b.stuk.starts_with('2')) uit += " onder 1 GEDC"sv;
      uit += '.';
      break;
    case S::KopSubmGeenVerwijzing:
      uit += "1 SUBM "sv;
      Citaat(uit, b.stuk);
      uit += " verwijst niet naar een record (zoals @U1@)."sv;
      break;
    case S::CharOnbekend:
      uit += "de tekenset "sv;
      Citaat(uit, b.stuk);
      uit += " komt in "sv;
      uit += versie;
      uit += " niet voor."sv;
      break;
    case S::CharStrijdig:
      // b.getal carries a Strijd value, which picks the sentence.
      switch (static_cast<Strijd>(b.getal)) {
        case Strijd::Utf16:
          uit += "het bestand is UTF-16, maar 1 CHAR noemt "sv;
          Citaat(uit, b.stuk);
          uit += '.';
          break;
        case Strijd::UnicodeOp8Bits:
          uit += "1 CHAR noemt "sv;
          Citaat(uit, b.stuk);
          uit += " (UTF-16), maar het bestand heeft 8 bits per teken."sv;
          break;
        case Strijd::Utf8Bytes:
          uit += "1 CHAR noemt "sv;
          Citaat(uit, b.stuk);
          // Without a line in ander, the conflict is the UTF-8 byte order mark. Otherwise ander is
          // the first line that showed bytes above 0x7F.
          if (b.ander == Bevinding::kGeen) {
            uit += ", maar het bestand begint met het teken van UTF-8 (BOM)."sv;
          } else {
            uit += ", maar elke byte boven 0x7F is geldige UTF-8 (het eerst op regel "sv;
            regel(b.ander);
            uit += "): het bestand is waarschijnlijk UTF-8."sv;
          }
          break;
      }
      break;
    case S::ByteOngeldig:
      uit += "byte "sv;
      // An empty piece prints as 0x00.
      Hex(uit, static_cast<unsigned char>(b.stuk.empty() ? 0 : b.stuk[0]));
      uit += " op positie "sv;
      Getal(uit, b.getal);
      uit += " is geen teken in de tekenset "sv;
      // c.tekenset is printed as it is held. The tests show both "UTF-8" and "ANSI (Windows-1252)"
      // here.
      uit += c.tekenset;
      uit += '.';
      break;
    case S::Stuurteken:
      uit += "stuurteken "sv;
      Bestand(uit, b.stuk);
      uit += " op positie "sv;
      Getal(uit, b.getal);
      uit += '.';
      break;
    // The braces are needed because this case declares a local.
    case S::VervolgZonderTekst: {
      Bestand(uit, HoofdLetters(b.stuk));
      const Delen ouder = Ontleed(regels[b.ander]);
      uit += " zet een tekst voort, maar regel "sv;
      regel(b.ander);
      uit += " ("sv;
      Kort(uit, regels[b.ander]);
      // The parent line is reparsed only to choose the sentence. A parent without a value has no
      // text at all; one with a value, such as a DATE, has a text that cannot be continued.
      uit +=
          ouder.waarde.empty() ? ") heeft geen tekst."sv : ") heeft geen tekst die voortgezet kan worden."sv;
      break;
    }
    case S::VervolgTeLaag:
      Bestand(uit, HoofdLetters(b.stuk));
      uit += " ligt een niveau te laag: het zet de tekst van regel "sv;
      regel(b.ander);
      uit += " ("sv;
      Kort(uit, regels[b.ander]);
      uit += ") voort en hoort op niveau "sv;
      Getal(uit, b.getal);
      uit += '.';
      break;
    case S::ConcIn70:
      uit += "CONC komt in GEDCOM 7.0 niet voor; een tekst gaat daar alleen met CONT verder."sv;
      break;
    case S::VerwijzingZonderRecord:
      uit += "verwijzing naar "sv;
      Bestand(uit, b.stuk);
      uit += ", maar er is geen record "sv;
      Bestand(uit, b.stuk);
      uit += '.';
      break;
    case S::VerwijzingNaarAnderBestand:
      uit += "verwijzing "sv;
      Bestand(uit, b.stuk);
      uit += " wijst naar een ander bestand; dat record wordt niet gezocht."sv;
      break;
    case S::VerwijzingHoofdletters:
      uit += "verwijzing "sv;
      Bestand(uit, b.stuk);
      uit += " is anders geschreven dan het record "sv;
      // The record's own spelling is read from its line, so "@i1@" is shown against "@I1@".
      Bestand(uit, Ontleed(regels[b.ander]).id);
      uit += " (hoofdletters en kleine letters)."sv;
      break;
    case S::VerkeerdSoortRecord:
      Bestand(uit, HoofdLetters(Tag(regels, b)));
      uit += " verwijst naar "sv;
      Bestand(uit, b.stuk);
      // b.getal 0 means a family was expected; any other value means a person.
      uit += b.getal == 0 ? ", maar dat record is geen gezin (FAM)."sv
                          : ", maar dat record is geen persoon (INDI)."sv;
      break;
    case S::EnkelzijdigeFams:
    case S::EnkelzijdigeFamc:
      uit += "de persoon noemt gezin "sv;
      Bestand(uit, b.stuk);
      // Both one-sided person kinds share the opening and differ only in the tag they name.
      uit += b.soort == S::EnkelzijdigeFams
                 ? " (FAMS), maar dat gezin noemt de persoon niet als HUSB of WIFE."sv
                 : " (FAMC), maar dat gezin noemt de persoon niet als CHIL."sv;
      break;
    case S::EnkelzijdigeHusb:
    case S::EnkelzijdigeWife:
    case S::EnkelzijdigeChil:
      uit += "het gezin noemt "sv;
      Bestand(uit, b.stuk);
      // The three family kinds share the opening and choose the tag pair from the kind.
      uit += b.soort == S::EnkelzijdigeHusb ? " als HUSB, maar die persoon noemt het gezin niet als FAMS."sv
             : b.soort == S::EnkelzijdigeWife
                 ? " als WIFE, maar die persoon noemt het gezin niet als FAMS."sv
                 : " als CHIL, maar die persoon noemt het gezin niet als FAMC."sv;
      break;
    case S::DubbeleKoppeling:
      Bestand(uit, HoofdLetters(Tag(regels, b)));
      uit += ' ';
      Bestand(uit, b.stuk);
      uit += " staat al op regel "sv;
      regel(b.ander);
      uit += '.';
      break;
    case S::TweedeEchtgenoot:
      uit += "het gezin noemt al een "sv;
      Bestand(uit, HoofdLetters(b.stuk));
      uit += " op regel "sv;
      regel(b.ander);
      uit += '.';
      break;
    case S::EchtgenootEnKind:
      uit += "de persoon is kind en (op regel "sv;
      regel(b.ander);
      uit += ") echtgenoot in hetzelfde gezin "sv;
      Bestand(uit, b.stuk);
      uit += '.';
      break;
    // The value is read from the line itself. An empty value means no pointer at all; any other
    // value is quoted, such as "F1".
    case S::KoppelingZonderVerwijzing: {
      const Delen d = Ontleed(regels[b.regel]);
      Bestand(uit, HoofdLetters(b.stuk));
      if (d.waarde.empty()) {
        uit += " zonder verwijzing naar een record."sv;
      } else {
        uit += ' ';
        Citaat(uit, d.waarde);
        uit += " is geen verwijzing naar een record (zoals @F1@)."sv;
      }
      break;
    }
    case S::GeslachtStrijdig:
      Bestand(uit, HoofdLetters(Tag(regels, b)));
      uit += " verwijst naar "sv;
      Bestand(uit, b.stuk);
      uit += ", maar die persoon heeft SEX "sv;
      // b.getal holds the SEX letter as a character code, written back as that one character, for
      // example F.
      uit += static_cast<char>(b.getal);
      uit += '.';
      break;
    case S::EigenVoorouder:
      uit += "de persoon "sv;
      Bestand(uit, b.stuk);
      uit += " is zijn eigen voorouder (via FAMC en HUSB of WIFE; de kring sluit op regel "sv;
      regel(b.ander);
      uit += ")."sv;
      break;
    case S::DatumOngeldig:
      uit += "de datum "sv;
      Citaat(uit, b.stuk);
      uit += " volgt de datumregels van "sv;
      uit += versie;
      uit += " niet."sv;
      break;
    case S::GeslachtOngeldig:
      uit += "SEX "sv;
      Citaat(uit, b.stuk);
      uit += " komt in "sv;
      uit += versie;
      // Only 7.0 allows X, so the list of allowed values depends on the file's version.
      uit += c.versie == GedcomVersie::V70 ? " niet voor (wel M, F, X, U)."sv : " niet voor (wel M, F, U)."sv;
      break;
    // Aantal writes no text.
    case S::Aantal:
      break;
  }
}

// Writes into a fresh string, so each call gives one complete report line.
std::string RapportRegel(const Regellijst& regels, const Controle& c, const Bevinding& b) {
  std::string r;
  controle::SchrijfRapportRegel(r, regels, c, b);
  return r;
}

// Produces the report's first line, for example "1 fout, 5 waarschuwingen".
std::string Samenvatting(const Controle& c) {
  std::string t;
  controle::Meervoud(t, c.fouten, "fout", "fouten");
  t += ", ";
  controle::Meervoud(t, c.waarschuwingen, "waarschuwing", "waarschuwingen");
  return t;
}

// The summary comes first. Then all kinds that have errors, then all kinds that have warnings,
// each group in table order. A kind with no findings is skipped. Severity is looked up for the
// file's version, so the same kind can fall in either group depending on the file.
std::vector<std::string> Kop(const Controle& c) {
  std::vector<std::string> kop{Samenvatting(c)};
  for (const Ernst ernst : {Ernst::Fout, Ernst::Waarschuwing}) {
    for (const SoortInfo& s : Soorten()) {
      // perSoort is indexed by the kind's enum value.
      const std::size_t n = c.perSoort[static_cast<std::size_t>(s.soort)];
      if (n == 0 || ErnstIn(s.soort, c.versie) != ernst) continue;
      std::string r = "[";
      r += s.code;
      r += "] ";
      if (ernst == Ernst::Fout)
        controle::Meervoud(r, n, "fout", "fouten");
      else
        controle::Meervoud(r, n, "waarschuwing", "waarschuwingen");
      r += ", herstel: ";
      r += HerstelNaam(s.herstel);
      kop.push_back(std::move(r));
    }
  }
  return kop;
}

}  // namespace plovena
