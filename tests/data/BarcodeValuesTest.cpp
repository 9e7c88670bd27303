#include <gtest/gtest.h>

#include <memory>

#include "workspace/Workspace.h"
#include "data/RecordFieldsFixture.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "model/NameDictionary.h"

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

// Barcode fonts of the WASP family draw bars from the plain value, so an
// output run leaves values merged in them alone unless told otherwise.
TEST_F(BarcodeValuesTest, WaspBarcodeFontsTakeThePlainValueInAnOutputRun)
{
    ASSERT_EQ(Open("codes.csv", "NAME\n123\n").result, 1);
    const int code39 = CopyOfName(11);
    GoTo(0);
    CDravikDoc doc;
    auto font = std::make_unique<font_record>();
    font->flags = kFontPortrait;
    font->variants[VariantPortrait].nameRecord =
        AddDictionaryName(doc, u"WASP 39", kDictFont, 0, true, false, true, false, 0, font.get());
    doc.FontTable.fontSlots[2] = font.get();
    fields_.record = &doc;
    const uint32_t options = GetWorkspace()->m_Preferences.OptionWords[1];

    struct Case {
        bool outputRun;
        int mergeFont;
        bool encodeAnyway;
        const char* value;
    };
    for (const Case& c : {Case{true, 2, false, "123"}, Case{false, 2, false, "*123*"},
                          Case{true, 1, false, "*123*"}, Case{true, 2, true, "*123*"}}) {
        frameData_.outputRunActive = c.outputRun;
        fields_.mergeFontNumber = c.mergeFont;
        GetWorkspace()->m_Preferences.OptionWords[1] =
            c.encodeAnyway ? options | Preferences_record::kEncodeForBarcodeFonts
                           : options & ~Preferences_record::kEncodeForBarcodeFonts;
        EXPECT_EQ(Value(code39), c.value) << c.outputRun << " font " << c.mergeFont << " " << c.encodeAnyway;
    }
    GetWorkspace()->m_Preferences.OptionWords[1] = options;
    frameData_.outputRunActive = false;
    fields_.mergeFontNumber = -1;
    doc.FontTable.fontSlots[2] = nullptr;
    fields_.record = nullptr;
    FreeNameDictionary(doc);
}

// Each encoding is counted for its symbology, a refused value as well; the
// Code 128 kinds share one counter.
TEST_F(BarcodeValuesTest, EncodingsAreCountedPerSymbology)
{
    ASSERT_EQ(Open("codes.csv", "NAME\nann\n").result, 1);
    GoTo(0);
    const int bar = CopyOfName(3);
    for (const uint32_t code : {3u, 4u, 7u, 11u, 11u}) {
        Row(bar).flags = kRowFieldBased | (code << 3);
        Value(bar);
    }
    uint32_t expected[10] = {};
    expected[2] = 3;  // Code 128 and EAN-128
    expected[8] = 2;  // Code 39 standard, which refuses lower case
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(frameData_.barcodeEncodings[i], expected[i]) << "counter " << i;
}

// The document's switch silences the encoder's errors (the field list sets it
// while it shows every row's value), and the error is not remembered as told.
TEST_F(BarcodeValuesTest, DocumentSwitchSilencesEncoderErrors)
{
    ASSERT_EQ(Open("codes.csv", "NAME\nann\n").result, 1);
    GoTo(0);
    const int code39 = CopyOfName(11);
    CDravikDoc doc;
    fields_.record = &doc;
    doc.DocumentFlags |= kDocQuietBarcodeEncoder;
    EXPECT_EQ(Value(code39), "");
    EXPECT_EQ(ShownCount(), 0u);
    EXPECT_EQ(frameData_.lastBarcodeError, 0);

    doc.DocumentFlags &= ~kDocQuietBarcodeEncoder;
    EXPECT_EQ(Value(code39), "");
    EXPECT_EQ(ShownCount(), 1u);
    fields_.record = nullptr;
}

}  // namespace
