/*
 * Drives the Go to and Find dialogs with scripted input and checks both what their controls show
 * while open and what their members hold after closing. Each test registers its script, fills the
 * dialog's public members and calls DoModal, which plays the script. The Find tests take their
 * field names from the rows of form_, so the rows are added and m_document is set before the
 * dialog runs.
 */
#include <gtest/gtest.h>

#include "model/dataTable.h"
#include "dataui/CDataFindContents.h"
#include "dataui/CDataGoto.h"
#include "dataui/DataUiFixture.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using G = CDataGoto;
using F = CDataFindContents;

class FindAndGotoDialogs : public DataUiFixture {
protected:
    // Without flags the row becomes a data field; with flags it becomes a variable, so one call
    // can add a row such as the system variable that the Find lists must leave out.
    void AddRow(const char* name, uint32_t flags = 0)
    {
        dataTable row;
        SetRowName(row, name);
        row.flags = flags;
        row.isDataField = flags ? 0 : 1;
        row.isVariable = flags ? 1 : 0;
        form_.DataState.fields.rows.Add(row);
    }

    CDravikDoc form_;
};

TEST_F(FindAndGotoDialogs, GotoKeepsTheRecordNumberWithinItsBounds)
{
    struct Case {
        bool final;
        const char16_t* typed;
        const char16_t* shown;
    };
    // With a final count of 250, 300 falls to 250, while 0, -7 and text that is no number become
    // 1. While the count is still open, shown as 250+, 300 is left as typed.
    const Case cases[] = {
        {true, u"300", u"250"}, {true, u"0", u"1"},    {true, u"-7", u"1"},
        {true, u"abc", u"1"},   {true, u"17", u"17"},  {false, u"300", u"300"},
    };
    for (const Case& c : cases) {
        CString shown;
        ui_.OnDialog(G::IDD, [&](platform::DialogDriver& d) {
            d.Type(G::kRecordEdit, c.typed);
            // Read before OK is clicked, which proves that the number is corrected while it is
            // typed and not just when the dialog closes.
            shown = d.Text(G::kRecordEdit);
            d.Click(IDOK);
        });
        G dialog;
        dialog.m_recordText = u"5";
        dialog.m_countText = c.final ? u"250" : u"250+";
        dialog.m_highestRecord = c.final ? 250 : 1000000;
        dialog.m_clamp = c.final;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, c.shown) << platform::Utf16ToUtf8(c.typed);
        EXPECT_EQ(dialog.m_recordText, c.shown);
    }
}

TEST_F(FindAndGotoDialogs, FindKeepsTheConditionsInUseContiguous)
{
    AddRow("NAME");
    AddRow("CITY");
    // Three rows are added but the name list must count 2, since PAGE is a system variable.
    AddRow("PAGE", kRowSystemVariable);
    std::vector<int> listed;
    ui_.OnDialog(F::IDD, [&](platform::DialogDriver& d) {
        listed.push_back(static_cast<CComboBox&>(d.Control(F::kNameLists[0])).GetCount());
        EXPECT_FALSE(d.IsEnabled(IDOK));
        // OK depends on the first condition having a field: it is disabled before this choice and
        // enabled after it.
        d.Select(F::kNameLists[0], u"NAME");
        EXPECT_TRUE(d.IsEnabled(IDOK));
        // A condition's box can be ticked once the condition before it has a field, and cannot be
        // cleared while the one after it is in use. That keeps the used conditions free of gaps,
        // so box 2 opens after CITY is chosen and box 1 is locked while box 2 is ticked.
        d.Check(F::kUseBoxes[1]);
        EXPECT_TRUE(d.IsEnabled(F::kNameLists[1]));
        EXPECT_FALSE(d.IsEnabled(F::kUseBoxes[2])) << "condition 2 has no field yet";
        d.Select(F::kNameLists[1], u"CITY");
        d.Check(F::kUseBoxes[2]);
        EXPECT_FALSE(d.IsEnabled(F::kUseBoxes[1])) << "condition 2 stays while 3 is in use";
        d.Check(F::kUseBoxes[2], false);
        EXPECT_TRUE(d.IsEnabled(F::kUseBoxes[1]));
        EXPECT_FALSE(d.IsEnabled(F::kNameLists[2]));
        // The choice between any and all rewrites the captions of the boxes, including box 3,
        // which is not in use here.
        d.Check(F::kMatchAnyBox);
        EXPECT_EQ(d.Text(F::kUseBoxes[3]), u"or");
        d.Check(F::kMatchAnyBox, false);
        EXPECT_EQ(d.Text(F::kUseBoxes[3]), u"and");
        d.Type(F::kContentEdits[1], u"Oslo").Click(IDOK);
    });
    F dialog;
    dialog.m_document = &form_;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(listed, std::vector<int>{2}) << "system variables are left out";
    EXPECT_EQ(dialog.m_fieldNames[0], u"NAME");
    EXPECT_EQ(dialog.m_fieldNames[1], u"CITY");
    EXPECT_EQ(dialog.m_contents[1], u"Oslo");
    EXPECT_EQ(dialog.m_use[1], 1);
    EXPECT_EQ(dialog.m_use[2], 0);
    EXPECT_EQ(dialog.m_matchAny, 0);
}

// Saved conditions must come back as they were left, with the same rules for which boxes can be
// ticked. The first condition has no tick set here and is in use through its name alone; box 2 is
// open because condition 1 has a field, and box 3 is closed because condition 2 is not in use.
TEST_F(FindAndGotoDialogs, FindOpensWithTheNamedConditionsTicked)
{
    AddRow("NAME");
    AddRow("CITY");
    ui_.OnDialog(F::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(F::kNameLists[0]), u"CITY");
        EXPECT_EQ(d.Text(F::kNameLists[1]), u"NAME");
        EXPECT_EQ(d.Text(F::kContentEdits[1]), u"Bo");
        EXPECT_TRUE(d.IsEnabled(IDOK));
        EXPECT_TRUE(d.IsEnabled(F::kUseBoxes[1]));
        EXPECT_TRUE(d.IsEnabled(F::kUseBoxes[2]));
        EXPECT_FALSE(d.IsEnabled(F::kUseBoxes[3]));
        EXPECT_EQ(d.Text(F::kUseBoxes[1]), u"or");
        d.Click(IDCANCEL);
    });
    F dialog;
    dialog.m_document = &form_;
    dialog.m_fieldNames[0] = u"CITY";
    dialog.m_fieldNames[1] = u"NAME";
    dialog.m_contents[1] = u"Bo";
    dialog.m_use[1] = 1;
    dialog.m_matchAny = 1;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
