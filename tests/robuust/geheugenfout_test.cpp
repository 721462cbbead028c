// Memory that runs out at each allocation in turn, in every command and in saving: a command
// stopped that way leaves the document exactly as it was before it (never a half-done edit), and
// a save stopped that way leaves the target whole and no temporary file beside it.

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "commands/opdrachten.h"
#include "commands/remove/verwijderen.h"
#include "document/werkbestand.h"
#include "robuust/geheugenfout.h"
#include "robuust/proces.h"

namespace plovena::test {
namespace {

// Every question answered Yes, the tag removal choosing NOTE and _UID, as plovena-cli does.
class JaOmgeving final : public Omgeving {
 public:
  bool Bevestig(const std::string&) override { return true; }
  Voortgang& Balk() override { return balk_; }
  Resultaat KiesTags(Toestand& t, std::vector<std::string> tags) override {
    return VerwijderingUitvoeren(t, *this, tags, CliSelectie(tags, "NOTE _UID"));
  }

 private:
  GeenVoortgang balk_;
};

Toestand Voorbeeld() {
  Toestand t;
  EXPECT_FALSE(Laad(std::string(PLOVENA_EXAMPLES_DIR) + "/voorbeeld.ged", t.werkbestand));
  t.bestandIngelezen = true;
  t.bronprogramma = "HAZA21";
  return t;
}

TEST(GeheugenOp, ElkeOpdrachtLaatHetDocumentHeel) {
  const Toestand begin = Voorbeeld();
  for (const Opdracht& o : Opdrachten()) {
    if (!o.uitvoering) continue;
    SCOPED_TRACE(std::string(o.knop.tekst));
    Toestand na = begin;
    JaOmgeving omgeving;
    ASSERT_TRUE(std::holds_alternative<Resultaat>(VoerUitOfHerstel(o.uitvoering, na, omgeving)));
    int gestopt = 0;
    for (long long n = 0;; ++n) {
      // Half of the runs with an index of their own, as plovena-cli has it (the lines are then
      // put back into that very index), half sharing it, as with the window's view.
      Toestand t = begin;
      const bool eigen = n % 2 == 0;
      const Regelindex* index = eigen ? &t.werkbestand.Regels() : nullptr;
      FaalBijAllocatie(n);
      const auto afloop = VoerUitOfHerstel(o.uitvoering, t, omgeving);
      const bool geraakt = !NogGewapend();
      Ontwapen();
      if (!geraakt) {
        // The walk ran to its end before the n-th allocation: every place has been tried.
        ASSERT_TRUE(std::holds_alternative<Resultaat>(afloop));
        break;
      }
      if (const auto* a = std::get_if<Afbreking>(&afloop)) {
        ++gestopt;
        ASSERT_EQ(a->oorzaak, Afbreking::Oorzaak::Geheugen) << n;
        ASSERT_EQ(t.werkbestand.Tekst(), begin.werkbestand.Tekst()) << "allocatie " << n;
        ASSERT_EQ(t.lastDelTags, begin.lastDelTags);
        if (eigen) {
          ASSERT_EQ(&std::as_const(t.werkbestand).Regels(), index) << "allocatie " << n;
        }
      } else {
        ASSERT_EQ(t.werkbestand.Tekst(), na.werkbestand.Tekst()) << "allocatie " << n;
      }
    }
    EXPECT_GT(gestopt, 0);
  }
}

using GeheugenOpBijOpslaan = Werkmap;

TEST_F(GeheugenOpBijOpslaan, DoelHeelEnGeenTijdelijkBestand) {
  const Toestand t = Voorbeeld();
  const fs::path doel = Pad("uit.ged");
  const std::string nieuw = NaarBytes(t.werkbestand);
  int mislukt = 0;
  for (long long n = 0;; ++n) {
    SchrijfBytes(doel, "oud\r\n");
    FaalBijAllocatie(n);
    bool gelukt = false;
    try {
      gelukt = !Bewaar(t.werkbestand, doel);
    } catch (const std::bad_alloc&) {
    }
    const bool geraakt = !NogGewapend();
    Ontwapen();
    ASSERT_EQ(Namen(map_), std::vector<std::string>{"uit.ged"}) << "allocatie " << n;
    ASSERT_EQ(LeesBytes(doel), gelukt ? nieuw : "oud\r\n") << "allocatie " << n;
    if (!geraakt) {
      ASSERT_TRUE(gelukt);
      break;
    }
    mislukt += !gelukt;
  }
  EXPECT_GT(mislukt, 0);
}

}  // namespace
}  // namespace plovena::test
