// Border Type and Border Weight: style and thickness written together, an
// image frame's style following its thickness, and the menus' check marks.

#include "view/SelectionColoursFixture.h"

namespace {

// Sends border commands to boxes, lines, circles, images and texts and reads back style and
// thickness. In the line styles 0 is solid, 1 broken, 2 dotted and 3 invisible; a box keeps its
// thickness in `borderWidth`, a line or circle in `width`. Commands act on the selected object, or
// on the members of a group, and the check marks are read from the same objects.
class BorderStyle : public FormatCommands {};

TEST_F(BorderStyle, DottedOnAnInvisibleBorderlessBoxGivesAHairline)
{
    CFormBox& box = Box(100, 100, 200, 100);
    // Style 3 with thickness 0 is what the invisible entry leaves behind. Changing the style alone
    // would still draw nothing, so the thickness has to become 2 as well.
    box.lineStyle = 3;
    box.borderWidth = 0;
    Select(&box, KindBox);
    Command(ID_BORDER_DOTTED);
    EXPECT_EQ(box.lineStyle, 2);
    EXPECT_EQ(box.borderWidth, 2);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(BorderStyle, InvisibleDropsTheThicknessAndSolidComesBackAsAHairline)
{
    CFormLine& line = Line(100, 100, 500, 100);
    Select(&line, KindLine);
    // The old thickness is not remembered: after this command solid starts again at 2, whatever
    // the line had before.
    Command(ID_BORDER_NONE);
    EXPECT_EQ(line.lineStyle, 3);
    EXPECT_EQ(line.width, 0);
    Command(ID_BORDER_SOLID);
    EXPECT_EQ(line.lineStyle, 0);
    EXPECT_EQ(line.width, 2);
}

TEST_F(BorderStyle, AnImageFrameStyleFollowsItsThicknessAndABoxKeepsItsOwn)
{
    CFormImage* image = Doc().AddNewImage(0);
    image->borderStyle = 3;
    image->borderThickness = 0;
    Select(image, KindImage);
    // An image's frame style is derived from the thickness: 4 makes it solid (0) and 0 makes it
    // invisible (3).
    Command(ID_BORDERTHICKNESS_4);
    EXPECT_EQ(image->borderStyle, 0u);
    EXPECT_EQ(image->borderThickness, 4);
    Command(ID_BORDERTHICKNESS_0);
    EXPECT_EQ(image->borderStyle, 3u);
    EXPECT_EQ(image->borderThickness, 0);

    CFormBox& box = Box(100, 100, 200, 100);
    box.lineStyle = 1;
    Select(&box, KindBox);
    // A box with thickness 0 keeps its broken style, so the later thickness of 8 brings back the
    // same kind of line.
    Command(ID_BORDERTHICKNESS_0);
    EXPECT_EQ(box.lineStyle, 1);
    EXPECT_EQ(box.borderWidth, 0);
    Command(ID_BORDERTHICKNESS_8);
    EXPECT_EQ(box.lineStyle, 1);
    EXPECT_EQ(box.borderWidth, 8);
}

TEST_F(BorderStyle, CheckMarksFollowTheSelectionAndTheGroup)
{
    // Nothing selected: the normal thickness and the solid style.
    EXPECT_EQ(Updated(ID_BORDERTHICKNESS_4).GetCheck(), 1);
    EXPECT_EQ(Updated(ID_BORDER_SOLID).GetCheck(), 1);
    EXPECT_EQ(Updated(ID_BORDERTHICKNESS_0).GetCheck(), 0);

    CFormBox& box = Box(100, 100, 200, 100);
    box.borderWidth = 8;
    box.lineStyle = 2;
    CFormLine& line = Line(100, 400, 500, 400);
    line.width = 2;
    // The thickness entries look at every member, so 8 from the box and 2 from the line are both
    // checked, while 4 matches neither.
    Group({{&box, KindBox}, {&line, KindLine}});
    Select(&line, KindLine);
    EXPECT_EQ(Updated(ID_BORDERTHICKNESS_2).GetCheck(), 1);
    EXPECT_EQ(Updated(ID_BORDERTHICKNESS_8).GetCheck(), 1);
    EXPECT_EQ(Updated(ID_BORDERTHICKNESS_4).GetCheck(), 0);
    // The style entries look at the selected object alone.
    EXPECT_EQ(Updated(ID_BORDER_SOLID).GetCheck(), 1);
    EXPECT_EQ(Updated(ID_BORDER_DOTTED).GetCheck(), 0);

    // Thickness 3 has no entry of its own. With no match among 2, 4 and 8, the check falls to the
    // zero entry.
    line.width = 3;
    box.borderWidth = 3;
    for (UINT id : {ID_BORDERTHICKNESS_2, ID_BORDERTHICKNESS_4, ID_BORDERTHICKNESS_8})
        EXPECT_EQ(Updated(id).GetCheck(), 0) << id;
    EXPECT_EQ(Updated(ID_BORDERTHICKNESS_0).GetCheck(), 1);
    EXPECT_TRUE(Updated(ID_BORDERTHICKNESS_2).IsEnabled());
}

TEST_F(BorderStyle, ATextTakesASnapshotButChangesNothing)
{
    CFormText& text = Text(100, 100, u"Hello");
    Select(&text, KindText);
    Command(ID_BORDER_DOTTED);
    Command(ID_BORDERTHICKNESS_8);
    EXPECT_FALSE(Doc().IsModified());
    // The undo step is taken although a text has no border to change, so an undo step alone does
    // not mean that the document was modified.
    EXPECT_TRUE(CanUndo());
}

TEST_F(BorderStyle, AGroupChangesEveryMemberWithABorder)
{
    CFormBox& box = Box(100, 100, 200, 100);
    CFormCircle& circle = Circle(600, 600, 100);
    CFormText& text = Text(100, 900, u"Hello");
    // The text has no border and must not keep the commands from reaching the box and the circle.
    // Nothing is selected singly; the group is enough.
    Group({{&box, KindBox}, {&circle, KindCircle}, {&text, KindText}});
    Command(ID_BORDER_BROKEN);
    EXPECT_EQ(box.lineStyle, 1);
    EXPECT_EQ(circle.lineStyle, 1);
    Command(ID_BORDERTHICKNESS_2);
    EXPECT_EQ(box.borderWidth, 2);
    EXPECT_EQ(circle.width, 2);
}

}  // namespace
