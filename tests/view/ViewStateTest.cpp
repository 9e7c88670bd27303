// The design view's zoom, scroll and planes, and their settings.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/profile/ProfileStore.h"
#include "view/CDravikView.h"
#include "workspace/SettingsSection.h"
#include "workspace/Workspace.h"

namespace {

// Points a ProfileStore at a temporary folder named after the process id, so parallel runs do not
// share settings. The constructor makes the folder and the destructor deletes it, so each test
// starts without saved values.
class ViewState : public ModelFixture {
protected:
    ViewState()
    {
        folder_ = std::filesystem::temp_directory_path() / ("torvanis-view-state-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        store_.SetFolder(folder_.u16string());
        // At 300 dots per inch this is 3.5 x 2 inches, or 336 x 192 pixels at 100 % and 96 dpi.
        Doc().DesignPageSize = {1050, 600};  // a business card
    }
    ~ViewState() override
    {
        // The destructor body runs before store_ is destroyed, so the workspace drops its pointer
        // while the store still exists.
        GetWorkspace()->m_SettingsStore = nullptr;
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    platform::ProfileStore store_{u"Torvanis test"};
};

TEST_F(ViewState, PlanesComeFromTheSettingsAndGoBackWithoutTheEditableBits)
{
    // The views read and write their planes through this pointer, so it must be set before the
    // first one is constructed.
    GetWorkspace()->m_SettingsStore = &store_;
    {
        CDravikView fresh;
        EXPECT_EQ(fresh.viewPlanes, 0x57);
        // Adds three bits outside the default 0x57. The view saves its planes as it is destroyed
        // at the end of this scope, and these bits are masked off on the way.
        fresh.viewPlanes = 0x57 | 0x08 | 0x20 | 0x80;
    }
    // The fallback of -1 tells a value that was written from one that is absent.
    EXPECT_EQ(store_.GetProfileInt(g_SettingsSection, u"ViewPlanes", -1), 0x57);
    {
        CDravikView view;
        view.viewPlanes = 0x03 | 0x08;
    }
    CDravikView again;
    EXPECT_EQ(again.viewPlanes, 0x03);
}

TEST_F(ViewState, PlaneCommandsToggleOnePlaneAndShowAllSetsTheWordBack)
{
    CDravikView view;
    view.planes.OnShowStaticPlane();
    view.planes.OnShowTemplateBackground();
    // 0x57 without 0x01 and 0x40 is 0x16; clearing 0x02 next leaves 0x14, and OnShowPlanes
    // restores the full word.
    EXPECT_EQ(view.viewPlanes, 0x57 & ~0x01 & ~0x40);
    view.planes.OnShowDataPlane();
    EXPECT_EQ(view.viewPlanes & 0x02, 0);
    view.planes.OnShowPlanes();
    EXPECT_EQ(view.viewPlanes, 0x57);
}

TEST_F(ViewState, ZoomSettingsWithoutSavedValuesFitThePage)
{
    CDravikView view;
    view.SetDocument(&Doc());
    view.zoomScroll.LoadZoomSettings(store_);
    EXPECT_EQ(view.zoomScroll.zoomStep, ViewZoomScroll::kZoomFitPage);
}

TEST_F(ViewState, TheSavedPositionIsUsedOnlyInTheCustomMode)
{
    CDravikView view;
    view.SetDocument(&Doc());
    view.zoomScroll.SetZoomFactor(2.0);
    view.zoomScroll.ScrollTo({60, 40});
    view.zoomScroll.SaveZoomSettings(store_);
    // The factor 2.0 is saved as a percentage, and a zoom set by factor is saved with mode 8, the
    // custom step.
    EXPECT_EQ(store_.GetProfileInt(g_SettingsSection, u"Zoom Level", 0), 200);
    EXPECT_EQ(store_.GetProfileInt(g_SettingsSection, u"Zoom Mode", 0), 8);
    const auto bytes = store_.GetProfileBinary(g_SettingsSection, u"Zoom Position");
    ASSERT_TRUE(bytes && bytes->size() == 16);

    CDravikView custom;
    custom.SetDocument(&Doc());
    custom.zoomScroll.LoadZoomSettings(store_);
    EXPECT_EQ(custom.zoomScroll.zoomStep, 8);
    EXPECT_DOUBLE_EQ(custom.zoomScroll.GetZoomFactor(), 2.0);
    EXPECT_EQ(custom.zoomScroll.GetScrollPosition().x, 60);
    EXPECT_EQ(custom.zoomScroll.GetScrollPosition().y, 40);

    // Another mode leaves the position alone.
    store_.WriteProfileInt(g_SettingsSection, u"Zoom Mode", 5);
    // Step 5 is itself 200 %, so the factor is 2.0 in both modes and only the scroll position
    // tells them apart: it stays 0 although 60 is saved.
    CDravikView stepped;
    stepped.SetDocument(&Doc());
    stepped.zoomScroll.LoadZoomSettings(store_);
    EXPECT_DOUBLE_EQ(stepped.zoomScroll.GetZoomFactor(), 2.0);
    EXPECT_EQ(stepped.zoomScroll.GetScrollPosition().x, 0);
}

TEST_F(ViewState, ZoomAndScrollMapPageDotsToPixels)
{
    CDravikView view;
    view.SetDocument(&Doc());
    // A dot maps to margin + dots x 96/300 x zoom - scroll. Dot 300 at step 5 (200 %) and scroll
    // 100 gives 16 + 192 - 100 = 108; step 2 is 50 %, so dot 600 gives 16 + 96.
    struct Case {
        int step;
        POINT scroll;
        POINT dot;
        POINT pixel;  // at 96 dpi
    } const cases[] = {
        {4, {0, 0}, {300, 150}, {16 + 96, 16 + 48}},
        {5, {0, 0}, {300, 150}, {16 + 192, 16 + 96}},
        {5, {100, 50}, {300, 150}, {16 + 192 - 100, 16 + 96 - 50}},
        {2, {0, 0}, {600, 0}, {16 + 96, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        view.zoomScroll.SetZoomStep(c.step);
        view.zoomScroll.ScrollTo(c.scroll);
        CDC dc(std::make_shared<platform::RecordingSurface>());
        view.OnPrepareDC(dc);
        POINT p = c.dot;
        dc.LPtoDP(&p);
        EXPECT_EQ(p.x, c.pixel.x);
        EXPECT_EQ(p.y, c.pixel.y);
    }
}

TEST_F(ViewState, ScrollingStopsAtThePageAndFitPageFitsTheClientArea)
{
    CDravikView view;
    view.SetDocument(&Doc());
    view.zoomScroll.SetZoomStep(4);  // 100 %: 336 x 192 pixels
    // Both coordinates are out of range: -20 is raised to 0, and 5000 is cut to the page height
    // plus a 16 pixel margin on either side.
    view.zoomScroll.ScrollTo({-20, 5000});
    EXPECT_EQ(view.zoomScroll.GetScrollPosition().x, 0);
    EXPECT_EQ(view.zoomScroll.GetScrollPosition().y, 192 + 32);

    // The width leaves exactly 336 pixels between the margins and the height has room to spare, so
    // the width decides and the factor is 1.
    view.zoomScroll.SetZoomStep(ViewZoomScroll::kZoomFitPage, {336 + 32, 400});
    EXPECT_NEAR(view.zoomScroll.GetZoomFactor(), 1.0, 1e-9);
    // An unknown step is ignored and the current one kept.
    view.zoomScroll.SetZoomStep(99);
    EXPECT_EQ(view.zoomScroll.zoomStep, ViewZoomScroll::kZoomFitPage);
}

// Three paints in a clock period; the rest fold into one repaint.
TEST(PaintThrottleTest, ThreePaintsPerTickThenOneRepaint)
{
    PaintThrottle throttle;
    EXPECT_TRUE(throttle.AllowPaint(false));
    EXPECT_TRUE(throttle.AllowPaint(false));
    EXPECT_TRUE(throttle.AllowPaint(false));
    EXPECT_FALSE(throttle.AllowPaint(false));
    EXPECT_FALSE(throttle.AllowPaint(false));
    // The two refused paints are owed as a single repaint, which the first tick reports and the
    // second no longer does.
    EXPECT_TRUE(throttle.OnTick());
    EXPECT_FALSE(throttle.OnTick());
    EXPECT_FALSE(throttle.AllowPaint(true));  // busy: nothing, and nothing owed
    EXPECT_FALSE(throttle.OnTick());
    EXPECT_TRUE(throttle.AllowPaint(false));
}

}  // namespace
