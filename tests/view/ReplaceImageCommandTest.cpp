// Replace Image on the selected image: the Edit Image Files dialog's new
// file keeps the picture's place and its size on the page, a turn and the
// crop at the page boundary follow the dialog, and Cancel changes nothing.

#include <gtest/gtest.h>

#include <filesystem>

#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/imaging/RasterImage.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/SelectionColoursFixture.h"
#include "view/ViewClipboard.h"
#include "view/ui/CEditImageFiles.h"

namespace {

using EIF = CEditImageFiles;
using platform::DialogDriver;

// Replaces the picture of one selected image through the Edit Image Files dialog and checks its
// place, scale, turn, crop and undo. The fixture writes real bitmaps into the Images folder beside
// the document, loads one, places it at (300, 400) dots and selects it. A dialog script is queued
// before the command is sent, because the command runs the dialog before it returns. The last two
// tests use no dialog: one makes a view from its run-time class, the other copies and pastes the
// image.
class ReplaceImageCommand : public FormatCommands {
protected:
    ReplaceImageCommand() : session_(ui_)
    {
        Doc().DocumentPath = WidePath("page.dtd");
        std::filesystem::create_directories(Path("Images"));
        WritePicture("old.bmp", 300, 150, 300);
        image_ = Doc().AddNewImage(0);
        image_->fileName = u"old.bmp";
        image_->printFileName = u"old.bmp";
        image_->imageName = u"old";
        image_->imageKind = ImageKindFromExtension(u"bmp");
        CString path = image_->fileName;
        EXPECT_EQ(image_->LoadImageFile(Doc(), 0, path), 1);
        image_->xPos = Dots(300);
        image_->yPos = Dots(400);
        // The bounds follow from the picture and its position, so both have to be set before this.
        image_->CalcBounds(Doc());
        image_->NormalizeBounds(Doc());
        Select(image_, KindImage);
        // Cleared last, so that the steps above cannot count as a change when the Cancel test
        // looks at the flag.
        Doc().SetModifiedFlag(false);
    }

    // ASSERT_EQ returns from the function it stands in, which is why this returns void. A failed
    // save ends this helper only; the calling test goes on and is marked as failed.
    void WritePicture(const std::string& name, int width, int height, int dpi)
    {
        platform::RasterImage picture;
        picture.Create(width, height, 24);
        picture.SetXResolution(dpi);
        picture.SetYResolution(dpi);
        ASSERT_EQ(platform::SaveImageFile(picture, WidePath("Images/" + name), platform::kFormatBmp),
                  platform::kImageSuccess);
    }

    // Declared before the session, which is built on it: members are destroyed in reverse order,
    // so the host outlives the session.
    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    CFormImage* image_ = nullptr;
};

TEST_F(ReplaceImageCommand, IsOfferedForAnImageWithoutConditionsAndCancelChangesNothing)
{
    ui_.OnDialog(EIF::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(EIF::kFileName), u"old.bmp");
        EXPECT_FALSE(d.IsVisible(EIF::kPrintFileName)) << "a static image has no print file row";
        EXPECT_FALSE(d.IsEnabled(EIF::kCrop)) << "the picture fits the page";
        d.Click(IDCANCEL);
    });
    Command(ID_REPLACE_IMAGE);
    EXPECT_EQ(image_->fileName, u"old.bmp");
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(Doc().IsModified());

    image_->hasConditions = 1;
    // A single condition is enough to switch the command off, even though the image is still
    // selected.
    image_->conditions.Add(image_condition{});
    CCmdUI state(ID_REPLACE_IMAGE);
    state.DoUpdate(view_, true);
    EXPECT_FALSE(state.IsEnabled());
}

TEST_F(ReplaceImageCommand, ANewFileKeepsThePlaceAndTheSizePerPixelAndTakesTheTurn)
{
    WritePicture("new.bmp", 600, 300, 150);
    ui_.OnDialog(EIF::IDD, [](DialogDriver& d) {
        d.Type(EIF::kFileName, u"new.bmp").Select(EIF::kRotation, 1).Click(IDOK);
    });
    Command(ID_REPLACE_IMAGE);
    EXPECT_EQ(image_->fileName, u"new.bmp");
    EXPECT_EQ(image_->imageName, u"new");
    EXPECT_EQ(ResolveValueUnitDots(Doc(), image_->xPos), 300);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), image_->yPos), 400);
    // At 150 dpi a pixel is two 300-dpi dots: the scale carries that over.
    EXPECT_EQ(image_->xScale, 2000);
    // A scale of 1000 is one dot to a pixel, as 10000 is ten in the crop test: 300 / 150 x 1000 =
    // 2000.
    EXPECT_EQ(image_->yScale, 2000);
    EXPECT_EQ(image_->orientation, 1u);
    ASSERT_TRUE(image_->imageHolder);
    // The file is 600 by 300 pixels, so a width of 300 is its former height.
    EXPECT_EQ(image_->imageHolder->Width(), 300) << "the picture is turned a quarter";
    EXPECT_TRUE(Doc().IsModified());
    ASSERT_TRUE(CanUndo());
    // The result is read from the document's list and not through image_, so the check does not
    // depend on undo keeping the same object.
    view_.undo.OnEditUndo();
    EXPECT_EQ(Doc().ListOf<CFormImage>().Objects().front()->fileName, u"old.bmp");
}

TEST_F(ReplaceImageCommand, AnotherPageOfATurnedImageIsTurnedAsWhole)
{
    image_->orientation = 1;
    // The held picture is turned by hand to match the orientation set above; 9000 is the quarter
    // turn, which makes the 300 by 150 picture 150 wide.
    image_->imageHolder->RotateByAngle(9000);
    ui_.OnDialog(EIF::IDD, [](DialogDriver& d) { d.Select(EIF::kRotation, 2).Click(IDOK); });
    Command(ID_REPLACE_IMAGE);
    EXPECT_EQ(image_->orientation, 2u);
    ASSERT_TRUE(image_->imageHolder);
    // The half turn has to start from the file's upright picture. Two more quarters on top of the
    // one already made would leave it 150 wide.
    EXPECT_EQ(image_->imageHolder->Width(), 300) << "half a turn keeps the reloaded picture's width";
}

TEST_F(ReplaceImageCommand, CropAtThePageBoundaryKeepsThePagesShareOfALargePicture)
{
    // 301 pixels at ten dots each: 3010 dots on a page 2550 wide and 3300 high.
    WritePicture("big.bmp", 301, 301, 300);
    image_->fileName = u"big.bmp";
    CString path = image_->fileName;
    ASSERT_EQ(image_->LoadImageFile(Doc(), 0, path), 1);
    image_->xScale = image_->yScale = 10000;
    image_->CalcBounds(Doc());
    ui_.OnDialog(EIF::IDD, [](DialogDriver& d) {
        EXPECT_TRUE(d.IsEnabled(EIF::kCrop));
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(EIF::kCrop), 0);
        d.Check(EIF::kCrop).Click(IDOK);
    });
    Command(ID_REPLACE_IMAGE);
    // Half of the 460 dots too many on each side, 23 pixels; the height fits.
    EXPECT_EQ(image_->cropMargins.left, 23);
    // Margins count picture pixels, not dots: 3010 - 2550 = 460, which is 230 a side, and 230 / 10
    // = 23.
    EXPECT_EQ(image_->cropMargins.right, 23);
    EXPECT_EQ(image_->cropMargins.top, 0);
    EXPECT_EQ(image_->cropMargins.bottom, 0);
    // The crop takes pixels away at the sides; the size of those that remain must not change.
    EXPECT_EQ(image_->xScale, 10000);

    ui_.OnDialog(EIF::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(EIF::kCrop), 1) << "the stored crop is the page boundary";
        d.Check(EIF::kCrop, false).Click(IDOK);
    });
    Command(ID_REPLACE_IMAGE);
    EXPECT_EQ(image_->cropMargins.left, 0);
    EXPECT_EQ(image_->cropMargins.right, 0);
}

TEST_F(ReplaceImageCommand, ABackgroundImageTakesItsPrintFileAndKeepsItsTurn)
{
    WritePicture("print.bmp", 300, 150, 300);
    image_->inBackground = 1;
    ui_.OnDialog(EIF::IDD, [](DialogDriver& d) {
        EXPECT_TRUE(d.IsVisible(EIF::kPrintFileName));
        // The tick for using the same file is taken off first, so that the print file can have a
        // name of its own.
        d.Check(EIF::kPrintSame, false).Type(EIF::kPrintFileName, u"print.bmp");
        d.Select(EIF::kRotation, 2).Click(IDOK);
    });
    Command(ID_REPLACE_IMAGE);
    EXPECT_EQ(image_->printFileName, u"print.bmp");
    EXPECT_EQ(image_->fileName, u"old.bmp");
    EXPECT_EQ(image_->orientation, 0u) << "a background image's turn belongs to its form";
}

}  // namespace

namespace {

TEST(DesignViewRunTimeClass, MakesADesignView)
{
    const CRuntimeClass* viewClass = RUNTIME_CLASS(CDravikView);
    // The object is made from the run-time class alone, without a constructor call that names the
    // view, so the class check below tells whether the right type came out.
    const std::unique_ptr<CObject> made = viewClass->CreateObject();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDravikView)));
}

// A pasted image shows its picture: a copy of the clipboard's, or its file
// loaded again when the clipboard holds none.
TEST_F(ReplaceImageCommand, APastedImageShowsItsPicture)
{
    for (const bool clipboardHoldsPicture : {true, false}) {
        SCOPED_TRACE(clipboardHoldsPicture ? "copied picture" : "file loaded again");
        // Selected anew in each pass, so that the original is copied again whatever the last paste
        // left selected.
        Select(image_, KindImage);
        view_.clipboard.OnEditCopy();
        ObjectClipboard& clip = window_.m_ObjectClipboard;
        ASSERT_TRUE(clip.slots[KindImage]);
        if (!clipboardHoldsPicture)
            static_cast<CFormImage&>(*clip.slots[KindImage]).imageHolder.reset();
        // Counted in each pass, because the first pass leaves its pasted image in the document.
        const int before = Doc().ListOf<CFormImage>().GetCount();
        view_.clipboard.OnEditPaste();
        ASSERT_EQ(Doc().ListOf<CFormImage>().GetCount(), before + 1);
        const CFormImage* pasted = Doc().ListOf<CFormImage>().Objects().back();
        ASSERT_NE(pasted, image_);
        ASSERT_TRUE(pasted->imageHolder);
        EXPECT_EQ(pasted->GetScaledPixelSize().cx, image_->GetScaledPixelSize().cx);
    }
}

}  // namespace
