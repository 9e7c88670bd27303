// The ribbon's position and size boxes written into the selection: fields
// per kind, unchanged values, and when the boxes are offered.

#include <string>

#include "model/CImageSuper.h"
#include "model/PositionAttachedText.h"
#include "platform/imaging/ImageResult.h"
#include "platform/text/Utf.h"
#include "model/TextRecordDefaults.h"
#include "view/AttachedFollow.h"
#include "view/SelectionColoursFixture.h"

namespace {

// Types values into the ribbon's position and size boxes, runs the matching command and checks the
// fields of the selected object. Type fills the box and Command applies it, so the two go in that
// order for each edit. A group is moved by the difference between the typed value and the edge in
// GroupRect, which the tests set by hand after choosing the members. For single objects the kind
// decides which fields change. The undo state and the modified flag are checked apart, because one
// can change without the other.
class GeometryEdits : public FormatCommands {
protected:
    // An object that leaves the drawing area stays: the user answers No.
    GeometryEdits()
    {
        for (int i = 0; i < 8; ++i)
            host_.answers.push_back({IDNO, false, false});
    }
    // Gives whole dots. ResolveValueUnit gives thousandths of a dot and is used where a fraction
    // matters.
    int32_t DotsOf(const value_unit& v) { return ResolveValueUnitDots(Doc(), v); }
    // A wrapping text with a first column of `width` dots.
    void GiveColumn(CFormText& text, int32_t width)
    {
        // The wrap width needs both parts: a column record with a first width, and the flag that
        // turns it on.
        text.columns = NewTextColumnRecord();
        text.columns->widths.Add(Dots(width));
        text.columnWidthOn = 1;
    }
};

TEST_F(GeometryEdits, TheCurrentLeftOfAGroupTakesNoSnapshot)
{
    CFormBox& a = Box(100, 100, 200, 100);
    CFormBox& b = Box(400, 300, 200, 100);
    Group({{&a, KindBox}, {&b, KindBox}});
    // The typed X equals this left edge of 100, so nothing is to be moved and no undo step is
    // taken. The Y of 150 differs from the top of 100 and does take one.
    Doc().GroupRect = {100, 100, 600, 400};
    Type(ID_FORMAT_X, u"100");
    Command(ID_FORMAT_X);
    EXPECT_FALSE(CanUndo());
    Type(ID_FORMAT_Y, u"150");
    Command(ID_FORMAT_Y);
    EXPECT_TRUE(CanUndo());
}

TEST_F(GeometryEdits, ANewLeftOrTopMovesEveryMemberAndTheAttachedTextStaysInItsBox)
{
    CFormBox& a = Box(100, 100, 600, 300);
    CFormBox& b = Box(800, 500, 200, 100);
    CFormText& text = Text(0, 0, u"In");
    text.attachment.kind = KindBox;
    text.attachment.link1 = 0;
    text.attachment.link2 = 4;
    // Places the text in its box first, so that the coordinates read below are a settled starting
    // point for the moves.
    PositionAttachedText(Doc(), text, true, false);
    text.CalcBounds(Doc());
    const int32_t textX = DotsOf(text.x);
    const int32_t textY = DotsOf(text.y);
    // The text is a member itself and is also attached to member a, so it could be moved by both
    // routes. The shift is 150 - 100 = 50, and the text must move by 50 and not by 100.
    Group({{&a, KindBox}, {&b, KindBox}, {&text, KindText}});
    Doc().GroupRect = {100, 100, 1000, 600};
    Type(ID_FORMAT_X, u"150");
    Command(ID_FORMAT_X);
    EXPECT_EQ(DotsOf(a.x), 150);
    EXPECT_EQ(DotsOf(b.x), 850);
    EXPECT_EQ(a.objectRect.left, 150);
    EXPECT_EQ(DotsOf(text.x), textX + 50) << "the text follows its box, not moved twice";
    EXPECT_TRUE(Doc().IsModified());
    // The bounds shown again (borders included) give the edge the next edit moves.
    const int32_t top = Doc().GroupRect.top;
    Type(ID_FORMAT_Y, platform::Utf8ToUtf16(std::to_string(top - 20)).c_str());
    Command(ID_FORMAT_Y);
    EXPECT_EQ(DotsOf(a.y), 80);
    EXPECT_EQ(DotsOf(b.y), 480);
    EXPECT_EQ(DotsOf(text.y), textY - 20);
    EXPECT_EQ(Doc().GroupRect.top, top - 20);
    EXPECT_EQ(DotsOf(a.x), 150);
}

TEST_F(GeometryEdits, ATextInACellMovesWithTheGroupAndKeepsItsPlaceInTheCell)
{
    CFormBox& box = Box(100, 100, 400, 200);
    CFormText& text = Text(120, 130, u"In");
    // The text starts 20 dots right of its cell's edge. The group moves by 160 - 100 = 60, so the
    // cell goes to 160 and the text to 180, and the distance of 20 stays.
    text.frameKind = kAttachCell;
    text.frameX = Dots(100);
    text.frameY = Dots(100);
    Group({{&box, KindBox}, {&text, KindText}});
    Doc().GroupRect = {100, 100, 500, 300};
    Type(ID_FORMAT_X, u"160");
    Command(ID_FORMAT_X);
    EXPECT_EQ(DotsOf(box.x), 160);
    EXPECT_EQ(DotsOf(text.frameX), 160) << "its cell went with the box";
    EXPECT_EQ(DotsOf(text.x), 180);
    EXPECT_EQ(DotsOf(text.y), 130);
    EXPECT_EQ(text.frameKind, kAttachCell);
}

TEST_F(GeometryEdits, TheCurrentXOfAnObjectTakesASnapshotButChangesNothing)
{
    CFormBox& box = Box(100, 100, 200, 100);
    Select(&box, KindBox);
    Type(ID_FORMAT_X, u"100");
    Command(ID_FORMAT_X);
    // Unlike a group, a single object takes its undo step before the value is found to be
    // unchanged. The modified flag is the one that tells whether something moved.
    EXPECT_TRUE(CanUndo());
    EXPECT_FALSE(Doc().IsModified());
    Type(ID_FORMAT_X, u"250");
    Command(ID_FORMAT_X);
    EXPECT_EQ(DotsOf(box.x), 250);
    EXPECT_EQ(box.objectRect.left, 250);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(GeometryEdits, FieldsEachEditWritesPerKind)
{
    struct Row {
        const char* what;
        UINT id;
        const char16_t* text;
    };
    // The three objects cover the cases where one typed number has to reach different fields: both
    // ends of a line, one end of it, or a radius.
    CFormLine& across = Line(100, 100, 500, 100);
    CFormLine& down = Line(800, 100, 800, 600);
    CFormCircle& circle = Circle(1200, 1200, 100);
    Select(&across, KindLine);
    // The shift of 50 goes to both ends, so 100 to 500 becomes 150 to 550.
    Type(ID_FORMAT_X, u"150");
    Command(ID_FORMAT_X);
    EXPECT_EQ(DotsOf(across.x1), 150);
    EXPECT_EQ(DotsOf(across.x2), 550) << "a horizontal line keeps its length";
    Type(ID_FORMAT_Y, u"200");
    Command(ID_FORMAT_Y);
    EXPECT_EQ(DotsOf(across.y1), 200);
    EXPECT_EQ(DotsOf(across.y2), 200) << "and its end follows onto the new y";
    // The width is counted from the first end: 150 + 300 = 450.
    Type(ID_FORMAT_WIDTH, u"300");
    Command(ID_FORMAT_WIDTH);
    EXPECT_EQ(DotsOf(across.x2), 450);
    Type(ID_FORMAT_HEIGHT, u"300");
    Command(ID_FORMAT_HEIGHT);
    EXPECT_EQ(DotsOf(across.y2), 200) << "no height for a horizontal line";

    Select(&down, KindLine);
    Type(ID_FORMAT_WIDTH, u"300");
    Command(ID_FORMAT_WIDTH);
    EXPECT_EQ(DotsOf(down.x2), 800) << "no width for a vertical line";
    // A vertical line has the same x at both ends, so a new X must be written to both or the line
    // would become slanted.
    Type(ID_FORMAT_X, u"900");
    Command(ID_FORMAT_X);
    EXPECT_EQ(DotsOf(down.x2), 900);

    Select(&circle, KindCircle);
    // An odd width shows that the half dot is kept: 301 / 2 = 150.5 dots, or 150500 thousandths.
    // Width and height both set the one radius, so a height of 100 then gives 50.
    Type(ID_FORMAT_WIDTH, u"301");
    Command(ID_FORMAT_WIDTH);
    EXPECT_EQ(ResolveValueUnit(Doc(), circle.radius), 150500);
    Type(ID_FORMAT_HEIGHT, u"100");
    Command(ID_FORMAT_HEIGHT);
    EXPECT_EQ(DotsOf(circle.radius), 50);
}

// A value the parser refuses with an error leaves the object as it was and
// the box showing what it is, instead of the nearest value that fits.
TEST_F(GeometryEdits, ARefusedValueLeavesTheObjectAndTheBoxAsTheyWere)
{
    CFormBox& box = Box(100, 100, 400, 300);
    Select(&box, KindBox);
    // In inches, so that the number overflows the internal unit.
    frame_.m_Preferences.OptionWords[0] = (frame_.m_Preferences.OptionWords[0] & 0x0FFFFFFFu) | (uint32_t{UnitInch} << 28);
    for (const UINT id : {ID_FORMAT_X, ID_FORMAT_Y, ID_FORMAT_WIDTH, ID_FORMAT_HEIGHT}) {
        SCOPED_TRACE(id);
        // The count is taken anew for each box, so every one of the four edits has to report its
        // own error.
        const int errors = Doc().ErrorCount;
        Type(id, u"12345678901234567890");
        Command(id);
        EXPECT_GT(Doc().ErrorCount, errors) << "the user is told";
        EXPECT_EQ(DotsOf(box.x), 100);
        EXPECT_EQ(DotsOf(box.y), 100);
        EXPECT_EQ(DotsOf(box.width), 400);
        EXPECT_EQ(DotsOf(box.height), 300);
        EXPECT_NE(window_.GetRibbonEditText(id), u"12345678901234567890");
    }
    // The refused edits must not have removed or added a box either.
    EXPECT_EQ(Doc().ListOf<CFormBox>().Objects().size(), 1u);
}

TEST_F(GeometryEdits, APathMovesByItsFirstPointAndKeepsItsSize)
{
    CFormPath* path = Doc().AddNewPath(0);
    // The points are added directly, so the path's bounds have to be worked out by NormalizeBounds
    // before it is edited.
    for (const POINT p : {POINT{100, 100}, POINT{300, 100}, POINT{300, 300}}) {
        path_point point;
        point.x = Dots(p.x);
        point.y = Dots(p.y);
        path->points.push_back(point);
    }
    path->NormalizeBounds(Doc(), false);
    Select(path, KindPath);
    // The first point goes from 100 to 150, and the same 50 takes the third from 300 to 350.
    Type(ID_FORMAT_X, u"150");
    Command(ID_FORMAT_X);
    EXPECT_EQ(DotsOf(path->points[0].x), 150);
    EXPECT_EQ(DotsOf(path->points[2].x), 350);
    // The X edit has set the flag. It is cleared so that the check after the width shows that edit
    // alone.
    Doc().SetModifiedFlag(false);
    Type(ID_FORMAT_WIDTH, u"900");
    Command(ID_FORMAT_WIDTH);
    EXPECT_EQ(DotsOf(path->points[2].x), 350);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(GeometryEdits, ATurnedTextTakesItsWidthInDotsAndItsHeightAsWrapWidth)
{
    CFormText& text = Text(200, 200, u"Hello");
    GiveColumn(text, 400);
    // With the quarter turn the typed width goes to measuredWidth and leaves the column at 400,
    // while the typed height becomes the column width. The upright text below takes its typed
    // width as the column.
    text.rotation = 1;
    Select(&text, KindText);
    Type(ID_FORMAT_WIDTH, u"120");
    Command(ID_FORMAT_WIDTH);
    EXPECT_EQ(text.measuredWidth, 120);
    EXPECT_EQ(DotsOf(text.columns->widths[0]), 400);
    Type(ID_FORMAT_HEIGHT, u"500");
    Command(ID_FORMAT_HEIGHT);
    EXPECT_EQ(DotsOf(text.columns->widths[0]), 500);

    CFormText& upright = Text(200, 900, u"Hello");
    GiveColumn(upright, 400);
    Select(&upright, KindText);
    Type(ID_FORMAT_WIDTH, u"450");
    Command(ID_FORMAT_WIDTH);
    EXPECT_EQ(DotsOf(upright.columns->widths[0]), 450);
}

TEST_F(GeometryEdits, AnImageOfAThousandPixelsSetTo500DotsTakesScale500)
{
    CFormImage* image = Doc().AddNewImage(0);
    image->imageKind = 1;
    image->imageHolder = std::make_unique<CImageSuper>(&Doc());
    // The scale is in thousandths of the pixel size: 500 dots for 1000 pixels give 500. The height
    // scale stays at 1000 while the aspect is free.
    ASSERT_EQ(image->imageHolder->bitmap.Create(1000, 20, 24), platform::kImageSuccess);
    image->keepAspect = 0;
    Select(image, KindImage);
    Type(ID_FORMAT_WIDTH, u"500");
    Command(ID_FORMAT_WIDTH);
    EXPECT_EQ(image->xScale, 500);
    EXPECT_EQ(image->yScale, 1000);

    // With the aspect kept, both scales take the same value. The height scale becomes 250 like the
    // width scale, and not 500 as half of its earlier 1000.
    image->keepAspect = 1;
    Type(ID_FORMAT_WIDTH, u"250");
    Command(ID_FORMAT_WIDTH);
    EXPECT_EQ(image->xScale, 250);
    EXPECT_EQ(image->yScale, 250);
}

TEST_F(GeometryEdits, AnEmptyWrapWidthZeroesAColumnAndLeavesATextWithoutOne)
{
    CFormText& text = Text(200, 200, u"Hello");
    GiveColumn(text, 400);
    Select(&text, KindText);
    Type(ID_FORMAT_COLUMN, u"");
    Command(ID_FORMAT_COLUMN);
    // The column record stays and only its width becomes zero.
    EXPECT_EQ(ResolveValueUnit(Doc(), text.columns->widths[0]), 0);

    CFormText& plain = Text(200, 900, u"Hello");
    Select(&plain, KindText);
    Doc().SetModifiedFlag(false);
    Command(ID_FORMAT_COLUMN);
    EXPECT_FALSE(plain.columns);
    EXPECT_FALSE(Doc().IsModified());

    // For a text without columns the first real width creates the record and turns it on, where an
    // empty one created nothing.
    Type(ID_FORMAT_COLUMN, u"600");
    Command(ID_FORMAT_COLUMN);
    ASSERT_TRUE(plain.columns);
    EXPECT_EQ(plain.columnWidthOn, 1);
    EXPECT_EQ(DotsOf(plain.columns->widths[0]), 600);
}

TEST_F(GeometryEdits, BoxesAreOfferedOutsideMultiUpPlacementAndNotForAttachedTexts)
{
    CFormText& text = Text(200, 200, u"Hello");
    Select(&text, KindText);
    // The width and height boxes depend on these flags as well, so both are set before the other
    // conditions are tried one at a time.
    view_.statusUpdates.widthShown = true;
    view_.statusUpdates.heightShown = true;
    for (UINT id : {ID_FORMAT_X, ID_FORMAT_Y, ID_FORMAT_WIDTH, ID_FORMAT_HEIGHT, ID_FORMAT_COLUMN})
        EXPECT_TRUE(Updated(id).IsEnabled()) << id;
    view_.multiUpPlacementMode = true;
    for (UINT id : {ID_FORMAT_X, ID_FORMAT_Y, ID_FORMAT_WIDTH, ID_FORMAT_HEIGHT, ID_FORMAT_COLUMN})
        EXPECT_FALSE(Updated(id).IsEnabled()) << id;
    view_.multiUpPlacementMode = false;
    text.attachment.kind = KindBox;
    for (UINT id : {ID_FORMAT_X, ID_FORMAT_Y, ID_FORMAT_WIDTH, ID_FORMAT_HEIGHT})
        EXPECT_FALSE(Updated(id).IsEnabled()) << id;
    // The attachment is removed first, so that the cleared flag is the one reason left for the
    // width box to be disabled.
    text.attachment.kind = KindNone;
    view_.statusUpdates.widthShown = false;
    EXPECT_FALSE(Updated(ID_FORMAT_WIDTH).IsEnabled());
}

}  // namespace
