// Zooming the design view: the point under the pointer stays put, the
// presets, magnify and demagnify with their limits, the custom level and
// its dialog, and the page's centring in the window.

#include <gtest/gtest.h>

#include <cmath>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "core/MilliDotsToDots.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "view/CZoomCustom.h"
#include "view/ViewCommandIds.h"

namespace {

using platform::DialogDriver;

// The main frame the document and view need, in place before them.
struct ViewZoomFrame {
    ViewZoomFrame() { SetMainFrame(&frame); }
    ~ViewZoomFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

// A letter page (2550 x 3300 dots) in a 400 x 300 pixel window.
class ViewZoom : public ::testing::Test {
protected:
    ViewZoom()
    {
        // The page size is held in two places, and tests that change it must update both.
        doc_.DesignPageSize = {2550, 3300};
        doc_.PageSetup.pageWidthDots = 2550;
        doc_.PageSetup.pageHeightDots = 3300;
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&doc_);
        // Gives the view its client size directly, without a size message; fitting, centring and
        // scroll limits are all worked out from it.
        view_.zoomScroll.OnSize(0, 400, 300);
        // Step 4 is 100 %, the starting point for the percentages expected in the tests.
        view_.zoomScroll.SetZoomStep(4);
        view_.zoomScroll.zoomMode = ZoomMode::Percentage;
    }

    // The window pixel of a page dot, as the view's device context maps it.
    POINT PixelOf(POINT dot)
    {
        // The recording surface gives the device context something to map against without a real
        // window.
        CDC dc(std::make_shared<platform::RecordingSurface>());
        view_.OnPrepareDC(dc);
        dc.LPtoDP(&dot);
        return dot;
    }

    CCmdUI Update(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(view_, true);
        return state;
    }

    void Command(UINT id) { view_.OnCmdMsg(id, 0, nullptr); }

    // The order of these members matters: the session needs the host, and the document and view
    // need the frame. They are destroyed in reverse, so the view goes first and the host last.
    platform::HeadlessUiHost host_;
    platform::UiSession session_{host_};
    ViewZoomFrame frame_;
    CDravikDoc doc_;
    CDravikView view_;
};

TEST_F(ViewZoom, ThePointUnderThePointerStaysPutOnEveryZoomStep)
{
    // The pointer rests over dot (1000, 1400) somewhere in the window.
    view_.zoomScroll.ScrollTo({200, 300});
    // At 100 % this dot lies 1100 x 96 / 300 = 352 pixels from the page's left edge, so after
    // scrolling by 200 it is inside the 400 pixel window.
    const POINT dot{1100, 1400};
    // Shows no pane, since no frame is passed, but leaves the position that later zooms hold
    // still. It is given in thousandths of a dot.
    view_.statusUpdates.ShowPointerPosition(doc_, nullptr, {dot.x * 1000, dot.y * 1000});
    const POINT before = PixelOf(dot);
    ASSERT_GT(before.x, 0);
    ASSERT_LT(before.x, 400);
    ASSERT_GT(before.y, 0);
    ASSERT_LT(before.y, 300);
    // Magnify multiplies by 1.25 and demagnify by 0.8: 300 becomes 375 and 75 becomes 60. The
    // steps run one after another, so the order of the table matters.
    struct Step {
        UINT command;
        int percent;
    } const steps[] = {
        {ID_ZOOM_200, 200}, {ID_ZOOM_300, 300}, {ID_ZOOM_MAGNIFY, 375}, {ID_ZOOM_75, 75},
        {ID_ZOOM_DEMAGNIFY, 60}, {ID_ZOOM_100, 100}, {ID_ZOOM_50, 50}, {ID_ZOOM_NORMAL, 100},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        Command(step.command);
        EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), step.percent);
        const POINT after = PixelOf(dot);
        // Compared with the position before the first zoom, so rounding errors must not add up
        // over the eight steps.
        EXPECT_NEAR(after.x, before.x, 1);
        EXPECT_NEAR(after.y, before.y, 1);
    }
}

TEST_F(ViewZoom, WithoutAPointerTheWindowsCentreStaysPut)
{
    view_.zoomScroll.ScrollTo({300, 400});
    // The page dot at the window's centre before the zoom.
    const double perDot = 96.0 / 300.0;
    const POINT corner = view_.zoomScroll.PageCornerPixels();
    // Turns the window's centre (200, 150) into page dots: add the scroll, take off the page
    // corner, divide by 0.32 pixels per dot. With the corner at 16, x would be 484 / 0.32 =
    // 1512.5.
    const POINT centreDot{static_cast<int32_t>(std::lround((200 - corner.x + 300) / perDot)),
                          static_cast<int32_t>(std::lround((150 - corner.y + 400) / perDot))};
    Command(ID_ZOOM_200);
    const POINT after = PixelOf(centreDot);
    EXPECT_NEAR(after.x, 200, 1);
    EXPECT_NEAR(after.y, 150, 1);
}

TEST_F(ViewZoom, ZoomPercentIsTheFactorRoundedAtTheHalf)
{
    for (const auto& [factor, percent] :
         {std::pair{1.0, 100}, std::pair{0.749999, 75}, std::pair{0.1449, 14}, std::pair{1.25, 125}}) {
        // Set directly to test the rounding alone: 74.9999 becomes 75, and 14.49 becomes 14.
        view_.zoomFactor = factor;
        EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), percent) << factor;
    }
}

TEST_F(ViewZoom, ChoosingTheActivePresetAgainDoesNothing)
{
    Command(ID_ZOOM_200);
    EXPECT_EQ(view_.zoomScroll.zoomStep, 5);
    EXPECT_EQ(Update(ID_ZOOM_200).GetCheck(), 1);
    EXPECT_EQ(Update(ID_ZOOM_300).GetCheck(), 0);
    // Empties the update region, so whatever is in it after the second command was added by that
    // command.
    view_.ValidateRect();
    Command(ID_ZOOM_200);
    EXPECT_TRUE(view_.GetUpdateRect().IsRectEmpty());
}

TEST_F(ViewZoom, MagnifyTurnsCustomAndStopsAtItsLimits)
{
    Command(ID_ZOOM_MAGNIFY);
    EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), 125);
    EXPECT_EQ(view_.zoomScroll.zoomStep, ViewZoomScroll::kZoomCustom);
    EXPECT_EQ(view_.zoomScroll.zoomLevel, 125);
    EXPECT_EQ(Update(ID_ZOOM_CUSTOM).GetCheck(), 1);

    // The button's state is the only brake here. It is enabled below the limit, so the last step
    // may land above 800, hence the comparison by at least.
    while (Update(ID_ZOOM_MAGNIFY).IsEnabled())
        Command(ID_ZOOM_MAGNIFY);
    EXPECT_GE(view_.zoomScroll.GetZoomPercent(), 800);
    EXPECT_FALSE(Update(ID_ZOOMRECT).IsEnabled());

    while (Update(ID_ZOOM_DEMAGNIFY).IsEnabled())
        Command(ID_ZOOM_DEMAGNIFY);
    EXPECT_LE(view_.zoomScroll.GetZoomPercent(), 10);
    // A last step of 0.8 from just above 10 % cannot fall below 8 %.
    EXPECT_GT(view_.zoomScroll.GetZoomPercent(), 7);

    // A magnify that lands on a preset takes the preset's step.
    view_.zoomScroll.SetZoomStep(2);
    // 0.4 x 1.25 is 0.5, the 50 % of step 2, so the step must not become the custom one.
    view_.zoomFactor = 0.4;
    Command(ID_ZOOM_MAGNIFY);
    EXPECT_EQ(view_.zoomScroll.zoomStep, 2);
}

TEST_F(ViewZoom, MultiUpPlacementLimitsMagnifyFitAndTheZoomArea)
{
    view_.multiUpPlacementMode = true;
    // While copies are being placed, magnifying stops at 25 %: 0.2 may still grow, 0.25 may not.
    view_.zoomFactor = 0.2;
    EXPECT_TRUE(Update(ID_ZOOM_MAGNIFY).IsEnabled());
    view_.zoomFactor = 0.25;
    EXPECT_FALSE(Update(ID_ZOOM_MAGNIFY).IsEnabled());
    EXPECT_FALSE(Update(ID_ZOOM_FIT).IsEnabled());
    EXPECT_FALSE(Update(ID_ZOOMRECT).IsEnabled());
    // An output run composing the form leaves the fit button alone.
    doc_.InOutputRun = 1;
    CCmdUI state(ID_ZOOM_FIT);
    // Enabled by hand and passed straight to the handler, so a state that is still enabled shows
    // that the handler returned before the placement mode could disable it.
    state.Enable(true);
    view_.zoomScroll.OnUpdateZoomFitToWindow(state);
    EXPECT_TRUE(state.IsEnabled());
}

TEST_F(ViewZoom, ZoomAreaToolRemembersTheToolItReplaces)
{
    // Any tool other than the zoom area will do; it is the value that Fit has to bring back
    // together with the edit mode.
    view_.toolMode = 1;
    view_.editMode = EditMode::Selection;
    Command(ID_ZOOMRECT);
    EXPECT_EQ(view_.toolMode, ViewZoomScroll::kZoomAreaTool);
    EXPECT_EQ(view_.editMode, EditMode::ToolArmed);
    EXPECT_EQ(Update(ID_ZOOM_CHANGE).GetCheck(), 1);
    // Fit leaves the tool and fits the page.
    Command(ID_ZOOM_FIT);
    EXPECT_EQ(view_.toolMode, 1);
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    EXPECT_EQ(view_.zoomScroll.zoomStep, ViewZoomScroll::kZoomFitPage);
    // The page is taller in proportion than the window, so its height decides. It may fall short
    // of 300 by the two margins and one pixel of rounding.
    const SIZE page = view_.zoomScroll.ZoomedPageSize(96);
    EXPECT_LE(page.cy, 300);
    EXPECT_GE(page.cy, 300 - 2 * ViewZoomScroll::kPageMarginPixels - 1);
}

TEST_F(ViewZoom, SetZoomClampsCustomLevelsAndFindsTheirPreset)
{
    struct Case {
        int percent, step;
        int wantPercent, wantStep;
    } const cases[] = {
        {150, 8, 150, 8}, {5, 8, 10, 8}, {2000, 8, 800, 8}, {100, 8, 100, 4}, {300, 6, 300, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        view_.zoomScroll.SetZoom(doc_, c.percent, c.step);
        EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), c.wantPercent);
        EXPECT_EQ(view_.zoomScroll.zoomStep, c.wantStep);
    }
    // Steps 7 and 8 have no percentage of their own and return the second and third argument; an
    // unknown step gives 100.
    EXPECT_EQ(ViewZoomScroll::ZoomStepPercent(3, 40, 130), 75);
    EXPECT_EQ(ViewZoomScroll::ZoomStepPercent(7, 40, 130), 40);
    EXPECT_EQ(ViewZoomScroll::ZoomStepPercent(8, 40, 130), 130);
    EXPECT_EQ(ViewZoomScroll::ZoomStepPercent(9, 40, 130), 100);
}

TEST_F(ViewZoom, CustomLevelDialogZoomsOnOkAndClampsOutOfRangeLevels)
{
    // The script runs when the command opens the dialog. The first OK only corrects 5 to 10 and
    // keeps the dialog open, so a second OK is needed to close it.
    host_.OnDialog(CZoomCustom::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(CZoomCustom::kLevelId), u"100");
        d.Type(CZoomCustom::kLevelId, u"5");
        d.Click(IDOK);
        EXPECT_EQ(d.Text(CZoomCustom::kLevelId), u"10");
        d.Type(CZoomCustom::kLevelId, u"150");
        d.Click(IDOK);
    });
    Command(ID_ZOOM_CUSTOM);
    EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), 150);
    // The list kept its entry, the 100 % step; the level is not a preset.
    EXPECT_EQ(view_.zoomScroll.zoomStep, 4);
    EXPECT_EQ(view_.zoomScroll.zoomLevel, 150);
}

TEST_F(ViewZoom, CancellingTheCustomLevelKeepsTheFit)
{
    view_.zoomScroll.ZoomToFit();
    // Records the fit as the active step, so that cancelling has a step to keep as well as a
    // factor.
    view_.zoomScroll.zoomStep = ViewZoomScroll::kZoomFitPage;
    const double fitted = view_.zoomScroll.GetZoomFactor();
    host_.OnDialog(CZoomCustom::IDD, [](DialogDriver& d) {
        d.Type(CZoomCustom::kLevelId, u"400");
        d.Click(IDCANCEL);
    });
    Command(ID_ZOOM_CUSTOM);
    EXPECT_EQ(view_.zoomScroll.zoomStep, ViewZoomScroll::kZoomFitPage);
    EXPECT_DOUBLE_EQ(view_.zoomScroll.GetZoomFactor(), fitted);
}

TEST_F(ViewZoom, AWindowExactlyAsWideAsThePageFitsIt)
{
    // At 100 % the page is 816 x 1056 pixels.
    view_.zoomScroll.OnSize(0, 816, 500);
    // Set again because the offset call below may change it: when the page width equals the window
    // width, 816, it switches the step to fit page. It also sets pageOverflow, so it is more than
    // a getter.
    view_.zoomScroll.zoomStep = 4;
    EXPECT_EQ(view_.zoomScroll.GetPageCenteringOffset(doc_), (500 - 1056) / 2);
    EXPECT_EQ(view_.zoomScroll.zoomStep, ViewZoomScroll::kZoomFitPage);
    EXPECT_TRUE(view_.zoomScroll.pageOverflow);

    // A page smaller than the window sits in its middle, unscrolled.
    view_.zoomScroll.OnSize(0, 1200, 1200);
    view_.zoomScroll.zoomStep = 4;
    // Both directions have room now: the offset is 72 pixels down, the page starts 192 pixels from
    // the left, and the step is left alone.
    EXPECT_EQ(view_.zoomScroll.GetPageCenteringOffset(doc_), (1200 - 1056) / 2);
    EXPECT_FALSE(view_.zoomScroll.pageOverflow);
    EXPECT_EQ(PixelOf({0, 0}).x, (1200 - 816) / 2);
    // With the whole page in view there is no scroll range, so the request is cut to 0.
    view_.zoomScroll.ScrollTo({50, 50});
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().x, 0);
}

TEST_F(ViewZoom, AMinimisedViewKeepsItsZoomAndScroll)
{
    Command(ID_ZOOM_200);
    view_.zoomScroll.ScrollTo({120, 340});
    // Message 0x0005 is WM_SIZE, with the width and height in the last argument. A client area of
    // 0 x 0 must neither refit the page nor cut the scroll position, or restoring the window could
    // not bring them back.
    view_.SendMessage(0x0005, 0, MAKEWPARAM(0, 0));
    view_.SendMessage(0x0005, 0, MAKEWPARAM(400, 300));
    EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), 200);
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().x, 120);
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().y, 340);
}

TEST_F(ViewZoom, ScrollMessagesStepByLinesAndPagesAndStopAtTheEnds)
{
    // Works out the page and line steps that the scroll messages below use.
    view_.zoomScroll.SetScrollSizesFromPage(doc_);
    // Steps of a tenth of the page and a tenth of that, in pixels at 100 %.
    EXPECT_EQ(view_.zoomScroll.scrollPageStep.cy, 105);
    // Whole number division: 1056 / 10 is 105, and 105 / 10 is 10.
    EXPECT_EQ(view_.zoomScroll.scrollLineStep.cy, 10);
    constexpr UINT kVScroll = 0x0115;
    constexpr UINT kHScroll = 0x0114;
    // The low word is the scroll code. A page and a line together move 105 + 10 = 115 pixels.
    view_.SendMessage(kVScroll, 3);  // page down
    view_.SendMessage(kVScroll, 1);  // line down
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().y, 115);
    // When the thumb is dragged the high word carries the position itself, so x becomes 90 rather
    // than moving by a step.
    view_.SendMessage(kHScroll, MAKEWPARAM(5, 90));  // thumb dragged
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().x, 90);
    view_.SendMessage(kVScroll, 7);  // bottom
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().y, view_.zoomScroll.ScrollRange().cy);
    // The page and its two margins, less the window height.
    EXPECT_EQ(view_.zoomScroll.ScrollRange().cy, 1056 + 2 * ViewZoomScroll::kPageMarginPixels - 300);
    // A page up first, so that the jump to the top does not start from the bottom end.
    view_.SendMessage(kVScroll, 2);
    view_.SendMessage(kVScroll, 6);  // top
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().y, 0);
}

TEST_F(ViewZoom, ReapplyingTheLayoutRefitsAFitAndKeepsACustomLevel)
{
    view_.zoomScroll.zoomStep = ViewZoomScroll::kZoomFitPage;
    view_.zoomScroll.ReapplyPageLayout(doc_, nullptr, false);
    const double fitted = view_.zoomScroll.GetZoomFactor();
    EXPECT_EQ(view_.zoomScroll.zoomMode, ZoomMode::FitToWindow);
    // A page of another size is fitted anew.
    doc_.DesignPageSize = {1275, 1650};
    doc_.PageSetup.pageWidthDots = 1275;
    doc_.PageSetup.pageHeightDots = 1650;
    view_.zoomScroll.ReapplyPageLayout(doc_, nullptr, false);
    // The new page is half as wide and half as high, so it fits at twice the factor.
    EXPECT_NEAR(view_.zoomScroll.GetZoomFactor(), 2 * fitted, 0.01);
    EXPECT_EQ(view_.zoomScroll.scrollTotalDots.cx, 1275);

    view_.zoomScroll.SetZoom(doc_, 130, ViewZoomScroll::kZoomCustom);
    view_.zoomScroll.ReapplyPageLayout(doc_, nullptr, false);
    EXPECT_EQ(view_.zoomScroll.zoomStep, ViewZoomScroll::kZoomCustom);
    EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), 130);

    // A preset step brings its own percentage, so the level of 0 is not used and step 5 gives 200.
    view_.zoomScroll.SetZoom(doc_, 0, 5);
    view_.zoomScroll.ReapplyPageLayout(doc_, nullptr, false);
    EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), 200);
}

TEST_F(ViewZoom, ADrawnRectangleFillsTheWindowAroundItsCentre)
{
    // 600 x 300 dots into 400 x 300 pixels: the width decides, 2.0833 x.
    view_.zoomScroll.ZoomToRect({900, 1200, 1500, 1500});
    EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), 208);
    // The middle of the rectangle, dot (1200, 1350), must land in the middle of the window.
    const POINT centre = PixelOf({1200, 1350});
    EXPECT_NEAR(centre.x, 200, 1);
    EXPECT_NEAR(centre.y, 150, 1);
    // A rectangle without area changes nothing.
    view_.zoomScroll.ZoomToRect({900, 1200, 900, 1500});
    EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), 208);
}

TEST_F(ViewZoom, CtrlPlusAndMinusResizeASelectedImageElseZoom)
{
    CFormImage image;
    image.resolution = 300;
    // The commands look at the selection first: with an image selected they change its scale and
    // leave the zoom at 100 %.
    view_.selectedKind = KindImage;
    view_.selectedObject = &image;
    Command(ID_ZOOM_STEP_LARGER);
    EXPECT_EQ(image.xScale, 1100);
    EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), 100);
    Command(ID_ZOOM_NATURAL_OR_FIT);
    EXPECT_EQ(image.xScale, 1000);
    EXPECT_EQ(view_.zoomScroll.zoomStep, 4);

    // Clears the selection so that the same commands reach the zoom. It also keeps the view from
    // holding a pointer to the local image, which is destroyed before the view.
    view_.selectedObject = nullptr;
    view_.selectedKind = KindNone;
    Command(ID_ZOOM_STEP_LARGER);
    EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), 125);
    // The two steps cancel out: 100 x 1.25 x 0.8 is 100 again.
    Command(ID_ZOOM_STEP_SMALLER);
    EXPECT_EQ(view_.zoomScroll.GetZoomPercent(), 100);
    Command(ID_ZOOM_NATURAL_OR_FIT);
    EXPECT_EQ(view_.zoomScroll.zoomStep, ViewZoomScroll::kZoomFitPage);
}

}  // namespace
