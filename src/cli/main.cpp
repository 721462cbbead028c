#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#endif

namespace {

int Voer(const std::vector<std::string>& args) {
  // Standard error unbuffered in effect, so its messages keep their place among the reports.
  plovena::Kanaal outKanaal(STDOUT_FILENO, std::size_t{1} << 16), errKanaal(STDERR_FILENO, 4096);
  std::ostream out(&outKanaal), err(&errKanaal);
  err.setf(std::ios::unitbuf);
  int status = plovena::kCliGeweigerd;
  try {
    status = plovena::VoerCliUit(args, out, err, {::isatty(STDOUT_FILENO) != 0, ::isatty(STDERR_FILENO) != 0});
  } catch (...) {
    // Only a failure outside the commands (printing itself) can come here.
    err << "plovena-cli: onverwachte fout.\n";
  }
  out.flush();
  err.flush();
  return plovena::Eindstatus(status, outKanaal, errKanaal);
}

}  // namespace

#ifdef _WIN32

namespace {

UINT oudeCodetabel = 0;

std::string Utf8(const wchar_t* w) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string uit(n > 0 ? static_cast<std::size_t>(n) : 1, '\0');
  if (n > 0) ::WideCharToMultiByte(CP_UTF8, 0, w, -1, uit.data(), n, nullptr, nullptr);
  uit.resize(uit.size() - 1);  // without the terminating 0
  return uit;
}

}  // namespace

// The arguments arrive as UTF-16, so every file name reaches the program whatever the ANSI code
// page; inside, as on every system, they are UTF-8. Output is the same bytes as elsewhere: UTF-8
// with LF line ends (binary mode), and the console is switched to UTF-8 for as long as the
// program runs, so that it shows the Dutch texts right.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Utf8(argv[i]));
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  oudeCodetabel = ::GetConsoleOutputCP();
  if (oudeCodetabel != 0 && oudeCodetabel != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
    std::atexit([] { ::SetConsoleOutputCP(oudeCodetabel); });
  return Voer(args);
}

#else

int main(int argc, char** argv) {
  return Voer(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

#endif
