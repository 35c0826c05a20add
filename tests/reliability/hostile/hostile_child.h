// The child process of the hostile run: makes calls [first, first + count) of
// the seed's sequence, journalling each before it is made.
#pragma once

#include <cstdint>

namespace Hostile {

// The journal ends with "DONE ..." when the process lived to the end.
int RunChild(uint64_t seed, uint64_t first, uint64_t count, const char* journalPath);

} // namespace Hostile
