#pragma once

// One allocation made to fail on purpose (see geheugenfout.cpp): the way to reach every place
// where a command or a save may run out of memory, one after the other.

namespace plovena::test {

// The allocation after n more (0: the very next one) throws std::bad_alloc; later ones succeed
// again, as they do once the failed step has let go of its memory.
void FaalBijAllocatie(long long n);
// True while the chosen allocation has not come yet: the code under test ran to its end first.
bool NogGewapend();
void Ontwapen();

}  // namespace plovena::test
