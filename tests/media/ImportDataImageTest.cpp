// "Import Data PDF Image" driven as a user would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "dataui/DataUiFixture.h"
#include "model/CImageSuper.h"
#include "media/ui/CImportDataImage.h"
#include "platform/gdi/PixelImage.h"
#include "platform/imaging/ImageFixtures.h"
#include "platform/text/Utf.h"
#include "platform/ui/CDrawnPicture.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using D = CImportDataImage;

class ImportDataImage : public DataUiFixture {
protected:
    // The temporary stream closes before the path is returned, so the dialog finds a finished
    // file.
    CString Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return WidePath(name);
    }
};

TEST_F(ImportDataImage, AOnePagePdfTakesOnlyPageOne)
{
    D dialog(&doc());
    dialog.filePath = Write("data.pdf", imaging_test::MakeOnePagePdf());
    // The crop box (72 points square) at 300 dpi: the page's own size.
    dialog.pageWidthDots = 300;
    dialog.pageHeightDots = 300;
    CString title;
    ui_.OnDialog(D::IDD, [&](platform::DialogDriver& d) {
        title = d.Dialog().GetWindowText();
        EXPECT_EQ(d.Text(D::kPageCount), u"1");
        EXPECT_FALSE(d.IsEnabled(D::kAdjust)) << "image and page agree";
        EXPECT_FALSE(d.IsVisible(D::kEliminateRepeat));
        // Neither typing 2 nor a spin step leaves page 1, as currentPage shows after OK: the file
        // has one page.
        d.Type(D::kPage, u"2");
        d.Step(D::kPageSpin, -1);
        d.Select(D::kUnit, u"Dots");
        EXPECT_EQ(d.Text(D::kImageWidth), u"300");
        d.Select(D::kUnit, u"Inches");
        EXPECT_EQ(d.Text(D::kImageWidth), u"1.00");
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.currentPage, 1);
    EXPECT_EQ(title, u"Import Data PDF Image - [data.pdf]");
    EXPECT_TRUE(dialog.changed);
}

TEST_F(ImportDataImage, AnOversizedPdfPageAsksForCropToPage)
{
    D dialog(&doc());
    dialog.filePath = Write("big.pdf", imaging_test::MakeOnePagePdf());
    dialog.pageWidthDots = 200;
    dialog.pageHeightDots = 200;
    int adjustShown = -1;
    // The answer is queued before DoModal() because the question comes up inside the click on OK:
    // the PDF page is 300 dots wide and high, the form page 200. Yes turns adjust to 1 and lets
    // the dialog close.
    ui_.AnswerMessageBox(IDYES);
    ui_.OnDialog(D::IDD, [&](platform::DialogDriver& d) { d.Click(IDOK); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    adjustShown = dialog.adjust;
    EXPECT_EQ(adjustShown, 1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "With oversized PDFs, it is recommended to have Crop-to-Page defined; should this be "
                              "changed?"}));
}

TEST_F(ImportDataImage, TheAdjustmentIsOfferedOnlyWhenThePageDiffersByMoreThan5Dots)
{
    const CString tiff = Write("pages.tif", imaging_test::MakeTwoPageTiff());
    // Width 1 is 2 dots from the image's 3, within the tolerance; -3 is 6 dots away and beyond it.
    // The negative width is no real page size, it just gives a difference above 5 on so small an
    // image.
    for (const auto& [pageWidth, enabled] : {std::pair{1, false}, std::pair{-3, true}}) {
        D dialog(&doc());
        dialog.filePath = tiff;
        dialog.pageWidthDots = pageWidth;  // the image is 3 dots wide
        dialog.pageHeightDots = 2;
        bool adjustEnabled = !enabled;
        ui_.OnDialog(D::IDD, [&](platform::DialogDriver& d) {
            // Read before the spin step, because page 2 has another size.
            adjustEnabled = d.IsEnabled(D::kAdjust);
            EXPECT_EQ(d.Text(D::kPageCount), u"2");
            d.Step(D::kPageSpin, -1);
            d.Click(IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(adjustEnabled, enabled) << pageWidth;
        // Cancel does not take the page back: the step to page 2 stays in currentPage.
        EXPECT_EQ(dialog.currentPage, 2);
    }
}

// When viewing, the cancel button under another name closes the window, so DoModal() returns
// IDCANCEL for a normal end. The repeat option is shown here, where a repeat count is given, and
// was hidden in the one-page test, which sets none.
TEST_F(ImportDataImage, ViewingHidesOkAndTitlesTheWindowForViewing)
{
    D dialog(&doc());
    dialog.filePath = Write("view.pdf", imaging_test::MakeOnePagePdf());
    dialog.viewOnly = true;
    dialog.pageWidthDots = 300;
    dialog.pageHeightDots = 300;
    dialog.repeatCountText = u"3";
    ui_.OnDialog(D::IDD, [&](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsVisible(IDOK));
        EXPECT_EQ(d.Text(IDCANCEL), u"Close");
        EXPECT_FALSE(d.IsEnabled(D::kRotation));
        EXPECT_TRUE(d.IsVisible(D::kEliminateRepeat));
        EXPECT_EQ(d.Dialog().GetWindowText(), u"View Image Data PDF - [view.pdf]");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ImportDataImage, ThePreviewShowsThePdfPageKeepingItsAspect)
{
    D dialog(&doc());
    dialog.filePath = Write("shown.pdf", imaging_test::MakeOnePagePdf());
    dialog.pageWidthDots = 300;
    dialog.pageHeightDots = 300;
    // Taken in the script, while the placeholder control exists, and compared after DoModal() by
    // address: the control has to show the dialog's own picture and not a copy.
    const platform::PixelImage* shown = nullptr;
    ui_.OnDialog(D::IDD, [&](platform::DialogDriver& d) {
        if (const auto* area = dynamic_cast<const CDrawnPicture*>(d.Dialog().GetDlgItem(D::kPreview)))
            shown = area->Picture();
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const platform::PixelImage* preview = dialog.Preview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(shown, preview) << "the placeholder shows the painted preview";
    // The square page (green top-left quarter, red elsewhere) fills the
    // preview's width; the taller preview stays white below it.
    ASSERT_LT(preview->Width(), preview->Height());
    const int side = preview->Width();
    // GetRValue and its kin give unsigned bytes, which widen to int before the subtraction, so
    // abs() sees the signed difference. Scaling may shift colours a little, hence the margin of 40
    // per channel.
    const auto near = [](COLORREF c, COLORREF expected) {
        return std::abs(GetRValue(c) - GetRValue(expected)) < 40 && std::abs(GetGValue(c) - GetGValue(expected)) < 40 &&
               std::abs(GetBValue(c) - GetBValue(expected)) < 40;
    };
    // A quarter of the side is the middle of the green quarter; three quarters is well inside the
    // red.
    EXPECT_TRUE(near(preview->Pixel(side / 4, side / 4), RGB(0, 255, 0)));
    EXPECT_TRUE(near(preview->Pixel(side * 3 / 4, side * 3 / 4), RGB(255, 0, 0)));
    // Halfway between the page's lower edge and the preview's: with a preview of 200 by 260 this
    // is row 230.
    EXPECT_TRUE(near(preview->Pixel(side / 2, side + (preview->Height() - side) / 2), RGB(255, 255, 255)));
}

TEST_F(ImportDataImage, ThePageBarStepsWithinThePagesAndRepaintsThePreview)
{
    D dialog(&doc());
    dialog.filePath = Write("bar.tif", imaging_test::MakeTwoPageTiff());
    dialog.pageWidthDots = 3;
    dialog.pageHeightDots = 2;
    // Sends what a trackbar sends its parent: the code in the low word of wParam, the position in
    // the high word, the bar's window in lParam.
    const auto scroll = [](platform::DialogDriver& d, int code, int position = 0) {
        d.Dialog().SendMessage(WM_HSCROLL, MAKEWPARAM(static_cast<unsigned>(code), static_cast<unsigned>(position)),
                               static_cast<LPARAM>(d.Dialog().GetDlgItem(D::kPageBar)->GetSafeHwnd()));
    };
    std::vector<std::string> seen;
    ui_.OnDialog(D::IDD, [&](platform::DialogDriver& d) {
        const auto* bar = d.Dialog().GetDlgItemAs<CSliderCtrl>(D::kPageBar);
        EXPECT_EQ(bar->GetRangeMin(), 1);
        EXPECT_EQ(bar->GetRangeMax(), 2);
        // Notes page text, bar position and image width, so 2:2:1 is page 2 with the bar at 2 and
        // an image 1 dot wide. The three have to move together, whichever control started the
        // change.
        const auto note = [&]() {
            seen.push_back(platform::Utf16ToUtf8(d.Text(D::kPage)) + ":" + std::to_string(bar->GetPos()) + ":" +
                           std::to_string(dialog.imageWidth));
        };
        scroll(d, SB_LINEDOWN);
        note();
        scroll(d, SB_LINEDOWN);  // already on the last page
        scroll(d, SB_PAGEUP);    // page steps do not move
        note();
        scroll(d, SB_TOP);
        note();
        d.Slide(D::kPageBar, 2);
        note();
        d.Type(D::kPage, u"1");
        note();
        d.Click(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(seen, (std::vector<std::string>{"2:2:1", "2:2:1", "1:1:3", "2:2:1", "1:1:3"}));
    ASSERT_TRUE(dialog.Preview());
}

}  // namespace
