// The spill file: bytes appended by the writer and room reserved for pieces
// another thread writes later read back in the order they were given.
#include <gtest/gtest.h>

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

}  // namespace
