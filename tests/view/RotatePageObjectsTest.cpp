// Every object of the page turned with the page.

#include <gtest/gtest.h>

#include "model/MeasurementValues.h"
#include "model/CImageSuper.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "platform/imaging/ImageResult.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "view/CDravikView.h"
#include "view/PageCellPlacement.h"
#include "view/RotatePageObjects.h"
#include "model/CFormBox.h"
#include "model/CFormText.h"
#include "model/TextRecordDefaults.h"
#include "view/AttachedFollow.h"
#include "model/PageCellImagePlacement.h"

namespace {

value_unit RotatePageDots(int32_t dots) { return At(dots * 1000); }

class RotatePage : public ModelFixture {
protected:
    RotatePage()
    {
        // The page as it is after its turn: 1000 x 800 dots.
        Doc().PageWidth = 1000 * 1000;
        Doc().PageHeight = 800 * 1000;
        view_.SetDocument(&Doc());
    }
    int Dot(const value_unit& v) { return ResolveValueUnitDots(Doc(), v); }
    void SetPage(int32_t width, int32_t height)
    {
        Doc().PageWidth = width * 1000;
        Doc().PageHeight = height * 1000;
    }
    static std::unique_ptr<CImageSuper> Bitmap(CDravikDoc& doc, int width, int height)
    {
        auto holder = std::make_unique<CImageSuper>(&doc);
        EXPECT_EQ(holder->bitmap.Create(width, height, 24), platform::kImageSuccess);
        return holder;
    }

    CDravikView view_;
};

TEST_F(RotatePage, LinesAndCirclesLandWhereTheTurnedPageTakesThem)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->orientation = CFormLine::Horizontal;
    line->x1 = RotatePageDots(100);
    line->y1 = RotatePageDots(150);
    line->x2 = RotatePageDots(300);
    line->y2 = RotatePageDots(150);
    CFormCircle* circle = Doc().AddNewCircle(0);
    circle->centreX = RotatePageDots(200);
    circle->centreY = RotatePageDots(300);
    circle->radius = RotatePageDots(20);

    // A half turn: (x, y) goes to (1000 - x, 800 - y).
    RotatePageObjects(view_, Doc(), 2);
    EXPECT_EQ(Dot(line->x1), 900);
    EXPECT_EQ(Dot(line->y1), 650);
    EXPECT_EQ(Dot(line->x2), 700);
    EXPECT_EQ(Dot(line->y2), 650);
    EXPECT_EQ(Dot(circle->centreX), 800);
    EXPECT_EQ(Dot(circle->centreY), 500);

    // A quarter turn back (three clockwise) onto the 800 x 1000 page:
    // (x, y) goes to (y, 1000 - x); the line stands upright.
    Doc().PageWidth = 800 * 1000;
    Doc().PageHeight = 1000 * 1000;
    RotatePageObjects(view_, Doc(), -1);
    EXPECT_EQ(Dot(line->x1), 650);
    EXPECT_EQ(Dot(line->y1), 100);
    EXPECT_EQ(line->orientation, CFormLine::Vertical);
    EXPECT_EQ(Dot(circle->centreX), 500);
    EXPECT_EQ(Dot(circle->centreY), 200);
}

TEST_F(RotatePage, ImagesAndLogosTurnWithThePageAndBack)
{
    CFormImage* image = Doc().AddNewImage(0);
    image->imageKind = 1;
    image->imageHolder = Bitmap(Doc(), 8, 6);
    image->xPos = RotatePageDots(100);
    image->yPos = RotatePageDots(150);
    image->CalcBounds(Doc());
    const RECT imageRect = image->objectRect;
    const int32_t iw = imageRect.right - imageRect.left, ih = imageRect.bottom - imageRect.top;
    ASSERT_GT(iw, 0);
    ASSERT_NE(iw, ih) << "a square would hide a lost exchange of sides";

    CFormLogo* logo = Doc().AddNewLogo(0);
    logo->logoImage = Bitmap(Doc(), 40, 20);
    logo->logoImageKind = 1;
    logo->logoWidth = 40;
    logo->logoHeight = 20;
    logo->xPos = RotatePageDots(300);
    logo->yPos = RotatePageDots(200);
    logo->CalcBounds(Doc());
    const RECT logoRect = logo->objectRect;

    // A quarter turn onto the 1000 x 800 page: (x, y) goes to (1000 - y, x),
    // so a rectangle's top-left corner comes from its bottom-left one.
    RotatePageObjects(view_, Doc(), 1);
    EXPECT_EQ(image->objectRect.left, 1000 - (150 + ih));
    EXPECT_EQ(image->objectRect.top, 100);
    EXPECT_EQ(image->objectRect.right - image->objectRect.left, ih);
    EXPECT_EQ(image->objectRect.bottom - image->objectRect.top, iw);
    EXPECT_EQ(image->orientation, 1u);
    EXPECT_EQ(image->imageHolder->Width(), 6);

    EXPECT_EQ(logo->objectRect.left, 1000 - 220);
    EXPECT_EQ(logo->objectRect.top, 300);
    EXPECT_EQ(logo->objectRect.right, 1000 - 200);
    EXPECT_EQ(logo->objectRect.bottom, 340);
    EXPECT_EQ(logo->turnToDo, 1u);
    EXPECT_EQ(logo->logoWidth, 20);
    EXPECT_EQ(logo->logoImage->Width(), 20);

    // Three more quarter turns onto the 800 x 1000 page bring both back.
    SetPage(800, 1000);
    RotatePageObjects(view_, Doc(), 3);
    EXPECT_EQ(Dot(image->xPos), 100);
    EXPECT_EQ(Dot(image->yPos), 150);
    EXPECT_EQ(image->objectRect.right, imageRect.right);
    EXPECT_EQ(image->objectRect.bottom, imageRect.bottom);
    EXPECT_EQ(image->orientation, 0u);
    EXPECT_EQ(image->imageHolder->Width(), 8);

    EXPECT_EQ(Dot(logo->xPos), 300);
    EXPECT_EQ(Dot(logo->yPos), 200);
    EXPECT_EQ(logo->objectRect.right, logoRect.right);
    EXPECT_EQ(logo->objectRect.bottom, logoRect.bottom);
    EXPECT_EQ(logo->turnToDo, 0u);
    EXPECT_EQ(logo->logoWidth, 40);
    EXPECT_EQ(logo->logoImage->Width(), 40);
}

TEST_F(RotatePage, AnImageInABoxStaysAtItsPlaceInTheTurnedBox)
{
    // A 300 x 200 box at (100, 150) with a 4-dot border, and an 8 x 6
    // picture tied into its top-left corner.
    CFormBox* box = Doc().AddNewBox(0);
    box->x = RotatePageDots(100);
    box->y = RotatePageDots(150);
    box->width = RotatePageDots(300);
    box->height = RotatePageDots(200);
    box->borderWidth = 4;
    CFormImage* image = Doc().AddNewImage(0);
    image->imageKind = 1;
    image->imageHolder = Bitmap(Doc(), 8, 6);
    image->placement = 1;
    image->boxPosition = 0;
    for (uint16_t& inset : image->boxInsets)
        inset = 4;
    PlaceImageAt(Doc(), *image, 100 * 1000, 150 * 1000, 296, 196);
    const RECT before = image->objectRect;
    const CellArea cellBefore = PlacedCellArea(Doc(), *image);
    ASSERT_EQ(before.left - cellBefore.left, 4);
    ASSERT_EQ(before.top - cellBefore.top, 4);

    // A quarter turn: the box stands upright at (1000 - 350, 100); the
    // picture, turned, sits again 4 dots inside the box's top-left corner.
    RotatePageObjects(view_, Doc(), 1);
    ASSERT_EQ(Dot(box->x), 650);
    ASSERT_EQ(Dot(box->y), 100);
    const CellArea cell = PlacedCellArea(Doc(), *image);
    EXPECT_EQ(cell.right - cell.left, 196);
    EXPECT_EQ(cell.bottom - cell.top, 296);
    EXPECT_EQ(cell.left, 652);
    EXPECT_EQ(cell.top, 102);
    EXPECT_EQ(image->objectRect.left - cell.left, 4);
    EXPECT_EQ(image->objectRect.top - cell.top, 4);
    EXPECT_EQ(image->objectRect.right - image->objectRect.left, before.bottom - before.top);

    // Three more quarter turns bring box and picture back.
    SetPage(800, 1000);
    RotatePageObjects(view_, Doc(), 3);
    EXPECT_EQ(Dot(box->x), 100);
    EXPECT_EQ(image->objectRect.left, before.left);
    EXPECT_EQ(image->objectRect.top, before.top);
    EXPECT_EQ(image->objectRect.right, before.right);
    EXPECT_EQ(image->objectRect.bottom, before.bottom);
}

// A text placed in a page cell: the cell turns with the page and the text
// sits again at its position code inside it.
TEST_F(RotatePage, ATextInAPageCellKeepsItsPlaceInTheTurnedCell)
{
    CFormText* text = Doc().AddNewText(0);
    text_data_record run;
    InitTextDataRecord(run, u"Hello");
    text->runs.Add(run);
    text->frameKind = kAttachCell;
    text->value79 = 0;
    for (uint16_t& border : text->further)
        border = 4;
    text->further[3] = 8;  // a thicker bottom border turns to the left
    PlaceTextAt(Doc(), *text, 100 * 1000, 150 * 1000, 0, 296, 194);
    const CellArea before = PlacedCellArea(Doc(), *text);

    RotatePageObjects(view_, Doc(), 1);
    const CellArea cell = PlacedCellArea(Doc(), *text);
    // The inner area (102, 152)-(398, 346) goes to (1000 - 346, 102).
    EXPECT_EQ(cell.left, 1000 - before.bottom);
    EXPECT_EQ(cell.top, before.left);
    EXPECT_EQ(cell.right - cell.left, 194);
    EXPECT_EQ(cell.bottom - cell.top, 296);
    EXPECT_EQ(text->further[0], 8);
    // Measured without fonts the text is a point; the turn alone would
    // have taken it near the cell's right edge.
    EXPECT_EQ(text->displayRect.left - cell.left, 4);
    EXPECT_EQ(text->displayRect.top - cell.top, 4);

    SetPage(800, 1000);
    RotatePageObjects(view_, Doc(), 3);
    const CellArea back = PlacedCellArea(Doc(), *text);
    EXPECT_EQ(back.left, before.left);
    EXPECT_EQ(back.top, before.top);
    EXPECT_EQ(back.right, before.right);
    EXPECT_EQ(text->further[3], 8);
}

}  // namespace
