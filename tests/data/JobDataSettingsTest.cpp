/*
 * Checks settings that a job applies to its data and sheets: character codes written with a
 * backslash, the sheet size packed into a record's flags, and the counters of search area rows.
 */
#include <gtest/gtest.h>

#include "data/DataFixture.h"

#include "data/JobDataSettings.h"
#include "model/dataTable.h"
#include "model/CDravikDoc.h"
#include "model/MultiUpSettings_record.h"

namespace {

TEST(JobDataSettingsTest, EscapedCharacterCodes)
{
    struct Row {
        const char16_t* text;
        uint32_t code;
    };
    // Digits after the backslash are read as decimal. A letter such as x gives 0, while é is
    // joined to the backslash as 0x5C and 0xE9.
    const Row rows[] = {
        {u";", ';'}, {u"\\9", 9}, {u"\\12", 12}, {u"\\124", 124}, {u"\\x", 0}, {u"", 0}, {u"\\\u00E9", 0x5CE9},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ParseEscapedCharCode(row.text), row.code);
}

TEST(JobDataSettingsTest, CustomSheetSetsItsPaperBitsAndSizes)
{
    MultiUpSettings_record setup;
    // The paper bits start out set, so the test sees stale ones cleared. Code 16 leaves the four
    // bits at 0xF000 empty and sets bit 21.
    setup.flags = 0xF000 | (1u << 21) | 0x1;
    SetSheetSize(setup, 16, false, 3300000, 2550000);
    EXPECT_EQ(setup.flags & 0xF000, 0u);
    EXPECT_EQ(setup.flags & (1u << 21), 1u << 21);  // bit 4 of the code
    EXPECT_NE(setup.flags & (1u << 25), 0u);
    EXPECT_EQ(setup.flags & 0x1000011, 0x1000011u);
    EXPECT_EQ(setup.pageWidth.value, 2550000);
    EXPECT_EQ(setup.pageHeightDots, 3300);
    SetSheetSize(setup, 5, true, 3300000, 2550000);
    EXPECT_EQ(setup.flags & 0xF000, 0x5000u);
    EXPECT_EQ(setup.flags & ((1u << 21) | (1u << 25)), 0u);
    // With true the sides change places: the width is now 3300 dots, from 3300000.
    EXPECT_EQ(setup.pageWidthDots, 3300);
}

class JobCountersTest : public DataFixture {};

TEST_F(JobCountersTest, SearchAreaCountersTakeTheValue)
{
    CDravikDoc doc;
    dataTable area, field;
    area.isSearchArea = 1;
    doc.DataState.fields.rows.Add(area);
    doc.DataState.fields.rows.Add(field);
    SetAllVariableCounters(doc, 7);
    EXPECT_EQ(doc.DataState.fields.rows[0].current, 7);
    EXPECT_EQ(doc.DataState.fields.rows[1].current, 0);
}

}  // namespace
