// The grid chosen by its description, the placing of an inserted image, the
// activation of a view and the background plane command.

#include <gtest/gtest.h>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormImage.h"
#include "model/Grids.h"
#include "model/ModelFixture.h"
#include "view/CDravikView.h"
#include "view/ViewPlanes.h"

namespace {

// Gives each test a view on the fixture's document with one more grid. That grid copies grid 0 and
// changes only the cell size, so the two descriptions differ by nothing else.
class ViewActivation : public ModelFixture {
protected:
    ViewActivation()
    {
        view_.SetDocument(&Doc());
        // A second grid of 50 x 40 dots.
        grid_specification grid = Doc().GridTable[0];
        grid.cellWidth = At(50000);
        grid.cellHeight = At(40000);
        // The tests address this grid as number 1, which holds only while the fixture's document
        // starts with exactly one grid.
        Doc().GridTable[Doc().GridCount++] = grid;
    }
    CDravikView view_;
};

TEST_F(ViewActivation, GridChosenByItsDescription)
{
    const CString second = FormatGridDescription(Doc(), 1);
    // Equal descriptions would make the lookup ambiguous and the checks below worthless.
    ASSERT_NE(second, FormatGridDescription(Doc(), 0));
    view_.planes.SetCurrentGridByDescription(Doc(), second);
    EXPECT_EQ(Doc().CurrentGridNumber, 1);
    // The document keeps at most 31 characters of the description, while the lookup is given the
    // full text.
    EXPECT_EQ(Doc().CurrentGridDescription, second.substr(0, 31));
    // A text that names no grid selects the default grid.
    view_.planes.SetCurrentGridByDescription(Doc(), u"no such grid");
    EXPECT_EQ(Doc().CurrentGridNumber, 0);
}

TEST_F(ViewActivation, TheSelectionMovesToTheGridOnce)
{
    CFormBox* box = Doc().AddNewBox(0);
    box->x = At(100000);
    box->width = At(200000);
    box->height = At(100000);
    view_.selectedKind = KindBox;
    view_.selectedObject = box;
    // Adding and selecting the box must not count, so the flag is cleared just before the grid is
    // chosen.
    Doc().SetModifiedFlag(false);
    view_.planes.SetCurrentGridByDescription(Doc(), FormatGridDescription(Doc(), 1));
    EXPECT_EQ(box->gridNumber, 1);
    EXPECT_EQ(Doc().CurrentGridNumber, 1);
    EXPECT_TRUE(Doc().IsModified());
    // The grid it has already changes nothing.
    Doc().SetModifiedFlag(false);
    view_.planes.SetObjectGrid(Doc(), KindBox, box, 1);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(ViewActivation, ASecondImageWhileOneIsPlacedIsIgnored)
{
    CMainFrame frame;
    CFormImage* first = Doc().AddNewImage(0);
    first->frameWidth = 200;
    first->frameHeight = 100;
    first->fitToFrame = 1;
    view_.placing.BeginPlacingImage(frame, first);
    EXPECT_EQ(view_.editMode, EditMode::PlacingObject);
    EXPECT_EQ(view_.mouseTracking.previousEditMode, EditMode::Selection);
    EXPECT_EQ(view_.selectedKind, KindImage);
    EXPECT_EQ(view_.trackedObject, first);
    // The outline is 4 larger than the frame each way: 200 x 100 gives 204 and 104.
    EXPECT_EQ(view_.mouseTracking.placementOutline.right, 204);
    EXPECT_EQ(view_.mouseTracking.placementOutline.bottom, 104);
    CFormImage* second = Doc().AddNewImage(0);
    // The view is still in PlacingObject mode here, so the call leaves the tracked object as it
    // was.
    view_.placing.BeginPlacingImage(frame, second);
    EXPECT_EQ(view_.trackedObject, first);
}

TEST_F(ViewActivation, TheSameViewActivatedTwiceCountsOnce)
{
    view_.OnActivateView(true, &view_, nullptr);
    EXPECT_EQ(CDravikView::lastActivatedView, &view_);
    CDravikView other;
    // A deactivation, with false as its first argument, must not replace the remembered view.
    other.OnActivateView(false, nullptr, &other);
    EXPECT_EQ(CDravikView::lastActivatedView, &view_);
    other.OnActivateView(true, &other, &view_);
    EXPECT_EQ(CDravikView::lastActivatedView, &other);
    // The pointer is static and would outlive the local view, so it is reset before that view goes
    // out of scope.
    CDravikView::lastActivatedView = nullptr;
}

TEST_F(ViewActivation, HidingTheBackgroundDropsABackgroundSelection)
{
    CFormBox* box = Doc().AddNewBox(0);
    box->backgroundPlane = 1;
    view_.selectedKind = KindBox;
    view_.selectedObject = box;
    // The box lies in the background plane, so the static plane command leaves it selected.
    view_.planes.OnShowStaticPlane();
    EXPECT_EQ(view_.selectedObject, box);
    view_.planes.OnShowBackgroundPlane();
    EXPECT_EQ(view_.viewPlanes & kPlaneBackground, 0);
    EXPECT_EQ(view_.selectedObject, nullptr);
    view_.planes.OnShowPlanes();
    EXPECT_EQ(view_.viewPlanes, kAllPlanesShown);
}

}  // namespace
