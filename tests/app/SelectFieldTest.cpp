#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/FrameCommandIds.h"
#include "data/ui/CFieldList.h"
#include "data/DataBoxMerge.h"
#include "model/CFormDataBox.h"
#include "data/dataTable.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

class SelectField : public AppFixture {
protected:
    CMainFrame& Frame()
    {
        CMainFrame& frame = BuildFrame();
        frame.OnCreate();
        CDravikDoc& doc = *frame.GetActiveDocAndView(nullptr);
        doc.DataState.dataFileName = u"people.csv";
        for (const char* name : {"NAME", "CITY"}) {
            dataTable row;
            SetRowName(row, name);
            doc.DataState.fields.rows.Add(row);
        }
        dataTable system;
        SetRowName(system, "PAGE");
        system.flags = kRowSystemVariable;
        doc.DataState.fields.rows.Add(system);
        return frame;
    }
    static int Items(platform::DialogDriver& d)
    {
        return d.Dialog().GetDlgItemAs<CListCtrl>(CFieldList::kList)->GetItemCount();
    }
};

TEST_F(SelectField, TheChosenFieldBecomesTheCurrentFieldAndIsMarked)
{
    CMainFrame& frame = Frame();
    host_.OnDialog(CFieldList::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(Items(d), 2);  // system variables only on request
        EXPECT_FALSE(d.IsEnabled(IDOK));
        d.ClickRow(CFieldList::kList, 1).Click(IDOK);
    });
    frame.OnSelectField();
    EXPECT_EQ(frame.m_Workspace.m_CurrentFieldName, u"CITY");
    EXPECT_EQ(frame.m_HighlightName, u"CITY");
    EXPECT_EQ(frame.m_HighlightRect.top, frame.m_DataPaneLineHeight + 2);
    EXPECT_FALSE(frame.m_Workspace.m_ShowAllFields);

    host_.OnDialog(CFieldList::IDD, [](platform::DialogDriver& d) {
        d.Check(CFieldList::kShowSystemVariables);
        EXPECT_EQ(Items(d), 3);
        d.Click(IDCANCEL);
    });
    frame.OnSelectField();
    EXPECT_EQ(frame.m_Workspace.m_CurrentFieldName, u"CITY");
    EXPECT_TRUE(frame.m_Workspace.m_ShowAllFields);

    CCmdUI state(ID_FIELD_SELECTION);
    frame.OnUpdateSelectField(state);
    EXPECT_TRUE(state.IsEnabled());
    frame.GetActiveDocAndView(nullptr)->DataState.dataFileName.clear();
    frame.OnUpdateSelectField(state);
    EXPECT_FALSE(state.IsEnabled());
}

TEST_F(SelectField, GridListShowsTheDocumentsGridsAndKeepsTheSelection)
{
    CMainFrame& frame = Frame();
    CDravikDoc& doc = *frame.GetActiveDocAndView(nullptr);
    doc.GridCount = 2;
    EXPECT_TRUE(frame.FillGridCombo(doc));
    frame.SelectRibbonComboItem(ID_GRID_SELECTION, 1);
    EXPECT_TRUE(frame.FillGridCombo(doc));
    int index = -1;
    frame.GetRibbonComboTextAndIndex(ID_GRID_SELECTION, index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(frame.m_Ribbon.FindCombo(ID_GRID_SELECTION)->items.size(), 2u);
    EXPECT_TRUE(frame.m_GridListBuilt);

    // A job's form without grids leaves the list as it is.
    frame.m_Workspace.m_ProjectOpen = true;
    doc.GridCount = 0;
    frame.FillGridCombo(doc);
    EXPECT_EQ(frame.m_Ribbon.FindCombo(ID_GRID_SELECTION)->items.size(), 2u);
}

}  // namespace

namespace {

class CurrentFieldBox : public AppFixture {};

// A box made for the chosen field refers to it, with the subscript when a
// line of a data area was chosen; conditional boxes keep their text.
TEST_F(CurrentFieldBox, TheChosenFieldBecomesTheBoxsOneRun)
{
    CMainFrame& frame = BuildFrame();
    frame.m_Workspace.m_CurrentFieldName = u"NAME";
    CFormDataBox box;
    SetDataBoxToCurrentField(frame.m_Workspace, box, 3, 5, false);
    ASSERT_EQ(box.runs.GetSize(), 1);
    const text_data_record& run = box.runs[0];
    EXPECT_EQ(run.text, u"$$NAME.");
    EXPECT_EQ(run.fontNumber, 3);
    EXPECT_EQ(run.colour, 5u);
    EXPECT_TRUE(run.SetsColour());
    EXPECT_TRUE(run.flags & text_data_record::kHardLineEnd);
    EXPECT_FALSE(run.flags & text_data_record::kUnderlined);
    EXPECT_EQ(box.runCopy.GetSize(), 1);

    frame.m_Workspace.m_CurrentFieldSubscript = 2;
    SetDataBoxToCurrentField(frame.m_Workspace, box, 3, 5, false);
    EXPECT_EQ(box.runs[0].text, u"$$NAME[2].");

    frame.m_Workspace.m_CurrentFieldName = u"CITY";
    SetDataBoxToCurrentField(frame.m_Workspace, box, 3, 5, true);
    box.conditionalText = 1;
    SetDataBoxToCurrentField(frame.m_Workspace, box, 3, 5, false);
    EXPECT_EQ(box.runs[0].text, u"$$NAME[2].");
}

}  // namespace
