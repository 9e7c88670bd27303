// Images finding and loading their files, their holders, scale and turns,
// and their drawing on the design view.

#include <gtest/gtest.h>

#include <memory>

#include "model/DocColorSlots.h"
#include "model/CImageSuper.h"
#include "model/ImageLoading.h"
#include "model/ModelFixture.h"
#include "platform/files/FileSystem.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CView.h"

namespace {

// The pixels are never set, as the tests depend on size and resolution. Both axes get the same
// resolution.
platform::RasterImage Sample(int width, int height, int dpi)
{
    platform::RasterImage image;
    image.Create(width, height, 24);
    image.SetXResolution(dpi);
    image.SetYResolution(dpi);
    return image;
}

// Runs image objects against real files in a temporary Images folder and a surface that records
// drawing calls, so that a test can count and measure them.
class ImageObject : public ModelFixture {
protected:
    ImageObject() : surface_(std::make_shared<platform::RecordingSurface>()), dc_(surface_)
    {
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(platform::CreateFolders(WidePath("Images")));
    }

    void WriteImage(const std::string& name, int width, int height, int dpi)
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on and then fails
        // at its own load.
        ASSERT_EQ(platform::SaveImageFile(Sample(width, height, dpi), WidePath("Images/" + name),
                                          platform::kFormatBmp),
                  platform::kImageSuccess);
    }

    CFormImage& NewImage()
    {
        CFormImage* image = Doc().AddNewImage(0);
        image->imageKind = 1;
        return *image;
    }

    // Returns copies of the matching calls, so a result stays valid after the surface is cleared
    // for the next drawing.
    std::vector<platform::DrawCall> Calls(platform::DrawKind kind) const
    {
        std::vector<platform::DrawCall> found;
        for (const auto& call : surface_->Calls())
            if (call.kind == kind)
                found.push_back(call);
        return found;
    }

    // Declared before dc_, which is constructed from it; members are initialised in the order of
    // declaration.
    std::shared_ptr<platform::RecordingSurface> surface_;
    CDC dc_;
};

TEST_F(ImageObject, LoadsItsFileFromTheImagesFolderAtItsNaturalScale)
{
    WriteImage("pic.bmp", 1200, 600, 600);
    CFormImage& image = NewImage();
    image.xPos = value_unit::Resolved(5000, UnitInch);
    CString path = u"pic.bmp";
    // The path goes in as a bare name and comes back as the full path of the file that was found.
    ASSERT_EQ(image.LoadImageFile(Doc(), 0, path), 1);
    ASSERT_NE(image.imageHolder, nullptr);
    EXPECT_EQ(path, WidePath("Images/pic.bmp"));
    EXPECT_EQ(image.pixelWidth, 1200);
    EXPECT_EQ(image.pixelHeight, 600);
    EXPECT_EQ(image.resolution, 600);
    // Scales are in thousandths. 600 pixels to the inch shown at 300 dots gives 500, so 1200
    // pixels take up 600 dots.
    EXPECT_EQ(image.xScale, 500);
    EXPECT_EQ(image.yScale, 500);
    EXPECT_EQ(image.imageWord15, 4u);
    EXPECT_TRUE(image.xPos.IsResolved());
    // Loading moves the image back to 0; the 5000 set above shows that the value was really
    // written.
    EXPECT_EQ(image.xPos.value, 0);
}

TEST_F(ImageObject, NamesWithBlanksLoadWithAMessageAndNamesLeavingTheFoldersDoNot)
{
    WriteImage("pic.bmp", 4, 4, 300);
    CFormImage& image = NewImage();
    CString path = u" pic.bmp";
    ASSERT_EQ(image.LoadImageFile(Doc(), 0, path), 1);
    EXPECT_EQ(path, WidePath("Images/pic.bmp"));
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{10066});

    // This path leads to the file that exists, but by leaving the folder, so it is refused. The
    // holder from the first load is dropped as well.
    CString outside = u"../Images/pic.bmp";
    EXPECT_EQ(image.LoadImageFile(Doc(), 0, outside), 0);
    EXPECT_EQ(image.imageHolder, nullptr);
    // The shown ids add up over the test, so the first message is still in front.
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{10066, 10032}));
}

TEST_F(ImageObject, AFailedAttachRemovesTheImageItself)
{
    CFormImage& first = NewImage();
    // The failing image is the middle one of three, so removing the first or last by mistake would
    // show. After the failed call its pointer must not be used, since the object has left the
    // list.
    CFormImage* image = Doc().AddNewImage(0);
    CFormImage& last = NewImage();
    EXPECT_EQ(Doc().AttachImageFile(image, u"missing.png", 19, 0, false), nullptr);
    ASSERT_EQ(Doc().ListOf<CFormImage>().GetCount(), 2);
    EXPECT_EQ(Doc().ListOf<CFormImage>().Objects()[0], &first);
    EXPECT_EQ(Doc().ListOf<CFormImage>().Objects()[1], &last);

    WriteImage("pic.bmp", 4, 4, 300);
    CFormImage* good = Doc().AddNewImage(0);
    EXPECT_EQ(Doc().AttachImageFile(good, u"pic.bmp", 1, 0, false), good);
    // The object keeps the name as it was given, without the folder it was found in.
    EXPECT_EQ(good->placedFileName, u"pic.bmp");
    EXPECT_NE(good->imageHolder, nullptr);
    EXPECT_EQ(Doc().AttachImageFile(nullptr, u"pic.bmp", 1, 0, false), nullptr);
}

// A new holder takes the document's ink (the colour table's third colour)
// for its one-colour conversions; black in a one-colour document or without
// a view. The holder keeps it with red and blue exchanged.
TEST_F(ImageObject, HoldersTakeTheDocumentsInkWhileAViewShowsIt)
{
    WriteImage("pic.bmp", 4, 4, 300);
    Doc().ColourSettings.colorMode = kColorModeFull;
    CreateDocColorSlot(Doc(), RGB(200, 30, 10), 0, false);
    struct Case {
        const char* what;
        bool view;
        int mode;
        COLORREF ink;
    } const cases[] = {
        {"the ink", true, kColorModeFull, RGB(10, 30, 200)},
        {"no view", false, kColorModeFull, 0},
        {"one colour", true, kColorModeMonochrome, 0},
    };
    // The document keeps a pointer to this local view. It is cleared at the end because the
    // document belongs to the fixture and outlives the view.
    CView view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Doc().SetFirstView(c.view ? &view : nullptr);
        Doc().ColourSettings.colorMode = c.mode;
        // The holder is made after the view and colour mode are set, because it picks its ink when
        // it is created.
        const std::unique_ptr<CImageSuper> holder = CreateImageHolder(Doc(), WidePath("Images/pic.bmp"), 0, 0, 0);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->inkColour, c.ink);
    }
    Doc().SetFirstView(nullptr);
}

TEST_F(ImageObject, HoldersAreClonedOnlyForTheirKinds)
{
    auto source = std::make_unique<CImageSuper>(&Doc());
    source->TakeBitmap(Sample(3, 2, 300));
    // Starts at a value that neither call returns, so both results, 19 and then 0, must have been
    // written.
    int32_t kind = 9;
    std::unique_ptr<CImageSuper> out;
    EXPECT_NE(Doc().CloneImageHolder(kind, out, 19, source.get()), 0);
    ASSERT_NE(out, nullptr);
    EXPECT_NE(out.get(), source.get());
    EXPECT_EQ(kind, 19);
    // Kind 6 has no holder: the call returns 0, resets the kind and also empties the holder left
    // by the previous call.
    EXPECT_EQ(Doc().CloneImageHolder(kind, out, 6, source.get()), 0);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(out, nullptr);

    // A copied image owns a copy of the picture.
    CFormImage& image = NewImage();
    image.imageKind = 20;
    // The move leaves source empty; from here on the image owns the picture.
    image.imageHolder = std::move(source);
    // The holder is a unique pointer, so copying the image has to clone it. The checks want
    // another object with the same bitmap.
    const CFormImage copy = image;
    ASSERT_NE(copy.imageHolder, nullptr);
    EXPECT_NE(copy.imageHolder.get(), image.imageHolder.get());
    EXPECT_TRUE(copy.imageHolder->bitmap.SameAs(image.imageHolder->bitmap));
    EXPECT_EQ(copy.imageKind, 20);
}

TEST_F(ImageObject, LoadingForAKindWithoutHolderStillSetsTheWord)
{
    int32_t kind = 6;
    std::unique_ptr<CImageSuper> holder;
    // Width and height start at 7, so that the 0 afterwards shows it was set by the call.
    uint16_t width = 7;
    uint16_t height = 7;
    uint32_t word = 0;
    EXPECT_EQ(LoadImageForKind(Doc(), ImageHandle{kind, holder}, WidePath("x.img"), 0, width, height, 0, 0, word),
              0);
    EXPECT_EQ(word, 4u);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(ImageKindName(20), u"PCL");
    EXPECT_EQ(ImageKindName(23), u"");
}

TEST_F(ImageObject, QuarterTurnsScaleStepsAndGrids)
{
    CFormImage& image = NewImage();
    image.imageHolder = std::make_unique<CImageSuper>(&Doc());
    image.imageHolder->TakeBitmap(Sample(8, 4, 300));
    image.pixelWidth = 8;
    image.pixelHeight = 4;
    // An image already turned by 15 degrees ignores the quarter turn, and its orientation stays 0.
    image.rotationDegrees = 15;
    image.TurnToAngle(90);
    EXPECT_EQ(image.orientation, 0u);
    image.rotationDegrees = 0;
    image.TurnToAngle(90);
    // A quarter turn exchanges the sides, 8 x 4 becoming 4 x 8, in the object's fields and in the
    // holder's bitmap alike.
    EXPECT_EQ(image.orientation, 1u);
    EXPECT_EQ(image.pixelWidth, 4);
    EXPECT_EQ(image.imageHolder->Width(), 4);
    // From 90 to 270 degrees is a half turn, so the width stays 4. Turning by the full 270 instead
    // would bring back 8.
    image.TurnToAngle(270);
    EXPECT_EQ(image.pixelWidth, 4);
    EXPECT_EQ(image.imageHolder->Width(), 4);

    // Steps down never wrap below the least scale.
    image.xScale = image.yScale = 3;
    // One step down from 3 would pass below the least scale, so it stops at 1. A step of 0 goes
    // back to 1000, the full size, and clears the custom mark.
    image.StepScale(Doc(), -1);
    EXPECT_EQ(image.xScale, 1);
    EXPECT_EQ(image.customScale, 1);
    image.StepScale(Doc(), 0);
    EXPECT_EQ(image.xScale, 1000);
    EXPECT_EQ(image.customScale, 0);

    EXPECT_TRUE(image.SetScale(2000));
    EXPECT_EQ(image.yScale, 2000);
    EXPECT_EQ(image.customScale, 1);
    // A scale this large is refused with false instead of being stored.
    EXPECT_FALSE(image.SetScale(60000));

    // Values in other units stay as they are.
    image.xPos = value_unit::Resolved(12345, UnitInch);
    image.ChangeGrid(Doc(), 0);
    EXPECT_EQ(image.xPos.value, 12345);
}

TEST_F(ImageObject, DrawsThePictureScaledAndCroppedWithItsBorder)
{
    CFormImage& image = NewImage();
    image.imageHolder = std::make_unique<CImageSuper>(&Doc());
    image.imageHolder->TakeBitmap(Sample(1200, 600, 600));
    image.resolution = 600;
    image.xScale = image.yScale = 500;
    image.keepAspect = 1;
    // 600 x 300 dots is just what 1200 x 600 pixels need at scale 500, so the blit must fill the
    // rectangle, shifted by the grid origin.
    image.objectRect = RECT{100, 50, 700, 350};
    ASSERT_EQ(image.DrawOnView(dc_, Doc(), nullptr), 1);
    auto blits = Calls(platform::DrawKind::Blit);
    ASSERT_EQ(blits.size(), 1u);
    const int left = 100 + Doc().GridOriginDotsX;
    const int top = 50 + Doc().GridOriginDotsY;
    EXPECT_EQ(blits[0].rect, CRect(left, top, left + 600, top + 300));
    EXPECT_TRUE(Calls(platform::DrawKind::Rectangle).empty());

    surface_->Clear();
    image.borderThickness = 4;
    // 300 + 300 dots use up the whole width of 600. No picture is drawn, but the border still is,
    // as lines or as a rectangle.
    image.cropMargins = RECT{300, 0, 300, 0};  // the margins reach the width
    ASSERT_EQ(image.DrawOnView(dc_, Doc(), nullptr), 1);
    EXPECT_TRUE(Calls(platform::DrawKind::Blit).empty());
    EXPECT_FALSE(Calls(platform::DrawKind::Polyline).empty() && Calls(platform::DrawKind::Rectangle).empty());

    surface_->Clear();
    // 10 + 20 dots leave 570 of the width, so the picture is drawn again, now with a clip that
    // hides the margins.
    image.cropMargins = RECT{10, 0, 20, 0};
    ASSERT_EQ(image.DrawOnView(dc_, Doc(), nullptr), 1);
    blits = Calls(platform::DrawKind::Blit);
    ASSERT_EQ(blits.size(), 1u);
    ASSERT_TRUE(blits[0].clip.has_value());
}

TEST_F(ImageObject, PlaceholderNamesTheMissingFile)
{
    CFormImage& image = NewImage();
    image.displayRect = RECT{0, 0, 100, 100};
    image.fileName = u"/x/shown.png";
    image.DrawPlaceholder(dc_, Doc());
    ASSERT_NE(image.imageHolder, nullptr);
    // The placeholder makes a holder of its own with a fixed size of 500 x 250, whatever the
    // display rectangle, here 100 x 100.
    EXPECT_EQ(image.imageHolder->Width(), 500);
    EXPECT_EQ(image.imageHolder->Height(), 250);
}

}  // namespace

namespace {

TEST_F(ImageObject, ALogoTheResourceSetLacksIsRemovedItselfAndNoted)
{
    CFormLogo* first = Doc().AddNewLogo(0);
    // As with images, the failing logo stands between two others, so that the removal is seen to
    // hit the right object.
    CFormLogo* logo = Doc().AddNewLogo(0);
    CFormLogo* last = Doc().AddNewLogo(0);
    EXPECT_EQ(Doc().AttachLogoFile(logo, u"", u"ACME.LGO", 2, 0, false), nullptr);
    ASSERT_EQ(Doc().ListOf<CFormLogo>().GetCount(), 2);
    EXPECT_EQ(Doc().ListOf<CFormLogo>().Objects()[0], first);
    EXPECT_EQ(Doc().ListOf<CFormLogo>().Objects()[1], last);
    ASSERT_EQ(Doc().MissingResources.GetSize(), 1);
    // The missing resource is noted without its extension, from a fixed-length field, together
    // with the kind passed to the call.
    EXPECT_EQ(platform::FieldText(Doc().MissingResources[0].name), u"ACME");
    EXPECT_EQ(Doc().MissingResources[0].kind, 2);
    EXPECT_EQ(Doc().AttachLogoFile(nullptr, u"", u"ACME.LGO", 2, 0, false), nullptr);
    // With both names empty there is nothing to look up, so the logo is returned and kept.
    EXPECT_EQ(Doc().AttachLogoFile(first, u"", u"", 2, 0, false), first);
}

}  // namespace
