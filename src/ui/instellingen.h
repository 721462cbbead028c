#pragma once

#include <QDate>
#include <QString>
#include <string>
#include <string_view>

#include "document/inibestand.h"

namespace plovena {

// The settings file of the desktop program, read when the main window is made and written when
// it closes, through the INI file of the core.

// The three remembered values.
struct Instellingen {
  std::string lastInputFile;
  QDate lastDate;
  std::string lastDelTags;
};

QDate StandaardDatum();                   // 1 January 2000
QString DatumTekst(const QDate& d);       // d-M-yyyy
QDate LeesDatum(std::string_view tekst);  // d-M-yyyy, dd-MM-yyyy or yyyy-MM-dd; invalid otherwise

// Reads the settings at start; a missing or unreadable file gives the defaults.
Instellingen LeesInstellingen(const QString& pad);

// Writes at close only what has to be written: LastInputFile when an open was attempted,
// LastDate when it is no longer the default, LastDelTags when it is not empty. Nothing to
// write leaves the file alone (it is not created, nor its folder). A missing folder is made
// first. False when writing failed.
bool SchrijfInstellingen(const QString& pad, const Instellingen& w, bool openGeprobeerd);

}  // namespace plovena
