/*
 * Reads a small INI file into its lines and keeps them as they are, so a later write changes only
 * the lines Zet touched. Lees splits the bytes on any line end and remembers which end to write
 * back. Waarde scans the lines for a section header, then for a key under it, and compares both
 * without regard to case. Zet edits the key's line in the first section of that name, or inserts a
 * line or a whole new section. Schrijf joins the lines with the remembered end.
 */
#include "document/inibestand.h"

#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>

#include "document/regel.h"
#include "document/werkbestand.h"

namespace plovena {

namespace {

// Compares byte by byte through HoofdLetter, so texts of different lengths never match.
bool GelijkZonderCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (HoofdLetter(a[i]) != HoofdLetter(b[i])) return false;
  return true;
}

// "[naam]" gives naam; anything else is no section header.
bool IsSectie(std::string_view regel, std::string_view& naam) {
  std::string_view t = Trim(regel);
  // The text after the first ']' is ignored: "[Main] ; x" gives Main, and "[]" gives an empty
  // name.
  if (t.size() < 2 || t.front() != '[') return false;
  std::size_t sluit = t.find(']');
  if (sluit == std::string_view::npos) return false;
  naam = Trim(t.substr(1, sluit - 1));
  return true;
}

// key=value; blanks around key and value are not part of them (as Windows reads INI files).
bool IsSleutel(std::string_view regel, std::string_view& sleutel, std::string_view& waarde) {
  std::string_view t = Trim(regel);
  // Lines starting with ';' or '#' are comments; a '[' line without ']' is no key either.
  if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return false;
  std::size_t is = t.find('=');
  if (is == std::string_view::npos) return false;
  sleutel = Trim(t.substr(0, is));
  waarde = Trim(t.substr(is + 1));
  // "=x" has an empty key and is not taken as one.
  return !sleutel.empty();
}

}  // namespace

bool IniBestand::Lees(const std::filesystem::path& pad) {
  regels_.clear();
  std::error_code ec;
  // A directory is refused before the stream is opened on it.
  if (std::filesystem::is_directory(pad, ec)) return false;
  std::ifstream f(pad, std::ios::binary);
  if (!f) return false;
  // A file too large for the memory counts as unreadable: start-up goes on with the defaults,
  // and the close leaves the file alone.
  try {
    std::string inhoud;
    char blok[1 << 16];
    // Reading in 64 KiB blocks, the last partial block fails the read but still has a gcount, so
    // it is appended before the loop ends.
    while (f.read(blok, sizeof blok) || f.gcount() > 0)
      inhoud.append(blok, static_cast<std::size_t>(f.gcount()));
    // Only a real read error counts; end of file sets eof and fail, not bad.
    if (f.bad()) {
      regels_.clear();
      return false;
    }
    std::string_view b(inhoud);
    // CR LF is used when the file has any CR LF or no LF at all, so an empty or one-line file gets
    // CR LF. LF is used only when LFs appear without a single CR LF.
    einde_ =
        b.find("\r\n") != std::string_view::npos || b.find('\n') == std::string_view::npos ? "\r\n" : "\n";
    std::size_t begin = 0;
    // CR LF, a lone CR and a lone LF each end a line, and a final line end adds no empty line:
    // "a\r\n" gives {"a"}, while "a\n\n" gives {"a", ""}.
    while (begin < b.size()) {
      std::size_t eind = b.find_first_of("\r\n", begin);
      if (eind == std::string_view::npos) {
        regels_.emplace_back(b.substr(begin));
        break;
      }
      regels_.emplace_back(b.substr(begin, eind - begin));
      begin = (b[eind] == '\r' && eind + 1 < b.size() && b[eind + 1] == '\n') ? eind + 2 : eind + 1;
    }
  } catch (const std::bad_alloc&) {
    // Swapping with an empty vector frees the memory, which clear would keep.
    std::vector<std::string>().swap(regels_);
    return false;
  } catch (const std::length_error&) {
    std::vector<std::string>().swap(regels_);
    return false;
  }
  return true;
}

std::optional<std::string> IniBestand::Waarde(std::string_view sectie, std::string_view sleutel) const {
  bool binnen = false;
  // Every section of the matching name is searched in file order, and the first matching key wins.
  for (const auto& r : regels_) {
    std::string_view naam, s, w;
    if (IsSectie(r, naam)) {
      binnen = GelijkZonderCase(naam, sectie);
    } else if (binnen && IsSleutel(r, s, w) && GelijkZonderCase(s, sleutel)) {
      return std::string(w);
    }
  }
  return std::nullopt;
}

std::string IniBestand::Waarde(std::string_view sectie, std::string_view sleutel,
                               std::string_view standaard) const {
  return Waarde(sectie, sleutel).value_or(std::string(standaard));
}

void IniBestand::Zet(std::string_view sectie, std::string_view sleutel, std::string_view waarde) {
  bool binnen = false;
  // A new key goes after the section's last non-blank line, before trailing blanks: for "[A]",
  // "x=1", "", "[B]" it is index 2.
  std::size_t naLaatste = regels_.size();  // where a new key of the section goes
  bool sectieGevonden = false;
  for (std::size_t i = 0; i < regels_.size(); ++i) {
    std::string_view naam, s, w;
    if (IsSectie(regels_[i], naam)) {
      if (binnen) break;  // the first section of that name is the one that is read
      binnen = GelijkZonderCase(naam, sectie);
      if (binnen) {
        sectieGevonden = true;
        naLaatste = i + 1;
      }
    } else if (binnen) {
      // The line is rewritten as key=value with the file's own spelling of the key and no blanks
      // around '='.
      if (IsSleutel(regels_[i], s, w) && GelijkZonderCase(s, sleutel)) {
        std::string regel(s);
        regel += '=';
        regel += waarde;
        regels_[i] = std::move(regel);
        return;
      }
      if (!Trim(regels_[i]).empty()) naLaatste = i + 1;
    }
  }
  std::string regel(sleutel);
  regel += '=';
  regel += waarde;
  if (sectieGevonden) {
    regels_.insert(regels_.begin() + static_cast<std::ptrdiff_t>(naLaatste), std::move(regel));
    return;
  }
  // A new section is set off by one blank line unless the file is empty or already ends in a blank
  // line.
  if (!regels_.empty() && !Trim(regels_.back()).empty()) regels_.emplace_back();
  std::string kop = "[";
  kop += sectie;
  kop += ']';
  regels_.push_back(std::move(kop));
  regels_.push_back(std::move(regel));
}

bool IniBestand::Schrijf(const std::filesystem::path& pad) const {
  std::string uit;
  for (const auto& r : regels_) {
    // Every line, the last one included, ends with einde_.
    uit += r;
    uit += einde_;
  }
  return !BewaarBytes(uit, pad);
}

}  // namespace plovena
