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
constexpr int kLargestHeapBlock = 4 << 20;
// glibc's default room added when the heap grows.
constexpr int kGrowthRoom = 128 << 10;

std::uintptr_t HeapEnd()
{
    return reinterpret_cast<std::uintptr_t>(::sbrk(0));
}

}  // namespace

void PrepareStartHeap(std::size_t bytes)
{
#ifdef TORVANIS_OWN_ALLOCATOR
    // The address checker's allocator has no heap of this kind.
    static_cast<void>(bytes);
    return;
#endif
    // Blocks of up to a few megabytes (document records, the PDF library's
    // tables) come from the heap instead of mappings of their own, which are
    // faulted afresh each time; and the heap keeps its room when they are
    // freed instead of handing it back.
    ::mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));

    // The heap's free top runs from topStart to its end. One block from there
    // to the next huge-page boundary makes the heap grow by the room asked
    // for; that block stays taken (only its first page is ever touched), so
    // that what the program allocates next starts on the boundary. Nothing in
    // the new room may be touched before it is marked for huge pages: a page
    // touched first keeps its 2 MB range in small pages.
    const std::uintptr_t end = HeapEnd();
    const std::uintptr_t topStart = end - ::mallinfo2().keepcost;
    std::uintptr_t boundary = (end + kHugePage - 1) & ~(kHugePage - 1);
    if (boundary - end < 4096)
        boundary += kHugePage;
    ::mallopt(M_TOP_PAD, static_cast<int>(bytes));
    static void* volatile below = nullptr;
    below = std::malloc(boundary - topStart - 4 * sizeof(std::size_t));
    ::mallopt(M_TOP_PAD, kGrowthRoom);
    const std::uintptr_t last = HeapEnd() & ~(kHugePage - 1);
    if (below != nullptr && last > boundary)
        ::madvise(reinterpret_cast<void*>(boundary), last - boundary, MADV_HUGEPAGE);
}

}  // namespace platform
