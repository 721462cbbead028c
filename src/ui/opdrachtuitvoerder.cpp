#include "ui/opdrachtuitvoerder.h"

#include <exception>
#include <new>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "commands/inspect/vergelijken.h"
#include "ui/PV_RapportFormulier.h"
#include "ui/PV_TagSelectieFormulier.h"
#include "ui/PV_VoortgangsFormulier.h"
#include "ui/dialogen.h"
#include "ui/weergave.h"

namespace plovena {

namespace {

const char* const kGeenGeheugen = "Onvoldoende geheugen om de opdracht uit te voeren.";
const char* const kOnbekendeFout = "Onbekende fout.";

// What a walk asks of the desktop: questions as Yes/No boxes, the progress window, and the
// tag selection dialog, which takes over from there (its "Verwijderen" runs the removal).
class GuiOmgeving : public Omgeving {
 public:
  GuiOmgeving(Dialogen& d, Voortgang& v, std::function<void(std::vector<std::string>)> kies)
      : dialogen_(d), balk_(v), kies_(std::move(kies)) {}
  bool Bevestig(const std::string& vraag) override {
    return dialogen_.Bericht(BerichtSoort::Bevestiging, vraag) == Antwoord::Ja;
  }
  Voortgang& Balk() override { return balk_; }
  Resultaat KiesTags(Toestand&, std::vector<std::string> tags) override {
    kies_(std::move(tags));
    return {};
  }
  // The open dialog, in the document's folder.
  std::optional<std::string> AnderBestand(const Toestand& t) override {
    const auto gekozen = dialogen_.OpenBestand(
        QString::fromUtf8(kAnderBestandTitel.data(), static_cast<qsizetype>(kAnderBestandTitel.size())),
        QStringLiteral("*.ged"), QStringLiteral("*.ged"), MapVanBestand(NaamUitBytes(t.inputbestandsnaam)));
    if (!gekozen) return std::nullopt;
    return BytesVanNaam(*gekozen);
  }
  bool KiesHerstel(std::vector<Herstelrij>& rijen) override {
    return dialogen_.KiesHerstel(rijen);
  }

 private:
  Dialogen& dialogen_;
  Voortgang& balk_;
  std::function<void(std::vector<std::string>)> kies_;
};

}  // namespace

void Opdrachtuitvoerder::KoppelVensters(TVoortgangsFormulier* voortgang, TRapportFormulier* rapport,
                                        TTagSelectieFormulier* tags) {
  voortgang_ = voortgang;
  rapport_ = rapport;
  tagSelectie_ = tags;
}

void Opdrachtuitvoerder::Veilig(const std::function<void()>& f) {
  // Nothing may escape into the event loop: an error inside a command ends that command, and
  // the user chooses between going on and ending the program.
  std::string fout;
  try {
    f();
    return;
  } catch (const std::bad_alloc&) {
    fout = kGeenGeheugen;
  } catch (const std::exception& e) {
    fout = e.what();
  } catch (...) {
    fout = kOnbekendeFout;
  }
  MeldOnverwacht(fout);
}

void Opdrachtuitvoerder::MeldOnverwacht(const std::string& fout) {
  bezig_ = false;
  if (voortgang_ && voortgang_->isVisible()) voortgang_->Verberg();
  bool doorgaan = true;
  try {
    doorgaan = dialogen_.Onverwacht(fout);
  } catch (...) {
  }
  if (!doorgaan && venster_.sluit) venster_.sluit();
}

bool Opdrachtuitvoerder::Weiger(const Opdracht& o) {
  if (o.weigering.tekst.empty() || toestand_.bestandIngelezen) return false;
  dialogen_.Bericht(o.weigering.soort, std::string(o.weigering.tekst));
  return true;
}

void Opdrachtuitvoerder::VoerOpdrachtUit(const Opdracht& o) {
  if (Weiger(o) || !o.uitvoering) return;
  VoerUit(o, o.uitvoering);
}

void Opdrachtuitvoerder::VoerUit(const Opdracht& o, const Uitvoering& u) {
  if (bezig_) return;
  Veilig([&] { VoerVeiligUit(o, u); });
}

void Opdrachtuitvoerder::VoerVeiligUit(const Opdracht& o, const Uitvoering& u) {
  GeenVoortgang geen;
  GuiOmgeving omgeving(dialogen_, voortgang_ ? static_cast<Voortgang&>(*voortgang_) : geen,
                       [this](std::vector<std::string> tags) {
                         if (!tagSelectie_) return;
                         tagSelectie_->Toon();
                         tagSelectie_->Wis();
                         tagSelectie_->MeervoudigeSelectieAan();
                         tagSelectie_->VoegToe(tags, decodeerder_);
                       });
  bezig_ = true;
  const std::size_t gedaan = geschiedenis_.Gedaan();
  // A command that fails makes no step: the history stays as the restored document is.
  auto afloop = VoerUitOfHerstel(
      [&](Toestand& t, Omgeving& om) { return geschiedenis_.Voer(o.id, t, [&] { return u(t, om); }); },
      toestand_, omgeving);
  bezig_ = false;
  if (const Afbreking* a = std::get_if<Afbreking>(&afloop)) {
    const bool geheugen = a->oorzaak == Afbreking::Oorzaak::Geheugen;
    MeldOnverwacht(geheugen           ? std::string(kGeenGeheugen)
                   : a->tekst.empty() ? std::string(kOnbekendeFout)
                                      : a->tekst);
    return;
  }
  const Resultaat& r = std::get<Resultaat>(afloop);
  ToonResultaat(r);
  const Geschiedenis::Stap* stap =
      geschiedenis_.Gedaan() == gedaan + 1 ? geschiedenis_.LaatsteGedaan() : nullptr;
  if (stap) MeldWijziging(stap, false);
  if (r.ververs)
    ToonWerkbestand(stap, false);
  else if (stap)
    weergaveVolgt_ = false;  // a command that leaves the view as it was (the indented report)
  if (r.zetUit && venster_.zetUit) venster_.zetUit(o.id);
  if (venster_.geschiedenis) venster_.geschiedenis();
}

void Opdrachtuitvoerder::MaakOngedaan() {
  if (bezig_) return;
  if (const Geschiedenis::Stap* s = geschiedenis_.MaakOngedaan(toestand_)) {
    MeldWijziging(s, true);
    ToonWerkbestand(s, true);
    if (s->zetUit && venster_.zetAan) venster_.zetAan(s->opdracht);
  }
  if (venster_.geschiedenis) venster_.geschiedenis();
}

void Opdrachtuitvoerder::VoerOpnieuwUit() {
  if (bezig_) return;
  if (const Geschiedenis::Stap* s = geschiedenis_.VoerOpnieuwUit(toestand_)) {
    MeldWijziging(s, false);
    ToonWerkbestand(s, false);
    if (s->zetUit && venster_.zetUit) venster_.zetUit(s->opdracht);
  }
  if (venster_.geschiedenis) venster_.geschiedenis();
}

void Opdrachtuitvoerder::ToonWerkbestand(const Geschiedenis::Stap* s, bool terug) {
  // The step leads from the lines shown only when the view followed every change before it.
  if (venster_.toonWerkbestand)
    venster_.toonWerkbestand(s && weergaveVolgt_ ? &s->bewerking : nullptr, terug);
  weergaveVolgt_ = true;
}

void Opdrachtuitvoerder::MeldWijziging(const Geschiedenis::Stap* s, bool terug) {
  if (rapport_) rapport_->DocumentGewijzigd(s ? &s->bewerking : nullptr, terug, geschiedenis_.Staat());
}

const Opdracht* Opdrachtuitvoerder::OngedaanTeMaken() const {
  const Geschiedenis::Stap* s = geschiedenis_.LaatsteGedaan();
  return s ? &ZoekOpdracht(s->opdracht) : nullptr;
}

const Opdracht* Opdrachtuitvoerder::OpnieuwTeDoen() const {
  const Geschiedenis::Stap* s = geschiedenis_.Volgende();
  return s ? &ZoekOpdracht(s->opdracht) : nullptr;
}

void Opdrachtuitvoerder::BeginGeschiedenis() {
  weergaveVolgt_ = true;  // the view has just been given the file
  geschiedenis_.Wis();
  MeldWijziging(nullptr, false);
  if (venster_.geschiedenis) venster_.geschiedenis();
}

void Opdrachtuitvoerder::ToonResultaat(const Resultaat& r) {
  switch (r.soort) {
    case Resultaat::Soort::Niets:
      break;
    case Resultaat::Soort::Bericht:
      dialogen_.Bericht(r.berichtSoort, r.tekst);
      // A message about lines of the document may bring them as a report, to go to each.
      if (r.rapport.Leeg()) break;
      [[fallthrough]];
    case Resultaat::Soort::Rapport:
      // Reports hold lines of the document: they are shown in its character set, unless the
      // report is UTF-8 of its own.
      if (rapport_) {
        rapport_->ToonRapport(r.rapport, r.kop, toestand_.inputbestandsnaam,
                              r.rapportUtf8 ? Decodeerder(Tekenset::Utf8) : decodeerder_, r.rapportRegels,
                              geschiedenis_.Staat());
        if (!r.kopVervolg.empty()) rapport_->VoegAanTitelToe(r.kopVervolg);
      }
      break;
  }
}

}  // namespace plovena
