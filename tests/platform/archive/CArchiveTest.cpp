/*
 * Fixes the byte format, the buffering and the failure causes of CArchive. The tests mostly store
 * into a file, rewind it or open it again, and load through a second archive, so that both bytes
 * and values are compared. An archive keeps its own buffer, so the file under it lags behind while
 * storing and runs ahead while loading; Close, Flush or the destructor brings the two together.
 * That is why storing archives sit in a scope that ends before their file is examined.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "TempFolder.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CMemFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes BytesOf(const CMemFile& file)
{
    return Bytes(file.Bytes().begin(), file.Bytes().end());
}

TEST(CArchive, StoresScalarsLittleEndianAndLoadsThemBack)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        // The braced types choose the overload and with it the number of bytes stored, so changing
        // one changes the expected bytes. As an example, -123456789 is 0xF8A432EB and is stored as
        // EB 32 A4 F8.
        archive << uint8_t{0xAB} << uint16_t{0x1234} << int16_t{-2} << int32_t{-123456789}
                << uint32_t{0xDEADBEEF} << int64_t{-2} << uint64_t{0x0102030405060708}
                << 1.5f << -2.0 << true << false;
        // Close writes the buffer out, and the destructor that runs right after it must not write
        // anything more.
        archive.Close();
    }
    const Bytes expected = {
        0xAB,
        0x34, 0x12,
        0xFE, 0xFF,
        0xEB, 0x32, 0xA4, 0xF8,
        0xEF, 0xBE, 0xAD, 0xDE,
        0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
        0x00, 0x00, 0xC0, 0x3F,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,
        0x01, 0x00, 0x00, 0x00,  // a BOOL is 32 bits
        0x00, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ(BytesOf(file), expected);

    file.SeekToBegin();
    CArchive archive(&file, CArchive::load);
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    // Both flags start as the opposite of what was stored, so a load that left them untouched
    // would fail.
    bool yes = false;
    bool no = true;
    archive >> u8 >> u16 >> i16 >> i32 >> u32 >> i64 >> u64 >> f >> d >> yes >> no;
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(i32, -123456789);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(i64, -2);
    EXPECT_EQ(u64, 0x0102030405060708u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.0);
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
}

TEST(CArchive, ExtractingPastTheEndThrowsEndOfFile)
{
    // Three bytes: a u16 fits, the u32 after it does not.
    const Bytes data = {0x01, 0x02, 0x03};
    CMemFile file(data);
    CArchive archive(&file, CArchive::load);
    uint16_t word = 0;
    archive >> word;
    EXPECT_EQ(word, 0x0201);
    uint32_t dword = 0;
    try {
        // One byte is left where four are needed. Extraction has no way to report a partial value,
        // so it throws.
        archive >> dword;
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

TEST(CArchive, RawReadReturnsWhatIsLeftWithoutThrowing)
{
    const Bytes data = {1, 2, 3, 4, 5};
    CMemFile file(data);
    CArchive archive(&file, CArchive::load);
    uint8_t first = 0;
    archive >> first;
    uint8_t rest[16] = {};
    // Unlike the extraction operators, Read reports a short count: of five bytes one is already
    // taken, so asking for 16 gives 4, and asking again gives 0.
    EXPECT_EQ(archive.Read(rest, sizeof rest), 4u);
    EXPECT_EQ(rest[0], 2);
    EXPECT_EQ(rest[3], 5);
    EXPECT_EQ(archive.Read(rest, sizeof rest), 0u);
}

TEST(CArchive, WrongDirectionThrowsReadOnlyOrWriteOnly)
{
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    uint32_t value = 0;
    char raw[4] = {};
    // Gives the cause an operation threw, or -1 when it went through, so one comparison checks
    // both that it threw and why.
    const auto causeOf = [](auto&& operation) {
        try {
            operation();
        } catch (const CArchiveException& e) {
            return e.m_cause;
        }
        return -1;
    };
    // The cause names what the archive can do, not what was tried: loading from a storing archive
    // gives writeOnly, and storing into a loading one gives readOnly.
    EXPECT_EQ(causeOf([&] { storing >> value; }), CArchiveException::writeOnly);
    EXPECT_EQ(causeOf([&] { storing.Read(raw, sizeof raw); }), CArchiveException::writeOnly);
    EXPECT_EQ(causeOf([&] { storing.ReadCount(); }), CArchiveException::writeOnly);

    CMemFile other;
    CArchive loading(&other, CArchive::load);
    EXPECT_EQ(causeOf([&] { loading << value; }), CArchiveException::readOnly);
    EXPECT_EQ(causeOf([&] { loading.Write(raw, sizeof raw); }), CArchiveException::readOnly);
    EXPECT_EQ(causeOf([&] { loading << CString(u"x"); }), CArchiveException::readOnly);
}

TEST(CArchive, CountsUseTheShortFormBelow0xFFFF)
{
    struct Case {
        uint64_t count;
        Bytes bytes;
    };
    // 0xFFFF announces a u32 count, so a count of exactly 0xFFFF has to take the long form itself.
    // 0xFFFE still fits the short form here, while a string's length may not use it.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const auto& c : cases) {
        CMemFile file;
        {
            CArchive archive(&file, CArchive::store);
            archive.WriteCount(c.count);
        }
        EXPECT_EQ(BytesOf(file), c.bytes) << c.count;
        file.SeekToBegin();
        CArchive archive(&file, CArchive::load);
        EXPECT_EQ(archive.ReadCount(), c.count);
    }
}

TEST(CArchive, FlushOfALoadingArchivePutsTheFileBackAtItsPosition)
{
    const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8};
    CMemFile file(data);
    CArchive archive(&file, CArchive::load);
    uint16_t word = 0;
    archive >> word;
    EXPECT_EQ(file.GetPosition(), data.size());  // read ahead into the buffer
    // The archive has read all 8 bytes but handed out 2. Flush gives the 6 unread ones back by
    // moving the file to position 2, where another reader can go on.
    archive.Flush();
    EXPECT_EQ(file.GetPosition(), 2u);
}

TEST(CArchive, DestructorAfterAnExceptionDropsTheBuffer)
{
    CMemFile file;
    try {
        CArchive archive(&file, CArchive::store);
        archive << uint32_t{7};
        // Unwinding destroys the archive while the exception is in flight. It must then drop its
        // four buffered bytes, so that an interrupted store does not add them to the file.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(file.GetLength(), 0u);

    {
        // The same store left in the normal way does write its four bytes.
        CArchive archive(&file, CArchive::store);
        archive << uint32_t{7};
    }
    EXPECT_EQ(file.GetLength(), 4u);
}

TEST(CArchive, RoundTripsOverARealFileLargerThanItsBuffer)
{
    TempFolder folder;
    const CString path = folder.File("big.bin");
    constexpr int kValues = 25'000;  // 100 KB of u32 plus raw blocks between
    Bytes block(5'000);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 7);
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeBinary);
        CArchive archive(&file, CArchive::store);
        for (int i = 0; i < kValues; ++i) {
            // The product wraps modulo 2^32, and since the multiplier is odd no two values of i
            // give the same number. A block lost or repeated at a buffer's edge therefore shows up
            // as a mismatch.
            archive << static_cast<uint32_t>(i * 2654435761u);
            if (i % 5'000 == 0)
                archive.Write(block.data(), block.size());
        }
        // The archive must be closed before its file, as closing it still writes the buffered
        // rest.
        archive.Close();
        file.Close();
    }
    // Blocks are written at i = 0, 5,000, 10,000, 15,000 and 20,000, so the size is 100,000 + 5 *
    // 5,000 = 125,000 bytes.
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "big.bin"), kValues * 4u + 5 * block.size());

    CFile file(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary);
    CArchive archive(&file, CArchive::load);
    Bytes readBlock(block.size());
    for (int i = 0; i < kValues; ++i) {
        uint32_t value = 0;
        archive >> value;
        // ASSERT stops at the first mismatch; once the stream is out of step, thousands of later
        // values would fail too.
        ASSERT_EQ(value, static_cast<uint32_t>(i * 2654435761u)) << i;
        if (i % 5'000 == 0) {
            ASSERT_EQ(archive.Read(readBlock.data(), readBlock.size()), block.size());
            ASSERT_EQ(readBlock, block);
        }
    }
    // One byte more must throw, which shows that the loop used up the whole file.
    uint8_t extra = 0;
    EXPECT_THROW(archive >> extra, CArchiveException);
}

}  // namespace
