#pragma once

// Temporary folders, whole-file reads and writes and the example for the CLI tests.

#include <string>

#include "tijdelijkemap.h"

namespace plovena::test {

inline std::string Voorbeeld() { return std::string(PLOVENA_EXAMPLES_DIR) + "/voorbeeld.ged"; }

}  // namespace plovena::test
