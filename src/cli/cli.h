#pragma once

// The batch front end: one session as the user would run it in the main window, driven by the
// arguments instead of the mouse.

#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "commands/opdrachten.h"

namespace plovena {

// Exit statuses.
inline constexpr int kCliGelukt = 0;
inline constexpr int kCliGeweigerd = 1;  // a command refused or stopped, or the check found errors
inline constexpr int kCliGebruik = 2;    // wrong arguments: nothing run, nothing written
inline constexpr int kCliBestand = 3;    // the input cannot be opened or the output not written

// The parsed arguments.
struct CliAanroep {
  std::string invoer;
  std::optional<std::string> uitvoer;   // "-": standard output
  std::optional<std::string> verschil;  // --diff: the changes as a unified diff ("-": standard output)
  std::optional<std::string> tags;
  std::optional<std::string> soort;  // --soort: the kinds of finding, "code,code"
  std::optional<std::string> met;  // --met: the other file of vergelijken
  std::vector<std::string> keuzes;   // --keuze, each "code=keuze"
  std::vector<std::string> opdrachten;
};

// Parses the arguments (without the program name). Returns the reason of a usage error, or an
// empty text when the call is sound: every command name is known, tags-verwijderen has
// --tags, vergelijken --met, every code of --soort names a kind of finding, and every --keuze
// names a kind, one of its choices, and (with --soort) one of those kinds.
std::string LeesAanroep(const std::vector<std::string>& args, CliAanroep& aanroep);

// The short usage text, ending in "\n".
std::string Gebruikstekst();

// A message as the terminal shows it: every LF CR pair becomes "\n", and the text ends in "\n".
void SchrijfBericht(std::ostream& uit, std::string_view tekst);

// What the call's options hand every command of the session.
struct Sessieopties {
  std::string tags;     // --tags
  std::string soorten;  // --soort: the kinds of finding, "code,code"; empty: all
  std::optional<std::string> met;  // --met: the other file of vergelijken
  std::vector<std::string> keuzes;  // --keuze, each "code=keuze": the repair's choice for a kind
  bool zichtbaar = false;  // reports show their control characters as \x1b (a terminal)
};

// Runs one command of the table on t as the main window would with every question answered
// from the CLI entry, and prints its text to tekstUit (unexpected failures and a file that
// cannot be read to fouten). Returns the exit status it leads to: kCliGelukt, kCliGeweigerd when
// the command refused or stopped on an error (or its output failed), kCliBestand when a file it
// reads (vergelijken's --met) could not be read.
int VoerOpdrachtUit(const Opdracht& opdracht, const CliNaam& variant, Toestand& t, const Sessieopties& opties,
                    std::ostream& tekstUit, std::ostream& fouten);

// Which of standard output and standard error is a terminal. The reports quote the document's
// lines, whose escape sequences could steer a terminal: there they show their control
// characters as \x1b, as ls shows a name; a file or a pipe gets the exact bytes.
struct Terminals {
  bool uit = false;
  bool fout = false;
};

// The whole program: args without the program name; out is standard output (also for "-o -"),
// err standard error. Returns the exit status. When out or err fails, the session stops at once
// (no later command, no save) with kCliBestand and without a message: the caller knows why.
int VoerCliUit(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               Terminals terminals = {});

// Standard output or standard error as plovena-cli writes them: through a buffer of its own
// straight to the descriptor, keeping the error of the first write that failed, so that a full
// disk or a closed pipe is known for what it is. Later writes are refused.
class Kanaal final : public std::streambuf {
 public:
  Kanaal(int fd, std::size_t buffer);
  ~Kanaal() override;
  Kanaal(const Kanaal&) = delete;
  Kanaal& operator=(const Kanaal&) = delete;
  int Fout() const { return fout_; }  // the errno of the first failed write; 0 while none

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool Leeg();  // writes out what the buffer holds
  int fd_;
  std::string buffer_;
  int fout_ = 0;
};

// The exit status after a session on these two channels: status itself while both could be
// written. A closed pipe ends the program as it ends other tools (SIGPIPE), quietly; any other
// failure is said on standard error where it can be, and gives kCliBestand.
int Eindstatus(int status, const Kanaal& out, const Kanaal& err);

}  // namespace plovena
