/*
 * Asks the kernel to back a range with huge pages and then to populate it, in that order so the
 * advice is in place before pages are allocated.
 */
#include "platform/runtime/MemoryPrefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels refuse it
#endif

namespace platform {

void PrefaultForWriting(void* begin, std::size_t bytes)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    // Rounds inwards, so partial pages at either end are left out: with 4096-byte pages, 0x1100
    // plus 0x2000 bytes leaves 0x2000 to 0x3000.
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    if (end <= first)
        return;
    void* const range = reinterpret_cast<void*>(first);
    ::madvise(range, end - first, MADV_HUGEPAGE);
    ::madvise(range, end - first, MADV_POPULATE_WRITE);
}

}  // namespace platform
