#include <gtest/gtest.h>

#include "model/ShownRuns.h"
#include "model/MergedRecord.h"
#include "AppFixture.h"
#include "DesignViewFrame.h"
#include "app/FrameCommandIds.h"
#include "data/CVplJob.h"
#include "data/ui/CFieldList.h"
#include "data/DataBoxMerge.h"
#include "model/CFormDataBox.h"
#include "model/dataTable.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "dataui/CDataDelimitedIndex.h"
#include "model/CFormText.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CListBox.h"
#include "platform/text/Utf.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"
#include "model/DataFileState.h"
#include "model/DataFileFormat.h"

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

class SelectFieldInView : public DesignViewFrame {
protected:
    void SetUp() override
    {
        DesignViewFrame::SetUp();
        doc_->DataState.dataFileName = u"people.csv";
        for (const char* name : {"NAME", "CITY"}) {
            dataTable row;
            SetRowName(row, name);
            doc_->DataState.fields.rows.Add(row);
        }
    }
};

// The chosen field is placed where the user works: typed into the open
// editor, else the view begins placing a data box; a cancel leaves the
// data-box tool.
TEST_F(SelectFieldInView, TheFieldGoesIntoTheOpenEditorOrStartsAPlacement)
{
    CMainFrame& frame = *frame_;
    CDravikDoc& doc = *doc_;
    CDravikView& view = *view_;

    frame.OnDataFieldCommand(ID_DATA_FIELD_FIRST + 1);
    EXPECT_EQ(view.toolMode, ViewTools::kToolDataField);
    EXPECT_EQ(frame.m_HighlightName, u"CITY");
    CCmdUI state(ID_FIELD_SELECTION);
    frame.OnUpdateSelectField(state);
    EXPECT_EQ(state.GetCheck(), 1);
    host_.OnDialog(CFieldList::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    frame.OnSelectField();
    EXPECT_NE(view.toolMode, ViewTools::kToolDataField);
    frame.OnUpdateSelectField(state);
    EXPECT_EQ(state.GetCheck(), 0);
    view.multiUpPlacementMode = true;
    frame.OnUpdateSelectField(state);
    EXPECT_FALSE(state.IsEnabled());
    view.multiUpPlacementMode = false;

    // The page at 100 % on a screen of 300 pixels per inch (its dots are
    // its pixels), wide enough for the editor to grow within it.
    view.screenDpi = 300;
    view.zoomScroll.SetZoomStep(4);
    platform::RichEditControl& control = OpenEditor(u"abcd");
    const CRect opened = view.inPlaceText.inPlaceEditor.GetWindowRect();
    // A selected block stays; the reference goes in before it.
    control.Select(0, 1, 0, 3);
    host_.OnDialog(CFieldList::IDD, [](platform::DialogDriver& d) { d.ClickRow(CFieldList::kList, 0).Click(IDOK); });
    frame.OnSelectField();
    EXPECT_EQ(control.LineText(0), u"a$$NAME.bcd");
    frame.OnDataFieldCommand(ID_DATA_FIELD_FIRST + 1);
    EXPECT_EQ(control.LineText(0), u"a$$NAME.$$CITY.bcd");
    EXPECT_NE(view.toolMode, ViewTools::kToolDataField);
    // The box grew to the right to take the names, within the page.
    EXPECT_GT(view.inPlaceText.inPlaceEditor.GetWindowRect().Width(), opened.Width());
    EXPECT_EQ(view.inPlaceText.inPlaceEditor.GetWindowRect().left, opened.left);
    // "None" names no field.
    frame.m_Workspace.m_CurrentFieldName = u"none";
    frame.InsertFieldReferenceIntoEditor(view, doc, 0);
    EXPECT_EQ(control.LineText(0), u"a$$NAME.$$CITY.bcd");

    // Line data types only its data fields and variables.
    SetLineData(doc.DataState, 1);
    host_.AnswerMessageBox(IDOK);
    frame.OnDataFieldCommand(ID_DATA_FIELD_FIRST);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(platform::Utf16ToUtf8(host_.MessageBoxes()[0].request.text),
              "This field is not of a type that can be dropped into the editor");
    EXPECT_EQ(control.LineText(0), u"a$$NAME.$$CITY.bcd");
}

// A field holding several values asks which item; Cancel keeps the plain
// reference.
TEST_F(SelectFieldInView, ASeveralValueFieldTypesTheItemChosen)
{
    CMainFrame& frame = *frame_;
    dataTable& row = doc_->DataState.fields.rows[0];
    row.flags |= kRowNoDelimitedExtraction;
    SetRowText(row.extractSeparator, sizeof row.extractSeparator, ";");
    row.width = row.current = row.start = 1;
    row.increment = 14;  // the whole line
    platform::RichEditControl& control = OpenEditor(u"");

    frame.m_Workspace.m_ShownRecord.values = {u"red;green;blue"};
    host_.OnDialog(CDataDelimitedIndex::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetDlgItemAs<CListBox>(CDataDelimitedIndex::kPartList)->GetCount(), 3);
        d.Select(CDataDelimitedIndex::kPartList, 1).Click(IDOK);
    });
    frame.OnDataFieldCommand(ID_DATA_FIELD_FIRST);
    EXPECT_EQ(control.LineText(0), u"$$NAME[2].");
    host_.OnDialog(CDataDelimitedIndex::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    frame.OnDataFieldCommand(ID_DATA_FIELD_FIRST);
    EXPECT_EQ(control.LineText(0), u"$$NAME[2].$$NAME.");
}

// The record boxes with a design view: the position box is off while the
// view shows the imposition; an emptied count box asks to remove the data.
TEST_F(SelectFieldInView, RecordBoxesFollowTheViewAndAnEmptyCountRemovesTheData)
{
    CMainFrame& frame = *frame_;
    frame.m_Workspace.m_ProjectOpen = true;
    CCmdUI state(ID_DATA_POSITION);
    frame.OnUpdateRecordPosition(state);
    EXPECT_TRUE(state.IsEnabled());
    view_->multiUpPlacementMode = true;
    frame.OnUpdateRecordPosition(state);
    EXPECT_FALSE(state.IsEnabled());
    view_->multiUpPlacementMode = false;
    frame.m_Workspace.m_ProjectOpen = false;

    for (const int answer : {IDNO, IDYES}) {
        host_.AnswerMessageBox(answer);
        frame.SetRibbonEditText(ID_LAST_DATA_RECORD, u"  ");
        frame.OnRecordCount();
        ASSERT_FALSE(host_.MessageBoxes().empty());
        EXPECT_EQ(platform::Utf16ToUtf8(host_.MessageBoxes().back().request.text),
                  "Remove data file (No-Data-Mode) from this project?");
        EXPECT_EQ(doc_->DataState.dataFileName.empty(), answer == IDYES);
    }
    // Without a data source there is nothing to remove.
    const size_t asked = host_.MessageBoxes().size();
    doc_->NoDataRecordCount = 0;
    ASSERT_FALSE(doc_->IsNoDataMode());
    frame.OnRecordCount();
    EXPECT_EQ(host_.MessageBoxes().size(), asked);
}

// A count typed for a job without data is the job's: the job is marked
// changed, so that Save writes its file with it.
TEST_F(SelectFieldInView, ACountTypedForAJobWithoutDataMarksTheJobChanged)
{
    CMainFrame& frame = *frame_;
    CVplJob job;
    job.dataFileName = u"NO DATA:5";
    doc_->Job = &job;
    doc_->NoDataRecordCount = 5;
    doc_->DataState.dataFileName.clear();
    ASSERT_TRUE(doc_->IsNoDataMode());
    frame.SetRibbonEditText(ID_LAST_DATA_RECORD, u"10");
    frame.OnRecordCount();
    EXPECT_EQ(job.noDataCount, 10);
    EXPECT_TRUE(job.changed);
    EXPECT_EQ(doc_->JobChanged, 1);
    doc_->Job = nullptr;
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
    MergedRecord merged;
    SetDataBoxToCurrentField(frame.m_Workspace, merged, box, 3, 5, false);
    ASSERT_EQ(box.runs.GetSize(), 1);
    const text_data_record& run = box.runs[0];
    EXPECT_EQ(run.text, u"$$NAME.");
    EXPECT_EQ(run.fontNumber, 3);
    EXPECT_EQ(run.colour, 5u);
    EXPECT_TRUE(run.SetsColour());
    EXPECT_TRUE(run.flags & text_data_record::kHardLineEnd);
    EXPECT_FALSE(run.flags & text_data_record::kUnderlined);
    EXPECT_EQ(&ShownRuns(merged, box), &box.runs);

    frame.m_Workspace.m_CurrentFieldSubscript = 2;
    SetDataBoxToCurrentField(frame.m_Workspace, merged, box, 3, 5, false);
    EXPECT_EQ(box.runs[0].text, u"$$NAME[2].");

    frame.m_Workspace.m_CurrentFieldName = u"CITY";
    SetDataBoxToCurrentField(frame.m_Workspace, merged, box, 3, 5, true);
    box.conditionalText = 1;
    SetDataBoxToCurrentField(frame.m_Workspace, merged, box, 3, 5, false);
    EXPECT_EQ(box.runs[0].text, u"$$NAME[2].");
}

}  // namespace
