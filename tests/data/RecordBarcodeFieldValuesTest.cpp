// Barcode texts merged with the current record through the data engine.
#include <gtest/gtest.h>

#include "data/RecordFieldsFixture.h"
#include "data/RecordBarcodeFieldValues.h"

namespace {

class RecordBarcodeValues : public RecordFieldsFixture {};

TEST_F(RecordBarcodeValues, MergesTheCurrentRecordAndKnowsItsFields)
{
    OpenNames();
    RecordBarcodeFieldValues values(fields_);
    // Starts as true, so the check below proves that Merge cleared it.
    bool unresolved = true;
    EXPECT_EQ(U8(values.Merge(u"$$NAME.-$$CITY.", 64, &unresolved)), "Ann-Oslo");
    EXPECT_FALSE(unresolved);
    // The same values object follows the move to another record and need not be made again.
    GoTo(2);
    EXPECT_EQ(U8(values.Merge(u"$$NAME.", 64, nullptr)), "Zoe");
    // A capacity of 3 leaves room for two characters, so Rome is cut to "Ro".
    EXPECT_EQ(U8(values.Merge(u"$$CITY.", 3, nullptr)), "Ro");
    EXPECT_TRUE(values.IsDefined(u"CITY"));
    EXPECT_FALSE(values.IsDefined(u"ZIP"));
}

}  // namespace
