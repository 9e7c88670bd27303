#pragma once

// Memory about to be written from end to end (a large list filled at once,
// such as the record index of a data file), made present by one call
// instead of a page fault a page. On a virtual machine each first touch of
// a small page also costs the host a fault that the system never sees, so
// the range is asked for in huge pages where the system has them.

#include <cstddef>

namespace platform {

// The whole pages inside [begin, begin + bytes) made present and writable.
// A hint only: nothing happens where the system cannot do it.
void PrefaultForWriting(void* begin, std::size_t bytes);

}  // namespace platform
