#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/regelindex.h"

namespace plovena {

// Memory for a file's bytes that is not zero-filled first: read() overwrites it anyway. On
// Linux a large block asks for large pages, so reading a big file costs a handful of page
// faults instead of one per 4 KiB. Move-only; Data() has room for Grootte() bytes.
class Leesbuffer {
 public:
  Leesbuffer() = default;
  // Throws std::bad_alloc when the memory is not there.
  static Leesbuffer Maak(std::size_t grootte);
  Leesbuffer(Leesbuffer&& ander) noexcept;
  Leesbuffer& operator=(Leesbuffer&& ander) noexcept;
  Leesbuffer(const Leesbuffer&) = delete;
  Leesbuffer& operator=(const Leesbuffer&) = delete;
  ~Leesbuffer() { Geef(); }

  char* data() noexcept { return data_; }
  const char* data() const noexcept { return data_; }
  std::size_t size() const noexcept { return grootte_; }
  // The first n bytes are the content (n at most the size); the rest is not used.
  void Kort(std::size_t n) noexcept { grootte_ = n < grootte_ ? n : grootte_; }
  // A larger buffer with the same first bytes (for input whose size is not known in advance).
  void Vergroot(std::size_t grootte);

  // The bytes that the live buffers hold in mappings of their own, outside the allocator: a
  // count of the heap (mallinfo2) leaves them out, so a measure of a document's memory adds
  // them.
  static std::size_t Gekaart() noexcept;

 private:
  void Geef() noexcept;

  char* data_ = nullptr;
  std::size_t grootte_ = 0;
  void* kaart_ = nullptr;  // the mapping behind data_ when it is one, else null
  std::size_t kaartGrootte_ = 0;
  std::size_t gevuld_ = 0;  // of the mapping, the pages filled in advance
};

// Advises the kernel to back the whole 2 MiB pages inside a fresh, untouched allocation with
// large pages (Linux; elsewhere nothing). Only advice: the memory stays the allocator's.
void VraagGrotePaginas(void* begin, std::size_t grootte) noexcept;

// Append-only byte storage shared by a list and its copies. Bytes once stored never move or
// change, so a view into it stays valid for as long as any list that shares it lives.
class Opslag {
 public:
  // Stores a copy of the text and returns a stable view of that copy.
  std::string_view Berg(std::string_view tekst);
  // Takes over a whole buffer (a loaded file) without copying it.
  std::string_view Neem(std::string buffer);
  std::string_view Neem(Leesbuffer buffer);
  // When [begin, eind) lies inside a buffer that was taken over, the end of that buffer, else
  // null. Such bytes are the file's own, so a run of unchanged lines can be written from there.
  const char* GenomenTot(const char* begin, const char* eind) const noexcept {
    const auto b = reinterpret_cast<std::uintptr_t>(begin), e = reinterpret_cast<std::uintptr_t>(eind);
    for (std::string_view g : genomen_) {
      const auto gb = reinterpret_cast<std::uintptr_t>(g.data());
      if (b >= gb && e <= gb + g.size()) return g.data() + g.size();
    }
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<char[]>> blokken_;
  std::vector<std::unique_ptr<std::string>> buffers_;  // owned apart: a short string's bytes live inside it
  std::vector<Leesbuffer> leesbuffers_;
  std::vector<std::string_view> genomen_;  // the bytes of every buffer taken over
  char* vrij_ = nullptr;
  std::size_t over_ = 0;
};

// An ordered list of lines held as raw bytes, without their line ends.
//
// Lines are views into the shared Opslag, and the list of views itself is shared between
// copies until one of them changes it (copy on write): a copy (a snapshot for the view, the
// state kept to restore after a failed command) costs nothing until the first change, then one
// index entry (8 bytes) per line. A line read with Regel() stays valid after later edits. Every view placed
// in Regels() must point into Opslag() of this list (use Berg()).
//
// The one rule this adds: a reference obtained from non-const Regels() belongs to this list
// only until the list is copied (or assigned from, or to); after that, writing through it would
// change the copy as well. Walks take Regels() inside the walk and copy no list while they hold
// it. Read-only walks use the const Regels() (std::as_const on a non-const list), which never
// copies.
class Regellijst {
 public:
  Regellijst();

  std::size_t Count() const noexcept { return regels_ ? regels_->size() : 0; }
  bool Leeg() const noexcept { return Count() == 0; }
  std::string_view Regel(std::size_t i) const { return std::as_const(*regels_)[i]; }
  std::string_view operator[](std::size_t i) const { return std::as_const(*regels_)[i]; }

  void Vervang(std::size_t i, std::string_view tekst) {
    Regelindex& r = EigenRegels();
    r.Zet(i, EigenOpslag().Berg(tekst));
  }
  // Moves every later line up by one: linear, so walks compact with Regels() instead.
  void Verwijder(std::size_t i);
  void VoegIn(std::size_t i, std::string_view tekst);
  void VoegToe(std::string_view tekst) {
    Regelindex& r = EigenRegels();
    r.push_back(EigenOpslag().Berg(tekst));
  }
  void Wis();

  // The text form: every line followed by CR LF, the last one too.
  std::string Tekst() const;
  std::size_t TekstLengte() const;

  // Direct access for walks that rebuild the list in one pass (read index, write index). The
  // non-const one makes this list's views its own first (see the rule above).
  Regelindex& Regels() { return EigenRegels(); }
  const Regelindex& Regels() const noexcept { return regels_ ? *regels_ : GeenRegels(); }
  std::string_view Berg(std::string_view tekst) { return EigenOpslag().Berg(tekst); }
  Opslag& GedeeldeOpslag() { return EigenOpslag(); }

  // Splits a buffer into lines at CR LF, LF CR, LF and lone CR; a line end after the last line adds
  // no empty line. The buffer is taken over, not copied.
  static Regellijst UitBuffer(std::string buffer);
  // The same for the bytes from index begin on (after a byte-order mark).
  static Regellijst UitBuffer(std::string buffer, std::size_t begin);
  static Regellijst UitBuffer(Leesbuffer buffer, std::size_t begin);

  // See Opslag::GenomenTot.
  const char* GenomenTot(const char* begin, const char* eind) const noexcept {
    return opslag_ ? opslag_->GenomenTot(begin, eind) : nullptr;
  }

  // The text this list was split from by UitBuffer (empty for a list built otherwise). It stays
  // in the storage, so the lines as loaded can be had again: Splits(Bron()) gives the very
  // views UitBuffer gave, and a line no command touched is still one of them.
  std::string_view Bron() const noexcept { return bron_; }
  // The views UitBuffer makes of a text, pointing into it.
  static std::vector<std::string_view> Splits(std::string_view tekst);

  // Reads the lines of Bron() one at a time, each the very view Splits(Bron()) gives, without
  // building that index: a walk that needs the lines as loaded only here and there (the diff of
  // a few changed lines) reads only there.
  class Herstelpunt;

  class Bronlezer {
   public:
    // At the first line.
    explicit Bronlezer(const Regellijst& lijst) noexcept;
    bool Einde() const noexcept { return p_ == eind_; }
    // Where the next line starts (the end of the text at the end).
    const char* Plek() const noexcept { return p_; }
    // The next line; moves past it and its line end. Not at the end.
    std::string_view Volgende() noexcept;
    // The next lines, up to max of them, into uit; how many. Fewer than max only at the end.
    // Many short lines are read faster so than one by one.
    std::size_t Lees(std::string_view* uit, std::size_t max) noexcept;
    // Moves to the end; how many lines there were, and in bytes (their line ends not counted).
    std::size_t LeesRest(std::size_t& bytes) noexcept;
    // Moves to a line start found before (a Plek()).
    void Naar(const char* plek) noexcept { p_ = plek; }

   private:
    const char* p_;
    const char* eind_;
    bool alleenLf_;
  };

 private:
  using Index = Regelindex;

  // A list that was moved from has no storage and no views; it gets fresh ones when it is used
  // again.
  Opslag& EigenOpslag() {
    if (!opslag_) opslag_ = std::make_shared<Opslag>();
    return *opslag_;
  }
  Index& EigenRegels() {
    if (haak_.punt) [[unlikely]]
      MeldEersteWijziging();
    if (!regels_ || regels_.use_count() > 1) MaakRegelsEigen();
    return *regels_;
  }
  void MeldEersteWijziging();
  void MaakRegelsEigen();
  static const Index& GeenRegels() noexcept;
  static Regellijst Splits(Regellijst lijst, std::string_view b, std::size_t begin);
  static Index Splits(std::string_view tekst, bool& alleenLf);

  friend class Herstelpunt;

  // The restore point of the command that runs, told of the first change to the lines. It
  // belongs to this very object: a copy or an assignment does not carry it.
  struct Haak {
    Herstelpunt* punt = nullptr;
    Haak() = default;
    Haak(const Haak&) noexcept {}
    Haak& operator=(const Haak&) noexcept {
      punt = nullptr;
      return *this;
    }
  };

  std::shared_ptr<Index> regels_;  // null: no lines
  std::shared_ptr<Opslag> opslag_;
  std::string_view bron_;
  // Bron() was split at LFs alone (every CR stood before an LF), which cuts LF CR LF as LF and
  // CR LF, where a text with a lone CR takes it as LF CR and LF: same lines, other views.
  bool bronAlleenLf_ = false;
  Haak haak_;
};

// A list as it was, to put it back after a walk that stopped halfway, without a second index
// alive during the walk. Until the walk first changes the lines it only shares them; at that
// change the lines are packed (Regelindex::Ingepakt, a byte or so a line) and put back, if need
// be, into the very index the walk changed. A walk that only reads costs nothing. An index
// shared with another list (the view's) is copied by the walk's change anyway; then the share
// is all it takes.
class Regellijst::Herstelpunt {
 public:
  // Watches lijst, which must outlive this point or be the same object when it is put back.
  explicit Herstelpunt(Regellijst& lijst);
  ~Herstelpunt();
  Herstelpunt(const Herstelpunt&) = delete;
  Herstelpunt& operator=(const Herstelpunt&) = delete;
  // Puts the list back as it was. Allocates nothing when the walk kept the list's index (every
  // walk does); true then. Otherwise the lines go into a new index, which may throw.
  bool ZetTerug(Regellijst& lijst) const;
  std::size_t Geheugen() const noexcept { return pak_.Geheugen(); }

 private:
  friend class Regellijst;
  // The first change is coming. Throws std::bad_alloc when the memory is not there; the lines
  // are then still shared and unchanged.
  void Pak();

  Regellijst* lijst_;
  Regellijst kopie_;              // the list; without its index once that is packed
  const Index* index_ = nullptr;  // the index packed
  Index::Ingepakt pak_;
};

}  // namespace plovena
