/*
 * Reads and writes the three remembered settings through the core's INI file, keeping the date as
 * day-month-year text. LeesInstellingen starts from the defaults and replaces only values that are
 * present and parse; SchrijfInstellingen leaves the file alone when nothing differs from the
 * defaults.
 */
#include "ui/instellingen.h"

#include <QDir>
#include <QFileInfo>

#include "document/regel.h"
#include "ui/weergave.h"

namespace plovena {

QDate StandaardDatum() { return QDate(2000, 1, 1); }

QString DatumTekst(const QDate& d) { return d.toString(QStringLiteral("d-M-yyyy")); }

QDate LeesDatum(std::string_view tekst) {
  const QString t = QString::fromUtf8(Trim(tekst).data(), static_cast<qsizetype>(Trim(tekst).size()));
  // Formats are tried in order and the first valid parse wins; text matching none gives an invalid
  // date, which the caller ignores.
  for (const char* vorm : {"d-M-yyyy", "dd-MM-yyyy", "yyyy-MM-dd"}) {
    QDate d = QDate::fromString(t, QString::fromLatin1(vorm));
    if (d.isValid()) return d;
  }
  return {};
}

Instellingen LeesInstellingen(const QString& pad) {
  Instellingen w;
  w.lastDate = StandaardDatum();
  IniBestand ini;
  if (!ini.Lees(BestandsPad(pad))) return w;
  w.lastInputFile = ini.Waarde("Use", "LastInputFile", "");
  if (auto d = ini.Waarde("Use", "LastDate")) {
    QDate gelezen = LeesDatum(*d);
    if (gelezen.isValid()) w.lastDate = gelezen;
  }
  w.lastDelTags = ini.Waarde("Presets", "LastDelTags", "");
  return w;
}

bool SchrijfInstellingen(const QString& pad, const Instellingen& w, bool openGeprobeerd) {
  const QString datum = DatumTekst(w.lastDate);
  // DatumTekst of StandaardDatum is "1-1-2000", so comparing the text detects the default date.
  const bool datumSchrijven = datum != QStringLiteral("1-1-2000");
  const bool tagsSchrijven = !w.lastDelTags.empty();
  if (!openGeprobeerd && !datumSchrijven && !tagsSchrijven) return true;

  IniBestand ini;
  // A missing file only starts an empty INI; an existing file that fails to read stops the save.
  if (!ini.Lees(BestandsPad(pad)) && QFileInfo::exists(pad))
    return false;  // never overwrite what could not be read
  // The configuration folder need not exist yet on a first run; the save makes no folders.
  if (!QDir().mkpath(QFileInfo(pad).path())) return false;
  if (openGeprobeerd) ini.Zet("Use", "LastInputFile", w.lastInputFile);
  if (datumSchrijven) ini.Zet("Use", "LastDate", datum.toStdString());
  if (tagsSchrijven) ini.Zet("Presets", "LastDelTags", w.lastDelTags);
  return ini.Schrijf(BestandsPad(pad));
}

}  // namespace plovena
