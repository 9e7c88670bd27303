#include "platform/runtime/StartHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define TORVANIS_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVANIS_OWN_ALLOCATOR 1
#endif
#endif

namespace platform {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
// Blocks up to this size come from the heap, larger ones are mapped apart.
constexpr int kLargestHeapBlock = 4 << 20;
// Free room above the highest block taken that the heap keeps.
constexpr int kKeptOnTop = 1 << 20;
// The block that closes the room from above: never written past its header.
constexpr std::size_t kAbove = std::size_t{1} << 20;

// Kept for the life of the process: the block that brings the room to a
// huge-page boundary and the one that closes it from above.
void* volatile below = nullptr;
void* volatile above = nullptr;

}  // namespace

void PrepareStartHeap(std::size_t bytes)
{
#ifdef TORVANIS_OWN_ALLOCATOR
    // The address checker's allocator has no heap of this kind.
    static_cast<void>(bytes);
    return;
#endif
    // The room is taken from the heap's top as one block (larger blocks are
    // mapped apart until it is), with a block of its own below it that ends
    // on a huge-page boundary and one above it, too large for any free
    // block to serve. Freed again, the room is free heap that the program's
    // blocks are cut from in turn, and the block above keeps it from being
    // handed back as the heap shrinks, so that the heap's top is trimmed as
    // usual: a high trim threshold would keep as much free memory on every
    // thread's heap. Only the blocks' headers are written before the room
    // is marked: a page touched first keeps its 2 MB range in small pages.
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes + kHugePage));
    const auto heapEnd = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    const std::uintptr_t topStart = heapEnd - ::mallinfo2().keepcost;
    std::uintptr_t boundary = (topStart + kHugePage - 1) & ~(kHugePage - 1);
    if (boundary - topStart < 64)
        boundary += kHugePage;
    below = std::malloc(boundary - topStart - 4 * sizeof(std::size_t));
    void* const room = std::malloc(bytes);
    above = std::malloc(kAbove);
    const auto begin = reinterpret_cast<std::uintptr_t>(room);
    const auto cap = reinterpret_cast<std::uintptr_t>(above);
    if (room != nullptr && cap > begin && cap - begin <= bytes + 64) {
        const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
        const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
        if (last > first)
            ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    } else {
        // Not laid out as asked (a heap in pieces): nothing is kept.
        std::free(above);
        above = nullptr;
    }
    std::free(room);
    ::mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    ::mallopt(M_TRIM_THRESHOLD, kKeptOnTop);
}

}  // namespace platform
