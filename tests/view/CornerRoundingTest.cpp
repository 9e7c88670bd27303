// Corner rounding of the selection: picked handles, the maximum radius,
// groups, paths, no-change undo roll-back, and the roundness dialog.

#include <gtest/gtest.h>

#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/CornerRounding.h"
#include "view/ViewCommandIds.h"
#include "view/ui/CCornerRoundness.h"

namespace {

// Sizes go in as thousands, so RoundDots(100) hands 100000 to At, while radius and distance below
// are compared as plain dots.
value_unit RoundDots(int32_t dots) { return At(dots * 1000); }

class CornerRounding : public ModelFixture {
protected:
    CornerRounding()
    {
        Doc().PageSetup.pageWidth = RoundDots(3000);
        Doc().PageSetup.pageHeight = RoundDots(3000);
        view_.SetDocument(&Doc());
        // Each reading is 5000 later than the one before (5000, 10000, ...), so undo timing does
        // not hang on how fast the test runs.
        view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
    }

    // The bounds are worked out from the fields, so they must come last. Boxes share one position,
    // which does no harm as the tests select by pointer.
    CFormBox& Box(int w, int h)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->x = RoundDots(100);
        box->y = RoundDots(100);
        box->width = RoundDots(w);
        box->height = RoundDots(h);
        box->cornerMask = 0;
        box->CalcBounds(Doc());
        box->NormalizeBounds(Doc(), false);
        return *box;
    }
    void Select(CObject& object, int kind, std::vector<int> handles = {})
    {
        Doc().GroupMembers[0].RemoveAll();
        view_.editMode = EditMode::Selection;
        view_.selectedObject = &object;
        view_.selectedKind = kind;
        view_.highlightedHandles = std::move(handles);
        // The mask is copied at this moment, so set cornerMask before calling Select. The cast
        // holds only if kind matches the object's real type.
        view_.mouseTracking.currentCorners = kind == KindBox ? static_cast<CFormBox&>(object).cornerMask : 0;
    }

    CDravikView view_;
};

TEST_F(CornerRounding, PickedHandleRoundsTheCornersItTouches)
{
    // Corner bits are 1, 2, 4 and 8. Handles 0 to 3 touch two corners, such as 5 = 1 + 4 for
    // handle 0, and handles 4 to 7 touch one.
    const int expected[8] = {5, 3, 10, 12, 1, 2, 8, 4};
    for (int handle = 0; handle < 8; ++handle) {
        SCOPED_TRACE(handle);
        CFormBox& box = Box(200, 100);
        Select(box, KindBox, {handle});
        view_.shapeCommands.OnCornerPreset(ID_CORNER_MEDIUM);
        EXPECT_EQ(box.cornerMask, expected[handle]);
        EXPECT_EQ(box.radius, 25);
    }
}

TEST_F(CornerRounding, MaximumTakesHalfTheSmallerSideAndARepeatLeavesTheUndoRing)
{
    CFormBox& box = Box(300, 120);
    Select(box, KindBox);
    view_.shapeCommands.OnCornerPreset(ID_CORNER_MAXIMUM);
    // No handle is picked, so all four corners round: 1 + 2 + 4 + 8 = 15. The radius is half the
    // smaller side, 120 / 2 = 60.
    EXPECT_EQ(box.cornerMask, 15);
    EXPECT_EQ(box.radius, 60);
    EXPECT_TRUE(Doc().IsModified());

    view_.shapeCommands.OnCornerPreset(ID_CORNER_MEDIUM);
    // Read after the first Medium, which did change the radius; the repeat changes nothing, so its
    // undo step must be rolled back and the level stay put.
    const int16_t level = Doc().UndoLevel;
    view_.shapeCommands.OnCornerPreset(ID_CORNER_MEDIUM);
    EXPECT_EQ(Doc().UndoLevel, level);

    view_.shapeCommands.OnCornerPreset(ID_CORNER_SQUARE);
    EXPECT_EQ(box.cornerMask, 0);
}

TEST_F(CornerRounding, NonUniformGroupSquaresEveryBoxWithTheChosenRadius)
{
    CFormBox& a = Box(200, 100);
    CFormBox& b = Box(200, 100);
    a.cornerMask = 5;
    b.cornerMask = 15;
    view_.editMode = EditMode::Selection;
    // With no single object selected, the commands work on the members of group 0.
    view_.selectedObject = nullptr;
    view_.selectedKind = KindNone;
    Doc().GroupMembers[0].RemoveAll();
    Doc().GroupMembers[0].Add({&a, KindBox, {}});
    Doc().GroupMembers[0].Add({&b, KindBox, {}});
    int radius = 0;
    // Masks 5 and 15 differ, so the group has no common corner state. Large then clears both
    // masks, yet still stores its 37 as the radius.
    EXPECT_FALSE(view_.shapeCommands.GetSelectionCornerRadius(EditMode::Selection, Doc(), radius));
    view_.shapeCommands.OnCornerPreset(ID_CORNER_LARGE);
    EXPECT_EQ(a.cornerMask, 0);
    EXPECT_EQ(b.cornerMask, 0);
    EXPECT_EQ(a.radius, 37);
    // Uniform now: the next command rounds them all.
    view_.shapeCommands.OnCornerPreset(ID_CORNER_SMALL);
    EXPECT_EQ(a.cornerMask, 15);
    EXPECT_EQ(b.radius, 12);
}

TEST_F(CornerRounding, OpenPathRoundsItsInnerVerticesAndSquaresThemAgain)
{
    CFormPath* path = Doc().AddNewPath(0);
    for (const auto& [x, y] : {std::pair{100, 100}, {300, 100}, {300, 300}}) {
        path_point point;
        point.x = RoundDots(x);
        point.y = RoundDots(y);
        path->points.push_back(point);
    }
    Select(*path, KindPath);
    // Both segments are 200 long, and half of that is 100. The middle point alone has a corner,
    // since the ends of an open path join nothing.
    EXPECT_EQ(PathMaxCornerRadius(Doc(), *path), 100);
    view_.shapeCommands.OnCornerPreset(ID_CORNER_SMALL);
    EXPECT_EQ(path->points[0].rounded, 0);
    EXPECT_EQ(path->points[1].rounded, 1);
    EXPECT_EQ(path->points[1].kind, CornerSmall);
    EXPECT_EQ(path->points[1].distance, 12);
    EXPECT_EQ(path->points[2].rounded, 0);
    int radius = 0;
    view_.shapeCommands.OnCornerPreset(ID_CORNER_SQUARE);
    EXPECT_EQ(path->points[1].rounded, 0);
    EXPECT_EQ(path->points[1].kind, CornerNone);
    EXPECT_TRUE(view_.shapeCommands.GetSelectionCornerRadius(EditMode::Selection, Doc(), radius));
}

TEST_F(CornerRounding, DialogPresetFollowsTheDistance)
{
    CCornerRoundness dialog(&Doc());
    // Half the smaller side of 100 by 60 is 30, which gives Max. 37 is above that and still reads
    // as Large, and 13 passes for Small where 14 does not. With no size the maximum is 0, so Max
    // wins over None at 0, still takes 1, and loses 2 to Custom.
    struct Row {
        int width, height, dots, preset;
    } const rows[] = {
        {100, 60, 25, CCornerRoundness::Medium}, {100, 60, 0, CCornerRoundness::None},
        {100, 60, 20, CCornerRoundness::Custom}, {100, 60, 13, CCornerRoundness::Small},
        {100, 60, 14, CCornerRoundness::Custom}, {100, 60, 30, CCornerRoundness::Max},
        {100, 60, 37, CCornerRoundness::Large},  {0, 0, 0, CCornerRoundness::Max},
        {0, 0, 1, CCornerRoundness::Max},        {0, 0, 2, CCornerRoundness::Custom},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dots);
        dialog.m_Width = row.width;
        dialog.m_Height = row.height;
        EXPECT_EQ(dialog.SelectPreset(row.dots), row.preset);
        EXPECT_EQ(dialog.m_Preset, row.preset);
    }
}

TEST_F(CornerRounding, CustomRoundnessOpensTheDialogOnlyForRoundableKinds)
{
    CFormBox& box = Box(100, 60);
    box.cornerMask = 15;
    box.radius = 25;
    Select(box, KindBox);
    platform::HeadlessUiHost dialogs;
    platform::UiSession scope{dialogs};
    bool opened = false;
    // Registered beforehand because it runs inside OnCornerCustom, while the dialog is open.
    dialogs.OnDialog(CCornerRoundness::IDD, [&opened](platform::DialogDriver& d) {
        opened = true;
        EXPECT_EQ(d.Text(CCornerRoundness::kPresetId), u"Medium");
        EXPECT_FALSE(d.IsVisible(CCornerRoundness::kMetricNoteId));
        d.Select(CCornerRoundness::kPresetId, CCornerRoundness::Max);
        // Taken from the dialog itself, so the check holds whatever unit the text is in.
        const CString maxText = d.Text(CCornerRoundness::kDistanceId);
        d.Select(CCornerRoundness::kPresetId, CCornerRoundness::Large);
        d.Type(CCornerRoundness::kDistanceId, maxText);  // typed back: Max again
        EXPECT_EQ(d.Text(CCornerRoundness::kPresetId), u"Max");
        d.Select(CCornerRoundness::kPresetId, CCornerRoundness::Large);
        d.Click(IDOK);
    });
    view_.shapeCommands.OnCornerCustom();
    EXPECT_TRUE(opened);
    EXPECT_EQ(box.radius, 37);
    EXPECT_EQ(box.cornerMask, 15);

    CFormCircle* circle = Doc().AddNewCircle(0);
    Select(*circle, KindCircle);
    // Still true from the box, so without this reset the circle would prove nothing.
    opened = false;
    view_.shapeCommands.OnCornerCustom();
    EXPECT_FALSE(opened);
}

}  // namespace
