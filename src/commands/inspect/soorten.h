#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The kinds of finding of "Bestand controleren": one table that the report's head, the help
// page, the CLI's --soort and the repair all read. A code is part of the interface (users type
// it, scripts filter on it): never rename one.

namespace plovena {

// The version the header declares under 1 GEDC / 2 VERS. A file that declares none (or one not
// listed) is judged by the 5.5.x rules, and what only a version forbids is a warning there.
enum class GedcomVersie : std::uint8_t { V55, V551, V555, V70, Onbekend };
inline constexpr int kVersies = 5;

// How heavy a finding of a kind is under a version; Geen: the version allows it.
enum class Ernst : std::uint8_t { Fout, Waarschuwing, Geen };

// What the repair can do about a kind: by itself, only after a choice, or nothing.
enum class Herstel : std::uint8_t { Automatisch, Keuze, Nee };

enum class BevindingSoort : std::uint8_t {
  // The file as a whole and its lines.
  LeegBestand,
  GeenGedcom,
  LegeRegel,
  SpatiesVoorNiveau,
  NiveauGeenGetal,
  NiveauVoorloopnul,
  NiveauBoven99,
  Niveausprong,
  GeenTag,
  SpatiesTussenDelen,
  BegintNietMetHead,
  TweedeHead,
  EindigtNietMetTrlr,
  NaTrlr,
  LangeRegel,
  LangeRegelZonderConc,
  // Ids.
  IdOpen,
  IdBuitenRecord,
  IdTeLang,
  IdTekens,
  RecordZonderId,
  DubbelId,
  // Tags.
  TagTekens,
  TagTeLang,
  TagKleineLetters,
  OnbekendeTag,
  // The header and the character set.
  KopZonderChar,
  KopOnvolledig,
  KopSubmGeenVerwijzing,
  CharOnbekend,
  CharStrijdig,
  ByteOngeldig,
  Stuurteken,
  // Continued text.
  VervolgZonderTekst,
  VervolgTeLaag,
  ConcIn70,
  // Pointers and family links.
  VerwijzingZonderRecord,
  VerwijzingNaarAnderBestand,
  VerwijzingHoofdletters,
  VerkeerdSoortRecord,
  EnkelzijdigeFams,
  EnkelzijdigeFamc,
  EnkelzijdigeHusb,
  EnkelzijdigeWife,
  EnkelzijdigeChil,
  DubbeleKoppeling,
  TweedeEchtgenoot,
  EchtgenootEnKind,
  KoppelingZonderVerwijzing,
  GeslachtStrijdig,
  EigenVoorouder,
  // Values.
  DatumOngeldig,
  GeslachtOngeldig,
  Aantal  // not a kind: the number of kinds
};
inline constexpr std::size_t kSoorten = static_cast<std::size_t>(BevindingSoort::Aantal);

struct SoortInfo {
  BevindingSoort soort;
  std::string_view code;  // lower case, words joined by hyphens
  // Per GedcomVersie, in its order: V55, V551, V555, V70, Onbekend.
  Ernst ernst[kVersies];
  Herstel herstel;
  std::string_view uitleg;  // one sentence for the help page
};

// All kinds, in the order of the enum (which groups them by theme).
std::span<const SoortInfo> Soorten() noexcept;
const SoortInfo& Info(BevindingSoort s) noexcept;
inline Ernst ErnstIn(BevindingSoort s, GedcomVersie v) noexcept {
  return Info(s).ernst[static_cast<int>(v)];
}
std::optional<BevindingSoort> ZoekSoort(std::string_view code) noexcept;

// "automatisch", "keuze", "nee"
std::string_view HerstelNaam(Herstel h) noexcept;

}  // namespace plovena
