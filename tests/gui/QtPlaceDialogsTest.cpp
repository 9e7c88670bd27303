// The Rotate/Flip dialogs and Edit Image Files shown by the Qt host: each
// opens with its controls, takes a click and is kept as a screenshot under
// the build folder.

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "gui/QtUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/ui/CEditImageFiles.h"
#include "view/ui/CRotateFlip.h"
#include "view/ui/CRotateFlipImage.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

// Lets pending events finish first, so that the picture shows the dialog after the last click. The
// name is given without its extension.
void KeepPlaceDialog(QWidget& w, const char* name)
{
    guitest::Settle();
    // Kept as a test artefact, not compared.
    w.grab().save(guitest::BuildFile(QStringLiteral("%1.png").arg(QString::fromUtf8(name))));
}

TEST(QtPlaceDialogs, RotateFlipTakesAFlipAndDisablesTheAngles)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    // Starts false, so the test also fails if the handler never runs or the control is missing.
    bool anglesOff = false;
    // The handler may be registered before the dialog object exists: it captures only the flag and
    // reaches the controls through the shown widget.
    WhenShown("dialog-407", [&](QWidget& w) {
        ClickOn(w, ControlName(CRotateFlip::kFlipVertical));
        guitest::Settle();
        QWidget* angle = guitest::Child(w, ControlName(CRotateFlip::kAngle90));
        anglesOff = angle && !angle->isEnabled();
        KeepPlaceDialog(w, "rotate-flip");
        ClickOn(w, ControlName(IDOK));
    });
    CRotateFlip dialog;
    dialog.angle = 0;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(anglesOff);
    // The vertical flip is reported in the mode, not as an angle.
    EXPECT_EQ(dialog.mode, 1);
}

// Chooses the custom angle in place of the preset one and checks that this enables the degrees
// field, which is left as it is.
TEST(QtPlaceDialogs, ImageRotateFlipTakesACustomAngle)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    bool degreesOn = false;
    WhenShown("dialog-30199", [&](QWidget& w) {
        ClickOn(w, ControlName(CRotateFlipImage::kCustom));
        guitest::Settle();
        QWidget* degrees = guitest::Child(w, ControlName(CRotateFlipImage::kDegrees));
        degreesOn = degrees && degrees->isEnabled();
        KeepPlaceDialog(w, "image-rotate-flip");
        ClickOn(w, ControlName(IDOK));
    });
    CRotateFlipImage dialog(nullptr);
    dialog.fileName = u"photo.jpg";
    // Starts from a value other than the custom one, so the check after OK proves that the click
    // changed it.
    dialog.angle = 1;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(degreesOn);
    EXPECT_EQ(dialog.angle, CRotateFlipImage::kCustomAngle);
}

TEST(QtPlaceDialogs, EditImageFilesShowsThePageRowOfAMultiPageFile)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    bool pageShown = false;
    WhenShown("dialog-375", [&](QWidget& w) {
        guitest::Settle();
        QWidget* page = guitest::Child(w, ControlName(CEditImageFiles::kPageNumber));
        // A widget is visible only if its parents are shown too, so this has to be read while the
        // dialog is open.
        pageShown = page && page->isVisible();
        KeepPlaceDialog(w, "edit-image-files");
        ClickOn(w, ControlName(IDCANCEL));
    });
    CEditImageFiles dialog(nullptr);
    dialog.fileName = u"brochure.pdf";
    dialog.printFileName = u"brochure.pdf";
    // More than one page is what this case needs for the page row. The dialog gets a null
    // constructor argument and its data through these fields, and no file is created here.
    dialog.pageCount = 4;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(pageShown);
}

}  // namespace
