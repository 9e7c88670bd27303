/*
 * Checks how settings and packed values become the column, underline, tab and dot-leader records
 * of a text. A test installs a workspace first, since the records read the user's settings from
 * it, then builds a record and compares its fields. Lengths in the records are in thousandths of a
 * dot.
 */
#include <gtest/gtest.h>

#include "model/CDravikDoc.h"
#include "richtext/TextLayoutRecords.h"
#include "workspace/Workspace.h"

namespace {

TEST(TextLayoutRecordsTest, ColumnRecordForWidthTakesTheDefaultOfTheOrientation)
{
    Workspace workspace;  // the user settings the records read
    SetWorkspace(&workspace);
    CDravikDoc doc;
    struct Case {
        uint32_t orientation;
        int32_t width, expected;
    };
    // A width of 0 asks for the default, 2700 at orientation 0 and 1950 at orientation 1; a given
    // 800 is kept. The width lands in the second entry as 800000.
    for (const Case& c : {Case{0, 0, 2700}, Case{1, 0, 1950}, Case{1, 800, 800}}) {
        doc.PageSetup.SetOrientation(c.orientation);
        const auto record = ColumnRecordForWidth(doc, c.width);
        ASSERT_EQ(record->widths.GetSize(), 2);
        EXPECT_EQ(record->widths[1].value, c.expected * 1000);
        EXPECT_TRUE(record->widths[1].IsResolved());
    }
}

TEST(TextLayoutRecordsTest, UnderlineTemplateUnpacksWithASignedDistance)
{
    Workspace workspace;  // the user settings the records read
    SetWorkspace(&workspace);
    CDravikDoc doc;
    struct Case {
        uint32_t packed;
        int distance;
        uint32_t flags, style, thickness;
    };
    // The high byte is a signed distance: 0xFE gives -2, 0x06 gives 6 and 0x80 gives -128, the
    // lowest possible. Below it, bit 0 becomes the flag, the style starts at bit 1 and the
    // thickness at bit 4.
    const Case cases[] = {
        {0xFE00u | (2u << 1) | 1u | (5u << 4), -2, 1, 2, 5},
        {0x0600u, 6, 0, 0, 0},
        {0x8000u, -128, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto record = NewUnderlineRecord(doc, {c.packed, 0}, 0);
        EXPECT_EQ(UnderlineDistance(*record), c.distance);
        EXPECT_EQ(record->flags, c.flags);
        EXPECT_EQ(record->value2, c.style);
        EXPECT_EQ(record->value4, c.thickness);
    }
    // A colour given as slot 7 is kept; without the colour bit there is none.
    EXPECT_EQ(NewUnderlineRecord(doc, {0x8, 7}, 0)->colour, 7u);
    EXPECT_EQ(NewUnderlineRecord(doc, {0x0, 7}, 0)->colour, 0u);
}

TEST(TextLayoutRecordsTest, UniformTabsKeepNoStopsAndColumnsTakeTheirGaps)
{
    Workspace workspace;  // the user settings the records read
    SetWorkspace(&workspace);
    tab_settings_template tabs;
    tabs.count = 3;
    tabs.uniform = 1;
    // With uniform set, the first stop becomes the interval and none is listed, although count is
    // 3. With it cleared, all three are listed.
    tabs.stops[0] = value_unit::Resolved(100000, 0);
    auto uniform = NewTabRecord(tabs);
    EXPECT_EQ(uniform->mode, 1u);
    EXPECT_EQ(uniform->stops.GetSize(), 0);
    EXPECT_EQ(uniform->interval.value, 100000);
    tabs.uniform = 0;
    EXPECT_EQ(NewTabRecord(tabs)->stops.GetSize(), 3);

    CDravikDoc doc;
    column_settings_template columns;
    columns.columnCount = 2;
    columns.flags = 0x2 | 0x10;
    columns.widths[0] = columns.widths[1] = value_unit::Resolved(500000, 0);
    columns.gaps[0] = value_unit::Resolved(50000, 0);
    columns.gaps[1] = value_unit::Resolved(0, 0);
    const auto record = MakeTextColumnRecord(doc, columns);
    EXPECT_EQ(record->flags, text_column_record::kNewRecord | text_column_record::kIndentation);
    EXPECT_EQ(record->widths.GetSize(), 2);
    EXPECT_EQ(record->heights.GetSize(), 1);  // only a gap above 0 is kept

    dot_leader_template leader;
    leader.flags = 0x2;
    // Only the 3 arrives in the record; the 0x1200 part of the value is dropped.
    leader.colour = 0x1203;
    platform::CopyToField(leader.leader, u".");
    const auto dots = NewDotLeaderRecord(doc, leader);
    EXPECT_EQ(dots->flags, dot_leader_record::kColourApplies | dot_leader_record::kFromDialog);
    EXPECT_EQ(dots->colour, 3u);
    EXPECT_EQ(dots->leader, u".");
}

}  // namespace
