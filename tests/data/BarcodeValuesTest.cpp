#include <gtest/gtest.h>

#include "data/RecordFieldsFixture.h"

namespace {

class BarcodeValuesTest : public RecordFieldsFixture {
protected:
    int CopyOfName(uint32_t barcodeCode)
    {
        const int row = AddVariable("BAR", kRowFieldBased | (barcodeCode << 3));
        SetRowText(Row(row).sourceName, sizeof Row(row).sourceName, "NAME");
        return row;
    }
    // The value as a text shows it, with the row's transforms.
    std::string Value(int row) { return U8(fields_.ComputeFieldText(false, row, row, -1)); }
};

TEST_F(BarcodeValuesTest, ValuesBecomeBarcodeFontTextAndBadOnesPrintNothing)
{
    ASSERT_EQ(Open("codes.csv", "NAME\n123\nann\nbob\n").result, 1);
    const int ean8 = CopyOfName(5);
    GoTo(0);
    EXPECT_EQ(Value(ean8), "12300006");  // filled to 7, check digit added

    Row(ean8).flags = kRowFieldBased | (11u << 3);  // Code 39 takes no lower case
    GoTo(1);
    EXPECT_EQ(Value(ean8), "");
    GoTo(2);
    EXPECT_EQ(Value(ean8), "");
    EXPECT_EQ(ShownCount(), 1u);  // the same error is told once in a row
    GoTo(0);
    EXPECT_EQ(Value(ean8), "*123*");
}

}  // namespace
