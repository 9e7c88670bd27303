// The spill file: bytes appended by the writer and room reserved for pieces
// another thread writes later read back in the order they were given.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "platform/pdflib/module/SpillFile.h"

namespace {

using pdfmodule::SpillFile;

std::optional<uint64_t> Append(SpillFile& file, const std::string& text)
{
    return file.Append(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string Copied(SpillFile& file)
{
    FILE* copy = std::tmpfile();
    EXPECT_NE(copy, nullptr);
    EXPECT_TRUE(file.CopyTo(fileno(copy)));
    std::string bytes(file.size(), '\0');
    EXPECT_EQ(pread(fileno(copy), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    std::fclose(copy);
    return bytes;
}

// Appended bytes after reserved room go after it, not into it, however the
// buffer stands; reserved room is filled from another thread in pieces.
TEST(SpillFile, AppendedAndReservedBytesKeepTheirPlaces)
{
    SpillFile file;
    ASSERT_EQ(Append(file, "one "), 0u);
    const auto room = file.Reserve(9);
    ASSERT_EQ(room, 4u);
    ASSERT_EQ(Append(file, "three "), 13u);
    ASSERT_EQ(Append(file, "four"), 19u);
    const auto more = file.Reserve(5);
    ASSERT_EQ(more, 23u);
    std::thread writer([&] {
        std::string a = "two", b = "-and-", c = " five";
        iovec pieces[] = {{a.data(), a.size()}, {b.data(), b.size()}, {const_cast<char*>(" "), 1}};
        EXPECT_TRUE(file.WriteAt(*room, pieces, 3));
        iovec last{c.data(), c.size()};
        EXPECT_TRUE(file.WriteAt(*more, &last, 1));
    });
    writer.join();
    EXPECT_EQ(file.size(), 28u);
    EXPECT_EQ(Copied(file), "one two-and- three four five");

    file.Clear();
    ASSERT_EQ(Append(file, "again"), 0u);
    EXPECT_EQ(Copied(file), "again");
}

// A file the kernel will not copy into (opened for appending) takes the
// bytes through a buffer, after what it already held, however many chunks.
TEST(SpillFile, CopiesThroughABufferWhereTheKernelWillNot)
{
    SpillFile file;
    std::string bytes;
    for (int i = 0; bytes.size() < 200 * 1024; ++i)
        bytes += "object " + std::to_string(i) + "\n";
    ASSERT_EQ(Append(file, bytes), 0u);
    char name[] = "/tmp/spill-copy-XXXXXX";
    const int made = mkstemp(name);
    ASSERT_GE(made, 0);
    close(made);
    const int appended = open(name, O_WRONLY | O_APPEND);
    unlink(name);
    ASSERT_GE(appended, 0);
    ASSERT_EQ(write(appended, "head\n", 5), 5);
    EXPECT_TRUE(file.CopyTo(appended));
    std::string copied(5 + bytes.size() + 1, '\0');
    const int reread = open(("/proc/self/fd/" + std::to_string(appended)).c_str(), O_RDONLY);
    ASSERT_GE(reread, 0);
    EXPECT_EQ(pread(reread, copied.data(), copied.size(), 0), static_cast<ssize_t>(5 + bytes.size()));
    copied.resize(5 + bytes.size());
    EXPECT_EQ(copied, "head\n" + bytes);
    close(reread);
    close(appended);
}

}  // namespace
