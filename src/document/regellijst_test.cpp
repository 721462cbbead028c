#include "document/regellijst.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace plovena {
namespace {

std::vector<std::string> Lijst(const Regellijst& r) { return {r.Regels().begin(), r.Regels().end()}; }

TEST(Regellijst, SplitstBijElkRegeleinde) {
  using V = std::vector<std::string>;
  const struct {
    std::string bytes;
    V regels;
  } gevallen[] = {
      {"", {}},
      {"\r\n", {""}},
      {"\n", {""}},
      {"\r", {""}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\n\rb\n\r", {"a", "b"}},  // LF CR is one line end, as CR LF
      {"a\n\r\n\rb", {"a", "", "b"}},
      {"a\r\n\rb", {"a", "", "b"}},  // CR LF, then a lone CR
      {"a\r\r\nb", {"a", "", "b"}},
      {"\n\n", {"", ""}},
      {"a\r", {"a"}},
      {" a \t\r\n", {" a \t"}},  // blanks are kept
      {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
      {"\x80\xFF\x0B\x0C\x85\n", {"\x80\xFF\x0B\x0C\x85"}},  // only CR and LF end a line
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(testing::PrintToString(g.bytes));
    Regellijst r = Regellijst::UitBuffer(g.bytes);
    EXPECT_EQ(Lijst(r), g.regels);
    EXPECT_EQ(r.Count(), g.regels.size());
  }
}

TEST(Regellijst, UitBufferVanafBegin) {
  EXPECT_EQ(Lijst(Regellijst::UitBuffer("xyza\r\nb", 3)), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Regellijst::UitBuffer("xyz", 3).Count(), 0u);
  EXPECT_EQ(Regellijst::UitBuffer("xyz", 10).Count(), 0u);
}

TEST(Regellijst, BewerkingenEnTekst) {
  Regellijst r = Regellijst::UitBuffer("0 HEAD\n1 SOUR X\n0 TRLR\n");
  r.Vervang(1, "1 SOUR Y");
  r.VoegIn(1, "1 CHAR UTF-8");
  r.VoegToe("");
  r.Verwijder(0);
  EXPECT_EQ(Lijst(r), (std::vector<std::string>{"1 CHAR UTF-8", "1 SOUR Y", "0 TRLR", ""}));
  EXPECT_EQ(r.Tekst(), "1 CHAR UTF-8\r\n1 SOUR Y\r\n0 TRLR\r\n\r\n");
  EXPECT_EQ(r.TekstLengte(), r.Tekst().size());
  r.Wis();
  EXPECT_TRUE(r.Leeg());
  EXPECT_EQ(r.Tekst(), "");
}

TEST(Regellijst, KopieIsMomentopname) {
  Regellijst r = Regellijst::UitBuffer("a\nb\nc");
  std::string_view gelezen = r[1];
  Regellijst kopie = r;
  r.Vervang(1, "B");
  r.VoegToe("d");
  // A one-pass rebuild through Regels(), as the walks do.
  auto& regels = r.Regels();
  std::size_t w = 0;
  for (std::size_t i = 0; i < regels.size(); ++i)
    if (regels[i] != "a") regels[w++] = regels[i];
  regels.resize(w);
  regels.push_back(r.Berg(std::string("e")));

  EXPECT_EQ(Lijst(r), (std::vector<std::string>{"B", "c", "d", "e"}));
  EXPECT_EQ(Lijst(kopie), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(gelezen, "b");
  r.Wis();
  EXPECT_EQ(Lijst(kopie), (std::vector<std::string>{"a", "b", "c"}));
}

// Copies share the views until one of them changes: each change, on either side, leaves the
// other as it was.
TEST(Regellijst, KopieDeeltTotEenWijziging) {
  using V = std::vector<std::string>;
  const struct {
    const char* naam;
    void (*wijzig)(Regellijst&);
    V na;
  } gevallen[] = {
      {"Vervang", [](Regellijst& r) { r.Vervang(0, "x"); }, {"x", "b", "c"}},
      {"Verwijder", [](Regellijst& r) { r.Verwijder(1); }, {"a", "c"}},
      {"VoegIn", [](Regellijst& r) { r.VoegIn(0, "x"); }, {"x", "a", "b", "c"}},
      {"VoegToe", [](Regellijst& r) { r.VoegToe("x"); }, {"a", "b", "c", "x"}},
      {"Wis", [](Regellijst& r) { r.Wis(); }, {}},
      {"Regels", [](Regellijst& r) { r.Regels()[2] = r.Berg("x"); }, {"a", "b", "x"}},
      {"Regels resize", [](Regellijst& r) { r.Regels().resize(1); }, {"a"}},
  };
  const V oud{"a", "b", "c"};
  for (const auto& g : gevallen) {
    for (bool origineel : {true, false}) {
      SCOPED_TRACE(std::string(g.naam) + (origineel ? " op het origineel" : " op de kopie"));
      Regellijst r = Regellijst::UitBuffer("a\nb\nc");
      Regellijst kopie = r;
      // Reading, also through a non-const list, copies nothing.
      EXPECT_EQ(&std::as_const(r).Regels(), &std::as_const(kopie).Regels());
      EXPECT_EQ(r[1], "b");
      EXPECT_EQ(kopie.Regel(2), "c");
      EXPECT_EQ(r.Tekst(), kopie.Tekst());
      EXPECT_EQ(&std::as_const(r).Regels(), &std::as_const(kopie).Regels());

      Regellijst& gewijzigd = origineel ? r : kopie;
      const Regellijst& andere = origineel ? kopie : r;
      g.wijzig(gewijzigd);
      EXPECT_EQ(Lijst(gewijzigd), g.na);
      EXPECT_EQ(Lijst(andere), oud);
      // Once changed, the list has views of its own: a second change stays on its side too.
      gewijzigd.VoegToe("y");
      EXPECT_EQ(Lijst(andere), oud);
    }
  }
}

TEST(Regellijst, ToewijzingDeeltEnLaatHetOudeLos) {
  Regellijst a = Regellijst::UitBuffer("a\nb");
  Regellijst b = Regellijst::UitBuffer("x");
  b = a;
  a.Vervang(0, "A");
  b.VoegToe("c");
  EXPECT_EQ(Lijst(a), (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(Lijst(b), (std::vector<std::string>{"a", "b", "c"}));
  b = std::move(a);  // the views move along: nothing is copied
  EXPECT_EQ(Lijst(b), (std::vector<std::string>{"A", "b"}));
}

TEST(Regellijst, LangeRegelsEnVeelRegels) {
  Regellijst r;
  const std::string lang(300 * 1024, 'x');
  for (int i = 0; i < 5000; ++i) r.VoegToe("1 NOTE " + std::to_string(i));
  r.VoegToe(lang);
  r.VoegToe("z");
  ASSERT_EQ(r.Count(), 5002u);
  EXPECT_EQ(r[0], "1 NOTE 0");
  EXPECT_EQ(r[4999], "1 NOTE 4999");
  EXPECT_EQ(r[5000], lang);
  EXPECT_EQ(r[5001], "z");
}

TEST(Regellijst, NaVerplaatsenBruikbaar) {
  Regellijst r = Regellijst::UitBuffer("a");
  Regellijst nieuw = std::move(r);
  // A moved-from list is empty, and reading it is safe.
  EXPECT_TRUE(r.Leeg());
  EXPECT_EQ(r.Count(), 0u);
  EXPECT_TRUE(std::as_const(r).Regels().empty());
  EXPECT_EQ(r.Tekst(), "");
  EXPECT_EQ(r.TekstLengte(), 0u);
  Regellijst kopie = r;  // and so is a copy of it
  EXPECT_TRUE(kopie.Leeg());
  r.VoegToe("b");  // a moved-from list gets fresh storage
  r.VoegIn(0, "a");
  EXPECT_EQ(Lijst(r), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Lijst(nieuw), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(kopie.Leeg());

  Regellijst weg = Regellijst::UitBuffer("p\nq");
  Regellijst ook = std::move(weg);
  weg.Regels().push_back(weg.Berg("z"));  // a walk on a moved-from list
  EXPECT_EQ(Lijst(weg), (std::vector<std::string>{"z"}));
  EXPECT_EQ(Lijst(ook), (std::vector<std::string>{"p", "q"}));
}

// The rule as written, byte by byte: CR LF and LF CR are one line end, a lone CR or LF is one.
std::vector<std::string> SplitsLetterlijk(std::string_view b) {
  std::vector<std::string> regels;
  std::string regel;
  bool open = false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const char c = b[i];
    if (c != '\r' && c != '\n') {
      regel += c;
      open = true;
      continue;
    }
    regels.push_back(regel);
    regel.clear();
    open = false;
    if (i + 1 < b.size() && (b[i + 1] == '\r' || b[i + 1] == '\n') && b[i + 1] != c) ++i;
  }
  if (open) regels.push_back(regel);
  return regels;
}

// Reading the loaded text line by line gives the very views the split gave (same place, same
// length), also where the two ways of splitting place an empty line differently (LF CR LF).
void BronlezerGeeftDeRegels(const Regellijst& lijst) {
  Regellijst::Bronlezer lezer(lijst);
  for (std::string_view r : lijst.Regels()) {
    ASSERT_FALSE(lezer.Einde());
    ASSERT_EQ(lezer.Plek(), r.data());
    const std::string_view g = lezer.Volgende();
    ASSERT_EQ(g.data(), r.data());
    ASSERT_EQ(g.size(), r.size());
  }
  EXPECT_TRUE(lezer.Einde());
  // In batches, and the rest counted from any line on.
  const Regelindex& regels = lijst.Regels();
  for (std::size_t vanaf = 0; vanaf <= regels.size(); ++vanaf) {
    Regellijst::Bronlezer deel(lijst);
    for (std::size_t i = 0; i < vanaf; ++i) deel.Volgende();
    const char* plek = deel.Plek();
    std::size_t bytes = 0, verwacht = 0;
    for (std::size_t i = vanaf; i < regels.size(); ++i) verwacht += regels[i].size();
    ASSERT_EQ(deel.LeesRest(bytes), regels.size() - vanaf);
    ASSERT_EQ(bytes, verwacht);
    ASSERT_TRUE(deel.Einde());
    deel.Naar(plek);
    std::string_view batch[3];
    std::size_t i = vanaf;
    while (std::size_t n = deel.Lees(batch, 3)) {
      for (std::size_t k = 0; k < n; ++k, ++i) {
        ASSERT_LT(i, regels.size());
        ASSERT_EQ(batch[k].data(), regels[i].data());
        ASSERT_EQ(batch[k].size(), regels[i].size());
      }
      if (n < 3) break;
    }
    ASSERT_EQ(i, regels.size());
  }
}

// The fast split reads 16 bytes at a time: line ends on and across those edges, a CR LF split
// by one, a lone CR anywhere among CR LF, LF CR, and files of every length up to a few blocks,
// both as a string and as a loaded buffer.
TEST(Regellijst, SplitsGelijkAanLetterlijkeRegel) {
  std::mt19937 toeval(17);
  const char* stukken[] = {"a", "bc", "defghij", "\r\n", "\n", " ", "\r\n"};
  for (int geval = 0; geval < 20000; ++geval) {
    std::string b;
    const std::size_t lengte = toeval() % 90;
    while (b.size() < lengte) b += stukken[toeval() % std::size(stukken)];
    if (geval % 3 == 1 && !b.empty()) b[toeval() % b.size()] = '\r';  // a lone CR, or LF CR
    if (geval % 3 == 2 && !b.empty()) b[toeval() % b.size()] = '\n';
    SCOPED_TRACE(testing::PrintToString(b));
    const std::vector<std::string> verwacht = SplitsLetterlijk(b);
    const Regellijst tekst = Regellijst::UitBuffer(b);
    ASSERT_EQ(Lijst(tekst), verwacht);
    ASSERT_NO_FATAL_FAILURE(BronlezerGeeftDeRegels(tekst));
    Leesbuffer geladen = Leesbuffer::Maak(b.size() + 1);
    if (!b.empty()) std::memcpy(geladen.data(), b.data(), b.size());
    geladen.Kort(b.size());
    const Regellijst buffer = Regellijst::UitBuffer(std::move(geladen), 0);
    ASSERT_EQ(Lijst(buffer), verwacht);
    ASSERT_NO_FATAL_FAILURE(BronlezerGeeftDeRegels(buffer));
  }
}

// Lines around the index's 16-bit length limit and of a megabyte come back whole through
// every way of splitting (CR LF, LF, and a lone CR that sends the file byte by byte), and a copy
// keeps them while the other side changes.
TEST(Regellijst, LangeRegelsDoorLadenEnKopie) {
  const std::size_t lengtes[] = {0, 65534, 65535, 65536, (std::size_t{1} << 20) + 3, 1};
  for (const char* einde : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(einde));
    std::string b, verwacht;
    char teken = 'a';
    for (std::size_t n : lengtes) {
      b += std::string(n, teken) + einde + "2 CONT k" + einde;
      verwacht += std::string(n, teken++) + "\r\n2 CONT k\r\n";
    }
    Regellijst lijst = Regellijst::UitBuffer(b);
    ASSERT_EQ(lijst.Count(), 2 * std::size(lengtes));
    EXPECT_EQ(lijst.Tekst(), verwacht);
    const std::vector<std::string_view> gesplitst = Regellijst::Splits(lijst.Bron());
    ASSERT_EQ(gesplitst.size(), lijst.Count());
    for (std::size_t i = 0; i < gesplitst.size(); ++i) {
      ASSERT_EQ(lijst[i].data(), gesplitst[i].data());
      ASSERT_EQ(lijst[i].size(), gesplitst[i].size());
    }
    ASSERT_NO_FATAL_FAILURE(BronlezerGeeftDeRegels(lijst));

    // The long lines move through a compacting walk on one side while the copy keeps its own.
    const Regellijst kopie = lijst;
    Regelindex& r = lijst.Regels();
    std::size_t w = 0;
    for (std::size_t i = 0; i < r.size(); ++i)
      if (r[i] != "2 CONT k") r[w++] = r[i];
    r.resize(w);
    lijst.Vervang(1, std::string(70000, 'z'));
    lijst.VoegIn(0, std::string(65535, 'y'));
    ASSERT_EQ(lijst.Count(), std::size(lengtes) + 1);
    EXPECT_EQ(lijst[0], std::string(65535, 'y'));
    EXPECT_EQ(lijst[1], "");
    EXPECT_EQ(lijst[2], std::string(70000, 'z'));
    EXPECT_EQ(lijst[3].data(), gesplitst[4].data());
    EXPECT_EQ(lijst[4], std::string(65536, 'd'));
    EXPECT_EQ(lijst[5].size(), lengtes[4]);
    EXPECT_EQ(kopie.Tekst(), verwacht);
    EXPECT_EQ(kopie[2].data(), gesplitst[2].data());
  }
}

TEST(Leesbuffer, GrootKleinEnVergroot) {
  for (std::size_t grootte : {std::size_t{0}, std::size_t{10}, std::size_t{9} << 20}) {
    Leesbuffer b = Leesbuffer::Maak(grootte);
    ASSERT_EQ(b.size(), grootte);
    if (grootte) {
      b.data()[0] = 'x';
      b.data()[grootte - 1] = 'y';
    }
    b.Vergroot(grootte + (std::size_t{5} << 20));
    ASSERT_EQ(b.size(), grootte + (std::size_t{5} << 20));
    if (grootte) {
      EXPECT_EQ(b.data()[0], 'x');
      EXPECT_EQ(b.data()[grootte - 1], 'y');
    }
    b.Kort(3);
    EXPECT_EQ(b.size(), 3u);
    Leesbuffer c = std::move(b);
    EXPECT_EQ(c.size(), 3u);
    EXPECT_EQ(b.size(), 0u);
  }
}

// What is mapped outside the allocator is counted while it lives, once however it is moved.
TEST(Leesbuffer, GekaartGeteld) {
  const std::size_t voor = Leesbuffer::Gekaart();
  {
    Leesbuffer klein = Leesbuffer::Maak(10);
    EXPECT_EQ(Leesbuffer::Gekaart(), voor);
    Leesbuffer groot = Leesbuffer::Maak((std::size_t{9} << 20) + 1);
#ifdef __linux__
    EXPECT_EQ(Leesbuffer::Gekaart(), voor + (std::size_t{9} << 20) + 4096);
#endif
    const std::size_t met = Leesbuffer::Gekaart();
    Leesbuffer ander = std::move(groot);
    groot = std::move(ander);
    klein = std::move(groot);
    EXPECT_EQ(Leesbuffer::Gekaart(), met);
  }
  EXPECT_EQ(Leesbuffer::Gekaart(), voor);
}

// A restore point packs the lines only at the first change, puts them back into the index the
// walk changed, and puts back a list that was replaced or emptied whole. An index shared with
// another list is never packed: the change copies it, and the share is the point.
TEST(Regellijst, HerstelpuntPaktBijDeEersteWijziging) {
  const auto Laad = [] { return Regellijst::UitBuffer("0 HEAD\r\n1 SOUR X\r\n0 @I1@ INDI\r\n0 TRLR\r\n"); };
  const std::vector<std::string> voor = {"0 HEAD", "1 SOUR X", "0 @I1@ INDI", "0 TRLR"};

  Regellijst l = Laad();
  {
    Regellijst::Herstelpunt punt(l);
    EXPECT_EQ(std::as_const(l).Regels()[1], "1 SOUR X");  // reading packs nothing
    EXPECT_EQ(punt.Geheugen(), 0u);
    const Regelindex* index = &l.Regels();  // the first change: packed, not copied
    EXPECT_GT(punt.Geheugen(), 0u);
    l.Verwijder(1);
    l.Vervang(0, "0 HEAD gewijzigd");
    l.VoegToe("0 EXTRA");
    l.Regels().erase(0);  // packed once: later changes go to the same index
    EXPECT_EQ(&l.Regels(), index);
    EXPECT_TRUE(punt.ZetTerug(l));
    EXPECT_EQ(Lijst(l), voor);
    EXPECT_EQ(&std::as_const(l).Regels(), index);
  }

  const std::function<void(Regellijst&)> heel[] = {
      [&](Regellijst& x) { x = Regellijst::UitBuffer("0 ANDERS\r\n"); },
      [](Regellijst& x) { x.Wis(); },
      [](Regellijst& x) {
        Regellijst kopie = x;  // a copy made in the walk does not carry the watch
        kopie.VoegToe("0 KOPIE");
        x = kopie;
        x.VoegToe("0 NOG");
      },
  };
  for (const auto& verander : heel) {
    Regellijst m = Laad();
    Regellijst::Herstelpunt punt(m);
    verander(m);
    EXPECT_NE(Lijst(m), voor);
    punt.ZetTerug(m);
    EXPECT_EQ(Lijst(m), voor);
  }

  Regellijst gedeeld = Laad();
  const Regellijst weergave = gedeeld;
  Regellijst::Herstelpunt punt(gedeeld);
  gedeeld.Vervang(3, "0 EINDE");
  EXPECT_EQ(punt.Geheugen(), 0u);
  EXPECT_TRUE(punt.ZetTerug(gedeeld));
  EXPECT_EQ(Lijst(gedeeld), voor);
  EXPECT_EQ(Lijst(weergave), voor);
}

}  // namespace
}  // namespace plovena
