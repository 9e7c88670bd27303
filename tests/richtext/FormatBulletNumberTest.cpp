// Numbers before paragraphs: recognised by style and taken off again.

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "richtext/FormatBulletNumber.h"

namespace {

// The cut runs up to and including the first full stop and takes at most one blank after it,
// whatever stands in front. So "-) Dash. x" leaves "x", "7.5 kg" loses "7." although no blank
// follows, and the second blank of "c.  Two blanks" stays.
TEST(BulletNumberPrefix, StripsTheNumberItsFullStopAndOneBlank)
{
    const struct {
        const char16_t* text;
        const char16_t* rest;
    } cases[] = {
        {u"12. Apples", u"Apples"}, {u"xiv. Pears", u"Pears"}, {u"AB. Plums", u"Plums"}, {u"c.  Two blanks", u" Two blanks"},
        {u"1. ", u""},             {u"-) Dash. x", u"x"},     {u"", u""},               {u"7.5 kg", u"5 kg"},
    };
    for (const auto& c : cases) {
        CString text = c.text;
        // The text is shortened in place, and the result is the length left over, not the count
        // removed: 6 for "12. Apples".
        const size_t length = StripNumberPrefix(text);
        EXPECT_EQ(length, text.size());
        EXPECT_EQ(text, c.rest) << platform::Utf16ToUtf8(c.text);
    }
}

class BulletOfStyle : public CoreFixture {};

TEST_F(BulletOfStyle, NumberingStylesLookAtTheFirstCharacter)
{
    // The case of the letter decides between styles 8 and 9, and style 10 takes "mc" but not "q".
    // Empty text is no bullet.
    const struct {
        const char16_t* text;
        int style;
        bool bullet;
    } cases[] = {
        {u"3. x", 7, true}, {u"x", 7, false},   {u"B. x", 8, true},  {u"b. x", 8, false}, {u"b. x", 9, true},
        {u"mc. x", 10, true}, {u"q. x", 10, false}, {u"", 7, false}, {u"", 10, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBulletOfStyle(doc(), c.text, 1, c.style), c.bullet) << platform::Utf16ToUtf8(c.text) << c.style;
    EXPECT_FALSE(IsBulletOfStyle(doc(), u"l ", 1, 0)) << "no font 1: no Wingdings";
}

}  // namespace
