#pragma once

// The real plovena-cli in a child process of its own: with its output in files, optionally with
// a limit on its address space or as the user nobody, so that a test can make it run out of
// memory or lose a permission without touching the test itself.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tijdelijkemap.h"

namespace plovena::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMetAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kMetAsan = true;
#else
inline constexpr bool kMetAsan = false;
#endif
#else
inline constexpr bool kMetAsan = false;
#endif

inline constexpr uid_t kNobody = 65534;

struct Afloop {
  int status = -1;  // exit status; -1 when the program did not exit by itself
  int signaal = 0;  // the signal that ended it, if any
  std::string out;
  std::string err;
};

struct Startopties {
  std::optional<rlim_t> adresruimte;  // RLIMIT_AS in bytes
  bool alsNobody = false;             // drop root to nobody before the start
  std::string standaarduitvoer;       // a file to open as standard output, such as /dev/full
  bool geslotenPijp = false;          // standard output a pipe whose reader has gone
  bool negeerPijpsignaal = false;     // start with SIGPIPE ignored, as some shells and services do
};
inline Startopties AlsNobody(bool ja) {
  Startopties s;
  s.alsNobody = ja;
  return s;
}
inline Startopties MetAdresruimte(rlim_t bytes) {
  Startopties s;
  s.adresruimte = bytes;
  return s;
}

// Runs plovena-cli with args; stdout and stderr go to files in map.
inline Afloop StartCli(const std::vector<std::string>& args, const fs::path& map, Startopties opties = {}) {
  const fs::path out = map / ".stdout", err = map / ".stderr";
  std::vector<std::string> argv{PLOVENA_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> c;
  for (auto& a : argv) c.push_back(a.data());
  c.push_back(nullptr);

  int pijp[2] = {-1, -1};
  if (opties.geslotenPijp) {
    if (::pipe(pijp) != 0) return {};
    ::close(pijp[0]);  // nobody reads: the first write meets a closed pipe
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!opties.standaarduitvoer.empty()) o = ::open(opties.standaarduitvoer.c_str(), O_WRONLY);
    if (opties.geslotenPijp) o = pijp[1];
    ::signal(SIGPIPE, opties.negeerPijpsignaal ? SIG_IGN : SIG_DFL);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int i = ::open("/dev/null", O_RDONLY);
    if (o < 0 || e < 0 || i < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::dup2(i, 0) < 0) ::_exit(126);
    if (opties.alsNobody &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(126);
    if (opties.adresruimte) {
      const rlimit r{*opties.adresruimte, *opties.adresruimte};
      if (::setrlimit(RLIMIT_AS, &r) != 0) ::_exit(126);
    }
    ::execv(c[0], c.data());
    ::_exit(127);
  }
  if (opties.geslotenPijp) ::close(pijp[1]);
  Afloop a;
  int s = 0;
  if (pid < 0 || ::waitpid(pid, &s, 0) != pid) return a;
  if (WIFEXITED(s)) a.status = WEXITSTATUS(s);
  if (WIFSIGNALED(s)) a.signaal = WTERMSIG(s);
  a.out = LeesBytes(out);
  a.err = LeesBytes(err);
  std::error_code ec;
  fs::remove(out, ec);
  fs::remove(err, ec);
  return a;
}

inline bool IsRoot() { return ::geteuid() == 0; }

// Whether the user nobody may start plovena-cli: not when the build lies in a folder only its
// owner may enter (a checkout in root's home). The rows run as nobody are then left out.
inline bool NobodyKanStarten() {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(1);
    ::_exit(::access(PLOVENA_CLI_PATH, X_OK) == 0 ? 0 : 1);
  }
  int s = 0;
  return pid > 0 && ::waitpid(pid, &s, 0) == pid && WIFEXITED(s) && WEXITSTATUS(s) == 0;
}

using Werkmap = TijdelijkeMap;

}  // namespace plovena::test
