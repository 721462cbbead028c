/*
 * Checks the failure policy of VoerUitOfHerstel with a stub front end. Each case runs a walk that
 * replaces, erases and appends document lines and changes the remembered tags before it throws,
 * then expects the matching cause and text and the state as it was. A final walk that returns must
 * keep its edit and hand back its own result.
 */
#include "commands/opdracht.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <variant>

namespace plovena {
namespace {

// Confirms every question, shows no progress and returns an empty result for the tag choice; the
// report defaults are left as they are.
class NepOmgeving final : public Omgeving {
 public:
  bool Bevestig(const std::string&) override { return true; }
  Voortgang& Balk() override { return balk_; }
  Resultaat KiesTags(Toestand&, std::vector<std::string>) override { return {}; }

 private:
  GeenVoortgang balk_;
};

Toestand Document() {
  Toestand t;
  for (const char* r : {"0 HEAD", "0 @I1@ INDI", "1 NAME Jan //", "0 TRLR"}) t.werkbestand.VoegToe(r);
  t.bestandIngelezen = true;
  t.lastDelTags = "NOTE";
  return t;
}

// A walk that stops halfway, whatever stops it, leaves the state as it was before the command:
// the lines it changed, removed and added, and the remembered tags.
TEST(VoerUitOfHerstel, EenAfgebrokenOpdrachtLaatAllesZoalsHetWas) {
  using O = Afbreking::Oorzaak;
  // Each case reaches a different catch branch; a bad_alloc and a thrown int carry no text, so
  // their expected text is empty.
  const struct {
    const char* wat;
    std::function<void()> gooi;
    O oorzaak;
    std::string tekst;
  } gevallen[] = {
      {"fout in het document", [] { throw OpdrachtFout("Niveau is geen cijfer in regel 3"); }, O::Document,
       "Niveau is geen cijfer in regel 3"},
      {"geheugen op", [] { throw std::bad_alloc(); }, O::Geheugen, ""},
      {"andere uitzondering", [] { throw std::out_of_range("index 9"); }, O::Onverwacht, "index 9"},
      {"iets anders dan een uitzondering", [] { throw 42; }, O::Onverwacht, ""},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    Toestand t = Document();
    const std::string voor = t.werkbestand.Tekst();
    NepOmgeving o;
    const auto afloop = VoerUitOfHerstel(
        [&](Toestand& st, Omgeving&) -> Resultaat {
          st.werkbestand.Vervang(2, "1 NAME Jan /-/");
          st.werkbestand.Regels().erase(0);
          st.werkbestand.VoegToe("0 EXTRA");
          st.lastDelTags = "ADDR";
          g.gooi();
          return {};
        },
        t, o);
    const Afbreking* a = std::get_if<Afbreking>(&afloop);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->oorzaak, g.oorzaak);
    EXPECT_EQ(a->tekst, g.tekst);
    // Compares the whole text, so any line left changed, removed or added fails.
    EXPECT_EQ(t.werkbestand.Tekst(), voor);
    EXPECT_EQ(t.lastDelTags, "NOTE");
  }

  // A walk that ends keeps its edit and hands back its result.
  Toestand t = Document();
  NepOmgeving o;
  const auto afloop = VoerUitOfHerstel(
      [](Toestand& st, Omgeving&) {
        st.werkbestand.Vervang(2, "1 NAME Jan /-/");
        return Resultaat::Bericht(BerichtSoort::Informatie, "klaar");
      },
      t, o);
  ASSERT_TRUE(std::holds_alternative<Resultaat>(afloop));
  EXPECT_EQ(std::get<Resultaat>(afloop).tekst, "klaar");
  EXPECT_EQ(t.werkbestand[2], "1 NAME Jan /-/");
}

}  // namespace
}  // namespace plovena
