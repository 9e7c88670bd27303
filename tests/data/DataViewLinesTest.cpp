/*
 * Checks the helpers that prepare raw data for viewing: splitting text into lines, writing control
 * delimiters in readable form, and cutting a page out of a larger picture. They are plain
 * functions called with literal input, without a fixture or files.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataImport.h"
#include "data/ui/DataViewLines.h"

namespace {

TEST(DataViewLines, SplitsLinesAndStopsAtAThousand)
{
    // All carriage returns before a line feed belong to the line end, so "c\r\r\n" gives "c", and
    // a last line without an end still counts.
    const DataViewLines some = SplitDataViewLines(u"a,b\r\nc\r\r\nlonger line\nlast");
    EXPECT_EQ(some.lines, (CStringArray{u"a,b", u"c", u"longer line", u"last"}));
    EXPECT_FALSE(some.truncated);
    EXPECT_EQ(some.longest, 11u);

    std::u16string many;
    for (int i = 0; i < 1500; ++i)
        many += u"row\r\n";
    const DataViewLines first = SplitDataViewLines(many);
    EXPECT_EQ(first.lines.size(), 1000u);
    EXPECT_TRUE(first.truncated);
    // The limit counts lines, not characters: 1000 characters on one line are not cut.
    EXPECT_FALSE(SplitDataViewLines(std::u16string(1000, u'x')).truncated);
}

TEST(DataViewLines, ControlDelimitersBecomeVisible)
{
    const struct {
        char16_t delimiter;
        const char16_t* shown;
    } cases[] = {{u'\t', u"a\\tb\\t"}, {1, u"a\\1b\\1"}, {u'\f', u"a\\fb\\f"}, {u',', u"a,b,"}};
    for (const auto& c : cases) {
        // The delimiter also stands at the end of the line, so both places must be replaced.
        CStringArray lines{CString(u"a") + c.delimiter + u"b" + c.delimiter};
        if (c.delimiter == u',')
            lines = {u"a,b,"};
        ShowControlCharacters(lines, c.delimiter);
        EXPECT_EQ(lines.front(), c.shown) << int(c.delimiter);
    }
}

TEST(DataViewLines, CropCentresThePageOnALargerPicture)
{
    // Half the spare size goes to each side: (3000 - 2550) / 2 = 225 and (2000 - 1650) / 2 = 175.
    // The far edges are 225 + 2550 = 2775 and 175 + 1650 = 1825.
    const auto rect = PdfPageCrop(3000, 2000, 2550, 1650);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->left, 225);
    EXPECT_EQ(rect->top, 175);
    EXPECT_EQ(rect->right, 2775);
    EXPECT_EQ(rect->bottom, 1825);
    // A picture smaller than the page has nothing to cut and gives no rectangle.
    EXPECT_FALSE(PdfPageCrop(2000, 1000, 2550, 1650));
}

}  // namespace
