// bench-meten [-n RUNS] [-u STDOUT] -- PROGRAM ARG... [--tegen [-u STDOUT] -- PROGRAM ARG...]
//
// Runs a whole process RUNS times (after one warm-up run that is not counted) and prints one
// line: "median_s min_s max_s peak_rss_kib exit_status median_cpu_s". Wall time is taken around
// fork and wait; the child's peak resident set and its CPU time (user + system) come from wait4
// (the figures /usr/bin/time -v reports). On a shared machine the CPU time is the steadier figure.
// The child's standard output goes to STDOUT (default /dev/null), standard error to /dev/null.
//
// With --tegen a second program is timed side by side with the first: the runs alternate in
// pairs (A B, then B A, ...), so that a change in the machine's load falls on both alike. One
// line is printed per program, the first program's first.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Meting {
  double seconden;
  long piekKib;
  int status;
  double cpu;
};

double Seconden(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double Mediaan(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

Meting EenKeer(char** argv, const char* uitvoer) {
  auto begin = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(3);
  }
  if (pid == 0) {
    int uit = open(uitvoer, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int niets = open("/dev/null", O_WRONLY);
    if (uit < 0 || niets < 0) _exit(126);
    dup2(uit, 1);
    dup2(niets, 2);
    execvp(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  rusage gebruik{};
  while (wait4(pid, &status, 0, &gebruik) < 0) {
    if (errno != EINTR) {
      std::perror("wait4");
      std::exit(3);
    }
  }
  auto eind = std::chrono::steady_clock::now();
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return {std::chrono::duration<double>(eind - begin).count(), gebruik.ru_maxrss, code,
          Seconden(gebruik.ru_utime) + Seconden(gebruik.ru_stime)};
}

}  // namespace

namespace {

struct Programma {
  char** argv = nullptr;
  const char* uitvoer = "/dev/null";
  std::vector<double> tijden, cpu;
  long piek = 0;
  int status = 0;

  void Meet() {
    Meting m = EenKeer(argv, uitvoer);
    tijden.push_back(m.seconden);
    cpu.push_back(m.cpu);
    piek = std::max(piek, m.piekKib);
    status = std::max(status, m.status);
  }
  void Druk() const {
    auto [kortst, langst] = std::minmax_element(tijden.begin(), tijden.end());
    std::printf("%.4f %.4f %.4f %ld %d %.4f\n", Mediaan(tijden), *kortst, *langst, piek, status,
                Mediaan(cpu));
  }
};

// Reads "[-u STDOUT] -- PROGRAM ARG..." from argv[i] on, up to a "--tegen" or the end (which
// becomes the program's argv end). Returns the index after it, or 0 on a usage error.
int LeesProgramma(int argc, char** argv, int i, Programma& p) {
  for (; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      ++i;
      break;
    }
    if (std::strcmp(argv[i], "-u") == 0 && i + 1 < argc) {
      p.uitvoer = argv[++i];
    } else {
      return 0;
    }
  }
  if (i >= argc) return 0;
  p.argv = argv + i;
  for (; i < argc; ++i) {
    if (std::strcmp(argv[i], "--tegen") == 0) {
      argv[i] = nullptr;
      return i + 1;
    }
  }
  return argc;
}

}  // namespace

int main(int argc, char** argv) {
  int keren = 5;
  int i = 1;
  if (i + 1 < argc && std::strcmp(argv[i], "-n") == 0) {
    keren = std::atoi(argv[i + 1]);
    i += 2;
  }
  Programma a, b;
  int volgende = keren >= 1 ? LeesProgramma(argc, argv, i, a) : 0;
  const bool paar = volgende > 0 && volgende < argc;
  if (paar) volgende = LeesProgramma(argc, argv, volgende, b);
  if (volgende == 0) {
    std::fprintf(stderr,
                 "gebruik: bench-meten [-n KEREN] [-u STDOUT] -- PROGRAMMA ARG... "
                 "[--tegen [-u STDOUT] -- PROGRAMMA ARG...]\n");
    return 2;
  }

  // Warm-up: page cache, dynamic loader.
  EenKeer(a.argv, a.uitvoer);
  if (paar) EenKeer(b.argv, b.uitvoer);
  for (int k = 0; k < keren; ++k) {
    if (paar && k % 2 == 1) {
      b.Meet();
      a.Meet();
    } else {
      a.Meet();
      if (paar) b.Meet();
    }
  }
  a.Druk();
  if (paar) b.Druk();
  return 0;
}
