// "Bestand herstellen": the choices per kind, and the command's road from check to message.

#include "commands/correct/herstellen.h"

#include <utility>

#include "commands/correct/corrigeren.h"

namespace plovena {

namespace {

using S = BevindingSoort;

constexpr Herstelkeuze kVerwijzing[] = {
    {"verwijderen", "Omleiden als precies één record past, anders de regel verwijderen"},
    {"record", "Omleiden als precies één record past, anders een leeg record maken"},
};
constexpr Herstelkeuze kDubbelId[] = {
    {"nieuw-id", "Het latere record een nieuw id geven (verwijzingen blijven)"},
    {"samenvoegen", "Het latere record bij het eerste voegen"},
};
constexpr Herstelkeuze kVerkeerdSoort[] = {
    {"omleiden", "Omleiden naar het enige gezin of de enige persoon die terugverwijst, anders verwijderen"},
};
constexpr Herstelkeuze kLangZonderConc[] = {
    {"laten", "Laten staan"},
    {"splitsen", "Toch splitsen met CONC"},
};
constexpr Herstelkeuze kOnbekendeTag[] = {
    {"laten", "Laten staan"},
    {"onderstrepen", "Een _ voor de tag zetten"},
};
constexpr Herstelkeuze kTekenset[] = {
    {"char", "1 CHAR aanpassen aan de bytes"},
    {"utf8", "Omzetten naar UTF-8"},
};
constexpr Herstelkeuze kEchtgenootEnKind[] = {
    {"famc", "De koppeling als kind verwijderen (FAMC en CHIL)"},
    {"fams", "De koppeling als echtgenoot verwijderen (FAMS en HUSB of WIFE)"},
};

// "1 regel", "2 regels"
void Aantal(std::string& uit, std::size_t n, std::string_view een, std::string_view meer) {
  uit += std::to_string(n);
  uit += ' ';
  uit += n == 1 ? een : meer;
}

// A front end around another that answers the conversion's question itself and keeps its bar
// to the repair's own.
class Binnen final : public Omgeving {
 public:
  explicit Binnen(Omgeving& o) : o_(o) {}
  bool Bevestig(const std::string&) override { return true; }
  Voortgang& Balk() override { return stil_; }
  Resultaat KiesTags(Toestand& t, std::vector<std::string> tags) override { return o_.KiesTags(t, std::move(tags)); }

 private:
  Omgeving& o_;
  GeenVoortgang stil_;
};

// Turns the repaired document into UTF-8 as the conversion command does, as a pass of the same
// step; the lines it changed, or false when it refuses (a byte that stands for no character).
bool ZetOm(Toestand& t, Omgeving& o, std::size_t& gewijzigd) {
  Bewerking tijdelijk;
  Bewerking* vorige = t.opname;
  if (!vorige) t.opname = &tijdelijk;
  const std::size_t passen = t.opname->Passen().size();
  Binnen binnen(o);
  Resultaat r;
  try {
    r = NaarUtf8Omzetten(t, binnen);
  } catch (...) {
    t.opname = vorige;
    throw;
  }
  gewijzigd = 0;
  for (std::size_t k = passen; k < t.opname->Passen().size(); ++k)
    gewijzigd += t.opname->Passen()[k].AantalIngevoegd();
  t.opname = vorige;
  return !r.geweigerd;
}

// Whether the check c after a pass finds more of a chosen kind than the pass left undone.
bool MeerOverDanGelaten(const Controle& c, const Herstelplan& plan, const Herstelling& pas) {
  for (std::size_t k = 0; k < kSoorten; ++k)
    if (plan.aan[k] && c.perSoort[k] > pas.nietHersteld[k]) return true;
  return false;
}

// Adds a later pass's work to h (the conversion to UTF-8 belongs to the first pass only).
void TelErbij(Herstelling& h, const Herstelling& pas) {
  for (std::size_t k = 0; k < kSoorten; ++k) {
    h.gewijzigd[k] += pas.gewijzigd[k];
    h.toegevoegd[k] += pas.toegevoegd[k];
    h.verwijderd[k] += pas.verwijderd[k];
  }
  h.regelsGewijzigd += pas.regelsGewijzigd;
  h.regelsToegevoegd += pas.regelsToegevoegd;
  h.regelsVerwijderd += pas.regelsVerwijderd;
  h.hernoemd.insert(h.hernoemd.end(), pas.hernoemd.begin(), pas.hernoemd.end());
}

std::string Bericht(const Herstelling& h, std::size_t over) {
  std::string t;
  if (h.Iets()) {
    t += "Het bestand is hersteld: ";
    Aantal(t, h.regelsGewijzigd, "regel", "regels");
    t += " gewijzigd, ";
    t += std::to_string(h.regelsToegevoegd);
    t += " toegevoegd en ";
    t += std::to_string(h.regelsVerwijderd);
    t += " verwijderd.";
  } else {
    t += "Er is niets hersteld.";
  }
  for (const SoortInfo& s : Soorten()) {
    const auto k = static_cast<std::size_t>(s.soort);
    const std::pair<std::size_t, std::string_view> delen[] = {{h.gewijzigd[k], "gewijzigd"},
                                                               {h.toegevoegd[k], "toegevoegd"},
                                                               {h.verwijderd[k], "verwijderd"},
                                                               {h.nietHersteld[k], "niet hersteld"}};
    std::string regel;
    for (const auto& [n, wat] : delen) {
      if (n == 0) continue;
      regel += regel.empty() ? " " : ", ";
      regel += std::to_string(n);
      regel += ' ';
      regel += wat;
    }
    if (regel.empty()) continue;
    t += NLCR;
    t += '[';
    t += s.code;
    t += ']';
    t += regel;
  }
  constexpr std::size_t kGenoemd = 10;
  for (std::size_t k = 0; k < h.hernoemd.size() && k < kGenoemd; ++k) {
    const Hernoeming& n = h.hernoemd[k];
    t += NLCR;
    t += "[dubbel-id] " + n.oud + " op regel " + std::to_string(n.regel + 1) + " heet nu " + n.nieuw +
         "; verwijzingen naar " + n.oud + " blijven naar het eerste record wijzen.";
  }
  if (h.hernoemd.size() > kGenoemd)
    t += std::string(NLCR) + "[dubbel-id] en nog " + std::to_string(h.hernoemd.size() - kGenoemd) + " andere.";
  t += NLCR;
  if (over == 0) {
    t += "Bestand controleren vindt niets meer.";
  } else {
    t += "Bestand controleren vindt nog ";
    Aantal(t, over, "bevinding.", "bevindingen.");
  }
  return t;
}

}  // namespace

std::span<const Herstelkeuze> Keuzes(BevindingSoort s) noexcept {
  switch (s) {
    case S::VerwijzingZonderRecord:
      return kVerwijzing;
    case S::DubbelId:
      return kDubbelId;
    case S::VerkeerdSoortRecord:
      return kVerkeerdSoort;
    case S::LangeRegelZonderConc:
      return kLangZonderConc;
    case S::OnbekendeTag:
      return kOnbekendeTag;
    case S::CharStrijdig:
    case S::ByteOngeldig:
      return kTekenset;
    case S::EchtgenootEnKind:
      return kEchtgenootEnKind;
    default:
      return {};
  }
}

std::string_view HerstelTekst(BevindingSoort s) noexcept {
  switch (s) {
    case S::LegeRegel:
      return "De regel verwijderen";
    case S::SpatiesVoorNiveau:
      return "De spaties voor het niveau weghalen";
    case S::NiveauVoorloopnul:
      return "Het niveau zonder voorloopnul schrijven";
    case S::Niveausprong:
      return "De regel en zijn onderdelen een niveau onder de regel erboven zetten";
    case S::EindigtNietMetTrlr:
      return "0 TRLR toevoegen";
    case S::NaTrlr:
      return "0 TRLR naar het einde verplaatsen";
    case S::LangeRegel:
      return "Splitsen met CONC";
    case S::IdOpen:
      return "Het id met @ afsluiten";
    case S::IdBuitenRecord:
      return "Het id van het record weghalen, of een verwijzing achter de tag zetten";
    case S::RecordZonderId:
      return "Een nieuw id geven";
    case S::KopZonderChar:
      return "1 CHAR toevoegen zoals de bytes zijn";
    case S::KopOnvolledig:
      return "De ontbrekende regels toevoegen";
    case S::VervolgTeLaag:
      return "Een niveau hoger zetten";
    case S::VerwijzingHoofdletters:
      return "Schrijven zoals het record";
    case S::EnkelzijdigeFams:
    case S::EnkelzijdigeFamc:
    case S::EnkelzijdigeHusb:
    case S::EnkelzijdigeWife:
    case S::EnkelzijdigeChil:
      return "De koppeling aan de andere kant toevoegen";
    case S::DubbeleKoppeling:
      return "De herhaalde regel verwijderen";
    default:
      break;
  }
  return Info(s).herstel == Herstel::Nee ? "Geen herstel mogelijk" : "";
}

std::vector<Herstelrij> Herstelrijen(const Controle& c) {
  std::vector<Herstelrij> rijen;
  for (const SoortInfo& s : Soorten()) {
    const std::size_t n = c.perSoort[static_cast<std::size_t>(s.soort)];
    if (n > 0) rijen.push_back({s.soort, n, s.herstel == Herstel::Automatisch, 0});
  }
  return rijen;
}

bool LeesKeuze(std::string_view tekst, BevindingSoort& soort, std::size_t& keuze, std::string& fout) {
  const std::size_t is = tekst.find('=');
  const std::string_view code = tekst.substr(0, is);
  const std::optional<BevindingSoort> s = ZoekSoort(code);
  if (!s) {
    fout = "Onbekende soort bij --keuze: " + std::string(code);
    return false;
  }
  const std::span<const Herstelkeuze> keuzes = Keuzes(*s);
  if (keuzes.empty()) {
    fout = "De soort " + std::string(code) + " kent geen keuze.";
    return false;
  }
  const std::string_view naam = is == std::string_view::npos ? std::string_view() : tekst.substr(is + 1);
  for (std::size_t k = 0; k < keuzes.size(); ++k) {
    if (keuzes[k].code == naam) {
      soort = *s;
      keuze = k;
      return true;
    }
  }
  fout = "Onbekende keuze bij --keuze " + std::string(code) + ": " + std::string(naam) + " (wel:";
  for (const Herstelkeuze& k : keuzes) {
    fout += ' ';
    fout += k.code;
  }
  fout += ")";
  return false;
}

Herstelplan PlanVan(const std::vector<Herstelrij>& rijen) {
  Herstelplan p;
  for (const Herstelrij& r : rijen) {
    const auto k = static_cast<std::size_t>(r.soort);
    // A kind that cannot be repaired stays off whatever a front end hands back.
    p.aan[k] = r.aan && Info(r.soort).herstel != Herstel::Nee;
    p.keuze[k] = r.keuze < Keuzes(r.soort).size() ? r.keuze : 0;
  }
  return p;
}

Resultaat BestandHerstellen(Toestand& t, Omgeving& o) {
  constexpr std::string_view kTitel = "Voortgang herstellen";
  Controle c;
  {
    VoortgangsVenster venster(o.Balk(), kTitel, 40);
    c = ControleerBestand(t.werkbestand, o.Balk());
  }
  if (c.bevindingen.empty())
    return Resultaat::Bericht(BerichtSoort::Informatie, std::string(kGeenBevindingen) + " Er is niets te herstellen.");

  std::vector<Herstelrij> rijen = Herstelrijen(c);
  // Only the kinds the user named, when there is such a choice (the CLI's --soort).
  Soortkeuze genoemd = AlleSoorten();
  if (const std::string_view lijst = o.GekozenSoorten(); !lijst.empty()) {
    genoemd = {};
    std::string onbekend;
    if (!LeesSoortkeuze(lijst, genoemd, onbekend))  // the front end refuses these before
      return Resultaat::Bericht(BerichtSoort::Fout, "Onbekende soort: " + onbekend);
    for (Herstelrij& r : rijen) r.aan = genoemd[static_cast<std::size_t>(r.soort)];
  }
  if (!o.KiesHerstel(rijen)) return {};
  Herstelplan plan = PlanVan(rijen);
  // A kind that only a repair brings up (an id closed shows a one-sided link to it) had no row:
  // the automatic ones are on, as the dialog has them, within what --soort names.
  std::array<bool, kSoorten> rij{};
  for (const Herstelrij& r : rijen) rij[static_cast<std::size_t>(r.soort)] = true;
  for (const SoortInfo& s : Soorten()) {
    const auto k = static_cast<std::size_t>(s.soort);
    if (!rij[k]) plan.aan[k] = s.herstel == Herstel::Automatisch && genoemd[k];
  }

  VoortgangsVenster venster(o.Balk(), kTitel, 80);
  Herstelling h = Herstel(t, std::move(c), plan, o.Balk());
  if (h.naarUtf8) {
    std::size_t gewijzigd = 0;
    const auto k = static_cast<std::size_t>(h.naarUtf8Voor);
    if (ZetOm(t, o, gewijzigd)) {
      h.omgezet = true;
      h.gewijzigd[k] += gewijzigd;
      h.regelsGewijzigd += gewijzigd;
      if (gewijzigd == 0) ++h.gewijzigd[k];  // UTF-16 changes in every byte, none of its lines
    } else {
      h.nietHersteld[k] += 1;
    }
  }
  Controle na = ControleerBestand(t.werkbestand, o.Balk());
  // A repair can bring up a finding the pass could not see (an id closed shows a one-sided link
  // to it), or leave one it meant to settle: while a pass leaves more of a kind than it declined,
  // the next pass takes what is left. Each pass changes something, so a few suffice.
  constexpr int kPassen = 4;
  Herstelling pas = h;
  for (int n = 1; n < kPassen && pas.Iets() && MeerOverDanGelaten(na, plan, pas); ++n) {
    pas = Herstel(t, std::move(na), plan, o.Balk());
    TelErbij(h, pas);
    na = ControleerBestand(t.werkbestand, o.Balk());
  }
  // What the message calls not repaired is what the check still finds of a chosen kind.
  for (const SoortInfo& s : Soorten()) {
    const auto k = static_cast<std::size_t>(s.soort);
    if (plan.aan[k]) h.nietHersteld[k] = na.perSoort[k];
  }
  venster.Verberg();
  Resultaat r = Resultaat::Bericht(BerichtSoort::Informatie, Bericht(h, na.bevindingen.size()));
  r.ververs = h.Iets();
  return r;
}

}  // namespace plovena
