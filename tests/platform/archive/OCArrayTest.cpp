/*
 * Checks OCArray as a growable array and in its archived form, a count followed by the elements'
 * raw memory. Record stands in for a stored structure, and Records builds arrays whose contents
 * follow from the index, so that a loaded element can be checked without a second copy.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/archive/CMemFile.h"
#include "platform/archive/OCArray.h"

namespace {

struct Record {
    int32_t id;
    uint16_t flags;
    char16_t name[5];
};
// 4 + 2 + 5 * 2 = 16 leaves no padding, so every stored byte comes from a field.
static_assert(sizeof(Record) == 16);

OCArray<Record> Records(int count)
{
    OCArray<Record> records;
    for (int i = 0; i < count; ++i)
        records.Add(Record{i, static_cast<uint16_t>(i * 3), u"ab"});
    return records;
}

TEST(OCArray, SerialisesAsCountAndRawElements)
{
    for (const int count : {0, 3, 0xFFFF}) {
        OCArray<Record> records = Records(count);
        CMemFile file;
        {
            CArchive archive(&file, CArchive::store);
            records.Serialize(archive);
        }
        // The count takes 2 bytes below 0xFFFF, otherwise 0xFFFF and a u32, 6 in all.
        const size_t countBytes = count < 0xFFFF ? 2 : 6;
        ASSERT_EQ(file.GetLength(), countBytes + count * sizeof(Record));
        if (count == 3) {
            EXPECT_EQ(file.Bytes()[0], 3);
            // The second record starts at 2 + 16 = 18, and its id is stored low byte first.
            EXPECT_EQ(file.Bytes()[2 + sizeof(Record)], 1);  // id of the second record
        }

        file.SeekToBegin();
        OCArray<Record> loaded = Records(2);  // replaced, not appended to
        CArchive archive(&file, CArchive::load);
        loaded.Serialize(archive);
        ASSERT_EQ(loaded.GetSize(), count);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(loaded[i].id, i);
            ASSERT_EQ(loaded[i].flags, static_cast<uint16_t>(i * 3));
            ASSERT_EQ(CString(loaded[i].name), u"ab");
        }
    }
}

TEST(OCArray, CountBeyondTheDataThrowsEndOfFileAndLeavesItEmpty)
{
    // 0xFFFF then a u32 count of 100 million records, followed by one record.
    std::vector<uint8_t> bytes = {0xFF, 0xFF, 0x00, 0xE1, 0xF5, 0x05};
    // The count claims 1.6 GB of records but 16 bytes follow.
    bytes.resize(bytes.size() + sizeof(Record), 0x11);
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    OCArray<Record> records = Records(1);
    try {
        records.Serialize(archive);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    // The record held before the load must be gone too.
    EXPECT_TRUE(records.IsEmpty());
}

TEST(OCArray, EditsInPlace)
{
    OCArray<int32_t> values;
    EXPECT_EQ(values.Add(10), 0);
    EXPECT_EQ(values.Add(30), 1);
    values.InsertAt(1, 20);
    // The array holds 3 elements, so indexes 3 and 4 are zeroed and 60 lands at 5.
    values.InsertAt(5, 60);  // past the end: grows with zeros first
    EXPECT_EQ(std::vector<int32_t>(values.begin(), values.end()), (std::vector<int32_t>{10, 20, 30, 0, 0, 60}));

    values.RemoveAt(3, 2);
    values.SetAt(0, 11);
    values.ElementAt(1) += 1;
    EXPECT_EQ(std::vector<int32_t>(values.begin(), values.end()), (std::vector<int32_t>{11, 21, 30, 60}));
    EXPECT_EQ(values.GetUpperBound(), 3);

    values.SetSize(6, 128);
    EXPECT_EQ(values.GetAt(5), 0);
    EXPECT_THROW(values.GetAt(6), std::out_of_range);
    // Index 5 exists, but removing two would reach past the size of 6.
    EXPECT_THROW(values.RemoveAt(5, 2), std::out_of_range);
    values.RemoveAll();
    EXPECT_EQ(values.GetCount(), 0);
}

}  // namespace
