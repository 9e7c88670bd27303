/*
 * Writes three bars to a table file through WriteBarTableFile and compares the bytes with the
 * expected text, then tries a path whose folder does not exist. Lengths are in internal units,
 * 300000 to the inch, so 3900000 is 13 inches.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/CoreFixture.h"
#include "imposition/InstasetBarTable.h"
#include "platform/text/FixedField.h"

namespace {

InstasetBar Bar(std::u16string_view name, uint32_t type, int32_t feed, int32_t margin, int32_t cut, uint32_t columns,
                uint32_t longEdge)
{
    InstasetBar bar;
    platform::CopyToField(bar.name, name);
    bar.type = type;
    bar.feedWidth = feed;
    bar.rightMargin = margin;
    bar.cutSize = cut;
    bar.columns = columns;
    bar.longEdgeFeed = longEdge;
    return bar;
}

class InstasetBarTableTest : public CoreFixture {};

TEST_F(InstasetBarTableTest, BarsAreWrittenOneLineEach)
{
    const InstasetBar bars[] = {
        Bar(u"Business Card", 1 | InstasetBar::kStandardBar, 3900000, 75000, 600000, 2, 1),
        Bar(u"Metric, wide", 4 | InstasetBar::kStandardBar, 1000, -5, 0, 3, 0),
        Bar(u"It's mine", 2, 0, 0, 0, 1, 0),
    };
    // The writer returns true on failure, so false here means the table was written.
    EXPECT_FALSE(WriteBarTableFile(doc(), kInstasetBarTableName, bars));
    // Binary mode keeps the CR LF line ends as written, so the comparison covers them too.
    std::ifstream in(Path("InstasetBarTable.tbl"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // A star before the type stands for the kStandardBar flag, which is left out of the number.
    // Long edge feed adds a seventh field when it is set and nothing when it is 0. The apostrophe
    // in a name is written unescaped.
    EXPECT_EQ(s.str(),
              "*1,'Business Card',3900000,75000,600000,2,1\r\n"
              "*4,'Metric, wide',1000,-5,0,3\r\n"
              "2,'It's mine',0,0,0,1\r\n");
    EXPECT_TRUE(WriteBarTableFile(doc(), WidePath("missing/InstasetBarTable.tbl"), bars));
    EXPECT_FALSE(host_.shown.empty());
}

}  // namespace
