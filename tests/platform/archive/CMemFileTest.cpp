/*
 * Checks that CMemFile behaves as a file held in memory: it grows on writing, reads short at the
 * end, refuses a seek before the start, and can take or give up its bytes as a whole.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/archive/CMemFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(CMemFile, GrowsAsWrittenAndFillsASeekGapWithZeros)
{
    CMemFile file;
    const Bytes block(3'000, 0x55);
    file.Write(block.data(), block.size());
    EXPECT_EQ(file.GetLength(), 3'000u);
    // Seeking past the end does not grow the file. The write at 3,002 does, zeroing 3,000 and
    // 3,001.
    file.Seek(2, CFile::end);
    file.Write("z", 1);
    ASSERT_EQ(file.GetLength(), 3'003u);
    EXPECT_EQ(file.Bytes()[3'000], 0);
    EXPECT_EQ(file.Bytes()[3'001], 0);
    EXPECT_EQ(file.Bytes()[3'002], 'z');

    file.Seek(-3, CFile::current);
    uint8_t tail[8] = {};
    EXPECT_EQ(file.Read(tail, sizeof tail), 3u);
    EXPECT_EQ(file.Read(tail, sizeof tail), 0u);
    try {
        // 3,003 - 4,000 falls before the start.
        file.Seek(-4'000, CFile::current);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
}

TEST(CMemFile, ReadsGivenBytesAndHandsItsBytesOver)
{
    const Bytes data = {1, 2, 3, 4};
    CMemFile file(data);
    uint8_t read[4] = {};
    EXPECT_EQ(file.Read(read, 4), 4u);
    EXPECT_EQ(read[3], 4);

    // The position was 4 and must come back to the new end.
    file.SetLength(2);
    EXPECT_EQ(file.GetPosition(), 2u);
    EXPECT_EQ(file.Detach(), (Bytes{1, 2}));
    EXPECT_EQ(file.GetLength(), 0u);

    // Reading starts at the first attached byte.
    file.Attach({9, 8});
    EXPECT_EQ(file.Read(read, 4), 2u);
    EXPECT_EQ(read[0], 9);
}

}  // namespace
