// Turning the shown design, and the grid drawn over the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/DesignPageSize.h"
#include "model/ModelFixture.h"
#include "model/grid_specification.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/GridDrawing.h"
#include "view/ViewCommandIds.h"

namespace {

using platform::DrawCall;
using platform::DrawKind;

// Holds one view bound to the fixture's document. The tests turn it, by writing designRotation or
// by running a rotation command, and compare points, page sizes or recorded draw calls. SetGrid
// comes before DrawnGrid, because the drawing takes its cells from the document.
class DesignRotationGrid : public ModelFixture {
protected:
    DesignRotationGrid()
    {
        // At 300 dots to the inch this is 8.5 by 11 inches. The two sides differ, so a turn that
        // mixes them up gives a wrong number below.
        Doc().PageSetup.pageWidthDots = 2550;
        Doc().PageSetup.pageHeightDots = 3300;
        view_.SetDocument(&Doc());
    }

    // A grid of `cell` dots with its origin at (ox, oy) dots, made current.
    void SetGrid(int32_t cell, int32_t ox, int32_t oy)
    {
        // Values are thousandths of a dot: a 30-dot cell is stored as 30000. The grid goes in both
        // as the current grid and as entry 0 of a one-entry table, so the two agree whichever is
        // read.
        grid_specification& grid = Doc().CurrentGrid;
        for (value_unit* v : {&grid.cellWidth, &grid.cellHeight})
            *v = value_unit{};
        grid.cellWidth.flags = grid.cellHeight.flags = grid.originX.flags = grid.originY.flags = value_unit::kResolved;
        grid.cellWidth.value = grid.cellHeight.value = cell * 1000;
        grid.originX.value = ox * 1000;
        grid.originY.value = oy * 1000;
        Doc().CurrentGridNumber = 0;
        Doc().GridCount = 1;
        Doc().GridTable[0] = grid;
    }

    std::vector<DrawCall> DrawnGrid(int zoomStep, int mode = 0, const RECT* repaint = nullptr)
    {
        // The surface is shared with the device context so that its calls can be read after
        // drawing. The zoom step is set before OnPrepareDC, and that runs before DrawGrid, since
        // the spacing in pixels depends on the zoom.
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        view_.zoomScroll.SetZoomStep(zoomStep);
        view_.OnPrepareDC(dc);
        view_.planes.DrawGrid(dc, mode, repaint);
        return surface->Calls();
    }

    static size_t PixelCount(const std::vector<DrawCall>& calls)
    {
        return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                                 [](const DrawCall& c) { return c.kind == DrawKind::Pixel; }));
    }

    CDravikView view_;
};

TEST_F(DesignRotationGrid, PagePointsMapToTheTurnedDisplayAndBack)
{
    // Turn 1 maps (x, y) to (3300 - y, x), turn 2 to (2550 - x, 3300 - y) and turn 3 to (y, 2550 -
    // x).
    struct Case {
        int rotation;
        POINT page;
        POINT shown;
    } const cases[] = {
        {0, {10, 20}, {10, 20}},
        {1, {0, 0}, {3300, 0}},
        {1, {100, 200}, {3100, 100}},
        {2, {100, 200}, {2450, 3100}},
        {3, {100, 200}, {200, 2450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        view_.designRotation = c.rotation;
        POINT p = c.page;
        view_.rotation.DesignPointToDisplay(Doc(), p);
        EXPECT_EQ(p.x, c.shown.x);
        EXPECT_EQ(p.y, c.shown.y);
        // p still holds the shown point, so this is a round trip and checks that the two mappings
        // undo one another.
        view_.rotation.DesignPointToPage(Doc(), p);
        EXPECT_EQ(p.x, c.page.x);
        EXPECT_EQ(p.y, c.page.y);
    }
    view_.designRotation = 1;
    // The corners turn to (3100, 100) and (2800, 300), which leaves left greater than right; the
    // ordered form swaps them, so the rectangle runs from 2800 to 3100 across.
    RECT r{100, 200, 300, 500};
    view_.rotation.DesignRectToDisplayOrdered(Doc(), r);
    EXPECT_EQ(r.left, 3300 - 500);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, 3300 - 200);
    EXPECT_EQ(r.bottom, 300);
}

TEST_F(DesignRotationGrid, QuarterTurnsSwapTheShownPageAndTheCommandsCheckTheirRotation)
{
    // 0 -> 90 -> 270 -> 180 -> 0: only changes between upright and sideways swap.
    struct Step {
        void (ViewDesignRotation::*command)();
        int rotation;
        SIZE shown;
    } const steps[] = {
        {&ViewDesignRotation::OnDesignRotation90CW, 1, {3300, 2550}},
        {&ViewDesignRotation::OnDesignRotation90CCW, 3, {3300, 2550}},
        {&ViewDesignRotation::OnDesignRotation180, 2, {2550, 3300}},
        {&ViewDesignRotation::OnDesignRotationNormal, 0, {2550, 3300}},
    };
    // The steps share one view, so each begins at the rotation the last one left. Going from 1 to
    // 3 stays sideways: a swap on every command would show 2550 by 3300 there.
    for (const Step& s : steps) {
        (view_.rotation.*s.command)();
        SCOPED_TRACE(s.rotation);
        EXPECT_EQ(view_.designRotation, s.rotation);
        EXPECT_EQ(DisplayedPageSize(Doc()).cx, s.shown.cx);
        EXPECT_EQ(DisplayedPageSize(Doc()).cy, s.shown.cy);
        // The page that turns keeps its size.
        EXPECT_EQ(GetDesignPageSize(Doc()).cx, 2550);
        for (UINT id : {ID_DESIGN_ROTATION_NORMAL, ID_DESIGN_ROTATION_90, ID_DESIGN_ROTATION_180,
                        ID_DESIGN_ROTATION_270}) {
            CCmdUI ui(id);
            view_.rotation.OnUpdateDesignRotation(ui);
            const int expected = (id == ID_DESIGN_ROTATION_NORMAL && s.rotation == 0)
                                 || (id == ID_DESIGN_ROTATION_90 && s.rotation == 1)
                                 || (id == ID_DESIGN_ROTATION_180 && s.rotation == 2)
                                 || (id == ID_DESIGN_ROTATION_270 && s.rotation == 3);
            EXPECT_EQ(ui.GetCheck(), expected) << id;
        }
    }
    view_.multiUpPlacementMode = true;
    CCmdUI allow(ID_DESIGN_ROTATION_ALLOW);
    view_.rotation.OnUpdateDesignRotation(allow);
    EXPECT_FALSE(allow.IsEnabled());
}

TEST_F(DesignRotationGrid, GridDotsShowOnlyWhenCellsAreThreePixelsAndTheGridValuesStay)
{
    SetGrid(30, 0, 0);  // a tenth of an inch
    // Values unlike the grid just set, to catch a drawing that leaves its working origin or cell
    // width in the document.
    Doc().GridOriginX = 7;
    Doc().GridCellWidth = 11;
    const std::vector<DrawCall> shown = DrawnGrid(4);  // 100 %: 9.6 pixels a cell
    // Dots over the page from the origin to the page less the origin, the
    // last cell line left out: 85 x 110 points.
    EXPECT_EQ(PixelCount(shown), 85u * 110u);
    EXPECT_EQ(Doc().GridOriginX, 7);
    EXPECT_EQ(Doc().GridCellWidth, 11);
    // At 25 % a cell is 2.4 pixels: the marker alone.
    const std::vector<DrawCall> small = DrawnGrid(1);
    EXPECT_EQ(PixelCount(small), 0u);
    EXPECT_FALSE(small.empty());
}

TEST_F(DesignRotationGrid, RepaintOfASmallAreaDrawsOnlyItsDots)
{
    SetGrid(30, 0, 0);
    view_.zoomScroll.SetZoomStep(4);
    // Device pixels 16..64 hold page dots 0..150 at 100 % with the page margin.
    const RECT repaint{16, 16, 16 + 48, 16 + 48};
    // 48 pixels are 150 dots at 100 %, or five 30-dot cells. An axis can then hold up to six dots,
    // both ends counted, which gives the limit of 6 x 6 = 36; the lower check keeps an empty
    // drawing from passing.
    const std::vector<DrawCall> calls = DrawnGrid(4, 2, &repaint);
    EXPECT_GT(PixelCount(calls), 0u);
    EXPECT_LE(PixelCount(calls), 36u);
}

TEST_F(DesignRotationGrid, OriginMarkerArrowsFollowTheRotation)
{
    // The arrows point from the page's origin into the shown page. Turn 1 puts the origin at the
    // top right, so they run left and down; turn 3 puts it at the bottom left, so they run right
    // and up.
    struct Case {
        int rotation;
        int dx, dy;  // sign of the horizontal and the vertical arrow
    } const cases[] = {{0, 1, 1}, {1, -1, 1}, {2, -1, -1}, {3, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        view_.designRotation = c.rotation;
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawGridOriginMarker(view_, Doc(), dc, 100, 100);
        std::vector<POINT> shafts;
        for (const DrawCall& call : surface->Calls())
            if (call.kind == DrawKind::Polyline && call.points.size() == 2)
                shafts.push_back({call.points[1].x - call.points[0].x, call.points[1].y - call.points[0].y});
        ASSERT_GE(shafts.size(), 2u);
        // The first polyline is the horizontal shaft; the vertical one follows its head.
        const auto horizontal = std::find_if(shafts.begin(), shafts.end(), [](POINT d) { return std::abs(d.x) == 45; });
        const auto vertical = std::find_if(shafts.begin(), shafts.end(), [](POINT d) { return std::abs(d.y) == 37; });
        ASSERT_NE(horizontal, shafts.end());
        ASSERT_NE(vertical, shafts.end());
        EXPECT_EQ(horizontal->x > 0 ? 1 : -1, c.dx);
        EXPECT_EQ(vertical->y > 0 ? 1 : -1, c.dy);
    }
}

}  // namespace
