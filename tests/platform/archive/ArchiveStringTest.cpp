/*
 * Stores CString values through an archive into a memory file and loads them back, checking the
 * exact bytes as well as the text. Stored and Loaded each run one direction on a CMemFile of their
 * own, and CauseOfLoading turns a failed load into a number that a test can compare. The tests
 * cover the wide form with its growing length prefix, the 8-bit form, strings mixed with other
 * values, and input that is cut short or malformed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive/ArchiveString.h"
#include "platform/archive/CMemFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Stored(const CString& text)
{
    CMemFile file;
    {
        // The archive buffers what it is given, so it has to be destroyed before the file's bytes
        // are copied below.
        CArchive archive(&file, CArchive::store);
        archive << text;
    }
    return Bytes(file.Bytes().begin(), file.Bytes().end());
}

CString Loaded(const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    CString text;
    archive >> text;
    return text;
}

int CauseOfLoading(const Bytes& bytes)
{
    try {
        Loaded(bytes);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    // Reached when the load threw nothing. An exception of another type passes through and fails
    // the calling test.
    return -1;
}

TEST(ArchiveString, LengthPrefixesAtEveryBoundary)
{
    struct Case {
        size_t length;
        Bytes prefix;
    };
    // After the marker FF FE FF the length takes one byte up to 254, then 0xFF and a u16, then
    // 0xFF, 0xFFFF and a u32. The u16 form stops at 65,533 because 0xFFFE in that place would read
    // as the wide marker again. For 70,000 = 0x11170 the u32 is 70 11 01 00.
    const Case cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {65'533, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {65'534, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65'535, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70'000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        CString text(c.length, u'x');
        if (!text.empty()) {
            text.front() = u'\u20AC';  // little-endian units: AC 20
            text.back() = u'\u00E9';
        }
        const Bytes bytes = Stored(text);
        // Length counts UTF-16 units of two bytes: 254 of them take 4 + 508 = 512 bytes.
        ASSERT_EQ(bytes.size(), c.prefix.size() + 2 * c.length) << c.length;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix) << c.length;
        if (!text.empty()) {
            EXPECT_EQ(bytes[c.prefix.size()], 0xAC);
            EXPECT_EQ(bytes[c.prefix.size() + 1], 0x20);
        }
        EXPECT_EQ(Loaded(bytes), text) << c.length;
    }
}

TEST(ArchiveString, EightBitFormIsWidenedThroughTheAnsiCodePage)
{
    struct Case {
        Bytes bytes;
        CString text;
    };
    // Without the marker the text is one byte a character in code page 1252, where 0x80 is the
    // euro sign.
    const Case cases[] = {
        {{0x00}, u""},
        {{0x04, 'c', 'a', 'f', 0xE9}, u"caf\u00E9"},
        {{0x01, 0x80}, u"\u20AC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Loaded(c.bytes), c.text);

    // A length of 300 in the three-byte form, without the wide marker.
    Bytes longer = {0xFF, 0x2C, 0x01};
    // The u16 after 0xFF is 0x012C = 300, so exactly 300 characters must follow.
    longer.insert(longer.end(), 300, 'a');
    EXPECT_EQ(Loaded(longer), CString(300, u'a'));
}

TEST(ArchiveString, StringsFollowOneAnotherAndOtherValues)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        archive << CString(u"one") << uint16_t{7};
        WriteArchiveString(archive, u"two");
    }
    // Storing left the position at the end, and a load starts from where the file stands.
    file.SeekToBegin();
    CArchive archive(&file, CArchive::load);
    CString first;
    uint16_t word = 0;
    CString second;
    archive >> first >> word;
    ReadArchiveString(archive, second);
    EXPECT_EQ(first, u"one");
    EXPECT_EQ(word, 7);
    EXPECT_EQ(second, u"two");
}

TEST(ArchiveString, TextCutShortThrowsEndOfFile)
{
    const Bytes cases[] = {
        {},                                      // no length at all
        {0xFF, 0xFE},                            // inside the marker
        {0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b'},   // wide text one unit short
        {0x05, 'a', 'b'},                        // 8-bit text short
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
         0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0},  // an absurd u64 length
    };
    // The absurd length must end as a short read too: reserving room for it first would raise an
    // exception that CauseOfLoading does not catch.
    for (const auto& bytes : cases)
        EXPECT_EQ(CauseOfLoading(bytes), CArchiveException::endOfFile) << bytes.size();
}

TEST(ArchiveString, ASecondWideMarkerIsDamage)
{
    // The second 0xFF asks for a u16 length, which turns out to be 0xFFFE, the marker again. That
    // is bad format rather than missing data, hence generic and not endOfFile.
    EXPECT_EQ(CauseOfLoading({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}), CArchiveException::generic);
}

}  // namespace
