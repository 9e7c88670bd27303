// The Rotate/Flip dialogs driven headless: what they show for the
// selection and what their answers do to it.

#include <gtest/gtest.h>

#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "platform/imaging/ImageResult.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "view/ui/CRotateFlip.h"
#include "view/ui/CRotateFlipImage.h"

namespace {

using platform::DialogDriver;
using RF = CRotateFlip;
using RFI = CRotateFlipImage;

// Two ways into the dialogs are covered: direct ones that construct a dialog and read its mode,
// angle or degrees after DoModal, and ones that go through the view, where a selected object must
// come out turned, flipped and the document modified. In both, the script is queued with OnDialog
// before the dialog opens. The view tests set selectedObject and selectedKind together, since the
// pair decides which dialog appears and what it allows. A text gets the plain dialog and an image
// gets the one with free degrees.
class RotateFlipDialogs : public ModelFixture {
protected:
    RotateFlipDialogs() : session_(ui_)
    {
        Doc().PageSetup.pageWidth = At(3000 * 1000);
        Doc().PageSetup.pageHeight = At(3000 * 1000);
        view_.SetDocument(&Doc());
        // Every reading of the undo clock is 5000 later than the one before, so the tests don't
        // depend on real time.
        view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
    }
    CFormImage& PixelImage()
    {
        CFormImage* image = Doc().AddNewImage(0);
        image->imageKind = 1;
        image->fileName = u"/no/such/folder/photo.bmp";
        image->frameWidth = 80;
        image->frameHeight = 60;
        // The pixels are created in memory because the file name points nowhere. At 8 by 6 the
        // sides differ, so a quarter turn shows in the holder's size.
        image->imageHolder = std::make_unique<CImageSuper>(&Doc());
        EXPECT_EQ(image->imageHolder->bitmap.Create(8, 6, 24), platform::kImageSuccess);
        return *image;
    }

    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    CDravikView view_;
};

TEST_F(RotateFlipDialogs, APlainTextCannotBeFlippedAndTurnsByTheChosenAngle)
{
    CFormText* text = Doc().AddNewText(0);
    view_.selectedObject = text;
    view_.selectedKind = KindText;
    bool flipsOff = false;
    bool anglesOn = false;
    ui_.OnDialog(RF::IDD, [&](DialogDriver& d) {
        flipsOff = !d.IsEnabled(RF::kFlipHorizontal) && !d.IsEnabled(RF::kFlipVertical);
        anglesOn = d.IsEnabled(RF::kAngle180);
        d.Click(RF::kAngle180).Click(IDOK);
    });
    view_.OnCmdMsg(ID_RESET_ROTATION, 0, nullptr);  // nothing to reset: the dialog
    EXPECT_TRUE(flipsOff);
    EXPECT_TRUE(anglesOn);
    // The orientation counts quarter turns, so the 180 degree radio stores 2.
    EXPECT_EQ(text->fontOrientation, 2);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(RotateFlipDialogs, FlipRadiosTakeTheAnglesAwayAndRotateGivesThemBack)
{
    CRotateFlip dialog;
    // Mode 0 opens the dialog on a flip, which is why the angle radios start out disabled even
    // though an angle is set.
    dialog.mode = 0;
    dialog.angle = 1;
    ui_.OnDialog(RF::IDD, [&](DialogDriver& d) {
        EXPECT_FALSE(d.IsEnabled(RF::kAngle0));
        d.Click(RF::kRotate);
        EXPECT_TRUE(d.IsEnabled(RF::kAngle0));
        d.Click(RF::kFlipVertical);
        EXPECT_FALSE(d.IsEnabled(RF::kAngle270));
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.mode, 1);
    // Choosing a flip only disables the angles: the angle given before DoModal comes back
    // unchanged beside the new mode.
    EXPECT_EQ(dialog.angle, 1);
}

TEST_F(RotateFlipDialogs, DegreesAbove359WrapAndCancelAsksOnlyAfterAChange)
{
    CRotateFlipImage dialog(&Doc());
    dialog.angle = 0;
    ui_.OnDialog(RFI::IDD, [&](DialogDriver& d) {
        EXPECT_FALSE(d.IsEnabled(RFI::kDegrees));
        d.Click(RFI::kCustom).Type(RFI::kDegrees, u"450");
        // 450 is reduced by a full turn to 90 in the edit itself, before OK is pressed.
        EXPECT_EQ(d.Text(RFI::kDegrees), u"90");
        d.Click(IDCANCEL);  // asks: No keeps the dialog
        d.Click(IDOK);
    });
    // The No answers the question raised by Cancel, so the same script can go on to press OK.
    ui_.AnswerMessageBox(IDNO);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.angle, RFI::kCustomAngle);
    EXPECT_EQ(dialog.degreesText, u"90");
    EXPECT_TRUE(dialog.Changed());

    CRotateFlipImage untouched(&Doc());
    ui_.OnDialog(RFI::IDD, [](DialogDriver& d) { d.Click(IDCANCEL); });
    EXPECT_EQ(untouched.DoModal(), IDCANCEL);
    // The host's count covers both dialogs. The one box came from the changed dialog, so the
    // untouched one closed without asking.
    EXPECT_EQ(ui_.MessageBoxes().size(), 1u);
}

TEST_F(RotateFlipDialogs, AnImageTurnedToACustomAngleKeepsItAndItsHolderTurns)
{
    CFormImage& image = PixelImage();
    view_.selectedObject = &image;
    view_.selectedKind = KindImage;
    ui_.OnDialog(RFI::IDD, [&](DialogDriver& d) {
        EXPECT_EQ(d.Text(RFI::kFileName), u"photo.bmp");
        d.Click(RFI::kCustom).Type(RFI::kDegrees, u"90").Click(IDOK);
    });
    view_.turns.OnRotateFlipDialog();
    // The angle is stored on the image as degrees and the loaded pixels are turned as well: 8 by 6
    // becomes 6 by 8.
    EXPECT_EQ(image.rotationDegrees, 90);
    EXPECT_EQ(image.imageHolder->Width(), 6);
    EXPECT_EQ(image.imageHolder->Height(), 8);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(RotateFlipDialogs, AnImageFlippedThroughTheDialogIsMirrored)
{
    CFormImage& image = PixelImage();
    view_.selectedObject = &image;
    view_.selectedKind = KindImage;
    ui_.OnDialog(RFI::IDD, [](DialogDriver& d) { d.Click(RFI::kFlipHorizontal).Click(IDOK); });
    view_.turns.OnRotateFlipDialog();
    EXPECT_EQ(image.mirrored, 1);
    // A flip is recorded in mirrored alone and leaves the orientation at 0.
    EXPECT_EQ(image.orientation, 0u);
}

}  // namespace
