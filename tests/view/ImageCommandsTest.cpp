// The ribbon's scale field on images (by their resolution) and on 2-D
// barcodes, and the Fit to Box state.

#include <gtest/gtest.h>

#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "platform/imaging/ImageResult.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Each test selects one object on a page of 3000 x 3000 dots (lengths are kept in thousandths of a
// dot), then either sends a scale through the placement code or asks a ribbon command for its
// state. ImageAt or the test itself sets both the selected object and its kind.
class ImageCommands : public ModelFixture {
protected:
    ImageCommands()
    {
        Doc().PageSetup.pageWidth = At(3000 * 1000);
        Doc().PageSetup.pageHeight = At(3000 * 1000);
        view_.SetDocument(&Doc());
        // Each reading of the undo clock is 5000 later than the last, so no result depends on how
        // fast the test runs.
        view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
    }
    void Scale(double value) { view_.placement.ApplyImageScale(value); }
    CFormImage& ImageAt(int dpi)
    {
        // Every call adds another image of 30 x 30 pixels and moves the selection to it; earlier
        // ones stay in the document.
        CFormImage* image = Doc().AddNewImage(0);
        image->imageKind = 1;
        image->imageHolder = std::make_unique<CImageSuper>(&Doc());
        EXPECT_EQ(image->imageHolder->bitmap.Create(30, 30, 24), platform::kImageSuccess);
        image->imageHolder->xResolution = dpi;
        image->imageHolder->yResolution = dpi;
        view_.selectedObject = image;
        view_.selectedKind = KindImage;
        return *image;
    }
    CDravikView view_;
};

TEST_F(ImageCommands, ScaleIsStoredPerMilleByTheImagesResolution)
{
    // 150 percent is 1500 per mille at 300 dpi. At 150 dpi a pixel covers two dots, so the same
    // entry is stored as 3000.
    const std::pair<int, int> cases[] = {{300, 1500}, {150, 3000}};
    for (const auto& [dpi, stored] : cases) {
        CFormImage& image = ImageAt(dpi);
        Scale(150);
        EXPECT_EQ(image.xScale, stored) << dpi;
        EXPECT_EQ(image.yScale, stored) << dpi;
    }
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ImageCommands, AFittedImageKeepsItsScaleAndTheFieldIsOff)
{
    CFormImage& image = ImageAt(300);
    image.fitToFrame = 1;
    Scale(150);
    // 1000 per mille is the untouched full size; a stored 150 percent would read 1500 here.
    EXPECT_EQ(image.xScale, 1000);
    CCmdUI scale(ID_FORMAT_IMAGESCALE);
    scale.DoUpdate(view_, true);
    EXPECT_FALSE(scale.IsEnabled());
    CCmdUI fit(ID_FORMAT_SCALETOBOX);
    fit.DoUpdate(view_, true);
    EXPECT_EQ(fit.GetCheck(), 1);
}

TEST_F(ImageCommands, AnImageInABoxStaysCentredInItAtItsNewScale)
{
    CFormImage& image = ImageAt(300);
    image.placement = 1;
    image.boxPosition = 4;
    image.frameSizeX = At(100 * 1000);
    image.frameSizeY = At(100 * 1000);
    // The box runs from 100 to 400 dots, which puts its centre at 100 + 300 / 2 = 250. At 200
    // percent the 30 pixels take 60 dots, so the image starts at 250 - 30 = 220.
    image.fitWidth = 300;
    image.fitHeight = 300;
    Scale(200);
    EXPECT_EQ(image.objectRect.right - image.objectRect.left, 60);
    EXPECT_EQ(image.objectRect.left, 220) << "the box's centre is 250";
    EXPECT_EQ(image.objectRect.top, 220);
}

TEST_F(ImageCommands, AQrCodeTakesTheWholeNumber)
{
    CFormText* text = Doc().AddNewText(0);
    text->qrCode = 1;
    view_.selectedObject = text;
    view_.selectedKind = KindText;
    CCmdUI scale(ID_FORMAT_IMAGESCALE);
    scale.DoUpdate(view_, true);
    EXPECT_TRUE(scale.IsEnabled());
    Scale(150);
    // Unlike an image's scale, the barcode's is neither multiplied by ten nor corrected for
    // resolution.
    EXPECT_EQ(text->qrScale, 150);
    // The same text stays selected, so only the cleared barcode flag can turn the field off.
    text->qrCode = 0;
    CCmdUI plain(ID_FORMAT_IMAGESCALE);
    plain.DoUpdate(view_, true);
    EXPECT_FALSE(plain.IsEnabled());
}

}  // namespace
