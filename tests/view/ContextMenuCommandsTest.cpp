// The shape commands of the context menus as rows of selection before,
// command and fields after.

#include <gtest/gtest.h>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// The tests fill in shapes directly in the document, select them through the fixture and call the
// handlers of view_.shapeCommands, without building a menu. Positions are written in dots, and
// ShapeDots turns them into stored values of a thousand units to a dot; Dots resolves them back
// for the comparisons. What a handler changes depends on the selected object, its kind and the
// highlighted handles, or on the group when nothing is selected, so Select sets all of these
// together before each command.
value_unit ShapeDots(int32_t dots) { return At(dots * 1000); }

class ContextMenuCommands : public ModelFixture {
protected:
    ContextMenuCommands()
    {
        Doc().PageSetup.pageWidth = ShapeDots(3000);
        Doc().PageSetup.pageHeight = ShapeDots(3000);
        view_.SetDocument(&Doc());
        view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
    }
    // Empties the group first, so members left from an earlier step can't be taken for the
    // selection. Leaving out the handles means that no corner or point is picked.
    void Select(CObject* object, int kind, std::vector<int> handles = {})
    {
        Doc().GroupMembers[0].RemoveAll();
        view_.editMode = EditMode::Selection;
        view_.selectedObject = object;
        view_.selectedKind = kind;
        view_.highlightedHandles = std::move(handles);
    }
    // The points are appended in the order given, and that order is the index by which a handle
    // refers to them.
    CFormPath& Path(std::initializer_list<std::pair<int, int>> points, bool closed)
    {
        CFormPath* path = Doc().AddNewPath(0);
        for (const auto& [x, y] : points) {
            path_point point;
            point.x = ShapeDots(x);
            point.y = ShapeDots(y);
            path->points.push_back(point);
        }
        path->closed = closed ? 1 : 0;
        return *path;
    }
    int Dots(const value_unit& v) { return ResolveValueUnitDots(Doc(), v); }

    CDravikView view_;
};

TEST_F(ContextMenuCommands, PickedCornerChangesOnlyItsOwnDiagonal)
{
    struct Row {
        const char* name;
        int kind;
        // The diagonals are two bits. Handles 4 and 6 own bit 2 and handle 7 owns bit 1: with 4
        // picked, 1 gains bit 2 and becomes 3; with 7 picked, None turns 3 into 2. An edge handle
        // owns neither and changes nothing, while without a picked handle the command sets both
        // bits.
        int before;
        int handle;  // -1 none picked
        UINT command;
        int after;
    } const rows[] = {
        {"box, top-left picked, / diagonal", KindBox, 1, 4, ID_DIAGONAL_RISING, 3},
        {"box, bottom-right picked, none", KindBox, 3, 6, ID_DIAGONAL_NONE, 1},
        {"circle, bottom-left picked, none", KindCircle, 3, 7, ID_DIAGONAL_NONE, 2},
        {"circle, edge handle picked", KindCircle, 1, 1, ID_DIAGONAL_BOTH, 1},
        {"box, nothing picked, X", KindBox, 0, -1, ID_DIAGONAL_BOTH, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CObject* object = nullptr;
        int* diagonals = nullptr;
        if (row.kind == KindBox) {
            CFormBox* box = Doc().AddNewBox(0);
            object = box;
            diagonals = &box->diagonals;
        } else {
            CFormCircle* circle = Doc().AddNewCircle(0);
            object = circle;
            diagonals = &circle->diagonals;
        }
        *diagonals = row.before;
        Select(object, row.kind, row.handle < 0 ? std::vector<int>{} : std::vector<int>{row.handle});
        view_.shapeCommands.OnDiagonal(row.command);
        EXPECT_EQ(*diagonals, row.after);
    }
}

TEST_F(ContextMenuCommands, ClosePathTogglesOnlyPathsOfThreePoints)
{
    CFormPath& two = Path({{100, 100}, {200, 100}}, false);
    Select(&two, KindPath);
    // Cleared after the path was added, so the check below sees only what the command did.
    Doc().SetModifiedFlag(false);
    view_.shapeCommands.OnClosePath();
    EXPECT_EQ(two.closed, 0);
    EXPECT_FALSE(Doc().IsModified());

    CFormPath& three = Path({{100, 100}, {200, 100}, {200, 200}}, false);
    Select(&three, KindPath);
    view_.shapeCommands.OnClosePath();
    EXPECT_EQ(three.closed, 1);
    view_.shapeCommands.OnClosePath();
    EXPECT_EQ(three.closed, 0);
}

TEST_F(ContextMenuCommands, AddPointTurnsALineIntoAPathAndSplitsTheClosingSegment)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->x1 = ShapeDots(100);
    line->y1 = ShapeDots(100);
    line->x2 = ShapeDots(300);
    line->y2 = ShapeDots(200);
    line->width = 2;
    line->CalcBounds(Doc());
    Select(line, KindLine);
    view_.shapeCommands.OnAddPathPoint();
    // The line is replaced: it leaves its own list, and the selection moves to the new path, whose
    // kind must change with it.
    EXPECT_TRUE(Doc().ListOf<CFormLine>().Objects().empty());
    ASSERT_EQ(view_.selectedKind, KindPath);
    auto& made = *static_cast<CFormPath*>(view_.selectedObject);
    ASSERT_EQ(made.points.size(), 3u);
    // The new point is the middle of the line: (100 + 300) / 2 = 200 and (100 + 200) / 2 = 150.
    EXPECT_EQ(Dots(made.points[1].x), 200);
    EXPECT_EQ(Dots(made.points[1].y), 150);

    CFormPath& closed = Path({{100, 100}, {300, 100}, {300, 300}}, true);
    // Handle 2 is the last point, so the segment to split is the closing one back to 100,100. Its
    // middle, 200,200, goes to the end of the list as point 3.
    Select(&closed, KindPath, {2});
    view_.shapeCommands.OnAddPathPoint();
    ASSERT_EQ(closed.points.size(), 4u);
    EXPECT_EQ(Dots(closed.points[3].x), 200);
    EXPECT_EQ(Dots(closed.points[3].y), 200);
    // Inserting a point shifts the indexes, so the old picks are dropped.
    EXPECT_TRUE(view_.highlightedHandles.empty());

    // Picks the first and the last point at once. The indexes refer to the list before any
    // removal, and the points 300,100 and 300,300 must be what remains.
    view_.highlightedHandles = {0, 3};
    view_.shapeCommands.OnRemovePathPoint();
    ASSERT_EQ(closed.points.size(), 2u);
    EXPECT_EQ(Dots(closed.points[0].x), 300);
}

TEST_F(ContextMenuCommands, RemoveFillClearsEveryFilledMemberOfTheGroup)
{
    CFormBox* box = Doc().AddNewBox(0);
    CFormCircle* circle = Doc().AddNewCircle(0);
    box->filled = 1;
    circle->filled = 1;
    // With no single object selected, the command works on the group members added next; adding
    // them before this call would lose them.
    Select(nullptr, KindNone);
    Doc().GroupMembers[0].Add({box, KindBox, {}});
    Doc().GroupMembers[0].Add({circle, KindCircle, {}});
    view_.shapeCommands.OnRemoveFill();
    EXPECT_EQ(box->filled, 0);
    EXPECT_EQ(circle->filled, 0);
    EXPECT_TRUE(Doc().IsModified());
}

}  // namespace
