// The push-button-framed statics: where their images and text stand, and
// the colour dialog's "Select" with its eyedropper picture.

#include <gtest/gtest.h>

#include "colours/ui/CFOColorDialog.h"
#include "colours/ui/CFOImageStatic.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"

namespace {

constexpr RECT kStaticClient{0, 0, 86, 34};
constexpr SIZE kSelectText{30, 12};

TEST(ImageStatics, ImagesAndTextStandByTheirAlignments)
{
    CFOImageStatic plain;
    // Without images: only the text, at the left of the content, centred vertically.
    CFOImageStatic::Layout layout = plain.LayoutContent(kStaticClient, kSelectText);
    EXPECT_TRUE(layout.images.empty());
    EXPECT_EQ(layout.text.left, CFOCustomStatic::kMargin);
    EXPECT_EQ(layout.text.top, 4 + (26 - 12) / 2);

    CFOImageStatic picker;
    ASSERT_EQ(picker.LoadImage(kEyedropperBitmap), 0);
    EXPECT_EQ(picker.LoadImage(4711), -1);
    layout = picker.LayoutContent(kStaticClient, kSelectText);
    ASSERT_EQ(layout.images.size(), 1u);
    const RECT image = layout.images[0];
    EXPECT_EQ(image.left, 4);
    EXPECT_EQ(image.top, 4 + (26 - 16) / 2);
    EXPECT_EQ(image.right - image.left, 16);
    EXPECT_EQ(layout.text.left, image.right + 1);  // after the 1-pixel gap
    EXPECT_EQ(layout.text.top, 11);

    // Centred images with a text stack above it, the pair centred as the images are.
    picker.imageAlignment = CFOImageStatic::kCentreHorizontally | CFOImageStatic::kCentreVertically;
    layout = picker.LayoutContent(RECT{0, 0, 80, 60}, kSelectText);
    EXPECT_EQ(layout.images[0].left, 4 + (72 - 16) / 2);
    EXPECT_EQ(layout.images[0].top, 4 + (52 - (16 + 1 + 12)) / 2);
    EXPECT_EQ(layout.text.top, layout.images[0].bottom + 1);
    EXPECT_EQ(layout.text.left, 4 + (72 - 30) / 2);
    // The plain custom static centres its text.
    const CFOCustomStatic& custom = plain;
    EXPECT_EQ(custom.CFOCustomStatic::TextRect(kStaticClient, kSelectText).left, 4 + (78 - 30) / 2);
}

TEST(ImageStatics, TheColourDialogsPickerShowsTheEyedropper)
{
    platform::HeadlessUiHost ui;
    platform::UiSession session(ui);
    PredefinedColourLists lists;
    CFOColorDialog dialog;
    dialog.m_ColourLists = &lists;
    ui.OnDialog(CFOColorDialog::IDD, [&](platform::DialogDriver& d) {
        ASSERT_EQ(dialog.PickerStatic().Images().size(), 1u);
        EXPECT_EQ(dialog.PickerStatic().Images()[0].bitmap, kEyedropperBitmap);
        EXPECT_EQ(dialog.GetDlgItem(CFOColorDialog::kPicker), static_cast<const CWnd*>(&dialog.PickerStatic()));
        d.Click(IDCANCEL);
    });
    dialog.DoModal();
}

}  // namespace
