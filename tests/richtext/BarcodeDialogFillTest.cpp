// The "2-D Barcodes" dialog lists the document's data fields and variables.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "model/DataFileState.h"
#include "model/dataTable.h"
#include "media/ui/CDataGlyphPage.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "platform/text/Utf.h"
#include "richtext/ui/FillTwoDBarcodePage.h"
#include "model/CFormText.h"
#include "view/BarcodeCommands.h"
#include "workspace/Workspace.h"

namespace {

class BarcodeDialogFill : public ModelFixture {};

TEST_F(BarcodeDialogFill, ListsDataFieldsAndVariablesButNotSystemRows)
{
    struct Row {
        const char* name;
        bool field, variable;
        uint32_t flags;
    };
    for (const Row& r : {Row{"NAME", true, false, 0}, Row{"Var000", false, true, 0}, Row{"Area", false, false, 0},
                         Row{"PAGE", false, true, kRowSystemVariable}}) {
        dataTable row;
        SetRowName(row, r.name);
        row.isDataField = r.field;
        row.isVariable = r.variable;
        row.flags = r.flags;
        Doc().DataState.fields.rows.Add(row);
    }
    CDataGlyphPage dialog;
    dialog.fieldNames = {u"stale"};
    FillTwoDBarcodePage(Doc(), dialog);
    EXPECT_EQ(dialog.fieldNames, (CStringArray{u"NAME", u"Var000"}));
}

// The samples merge the current record only for a form with data.
TEST_F(BarcodeDialogFill, SamplesMergeTheRecordOnlyWhenTheFormHasData)
{
    Workspace frame;
    CDataGlyphPage dialog;
    EXPECT_EQ(FillTwoDBarcodePage(Doc(), &frame, dialog), nullptr);
    EXPECT_EQ(dialog.values, nullptr);
    Doc().DataState.noDataMode = 1;
    EXPECT_EQ(FillTwoDBarcodePage(Doc(), nullptr, dialog), nullptr);
    const std::unique_ptr<BarcodeFieldValues> values = FillTwoDBarcodePage(Doc(), &frame, dialog);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(dialog.values, values.get());
    EXPECT_FALSE(values->IsDefined(u"NOPE")) << "names are looked up in the record, not taken as written";
    EXPECT_EQ(values->Merge(u"12345", 4, nullptr), u"123");
}

// Storing the dialog's mask and filling the dialog again shows the digits as
// typed, zeros inside included; only the cleared slots after them are gone.
TEST_F(BarcodeDialogFill, QrMaskDigitsSurviveStoringAndFillingAgain)
{
    const struct {
        const char16_t* typed;
        std::array<uint8_t, 8> stored;
        const char16_t* shown;
    } cases[] = {
        {u"", {}, u""},
        {u"7", {7}, u"7"},
        {u"103", {1, 0, 3}, u"103"},
        {u"00000005", {0, 0, 0, 0, 0, 0, 0, 5}, u"00000005"},
        {u"12345678", {1, 2, 3, 4, 5, 6, 7, 8}, u"12345678"},
        {u"123456789", {1, 2, 3, 4, 5, 6, 7, 8}, u"12345678"},  // eight slots
        {u"7x3 90", {7, 3, 9}, u"739"},                          // only digits are stored
        {u"70", {7}, u"7"},  // a trailing 0 is a cleared slot
        {u"0", {}, u""},
    };
    for (const auto& c : cases) {
        CDataGlyphPage dialog;
        CFormText text;
        dialog.qrMask = c.typed;
        CopyBarcodeSettings(dialog, text);
        EXPECT_TRUE(std::ranges::equal(text.qrMaskPatterns, c.stored)) << platform::Utf16ToUtf8(c.typed);
        CDataGlyphPage shown;
        shown.barcodeObject = &text;
        FillTwoDBarcodePage(Doc(), shown);
        EXPECT_EQ(shown.qrMask, c.shown) << platform::Utf16ToUtf8(c.typed);
        // What is shown stores the same digits again.
        CFormText again;
        CopyBarcodeSettings(shown, again);
        EXPECT_TRUE(std::ranges::equal(again.qrMaskPatterns, c.stored)) << platform::Utf16ToUtf8(c.typed);
    }
}

// A 4-State text of several runs never given either flag: 65 joined
// characters are the long tracking form.
TEST_F(BarcodeDialogFill, SeveralRunsOf65CharactersAreTheLongTrackingForm)
{
    for (const size_t total : {size_t{65}, size_t{64}}) {
        CFormText text;
        text.usps4State = 1;
        for (const size_t length : {size_t{20}, total - 20}) {
            text_data_record run;
            run.text = CString(length, u'1');
            text.runs.Add(run);
        }
        CDataGlyphPage dialog;
        dialog.barcodeObject = &text;
        FillTwoDBarcodePage(Doc(), dialog);
        EXPECT_EQ(dialog.symbologyIndex, 4);
        EXPECT_EQ(dialog.imb65Characters, total == 65 ? 1 : 0) << total;
    }
}

}  // namespace
