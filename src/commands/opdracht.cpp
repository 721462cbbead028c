#include "commands/opdracht.h"

#include <exception>
#include <new>
#include <optional>
#include <utility>

namespace plovena {

namespace {

// The text of an exception; should copying it need memory that is not there, the stop is told
// as a lack of memory.
Afbreking Stop(Afbreking::Oorzaak oorzaak, const char* tekst) noexcept {
  try {
    return {oorzaak, tekst ? tekst : ""};
  } catch (...) {
    return {Afbreking::Oorzaak::Geheugen, {}};
  }
}

// The state without its lines, which the Herstelpunt keeps: the document is moved out while the
// rest is copied, so that the copy shares no index with it.
Toestand ZonderRegels(Toestand& t) {
  struct Terug {
    Toestand& t;
    Werkbestand wb;
    ~Terug() { t.werkbestand = std::move(wb); }
  } terug{t, std::move(t.werkbestand)};
  Toestand kopie = t;
  kopie.werkbestand.codering = terug.wb.codering;
  return kopie;
}

}  // namespace

std::variant<Resultaat, Afbreking> VoerUitOfHerstel(const Uitvoering& u, Toestand& t, Omgeving& o) noexcept {
  using O = Afbreking::Oorzaak;
  // Kept before the walk, so that putting back allocates nothing; should even that fail,
  // nothing has changed yet. The lines' point comes last: moving the document out and back
  // would let go of its watch.
  std::optional<Toestand> voor;
  std::optional<Regellijst::Herstelpunt> lijst;
  Afbreking stop;
  try {
    voor.emplace(ZonderRegels(t));
    lijst.emplace(t.werkbestand);
    return u(t, o);
  } catch (const OpdrachtFout& e) {
    stop = Stop(O::Document, e.what());
  } catch (const std::bad_alloc&) {
    stop = {O::Geheugen, {}};
  } catch (const std::exception& e) {
    stop = Stop(O::Onverwacht, e.what());
  } catch (...) {
    stop = {O::Onverwacht, {}};
  }
  if (lijst) {
    Werkbestand wb = std::move(t.werkbestand);  // the walk's index, to put the lines back into
    t = std::move(*voor);
    try {
      lijst->ZetTerug(wb);
      wb.codering = t.werkbestand.codering;
    } catch (...) {
      // Only a walk that gave the document another index gets here (none does), and only when
      // memory runs out on top of its stop: the document stays whole as the walk left it.
      stop = {O::Geheugen, {}};
    }
    t.werkbestand = std::move(wb);
  }
  return stop;  // moved, as a local is
}

}  // namespace plovena
