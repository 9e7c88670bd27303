// The commands on the group selection: Keep Only, Group and Ungroup,
// alignment, same size and quarter turns, as before/after bounds.

#include <gtest/gtest.h>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/TextParagraphRecords.h"
#include "model/TextRecordDefaults.h"
#include "model/GroupNumbers.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

namespace {

// Puts boxes, lines, circles and other objects into the group selection, runs a ViewSelection
// command and compares the bounds or fields before and after. Coordinates are given in dots and
// stored in thousandths of a dot. The helpers create objects through the document and work out
// their bounds, which the commands then read. Members replaces the group list, and its first entry
// is the reference for alignment, same size and ungrouping. The turn tests mostly call the
// functions for single objects with a rectangle of their own.
value_unit GroupDots(int32_t dots) { return At(dots * 1000); }

class GroupCommands : public ModelFixture {
protected:
    GroupCommands()
    {
        Doc().PageSetup.pageWidth = GroupDots(3000);
        Doc().PageSetup.pageHeight = GroupDots(3000);
        view_.SetDocument(&Doc());
        view_.viewPlanes = 0x57;
    }

    // The bounds are refreshed after the fields are set, because a new box does not know its
    // rectangle until then. The document holds the box, so the reference ends when the objects are
    // deleted.
    CFormBox& Box(int x, int y, int w, int h)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->x = GroupDots(x);
        box->y = GroupDots(y);
        box->width = GroupDots(w);
        box->height = GroupDots(h);
        box->CalcBounds(Doc());
        box->NormalizeBounds(Doc(), false);
        return *box;
    }
    CFormCircle& Circle(int cx, int cy, int r)
    {
        CFormCircle* circle = Doc().AddNewCircle(0);
        circle->centreX = GroupDots(cx);
        circle->centreY = GroupDots(cy);
        circle->radius = GroupDots(r);
        circle->CalcBounds(Doc());
        circle->NormalizeBounds(Doc(), false);
        return *circle;
    }
    CFormLine& Line(int x1, int y1, int x2, int y2)
    {
        CFormLine* line = Doc().AddNewLine(0);
        // The y values are compared first, so a line whose two ends coincide counts as horizontal.
        line->orientation = y1 == y2 ? CFormLine::Horizontal : x1 == x2 ? CFormLine::Vertical : CFormLine::Diagonal;
        line->x1 = GroupDots(x1);
        line->y1 = GroupDots(y1);
        line->x2 = GroupDots(x2);
        line->y2 = GroupDots(y2);
        line->width = 2;
        line->CalcBounds(Doc());
        line->NormalizeBounds(Doc(), false);
        return *line;
    }
    CFormPath& Path(std::initializer_list<POINT> points)
    {
        CFormPath* path = Doc().AddNewPath(0);
        for (const POINT p : points)
            path->points.push_back({GroupDots(p.x), GroupDots(p.y)});
        path->NormalizeBounds(Doc(), false);
        return *path;
    }
    // Clears the list before filling it, so a test can call this again for a new selection. The
    // order matters: the first entry becomes member 0.
    void Members(std::initializer_list<s_FormGroupElements> members)
    {
        Doc().GroupMembers[0].RemoveAll();
        for (const auto& m : members)
            Doc().GroupMembers[0].Add(m);
    }
    int Dot(const value_unit& v) { return ResolveValueUnitDots(Doc(), v); }
    RECT BoxRect(const CFormBox& b) { return b.objectRect; }

    CDravikView view_;
};

TEST_F(GroupCommands, AlignLeftTakesACircleFirstMembersLeftEdgeForEveryOther)
{
    CFormCircle& circle = Circle(500, 500, 100);  // left edge 400
    CFormBox& box = Box(100, 100, 50, 50);
    // Its left edge at 700 has to reach the circle's left edge at 400, so both ends move by -300
    // and the y values stay.
    CFormLine& diagonal = Line(700, 700, 800, 900);
    Members({{&circle, KindCircle}, {&box, KindBox}, {&diagonal, KindLine}});
    view_.selection.OnAlignLeft();
    EXPECT_EQ(Dot(box.x), 400);
    EXPECT_EQ(Dot(box.y), 100);
    // The diagonal keeps its slope and length: both ends moved by 300.
    EXPECT_EQ(Dot(diagonal.x1), 400);
    EXPECT_EQ(Dot(diagonal.x2), 500);
    EXPECT_EQ(Dot(diagonal.y2), 900);
    EXPECT_EQ(Dot(circle.centreX), 500) << "member 0 stays";
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(GroupCommands, AlignmentEdgesByCommandAsBeforeAndAfterBounds)
{
    struct Case {
        void (ViewSelection::*command)();
        RECT after;  // the second box's rectangle
    };
    // The first box spans 200 to 400 across and 100 to 300 down; the second is 100 wide and 50
    // high. Centring across gives 300 - 50 = 250 as the left edge, and centring down gives 200 -
    // 25 = 175 as the top. The coordinate a command does not align keeps its 700 or 600.
    const Case cases[] = {
        {&ViewSelection::OnAlignLeft, {200, 600, 300, 650}},
        {&ViewSelection::OnAlignRight, {300, 600, 400, 650}},
        {&ViewSelection::OnAlignHCenter, {250, 600, 350, 650}},
        {&ViewSelection::OnAlignTop, {700, 100, 800, 150}},
        {&ViewSelection::OnAlignBottom, {700, 250, 800, 300}},
        {&ViewSelection::OnAlignVCenter, {700, 175, 800, 225}},
    };
    for (const Case& c : cases) {
        // Each command starts from fresh boxes, since the one before has moved them. The group
        // list still names the deleted boxes until Members fills it again.
        Doc().DeleteAllObjects(false);
        CFormBox& first = Box(200, 100, 200, 200);
        CFormBox& second = Box(700, 600, 100, 50);
        Members({{&first, KindBox}, {&second, KindBox}});
        (view_.selection.*c.command)();
        EXPECT_EQ(CRect(BoxRect(second)), CRect(c.after));
    }
}

TEST_F(GroupCommands, AlignRightWithAPathFirstAndATurnedPlacedPage)
{
    // The bounds come from all the points and not just the first: the right edge is 600 and the
    // bottom 400. The box, 100 wide, therefore lands at 500 to 600.
    CFormPath& path = Path({{100, 100}, {600, 150}, {300, 400}});
    CFormBox& box = Box(50, 500, 100, 100);
    Members({{&path, KindPath}, {&box, KindBox}});
    view_.selection.OnAlignRight();
    EXPECT_EQ(CRect(BoxRect(box)), CRect(500, 500, 600, 600));

    // On a placed page turned by a quarter turn, Align Left aligns bottoms.
    view_.pagePlacement.active = 1;
    // The bottom of the box goes from 600 to the path's 400, so its top becomes 300. Its x stays
    // at 500 from the command before.
    view_.pagePlacement.rotation = 1;
    view_.selection.OnAlignLeft();
    EXPECT_EQ(CRect(BoxRect(box)), CRect(500, 300, 600, 400));
    EXPECT_EQ(view_.pagePlacement.active, 1);
}

TEST_F(GroupCommands, ALogoFirstOrASingleMemberAlignsNothing)
{
    CFormBox& box = Box(300, 300, 50, 50);
    Members({{&box, KindBox}});
    view_.selection.OnAlignLeft();
    EXPECT_EQ(Dot(box.x), 300);
    // The same box is now second behind a logo. A logo gives no edge to align to, so the box must
    // keep its place.
    CFormLogo* logo = Doc().AddNewLogo(0);
    Members({{logo, KindLogo}, {&box, KindBox}});
    view_.selection.OnAlignTop();
    EXPECT_EQ(Dot(box.y), 300) << "not moved to the page's zero line";
}

TEST_F(GroupCommands, SameSizeAsBeforeAndAfterExtents)
{
    // The reference is 200 wide and 80 high.
    CFormBox& first = Box(100, 100, 200, 80);
    CFormBox& box = Box(500, 500, 50, 50);
    CFormCircle& circle = Circle(1000, 1000, 30);
    CFormLine& diagonal = Line(100, 1000, 200, 1050);
    CFormPath& path = Path({{1500, 1500}, {1600, 1500}, {1600, 1540}});
    Members({{&first, KindBox}, {&box, KindBox}, {&circle, KindCircle}, {&diagonal, KindLine}, {&path, KindPath}});

    // The diagonal and the path are both 100 wide, so each doubles. The line's height goes from 50
    // to 100 and the path's from 40 to 80, with the first point fixed. The box changes in width
    // alone, and the circle takes 200 as its diameter.
    view_.selection.OnSameWidth();
    EXPECT_EQ(CRect(BoxRect(box)), CRect(500, 500, 700, 550));
    EXPECT_EQ(circle.radiusDots, 100);
    EXPECT_EQ(Dot(diagonal.x2), 300) << "the slope is kept";
    EXPECT_EQ(Dot(diagonal.y2), 1100);
    EXPECT_EQ(Dot(path.points[2].x), 1700) << "scaled about the first point, both ways";
    EXPECT_EQ(Dot(path.points[2].y), 1580);

    // Here both extents are forced, so the diagonal gives up its slope: its second end is at 1000
    // + 80 = 1080 and no longer at 1100.
    view_.selection.OnSameSize();
    EXPECT_EQ(CRect(BoxRect(box)), CRect(500, 500, 700, 580));
    EXPECT_EQ(circle.radiusDots, 100) << "half the reference width";
    EXPECT_EQ(Dot(diagonal.x2), 300);
    EXPECT_EQ(Dot(diagonal.y2), 1080) << "exactly the reference extents";
}

TEST_F(GroupCommands, SameWidthGivesAWrappingTextItsColumnAndAnImageItsPixels)
{
    CFormBox& first = Box(100, 100, 300, 80);
    CFormText* text = Doc().AddNewText(0);
    text->columns = NewTextColumnRecord();
    text->columns->widths.Add(GroupDots(120));
    text->columnWidthOn = 1;
    CFormText* plain = Doc().AddNewText(0);
    CFormImage* image = Doc().AddNewImage(0);
    // The image's width follows from its resolution and its pixel count, so a new width changes
    // pixelWidth and leaves the resolution alone.
    image->resolution = 150;
    image->pixelWidth = 50;
    image->pixelHeight = 40;
    Members({{&first, KindBox}, {text, KindText}, {plain, KindText}, {image, KindImage}});
    view_.selection.OnSameWidth();
    EXPECT_EQ(Dot(text->columns->widths[0]), 300) << "the first column is its width";
    EXPECT_EQ(text->activeColumnWidth, 300);
    EXPECT_FALSE(plain->columns) << "a text without columns keeps its width";
    EXPECT_EQ(image->pixelWidth, 150) << "300 dots at 150 dpi";
    EXPECT_EQ(image->pixelHeight, 40);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(GroupCommands, SameWidthOfAVerticalLineAndSameHeightOfAHorizontalOneChangeNothing)
{
    CFormLine& vertical = Line(100, 100, 100, 300);
    CFormLine& horizontal = Line(100, 500, 400, 500);
    CFormBox& box = Box(500, 500, 50, 50);
    // A vertical line has no width and a horizontal one no height. Taking that zero over would
    // collapse the box, so the command has to leave it as it is.
    Members({{&vertical, KindLine}, {&box, KindBox}});
    view_.selection.OnSameWidth();
    Members({{&horizontal, KindLine}, {&box, KindBox}});
    view_.selection.OnSameHeight();
    EXPECT_EQ(CRect(BoxRect(box)), CRect(500, 500, 550, 550));
    EXPECT_FALSE(Doc().IsModified());
    // The horizontal line does have a width, 400 - 100 = 300, so the same selection now widens the
    // box to 800. The modified flag was checked before this step.
    view_.selection.OnSameWidth();
    EXPECT_EQ(CRect(BoxRect(box)), CRect(500, 500, 800, 550));
}

TEST_F(GroupCommands, TurningWithinTheGroupRectangle)
{
    // The box fills the group rectangle. After the turn it is 50 wide and 100 high, and with the
    // right edge kept at 100 it spans 50 to 100.
    CFormBox& box = Box(0, 0, 100, 50);
    box.areaMask = kAreaLeft;
    box.cornerMask = 1;
    Doc().GroupRect = {0, 0, 100, 50};
    Members({{&box, KindBox}});
    CDC dc;
    view_.selection.TurnGroupMembers(dc, Doc(), QuarterTurn::Clockwise, 1);
    EXPECT_EQ(CRect(BoxRect(box)), CRect(50, 0, 100, 100)) << "top right corner stays";
    // The side and corner marks turn with the box: the left side becomes the top, and corner value
    // 1 becomes 2.
    EXPECT_EQ(box.areaMask, kAreaTop);
    EXPECT_EQ(box.cornerMask, 2);

    struct Case {
        QuarterTurn mode;
        POINT end;  // the turned line's second end relative to its first
        int orientation;
    };
    // The line runs 300 across and 400 down. With y growing downwards, a clockwise turn makes (x,
    // y) into (-y, x), here -400 and 300; a half turn negates both, and a counterclockwise turn
    // gives (y, -x). The expected values are in hundreds of dots.
    for (const Case c : {Case{QuarterTurn::Clockwise, {-4, 3}, CFormLine::Diagonal},
                         {QuarterTurn::Half, {-3, -4}, CFormLine::Diagonal},
                         {QuarterTurn::Counterclockwise, {4, -3}, CFormLine::Diagonal}}) {
        CFormLine& line = Line(1000, 1000, 1300, 1400);
        view_.selection.TurnLineInRect(Doc(), line, {900, 900, 1500, 1500}, c.mode);
        EXPECT_EQ(Dot(line.x2) - Dot(line.x1), c.end.x * 100) << static_cast<int>(c.mode);
        EXPECT_EQ(Dot(line.y2) - Dot(line.y1), c.end.y * 100) << static_cast<int>(c.mode);
    }
    // A turned horizontal line must also change its orientation field, or it would still be
    // treated as flat. Its length stays 300 dots, or 300000 thousandths.
    CFormLine& flat = Line(1000, 1000, 1300, 1000);
    view_.selection.TurnLineInRect(Doc(), flat, {900, 900, 1500, 1500}, QuarterTurn::Clockwise);
    EXPECT_EQ(flat.orientation, CFormLine::Vertical);
    EXPECT_EQ(flat.GetLength(Doc(), false), 300000);

    // A half turn mirrors through the centre and keeps the size.
    CFormCircle& circle = Circle(200, 300, 50);
    view_.selection.TurnCircleInRect(Doc(), circle, {0, 0, 1000, 1000}, QuarterTurn::Half);
    EXPECT_EQ(circle.centreXDots, 800);
    EXPECT_EQ(circle.centreYDots, 700);
    EXPECT_EQ(circle.radiusDots, 50);
}

TEST_F(GroupCommands, RepeatsTurnByTheirKind)
{
    CFormLine& line = Line(100, 100, 200, 100);
    // An even repeat has one axis and one step. The quarter turn swaps the axis, and the step of
    // 50 moves from stepX to stepY.
    line.repeats.mode = RepeatEven;
    line.repeats.axis = 0;
    line.repeats.count = 2;
    line.repeats.stepX = GroupDots(50);
    view_.selection.TurnLineInRect(Doc(), line, {0, 0, 1000, 1000}, QuarterTurn::Clockwise);
    EXPECT_EQ(line.repeats.axis, 1);
    EXPECT_EQ(Dot(line.repeats.stepY), 50);

    CFormBox& box = Box(100, 100, 10, 10);
    // A staggered repeat uses both steps, which turn like a vector: (20, 30) becomes (-30, 20).
    box.repeats.mode = RepeatStaggered;
    box.repeats.count = 1;
    box.repeats.stepX = GroupDots(20);
    box.repeats.stepY = GroupDots(30);
    view_.selection.TurnBoxInRect(Doc(), box, {0, 0, 1000, 1000}, QuarterTurn::Clockwise);
    EXPECT_EQ(Dot(box.repeats.stepX), -30);
    EXPECT_EQ(Dot(box.repeats.stepY), 20);

    CFormCircle& circle = Circle(100, 100, 10);
    // An exact repeat lists positions and not distances, so they turn within the rectangle: y 300
    // becomes x 1000 - 300 = 700. The value also changes lists, and the old list must end up
    // empty.
    circle.repeats.mode = RepeatExact;
    circle.repeats.axis = 1;
    circle.repeats.count = 1;
    circle.repeats.ys.Add(GroupDots(300));
    view_.selection.TurnCircleInRect(Doc(), circle, {0, 0, 1000, 1000}, QuarterTurn::Clockwise);
    EXPECT_EQ(circle.repeats.axis, 0);
    ASSERT_EQ(circle.repeats.xs.GetSize(), 1);
    EXPECT_EQ(Dot(circle.repeats.xs[0]), 700);
    EXPECT_EQ(circle.repeats.ys.GetSize(), 0);
}

TEST_F(GroupCommands, KeepOnlyNarrowsTheSelection)
{
    CFormBox& plain = Box(100, 100, 50, 50);
    CFormBox& conditional = Box(200, 100, 50, 50);
    // The box is given both the flag and an entry in its list of conditions.
    conditional.hasConditions = 1;
    conditional.conditions.Add(cfe_condition{});
    CFormLine& line = Line(100, 300, 300, 300);
    CFormBox& kept = Box(300, 100, 50, 50);
    // A box with a group number is not kept by the box command, which is why it is missing from
    // the expected members below.
    kept.groupNumber = 4;
    CFormText* text = Doc().AddNewText(0);
    text->displayRect = {100, 500, 200, 550};

    struct Case {
        void (ViewSelection::*command)();
        int planes;
        std::vector<CObject*> members;
        CObject* single;
    };
    // Several survivors stay in the group list. A single one leaves the list empty and becomes the
    // selected object, and with none left both are empty. The value 0x55 is 0x57 without bit 0x02,
    // which is enough to drop the boxes.
    const Case cases[] = {
        {&ViewSelection::OnKeepOnlyBoxes, 0x57, {&plain, &conditional}, nullptr},
        {&ViewSelection::OnKeepOnlyConditionalLineItems, 0x57, {}, &conditional},
        {&ViewSelection::OnKeepOnlyLines, 0x57, {}, &line},
        {&ViewSelection::OnKeepOnlyBoxes, 0x55, {}, nullptr},  // data plane hidden: nothing
        {&ViewSelection::OnKeepOnlyImages, 0x57, {}, nullptr},
    };
    for (const Case& c : cases) {
        // The command shortens this list, so it is filled again for each case. The selected object
        // is reset too, or the result of an earlier case could pass for this one.
        Members({{&plain, KindBox}, {&conditional, KindBox}, {&line, KindLine}, {&kept, KindBox}, {text, KindText}});
        view_.viewPlanes = c.planes;
        view_.selectedObject = nullptr;
        (view_.selection.*c.command)();
        std::vector<CObject*> now;
        for (int i = 0; i < Doc().GroupMembers[0].GetSize(); ++i)
            now.push_back(Doc().GroupMembers[0][i].object);
        EXPECT_EQ(now, c.members);
        // The single object is compared only when the list is empty; for a remaining group the
        // selected object is not checked.
        if (c.members.empty()) {
            EXPECT_EQ(view_.selectedObject, c.single);
        }
    }
}

TEST_F(GroupCommands, GroupNumbersAreGivenClearedAndNeverZero)
{
    CFormBox& a = Box(100, 100, 50, 50);
    CFormBox& b = Box(200, 100, 50, 50);
    CFormBox& other = Box(300, 100, 50, 50);
    CFormLogo* logo = Doc().AddNewLogo(0);
    // This box is not selected but already has the number about to be given out. It must lose it,
    // or it would join the new group by accident.
    other.groupNumber = 1;
    a.groupNumber = 1;
    Members({{&a, KindBox}, {&b, KindBox}, {logo, KindLogo}});
    view_.selection.OnFormatKeepGroup();
    EXPECT_EQ(Doc().LastGroupNumber, 1);
    EXPECT_EQ(a.groupNumber, 1);
    EXPECT_EQ(b.groupNumber, 1);
    EXPECT_EQ(other.groupNumber, 0) << "the earlier group 1 is dissolved";
    EXPECT_EQ(logo->groupNumber, 0);

    // Zero means "in no group", so the number after 255 has to skip it and start again at 1.
    Doc().LastGroupNumber = 255;
    view_.selection.OnFormatKeepGroup();
    EXPECT_EQ(Doc().LastGroupNumber, 1) << "after 255 comes 1";
    EXPECT_EQ(a.groupNumber, 1);

    other.groupNumber = 7;
    // Member 0 has group 1, and box a shares it without being selected. Ungroup clears the number
    // throughout the document, so a loses it too, while the selected box with number 7 keeps its
    // own.
    Members({{&b, KindBox}, {&other, KindBox}});
    view_.selection.OnFormatUngroup();
    EXPECT_EQ(a.groupNumber, 0);
    EXPECT_EQ(other.groupNumber, 7) << "only member 0's group";
    Members({{logo, KindLogo}});
    other.groupNumber = 1;
    view_.selection.OnFormatUngroup();
    EXPECT_EQ(other.groupNumber, 1) << "a logo first clears no group";
}

TEST_F(GroupCommands, AClickOnAKeptGroupSelectsAllItsObjects)
{
    CFormBox& a = Box(100, 100, 50, 50);
    CFormLine& b = Line(400, 400, 500, 400);
    // This box has no group number and must not be picked up.
    Box(600, 100, 50, 50);
    a.groupNumber = 3;
    b.groupNumber = 3;
    CDC dc;
    // The point is in thousandths of a dot: 120 by 120 dots, which lies inside the first box.
    view_.selection.SelectKeptGroup(dc, Doc(), {120000, 120000}, 3);
    ASSERT_EQ(Doc().GroupMembers[0].GetSize(), 2);
    EXPECT_EQ(Doc().GroupMembers[0][0].object, &a);
    EXPECT_EQ(Doc().GroupMembers[0][1].object, &b);
    EXPECT_EQ(view_.selectedObject, Doc().GetFormGroup());
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    // The group rectangle joins the display rectangles of both objects. The box is the upper left
    // one and gives left and top; the line gives right and bottom.
    EXPECT_EQ(CRect(Doc().GroupRect), CRect(a.displayRect.left, a.displayRect.top, b.displayRect.right,
                                            b.displayRect.bottom));
}

}  // namespace
