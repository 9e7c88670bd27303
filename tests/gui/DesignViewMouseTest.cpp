// Mouse input on the design-view widget reaches the view with the keys held,
// and the widget shows the cursor the view chose.

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include <QTest>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "gui/DesignViewWidget.h"
#include "gui/QtUiHost.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "view/ViewCursorIds.h"

namespace {

// The frame's workspace is in place before the document and gone after it.
struct MouseTestFrame {
    // The members are built before this body runs, so the pointer handed over refers to a finished
    // frame. The destructor body runs before they go, so the pointer is cleared while the frame
    // still exists.
    MouseTestFrame() { SetMainFrame(&frame); }
    ~MouseTestFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

// The members are built in the order listed and go in reverse. The widget holds on to the view, so
// it goes first, then the view, then the document the view was given, and the host last.
class DesignViewMouse : public ::testing::Test {
protected:
    DesignViewMouse() : session_(host_, platform::ClockMode::Steady)
    {
        doc_.DesignPageSize = {1050, 600};
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&doc_);
        view_.viewPlanes = 0x57;
        widget_ = std::make_unique<gui::DesignViewWidget>(view_, host_.Runner());
        widget_->resize(640, 420);
        widget_->show();
        guitest::Settle();
        // Set once the widget has been shown and its events have run, so that the tests map their
        // points at this zoom and not at one chosen while showing.
        view_.zoomScroll.SetZoomFactor(1.0);
    }

    // The widget pixel of a page dot, as the view maps it for the widget.
    QPoint Pixel(int x, int y) const
    {
        // The recording surface gets the widget's own resolution and size, so OnPrepareDC sets up
        // the mapping from the same figures as for the real widget, and LPtoDP turns the dot into
        // that widget's pixel.
        CDC dc(std::make_shared<platform::RecordingSurface>(
            platform::DeviceCaps{widget_->logicalDpiX(), widget_->logicalDpiY(), 640, 420}));
        view_.OnPrepareDC(dc);
        POINT p{x, y};
        dc.LPtoDP(&p);
        return {p.x, p.y};
    }

    gui::QtUiHost host_;
    platform::UiSession session_;
    MouseTestFrame frame_;
    CDravikDoc doc_;
    CDravikView view_;
    std::unique_ptr<gui::DesignViewWidget> widget_;  // made once the view has its window
};

TEST_F(DesignViewMouse, APressPlacesTheArmedToolsObjectAndShiftReachesTheView)
{
    view_.tools.ArmTool(KindBox);
    QTest::mousePress(widget_.get(), Qt::LeftButton, Qt::NoModifier, Pixel(300, 200));
    // An assertion and not an expectation, because the lines below read the head of this list.
    ASSERT_EQ(doc_.ListOf<CFormBox>().GetCount(), 1);
    EXPECT_EQ(view_.trackedObject, doc_.ListOf<CFormBox>().GetHead());
    // The position is held in thousandths of a dot, so a press at dot 300 leaves 300 after the
    // division by 1000.
    EXPECT_EQ(doc_.ListOf<CFormBox>().GetHead()->x.value / 1000, 300);
    EXPECT_TRUE(view_.mouseTracking.mouseCaptured);
    QTest::mouseRelease(widget_.get(), Qt::LeftButton, Qt::NoModifier, Pixel(300, 200));

    // Back to the select tool with nothing tracked, so that what the second press sets does not
    // come from the box just placed.
    view_.tools.ReturnToSelectTool();
    view_.trackedObject = nullptr;
    QTest::mousePress(widget_.get(), Qt::LeftButton, Qt::ShiftModifier, Pixel(900, 500));
    EXPECT_TRUE(view_.shiftDown);
    EXPECT_TRUE(view_.mouseTracking.pressHandled);
    QTest::mouseRelease(widget_.get(), Qt::LeftButton, Qt::ShiftModifier, Pixel(900, 500));
}

TEST_F(DesignViewMouse, TheWidgetShowsTheCursorTheViewChose)
{
    view_.tools.ArmTool(ViewTools::kToolZoomArea);
    QTest::mouseMove(widget_.get(), Pixel(400, 300));
    EXPECT_EQ(widget_->CursorId(), static_cast<UINT>(view_cursor::kZoomArea));
    EXPECT_EQ(widget_->cursor().shape(), Qt::CrossCursor);

    // The second half moves the pointer again after changing the view's cursor, because the
    // widget's cursor is read after a mouse move. Both the view's number and the Qt shape are
    // checked.
    view_.tools.ReturnToSelectTool();
    view_.cursors.SetGroupCursor();
    QTest::mouseMove(widget_.get(), Pixel(410, 300));
    EXPECT_EQ(widget_->CursorId(), static_cast<UINT>(view_cursor::kGroup));
    EXPECT_EQ(widget_->cursor().shape(), Qt::SizeAllCursor);
}

}  // namespace
