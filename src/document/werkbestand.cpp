#include "document/werkbestand.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>

#include "document/platform.h"
#include "document/zichtbaar.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plovena {

namespace fs = std::filesystem;

#ifdef _WIN32
std::filesystem::path PadVan(std::string_view naam) {
  std::wstring w(naam.size(), L'\0');
  const int n = naam.empty() ? 0
                             : ::MultiByteToWideChar(CP_UTF8, 0, naam.data(), static_cast<int>(naam.size()),
                                                     w.data(), static_cast<int>(w.size()));
  w.resize(static_cast<std::size_t>(n));
  return fs::path(std::move(w));
}

std::string PadTekst(const std::filesystem::path& pad) {
  const std::wstring& w = pad.native();
  std::string uit(w.size() * 3, '\0');
  const int n = w.empty() ? 0
                          : ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()),
                                                  uit.data(), static_cast<int>(uit.size()), nullptr, nullptr);
  uit.resize(static_cast<std::size_t>(n));
  return uit;
}
#else
std::filesystem::path PadVan(std::string_view naam) { return fs::path(std::string(naam)); }

std::string PadTekst(const std::filesystem::path& pad) { return pad.string(); }
#endif

std::string Bestandsnaamdeel(std::string_view pad) {
  std::size_t p = pad.find_last_of("/\\");
  return std::string(p == std::string_view::npos ? pad : pad.substr(p + 1));
}

namespace {

// ---------------------------------------------------------------------------------------------
// Messages

enum class Handeling { Lezen, Opslaan };

// The reason of a failed file operation, in words the user understands.
[[maybe_unused]] std::string Reden(std::error_code ec, Handeling h) {
  using E = std::errc;
  if (ec == E::no_such_file_or_directory)
    return h == Handeling::Lezen ? "het bestand bestaat niet" : "de map bestaat niet";
  if (ec == E::permission_denied || ec == E::operation_not_permitted) return "geen toegang";
  if (ec == E::is_a_directory) return "het is een map";
  if (ec == E::no_space_on_device) return "de schijf is vol";
#ifdef EDQUOT
  if (ec.category() == std::generic_category() && ec.value() == EDQUOT) return "de schijfruimte is op";
#endif
  if (ec == E::read_only_file_system) return "de schijf is alleen-lezen";
  if (ec == E::not_a_directory) return "een deel van het pad is geen map";
  if (ec == E::filename_too_long) return "de naam is te lang";
  if (ec == E::too_many_symbolic_link_levels) return "te veel symbolische koppelingen";
  if (ec == E::too_many_files_open || ec == E::too_many_files_open_in_system) return "te veel open bestanden";
  if (ec == E::not_enough_memory) return "te weinig geheugen";
  if (ec == E::io_error) return "lees- of schrijffout van het apparaat";
  if (ec == E::file_too_large) return "het bestand is te groot";
  if (ec == E::device_or_resource_busy || ec == E::text_file_busy) return "het bestand is in gebruik";
  if (ec == E::no_such_device_or_address || ec == E::no_such_device)
    return "het apparaat is niet beschikbaar";
  if (ec == E::broken_pipe) return "de ontvanger is gesloten";
  return "systeemfout " + std::to_string(ec.value());
}

// A name holding a control character shows it as \x1b: the message must not steer a terminal.
BestandsFout Fout(const fs::path& pad, Handeling h, const std::string& reden) {
  return {"Kan \"" + Zichtbaar(PadTekst(pad)) + (h == Handeling::Lezen ? "\" niet lezen: " : "\" niet opslaan: ") +
          reden + "."};
}

}  // namespace

std::string Schrijfreden(int fout) {
  return Reden(std::error_code(fout, std::generic_category()), Handeling::Opslaan);
}

namespace {

constexpr std::string_view kTeGroot = "het bestand is te groot voor het geheugen";
constexpr std::string_view kGeenGewoonBestand = "het is geen gewoon bestand";

// ---------------------------------------------------------------------------------------------
// UTF-16

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct Utf16Fout {
  std::string reden;  // empty when the text is well formed
};

unsigned Eenheid(const unsigned char* p, bool le) noexcept {
  return le ? (p[0] | (p[1] << 8)) : ((p[0] << 8) | p[1]);
}

// UTF-16 to UTF-8. The first pass checks the text and measures the result, so the output is
// allocated once and at its exact size. Positions in errors count from the file's start, which
// lies verschuiving bytes (the mark) before bytes.
Utf16Fout Utf16NaarUtf8(std::string_view bytes, std::size_t verschuiving, bool le, std::string& uit) {
  if (bytes.size() % 2 != 0) return {"ongeldige UTF-16-tekst: oneven aantal bytes"};
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size() / 2;

  std::size_t lengte = 0;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned c = Eenheid(b + 2 * i, le);
    if (c < 0x80) {
      lengte += 1;
    } else if (c < 0x800) {
      lengte += 2;
    } else if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 == n || (Eenheid(b + 2 * i + 2, le) & 0xFC00) != 0xDC00)
        return {"ongeldige UTF-16-tekst: losse surrogaat op byte " + std::to_string(verschuiving + 2 * i)};
      lengte += 4;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return {"ongeldige UTF-16-tekst: losse surrogaat op byte " + std::to_string(verschuiving + 2 * i)};
    } else {
      lengte += 3;
    }
  }

  uit.resize(lengte);
  char* o = uit.data();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t c = Eenheid(b + 2 * i, le);
    if (c < 0x80) {
      *o++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *o++ = static_cast<char>(0xC0 | (c >> 6));
      *o++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c <= 0xDBFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (Eenheid(b + 2 * i + 2, le) - 0xDC00);
      ++i;
      *o++ = static_cast<char>(0xF0 | (c >> 18));
      *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *o++ = static_cast<char>(0xE0 | (c >> 12));
      *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return {};
}

// Writes UTF-16 code units into a buffer that is large enough.
struct Utf16Schrijver {
  char* o;
  bool le;
  void Eenheid(std::uint32_t c) noexcept {
    o[le ? 0 : 1] = static_cast<char>(c & 0xFF);
    o[le ? 1 : 0] = static_cast<char>(c >> 8);
    o += 2;
  }
  void Teken(std::uint32_t c) noexcept {
    if (c < 0x10000) {
      Eenheid(c);
    } else {
      c -= 0x10000;
      Eenheid(0xD800 | (c >> 10));
      Eenheid(0xDC00 | (c & 0x3FF));
    }
  }
};

// The lines as UTF-16, each followed by CR LF. Lines of a UTF-16 file are well-formed UTF-8
// when loaded; a byte that a command may have left without its sequence cannot be written in
// UTF-16 and becomes U+FFFD, so that saving never fails on it.
std::string NaarUtf16(const Regellijst& lijst, bool le, bool bom) {
  // Every UTF-8 byte gives at most two bytes of UTF-16 (a 4-byte sequence gives 4).
  std::string uit(2 * lijst.TekstLengte() + 2, '\0');
  Utf16Schrijver s{uit.data(), le};
  if (bom) s.Eenheid(0xFEFF);
  for (std::string_view regel : lijst.Regels()) {
    for (std::size_t i = 0; i < regel.size();) {
      char32_t c;
      std::size_t n = platform::Utf8Teken(regel, i, c);
      if (n == 0) {
        c = 0xFFFD;
        n = 1;
      }
      s.Teken(c);
      i += n;
    }
    s.Eenheid('\r');
    s.Eenheid('\n');
  }
  uit.resize(static_cast<std::size_t>(s.o - uit.data()));
  return uit;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Parsing

namespace {

// Ontleed's work; returns the reason of a failure as a phrase, empty when it went well. The
// bytes are a std::string or a Leesbuffer, taken over by the document.
template <class Buffer>
std::string HerkenEnSplits(Buffer& bytes, Werkbestand& doel) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();

  Codering codering = Codering::Bytes;
  std::size_t begin = 0;
  if (n >= 3 && std::string_view(bytes.data(), 3) == kUtf8Bom) {
    codering = Codering::Utf8Bom;
    begin = 3;
  } else if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
    codering = Codering::Utf16LeBom;
    begin = 2;
  } else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
    codering = Codering::Utf16BeBom;
    begin = 2;
  } else if (n >= 2 && b[0] == '0' && b[1] == 0) {
    // A GEDCOM file begins with level 0: '0' then 00 is that digit in UTF-16 LE.
    codering = Codering::Utf16Le;
  } else if (n >= 2 && b[0] == 0 && b[1] == '0') {
    codering = Codering::Utf16Be;
  }

  Werkbestand wb;
  if (codering == Codering::Bytes || codering == Codering::Utf8Bom) {
    static_cast<Regellijst&>(wb) = Regellijst::UitBuffer(std::move(bytes), begin);
  } else {
    const bool le = codering == Codering::Utf16LeBom || codering == Codering::Utf16Le;
    std::string utf8;
    Utf16Fout f = Utf16NaarUtf8(std::string_view(bytes.data(), n).substr(begin), begin, le, utf8);
    if (!f.reden.empty()) return f.reden;
    bytes = Buffer();  // the raw bytes are no longer needed
    static_cast<Regellijst&>(wb) = Regellijst::UitBuffer(std::move(utf8));
  }
  wb.codering = wb.geopend = codering;
  doel = std::move(wb);
  return {};
}

template <class Buffer>
std::string OntleedBytes(Buffer bytes, Werkbestand& doel) {
  try {
    return HerkenEnSplits(bytes, doel);
  } catch (const std::bad_alloc&) {
    return std::string(kTeGroot);
  } catch (const std::length_error&) {
    return std::string(kTeGroot);
  }
}

}  // namespace

BestandsFout Ontleed(std::string bytes, Werkbestand& doel) {
  std::string reden = OntleedBytes(std::move(bytes), doel);
  if (reden.empty()) return {};
  reden[0] = static_cast<char>(reden[0] - 'a' + 'A');  // a sentence of its own
  return {reden + "."};
}

std::string NaarBytes(const Werkbestand& wb) {
  switch (wb.codering) {
    case Codering::Bytes:
      return wb.Tekst();
    case Codering::Utf8Bom: {
      std::string uit;
      uit.reserve(kUtf8Bom.size() + wb.TekstLengte());
      uit += kUtf8Bom;
      uit += wb.Tekst();
      return uit;
    }
    case Codering::Utf16LeBom:
      return NaarUtf16(wb, true, true);
    case Codering::Utf16BeBom:
      return NaarUtf16(wb, false, true);
    case Codering::Utf16Le:
      return NaarUtf16(wb, true, false);
    case Codering::Utf16Be:
      return NaarUtf16(wb, false, false);
  }
  return wb.Tekst();
}

// ---------------------------------------------------------------------------------------------
// Files

#ifdef _WIN32

namespace {

// The reason of a failed Windows call, in the same words as on other systems.
std::string WindowsReden(DWORD fout, Handeling h) {
  switch (fout) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return h == Handeling::Lezen ? "het bestand bestaat niet" : "de map bestaat niet";
    case ERROR_ACCESS_DENIED:
      return "geen toegang";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      return "het bestand is in gebruik door een ander programma";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "de schijf is vol";
    case ERROR_WRITE_PROTECT:
      return "de schijf is alleen-lezen";
    case ERROR_FILENAME_EXCED_RANGE:
      return "de naam is te lang";
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return "de naam is ongeldig";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "te veel open bestanden";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return "te weinig geheugen";
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
      return "het apparaat is niet beschikbaar";
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
      return "lees- of schrijffout van het apparaat";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return "de ontvanger is gesloten";
    default:
      return "systeemfout " + std::to_string(fout);
  }
}

BestandsFout WindowsFout(const fs::path& pad, Handeling h, DWORD fout = ::GetLastError()) {
  return Fout(pad, h, WindowsReden(fout, h));
}

// A handle that closes itself.
struct Handvat {
  HANDLE h;
  explicit Handvat(HANDLE v) : h(v) {}
  Handvat(const Handvat&) = delete;
  Handvat& operator=(const Handvat&) = delete;
  ~Handvat() {
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
  // Closes now and reports the error that closing may bring.
  DWORD Sluit() {
    const BOOL goed = ::CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
    return goed ? 0 : ::GetLastError();
  }
};

// Writes all bytes; returns 0 or the error of the failure.
DWORD SchrijfAlles(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD stuk = bytes.size() < (DWORD{1} << 30) ? static_cast<DWORD>(bytes.size()) : (DWORD{1} << 30);
    DWORD geschreven = 0;
    if (!::WriteFile(h, bytes.data(), stuk, &geschreven, nullptr)) return ::GetLastError();
    if (geschreven == 0) return ERROR_DISK_FULL;
    bytes.remove_prefix(geschreven);
  }
  return 0;
}

// A device or a pipe ("NUL", "\\.\pipe\x") is written as it is: it cannot be replaced.
BestandsFout SchrijfDirect(std::string_view bytes, const fs::path& pad) {
  Handvat h(::CreateFileW(pad.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (h.h == INVALID_HANDLE_VALUE) return WindowsFout(pad, Handeling::Opslaan);
  DWORD fout = SchrijfAlles(h.h, bytes);
  if (fout == 0) fout = h.Sluit();
  if (fout != 0) return WindowsFout(pad, Handeling::Opslaan, fout);
  return {};
}

}  // namespace

BestandsFout Laad(const fs::path& pad, Werkbestand& doel) {
  const DWORD kenmerken = ::GetFileAttributesW(pad.c_str());
  if (kenmerken != INVALID_FILE_ATTRIBUTES && (kenmerken & FILE_ATTRIBUTE_DIRECTORY))
    return Fout(pad, Handeling::Lezen, "het is een map");
  // Others may go on reading, writing and renaming the file while it is read.
  Handvat h(::CreateFileW(pad.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                          nullptr));
  if (h.h == INVALID_HANDLE_VALUE) return WindowsFout(pad, Handeling::Lezen);
  // Only a file on disk is read: a pipe or a device (CON, NUL) may never end.
  if (::GetFileType(h.h) != FILE_TYPE_DISK) return Fout(pad, Handeling::Lezen, std::string(kGeenGewoonBestand));
  try {
    // Read into a buffer of the file's size with a byte to spare that shows the end.
    std::string bytes;
    LARGE_INTEGER grootte{};
    if (!::GetFileSizeEx(h.h, &grootte)) return WindowsFout(pad, Handeling::Lezen);
    if (static_cast<std::uintmax_t>(grootte.QuadPart) >= bytes.max_size())
      return Fout(pad, Handeling::Lezen, std::string(kTeGroot));
    bytes.resize(static_cast<std::size_t>(grootte.QuadPart) + 1);
    std::size_t gelezen = 0;
    for (;;) {
      if (gelezen == bytes.size()) bytes.resize(bytes.size() * 2);
      const std::size_t over = bytes.size() - gelezen;
      DWORD n = 0;
      if (!::ReadFile(h.h, bytes.data() + gelezen,
                      over < (DWORD{1} << 30) ? static_cast<DWORD>(over) : DWORD{1} << 30, &n, nullptr)) {
        const DWORD fout = ::GetLastError();
        if (fout == ERROR_BROKEN_PIPE) break;  // the writing end closed: the end of the data
        return WindowsFout(pad, Handeling::Lezen, fout);
      }
      if (n == 0) break;
      gelezen += n;
    }
    bytes.resize(gelezen);
    h.Sluit();

    Werkbestand wb;
    if (std::string reden = OntleedBytes(std::move(bytes), wb); !reden.empty())
      return Fout(pad, Handeling::Lezen, reden);
    doel = std::move(wb);
  } catch (const std::bad_alloc&) {
    return Fout(pad, Handeling::Lezen, std::string(kTeGroot));
  } catch (const std::length_error&) {
    return Fout(pad, Handeling::Lezen, std::string(kTeGroot));
  }
  return {};
}

namespace {

// The full path with backslashes: ReplaceFileW refuses a bare name or forward slashes as "an
// invalid name" (Wine 8), where every other call takes them. The path as given where Windows
// cannot make it whole.
fs::path VolledigPad(const fs::path& pad) {
  DWORD n = ::GetFullPathNameW(pad.c_str(), 0, nullptr, nullptr);
  if (n == 0) return pad;
  std::wstring volledig(n, L'\0');
  n = ::GetFullPathNameW(pad.c_str(), n, volledig.data(), nullptr);
  if (n == 0 || n >= volledig.size()) return pad;
  volledig.resize(n);
  return volledig;
}

}  // namespace

BestandsFout BewaarBytes(std::string_view bytes, const fs::path& gegeven) {
  if (gegeven.empty()) return Fout(gegeven, Handeling::Opslaan, "geen bestandsnaam");
  // The messages name the file as the user gave it.
  const fs::path pad = VolledigPad(gegeven);
  const auto fout = [&](std::string reden) { return Fout(gegeven, Handeling::Opslaan, std::move(reden)); };
  const auto windowsFout = [&](DWORD f) { return WindowsFout(gegeven, Handeling::Opslaan, f); };
  const DWORD kenmerken = ::GetFileAttributesW(pad.c_str());
  bool bestaat = false;
  if (kenmerken != INVALID_FILE_ATTRIBUTES) {
    if (kenmerken & FILE_ATTRIBUTE_DIRECTORY) return fout("het is een map");
    // A file marked read-only was protected on purpose: it is not replaced behind the user's back.
    if (kenmerken & FILE_ATTRIBUTE_READONLY)
      return fout("het bestand is alleen-lezen");
    bestaat = true;
  } else if (const DWORD f = ::GetLastError(); f != ERROR_FILE_NOT_FOUND) {
    return windowsFout(f);
  }
  if (bestaat) {
    // Replacing needs the right to delete the old file: a program that holds it open without
    // allowing that is found here, before anything is written.
    Handvat h(::CreateFileW(pad.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (h.h == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_SHARING_VIOLATION)
      return windowsFout(ERROR_SHARING_VIOLATION);
    if (h.h != INVALID_HANDLE_VALUE && ::GetFileType(h.h) != FILE_TYPE_DISK) {
      h.Sluit();
      return SchrijfDirect(bytes, gegeven);
    }
  }

  // The temporary file lies beside the target, on the same volume, so that the replacement is
  // one step of the file system.
  fs::path map = pad.parent_path();
  if (map.empty()) map = L".";
  wchar_t tijdelijk[MAX_PATH + 1];
  if (::GetTempFileNameW(map.c_str(), L"plv", 0, tijdelijk) == 0) return windowsFout(::GetLastError());
  auto mislukt = [&](DWORD f) {
    ::DeleteFileW(tijdelijk);
    return windowsFout(f);
  };
  {
    Handvat h(::CreateFileW(tijdelijk, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (h.h == INVALID_HANDLE_VALUE) return mislukt(::GetLastError());
    if (DWORD f = SchrijfAlles(h.h, bytes)) return mislukt(f);
    if (!::FlushFileBuffers(h.h)) return mislukt(::GetLastError());
    if (DWORD f = h.Sluit()) return mislukt(f);
  }
  // ReplaceFileW keeps the replaced file's attributes, owner and permissions; a file system
  // that cannot (some network shares), or a name it refuses all the same, gets the plain
  // replacing rename.
  if (bestaat &&
      ::ReplaceFileW(pad.c_str(), tijdelijk, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
    return {};
  if (bestaat) {
    const DWORD f = ::GetLastError();
    if (f != ERROR_NOT_SUPPORTED && f != ERROR_INVALID_FUNCTION && f != ERROR_CALL_NOT_IMPLEMENTED &&
        f != ERROR_INVALID_PARAMETER && f != ERROR_INVALID_NAME)
      return mislukt(f);
  }
  if (!::MoveFileExW(tijdelijk, pad.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return mislukt(::GetLastError());
  return {};
}

BestandsFout Bewaar(const Werkbestand& wb, const fs::path& pad) {
  std::string bytes;
  try {
    bytes = NaarBytes(wb);
  } catch (const std::bad_alloc&) {
    return Fout(pad, Handeling::Opslaan, "te weinig geheugen");
  } catch (const std::length_error&) {
    return Fout(pad, Handeling::Opslaan, "te weinig geheugen");
  }
  return BewaarBytes(bytes, pad);
}

bool Ontbreekt(const fs::path& pad) {
  if (::GetFileAttributesW(pad.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD fout = ::GetLastError();
  return fout == ERROR_FILE_NOT_FOUND || fout == ERROR_PATH_NOT_FOUND;
}

#else

namespace {

std::string Reden(int fout, Handeling h) { return Reden(std::error_code(fout, std::generic_category()), h); }

// A descriptor that closes itself.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  // Closes now and reports the error that close may bring (NFS, full disk).
  int Sluit() {
    int r = ::close(fd);
    fd = -1;
    return r == 0 ? 0 : errno;
  }
};

// Starts the disk on the bytes written so far (Linux), so that the fsync at the end waits for
// less: the disk works while the rest is still being copied. Only a hint; errors do not matter.
void StartSchrijven([[maybe_unused]] int fd) noexcept {
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

constexpr std::size_t kStartNa = std::size_t{4} << 20;

// Writes all bytes; returns 0 or the errno of the failure.
int SchrijfAlles(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t over = bytes.size();
  while (over > 0) {
    const std::size_t stuk = over < kStartNa ? over : kStartNa;
    ssize_t n = ::write(fd, p, stuk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    p += n;
    over -= static_cast<std::size_t>(n);
    if (static_cast<std::size_t>(n) == kStartNa) StartSchrijven(fd);
  }
  return 0;
}

// The folder part of a path, "." when there is none.
std::string Map(const std::string& pad) {
  std::size_t p = pad.find_last_of('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return pad.substr(0, p);
}

// The reason of a save refused by the target's folder, naming that folder.
std::string GeenSchrijfrecht(const std::string& map) {
  std::string naam = map;
  if (naam == ".") {
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof buf)) naam = buf;
  }
  return "geen schrijfrecht in de map \"" + Zichtbaar(naam) + "\"";
}

// Follows a chain of symbolic links to the path it ends at, which may not exist (a dangling
// link: saving creates its target, as the shell's redirection does). Returns 0 or an errno.
int VolgKoppelingen(std::string& pad) {
  for (int sprong = 0; sprong < 40; ++sprong) {
    struct stat st;
    if (::lstat(pad.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    std::string doel(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    ssize_t n = ::readlink(pad.c_str(), doel.data(), doel.size());
    if (n < 0) return errno;
    doel.resize(static_cast<std::size_t>(n));
    pad = (!doel.empty() && doel[0] == '/') ? doel : Map(pad) + "/" + doel;
  }
  return ELOOP;
}

// Writes the whole content to a descriptor; returns 0 or the errno of the failure.
using Schrijver = std::function<int(int fd)>;

// A device, a FIFO and the like are written as they are: they cannot be replaced by a file.
BestandsFout SchrijfDirect(const Schrijver& schrijf, const fs::path& pad) {
  Descriptor d(::open(pad.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (d.fd < 0) return Fout(pad, Handeling::Opslaan, Reden(errno, Handeling::Opslaan));
  int fout = schrijf(d.fd);
  if (fout == 0) fout = d.Sluit();
  if (fout != 0) return Fout(pad, Handeling::Opslaan, Reden(fout, Handeling::Opslaan));
  return {};
}

}  // namespace

BestandsFout Laad(const fs::path& pad, Werkbestand& doel) {
  // Only a regular file is read. A FIFO without a writer would block the open for ever, a
  // device or socket has no end: the name is looked at before anything is opened, and the
  // open itself cannot block (O_NONBLOCK) should the name have changed in between.
  struct stat st;
  if (::stat(pad.c_str(), &st) != 0) return Fout(pad, Handeling::Lezen, Reden(errno, Handeling::Lezen));
  if (S_ISDIR(st.st_mode)) return Fout(pad, Handeling::Lezen, Reden(EISDIR, Handeling::Lezen));
  if (!S_ISREG(st.st_mode)) return Fout(pad, Handeling::Lezen, std::string(kGeenGewoonBestand));
  Descriptor d(::open(pad.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  if (d.fd < 0) return Fout(pad, Handeling::Lezen, Reden(errno, Handeling::Lezen));
  if (::fstat(d.fd, &st) != 0) return Fout(pad, Handeling::Lezen, Reden(errno, Handeling::Lezen));
  if (S_ISDIR(st.st_mode)) return Fout(pad, Handeling::Lezen, Reden(EISDIR, Handeling::Lezen));
  if (!S_ISREG(st.st_mode)) return Fout(pad, Handeling::Lezen, std::string(kGeenGewoonBestand));

  try {
    // Read in one go into a buffer of the file's size; the byte to spare shows the end without
    // a second buffer. A file that grows meanwhile is read to its end all the same. The buffer is
    // not zero-filled: read() fills it, and only the bytes read are used.
    if (static_cast<std::uintmax_t>(st.st_size) >= std::string().max_size())
      return Fout(pad, Handeling::Lezen, std::string(kTeGroot));
    Leesbuffer bytes = Leesbuffer::Maak(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t gelezen = 0;
    for (;;) {
      if (gelezen == bytes.size()) bytes.Vergroot(bytes.size() * 2);
      ssize_t n = ::read(d.fd, bytes.data() + gelezen, bytes.size() - gelezen);
      if (n < 0) {
        if (errno == EINTR) continue;
        return Fout(pad, Handeling::Lezen, Reden(errno, Handeling::Lezen));
      }
      if (n == 0) break;
      gelezen += static_cast<std::size_t>(n);
    }
    bytes.Kort(gelezen);
    d.Sluit();

    Werkbestand wb;
    if (std::string reden = OntleedBytes(std::move(bytes), wb); !reden.empty())
      return Fout(pad, Handeling::Lezen, reden);
    doel = std::move(wb);
  } catch (const std::bad_alloc&) {
    return Fout(pad, Handeling::Lezen, std::string(kTeGroot));
  } catch (const std::length_error&) {
    return Fout(pad, Handeling::Lezen, std::string(kTeGroot));
  }
  return {};
}

bool Ontbreekt(const fs::path& pad) {
  struct stat st;
  return ::stat(pad.c_str(), &st) != 0 && errno == ENOENT;
}

namespace {

// The file a save writes before it takes the target's place. It is made unnamed where the
// system allows (O_TMPFILE): a save that is killed then leaves nothing behind, and the file
// gets a name only for the moment between its link and the rename over the target. Where the
// file system lacks unnamed files it is a hidden file beside the target. Whatever way the save
// ends, short of a kill, no temporary file outlives it.
class TijdelijkBestand {
 public:
  TijdelijkBestand() = default;
  TijdelijkBestand(const TijdelijkBestand&) = delete;
  TijdelijkBestand& operator=(const TijdelijkBestand&) = delete;
  ~TijdelijkBestand() {
    if (d_.fd >= 0) d_.Sluit();
    if (!naam_.empty()) ::unlink(naam_.c_str());
  }

  // Opens the file in map, for a target named basis; returns 0 or an errno.
  int Open(const std::string& map, const std::string& basis) {
    map_ = map;
    basis_ = basis;
#ifdef O_TMPFILE
    // The unnamed file is linked through /proc; without /proc it could never get a name.
    if (::access("/proc/self/fd", X_OK) == 0) {
      d_.fd = ::open(map.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
      if (d_.fd >= 0) return 0;
      // A kernel or file system without unnamed files says so in one of these ways.
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    }
#endif
    std::string sjabloon = Sjabloon(".XXXXXX");
    d_.fd = ::mkostemp(sjabloon.data(), O_CLOEXEC);
    if (d_.fd < 0 && errno == ENAMETOOLONG) {
      sjabloon = map + "/.plovena-XXXXXX";
      d_.fd = ::mkostemp(sjabloon.data(), O_CLOEXEC);
    }
    if (d_.fd < 0) return errno;
    naam_ = std::move(sjabloon);
    return 0;
  }

  int fd() const { return d_.fd; }

  // Puts the written file in the target's place in one rename; returns 0 or an errno. The
  // unnamed file gets its name first; close comes after that, as it may report a late write
  // error (NFS, a full disk).
  int VervangDoel(const std::string& doel) {
    if (naam_.empty()) {
      if (int fout = Koppel()) return fout;
    }
    if (int fout = d_.Sluit()) return fout;
    if (::rename(naam_.c_str(), doel.c_str()) != 0) return errno;
    naam_.clear();
    return 0;
  }

 private:
  std::string Sjabloon(std::string_view staart) const {
    std::string s = map_ + "/." + basis_;
    s += staart;
    return s;
  }

  // Links the unnamed file under a name of its own beside the target.
  int Koppel() {
    const std::string bron = "/proc/self/fd/" + std::to_string(d_.fd);
    bool kort = false;
    for (int poging = 0; poging < 100; ++poging) {
      std::string naam = kort ? map_ + "/.plovena-" + Staart() : Sjabloon("." + Staart());
      if (::linkat(AT_FDCWD, bron.c_str(), AT_FDCWD, naam.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        naam_ = std::move(naam);
        return 0;
      }
      if (errno == ENAMETOOLONG && !kort) {
        kort = true;
      } else if (errno != EEXIST) {
        return errno;
      }
    }
    return EEXIST;
  }

  // Six letters and digits that another save at the same moment will not choose.
  static std::string Staart() {
    static std::uint64_t teller = 0;
    timespec nu{};
    ::clock_gettime(CLOCK_REALTIME, &nu);
    std::uint64_t x = (static_cast<std::uint64_t>(nu.tv_nsec) << 20) ^ static_cast<std::uint64_t>(nu.tv_sec) ^
                      (static_cast<std::uint64_t>(::getpid()) << 40) ^ (++teller * 0x9E3779B97F4A7C15ull);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    constexpr std::string_view kTekens = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s(6, '0');
    for (char& c : s) {
      c = kTekens[x % kTekens.size()];
      x /= kTekens.size();
    }
    return s;
  }

  Descriptor d_{-1};
  std::string map_, basis_;
  std::string naam_;  // the file's name while it has one; empty while unnamed and after the rename
};

}  // namespace

namespace {

// The atomic save of any content: see BewaarBytes.
BestandsFout BewaarMet(const Schrijver& schrijf, const fs::path& pad) {
  if (pad.empty()) return Fout(pad, Handeling::Opslaan, "geen bestandsnaam");

  std::string doel = pad.string();
  mode_t modus = 0;
  bool bestaat = false;
  struct stat st;
  if (::stat(doel.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Fout(pad, Handeling::Opslaan, Reden(EISDIR, Handeling::Opslaan));
    if (!S_ISREG(st.st_mode)) return SchrijfDirect(schrijf, pad);
    // A file the user may not write is not replaced behind his back. Neither is one without
    // any write permission, even for root, who may write anything: it was protected on purpose.
    if (::faccessat(AT_FDCWD, doel.c_str(), W_OK, AT_EACCESS) != 0) {
      if (errno == EROFS) return Fout(pad, Handeling::Opslaan, Reden(EROFS, Handeling::Opslaan));
      return Fout(pad, Handeling::Opslaan, "het bestand is alleen-lezen");
    }
    if ((st.st_mode & 0222) == 0) return Fout(pad, Handeling::Opslaan, "het bestand is alleen-lezen");
    bestaat = true;
    modus = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Fout(pad, Handeling::Opslaan, Reden(errno, Handeling::Opslaan));
  } else {
    // umask can only be read by setting it; the program has one thread that creates files.
    const mode_t masker = ::umask(0);
    ::umask(masker);
    modus = 0666 & ~masker;
  }
  // The temporary file must lie beside the file that is replaced, not beside a link to it.
  if (int fout = VolgKoppelingen(doel)) return Fout(pad, Handeling::Opslaan, Reden(fout, Handeling::Opslaan));

  const std::string map = Map(doel);
  auto mislukt = [&pad](int fout) { return Fout(pad, Handeling::Opslaan, Reden(fout, Handeling::Opslaan)); };
  TijdelijkBestand tijdelijk;
  if (int fout = tijdelijk.Open(map, Bestandsnaamdeel(doel))) {
    // The file could be written, the folder cannot: the folder is what the user must change.
    if (fout == EACCES || fout == EPERM) return Fout(pad, Handeling::Opslaan, GeenSchrijfrecht(map));
    return mislukt(fout);
  }
  const int fd = tijdelijk.fd();

  // Owner first: changing it may clear set-id bits that fchmod then restores. Both may fail
  // (a file system without owners, a user who may not give files away); the content matters
  // more, so their results are not checked.
  int genegeerd = 0;
  if (bestaat && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()))
    genegeerd |= ::fchown(fd, st.st_uid, st.st_gid);
  genegeerd |= ::fchmod(fd, modus);
  static_cast<void>(genegeerd);

  if (int fout = schrijf(fd)) return mislukt(fout);
  if (::fsync(fd) != 0 && errno != EINVAL) return mislukt(errno);
  if (int fout = tijdelijk.VervangDoel(doel)) return mislukt(fout);

  // Make the rename itself durable; a folder that cannot be synced changes nothing.
  Descriptor m(::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (m.fd >= 0) ::fsync(m.fd);
  return {};
}

}  // namespace

BestandsFout BewaarBytes(std::string_view bytes, const fs::path& pad) {
  return BewaarMet([bytes](int fd) { return SchrijfAlles(fd, bytes); }, pad);
}

BestandsFout Bewaar(const Werkbestand& wb, const fs::path& pad) {
  try {
    if (wb.codering != Codering::Bytes && wb.codering != Codering::Utf8Bom) {
      const std::string bytes = NaarBytes(wb);  // UTF-16 files are small and rare
      return BewaarBytes(bytes, pad);
    }
    // Runs of lines that stand unchanged in the loaded file, each followed by its CR LF there,
    // go out from the file's own bytes: for an untouched CR LF file that is one write of the
    // whole file, without a copy. Other lines go through one buffer of a megabyte; no second
    // copy of the whole file is ever made.
    return BewaarMet(
        [&wb](int fd) {
          constexpr std::size_t kBuffer = std::size_t{1} << 20;
          std::unique_ptr<char[]> buffer(new char[kBuffer]);
          char* const buf = buffer.get();
          std::size_t vol = 0;
          std::size_t sindsStart = 0;
          auto legeg = [&]() {
            int fout = vol ? SchrijfAlles(fd, std::string_view(buf, vol)) : 0;
            if ((sindsStart += vol) >= kStartNa) {
              StartSchrijven(fd);
              sindsStart = 0;
            }
            vol = 0;
            return fout;
          };
          auto voegToe = [&](const char* p, std::size_t n) {
            if (vol + n > kBuffer) {
              if (int fout = legeg()) return fout;
              if (n > kBuffer / 4) return SchrijfAlles(fd, std::string_view(p, n));  // as it is
            }
            std::memcpy(buf + vol, p, n);
            vol += n;
            return 0;
          };
          if (wb.codering == Codering::Utf8Bom) voegToe(kUtf8Bom.data(), kUtf8Bom.size());
          const char* reeksBegin = nullptr;
          const char* reeksEind = nullptr;
          const char* grens = nullptr;  // the end of the loaded bytes the run lies in
          for (std::string_view regel : wb.Regels()) {
            const char* p = regel.data();
            const char* e = p + regel.size();
            if (p == reeksEind && e + 2 <= grens && e[0] == '\r' && e[1] == '\n') {
              reeksEind = e + 2;
              continue;
            }
            if (reeksBegin) {
              if (int fout = voegToe(reeksBegin, static_cast<std::size_t>(reeksEind - reeksBegin)))
                return fout;
              reeksBegin = reeksEind = nullptr;
            }
            if ((grens = wb.GenomenTot(p, e + 2)) && e[0] == '\r' && e[1] == '\n') {
              reeksBegin = p;
              reeksEind = e + 2;
              continue;
            }
            if (int fout = voegToe(p, regel.size())) return fout;
            if (int fout = voegToe("\r\n", 2)) return fout;
          }
          if (reeksBegin) {
            if (int fout = voegToe(reeksBegin, static_cast<std::size_t>(reeksEind - reeksBegin))) return fout;
          }
          return legeg();
        },
        pad);
  } catch (const std::bad_alloc&) {
    return Fout(pad, Handeling::Opslaan, "te weinig geheugen");
  } catch (const std::length_error&) {
    return Fout(pad, Handeling::Opslaan, "te weinig geheugen");
  }
}

#endif

}  // namespace plovena
