// The "2-D Barcodes" dialog lists the document's data fields and variables.

#include <gtest/gtest.h>

#include "data/DataFileState.h"
#include "data/dataTable.h"
#include "media/ui/CDataGlyphPage.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "richtext/ui/FillBarcodeDialogFromObject.h"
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
    FillBarcodeDialogFromObject(Doc(), dialog);
    EXPECT_EQ(dialog.fieldNames, (CStringArray{u"NAME", u"Var000"}));
}

// The samples merge the current record only for a form with data.
TEST_F(BarcodeDialogFill, SamplesMergeTheRecordOnlyWhenTheFormHasData)
{
    Workspace frame;
    CDataGlyphPage dialog;
    EXPECT_EQ(FillBarcodeDialogFromObject(Doc(), &frame, dialog), nullptr);
    EXPECT_EQ(dialog.values, nullptr);
    Doc().DataState.noDataMode = 1;
    EXPECT_EQ(FillBarcodeDialogFromObject(Doc(), nullptr, dialog), nullptr);
    const std::unique_ptr<BarcodeFieldValues> values = FillBarcodeDialogFromObject(Doc(), &frame, dialog);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(dialog.values, values.get());
    EXPECT_FALSE(values->IsDefined(u"NOPE")) << "names are looked up in the record, not taken as written";
    EXPECT_EQ(values->Merge(u"12345", 4, nullptr), u"123");
}

}  // namespace
