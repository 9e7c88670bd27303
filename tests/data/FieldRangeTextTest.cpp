/*
 * Checks the short text that shows a row's range or source, by giving one filled row to the
 * formatter under each kind in turn.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/DataFieldTable.h"
#include "model/dataTable.h"
#include "data/ui/FieldRangeText.h"

namespace {

TEST(FieldRangeText, EachKindShowsItsRangeOrSource)
{
    // The kind decides which fields are read and how: start 1 and increment 10 appear as "1-10"
    // for an area and as "1x10" for an incrementing field.
    dataTable row;
    row.start = 1;
    row.increment = 10;
    row.width = 2;
    row.current = 3;
    std::strcpy(row.sourceName, "Nachname");
    const struct {
        int kind;
        const char16_t* text;
    } cases[] = {
        {FieldKindDataArea, u" [1-10,2-3]"},      {FieldKindAddColumn, u" [1-10,2-3]"},
        {FieldKindDataBaseField, u" [1-10,2]"},   {FieldKindSearchArea, u" [1-10]"},
        {FieldKindConditionalField, u" [1-10]"},  {FieldKindIncrementing, u" [1x10]"},
        {FieldKindTextVariable, u" [$$Nachname.]"}, {FieldKindDataField, u""},
        {FieldKindCalculation, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFieldRange(row, c.kind), c.text) << c.kind;
}

}  // namespace
