/*
 * Runs each text through the left, right and two-sided trim with the same set of characters and
 * compares the three results with the row.
 */
#include <gtest/gtest.h>

#include "platform/text/Trim.h"
#include "platform/text/Utf.h"

namespace platform {
namespace {

TEST(Trim, RemovesWhiteSpaceOrChosenCharactersAtTheEnds)
{
    struct Case { std::u16string_view text, characters, left, right, both; };
    // The third argument is a set, not a sequence: "**-x-y*-" loses "**-" and "*-" at its ends,
    // but the dash between x and y stays because trimming stops at the first character outside the
    // set. An empty set removes nothing.
    const Case cases[] = {
        {u" \t\r\n\v\f a b \u00A0\r\n", kWhiteSpace, u"a b \u00A0\r\n", u" \t\r\n\v\f a b", u"a b"},
        {u"plain", kWhiteSpace, u"plain", u"plain", u"plain"},
        {u" \t\r\n ", kWhiteSpace, u"", u"", u""},
        {u"", kWhiteSpace, u"", u"", u""},
        {u"**-x-y*-", u"*-", u"x-y*-", u"**-x-y", u"x-y"},
        {u" keep ", u"", u" keep ", u" keep ", u" keep "},
        {u"\u3000x", kWhiteSpace, u"\u3000x", u"\u3000x", u"\u3000x"},  // only the listed spaces
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrimLeft(c.text, c.characters), c.left) << Utf16ToUtf8(c.text);
        EXPECT_EQ(TrimRight(c.text, c.characters), c.right) << Utf16ToUtf8(c.text);
        EXPECT_EQ(Trim(c.text, c.characters), c.both) << Utf16ToUtf8(c.text);
    }
}

}  // namespace
}  // namespace platform
