/*
 * Checks the transforms applied to a field's value: taking out a part, removing characters,
 * changing case, fitting a barcode value to its length and recognising decimal numbers. The table
 * tests put each input into a CString that the transform edits in place, then compare the result
 * as UTF-8. Extraction takes its settings from a dataTable row, which two helpers fill for the two
 * extraction modes.
 */
#include <gtest/gtest.h>

#include "data/FieldTransforms.h"
#include "model/dataTable.h"
#include "platform/text/Utf.h"

namespace {

std::string TransformedU8(const CString& s) { return platform::Utf16ToUtf8(s); }

// With a positive length the position counts from zero at the start, so (2, 3) on abcdefghij gives
// cde. A negative length measures from the end: (2, -3) skips ij and takes fgh.
dataTable ByPosition(uint16_t position, int16_t length)
{
    dataTable row;
    row.extractMode = 1;
    row.extractPosition = position;
    row.extractLength = length;
    return row;
}

// Fields count from one, and field 0 gives the same part as field 1. The separator may be longer
// than one character or lie outside ASCII.
dataTable BySeparator(const char* separator, uint16_t field)
{
    dataTable row;
    row.extractMode = 2;
    SetRowText(row.extractSeparator, sizeof row.extractSeparator, separator);
    row.extractFieldNumber = field;
    return row;
}

TEST(FieldTransforms, ExtractsByPositionAndBySeparator)
{
    struct Case {
        dataTable row;
        const char16_t* value;
        const char* expected;
    } const cases[] = {
        {ByPosition(2, -3), u"abcdefghij", "fgh"},   // three characters ending two before the end
        {ByPosition(2, 3), u"abcdefghij", "cde"},
        {ByPosition(20, 3), u"abc", "abc"},          // position beyond the value leaves it
        {BySeparator(",", 0), u"a,b", "a"},
        {BySeparator(",", 1), u"a,b", "a"},
        {BySeparator(",", 2), u"a,b", "b"},
        {BySeparator(",", 3), u"a,b", ""},           // a separator missing on the way
        {BySeparator("::", 2), u"x:y::z::w", "z"},  // a broken partial match starts over
        {BySeparator("é", 2), u"aébéc", "b"},
    };
    for (const Case& c : cases) {
        CString v = c.value;
        ExtractFieldPart(c.row, v, false, false);
        EXPECT_EQ(TransformedU8(v), c.expected) << TransformedU8(c.value);
    }
}

// Removal mode 2 squeezes runs of blanks but keeps those inside a $$ reference, and lower case
// leaves a reference as written. Mode 4 takes quotes off only when both ends match.
TEST(FieldTransforms, RemovalAndCaseModes)
{
    struct Case {
        bool removal;
        int mode;
        const char16_t* value;
        const char* expected;
    } const cases[] = {
        {true, 1, u"  a b  ", "a b"},
        {true, 2, u"  a   b  $$X  Y.  c ", "a b $$X  Y. c"},
        {true, 3, u"[x]", "x"},
        {true, 3, u"x", "x"},
        {true, 4, u"'quoted'", "quoted"},
        {true, 4, u"'mixed\"", "'mixed\""},
        {false, 1, u"AbC $$Name.", "abc $$Name."},
        {false, 2, u"abc", "ABC"},
        {false, 3, u"anne-marie o'neil/smith", "Anne-Marie O'neil/Smith"},
        {false, 3, u"ÉLAN mcDONALD", "Élan Mcdonald"},  // É starts the word though it stays
    };
    for (const Case& c : cases) {
        CString v = c.value;
        // Removal and case modes use the same numbers, so the flag decides which function reads
        // them.
        if (c.removal)
            StripFieldText(c.mode, v);
        else
            ApplyCaseTransform(c.mode, v);
        EXPECT_EQ(TransformedU8(v), c.expected) << TransformedU8(c.value);
    }
}

// Zeros are added on the right. The cut is at a larger length than the fill: code 5 fills 123 to
// seven digits but keeps twelve of thirteen.
TEST(FieldTransforms, BarcodeValuesAreFilledOrCutBeforeEncoding)
{
    struct Case {
        int code;
        const char16_t* value;
        const char* expected;
    } const cases[] = {
        {5, u"123", "1230000"},              // EAN8 filled to 7
        {5, u"1234567890123", "123456789012"},
        {6, u"12345", "123450000000"},       // EAN13 filled to 12
        {6, u"123456789012345678", "12345678901234567"},
        {9, u"1", "10000000000"},            // UPC A filled to 11
        {9, u"12345678901234567", "1234567890123456"},
        {3, u"abc", "abc"},
    };
    for (const Case& c : cases) {
        CString v = c.value;
        EXPECT_TRUE(FillBarcodeValue(c.code, v));
        EXPECT_EQ(TransformedU8(v), c.expected) << c.code;
    }
    // The return value tells whether the code is handled, not whether the text changed: code 3
    // leaves abc alone and still gives true.
    CString v = u"x";
    EXPECT_FALSE(FillBarcodeValue(13, v));
}

// An empty text and a lone sign pass, so true does not promise that there is a digit. Blanks may
// surround the number but not split it.
TEST(FieldTransforms, DecimalNumberText)
{
    EXPECT_TRUE(IsDecimalNumberText(u"  -12.5  ", false));
    EXPECT_TRUE(IsDecimalNumberText(u"", false));
    EXPECT_TRUE(IsDecimalNumberText(u"+", false));
    EXPECT_FALSE(IsDecimalNumberText(u"1.2.3", false));
    EXPECT_FALSE(IsDecimalNumberText(u"12 3", false));
    EXPECT_FALSE(IsDecimalNumberText(u"1,5", false));
}

}  // namespace
