#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plovena {

class Regellijst;
struct Werkbestand;

// The character set in which a document's bytes are shown. Only the display decodes: the lines
// keep their bytes, so commands and saving never see a conversion.
enum class Tekenset {
  Utf8,
  Windows1252,
  Cp437,     // IBM PC
  MacRoman,  // Macintosh
  Ansel,     // GEDCOM's ANSEL: combining marks before their letter
  Ascii,     // bytes 0x80 and up as Windows-1252, the usual meaning of such bytes in these files
};

// The set for a document: UTF-8 after a byte-order mark (UTF-16 lines are held as UTF-8), else
// the header's CHAR value, else UTF-8 when every line is valid UTF-8, else Windows-1252.
Tekenset KiesTekenset(const Werkbestand& wb);

// The set a header's 1 CHAR value names (case ignored), or nothing for a name no set answers to.
std::optional<Tekenset> GenoemdeTekenset(std::string_view charWaarde);

// Dutch name of the set, for the line "Tekenset: " + name.
std::string_view TekensetNaam(Tekenset t) noexcept;

bool IsGeldigUtf8(std::string_view bytes) noexcept;
// Offset of the first byte that starts no well-formed UTF-8 sequence, or npos.
std::size_t EersteOngeldigeUtf8(std::string_view bytes) noexcept;

// Bytes of unknown origin as UTF-16: well-formed UTF-8 as such, every other byte as Windows-1252
// (the five bytes that set leaves open as their C1 controls). uit has room for bytes.size()
// units; returns the end of what was written.
char16_t* OntcijferGemengd(std::string_view bytes, char16_t* uit) noexcept;

// Turns the lines of one document from its set into UTF-8, as the display shows them: composed
// (NFC), ANSEL's marks after their letter. Windows-1252's five open bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D), which the display shows as the C1 controls of the same number, stand for no character
// here. Text that is UTF-8 already is taken as it is. Keeps its buffers from line to line, so a walk over a
// document allocates nothing per line.
class Utf8Omzetter {
 public:
  explicit Utf8Omzetter(Tekenset bron);

  Tekenset Bron() const noexcept { return bron_; }

  // The offset of the first byte in regel that stands for no character in the set (not part of
  // a well-formed sequence in UTF-8, outside ANSEL's table), or npos.
  std::size_t ZonderTeken(std::string_view regel) const noexcept;

  // Whether ZetOm would give regel itself (ASCII, or UTF-8 already, with no marks carried in):
  // the walk then keeps the line without copying it.
  bool Blijft(std::string_view regel) const noexcept;
  // Whether every byte stands for a character in this set, so that no line needs a search.
  bool ElkeByteEenTeken() const noexcept { return elkeByte_; }

  // regel in UTF-8, appended to doel. A byte without a character becomes U+FFFD and its offset
  // in regel goes to zonderTeken when given. ANSEL marks that end a line (CONC split the text
  // inside a letter) move onto the letter that begins the value of volgende, the next line, when
  // that is a CONC line; they then appear in the next call, which must be for volgende. A mark
  // that finds no letter is written alone.
  void ZetOm(std::string_view regel, std::string_view volgende, std::string& doel,
             std::vector<std::size_t>* zonderTeken = nullptr);

 private:
  void ZetOmAnsel(std::string_view regel, std::string_view volgende, std::string& doel,
                  std::vector<std::size_t>* zonderTeken);
  // Whether volgende continues the text with a letter that marks can stand on.
  bool KanMarkeringenDragen(std::string_view volgende) const noexcept;

  Tekenset bron_;
  const char16_t* tabel_;  // 256 entries; null for UTF-8
  bool elkeByte_ = false;
  std::string bovenste_[128];  // UTF-8 of the bytes 0x80..0xFF, empty for none
  std::string meegenomen_;     // ANSEL marks carried into the next line
  std::string samengevoegd_;   // a line with the carried marks put in
  std::u16string groep_, samengesteld_;
};

// One line of set t as UTF-8, appended to doel, with the offsets of the bytes that stand for no
// character in zonderTeken (see Utf8Omzetter).
void NaarUtf8(Tekenset t, std::string_view regel, std::string& doel, std::vector<std::size_t>& zonderTeken);

// Where a line's bytes and its decoded text (UTF-16 units) meet. Bytes that decode together (one
// UTF-8 sequence, an ANSEL letter with the marks before it) form one group, and so do the units
// they give; a position inside a group has no counterpart, so ranges widen to whole groups.
class Posities {
 public:
  // The bytes that gave units [begin, eind): begin rounded down, eind rounded up to a group edge.
  std::pair<std::size_t, std::size_t> NaarBytes(std::size_t begin, std::size_t eind) const;
  // The units given by bytes [begin, eind), rounded the same way.
  std::pair<std::size_t, std::size_t> NaarEenheden(std::size_t begin, std::size_t eind) const;

 private:
  friend class Decodeerder;
  // (byte, unit) at every group edge, from (0, 0) to (bytes, units); both rise strictly.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> grenzen_;
};

// Turns lines of one document into UTF-16 for display. Cheap to copy; single-byte sets are one
// table lookup per byte (tables built once per program run).
class Decodeerder {
 public:
  explicit Decodeerder(Tekenset t = Tekenset::Utf8);

  Tekenset Soort() const noexcept { return soort_; }

  std::u16string Decodeer(std::string_view regel) const;
  // Appends the decoded line to doel, so that one buffer serves a walk over all lines.
  void VoegToe(std::string_view regel, std::u16string& doel) const;
  // The decoded line with the edges needed to map a range back to the bytes.
  std::u16string Decodeer(std::string_view regel, Posities& posities) const;

  // The decoded text form of a list: every line followed by CR LF, the last one too.
  std::u16string Tekst(const Regellijst& regels) const;

 private:
  void Ontcijfer(std::string_view regel, std::u16string& doel, Posities* posities) const;

  Tekenset soort_;
  const char16_t* tabel_;  // 256 entries; for UTF-8 unused
};

}  // namespace plovena
