#pragma once

#include <cstdint>

namespace plovena {

// The key of the walks' hash tables, drawn once per run. With a fixed hash a file could be made
// whose ids or tags all share one slot, and a walk that is linear on any real file would become
// quadratic on it; a key the file cannot know makes that a matter of luck no file can arrange.
std::uint64_t HashZaad() noexcept;

}  // namespace plovena
