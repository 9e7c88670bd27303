/*
 * Checks copying text into fixed-size character arrays and reading it back. CopyToField cuts the
 * text to leave room for a NUL and zeroes the rest; FieldText reads up to the first NUL or the
 * array's end, whichever comes first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/text/FixedField.h"

namespace platform {
namespace {

TEST(FixedField, CopyTruncatesTerminatesAndZeroFills)
{
    char16_t field[5];
    // Filling with '#' first makes any unit the copy leaves unwritten show up in the memcmp over
    // the whole field.
    std::fill(std::begin(field), std::end(field), u'#');
    CopyToField(field, u"ab");
    const char16_t shortExpected[5] = {u'a', u'b', 0, 0, 0};
    EXPECT_EQ(std::memcmp(field, shortExpected, sizeof field), 0);

    CopyToField(field, u"abcdefg");
    const char16_t longExpected[5] = {u'a', u'b', u'c', u'd', 0};
    EXPECT_EQ(std::memcmp(field, longExpected, sizeof field), 0);
    EXPECT_EQ(FieldText(field), u"abcd");

    // What follows an embedded NUL is not copied.
    CopyToField(field, std::u16string_view(u"ab\0cd", 5));
    EXPECT_EQ(std::memcmp(field, shortExpected, sizeof field), 0);
}

TEST(FixedField, CopyNeverKeepsHalfASurrogatePair)
{
    char16_t field[4];
    CopyToField(field, u"ab\U0001F600");  // the pair would need units 3 and 4
    EXPECT_EQ(FieldText(field), u"ab");
    // Two letters, the pair's two units and the NUL fill five units exactly, so the pair is kept
    // whole.
    char16_t wider[5];
    CopyToField(wider, u"ab\U0001F600");
    EXPECT_EQ(FieldText(wider), u"ab\U0001F600");
}

TEST(FixedField, ReadingStopsAtTheFirstNulOrTheFieldEnd)
{
    // A field filled to its last unit has no NUL; the array's size is what ends the reading.
    const char16_t unterminated[3] = {u'x', u'y', u'z'};
    EXPECT_EQ(FieldText(unterminated), u"xyz");
    const char16_t early[4] = {u'x', 0, u'z', 0};
    EXPECT_EQ(FieldText(early), u"x");
}

TEST(FixedField, EightBitFieldsKeepRawBytes)
{
    char field[4];
    std::memset(field, '#', sizeof field);
    // Bytes above 0x7F are copied as they are, without any code page conversion.
    CopyToField(field, "\xE9\x80");
    const char expected[4] = {'\xE9', '\x80', 0, 0};
    EXPECT_EQ(std::memcmp(field, expected, sizeof field), 0);
    CopyToField(field, "abcdef");
    EXPECT_EQ(FieldText(field), "abc");
    const char unterminated[2] = {'p', 'q'};
    EXPECT_EQ(FieldText(unterminated), "pq");
}

}  // namespace
}  // namespace platform
