// Positions inside a box or circle: the screen index to code table per
// drawing rotation and the ribbon's nine position entries.

#include <gtest/gtest.h>

#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/MeasurementValues.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"
#include "view/ObjectAttach.h"
#include "view/ViewCommandIds.h"

namespace {

// Positions are numbered row by row from the top left, 0 to 8. The codes are stored relative to
// the unturned design, while the screen index is what the user sees, so each rotation needs a
// mapping in both directions.
TEST(ObjectAttachTables, ScreenIndexAndPositionCodeByRotation)
{
    // For one quarter turn the code is 3 * (2 - column) + row. The top left, column 0 and row 0,
    // gives 6; the top right, column 2, gives 0. The centre is 4 in every rotation.
    const int codes[4][9] = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8},
        {6, 3, 0, 7, 4, 1, 8, 5, 2},
        {8, 7, 6, 5, 4, 3, 2, 1, 0},
        {2, 5, 8, 1, 4, 7, 0, 3, 6},
    };
    // The inverse tables: rotations 1 and 3 exchange their rows, while 0 and 2 are their own
    // inverses. For example, code 6 under rotation 1 leads back to index 0.
    const int indexes[4][9] = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8},
        {2, 5, 8, 1, 4, 7, 0, 3, 6},
        {8, 7, 6, 5, 4, 3, 2, 1, 0},
        {6, 3, 0, 7, 4, 1, 8, 5, 2},
    };
    for (int rotation = 0; rotation < 4; ++rotation)
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(PositionCodeFromScreenIndex(rotation, i), codes[rotation][i]) << rotation << " " << i;
            EXPECT_EQ(ScreenIndexFromPositionCode(rotation, i), indexes[rotation][i]) << rotation << " " << i;
            // Holds even if both tables above were edited wrongly in the same way: an index turned
            // into a code and back must be itself.
            EXPECT_EQ(ScreenIndexFromPositionCode(rotation, PositionCodeFromScreenIndex(rotation, i)), i);
        }
    // "None" (9) passes through.
    EXPECT_EQ(PositionCodeFromScreenIndex(1, 9), 9);
    EXPECT_EQ(ScreenIndexFromPositionCode(3, 9), 9);
}

class ObjectAttach : public ModelFixture {
protected:
    ObjectAttach()
    {
        view_.SetDocument(&Doc());
        // Every reading is 5000 later than the one before, so the undo code does not see two
        // commands at the same moment.
        view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
    }
    // Runs the view's own update handler on a fresh state, so no check or enabled flag is carried
    // over from an earlier query.
    CCmdUI Updated(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(view_, true);
        return state;
    }
    CDravikView view_;
};

TEST_F(ObjectAttach, TopLeftOnATurnedDesignStoresBottomLeftAndItsCheckFollows)
{
    CFormText* text = Doc().AddNewText(0);
    text->frameKind = 1;  // in a cell
    // Starts at the centre, so the 6 expected below can only come from the command.
    text->value79 = 4;
    view_.selectedObject = text;
    view_.selectedKind = KindText;
    view_.designRotation = 1;
    view_.editMode = EditMode::PickingPosition;
    // The mode the view goes back to after a position is chosen. It is set by hand because the
    // test enters pick mode directly rather than through the command.
    view_.mouseTracking.previousEditMode = EditMode::Selection;
    EXPECT_TRUE(view_.OnCmdMsg(ID_POSITION_TOPLEFT, 0, nullptr));
    // Top left is screen index 0, which rotation 1 stores as code 6. The check marks translate the
    // code back, so the same 6 shows as top left now and as bottom left once the rotation is 0.
    EXPECT_EQ(text->value79, 6);
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    EXPECT_EQ(Updated(ID_POSITION_TOPLEFT).GetCheck(), 1);
    EXPECT_EQ(Updated(ID_POSITION_CENTER).GetCheck(), 0);
    view_.designRotation = 0;
    EXPECT_EQ(Updated(ID_POSITION_BOTTOMLEFT).GetCheck(), 1);
}

TEST_F(ObjectAttach, PositionObjectIsForAttachedObjectsAndEntersPickMode)
{
    CFormText* text = Doc().AddNewText(0);
    view_.selectedObject = text;
    view_.selectedKind = KindText;
    EXPECT_FALSE(Updated(ID_FORMAT_POSITIONOBJECT).IsEnabled());
    EXPECT_EQ(Updated(ID_FORMAT_TIEOBJECT).GetCheck(), 0);
    // Any attachment will do for these commands: 2 is used here and 1 in the other tests.
    text->frameKind = 2;
    EXPECT_TRUE(Updated(ID_FORMAT_POSITIONOBJECT).IsEnabled());
    EXPECT_EQ(Updated(ID_FORMAT_TIEOBJECT).GetCheck(), 1);
    view_.editMode = EditMode::Selection;
    view_.OnCmdMsg(ID_FORMAT_POSITIONOBJECT, 0, nullptr);
    EXPECT_EQ(view_.editMode, EditMode::PickingPosition);
    EXPECT_EQ(view_.mouseTracking.previousEditMode, EditMode::Selection);
    EXPECT_EQ(Updated(ID_FORMAT_POSITIONOBJECT).GetCheck(), 1);
    // Again while picking: the previous mode stays.
    view_.OnCmdMsg(ID_FORMAT_POSITIONOBJECT, 0, nullptr);
    // Had the second command stored the current mode, the previous mode would be pick mode itself
    // and choosing a position could not leave it.
    EXPECT_EQ(view_.mouseTracking.previousEditMode, EditMode::Selection);
}

TEST_F(ObjectAttach, ThePositionGridLiesOverTheTextsCell)
{
    CFormText* text = Doc().AddNewText(0);
    text->frameKind = 1;
    SetPlainValue(text->frameX, 300000);
    SetPlainValue(text->frameY, 600000);
    // 290 plus half of the 10-dot border on either side is 300, so the grid spans 300 to 600
    // across and 600 to 900 down.
    text->frameWidth = 290;
    text->frameHeight = 290;
    for (uint16_t& border : text->further)
        border = 10;  // half of each side's border counts
    text->value81 = 1;
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    view_.placement.DrawPositionChoice(dc, Doc(), text, KindText);
    EXPECT_EQ(view_.placement.positionGridCells[0].left, 300);
    EXPECT_EQ(view_.placement.positionGridCells[0].top, 600);
    EXPECT_EQ(view_.placement.positionGridCells[8].right, 600);
    EXPECT_EQ(view_.placement.positionGridCells[8].bottom, 900);
}

TEST_F(ObjectAttach, TheCellLitUnderThePointerIsTheCodeAClickGivesAndPickModeEnds)
{
    CFormText* text = Doc().AddNewText(0);
    text->frameKind = 1;
    SetPlainValue(text->frameX, 300000);
    SetPlainValue(text->frameY, 600000);
    text->frameWidth = 300;
    text->frameHeight = 300;
    text->value79 = 4;
    view_.selectedObject = text;
    view_.selectedKind = KindText;
    view_.editMode = EditMode::Selection;
    view_.OnCmdMsg(ID_FORMAT_POSITIONOBJECT, 0, nullptr);
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    // The grid is drawn before the pointer moves, since drawing is what sets the cell rectangles.
    // Here they are 100 dots square, so (590, 890) falls in the last one and (310, 610) in the
    // first.
    view_.placement.DrawPositionChoice(dc, Doc(), text, KindText);

    view_.planes.HighlightPositionCell(dc, Doc(), POINT{590, 890});  // the bottom-right cell
    EXPECT_EQ(view_.planes.highlightedPositionCell, 8);
    view_.planes.HighlightPositionCell(dc, Doc(), POINT{10, 10});    // off the grid: none lit
    EXPECT_EQ(view_.planes.highlightedPositionCell, -1);
    view_.planes.HighlightPositionCell(dc, Doc(), POINT{310, 610});
    // The click is given no point of its own; it takes the cell lit last. That is cell 0, which
    // without a design rotation is also code 0, replacing the 4 set above.
    view_.planes.ApplyPositionClick(Doc(), nullptr, dc);
    EXPECT_EQ(text->value79, 0);
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    // Ending pick mode also clears the highlight, so a later click cannot reuse an old cell.
    EXPECT_EQ(view_.planes.highlightedPositionCell, -1);
}

}  // namespace
