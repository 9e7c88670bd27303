// The position grid drawn over a box: its nine cells and its lines.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "view/CDravikView.h"

namespace {

class ObjectPlacement : public ModelFixture {
protected:
    ObjectPlacement() { view_.SetDocument(&Doc()); }

    CDravikView view_;
};

// Compares the edges one by one, so two rectangles are equal only if all four agree.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// With mode 1 the middle cell of each side moves outward by the last argument, 10, while the
// corners and the centre stay. The top middle cell goes from 600 to 590 as a whole, so it keeps
// its 100-dot size and leaves a gap to the centre.
TEST_F(ObjectPlacement, GridCellsLieInThirdsAndEdgeCellsMoveOutward)
{
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    // The box is given in thousandths of a dot, but the cells are kept in whole dots: 300000
    // becomes 300.
    const RECT box{300000, 600000, 600000, 900000};  // 300 dots square
    view_.placement.DrawPositionGrid(dc, Doc(), 1, box, 10);
    const RECT expected[9] = {
        {300, 600, 400, 700}, {400, 590, 500, 690}, {500, 600, 600, 700},
        {290, 700, 390, 800}, {400, 700, 500, 800}, {510, 700, 610, 800},
        {300, 800, 400, 900}, {400, 810, 500, 910}, {500, 800, 600, 900},
    };
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(SameRect(view_.placement.positionGridCells[i], expected[i])) << i;
    int rectangles = 0;
    for (const auto& call : surface->Calls())
        rectangles += call.kind == platform::DrawKind::Rectangle ? 1 : 0;
    // One rectangle is drawn for each cell, none for the box itself.
    EXPECT_EQ(rectangles, 9);
}

TEST_F(ObjectPlacement, OtherModesDrawTheEightGridLines)
{
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    // 90 by 60 dots, so the thirds are 30 across and 20 down.
    view_.placement.DrawPositionGrid(dc, Doc(), 0, RECT{0, 0, 90000, 60000}, 10);
    std::vector<std::pair<POINT, POINT>> lines;
    for (const auto& call : surface->Calls())
        if (call.kind == platform::DrawKind::Polyline && call.points.size() == 2)
            lines.push_back({call.points[0], call.points[1]});
    // The checks below index into the list. Their values fit four vertical lines at 0, 30, 60 and
    // 90, followed by four horizontal ones at 0, 20, 40 and 60.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1].first.x, 30);
    EXPECT_EQ(lines[1].second.y, 60);
    EXPECT_EQ(lines[6].first.y, 40);
    EXPECT_EQ(lines[6].second.x, 90);
    // No inset without mode 1: the middle cell of the top row stays in the box.
    EXPECT_TRUE(SameRect(view_.placement.positionGridCells[1], RECT{30, 0, 60, 20}));
}

}  // namespace
