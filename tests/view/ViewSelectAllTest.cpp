// Select All and the selection queries of the design view.

#include <gtest/gtest.h>

#include "model/CFormGroup.h"
#include "view/ViewMouseFixture.h"

namespace {

using ViewSelectAll = ViewMouseFixture;

TEST_F(ViewSelectAll, OneObjectIsSelectedAloneWithoutAGroup)
{
    CFormBox* box = AddBox(100, 100, 50, 50);
    view_.keyboard.OnSelectAll();
    EXPECT_EQ(view_.selectedObject, box);
    EXPECT_EQ(view_.selectedKind, KindBox);
    // A group is made only for two or more objects; a single box is selected directly.
    EXPECT_TRUE(Doc().GroupMembers[0].IsEmpty());
    EXPECT_TRUE(view_.keyboard.HasSelection());
}

TEST_F(ViewSelectAll, ObjectsOfAHiddenPlaneStayOutOfTheGroup)
{
    AddBox(100, 100, 50, 50);
    AddCircle(400, 300, 40);
    CFormBox* background = AddBox(700, 100, 50, 50);
    background->backgroundPlane = 1;
    view_.viewPlanes = kPlaneStatic | kPlaneData;
    view_.keyboard.OnSelectAll();
    EXPECT_EQ(Doc().GroupMembers[0].GetSize(), 2);
    EXPECT_EQ(view_.selectedObject, Doc().GetFormGroup());
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    // The group reaches from the left side of the box at 100 to the right side of the circle at
    // 400 + 40 = 440. Had the hidden box counted, it would reach 750.
    EXPECT_EQ(Doc().GroupRect.left, 100);
    EXPECT_EQ(Doc().GroupRect.right, 440);

    view_.viewPlanes = kAllPlanesShown | kPlaneBackgroundEditable;
    view_.keyboard.OnSelectAll();
    // The count is 3 and not 5, so selecting all again rebuilds the group instead of adding to it.
    EXPECT_EQ(Doc().GroupMembers[0].GetSize(), 3);
}

TEST_F(ViewSelectAll, NothingWhileEditingInPlaceOrOnAnEmptyPage)
{
    view_.keyboard.OnSelectAll();
    EXPECT_FALSE(view_.keyboard.HasSelection());
    EXPECT_TRUE(Doc().GroupMembers[0].IsEmpty());
    AddBox(100, 100, 50, 50);
    // Set by hand, without a real edit: the flag alone is enough to make Select All do nothing,
    // although there is now a box to select.
    view_.editingInPlace = true;
    view_.keyboard.OnSelectAll();
    EXPECT_EQ(view_.selectedObject, nullptr);
}

TEST_F(ViewSelectAll, SelectionNeedsAKindAsWellAsAnObject)
{
    CFormBox* box = AddBox(100, 100, 50, 50);
    view_.selectedObject = box;
    view_.selectedKind = KindNone;
    EXPECT_FALSE(view_.keyboard.HasSelection());
    view_.selectedKind = KindBox;
    EXPECT_TRUE(view_.keyboard.HasSelection());
}

TEST_F(ViewSelectAll, VisibleObjectsFollowThePlanesUnlessIgnoredOrAllCount)
{
    CFormBox* box = AddBox(100, 100, 50, 50);
    box->backgroundPlane = 1;
    box->templatePlane = 1;
    view_.viewPlanes = kPlaneStatic;
    EXPECT_FALSE(view_.keyboard.HasVisibleObjects(false, false, false));
    // The third argument makes the planes irrelevant, so the same hidden box counts.
    EXPECT_TRUE(view_.keyboard.HasVisibleObjects(false, false, true));
    // The box lies on two planes, and adding this one flag is enough to show it.
    view_.viewPlanes = kPlaneStatic | kPlaneSecure;
    EXPECT_TRUE(view_.keyboard.HasVisibleObjects(false, false, false));
    EXPECT_FALSE(view_.keyboard.HasVisibleObjects(false, true, false));
}

TEST_F(ViewSelectAll, AFormThatNamesADataFileHasVisibleDataOnlyWhenDataCount)
{
    // The page has no objects, so any true result below comes from the data file name, which
    // counts only with the first argument set and the second clear.
    EXPECT_FALSE(view_.keyboard.HasVisibleObjects(true, false, false));
    Doc().DataState.dataFileName = u"people.csv";
    EXPECT_TRUE(view_.keyboard.HasVisibleObjects(true, false, false));
    EXPECT_FALSE(view_.keyboard.HasVisibleObjects(false, false, false));
    EXPECT_FALSE(view_.keyboard.HasVisibleObjects(true, true, false));
    Doc().DataState.dataFileName.clear();
}

}  // namespace
