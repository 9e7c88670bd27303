#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/runtime/StartHeap.h"

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// The flags /proc/self/smaps gives the mapping that holds the address.
std::string MappingFlags(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-' && line.find(':') > line.find(' '))
            inside = begin <= at && at < end;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return {};
}

// In a child of its own: the allocator's settings last for the process.
void AllocateAfterPreparing()
{
    platform::PrepareStartHeap(std::size_t{8} << 20);
    const void* const heapEnd = ::sbrk(0);
    void* volatile block = std::malloc(std::size_t{1} << 20);
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    if (at % kHugePage != 0)
        std::_Exit(2);
    if (MappingFlags(block).find(" hg") == std::string::npos)
        std::_Exit(3);
    // The room is there to be used: blocks of every size still come and go.
    for (std::size_t size = 16; size <= (std::size_t{8} << 20); size *= 4) {
        void* volatile other = std::malloc(size);
        if (other == nullptr)
            std::_Exit(4);
        static_cast<char*>(other)[size - 1] = 1;
        std::free(other);
    }
    // Most of the room taken and freed again: the heap keeps it, marked.
    void* parts[12] = {};
    for (void*& part : parts)
        part = std::malloc(std::size_t{512} << 10);
    for (void* part : parts)
        std::free(part);
    std::free(block);
    if (::sbrk(0) != heapEnd)
        std::_Exit(5);
    if (MappingFlags(reinterpret_cast<void*>(at)).find(" hg") == std::string::npos)
        std::_Exit(6);
    std::_Exit(0);
}

TEST(StartHeap, NextLargeBlockStartsTheRoomMarkedForHugePages)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address checker brings its own allocator";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address checker brings its own allocator";
#endif
#endif
    EXPECT_EXIT(AllocateAfterPreparing(), testing::ExitedWithCode(0), "");
}

}  // namespace
