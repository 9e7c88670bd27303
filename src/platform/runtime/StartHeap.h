#pragma once

// The heap a run starts on, made ready before the program fills it. A run
// of one record touches some 5 MB of heap in small blocks; on a virtual
// machine each first touch of a small page costs a fault of several
// microseconds, while a huge page is taken in one. So the heap is grown
// once by the given amount, that room is asked for in huge pages and left
// free for the program's blocks, and the heap keeps it instead of handing
// it back and taking it again.

#include <cstddef>

namespace platform {

// A hint only: where the system has no huge pages the heap simply has
// room to grow into.
void PrepareStartHeap(std::size_t bytes);

}  // namespace platform
