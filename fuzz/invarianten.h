#pragma once

// What must hold after any command of the table on any document, whatever its bytes: shared by
// the fuzz targets and the real-files test. Every check returns an empty text when all holds,
// else what went wrong.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "commands/correct/corrigeren.h"
#include "commands/correct/herstellen.h"
#include "commands/inspect/controledelen.h"
#include "commands/inspect/inspecteren.h"
#include "commands/opdrachten.h"
#include "commands/remove/verwijderen.h"
#include "document/bronprogramma.h"
#include "document/collatie.h"
#include "document/naarutf8.h"
#include "document/werkbestand.h"

namespace plovena::fuzz {

// A progress bar that checks its protocol: a step only while shown, never shown twice, hidden
// once for every showing.
class ControleBalk final : public Voortgang {
 public:
  void Toon(std::string_view titel, int maximum) override {
    if (zichtbaar) Fout("getoond terwijl de balk al zichtbaar is");
    if (titel.empty() || maximum < 0) Fout("getoond zonder titel of met een negatief maximum");
    zichtbaar = true;
    ++toningen;
  }
  void Stap() override {
    if (!zichtbaar) Fout("een stap terwijl de balk verborgen is");
  }
  void Verberg() override {
    if (!zichtbaar) Fout("verborgen terwijl de balk niet zichtbaar is");
    zichtbaar = false;
  }
  void Fout(std::string_view wat) {
    if (fout.empty()) fout = "voortgang: " + std::string(wat);
  }

  bool zichtbaar = false;
  int toningen = 0;
  std::string fout;
};

// How the tag removal's dialog is answered.
enum class TagKeuze {
  Standaard,  // the dialog's "Standaardkeuze"
  Bits,       // entry i chosen when bit i of a number is set
  Tekst,      // GeselecteerdeTagsVerwijderen with a text of its own, chosen or not
};

// A front end that answers Yes, checks the bar, and answers the tag dialog as told.
class ControleOmgeving final : public Omgeving {
 public:
  bool Bevestig(const std::string&) override { return true; }
  Voortgang& Balk() override { return balk; }
  Resultaat KiesTags(Toestand& t, std::vector<std::string> tags) override {
    ++keuzes;
    aangeboden = tags;
    for (std::size_t i = 0; i < tags.size(); ++i) {
      if (tags[i].empty()) balk.Fout("een lege tag aangeboden");
      // Distinct and in the list collation's order.
      if (i > 0 && !Collatie::Standaard().Kleiner(tags[i - 1], tags[i]))
        balk.Fout("aangeboden tags niet strikt geordend: \"" + tags[i - 1] + "\", \"" + tags[i] + "\"");
    }
    // The dialog's other presets and the CLI's selection on the same entries.
    if (const auto laatst = LaatstGebruikt(tags, t.lastDelTags); laatst && laatst->size() != tags.size())
      balk.Fout("\"Laatst gebruikt\" kiest niet een vlag per tag");
    if (CliSelectie(tags, tekst).size() != tags.size()) balk.Fout("--tags kiest niet een vlag per tag");
    switch (keuze) {
      case TagKeuze::Standaard:
        return VerwijderingUitvoeren(t, *this, tags, Standaardkeuze(tags));
      case TagKeuze::Bits: {
        Tagkeuze gekozen(tags.size());
        for (std::size_t i = 0; i < tags.size(); ++i) gekozen[i] = (bits >> (i % 64)) & 1;
        return VerwijderingUitvoeren(t, *this, tags, gekozen);
      }
      case TagKeuze::Tekst:
        return GeselecteerdeTagsVerwijderen(t, *this, tekst);
    }
    return {};
  }

  TagKeuze keuze = TagKeuze::Standaard;
  std::uint64_t bits = 0;
  std::string tekst;
  int keuzes = 0;
  std::vector<std::string> aangeboden;
  ControleBalk balk;
};

// The lines as owned strings, for comparing after a command has run.
// A command's name in messages: its first CLI name, else its menu item.
inline std::string_view Naam(const Opdracht& o) {
  return o.cli.empty() ? o.menuItem.naam : o.cli.front().naam;
}

inline std::vector<std::string> Kopie(const Regellijst& l) {
  std::vector<std::string> uit;
  uit.reserve(l.Count());
  for (std::size_t i = 0; i < l.Count(); ++i) uit.emplace_back(l[i]);
  return uit;
}

inline bool Gelijk(const std::vector<std::string>& a, const Regellijst& b) {
  if (a.size() != b.Count()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Lines that went and lines that came, counted as multisets: a rewritten line is one of each.
struct Verschil {
  std::size_t weg = 0;
  std::size_t bij = 0;
};
inline Verschil Vergelijk(const std::vector<std::string>& voor, const Regellijst& na) {
  std::unordered_map<std::string_view, std::ptrdiff_t> telling;
  telling.reserve(voor.size());
  for (const auto& r : voor) ++telling[r];
  for (std::size_t i = 0; i < na.Count(); ++i) --telling[na[i]];
  Verschil v;
  for (const auto& [regel, n] : telling) {
    if (n > 0) v.weg += static_cast<std::size_t>(n);
    if (n < 0) v.bij += static_cast<std::size_t>(-n);
  }
  return v;
}

// A unified diff applied to lines the way patch applies it with exact context, independent of
// the code that writes it: empty when it applied and its header and counts held, else what
// went wrong. uit receives the result.
inline std::string PasVerschilToe(const std::vector<std::string>& oud, const std::vector<std::string>& diff,
                                  std::vector<std::string>& uit) {
  uit.clear();
  if (diff.empty()) {
    uit = oud;
    return "";
  }
  if (diff.size() < 3 || !diff[0].starts_with("--- ") || !diff[1].starts_with("+++ ")) return "kop";
  auto getal = [](const std::string& s, std::size_t& p) {
    std::size_t n = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') n = n * 10 + static_cast<std::size_t>(s[p++] - '0');
    return n;
  };
  std::size_t i = 0;  // next line of oud
  for (std::size_t k = 2; k < diff.size();) {
    const std::string& kop = diff[k++];
    std::size_t p = 4;
    if (!kop.starts_with("@@ -")) return "geen hunk: " + kop;
    const std::size_t a = getal(kop, p);
    const std::size_t b = p < kop.size() && kop[p] == ',' ? getal(kop, ++p) : 1;
    if (kop.compare(p, 2, " +") != 0) return "hunk: " + kop;
    p += 2;
    const std::size_t c = getal(kop, p);
    const std::size_t d = p < kop.size() && kop[p] == ',' ? getal(kop, ++p) : 1;
    if (kop.substr(p) != " @@") return "hunk: " + kop;
    const std::size_t begin = b == 0 ? a : a - 1;
    if (begin < i || begin > oud.size()) return "hunk buiten volgorde: " + kop;
    while (i < begin) uit.push_back(oud[i++]);
    if ((d == 0 ? c : c - 1) != uit.size()) return "nieuwe regel klopt niet: " + kop;
    std::size_t gelezen = 0, geschreven = 0;
    while (k < diff.size() && !diff[k].starts_with("@@")) {
      const std::string& r = diff[k++];
      const std::string tekst = r.substr(1);
      if (r.empty() || (r[0] != ' ' && r[0] != '-' && r[0] != '+')) return "regel: " + r;
      if (r[0] != '+' && (i >= oud.size() || oud[i] != tekst)) return "context: " + r;
      if (r[0] == ' ' || r[0] == '-') ++i, ++gelezen;
      if (r[0] == ' ' || r[0] == '+') uit.push_back(tekst), ++geschreven;
    }
    if (gelezen != b || geschreven != d) return "aantallen: " + kop;
  }
  while (i < oud.size()) uit.push_back(oud[i++]);
  return "";
}

// The line a change of encoding puts before a message or a diff.
inline constexpr std::string_view kCoderingGewijzigd = "De codering is gewijzigd van ";

// The number in "Er zijn N regels ..." or "Er is 1 regel ...", after the line of a change of
// encoding when there is one; or nullopt.
inline std::optional<std::size_t> Aantal(const Resultaat& r) {
  if (r.soort != Resultaat::Soort::Bericht) return std::nullopt;
  std::string_view tekst = r.tekst;
  if (tekst.starts_with(kCoderingGewijzigd)) {
    const std::size_t eind = tekst.find(NLCR);
    if (eind == std::string_view::npos) return std::nullopt;
    tekst.remove_prefix(eind + NLCR.size());
  }
  if (tekst.starts_with("Er is 1 regel ")) return 1;
  constexpr std::string_view kBegin = "Er zijn ";
  if (!tekst.starts_with(kBegin)) return std::nullopt;
  std::size_t n = 0, i = kBegin.size();
  if (i >= tekst.size() || tekst[i] < '0' || tekst[i] > '9') return std::nullopt;
  for (; i < tekst.size() && tekst[i] >= '0' && tekst[i] <= '9'; ++i) n = n * 10 + (tekst[i] - '0');
  if (tekst.compare(i, 8, " regels ") != 0) return std::nullopt;
  return n;
}

inline bool IsCijfer(char c) { return c >= '0' && c <= '9'; }

// True when the lines after are the lines before with some left out, in order.
inline bool IsDeelrij(const std::vector<std::string>& voor, const Regellijst& na) {
  std::size_t j = 0;
  for (std::size_t i = 0; i < na.Count(); ++i) {
    while (j < voor.size() && voor[j] != na[i]) ++j;
    if (j == voor.size()) return false;
    ++j;
  }
  return true;
}

// A line with a level character that the tag combinations cannot read as a number (blank lines
// are passed over).
inline bool HeeftOnleesbaarNiveau(const std::vector<std::string>& regels) {
  for (const auto& r : regels) {
    const char n = BepaalNiveau(r);
    if (n != ' ' && !IsCijfer(n)) return true;
  }
  return false;
}

// An upper bound of the number of person records: every record line.
inline std::size_t Records(const std::vector<std::string>& regels) {
  std::size_t n = 0;
  for (const auto& r : regels)
    if (BepaalNiveau(r) == '0') ++n;
  return n;
}

// Every value text, a run of CONC and CONT folded into the line before it, a to z folded (a
// pointer may be respelled as its record spells it). A CONC or CONT of level 0 is a record of its
// own: it continues nothing, and a line may rightly be added at the end of the record before it.
inline std::vector<std::string> GevouwenWaarden(const std::vector<std::string>& regels) {
  std::vector<std::string> uit;
  for (const std::string& r : regels) {
    // A blank line is no line: a CONT after it continues the line before it.
    if (r.find_first_not_of(" \t") == std::string::npos) continue;
    const controle::Delen d = controle::Ontleed(r);
    const bool cont = GelijkHoofd(d.tag, "CONT");
    if ((cont || GelijkHoofd(d.tag, "CONC")) && !uit.empty() && d.niveau != 0) {
      uit.back() += (cont ? "\n" : "") + HoofdLetters(d.waarde);
      continue;
    }
    uit.push_back(HoofdLetters(d.waarde));
  }
  std::sort(uit.begin(), uit.end());
  uit.erase(std::unique(uit.begin(), uit.end()), uit.end());
  return uit;
}

// The promises of "Bestand herstellen" with its defaults: no automatic kind left but what the
// message counts as not repaired, every value text still there (deleted duplicates stand once
// more), and a second run that changes nothing.
inline std::string ControleerHerstel(const std::vector<std::string>& voor, const Toestand& na, const Resultaat& r) {
  GeenVoortgang v;
  const Controle c = ControleerBestand(na.werkbestand, v);
  for (const SoortInfo& s : Soorten()) {
    if (s.herstel != Herstel::Automatisch || c.perSoort[static_cast<std::size_t>(s.soort)] == 0) continue;
    const std::size_t regel = r.tekst.find("[" + std::string(s.code) + "]");
    if (regel == std::string::npos || r.tekst.find("niet hersteld", regel) > r.tekst.find('\n', regel))
      return "herstellen: " + std::string(s.code) + " blijft over zonder dat het bericht het telt";
  }
  std::vector<std::string> nu = Kopie(na.werkbestand);
  const std::vector<std::string> waarden = GevouwenWaarden(nu);
  for (const std::string& w : GevouwenWaarden(voor))
    if (!std::binary_search(waarden.begin(), waarden.end(), w)) return "herstellen: tekst verloren: " + w;
  Toestand nogEens;
  nogEens.werkbestand = na.werkbestand;
  nogEens.bestandIngelezen = true;
  ControleOmgeving o;
  BestandHerstellen(nogEens, o);
  if (!Gelijk(nu, nogEens.werkbestand)) return "herstellen: een tweede keer wijzigt nog iets";
  return "";
}

// The checks of one command that ran to its end on a copy: voor are the lines it started from,
// bronprogramma the detection of that document.
inline std::string ControleerResultaat(OpdrachtId id, const std::vector<std::string>& voor,
                                       const Toestand& na, const Resultaat& r, const ControleOmgeving& o) {
  using Id = OpdrachtId;
  const Regellijst& wb = na.werkbestand;
  if (!o.balk.fout.empty()) return o.balk.fout;
  if (o.balk.zichtbaar) return "de voortgangsbalk is na afloop nog zichtbaar";
  const auto n = Aantal(r);
  auto telNiet = [&] { return "het bericht noemt geen aantal: \"" + r.tekst + "\""; };

  if (r.geweigerd) {
    if (!Gelijk(voor, wb)) return "geweigerd en toch gewijzigd";
    const bool verwacht =
        (id == Id::VerbeterHaza21Bronnen && na.bronprogramma == "PRO-GEN" &&
         r.tekst == "Niet zinvol voor Pro-Gen bestand") ||
        (id == Id::TagsVerwijderen && (r.tekst == kGeenTagsMeer || r.tekst == kNietsGeselecteerd)) ||
        (id == Id::NaarUtf8Omzetten && r.tekst.starts_with("Het werkbestand is niet omgezet naar UTF-8.") &&
         r.berichtSoort == BerichtSoort::Fout);
    return verwacht ? "" : "onverwacht geweigerd: \"" + r.tekst + "\"";
  }

  switch (id) {
    case Id::ToonTabDelimited:
    case Id::TagsAnalyseren:
    case Id::StructuurAnalyseren:
    case Id::TelPersonenGezinnen:
      if (!Gelijk(voor, wb)) return "een inspectie heeft het werkbestand gewijzigd";
      if (id == Id::ToonTabDelimited && r.rapport.Count() != voor.size())
        return "tab delimited: niet een rij per regel";
      if (id == Id::StructuurAnalyseren && HeeftOnleesbaarNiveau(voor))
        return "tag-combinaties liep door over een niveau dat geen cijfer is";
      return "";
    case Id::BestandControleren:
      if (!Gelijk(voor, wb)) return "de controle heeft het werkbestand gewijzigd";
      if (r.soort == Resultaat::Soort::Rapport && r.rapportRegels.size() != r.rapport.Count())
        return "controle: niet bij elke rapportregel een regelnummer";
      for (std::size_t k : r.rapportRegels)
        if (k != Resultaat::kGeenRegel && k >= std::max<std::size_t>(voor.size(), 1))
          return "controle: een regelnummer voorbij het einde";
      return "";
    case Id::WijzigingenTonen: {
      if (!Gelijk(voor, wb)) return "wijzigingen tonen heeft het werkbestand gewijzigd";
      std::vector<std::string> geladen, toegepast;
      for (std::string_view regel : Regellijst::Splits(wb.Bron())) geladen.emplace_back(regel);
      const bool codering = !CoderingsWijziging(na.werkbestand).empty();
      if (r.soort == Resultaat::Soort::Bericht) {
        const bool gemeld = codering ? r.tekst.starts_with(kCoderingGewijzigd) : r.tekst == kGeenWijzigingen;
        return gemeld && Gelijk(geladen, wb) ? "" : "geen wijzigingen gemeld na een wijziging";
      }
      std::vector<std::string> diff = Kopie(r.rapport);
      if (codering) {
        // The line of the encoding comes first; patch passes over it.
        if (diff.empty() || !diff[0].starts_with(kCoderingGewijzigd)) return "wijzigingen: de codering niet genoemd";
        diff.erase(diff.begin());
      }
      if (std::string fout = PasVerschilToe(geladen, diff, toegepast); !fout.empty())
        return "wijzigingen: " + fout;
      // Every line of a hunk leads to the document: a kept or new line to itself.
      if (r.rapportRegels.size() != r.rapport.Count())
        return "wijzigingen: niet bij elke regel een regelnummer";
      // The file headers, after the line of the encoding when there is one, lead nowhere.
      const std::size_t kop = codering ? 3 : 2;
      for (std::size_t i = 0; i < r.rapport.Count(); ++i) {
        const std::string_view regel = r.rapport[i];
        const std::size_t k = r.rapportRegels[i];
        if (i < kop || regel.starts_with("@@") || regel.starts_with("-")) {
          // The others to a line of the document while it has one.
          const bool goed = i < kop || wb.Count() == 0 ? k == Resultaat::kGeenRegel : k < wb.Count();
          if (!goed) return "wijzigingen: regel " + std::to_string(i) + " leidt naar de verkeerde plaats";
        } else if (k >= wb.Count() || wb[k] != regel.substr(1)) {
          return "wijzigingen: regel " + std::to_string(i) + " leidt niet naar zijn regel";
        }
      }
      return Gelijk(toegepast, wb) ? "" : "wijzigingen: het verschil geeft niet het werkbestand";
    }
    case Id::ToonMetInspringing:
      if (wb.Count() != voor.size() || r.rapport.Count() != voor.size())
        return "inspringen: aantal regels anders";
      for (std::size_t i = 0; i < voor.size(); ++i) {
        // Trimmed at both ends; before a CONC line only at its start, its end being note text.
        std::string_view verwacht = Trim(voor[i]);
        if (i + 1 < voor.size() && BepaalTag(voor[i + 1]) == "CONC" && !verwacht.empty())
          verwacht = std::string_view(verwacht.data(), voor[i].data() + voor[i].size() - verwacht.data());
        if (wb[i] != verwacht) return "inspringen: regel " + std::to_string(i) + " niet alleen bijgesneden";
        if (r.rapport[i].find_first_not_of(' ') != std::string_view::npos &&
            Trim(r.rapport[i]) != Trim(voor[i]))
          return "inspringen: rapportregel " + std::to_string(i) + " niet de bijgesneden regel";
      }
      return "";
    case Id::TagsVerwijderen:
      if (o.keuzes == 0) return "tags-verwijderen koos niets en weigerde niet";
      [[fallthrough]];
    case Id::BronnenVerwijderen:
    case Id::GezinsTagsVerwijderen:
    case Id::VerwijderHaza21Problemen:
      if (!n) return telNiet();
      if (!IsDeelrij(voor, wb)) return "een verwijdering deed meer dan regels weglaten";
      if (voor.size() - wb.Count() != *n)
        return "verwijderd volgens bericht " + std::to_string(*n) + ", werkelijk " +
               std::to_string(voor.size() - wb.Count());
      return "";
    case Id::BeroepenSamenvoegen:
    case Id::PlaatsenSamenvoegen: {
      // The removed lines are counted; one merged line per person may come in their place.
      if (!n) return telNiet();
      if (*n > voor.size() || wb.Count() < voor.size() - *n || wb.Count() > voor.size() - *n + Records(voor))
        return "samenvoegen: " + std::to_string(voor.size()) + " regels, " + std::to_string(*n) +
               " verwijderd, " + std::to_string(wb.Count()) + " over";
      return "";
    }
    case Id::VerbeterHaza21Bronnen:
    case Id::PasNoteTagsAan:
    case Id::ZonderAchternaam: {
      if (!n) return telNiet();
      if (wb.Count() != voor.size()) return "een correctie veranderde het aantal regels";
      std::size_t anders = 0;
      for (std::size_t i = 0; i < voor.size(); ++i) {
        if (wb[i] == voor[i]) continue;
        ++anders;
        std::optional<std::string> verwacht;
        if (id == Id::ZonderAchternaam) verwacht = NaamMetAchternaam(voor[i]);
        if (id == Id::VerbeterHaza21Bronnen) verwacht = VerbeterdeBronregel(voor[i]);
        if (id != Id::PasNoteTagsAan && verwacht != wb[i])
          return "regel " + std::to_string(i) + " anders gecorrigeerd dan de regelcorrectie zegt";
      }
      if (anders != *n)
        return "aangepast volgens bericht " + std::to_string(*n) + ", werkelijk " + std::to_string(anders);
      return "";
    }
    case Id::NaarUtf8Omzetten: {
      if (r.tekst == "Het werkbestand is al UTF-8.")
        return Gelijk(voor, wb) ? "" : "al UTF-8 en toch gewijzigd";
      if (!n) return telNiet();
      // The lines themselves, a CHAR line put in or VERS lines taken out.
      if (wb.Count() > voor.size() + 1) return "naar UTF-8: meer dan een regel erbij";
      if (*n > voor.size() + 1 || *n < voor.size() - std::min(voor.size(), wb.Count()))
        return "naar UTF-8: " + std::to_string(*n) + " omgezet bij " + std::to_string(voor.size()) + " en " +
               std::to_string(wb.Count()) + " regels";
      for (std::size_t i = 0; i < wb.Count(); ++i)
        if (!IsGeldigUtf8(wb[i])) return "naar UTF-8: regel " + std::to_string(i) + " is geen UTF-8";
      if (na.werkbestand.codering != Codering::Bytes && na.werkbestand.codering != Codering::Utf8Bom)
        return "naar UTF-8: wordt niet als UTF-8 opgeslagen";
      const bool kop = !voor.empty() && BepaalNiveau(voor[0]) == '0' && GelijkHoofd(RuweTag(voor[0]), "HEAD");
      if (kop && !IsAlUtf8(na.werkbestand)) return "naar UTF-8: de kop zegt geen UTF-8";
      return "";
    }
    case Id::BestandHerstellen:
      return ControleerHerstel(voor, na, r);
    default:
      return "";
  }
}

// The checks after a command stopped with OpdrachtFout.
inline std::string ControleerFout(OpdrachtId id, const std::vector<std::string>& voor, const Toestand& na,
                                  const ControleOmgeving& o) {
  if (!o.balk.fout.empty()) return o.balk.fout;
  if (o.balk.zichtbaar) return "de voortgangsbalk bleef na de fout zichtbaar";
  if (id != OpdrachtId::StructuurAnalyseren)
    return "OpdrachtFout uit een andere opdracht dan tag-combinaties";
  if (!HeeftOnleesbaarNiveau(voor)) return "tag-combinaties stopte zonder onleesbaar niveau";
  if (!Gelijk(voor, na.werkbestand)) return "tag-combinaties wijzigde het werkbestand";
  return "";
}

// What saving an unchanged document must give, worked out on its own: every line end (CR LF,
// LF CR, LF, lone CR) made CR LF, one added after a last line without it; UTF-16 (by mark, or
// by '0' 00 / 00 '0' at the start) in its own code units.
inline std::string VerwachtNaOpslaan(std::string_view bytes) {
  std::size_t begin = 0, breedte = 1;
  bool le = false;
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    begin = 3;
  } else if (bytes.size() >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF))) {
    begin = 2, breedte = 2, le = b(0) == 0xFF;
  } else if (bytes.size() >= 2 && ((b(0) == '0' && b(1) == 0) || (b(0) == 0 && b(1) == '0'))) {
    breedte = 2, le = b(0) == '0';
  }
  auto teken = [&](std::size_t i) -> unsigned {
    if (breedte == 1) return b(i);
    return le ? b(i) | (b(i + 1) << 8) : (b(i) << 8) | b(i + 1);
  };
  std::string uit(bytes.substr(0, begin));
  auto schrijf = [&](unsigned c) {
    if (breedte == 1) {
      uit += static_cast<char>(c);
    } else {
      uit += static_cast<char>(le ? c & 0xFF : c >> 8);
      uit += static_cast<char>(le ? c >> 8 : c & 0xFF);
    }
  };
  bool open = false;
  for (std::size_t i = begin; i + breedte <= bytes.size(); i += breedte) {
    const unsigned c = teken(i);
    if (c == '\r' || c == '\n') {
      if (i + 2 * breedte <= bytes.size()) {
        const unsigned d = teken(i + breedte);
        if ((d == '\r' || d == '\n') && d != c) i += breedte;
      }
      schrijf('\r');
      schrijf('\n');
      open = false;
    } else {
      schrijf(c);
      open = true;
    }
  }
  if (open) {
    schrijf('\r');
    schrijf('\n');
  }
  return uit;
}

// The text of a document with only single-byte lines, as saving writes it.
inline std::string Tekstvorm(const Werkbestand& wb) {
  std::string uit = wb.codering == Codering::Utf8Bom ? "\xEF\xBB\xBF" : "";
  for (std::size_t i = 0; i < wb.Count(); ++i) {
    uit += wb[i];
    uit += "\r\n";
  }
  return uit;
}

}  // namespace plovena::fuzz
