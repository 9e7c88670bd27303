// What the frame shows for its design view: the ribbon and panes when a view
// becomes active, the rulers when the view zooms or lays out its page, and
// the status of a group selection.

#include <gtest/gtest.h>

#include <algorithm>

#include "DesignViewFrame.h"
#include "app/FrameCommandIds.h"
#include "model/CFormBox.h"
#include "platform/gdi/CDC.h"
#include "view/ViewCommandIds.h"
#include "workspace/Preferences.h"

namespace {

using ViewFrameLinks = DesignViewFrame;

constexpr UINT kItemTypeBox = 33507;  // the selection's kind

// A current size between two standard sizes is listed after the smaller.
TEST_F(ViewFrameLinks, AnActivatedViewFillsTheSizeListUnlessFormsAreBeingWritten)
{
    const auto sizes = [&] { return frame_->m_Ribbon.FindCombo(ID_SELECT_FONT_SIZE)->items; };
    // The new form's own activation filled the list already.
    frame_->m_Ribbon.FindCombo(ID_SELECT_FONT_SIZE)->items.clear();
    frame_->m_Workspace.m_CurrentFontSize = 1050;
    frame_->m_Workspace.m_Busy = true;
    CDravikView::lastActivatedView = nullptr;
    view_->OnActivateView(true, view_, nullptr);
    EXPECT_EQ(CDravikView::lastActivatedView, nullptr);
    EXPECT_TRUE(std::find(sizes().begin(), sizes().end(), u"10.5") == sizes().end());

    frame_->m_Workspace.m_Busy = false;
    view_->OnActivateView(true, view_, nullptr);
    EXPECT_EQ(CDravikView::lastActivatedView, view_);
    const CStringArray listed = sizes();
    ASSERT_EQ(listed.size(), 43u);
    EXPECT_EQ(listed[6], u"10");
    EXPECT_EQ(listed[7], u"10.5");
    EXPECT_EQ(frame_->GetRibbonComboText(ID_SELECT_FONT_SIZE), u"10.5");
    // A standard size adds nothing.
    frame_->m_Workspace.m_CurrentFontSize = 1200;
    frame_->FillRibbonFontSizes();
    EXPECT_EQ(sizes().size(), 42u);
    CDravikView::lastActivatedView = nullptr;
}

// Magnify and demagnify both take the rulers along; laying out the page
// shows them for the view.
TEST_F(ViewFrameLinks, RulersFollowTheZoomAndThePageLayout)
{
    uint32_t& word = frame_->m_Workspace.m_Preferences.OptionWords[0];
    word &= ~(0xFu << 16);  // inches
    word |= Preferences_record::kShowRuler;
    frame_->m_HorizontalRuler.visible = false;
    view_->zoomScroll.ReapplyPageLayout(*doc_, frame_, false);
    EXPECT_TRUE(frame_->m_HorizontalRuler.visible);

    view_->zoomScroll.SetZoomFactor(1.0);
    frame_->UpdateRulers();
    view_->zoomScroll.OnMagnify();
    EXPECT_NEAR(frame_->m_HorizontalRulerBar.Scale().major, 96.0 * view_->zoomFactor, 1e-6);
    view_->zoomScroll.OnDemagnify();
    view_->zoomScroll.OnDemagnify();
    EXPECT_NEAR(frame_->m_HorizontalRulerBar.Scale().major, 96.0 * view_->zoomFactor, 1e-6);
    EXPECT_LT(view_->zoomFactor, 1.0);
}

// A group's handles drawn with status show it as "Group of n"; clearing the
// group clears the boxes again.
TEST_F(ViewFrameLinks, AGroupSelectionShowsItsStatus)
{
    for (int i = 0; i < 2; ++i) {
        CFormBox* box = doc_->AddNewBox(0);
        box->displayRect = {100 + i * 200, 100, 250 + i * 200, 200};
        doc_->GroupMembers[0].Add(s_FormGroupElements{box, KindBox, {}});
    }
    CDC dc;
    view_->OnPrepareDC(dc);
    view_->selection.DrawGroupSelectionFeedback(dc, *doc_, true, true);
    EXPECT_EQ(frame_->GetRibbonEditText(kItemTypeBox), u"Group of 2");
    EXPECT_FALSE(frame_->GetRibbonEditText(ID_FORMAT_X).empty());
    view_->selection.ClearGroupSelection(dc, *doc_, true);
    EXPECT_TRUE(frame_->GetRibbonEditText(ID_FORMAT_X).empty());
    EXPECT_TRUE(doc_->GroupMembers[0].IsEmpty());
}

}  // namespace
