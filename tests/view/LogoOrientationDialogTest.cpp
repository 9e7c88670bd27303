// "Define Logo Parameters": default ink names, the name-length warning and
// the flags read on OK.

#include <gtest/gtest.h>

#include <string>

#include "core/CoreFixture.h"
#include "model/CImageSuper.h"
#include "platform/gdi/PixelImage.h"
#include "platform/gdi/SystemColors.h"
#include "platform/imaging/ImageResult.h"
#include "model/CDravikDoc.h"
#include "platform/text/Utf.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/ui/CLogoOrientation.h"

namespace {

using L = CLogoOrientation;

// Each test registers a handler for the dialog's id and then calls DoModal. The handler plays the
// user while the dialog is open and ends it with OK, after which the members of the dialog hold
// what was read from its controls.
class LogoOrientationDialog : public CoreFixture {
protected:
    platform::HeadlessUiHost ui_;
    // The session is built on ui_, so ui_ must stay declared above it: members are constructed in
    // this order and destroyed in reverse.
    platform::UiSession session_{ui_};
    CDravikDoc doc_;
};

TEST_F(LogoOrientationDialog, OpensWithDefaultInksAndTheColourGroupOff)
{
    L dialog;
    dialog.m_document = &doc_;
    dialog.m_logoName = u"SEAL";
    dialog.m_orientation = 1;
    CString caption;
    // The handler runs inside DoModal and captures locals by reference, so what it needs to hand
    // out, such as the caption, is copied to a variable that outlives the window.
    ui_.OnDialog(L::IDD, [&](platform::DialogDriver& d) {
        caption = d.Dialog().GetWindowText();
        EXPECT_FALSE(d.IsEnabled(L::kHighlight));
        EXPECT_FALSE(d.IsEnabled(L::kInkCatalog));
        EXPECT_FALSE(d.IsEnabled(L::kExtract));
        EXPECT_EQ(d.Text(L::kOrientation), u"Portrait");
        d.Select(L::kOrientation, u"Inverse Landscape");
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, u"Define Logo Parameters");
    // The test sets none of the ink members, so these values are the dialog's own defaults.
    EXPECT_EQ(dialog.m_inkCatalog, u"DFAULT");
    EXPECT_EQ(dialog.m_palette, u"DFAULT");
    EXPECT_EQ(dialog.m_ink, u"RED");
    // Orientation 1 was shown as "Portrait"; choosing "Inverse Landscape" is read back as 2.
    EXPECT_EQ(dialog.m_orientation, 2);
    EXPECT_EQ(dialog.m_extract, 0);
    EXPECT_EQ(dialog.m_oneColor, 0);
    EXPECT_EQ(dialog.m_shaded, 0);
}

TEST_F(LogoOrientationDialog, ALongNameIsReportedOnEachChangeAndKept)
{
    L dialog;
    dialog.m_document = &doc_;
    dialog.m_imageMode = true;
    const CString longName(300, u'N');
    ui_.OnDialog(L::IDD, [&](platform::DialogDriver& d) {
        d.Type(L::kName, longName);
        d.Type(L::kName, longName + u"X");
        d.Click(IDOK);
    });
    // Both answers are queued before DoModal because the boxes appear while the handler types, one
    // for each of the two changes.
    ui_.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(ui_.MessageBoxes().size(), 2u);
    const std::string text = platform::Utf16ToUtf8(ui_.MessageBoxes()[0].request.text);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("Font/Logo name NNN", 0), 0u) << text;
    EXPECT_NE(text.find("exceeds maximum of 256 characters; truncated"), std::string::npos);
    // The second text replaced the first: 300 letters and the added X make 301, all of them kept
    // despite the limit of 256 in the warning.
    EXPECT_EQ(dialog.m_logoName.size(), 301u);
}

TEST_F(LogoOrientationDialog, ThePreviewIsAConvertedCopyAndItsModeIsReadOnOk)
{
    CImageSuper source(&doc_);
    ASSERT_EQ(source.bitmap.Create(4, 2, 24), platform::kImageSuccess);
    // Only the top row is coloured; the pixel compared below is its first.
    for (int x = 0; x < 4; ++x)
        source.bitmap.SetPixelValue(x, 0, 0x3080C0);
    source.colourPlaneState = 2;  // one colour, solid
    L dialog;
    dialog.m_document = &doc_;
    dialog.m_sourceImage = &source;
    COLORREF previewColour = 0;
    ui_.OnDialog(L::IDD, [&](platform::DialogDriver& d) {
        // A failed ASSERT leaves only this handler, not the test, and skips the click on OK.
        ASSERT_TRUE(dialog.PreviewImage());
        previewColour = dialog.PreviewImage()->bitmap.PixelColour(0, 0);
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The mode equals the source's colourPlaneState of 2; the dialog without a source further down
    // ends with 0.
    EXPECT_EQ(dialog.m_conversionMode, 2);
    // The preview is converted; the caller's picture is left as it was.
    EXPECT_NE(previewColour, source.bitmap.PixelColour(0, 0));
    EXPECT_EQ(dialog.m_highlightRgb, 0u);  // kept only for ink-colour modes

    // Without a source there is no preview and no conversion.
    L bare;
    bare.m_document = &doc_;
    ui_.OnDialog(L::IDD, [&](platform::DialogDriver& d) {
        EXPECT_FALSE(bare.PreviewImage());
        d.Click(IDOK);
    });
    ASSERT_EQ(bare.DoModal(), IDOK);
    EXPECT_EQ(bare.m_conversionMode, 0);
}

TEST_F(LogoOrientationDialog, ThePreviewIsPaintedAcrossTheAreasWidthKeepingItsRatio)
{
    CImageSuper source(&doc_);
    ASSERT_EQ(source.bitmap.Create(4, 2, 24), platform::kImageSuccess);  // black, twice as wide as high
    L dialog;
    dialog.m_document = &doc_;
    dialog.m_sourceImage = &source;
    ui_.OnDialog(L::IDD, [&](platform::DialogDriver& d) {
        const platform::PixelImage* picture = dialog.PreviewPicture();
        ASSERT_NE(picture, nullptr);
        const int width = dialog.m_previewRect.right - dialog.m_previewRect.left;
        const int height = dialog.m_previewRect.bottom - dialog.m_previewRect.top;
        ASSERT_EQ(picture->Width(), width);
        ASSERT_EQ(picture->Height(), height);
        // Makes sure that the lowest probe, at row width / 2 + 2, still lies inside the picture.
        ASSERT_GT(height, width / 2 + 2);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        EXPECT_NE(picture->Pixel(1, 1), face);
        // With an area 200 wide, the 4 by 2 source is painted 200 by 100: the probe at (198, 98)
        // hits the picture and the next one, at (198, 102), the dialog's face colour below it.
        EXPECT_NE(picture->Pixel(width - 2, width / 2 - 2), face) << "drawn to the full width";
        EXPECT_EQ(picture->Pixel(width - 2, width / 2 + 2), face) << "and half as high";
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace
