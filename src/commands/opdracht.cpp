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

}  // namespace

std::variant<Resultaat, Afbreking> VoerUitOfHerstel(const Uitvoering& u, Toestand& t, Omgeving& o) noexcept {
  using O = Afbreking::Oorzaak;
  // The copy shares the lines with t until the walk changes them: it costs one index, not the
  // document. Should even that fail, nothing has changed yet.
  std::optional<Toestand> voor;
  Afbreking stop;
  try {
    voor.emplace(t);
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
  if (voor) t = std::move(*voor);
  return stop;  // moved, as a local is
}

}  // namespace plovena
