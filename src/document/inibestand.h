#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plovena {

// A small INI file kept as its lines, so that writing a key changes that one line and leaves
// every other line, comment and key exactly as it was. Values are taken raw: no escapes, no
// quotes, a backslash is a backslash (the files come from a Windows program).
class IniBestand {
 public:
  // False when the file cannot be read (also when it is too large for the memory); the object
  // is then empty.
  bool Lees(const std::filesystem::path& pad);
  // The value of the key, if any; sections and keys compare without regard to case, as on
  // Windows.
  std::optional<std::string> Waarde(std::string_view sectie, std::string_view sleutel) const;
  std::string Waarde(std::string_view sectie, std::string_view sleutel, std::string_view standaard) const;
  void Zet(std::string_view sectie, std::string_view sleutel, std::string_view waarde);
  // Writes every line back through the document's atomic save; false when the file cannot be
  // written.
  bool Schrijf(const std::filesystem::path& pad) const;

  const std::vector<std::string>& Regels() const { return regels_; }

 private:
  std::vector<std::string> regels_;
  std::string einde_ = "\r\n";  // line end of the file read, CR LF for a new one
};

}  // namespace plovena
