/*
 * Fills one view with display settings, copies them to a second view with CopyViewDisplayState and
 * checks field by field what arrives and what stays behind. Zoom and scroll are read back through
 * the target's zoomScroll accessors, the other values as plain members.
 */
#include <gtest/gtest.h>

#include "job/ui/CopyViewDisplayState.h"
#include "view/CDravikView.h"

namespace {

TEST(CopyViewDisplayState, CarriesTheDisplayButNotTheEditingState)
{
    CDravikView from;
    from.zoomScroll.zoomStep = ViewZoomScroll::kZoomCustom;
    from.zoomFactor = 2.5;
    from.zoomScroll.zoomLevel = 250;
    from.scrollPosition = {40, 70};
    from.viewPlanes = 3;
    from.designRotation = 2;
    from.rendering.sheetViewMode = true;
    from.rendering.cropMarksShown = false;
    from.fieldNamesShown = true;
    from.rendering.savedMultiUp.margins[1] = 123;
    from.toolMode = 5;
    from.editingInPlace = true;

    CDravikView to;
    // Different from the source's 5, so a tool copied by mistake would show up below.
    to.toolMode = 1;
    CopyViewDisplayState(to, from);
    EXPECT_EQ(to.zoomScroll.zoomStep, ViewZoomScroll::kZoomCustom);
    EXPECT_EQ(to.zoomScroll.GetZoomFactor(), 2.5);
    EXPECT_EQ(to.zoomScroll.zoomLevel, 250);
    EXPECT_EQ(to.zoomScroll.GetScrollPosition().x, 40);
    EXPECT_EQ(to.zoomScroll.GetScrollPosition().y, 70);
    EXPECT_EQ(to.viewPlanes, 3);
    EXPECT_EQ(to.designRotation, 2);
    EXPECT_TRUE(to.rendering.sheetViewMode);
    EXPECT_FALSE(to.rendering.cropMarksShown);
    EXPECT_TRUE(to.fieldNamesShown);
    EXPECT_EQ(to.rendering.savedMultiUp.margins[1], 123);
    // The tool and an open in-place editor belong to the view that had them.
    EXPECT_EQ(to.toolMode, 1);
    EXPECT_FALSE(to.editingInPlace);

    // Source and target may be the same view: copying it onto itself must leave the zoom of 2.5
    // standing.
    CopyViewDisplayState(to, to);
    EXPECT_EQ(to.zoomScroll.GetZoomFactor(), 2.5);
}

}  // namespace
