// The "2-D Barcodes" dialog lists the document's data fields and variables.

#include <gtest/gtest.h>

#include "data/DataFileState.h"
#include "data/dataTable.h"
#include "media/ui/CDataGlyphPage.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "richtext/ui/FillBarcodeDialogFromObject.h"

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

}  // namespace
