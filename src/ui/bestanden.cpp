#include "ui/bestanden.h"

#include <QFileInfo>
#include <QList>
#include <QMimeData>
#include <QUrl>
#include <filesystem>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "document/bronprogramma.h"
#include "document/werkbestand.h"
#include "ui/dialogen.h"
#include "ui/weergave.h"

namespace plovena {

QString MapVanLaatsteBestand(const std::string& lastInputFile) {
  if (lastInputFile.empty()) return {};
  const QFileInfo bestand(NaamUitBytes(lastInputFile));
  const QFileInfo map(bestand.path());
  // A relative folder would be taken from wherever the program was started.
  if (!bestand.isAbsolute() || !map.isDir()) return {};
  return map.filePath();
}

QString OpslagNaamIn(const QString& vorige, const QString& map) {
  const QFileInfo f(vorige);
  return map.isEmpty() || !f.isAbsolute() || f.path() == map ? vorige : f.fileName();
}

std::optional<QString> GedcomBestandUit(const QMimeData* data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  const QString pad = NaamUitUrl(urls.front());
  if (!pad.endsWith(QStringLiteral(".ged"), Qt::CaseInsensitive)) return std::nullopt;
  return pad;
}

void Bestanden::OpenenClick() {
  const auto gekozen = dialogen_.OpenBestand(QStringLiteral("Bestand opvragen"), QStringLiteral("*.ged"),
                                             QStringLiteral("*.ged"), MapVanLaatsteBestand(lastInputFile));
  if (gekozen) Open(*gekozen);
}

bool Bestanden::VolgTekenset() {
  const Tekenset t = KiesTekenset(toestand_.werkbestand);
  if (t == decodeerder_.Soort()) return false;
  decodeerder_ = Decodeerder(t);
  return true;
}

bool Bestanden::LeesIn(const std::string& naam) {
  Werkbestand nieuw;
  if (venster_.voorInlezen) venster_.voorInlezen();
#if defined(__GLIBC__)
  // What the window just let go of stays with the allocator otherwise, beside both documents.
  malloc_trim(0);
#endif
  // The name is the file system's bytes (see BytesVanNaam): reload finds any file open found.
  BestandsFout f;
  try {
    f = Laad(std::filesystem::path(naam), nieuw);
  } catch (...) {
    if (venster_.nietIngelezen) venster_.nietIngelezen();
    throw;
  }
  if (f) {
    if (venster_.nietIngelezen) venster_.nietIngelezen();
    dialogen_.Bericht(BerichtSoort::Fout, f.tekst);
    return false;
  }
  gezien_.clear();
  Zie(std::filesystem::path(naam));
  toestand_.werkbestand = std::move(nieuw);
  decodeerder_ = Decodeerder(KiesTekenset(toestand_.werkbestand));
  toestand_.bestandIngelezen = true;
  if (venster_.toonIngelezen) venster_.toonIngelezen();
  return true;
}

void Bestanden::Open(const QString& naam) {
  // Only a file that will replace the document asks about its changes first; a refused name
  // leaves the document as it is, and Annuleren leaves everything.
  if (!Ontbreekt(BestandsPad(naam)) && venster_.magVervangen && !venster_.magVervangen()) return;
  // The name is kept before the test, so a refused name is what a later reload reads.
  toestand_.inputbestandsnaam = BytesVanNaam(naam);
  // Only a name that leads nowhere is "missing"; any other failure (a loop of links, no
  // permission, a FIFO or device) gets its own reason from Laad.
  if (Ontbreekt(std::filesystem::path(toestand_.inputbestandsnaam))) {
    dialogen_.Bericht(BerichtSoort::Fout, "Het opgegeven bestand bestaat niet!");
    return;
  }
  if (!LeesIn(toestand_.inputbestandsnaam)) return;
  lastInputFile = toestand_.inputbestandsnaam;
  lastDate = QDate::currentDate();
  opslagMap_ = MapVanBestand(naam);
  BepaalBronprogramma();
}

bool Bestanden::Herlaad() {
  if (!LeesIn(toestand_.inputbestandsnaam)) return false;
  BepaalBronprogramma();
  return true;
}

void Bestanden::BepaalBronprogramma() {
  if (!toestand_.bestandIngelezen) {
    dialogen_.Bericht(BerichtSoort::Waarschuwing, "Er is nog geen bestand geopend!");
    return;
  }
  Bronprogrammainfo info =
      Bestandsinformatie(toestand_.werkbestand, toestand_.inputbestandsnaam, decodeerder_.Soort());
  toestand_.bronprogramma = std::move(info.bronprogramma);
  toestand_.bestandsinformatie = std::move(info.tekst);
  dialogen_.Bericht(BerichtSoort::Informatie, toestand_.bestandsinformatie);
}

std::string DoorAnderGewijzigdVraag(const std::string& naam) {
  return naam + " is na het openen door een ander programma gewijzigd. Toch overschrijven?";
}

namespace {
std::optional<Bestanden::Gezien> Kijk(const std::filesystem::path& pad) {
  std::error_code fout;
  const auto tijd = std::filesystem::last_write_time(pad, fout);
  if (fout) return std::nullopt;
  const auto grootte = std::filesystem::file_size(pad, fout);
  if (fout) return std::nullopt;
  return Bestanden::Gezien{pad, tijd, grootte};
}

bool Zelfde(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code fout;
  return std::filesystem::equivalent(a, b, fout) && !fout;
}
}  // namespace

void Bestanden::Zie(const std::filesystem::path& pad) {
  std::erase_if(gezien_, [&](const Gezien& g) { return Zelfde(g.pad, pad); });
  if (auto g = Kijk(pad)) gezien_.push_back(*g);
}

bool Bestanden::DoorAnderGewijzigd(const std::filesystem::path& pad) const {
  for (const Gezien& g : gezien_) {
    if (!Zelfde(g.pad, pad)) continue;
    const auto nu = Kijk(pad);
    return nu && (nu->tijd != g.tijd || nu->grootte != g.grootte);
  }
  return false;
}

bool Bestanden::Opslaan() {
  const auto gekozen =
      dialogen_.BewaarBestand(QStringLiteral("Bestand opslaan"), OpslagNaamIn(opslagNaam_, opslagMap_),
                              QStringLiteral("*.ged"), opslagMap_);
  if (!gekozen) return false;
  opslagNaam_ = *gekozen;
  opslagMap_ = MapVanBestand(*gekozen);
  const std::filesystem::path pad = BestandsPad(*gekozen);
  const std::string naam = pad.string();
  // The file the document came from, or one saved since, that another program has written
  // meanwhile: that program's work would be lost, so it is asked once more.
  const bool schrijven =
      Ontbreekt(pad) ||
      (dialogen_.Bericht(BerichtSoort::Bevestiging, "Bestand bestaat al. Moet het worden overschreven?") ==
           Antwoord::Ja &&
       (!DoorAnderGewijzigd(pad) ||
        dialogen_.Bericht(BerichtSoort::Bevestiging, DoorAnderGewijzigdVraag(Bestandsnaamdeel(naam))) ==
            Antwoord::Ja));
  if (schrijven) {
    if (BestandsFout f = Bewaar(toestand_.werkbestand, pad)) {
      dialogen_.Bericht(BerichtSoort::Fout, f.tekst);
      return false;  // nothing was saved: caption and panels stay
    }
    Zie(pad);
    dialogen_.Bericht(BerichtSoort::Informatie, "Resultaat opgeslagen: " + naam);
  }
  if (venster_.toonBestandsstatus) venster_.toonBestandsstatus(naam);
  return schrijven;
}

}  // namespace plovena
