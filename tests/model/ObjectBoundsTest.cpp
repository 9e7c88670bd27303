// Object rectangles, display rectangles and their entry in the geometry
// tables for text, box, circle, path and OMR objects.

#include <gtest/gtest.h>

#include "model/GeometryObjects.h"
#include "model/ModelFixture.h"
#include "model/CImageSuper.h"
#include "model/ObjectBounds.h"
#include "model/CFormDataBox.h"
#include "model/TextRecordDefaults.h"

namespace {

// Builds objects on a page of known size. CalcBounds works out an object's rectangle from its
// fields and has to run again after a field changes; NormalizeBounds then returns a status, 0 for
// a usable object, sets the display rectangle and enters the shape in the geometry tables.
class ObjectBounds : public ModelFixture {
protected:
    ObjectBounds()
    {
        // The page is 2550 by 3300 dots, the edge that the off-page cases are measured against.
        Doc().PageSetup.pageWidth = At(2550000);
        Doc().PageSetup.pageHeight = At(3300000);
    }

    // Adds a box from sizes in thousandths of a dot, with the border in whole dots. Its bounds are
    // calculated, but NormalizeBounds is left to the test, because that call makes the table entry
    // being counted.
    CFormBox& NewBox(int32_t x, int32_t y, int32_t w, int32_t h, int16_t border = 0)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->x = At(x);
        box->y = At(y);
        box->width = At(w);
        box->height = At(h);
        box->borderWidth = border;
        box->cornerMask = 15;  // rounded: one entry per box in the tables
        box->CalcBounds(Doc());
        return *box;
    }

    // Adds a text from a position in whole dots and a measured size in dots. Unlike NewBox it does
    // not calculate the bounds, so that a test can set further fields first.
    CFormText& NewText(int32_t xDots, int32_t yDots, uint16_t w, uint16_t h, int rotation, int direction = 0)
    {
        CFormText* text = Doc().AddNewText(0);
        text->x = At(xDots * 1000);
        text->y = At(yDots * 1000);
        text->measuredWidth = w;
        text->measuredHeight = h;
        text->rotation = rotation;
        text->direction = direction;
        // With the column width off, the measured size decides the rectangle.
        text->columnWidthOn = 0;
        return *text;
    }
};

TEST_F(ObjectBounds, BoxReturnCodesAndEntry)
{
    // A side of 3 dots is too small: with one such side the status is 2, with both it is 1.
    EXPECT_EQ(NewBox(100000, 100000, 3000, 100000).NormalizeBounds(Doc(), false), 2);
    EXPECT_EQ(NewBox(100000, 100000, 3000, 3000).NormalizeBounds(Doc(), false), 1);
    EXPECT_TRUE(Doc().Geometry.RoundedBoxes().empty()) << "degenerate boxes are never entered";

    // One dot past the right edge is off the page and gives 1; a box starting exactly at 2550
    // still counts as on it.
    EXPECT_EQ(NewBox(2551000, 100000, 50000, 50000).NormalizeBounds(Doc(), false), 1);
    CFormBox& onEdge = NewBox(2550000, 100000, 50000, 50000);
    EXPECT_EQ(onEdge.NormalizeBounds(Doc(), false), 0);
    EXPECT_EQ(Doc().Geometry.RoundedBoxes().size(), 1u);
    // No border widens by 1 dot on each side.
    EXPECT_EQ(onEdge.displayRect.left, 2549);
    EXPECT_EQ(onEdge.displayRect.right, 2601);

    // A border of 6 widens the display rectangle by half of it on each side: 100 - 3 = 97.
    CFormBox& conditional = NewBox(100000, 100000, 50000, 50000, 6);
    conditional.hasConditions = 1;
    EXPECT_EQ(conditional.NormalizeBounds(Doc(), false), 0);
    EXPECT_EQ(Doc().Geometry.RoundedBoxes().size(), 1u) << "a box with conditions stays out of the tables";
    EXPECT_EQ(conditional.displayRect.left, 97);
}

TEST_F(ObjectBounds, BoxRepeatsWidenTheDisplayRectangle)
{
    CFormBox& box = NewBox(100000, 100000, 50000, 50000);
    // The count is of further copies: the box at 100 is repeated at 200 and 300 down the page. The
    // last copy ends at 350, plus 1 dot for the missing border, and all three are entered.
    box.repeats.mode = RepeatEven;
    box.repeats.axis = 1;
    box.repeats.count = 2;
    box.repeats.stepY = At(100000);
    ASSERT_EQ(box.NormalizeBounds(Doc(), false), 0);
    EXPECT_EQ(box.displayRect.top, 99);
    EXPECT_EQ(box.displayRect.bottom, 100 + 200 + 50 + 1);
    EXPECT_EQ(Doc().Geometry.RoundedBoxes().size(), 3u);
}

TEST_F(ObjectBounds, CircleRadiusLimitAndEntry)
{
    CFormCircle* small = Doc().AddNewCircle(0);
    small->centreX = At(500000);
    small->centreY = At(500000);
    // A radius of 4 dots is refused and one of 5 accepted.
    small->radius = At(4000);
    small->width = 0;
    small->CalcBounds(Doc());
    EXPECT_EQ(small->NormalizeBounds(Doc(), false), 1);
    small->radius = At(5000);
    small->CalcBounds(Doc());
    EXPECT_EQ(small->NormalizeBounds(Doc(), false), 0);
    EXPECT_EQ(Doc().Geometry.Circles().size(), 1u);
    // With no line width the circle gets the same 1 dot of margin as a box without a border.
    EXPECT_EQ(small->displayRect.left, 495 - 1);
    EXPECT_EQ(small->displayRect.bottom, 505 + 1);
}

// No object here goes through NormalizeBounds in the test, and the circle's bounds are not even
// calculated; the rebuild has to do what is needed to enter the usable shapes and leave the others
// out.
TEST_F(ObjectBounds, RebuildEntersBoxesAndCirclesThroughTheirBounds)
{
    NewBox(100000, 100000, 50000, 50000);
    NewBox(100000, 100000, 3000, 3000);  // degenerate: left out
    CFormCircle* circle = Doc().AddNewCircle(0);
    circle->centreX = At(500000);
    circle->centreY = At(500000);
    circle->radius = At(20000);
    RebuildGeometryTables(Doc());
    EXPECT_EQ(Doc().Geometry.RoundedBoxes().size(), 1u);
    EXPECT_EQ(Doc().Geometry.Circles().size(), 1u);
}

TEST_F(ObjectBounds, PathDropsRepeatedPointsAndMarksACrossing)
{
    CFormPath* path = Doc().AddNewPath(0);
    path->width = 0;
    path->points.resize(2);
    path->points[0].x = At(100000);
    path->points[0].y = At(100000);
    // Both points are the same, so one is dropped, and the single point left makes no path: status
    // 1.
    path->points[1] = path->points[0];
    EXPECT_EQ(path->NormalizeBounds(Doc(), false), 1);
    EXPECT_EQ(path->points.size(), 1u);

    // Growing the path to three points keeps the first, at 100, 100, and leaves the other two to
    // be set.
    path->points.resize(3);
    path->points[1].x = At(300000);
    path->points[1].y = At(300000);
    path->points[2].x = At(200000);  // back inside the span of the first two
    path->points[2].y = At(150000);
    ASSERT_EQ(path->NormalizeBounds(Doc(), false), 0);
    EXPECT_EQ(path->crossing, 1);
    // At x = 200 the long side from 100, 100 to 300, 300 passes y = 200 and the third point lies
    // at 150, so 180 is inside the triangle.
    EXPECT_TRUE(path->hitRegion.Contains(CPoint(200, 180)));
    EXPECT_EQ(path->displayRect.left, 99);
    EXPECT_EQ(path->displayRect.right, 301);
}

TEST_F(ObjectBounds, TextTurnedAcrossItsDirectionIsAThirdWider)
{
    // Turned a quarter, its line runs down the page: the widening goes to
    // the line's depth across it.
    CFormText& turned = NewText(500, 300, 99, 20, 1);
    turned.CalcBounds(Doc());
    EXPECT_EQ(CRect(turned.placedRect), CRect(500 - 26, 300, 500, 300 + 99));
    CFormText& upright = NewText(500, 300, 99, 20, 0);
    upright.CalcBounds(Doc());
    EXPECT_EQ(CRect(upright.placedRect), CRect(500, 300, 599, 320));
}

TEST_F(ObjectBounds, NegativeIndentationWidensTheTextToTheLeft)
{
    CFormText& text = NewText(100, 50, 200, 20, 0);
    text_column_record& columns = text.columns.emplace();
    columns.flags = text_column_record::kIndentation;
    // The 30 dots are added on the left only: the left edge moves from 100 to 70, while the right
    // edge stays at 100 + 200.
    columns.indentation = At(-30000);
    text.CalcBounds(Doc());
    EXPECT_EQ(CRect(text.placedRect), CRect(70, 50, 300, 70));
    columns.flags = 0;
    text.CalcBounds(Doc());
    EXPECT_EQ(text.placedRect.left, 100) << "the indentation counts only with its flag";
    // Turned a quarter, the lines hang up the page instead.
    CFormText& turned = NewText(100, 50, 200, 20, 1, 1);
    text_column_record& turnedColumns = turned.columns.emplace();
    turnedColumns.flags = text_column_record::kIndentation;
    turnedColumns.indentation = At(-30000);
    turned.CalcBounds(Doc());
    EXPECT_EQ(CRect(turned.placedRect), CRect(80, 20, 100, 250));
}

TEST_F(ObjectBounds, TextRotationsAndTheirAnchors)
{
    // The anchor is a different corner of the rectangle for each rotation: top right for 1, bottom
    // right for 2 and bottom left for 3. Rotation 2 shows the added third, 99 + 33 = 132.
    struct Case {
        int rotation;
        RECT placed;
    };
    // Direction 1 (vertical) is measured a third short when upright; turned
    // a quarter its lines stand on the page as long as they were measured,
    // down from the anchor (1) or up from it (3).
    const Case cases[] = {
        {1, RECT{500 - 20, 300, 500, 300 + 99}},
        {2, RECT{500 - 132, 300 - 20, 500, 300}},
        {3, RECT{500, 300 - 99, 500 + 20, 300}},
    };
    for (const Case& c : cases) {
        CFormText& text = NewText(500, 300, 99, 20, c.rotation, 1);
        text.CalcBounds(Doc());
        EXPECT_EQ(CRect(text.placedRect), CRect(c.placed)) << "rotation " << c.rotation;
    }
}

TEST_F(ObjectBounds, TextStatusDegenerateAndOffPage)
{
    // A text 3 dots wide is degenerate, as a box side of 3 dots is.
    CFormText& text = NewText(100, 100, 3, 20, 0);
    text.CalcBounds(Doc());
    EXPECT_EQ(text.NormalizeBounds(Doc(), false), 1);
    EXPECT_EQ(text.NormalizeBounds(Doc(), true), 0) << "forced skips the degenerate test";
    // A text beyond the right edge at 2550 has a status of its own, 3, where a box gives 1.
    CFormText& away = NewText(2600, 100, 50, 20, 0);
    away.CalcBounds(Doc());
    EXPECT_EQ(away.NormalizeBounds(Doc(), false), 3);
}

TEST_F(ObjectBounds, BarcodesTakeTheirSymbolSize)
{
    CFormText& maxi = NewText(100, 100, 40, 40, 0);
    // The symbol's size replaces the measured 40 by 40 in the text's own fields as well, not only
    // in the rectangle.
    maxi.maxiCode = 1;
    maxi.CalcBounds(Doc());
    EXPECT_EQ(CRect(maxi.placedRect), CRect(100, 100, 400, 400));
    EXPECT_EQ(maxi.measuredWidth, 300);
    CFormText& usps = NewText(100, 100, 40, 40, 1);
    usps.usps4State = 1;
    usps.CalcBounds(Doc());
    // Turned a quarter, the symbol has its long side, 910 dots, in the height.
    EXPECT_EQ(usps.measuredWidth, 50);
    EXPECT_EQ(usps.measuredHeight, 910);
}

// A data box's two-dimensional symbol is sized for the record's data; an
// empty box and a fixed-size symbol keep the size they have.
TEST_F(ObjectBounds, DataBoxSymbolsAreSizedForTheirData)
{
    // Makes a data box with the given text as its single run. The starting size of 40 matches none
    // of the symbol sizes expected below, so a box that was not resized shows. The return type is
    // spelled out as a reference because a deduced one would return a copy instead of the
    // document's box.
    auto box = [this](const CString& data) -> CFormDataBox& {
        CFormDataBox* b = Doc().AddNewDataBox(0);
        b->x = At(100000);
        b->y = At(100000);
        b->measuredWidth = b->measuredHeight = 40;
        b->rotation = 0;
        b->columnWidthOn = 0;
        // An empty text leaves the box with no run at all rather than with an empty one.
        b->runs.RemoveAll();
        if (!data.empty()) {
            text_data_record run;
            InitTextDataRecord(run, data);
            b->runs.Add(run);
        }
        return *b;
    };
    CFormDataBox& qr = box(CString(79, u'A'));
    qr.qrCode = 1;
    qr.qrScale = 0;
    qr.CalcBounds(Doc());
    // The library's QR Code is as large as its scale says (half an inch at
    // 100 %, no scale kept counting as 100 %), whatever the data.
    EXPECT_EQ(CRect(qr.placedRect), CRect(100, 100, 250, 250));
    // Twice the scale doubles the side from 150 dots to 300.
    qr.qrScale = 200;
    qr.CalcBounds(Doc());
    EXPECT_EQ(CRect(qr.placedRect), CRect(100, 100, 400, 400));

    // 59 digits with scale and size left at 0 give a symbol of 257 by 89 dots, so the shape need
    // not be square.
    CFormDataBox& matrix = box(CString(59, u'7'));
    matrix.dataMatrix = 1;
    matrix.dataMatrixScale = 0;
    matrix.dataMatrixSize = 0;
    matrix.CalcBounds(Doc());
    EXPECT_EQ(CRect(matrix.placedRect), CRect(100, 100, 357, 189));

    CFormDataBox& pdf = box(CString(21, u'x'));
    pdf.pdf417 = 1;
    pdf.CalcBounds(Doc());
    EXPECT_EQ(CRect(pdf.placedRect), CRect(100, 100, 560, 220));

    // Without data the QR Code still takes 150 dots, the same as with 79 characters at scale 0.
    CFormDataBox& empty = box(CString());
    empty.qrCode = 1;
    empty.CalcBounds(Doc());
    EXPECT_EQ(CRect(empty.placedRect), CRect(100, 100, 250, 250));
    CFormDataBox& fixed = box(CString(79, u'A'));
    fixed.qrCode = 1;
    // The fixed size keeps CalcBounds from replacing the 40 set when the box was made.
    fixed.fixedSymbolSize = 1;
    fixed.CalcBounds(Doc());
    EXPECT_EQ(fixed.measuredWidth, 40);
}

TEST_F(ObjectBounds, OmrMarkCountIsLimitedToTheAlphabet)
{
    CFormOMR* field = Doc().AddNewOmrField(0);
    field->layout = 0;
    field->cornerMask = 15;
    // At 6 characters per inch a mark cell is 50 dots wide, so the field's 300 dots hold six
    // marks. The count is the smaller of that and the length of the sequence: 4 for ABCD, 6 for
    // ten letters.
    field->charsPerInch = 6;
    field->x = At(300000);
    field->y = At(300000);
    field->width = At(300000);
    field->height = At(100000);
    field->sequence = u"ABCD";
    EXPECT_EQ(field->MarkCount(Doc()), 4);
    field->sequence = u"ABCDEFGHIJ";
    EXPECT_EQ(field->MarkCount(Doc()), 6);
    field->CalcBounds(Doc());
    ASSERT_EQ(field->NormalizeBounds(Doc()), 0);
    EXPECT_EQ(Doc().Geometry.RoundedBoxes().size(), 1u);
    // Two cells of 50 dots for the labels move the left edge from 300 to 200.
    field->firstSide = 1;
    field->CalcBounds(Doc());
    EXPECT_EQ(field->fieldRect.left, 300 - 100) << "labels take two mark cells before the field";
}

TEST_F(ObjectBounds, FindBoxNearPrefersABorderlessMatch)
{
    // The last argument of FindBoxNear asks for a box without a border. This one has a border of
    // 4, so it is found only when that argument is false. The position is given in thousandths of
    // a dot and the size in whole dots.
    NewBox(100000, 100000, 50000, 50000, 4);
    EXPECT_EQ(FindBoxNear(Doc(), 102000, 100000, 50, 50, true), nullptr);
    CFormBox* first = FindBoxNear(Doc(), 102000, 100000, 50, 50, false);
    ASSERT_NE(first, nullptr);
    // This box lies 3 dots lower and is 2 dots wider than what is asked for, which is still near
    // enough.
    CFormBox& plain = NewBox(100000, 103000, 52000, 50000);
    EXPECT_EQ(FindBoxNear(Doc(), 100000, 100000, 50, 50, true), &plain);
    // From y = 110 the boxes are 10 and 7 dots away, and neither is near enough.
    EXPECT_EQ(FindBoxNear(Doc(), 100000, 110000, 50, 50, false), nullptr);
}

TEST_F(ObjectBounds, FrameNamesCountFromTheDesignFileName)
{
    // Only the file's name counts: the folder and the extension are left out of the frame name.
    Doc().DocumentPath = u"/forms/ORDERS.dtd";
    CFormText& first = NewText(0, 0, 10, 10, 0);
    EXPECT_EQ(first.MakeFrameName(Doc()), 0);
    EXPECT_EQ(first.name, u"ORDERS:0");
    CFormText& second = NewText(0, 0, 10, 10, 0);
    // The value returned is the frame's number times 256, so the first frame gives 0 and the
    // second 256.
    EXPECT_EQ(second.MakeFrameName(Doc()), 256);
    EXPECT_EQ(second.name, u"ORDERS:1");
    EXPECT_EQ(second.MakeFrameName(Doc()), 256);
    EXPECT_EQ(Doc().FrameCounter, 2) << "a named text keeps its name";

    // Without a path the name starts with FRAME, and the number goes on from the same counter.
    Doc().DocumentPath.clear();
    CFormText& unnamed = NewText(0, 0, 10, 10, 0);
    unnamed.MakeFrameName(Doc());
    EXPECT_EQ(unnamed.name, u"FRAME:2");
}

TEST_F(ObjectBounds, ReleasingColumnsClearsTheFlagWithOrWithoutARecord)
{
    CFormText& text = NewText(0, 0, 10, 10, 0);
    // The flag is set without a column record, and the release has to clear it all the same; the
    // second round does it with a record present.
    text.columnWidthOn = 1;
    text.ReleaseColumnRecord();
    EXPECT_EQ(text.columnWidthOn, 0);
    text.columns.emplace();
    text.columnWidthOn = 1;
    text.ReleaseColumnRecord();
    EXPECT_FALSE(text.columns);
    EXPECT_EQ(text.columnWidthOn, 0);
}

TEST_F(ObjectBounds, ImageSizeFollowsTheHolderResolutionAndTheScales)
{
    CFormImage* image = Doc().AddNewImage(0);
    image->xPos = At(100000);
    image->yPos = At(100000);
    image->imageHolder = std::make_unique<CImageSuper>();
    // The picture is 1200 by 600 pixels at 600 dpi, which is 600 by 300 dots on a 300 dpi page.
    // The resolution is set before the bitmap is handed over, since the holder takes it by move.
    platform::RasterImage raster;
    raster.Create(1200, 600, 1);
    ASSERT_FALSE(raster.IsEmpty());
    raster.SetXResolution(600);
    raster.SetYResolution(600);
    image->imageHolder->TakeBitmap(std::move(raster));
    // Conditions, data and fitting to the frame are all turned off, so that the picture's own size
    // decides.
    image->hasConditions = 0;
    image->dataDriven = 0;
    image->fitToFrame = 0;
    const struct {
        uint16_t scale;
        CRect rect;
    } cases[] = {{500, CRect(100, 100, 700, 400)}, {1000, CRect(100, 100, 1300, 700)}};
    // A scale of 500 gives the natural 600 by 300 dots and 1000 gives twice that.
    for (const auto& c : cases) {
        image->xScale = image->yScale = c.scale;
        image->CalcBounds(Doc());
        EXPECT_EQ(CRect(image->objectRect), c.rect) << "scale " << c.scale;
    }
    ASSERT_EQ(image->NormalizeBounds(Doc()), 0);
    EXPECT_EQ(image->displayRect.left, 98) << "two dots around the picture";
    EXPECT_EQ(image->GetPixelScale().resolution, 600);
}

TEST_F(ObjectBounds, ImageWithConditionsTakesItsFrameOrItsResolution)
{
    CFormImage* image = Doc().AddNewImage(0);
    image->hasConditions = 1;
    image->fitToFrame = 0;
    // There is no holder here, so the size comes from the stored pixels and resolution: 600 pixels
    // at 600 dpi are 300 dots.
    image->pixelWidth = 600;
    image->pixelHeight = 300;
    image->resolution = 600;
    image->frameWidth = 0;
    image->CalcBounds(Doc());
    EXPECT_EQ(image->objectRect.right - image->objectRect.left, 300);
    // As soon as a frame width is set, the frame's size is taken instead of the 300 by 150 dots
    // worked out from the pixels.
    image->frameWidth = 250;
    image->frameHeight = 120;
    image->CalcBounds(Doc());
    EXPECT_EQ(image->objectRect.bottom - image->objectRect.top, 120);
}

TEST_F(ObjectBounds, LogoRectangleFollowsItsTurn)
{
    CFormLogo* logo = Doc().AddNewLogo(0);
    logo->xPos = At(500000);
    logo->yPos = At(300000);
    logo->logoWidth = 100;
    logo->logoHeight = 40;
    // The turn changes only the side of the anchor on which the logo lies: 1 puts it to the left,
    // 3 above. Width and height are not exchanged, so it stays 100 by 40.
    const struct {
        uint32_t turn;
        CRect rect;
    } cases[] = {{0, CRect(500, 300, 600, 340)}, {1, CRect(400, 300, 500, 340)}, {3, CRect(500, 260, 600, 300)}};
    for (const auto& c : cases) {
        logo->turnToDo = c.turn;
        logo->CalcBounds(Doc());
        EXPECT_EQ(CRect(logo->objectRect), c.rect) << "turn " << c.turn;
    }
    EXPECT_EQ(logo->NormalizeBounds(Doc()), 0);
    // A width of 3 dots is degenerate for a logo too.
    logo->logoWidth = 3;
    logo->turnToDo = 0;
    logo->CalcBounds(Doc());
    EXPECT_EQ(logo->NormalizeBounds(Doc()), 1);
}

TEST_F(ObjectBounds, GraphRectangleFromItsPositionAndSize)
{
    CFormDDGraph* graph = Doc().AddNewDDGraph(0);
    // The third and fourth values give the left and top edges, the first and second the width and
    // height. The fractions are rounded to the nearest dot: 100 + 300.4 becomes 400 and 200 +
    // 150.6 becomes 351.
    graph->graphValue3 = At(100000);
    graph->graphValue4 = At(200000);
    graph->graphValue1 = At(300400);
    graph->graphValue2 = At(150600);
    graph->CalcBounds(Doc());
    EXPECT_EQ(CRect(graph->objectRect), CRect(100, 200, 400, 351));
}

}  // namespace

namespace {

TEST_F(ObjectBounds, TheGroupFrameTakesTheGridOriginAndIgnoresDegenerateAreas)
{
    CFormGroup* group = Doc().GetFormGroup();
    ASSERT_NE(group, nullptr);
    Doc().GridOriginDotsX = 30;
    Doc().GridOriginDotsY = 15;
    // The area is given with its corners exchanged. Put in order it runs from 100, 20 to 200, 120,
    // and the origin of 30, 15 moves it to 130, 35 and 230, 135.
    group->framedArea = RECT{200, 120, 100, 20};
    group->NormalizeBounds(Doc());
    EXPECT_EQ(group->displayRect.left, 130);
    EXPECT_EQ(group->displayRect.top, 35);
    EXPECT_EQ(group->displayRect.right, 230);
    EXPECT_EQ(group->displayRect.bottom, 135);

    // At 3 dots wide the area is ignored and the frame from before stays; had it been taken, the
    // left edge would be 40.
    group->framedArea = RECT{10, 10, 13, 300};
    group->NormalizeBounds(Doc());
    EXPECT_EQ(group->displayRect.left, 130) << "a degenerate area leaves the frame";
}

}  // namespace

namespace {

// What the objects cover leaves out a shape whose outline is suppressed,
// whatever its kind, and takes every other kind's rectangle.
TEST_F(ObjectBounds, TheUnionOfTheObjectsLeavesOutSuppressedShapes)
{
    // The objects are put straight into their lists with display rectangles set by hand, so the
    // result depends on nothing but the union itself.
    CDravikDoc& doc = Doc();
    CFormText* text = doc.ListOf<CFormText>().AddTail(std::make_unique<CFormText>());
    text->displayRect = RECT{100, 100, 200, 150};
    CFormOMR* omr = doc.ListOf<CFormOMR>().AddTail(std::make_unique<CFormOMR>());
    omr->displayRect = RECT{50, 120, 60, 130};
    CFormLine* line = doc.ListOf<CFormLine>().AddTail(std::make_unique<CFormLine>());
    line->displayRect = RECT{0, 0, 500, 10};
    // If the line counted, the union would start at 0, 0 and reach 500 on the right; the circle
    // would take the bottom to 900.
    line->suppressed = 1;
    CFormCircle* circle = doc.ListOf<CFormCircle>().AddTail(std::make_unique<CFormCircle>());
    circle->displayRect = RECT{0, 0, 10, 900};
    circle->suppressed = 1;

    const RECT all = UnionOfObjectRects(doc);
    // The left edge comes from the OMR field and the other three from the text.
    EXPECT_EQ(all.left, 50);
    EXPECT_EQ(all.top, 100);
    EXPECT_EQ(all.right, 200);
    EXPECT_EQ(all.bottom, 150);
}

}  // namespace
