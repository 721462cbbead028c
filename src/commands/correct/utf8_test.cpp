#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unicode/ucnv.h>
#endif

#include "commands/correct/testhulp.h"
#include "commands/geschiedenis.h"
#include "document/bronprogramma.h"
#include "document/naarutf8.h"
#include "document/platform.h"
#include "document/tekenset.h"

#include "utf16tekst.h"

namespace plovena::test {
namespace {

using Lijst = std::vector<std::string>;

constexpr std::string_view kVraag = "Het werkbestand omzetten naar UTF-8?";
constexpr std::string_view kTitel = "Voortgang omzetten naar UTF-8";

Werkbestand Met(Werkbestand wb, Codering c) {
  wb.codering = c;
  return wb;
}

struct Omzetting {
  Resultaat resultaat;
  Werkbestand wb;
  NepOmgeving omgeving;
};

Omzetting ZetOm(const Werkbestand& wb) {
  Toestand t;
  t.werkbestand = wb;
  t.bestandIngelezen = true;
  Omzetting o;
  o.resultaat = NaarUtf8Omzetten(t, o.omgeving);
  o.wb = std::move(t.werkbestand);
  return o;
}

TEST(NaarUtf8Omzetten, KopEnRegels) {
  const Werkbestand wb =
      Document(Lijst{"0 HEAD", "1 SOUR X", "1 CHAR ANSEL", "2 VERS ANSI Z39.47-1985", "1 GEDC", "0 @I1@ INDI",
                     "1 NAME Dolor\xE1"
                     "es /VACQU\xE2"
                     "E/",
                     "1 SEX F", "0 TRLR"});
  const Uitkomst u = VoerUit(NaarUtf8Omzetten, wb);
  EXPECT_EQ(u.regels, (Lijst{"0 HEAD", "1 SOUR X", "1 CHAR UTF-8", "1 GEDC", "0 @I1@ INDI",
                             "1 NAME Dolor\xC3\xA8s /VACQU\xC3\x89/", "1 SEX F", "0 TRLR"}));
  VerwachtRoute(u, kVraag, kTitel, "Er zijn 3 regels omgezet naar UTF-8.");
  VerwachtWeigeringNee(NaarUtf8Omzetten, wb);
}

TEST(NaarUtf8Omzetten, KopZonderChar) {
  // No CHAR: the bytes are not UTF-8, so they are read as Windows-1252.
  const Uitkomst u =
      VoerUit(NaarUtf8Omzetten,
              Document(Lijst{"0 HEAD", "1 SOUR X", "2 VERS 1", "0 @I1@ INDI", "1 NAME Le\xF3n", "0 TRLR"}));
  EXPECT_EQ(u.regels, (Lijst{"0 HEAD", "1 SOUR X", "2 VERS 1", "1 CHAR UTF-8", "0 @I1@ INDI",
                             "1 NAME Le\xC3\xB3n", "0 TRLR"}));
  EXPECT_EQ(u.resultaat.tekst, "Er zijn 2 regels omgezet naar UTF-8.");

  // Only a header, already valid UTF-8: only the header changes.
  const Uitkomst kop = VoerUit(NaarUtf8Omzetten, Document(Lijst{"0 HEAD", "1 NOTE Ren\xC3\xA9"}));
  EXPECT_EQ(kop.regels, (Lijst{"0 HEAD", "1 NOTE Ren\xC3\xA9", "1 CHAR UTF-8"}));
  EXPECT_EQ(kop.resultaat.tekst, "Er is 1 regel omgezet naar UTF-8.");
}

// How the converted document is saved: a UTF-8 mark stays, UTF-16 becomes UTF-8 without one,
// and the message says so, though the lines held as UTF-8 need not change.
TEST(NaarUtf8Omzetten, OpslaanAlsUtf8) {
  const Werkbestand ansi = Document(Lijst{"0 HEAD", "1 CHAR ANSI", "1 NOTE caf\xE9"});
  const Omzetting a = ZetOm(ansi);
  EXPECT_EQ(a.wb.codering, Codering::Bytes);
  EXPECT_EQ(NaarBytes(a.wb), "0 HEAD\r\n1 CHAR UTF-8\r\n1 NOTE caf\xC3\xA9\r\n");

  for (Codering c : {Codering::Utf16LeBom, Codering::Utf16BeBom, Codering::Utf16Le, Codering::Utf16Be}) {
    const Omzetting u = ZetOm(Met(Document(Lijst{"0 HEAD", "1 CHAR UNICODE", "1 NOTE caf\xC3\xA9"}), c));
    EXPECT_EQ(u.wb.codering, Codering::Bytes);
    EXPECT_EQ(NaarBytes(u.wb), "0 HEAD\r\n1 CHAR UTF-8\r\n1 NOTE caf\xC3\xA9\r\n");
    const bool le = c == Codering::Utf16LeBom || c == Codering::Utf16Le;
    EXPECT_EQ(u.resultaat.tekst, std::string("De codering is gewijzigd van UTF-16 (") + (le ? "little" : "big") +
                                     "-endian) in UTF-8.\n\rEr is 1 regel omgezet naar UTF-8.");
  }
  const Omzetting geen = ZetOm(Met(Document(Lijst{"0 HEAD", "1 CHAR UTF-8"}), Codering::Utf16LeBom));
  EXPECT_EQ(geen.resultaat.tekst,
            "De codering is gewijzigd van UTF-16 (little-endian) in UTF-8.\n\rEr zijn 0 regels omgezet naar UTF-8.");
}

TEST(NaarUtf8Omzetten, AlUtf8) {
  const Werkbestand gevallen[] = {
      Document(Lijst{"0 HEAD", "1 CHAR UTF-8", "1 NOTE caf\xC3\xA9"}),
      Met(Document(Lijst{"0 HEAD", "1 CHAR ANSI", "1 NOTE caf\xC3\xA9"}), Codering::Utf8Bom),
  };
  for (const Werkbestand& wb : gevallen) {
    const Omzetting o = ZetOm(wb);
    EXPECT_EQ(o.resultaat.soort, Resultaat::Soort::Bericht);
    EXPECT_EQ(o.resultaat.berichtSoort, BerichtSoort::Informatie);
    EXPECT_EQ(o.resultaat.tekst, "Het werkbestand is al UTF-8.");
    EXPECT_TRUE(o.resultaat.zetUit);
    EXPECT_FALSE(o.resultaat.ververs);
    EXPECT_FALSE(o.resultaat.geweigerd);
    EXPECT_TRUE(o.omgeving.vragen.empty());
    EXPECT_TRUE(o.omgeving.balk.toningen.empty());
    EXPECT_EQ(Regels(o.wb), Regels(wb));
    EXPECT_EQ(o.wb.codering, wb.codering);
  }
}

// A file that says UTF-8 (its CHAR line, its mark) but holds bytes that are no UTF-8 is refused as
// any file with bytes without a character, without a question: nothing could be converted.
TEST(NaarUtf8Omzetten, ZegtUtf8MaarIsHetNiet) {
  const Werkbestand gevallen[] = {
      Document(Lijst{"0 HEAD", "1 CHAR UTF-8", "1 NOTE \xFF", "1 NOTE ok", "1 NOTE \xC3"}),
      Met(Document(Lijst{"0 HEAD", "1 CHAR ANSI", "1 NOTE \xE9", "1 NOTE ok", "1 NOTE \xED\xA0\x80"}),
          Codering::Utf8Bom),
  };
  for (const Werkbestand& wb : gevallen) {
    const Omzetting o = ZetOm(wb);
    EXPECT_EQ(o.resultaat.berichtSoort, BerichtSoort::Fout);
    EXPECT_EQ(o.resultaat.tekst,
              "Het werkbestand is niet omgezet naar UTF-8.\n\rEr staan bytes zonder teken in UTF-8 op de regels 3 "
              "en 5.");
    EXPECT_TRUE(o.resultaat.geweigerd);
    EXPECT_FALSE(o.resultaat.zetUit);
    EXPECT_TRUE(o.omgeving.vragen.empty());
    EXPECT_EQ(Regels(o.wb), Regels(wb));
  }
}

// A header naming a one-byte set over bytes that all read as UTF-8 is most likely wrong: the
// question says so first. One byte that is no UTF-8, or none above ASCII, and it does not.
TEST(NaarUtf8Omzetten, KopNoemtEenByteMaarBytesZijnUtf8) {
  struct Geval {
    Werkbestand wb;
    std::string vraag;
  };
  const std::string twijfel =
      "De kop noemt de tekenset Windows-1252 (ANSI), maar alle tekens buiten ASCII vormen geldige UTF-8. "
      "Waarschijnlijk is het bestand al UTF-8 en klopt de regel 1 CHAR niet.\n\rHet werkbestand toch omzetten "
      "naar UTF-8?";
  const Geval gevallen[] = {
      {Document(Lijst{"0 HEAD", "1 CHAR ANSI", "1 NOTE caf\xC3\xA9", "1 NOTE \xE2\x82\xAC 5"}), twijfel},
      {Document(Lijst{"0 HEAD", "1 CHAR ANSI", "1 NOTE caf\xC3\xA9", "1 NOTE caf\xE9"}),
       std::string(kVraag)},
      {Document(Lijst{"0 HEAD", "1 CHAR ANSI", "1 NOTE cafe"}), std::string(kVraag)},
  };
  for (const Geval& g : gevallen) {
    const Omzetting o = ZetOm(g.wb);
    ASSERT_EQ(o.omgeving.vragen.size(), 1u);
    EXPECT_EQ(o.omgeving.vragen[0], g.vraag + "\n\rBij grote bestanden kan dat wel even duren.");
  }
}

// One undo step takes back the lines, the inserted CHAR line and how the file is saved.
TEST(NaarUtf8Omzetten, EenStapOngedaan) {
  for (const Werkbestand& wb :
       {Met(Document(Lijst{"0 HEAD", "1 SOUR X", "0 @I1@ INDI", "1 NAME Ren\xC3\xA9", "0 TRLR"}),
            Codering::Utf16LeBom),
        Document(Lijst{"0 HEAD", "1 CHAR ANSEL", "2 VERS 1985", "3 CONC x",
                       "1 NOTE \xE2"
                       "e",
                       "0 TRLR"})}) {
    Toestand t;
    t.werkbestand = wb;
    t.bestandIngelezen = true;
    Geschiedenis g;
    NepOmgeving o;
    g.Voer(OpdrachtId::NaarUtf8Omzetten, t, [&] { return NaarUtf8Omzetten(t, o); });
    const Lijst na = Regels(t.werkbestand);
    EXPECT_NE(na, Regels(wb));
    EXPECT_EQ(t.werkbestand.codering, Utf8Codering(wb.codering));
    ASSERT_NE(g.MaakOngedaan(t), nullptr);
    EXPECT_EQ(Regels(t.werkbestand), Regels(wb));
    EXPECT_EQ(t.werkbestand.codering, wb.codering);
    ASSERT_NE(g.VoerOpnieuwUit(t), nullptr);
    EXPECT_EQ(Regels(t.werkbestand), na);
    EXPECT_EQ(t.werkbestand.codering, Utf8Codering(wb.codering));
  }
}

// A byte without a character stops the command before anything changes.
TEST(NaarUtf8Omzetten, WeigertBytesZonderTeken) {
  struct Geval {
    Werkbestand wb;
    std::string tekst;
  };
  Werkbestand veel = Document(Lijst{"0 HEAD", "1 CHAR ANSEL"});
  for (int i = 0; i < 12; ++i) veel.VoegToe("1 NOTE \xAF");
  const Geval gevallen[] = {
      {Document(Lijst{"0 HEAD", "1 CHAR ANSEL",
                      "1 NOTE \xE2"
                      "e",
                      "1 NOTE \x80"}),
       "Het werkbestand is niet omgezet naar UTF-8.\n\rEr staan bytes zonder teken in ANSEL op regel 4."},
      {Document(Lijst{"0 HEAD", "1 CHAR ANSEL", "1 NOTE \xFF", "1 NOTE ok", "1 NOTE \xC9", "1 NOTE x\xBB"}),
       "Het werkbestand is niet omgezet naar UTF-8.\n\rEr staan bytes zonder teken in ANSEL op de regels 3, "
       "5 "
       "en 6."},
      {veel,
       "Het werkbestand is niet omgezet naar UTF-8.\n\rEr staan bytes zonder teken in ANSEL op de regels 3, "
       "4, 5, "
       "6, 7, 8, 9, 10, 11, 12 en nog 2 andere."},
      // The five bytes Windows-1252 leaves open, which the display shows as C1 controls.
      {Document(Lijst{"0 HEAD", "1 CHAR ANSI", "1 NOTE \x81", "1 NOTE caf\xE9", "1 NOTE \x8D\x8F\x90\x9D"}),
       "Het werkbestand is niet omgezet naar UTF-8.\n\rEr staan bytes zonder teken in Windows-1252 (ANSI) op de "
       "regels 3 en 5."},
      // A UTF-16 file holds UTF-8; a byte that is no UTF-8 has no character there.
      {Met(Document(Lijst{"0 HEAD", "1 NOTE caf\xE9"}), Codering::Utf16LeBom),
       "Het werkbestand is niet omgezet naar UTF-8.\n\rEr staan bytes zonder teken in UTF-8 op regel 2."},
  };
  for (const Geval& g : gevallen) {
    const Omzetting o = ZetOm(g.wb);
    EXPECT_EQ(o.resultaat.soort, Resultaat::Soort::Bericht);
    EXPECT_EQ(o.resultaat.berichtSoort, BerichtSoort::Fout);
    EXPECT_EQ(o.resultaat.tekst, g.tekst);
    // Every such line, not only those the message names, in a report that leads to each.
    EXPECT_EQ(o.resultaat.kop, kZonderTekenKop);
    ASSERT_EQ(o.resultaat.rapportRegels.size(), o.resultaat.rapport.Count());
    for (std::size_t k = 0; k < o.resultaat.rapport.Count(); ++k)
      EXPECT_EQ(o.resultaat.rapport[k], "Regel " + std::to_string(o.resultaat.rapportRegels[k] + 1) + ": " +
                                            std::string(g.wb[o.resultaat.rapportRegels[k]]));
    EXPECT_TRUE(o.resultaat.geweigerd);
    EXPECT_FALSE(o.resultaat.ververs);
    EXPECT_FALSE(o.resultaat.zetUit);
    EXPECT_EQ(Regels(o.wb), Regels(g.wb));
    EXPECT_EQ(o.wb.codering, g.wb.codering);
    EXPECT_EQ(o.omgeving.balk.verbergingen, 1);
    EXPECT_FALSE(o.omgeving.balk.zichtbaar);
  }
}

// ---------------------------------------------------------------------------------------------
// The real files

// The bytes of a code page in UTF-8 as the system's converter reads them, byte by byte above
// 0x80 (below it every set is ASCII; ICU's IBM tables swap a few controls there).
std::string SysteemUtf8(std::string_view bytes, Tekenset t) {
  const unsigned codetabel = t == Tekenset::Cp437 ? 437 : t == Tekenset::MacRoman ? 10000 : 1252;
  std::string uit;
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) < 0x80) {
      uit += c;
      continue;
    }
#ifdef _WIN32
    wchar_t w[2];
    const int n = ::MultiByteToWideChar(codetabel, 0, &c, 1, w, 2);
    char u[8];
    const int m = ::WideCharToMultiByte(CP_UTF8, 0, w, n, u, sizeof u, nullptr, nullptr);
    uit.append(u, static_cast<std::size_t>(m));
#else
    const char* naam = codetabel == 437 ? "ibm-437" : codetabel == 10000 ? "macintosh" : "windows-1252";
    char u[8];
    UErrorCode fout = U_ZERO_ERROR;
    const int32_t m = ucnv_convert("UTF-8", naam, u, sizeof u, &c, 1, &fout);
    EXPECT_TRUE(U_SUCCESS(fout));
    uit.append(u, static_cast<std::size_t>(m));
#endif
  }
  return uit;
}

// Every real file that is not UTF-8 converts, its header says UTF-8, and opened again it shows
// what it showed before, line for line: the display of each line in UTF-8 is the converted line.
// The code pages agree with the system's converter too.
TEST(NaarUtf8Omzetten, EchteBestandenZienErHetzelfdeUit) {
  int omgezet = 0;
  for (auto& [naam, wb] : EchteBestanden()) {
    SCOPED_TRACE(naam);
    const Omzetting o = ZetOm(wb);
    if (IsAlUtf8(wb)) {
      const bool zonder = ZoekRegelsZonderTeken(wb, Tekenset::Utf8, 1).aantal > 0;
      EXPECT_EQ(o.resultaat.geweigerd, zonder);
      if (!zonder) {
        EXPECT_EQ(o.resultaat.tekst, "Het werkbestand is al UTF-8.");
      }
      EXPECT_EQ(Regels(o.wb), Regels(wb));
      continue;
    }
    ++omgezet;
    ASSERT_FALSE(o.resultaat.geweigerd) << o.resultaat.tekst;
    EXPECT_EQ(o.wb.codering, Utf8Codering(wb.codering));

    // What the document showed, with the header's changes, beside what it shows now.
    const Tekenset bron = KiesTekenset(wb);
    const Decodeerder voor(bron);
    const KopNaarUtf8 kop = PlanKopNaarUtf8(wb);
    Lijst verwacht, systeem;
    std::vector<bool> marklos;          // a mark without its letter: shown on a dotted circle
    std::vector<std::string_view> oud;  // the line before, or nothing for a header line put in
    for (std::size_t i = 0; i <= wb.Count(); ++i) {
      if (i == kop.nieuweChar) {
        verwacht.emplace_back(kCharUtf8);
        systeem.emplace_back(kCharUtf8);
        marklos.push_back(false);
        oud.emplace_back();
      }
      if (i == wb.Count()) break;
      if (std::count(kop.weg.begin(), kop.weg.end(), i)) continue;
      if (std::count(kop.charRegels.begin(), kop.charRegels.end(), i)) {
        verwacht.emplace_back(kCharUtf8);
        systeem.emplace_back(kCharUtf8);
        marklos.push_back(false);
        oud.push_back(wb[i]);
        continue;
      }
      const std::u16string tekst = voor.Decodeer(wb[i]);
      std::u16string samengesteld;  // as the display has it, composed
      platform::VoegSamengesteldToe(tekst.data(), tekst.size(), samengesteld);
      verwacht.push_back(Utf8(samengesteld));
      systeem.push_back(bron == Tekenset::Ansel || bron == Tekenset::Utf8 ? verwacht.back()
                                                                          : SysteemUtf8(wb[i], bron));
      marklos.push_back(tekst.find(u'\u25CC') != std::u16string::npos);
      oud.push_back(wb[i]);
    }
    Werkbestand weer;
    ASSERT_FALSE(Ontleed(NaarBytes(o.wb), weer));
    EXPECT_EQ(KiesTekenset(weer), Tekenset::Utf8);
    // A file without a header (an HTML page) has no CHAR line to say so.
    EXPECT_EQ(IsAlUtf8(weer), kop.nieuweChar != KopNaarUtf8{}.nieuweChar || !kop.charRegels.empty());
    const Decodeerder na(KiesTekenset(weer));
    ASSERT_EQ(weer.Count(), verwacht.size());
    std::size_t veranderd = kop.weg.size();
    for (std::size_t i = 0; i < verwacht.size(); ++i) {
      EXPECT_TRUE(IsGeldigUtf8(weer[i])) << i;
      veranderd += oud[i].data() == nullptr || weer[i] != oud[i];
      // A line whose mark moved on, and the line that took it, are compared in the next test.
      if (marklos[i] || (i > 0 && marklos[i - 1])) continue;
      EXPECT_EQ(Utf8(na.Decodeer(weer[i])), verwacht[i]) << "line " << i + 1;
      EXPECT_EQ(std::string(weer[i]), systeem[i]) << "line " << i + 1;
    }
    std::string bericht = CoderingsWijziging(wb.codering, o.wb.codering);
    if (!bericht.empty()) bericht += "\n\r";
    bericht += veranderd == 1 ? "Er is 1 regel omgezet naar UTF-8."
                              : "Er zijn " + std::to_string(veranderd) + " regels omgezet naar UTF-8.";
    EXPECT_EQ(o.resultaat.tekst, bericht);
  }
  EXPECT_GE(omgezet, 16);
}

// Known names before and after.
TEST(NaarUtf8Omzetten, BekendeNamen) {
  struct Geval {
    const char* bestand;
    std::string_view voor, na;
  };
  const Geval gevallen[] = {
      {"heredis12-ansel.ged",
       "1 NAME Dolor\xE1"
       "es/./",
       "1 NAME Dolor\xC3\xA8s/./"},
      {"heredis12-ansel.ged",
       "2 SURN VACQU\xE2"
       "E",
       "2 SURN VACQU\xC3\x89"},
      {"irish-kings-ftm17-ansi.ged", "king of Castile and Le\xF3n.", "king of Castile and Le\xC3\xB3n."},
      {"irish-kings-ftm17-ansi.ged",
       "La Coru\xF1"
       "a, Lug",
       "La Coru\xC3\xB1"
       "a, Lug"},
      {"presidents-brothers-keeper-ibmpc.ged", "John C. Fr\x82mont", "John C. Fr\xC3\xA9mont"},
      {"heredis7-macintosh.ged", "2 CORP bsd concept \xA9", "2 CORP bsd concept \xC2\xA9"},
      {"eichmann-ansel-charset.ged", "(\xA1), slash o", "(\xC5\x81), slash o"},
  };
  std::vector<std::string> ontbrekend;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.bestand);
    const auto pad = echt::Zoek(g.bestand);
    if (!pad) {
      ontbrekend.emplace_back(g.bestand);
      continue;
    }
    std::ifstream in(*pad, std::ios::binary);
    Werkbestand wb;
    ASSERT_FALSE(Ontleed({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, wb));
    const auto bevat = [](const Regellijst& l, std::string_view tekst) {
      return std::any_of(l.Regels().begin(), l.Regels().end(),
                         [&](std::string_view r) { return r.find(tekst) != std::string_view::npos; });
    };
    EXPECT_TRUE(bevat(wb, g.voor));
    const Omzetting o = ZetOm(wb);
    EXPECT_TRUE(bevat(o.wb, g.na));
    EXPECT_FALSE(bevat(o.wb, g.voor));
  }
  if (!ontbrekend.empty()) GTEST_SKIP() << echt::NietGevonden(ontbrekend);
}

// heredis12-ansel.ged splits "arrêtée" between two CONC lines, the circumflex ending the first:
// it moves onto the e that starts the second.
TEST(NaarUtf8Omzetten, MarkeringOverConcHeen) {
  const auto pad = echt::Zoek("heredis12-ansel.ged");
  ASSERT_TRUE(pad);
  std::ifstream in(*pad, std::ios::binary);
  Werkbestand wb;
  ASSERT_FALSE(Ontleed({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, wb));
  ASSERT_TRUE(wb[38].ends_with("est arr\xE3"));
  ASSERT_TRUE(
      wb[39].starts_with("3 CONC et\xE2"
                         "e et"));
  const Omzetting o = ZetOm(wb);
  EXPECT_TRUE(o.wb[38].ends_with("est arr"));
  EXPECT_TRUE(o.wb[39].starts_with("3 CONC \xC3\xAAt\xC3\xA9 et"));
}

}  // namespace
}  // namespace plovena::test
