/*
 * Checks what the frame does to a view and to its own bars when a job brings up a form. SetUp
 * starts the application, turns the startup screen off and creates the one form document whose
 * view both tests use. One test fills that view with leftovers of earlier work before
 * JobFormLoaded; the other gives the document field rows before JobFormActivated. The frame,
 * document and view pointers are borrowed from the running application.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/FrameCommandIds.h"
#include "model/dataTable.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "view/CDravikView.h"

namespace {

class JobFormEvents : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
        frame_ = app_.MainFrame();
        frame_->m_Workspace.m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
        document_ = frame_->CreateNewFormDocument();
        ASSERT_NE(document_, nullptr);
        view_ = dynamic_cast<CDravikView*>(document_->GetFirstView());
        ASSERT_NE(view_, nullptr);
    }
    CMainFrame* frame_ = nullptr;
    CDravikDoc* document_ = nullptr;
    CDravikView* view_ = nullptr;
};

TEST_F(JobFormEvents, ALoadedFormLeavesNothingOfTheFormBeforeInTheView)
{
    // Everything up to the call is set to a non-default value, so a reset that is left out shows
    // as a failed expectation.
    CFormBox* box = document_->AddNewBox(0);
    view_->selectedObject = box;
    view_->selectedKind = KindBox;
    view_->trackedObject = box;
    view_->editMode = EditMode::Selection;
    view_->highlightedHandles = {1, 2};
    view_->selectedRepeats = {0xFFFF};
    view_->hitTesting.handleRects.assign(9, RECT{1, 1, 5, 5});
    view_->mouseTracking.placementOutline = {1, 2, 3, 4};
    // A fixed clock makes the recorded time exact: 4242 can only come from hitClock.
    view_->hitTesting.hitClock = [] { return int64_t{4242}; };
    frame_->ShowSelectionStatus(SelectionStatus{1000, 2000, 3000, 4000, true, true, u"Box"});

    frame_->JobFormLoaded(document_);

    EXPECT_EQ(view_->selectedObject, nullptr);
    EXPECT_EQ(view_->trackedObject, nullptr);
    EXPECT_EQ(view_->editMode, EditMode::FormShown);
    EXPECT_EQ(view_->jobCommands.jobFormShownTime, 4242);
    EXPECT_TRUE(view_->highlightedHandles.empty());
    EXPECT_TRUE(view_->selectedRepeats.empty());
    EXPECT_TRUE(view_->hitTesting.handleRects.empty());
    EXPECT_TRUE(CRect(view_->mouseTracking.placementOutline).IsRectEmpty());
    // Asserted, not expected, because the next line dereferences the pane.
    ASSERT_NE(frame_->m_StatusBar.FindPane(501), nullptr);  // the selection position
    EXPECT_TRUE(frame_->m_StatusBar.FindPane(501)->text.empty());
    EXPECT_TRUE(frame_->m_StatusBar.panes[0].text.empty());
    frame_->JobFormLoaded(nullptr);  // no document: nothing to reset
}

TEST_F(JobFormEvents, TheActivePageBringsItsFieldsAndDataDisplay)
{
    for (const char* name : {"NAME", "CITY"}) {
        dataTable row;
        SetRowName(row, name);
        document_->DataState.fields.rows.Add(row);
    }
    // The data file name is left empty, which makes this line data without a source.
    document_->DataSettings.definition.isLineData = 1;
    frame_->m_DataViewShown = true;

    frame_->JobFormActivated(document_);

    // Line data without a source: the data view goes.
    EXPECT_FALSE(frame_->m_DataViewShown);
    const RibbonDropDown* fields = frame_->m_Ribbon.FindDropDown(ID_FIELD_SELECTION);
    ASSERT_NE(fields, nullptr);
    ASSERT_EQ(fields->items.size(), 2u);
    EXPECT_EQ(fields->items[0].text, u"NAME");
}

}  // namespace
