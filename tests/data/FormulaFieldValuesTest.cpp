/*
 * Checks that formulas read other variables as the record shows them: the counter N at 41 makes
 * NEXT 42, and the concatenation WHO reaches LABEL already merged.
 */
#include <gtest/gtest.h>

#include "data/RecordFieldsFixture.h"

namespace {

class FormulaFieldValuesTest : public RecordFieldsFixture {};

TEST_F(FormulaFieldValuesTest, FormulasSeeCountersAndConcatenationsAsTheRecordShowsThem)
{
    OpenNames();
    AddVariable("N", 0, "", 41);  // a plain counter at 41
    AddVariable("WHO", kRowConcatenated, "$$NAME./$$CITY.");
    const int next = AddVariable("NEXT", kRowCalculation, "$$N. + 1");
    const int label = AddVariable("LABEL", kRowCalculation, "\"<\" + $$WHO. + \">\"");
    EXPECT_EQ(U8(fields_.GetFieldValue(next)), "42");
    EXPECT_EQ(U8(fields_.GetFieldValue(label)), "<Ann/Oslo>");
}

}  // namespace
