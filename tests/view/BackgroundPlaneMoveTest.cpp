// "Toggle in/out of Background Plane": one question moves the selection or
// the whole group; No leaves no undo step.

#include <gtest/gtest.h>

#include "view/SelectionColoursFixture.h"
#include "view/ViewPlanes.h"

namespace {

class BackgroundPlaneMove : public FormatCommands {
protected:
    BackgroundPlaneMove() { view_.viewPlanes = kPlaneStatic | kPlaneData | kPlaneBackground | kPlaneBackgroundEditable; }
    void Answer(int button) { host_.answers.push_back({button, false, false}); }
};

TEST_F(BackgroundPlaneMove, YesMovesABoxAndNoLeavesItWithoutAnUndoStep)
{
    CFormBox& box = Box(100, 100, 200, 100);
    Select(&box, KindBox);
    EXPECT_TRUE(Updated(ID_MOVE_BACKGROUND_PLANE).IsEnabled());
    EXPECT_EQ(Updated(ID_MOVE_BACKGROUND_PLANE).GetCheck(), 0);

    Answer(IDNO);
    Command(ID_MOVE_BACKGROUND_PLANE);
    EXPECT_EQ(box.backgroundPlane, 0);
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(Doc().IsModified());

    Answer(IDYES);
    Command(ID_MOVE_BACKGROUND_PLANE);
    EXPECT_EQ(box.backgroundPlane, 1);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(CanUndo());
    EXPECT_EQ(view_.selectedObject, &box) << "background editing is on: it stays selected";
    EXPECT_EQ(Updated(ID_MOVE_BACKGROUND_PLANE).GetCheck(), 1);
}

TEST_F(BackgroundPlaneMove, OneQuestionMovesTheGroupAndALineFollowsWithoutOne)
{
    CFormBox& box = Box(100, 100, 200, 100);
    CFormCircle& circle = Circle(800, 800, 50);
    CFormLine& line = Line(100, 600, 500, 600);
    // Members are taken from the last: the circle is asked, the box and the
    // line follow its answer.
    Group({{&line, KindLine}, {&box, KindBox}, {&circle, KindCircle}});
    Answer(IDYES);
    Command(ID_MOVE_BACKGROUND_PLANE);
    EXPECT_EQ(circle.backgroundPlane, 1);
    EXPECT_EQ(box.backgroundPlane, 1);
    EXPECT_EQ(line.backgroundPlane, 1);
    EXPECT_EQ(Updated(ID_MOVE_BACKGROUND_PLANE).GetCheck(), 1);

    // Back to static: the static plane is shown, so the group stays.
    Answer(IDYES);
    Command(ID_MOVE_BACKGROUND_PLANE);
    EXPECT_EQ(box.backgroundPlane, 0);
    EXPECT_EQ(line.backgroundPlane, 0);
    EXPECT_FALSE(Doc().GroupMembers[0].IsEmpty());
}

TEST_F(BackgroundPlaneMove, AnImageMovedIntoTheBackgroundPrintsItsOwnFileAndIsLetGoWithoutEditing)
{
    CFormImage* image = Doc().AddNewImage(0);
    image->fileName = u"seal.png";
    Select(image, KindImage);
    view_.viewPlanes &= ~kPlaneBackgroundEditable;
    Answer(IDYES);
    Command(ID_MOVE_BACKGROUND_PLANE);
    EXPECT_EQ(image->inBackground, 1);
    EXPECT_EQ(image->printFileName, u"seal.png");
    EXPECT_EQ(view_.selectedObject, nullptr) << "the background cannot be edited now";
}

}  // namespace
