/*
 * Checks that cloning a column table copies the layout and leaves out flags that belong to the
 * source box, and that a cloned data box text is appended with the old table size as its index.
 */
#include <gtest/gtest.h>

#include "model/DataBoxTexts.h"
#include "model/ColumnTableClones.h"

namespace {

TEST(ColumnTableClones, TheLayoutIsCopiedWithoutTheBoxsOwnFlags)
{
    text_column_record source;
    source.flags = 0xFF;
    source.columnCount = 3;
    source.values[0] = 7;
    source.values[1] = 9;
    source.first.value = 1200;
    source.indentation.value = 300;
    value_unit width;
    width.value = 45000;
    source.widths.Add(width);
    source.widths.Add(width);
    OwnedRecord<text_column_record> slot;
    // The slot already holds a record with 5 columns, which the clone has to replace by 3.
    slot.emplace().columnCount = 5;
    ASSERT_TRUE(CloneColumnTable(slot, source));
    ASSERT_TRUE(slot);
    // Of 0xFF the low three bits survive.
    EXPECT_EQ(slot->flags, 0x07);
    EXPECT_EQ(slot->columnCount, 3);
    EXPECT_EQ(slot->values[1], 9);
    EXPECT_EQ(slot->first.value, 1200);
    EXPECT_EQ(slot->indentation.value, 300);
    EXPECT_EQ(slot->widths.GetSize(), 2);
    EXPECT_TRUE(slot->heights.IsEmpty());
}

TEST(ColumnTableClones, DataBoxTextEntriesAreAppendedWithTheirIndex)
{
    DataBoxTextTable table(2);
    OCArray<text_data_record> none;
    text_column_record columns;
    EXPECT_EQ(CloneDataBoxTextArray(table, none, &columns, nullptr), 2);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_TRUE(table[2].runs.IsEmpty());
    ASSERT_TRUE(table[2].columns);
    EXPECT_TRUE(table[2].columns->widths.IsEmpty());
    EXPECT_FALSE(table[2].underline);
}

}  // namespace
