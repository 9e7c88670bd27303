// A document whose page size changes has its view lay the page out again,
// through the message the model sends its view's window.

#include <gtest/gtest.h>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

struct PageLayoutMessageFrame {
    PageLayoutMessageFrame() { SetMainFrame(&frame); }
    ~PageLayoutMessageFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

TEST(PageLayoutMessage, AChangedPageSizeLaysTheViewsPageOutAgainAndAnUnchangedOneDoesNot)
{
    platform::HeadlessUiHost host;
    platform::UiSession session{host};
    PageLayoutMessageFrame frame;
    Workspace workspace;
    CDravikDoc doc;
    doc.DesignPageSize = {2550, 3300};
    CDravikView view;
    ASSERT_TRUE(view.Create(nullptr, 59648));
    view.SetDocument(&doc);
    view.zoomScroll.OnSize(0, 400, 300);
    doc.PageWidth = 2550000;
    doc.PageHeight = 3300000;
    doc.SyncPageSizeDots(&view, &workspace);
    view.zoomScroll.ReapplyPageLayout(doc, nullptr, false);
    ASSERT_EQ(view.zoomScroll.scrollTotalDots.cx, 2550);

    // The same size again: the view is left alone.
    doc.DesignPageSize = {1275, 1650};
    doc.SyncPageSizeDots(&view, &workspace);
    EXPECT_EQ(view.zoomScroll.scrollTotalDots.cx, 2550);

    doc.PageWidth = 1275000;
    doc.PageHeight = 1650000;
    doc.SyncPageSizeDots(&view, &workspace);
    EXPECT_EQ(doc.PageWidthDots, 1275);
    EXPECT_EQ(view.zoomScroll.scrollTotalDots.cx, 1275);
    EXPECT_EQ(view.zoomScroll.scrollTotalDots.cy, 1650);
}

}  // namespace
