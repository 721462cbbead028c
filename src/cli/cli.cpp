#include "cli/cli.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cwctype>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>
#include <variant>

#include "commands/correct/herstellen.h"
#include "commands/inspect/controle.h"
#include "commands/remove/verwijderen.h"
#include "document/bronprogramma.h"
#include "document/tekenset.h"
#include "document/verschil.h"
#include "document/werkbestand.h"
#include "document/zichtbaar.h"

namespace plovena {

namespace {

namespace fs = std::filesystem;

// The CLI name that removes the tags of --tags.
std::string_view TagsVerwijderenNaam() {
  for (const auto& o : Opdrachten())
    for (const auto& c : o.cli)
      if (c.modus == CliModus::TagsVerwijderen) return c.naam;
  return {};
}

bool IsOptie(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

// Thrown out of a walk whose report cannot be written; the session then ends (VoerCliUit).
struct UitvoerMislukt : std::exception {};

// The front end's part of a command: the questions, the bar and the tag choice.
class CliOmgeving final : public Omgeving {
 public:
  CliOmgeving(const CliNaam& variant, const Sessieopties& opties, std::ostream& uit)
      : variant_(variant), opties_(opties), uit_(uit) {}

  bool Bevestig(const std::string&) override { return variant_.antwoord; }
  Voortgang& Balk() override { return balk_; }

  Resultaat KiesTags(Toestand& t, std::vector<std::string> tags) override {
    keuzeGemaakt_ = true;
    if (variant_.modus == CliModus::TagsVerwijderen) {
      // The dialog's "Verwijderen" after "Laatst gebruikt" with the --tags text.
      return VerwijderingUitvoeren(t, *this, tags, CliSelectie(tags, opties_.tags));
    }
    // tags-lijst, and any other command that offers tags: the dialog's entries, one per line.
    Regellijst lijst;
    for (const auto& tag : tags) lijst.VoegToe(tag);
    return Resultaat::Rapport(std::move(lijst), "");
  }

  // vergelijken's other file: --met.
  std::optional<std::string> AnderBestand(const Toestand&) override { return opties_.met; }

  // Reports are printed as they are made, each line followed by "\n", through one buffer of a
  // megabyte: a stream call per line would cost more than making the line. What is buffered
  // goes out before anything else is printed (Leeg), at the latest when the command ends.
  ~CliOmgeving() override { Schrijf(); }
  bool StroomtRapport() const override { return true; }
  void RapportRegel(std::string_view regel) override {
    if (buffer_.size() + regel.size() + 1 > kBuffer) {
      Leeg();
      if (buffer_.capacity() < kBuffer) buffer_.reserve(kBuffer);
    }
    if (opties_.zichtbaar)
      VoegZichtbaarToe(buffer_, regel);
    else
      buffer_ += regel;
    buffer_ += '\n';
  }
  // Output that fails ends the walk instead of making the rest of a report for nothing.
  void Leeg() {
    Schrijf();
    if (!uit_) throw UitvoerMislukt();
  }
  // What is buffered, without a verdict: for the paths that report the failure themselves.
  void Schrijf() noexcept {
    if (buffer_.empty()) return;
    uit_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

  bool KeuzeGemaakt() const { return keuzeGemaakt_; }
  std::string_view GekozenSoorten() const override { return opties_.soorten; }
  // The rows as --soort left them; each --keuze picks its kind's choice and switches it on.
  bool KiesHerstel(std::vector<Herstelrij>& rijen) override {
    for (const std::string& k : opties_.keuzes) {
      BevindingSoort soort;
      std::size_t keuze;
      std::string fout;
      if (!LeesKeuze(k, soort, keuze, fout)) continue;  // refused before the session began
      for (Herstelrij& r : rijen) {
        if (r.soort != soort) continue;
        r.aan = true;
        r.keuze = keuze;
      }
    }
    return true;
  }

 private:
  const CliNaam& variant_;
  const Sessieopties& opties_;
  std::ostream& uit_;
  GeenVoortgang balk_;
  bool keuzeGemaakt_ = false;
  static constexpr std::size_t kBuffer = std::size_t{1} << 20;
  std::string buffer_;
};

void SchrijfResultaat(std::ostream& uit, const Resultaat& r, bool zichtbaar) {
  switch (r.soort) {
    case Resultaat::Soort::Niets:
      break;
    case Resultaat::Soort::Bericht:
      SchrijfBericht(uit, r.tekst);
      break;
    case Resultaat::Soort::Rapport:
      for (std::size_t i = 0; i < r.rapport.Count(); ++i) {
        if (zichtbaar)
          uit << Zichtbaar(r.rapport[i]) << '\n';
        else
          uit << r.rapport[i] << '\n';
      }
      break;
  }
}

// Opens the input as the open command does; an empty text when it went well.
std::string Open(const std::string& invoer, Toestand& t) {
  t.inputbestandsnaam = invoer;
  // A name that cannot be looked at for another reason (a loop of links, no permission on a
  // folder on the way) is left to Laad, whose text names the reason.
  std::error_code ec;
  if (Ontbreekt(PadVan(invoer)) || fs::is_directory(PadVan(invoer), ec)) {
    // The window's text, with the name the window shows in its dialog.
    return "Het opgegeven bestand bestaat niet! (\"" + Zichtbaar(invoer) + "\")";
  }
  Werkbestand wb;
  try {
    if (BestandsFout f = Laad(PadVan(invoer), wb)) return f.tekst;
  } catch (const std::bad_alloc&) {
    return "Onvoldoende geheugen om het bestand " + Zichtbaar(invoer) + " in te lezen.";
  }
  t.werkbestand = std::move(wb);
  t.bestandIngelezen = true;
  return {};
}

// Saves as the save command does, or writes the bytes to standard output for "-".
std::string Sla(const Werkbestand& wb, const std::string& uitvoer, std::ostream& out) {
  try {
    if (uitvoer == "-") {
      const std::string bytes = NaarBytes(wb);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      out.flush();
      if (!out) return "Het werkbestand kan niet naar de standaarduitvoer worden geschreven.";
      return {};
    }
    if (BestandsFout f = Bewaar(wb, PadVan(uitvoer))) return f.tekst;
  } catch (const std::bad_alloc&) {
    return "Onvoldoende geheugen om het bestand " + Zichtbaar(uitvoer) + " op te slaan.";
  }
  return {};
}

// Where a write to the name would land: the path made absolute and normal, every link on the way
// followed, also one whose target does not exist yet (a save through it creates that target).
// A name that does not exist is kept as the normal form of what remains, so "d/../a.ged",
// "./a.ged" and "/x/a.ged" are one name before anything is written.
fs::path Bestemming(const std::string& naam) {
  std::error_code ec;
  fs::path pad = fs::absolute(PadVan(naam), ec);
  if (ec) return PadVan(naam).lexically_normal();
  for (int stap = 0; stap < 40; ++stap) {  // as many links as the system follows
    fs::path heel = fs::weakly_canonical(pad, ec);
    if (ec) return pad.lexically_normal();
    pad = heel.lexically_normal();
    // weakly_canonical keeps a dangling link as it is: it points to no file yet.
    if (!fs::is_symlink(fs::symlink_status(pad, ec))) break;
    const fs::path doel = fs::read_symlink(pad, ec);
    if (ec) break;
    pad = doel.is_absolute() ? doel : pad.parent_path() / doel;
  }
  return pad;
}

#ifdef _WIN32
// Windows names a file in any case.
bool ZelfdePad(const fs::path& a, const fs::path& b) {
  const std::wstring &x = a.native(), &y = b.native();
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(),
                                            [](wchar_t p, wchar_t q) { return towlower(p) == towlower(q); });
}
#else
bool ZelfdePad(const fs::path& a, const fs::path& b) { return a == b; }
#endif

// Whether two names lead to one file: the same file found on disk (through links too), or, where
// one does not exist yet, the same place once made whole.
bool ZelfdeBestand(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(PadVan(a), PadVan(b), ec)) return true;
  return ZelfdePad(Bestemming(a), Bestemming(b));
}

// Writes the changes since the open as a unified diff under the input's file name (the file
// is written whether or not anything changed: empty then), or to standard output for "-".
std::string SchrijfVerschilNaar(const Toestand& t, const std::string& doel, std::ostream& out) {
  try {
    const std::string tekst = VerschilTekst(t.werkbestand, Bestandsnaamdeel(t.inputbestandsnaam),
                                            CoderingsWijziging(t.werkbestand));
    if (doel == "-") {
      out.write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
      out.flush();
      if (!out) return "De wijzigingen kunnen niet naar de standaarduitvoer worden geschreven.";
      return {};
    }
    if (BestandsFout f = BewaarBytes(tekst, PadVan(doel))) return f.tekst;
  } catch (const std::bad_alloc&) {
    return "Onvoldoende geheugen om de wijzigingen in " + Zichtbaar(doel) + " op te slaan.";
  }
  return {};
}

}  // namespace

std::string LeesAanroep(const std::vector<std::string>& args, CliAanroep& aanroep) {
  CliAanroep a;
  bool invoerGezien = false;
  bool optiesVoorbij = false;  // after "--" every argument is a name
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!optiesVoorbij && arg == "--") {
      optiesVoorbij = true;
    } else if (!optiesVoorbij && arg == "--keuze") {
      if (i + 1 >= args.size() || IsOptie(args[i + 1])) return "Optie " + arg + " zonder waarde.";
      a.keuzes.push_back(args[++i]);
    } else if (!optiesVoorbij && (arg == "-o" || arg == "--tags" || arg == "--diff" || arg == "--soort")) {
      // The next argument is the value, unless it is itself an option ("-" alone is a value).
      if (i + 1 >= args.size() || IsOptie(args[i + 1])) return "Optie " + arg + " zonder waarde.";
      (arg == "-o" ? a.uitvoer : arg == "--tags" ? a.tags : arg == "--soort" ? a.soort : a.verschil) = args[++i];
    } else if (!optiesVoorbij && arg == "--met") {
      if (i + 1 >= args.size() || IsOptie(args[i + 1])) return "Optie " + arg + " zonder waarde.";
      a.met = args[++i];
    } else if (!optiesVoorbij && IsOptie(arg)) {
      return "Onbekende optie: " + Zichtbaar(arg);
    } else if (!invoerGezien) {
      // "-" alone is a name like any other: an input file of that name.
      a.invoer = arg;
      invoerGezien = true;
    } else {
      a.opdrachten.push_back(arg);
    }
  }
  if (!invoerGezien) return "Geen invoerbestand opgegeven.";
  if (a.uitvoer == "-" && a.verschil == "-")
    return "-o - en --diff - kunnen niet samen naar de standaarduitvoer.";
  if (a.opdrachten.empty()) return "Geen opdracht opgegeven.";
  Soortkeuze soorten = AlleSoorten();
  if (a.soort) {
    std::string onbekend;
    if (!LeesSoortkeuze(*a.soort, soorten, onbekend)) return "Onbekende soort bij --soort: " + onbekend;
  }
  for (const std::string& k : a.keuzes) {
    BevindingSoort soort;
    std::size_t keuze;
    std::string fout;
    if (!LeesKeuze(k, soort, keuze, fout)) return fout;
    if (!soorten[static_cast<std::size_t>(soort)])
      return "--keuze " + Zichtbaar(k) + " noemt een soort die --soort niet noemt.";
  }
  for (const auto& naam : a.opdrachten) {
    const CliNaam* variant = nullptr;
    if (!ZoekCliOpdracht(naam, &variant)) return "Onbekende opdracht: " + Zichtbaar(naam);
    if (variant->modus == CliModus::TagsVerwijderen && !a.tags)
      return "De opdracht " + naam + " vraagt --tags \"TAG TAG ...\".";
    if (variant->anderBestand && !a.met) return "De opdracht " + naam + " vraagt --met ANDER.";
  }
  aanroep = std::move(a);
  return {};
}

std::string Gebruikstekst() {
  std::string t =
      "Gebruik: plovena-cli [-o UITVOER] [--diff VERSCHIL] [--tags \"TAG TAG ...\"] [--soort CODE,...] [--keuze CODE=KEUZE ...]\n"
      "       [--met ANDER] [--] INVOER OPDRACHT [OPDRACHT ...]\n"
      "  -o UITVOER       het werkbestand na de laatste opdracht opslaan (\"-\": naar de standaarduitvoer)\n"
      "  --diff VERSCHIL  de wijzigingen sinds het openen als unified diff opslaan (\"-\": naar de\n"
      "                   standaarduitvoer); zonder -o een proefrit die verder niets schrijft\n"
      "  --tags ...       de tags voor ";
  t += TagsVerwijderenNaam();
  t += "\n"
       "  --soort CODE,... alleen deze soorten bevindingen (zie de help bij Bestand controleren)\n"
       "  --met ANDER      het andere bestand voor vergelijken\n"
       "  --keuze CODE=KEUZE  bij herstellen deze keuze voor een soort (herhaalbaar)\n"
       "  --               einde van de opties: wat volgt is een naam, ook als het met - begint\n"
       "Opdrachten:";
  std::size_t kolom = t.size() - t.rfind('\n') - 1;
  auto voegToe = [&](std::string_view naam) {
    if (kolom + 1 + naam.size() > 96) {
      t += "\n ";
      kolom = 1;
    }
    t += ' ';
    t += naam;
    kolom += 1 + naam.size();
  };
  for (const auto& o : Opdrachten()) {
    for (const auto& c : o.cli) voegToe(c.naam);
  }
  t += '\n';
  return t;
}

void SchrijfBericht(std::ostream& uit, std::string_view tekst) {
  std::string s;
  s.reserve(tekst.size() + 1);
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    s += tekst[i];
    if (tekst[i] == '\n' && i + 1 < tekst.size() && tekst[i + 1] == '\r') ++i;
  }
  if (s.empty() || s.back() != '\n') s += '\n';
  uit << s;
}

int VoerOpdrachtUit(const Opdracht& opdracht, const CliNaam& variant, Toestand& t, const Sessieopties& opties,
                    std::ostream& tekstUit, std::ostream& fouten) {
  const std::string naam(variant.naam);
  if (!opdracht.uitvoering) {
    fouten << "De opdracht " << naam << " kan in plovena-cli niet worden uitgevoerd.\n";
    return kCliGeweigerd;
  }
  // As in the window, an unexpected error ends the command only: the document goes back to
  // what it was before it, the error is reported and the session goes on with the next command.
  CliOmgeving omgeving(variant, opties, tekstUit);
  auto afloop = VoerUitOfHerstel(opdracht.uitvoering, t, omgeving);
  if (const Resultaat* r = std::get_if<Resultaat>(&afloop)) {
    try {
      omgeving.Leeg();
      if (r->bestandsFout) {
        // As an input that cannot be read: the message on standard error.
        SchrijfBericht(fouten, r->tekst);
        return kCliBestand;
      }
      SchrijfResultaat(tekstUit, *r, opties.zichtbaar);
    } catch (const UitvoerMislukt&) {
      return kCliGeweigerd;  // the output failed, not the command: the session ends on that
    } catch (const std::bad_alloc&) {
      fouten << "Onvoldoende geheugen: de opdracht " << naam << " is afgebroken.\n";
      return kCliGeweigerd;
    }
    // Without a choice the collection found no tag to offer: its message is the refusal.
    const bool zonderKeuze = variant.modus != CliModus::Gewoon && !omgeving.KeuzeGemaakt();
    return r->geweigerd || r->foutenGevonden || zonderKeuze ? kCliGeweigerd : kCliGelukt;
  }
  const Afbreking& a = std::get<Afbreking>(afloop);
  omgeving.Schrijf();  // the part of the report made before the failure comes before its message
  if (!tekstUit.flush()) return kCliGeweigerd;  // the output failed, not the command: the session ends
  switch (a.oorzaak) {
    case Afbreking::Oorzaak::Document:
      SchrijfBericht(tekstUit, a.tekst);
      break;
    case Afbreking::Oorzaak::Geheugen:
      fouten << "Onvoldoende geheugen: de opdracht " << naam << " is afgebroken.\n";
      break;
    case Afbreking::Oorzaak::Onverwacht:
      if (a.tekst.empty()) {
        fouten << "Onverwachte fout in de opdracht " << naam << ".\n";
      } else {
        fouten << "Onverwachte fout in de opdracht " << naam << ": ";
        SchrijfBericht(fouten, a.tekst);
      }
      break;
  }
  return kCliGeweigerd;
}

int VoerCliUit(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               Terminals terminals) {
  CliAanroep a;
  std::string fout = LeesAanroep(args, a);
  // A diff written over the input or over the saved document would lose that file without a
  // word; nobody asks for that on purpose, so the call is refused before anything is read.
  if (fout.empty() && a.verschil && *a.verschil != "-") {
    if (ZelfdeBestand(*a.verschil, a.invoer))
      fout = "--diff kan niet naar het invoerbestand.";
    else if (a.uitvoer && *a.uitvoer != "-" && ZelfdeBestand(*a.verschil, *a.uitvoer))
      fout = "-o en --diff kunnen niet naar hetzelfde bestand.";
  }
  if (!fout.empty()) {
    err << "plovena-cli: " << fout << '\n' << Gebruikstekst();
    return kCliGebruik;
  }

  Toestand t;
  if (std::string fout = Open(a.invoer, t); !fout.empty()) {
    SchrijfBericht(err, fout);
    return kCliBestand;
  }
  // As after an open in the main window: the detection runs once, here, whether or not its
  // message is asked for.
  Bronprogrammainfo info =
      Bestandsinformatie(t.werkbestand, t.inputbestandsnaam, KiesTekenset(t.werkbestand));
  t.bronprogramma = std::move(info.bronprogramma);
  t.bestandsinformatie = std::move(info.tekst);

  // With the document or the diff on standard output the texts go to standard error.
  const bool naarFout = a.uitvoer == "-" || a.verschil == "-";
  std::ostream& tekstUit = naarFout ? err : out;
  Sessieopties opties;
  opties.tags = a.tags.value_or("");
  opties.soorten = a.soort.value_or("");
  opties.zichtbaar = naarFout ? terminals.fout : terminals.uit;
  opties.met = a.met;
  opties.keuzes = a.keuzes;
  // Output that cannot be written ends the session: what follows could not be read either, and
  // no document is saved whose reports were lost. The caller tells why (see Kanaal).
  auto uitvoerMislukt = [&] { return !out.flush() || !err.flush(); };
  int status = kCliGelukt;
  for (const auto& naam : a.opdrachten) {
    const CliNaam* variant = nullptr;
    const Opdracht* opdracht = ZoekCliOpdracht(naam, &variant);
    // A file that cannot be read outweighs a refusal, before or after it.
    status = std::max(status, VoerOpdrachtUit(*opdracht, *variant, t, opties, tekstUit, err));
    if (uitvoerMislukt()) return kCliBestand;
  }

  if (a.uitvoer) {
    std::string fout = Sla(t.werkbestand, *a.uitvoer, out);
    if (uitvoerMislukt()) return kCliBestand;
    if (!fout.empty()) {
      SchrijfBericht(err, fout);
      return kCliBestand;
    }
  }
  if (a.verschil) {
    if (std::string fout = SchrijfVerschilNaar(t, *a.verschil, out); !fout.empty()) {
      SchrijfBericht(err, fout);
      return kCliBestand;
    }
  }
  return status;
}

Kanaal::Kanaal(int fd, std::size_t buffer) : fd_(fd), buffer_(buffer > 0 ? buffer : 1, '\0') {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

Kanaal::~Kanaal() { Leeg(); }

bool Kanaal::Leeg() {
  const char* p = pbase();
  std::size_t over = static_cast<std::size_t>(pptr() - pbase());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  if (fout_ != 0) return false;
  while (over > 0) {
    const ssize_t n = ::write(fd_, p, over);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fout_ = n < 0 ? errno : ENOSPC;
      return false;
    }
    p += n;
    over -= static_cast<std::size_t>(n);
  }
  return true;
}

Kanaal::int_type Kanaal::overflow(int_type c) {
  if (!Leeg()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize Kanaal::xsputn(const char* s, std::streamsize n) {
  if (fout_ != 0) return 0;
  std::streamsize gedaan = 0;
  while (gedaan < n) {
    if (pptr() == epptr() && !Leeg()) break;
    const std::streamsize stuk = std::min<std::streamsize>(n - gedaan, epptr() - pptr());
    std::memcpy(pptr(), s + gedaan, static_cast<std::size_t>(stuk));
    pbump(static_cast<int>(stuk));
    gedaan += stuk;
  }
  return gedaan;
}

int Kanaal::sync() { return Leeg() ? 0 : -1; }

int Eindstatus(int status, const Kanaal& out, const Kanaal& err) {
  if (out.Fout() == EPIPE || err.Fout() == EPIPE) {
#ifndef _WIN32
    // The reader has gone (SIGPIPE was ignored, so the write said EPIPE): end as the signal
    // would have ended the program.
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pijp;
    sigemptyset(&pijp);
    sigaddset(&pijp, SIGPIPE);
    ::sigprocmask(SIG_UNBLOCK, &pijp, nullptr);
    std::raise(SIGPIPE);
#endif
    return kCliBestand;  // quietly: a reader that went away wanted no more
  }
  if (out.Fout() != 0) {
    const std::string melding =
        "plovena-cli: Kan de standaarduitvoer niet schrijven: " + Schrijfreden(out.Fout()) + ".\n";
    if (err.Fout() == 0) {
      const ssize_t genegeerd = ::write(STDERR_FILENO, melding.data(), melding.size());
      static_cast<void>(genegeerd);
    }
    return kCliBestand;
  }
  if (err.Fout() != 0) return kCliBestand;  // nowhere left to say so
  return status;
}

}  // namespace plovena
