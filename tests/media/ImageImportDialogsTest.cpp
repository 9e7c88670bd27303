// The page chooser and the file dialogs of image and data import.

#include <gtest/gtest.h>

#include <fstream>

#include "dataui/DataUiFixture.h"
#include "model/CImageSuper.h"
#include "media/ImagePages.h"
#include "media/ui/CImageChoose.h"
#include "media/ui/CImageImportOptionDialog.h"
#include "media/ui/CImportDataDlg.h"
#include "model/CFormImage.h"
#include "platform/imaging/ImageFixtures.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

// The tests share one image object, the path it was read from and the list of pages shown. A
// chooser opened with Open() reaches them through its callbacks, so a test can compare what the
// dialog asked for (shown_) with what it stored (image_.pageNumber).
class ImageImportDialogs : public DataUiFixture {
protected:
    // An image object showing page 1 of a two-page TIFF.
    void SetUp() override
    {
        const auto tiff = imaging_test::MakeTwoPageTiff();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before ReloadImagePage() reads it.
        std::ofstream(Path("pages.tif"), std::ios::binary)
            .write(reinterpret_cast<const char*>(tiff.data()), static_cast<std::streamsize>(tiff.size()));
        path_ = WidePath("pages.tif");
        image_.imageHolder = std::make_unique<CImageSuper>(&doc());
        // Page 0 stands for the first page here, as it does in the stored image_.pageNumber; the
        // chooser counts from 1.
        ASSERT_TRUE(ReloadImagePage(doc(), image_, *image_.imageHolder, path_, 0));
    }

    void Open(CImageChoose& chooser, int number)
    {
        chooser.document = &doc();
        chooser.imageNumber = number;
        chooser.totalPages = image_.imageHolder->pageCount;
        chooser.keepPage = [&](uint16_t page) {
            const bool changed = image_.pageNumber != page;
            image_.pageNumber = page;
            return changed;
        };
        chooser.showPage = [&](int page) {
            shown_.push_back(page);
            ReloadImagePage(doc(), image_, *image_.imageHolder, path_, static_cast<uint16_t>(page));
        };
        ASSERT_TRUE(chooser.Create(nullptr));
    }

    CFormImage image_;
    CString path_;
    std::vector<int> shown_;
};

TEST_F(ImageImportDialogs, PageChooserStepsWithinThePagesAndKeepsPageOneAsZero)
{
    CImageChoose chooser;
    Open(chooser, 1);
    platform::DialogDriver d(chooser);
    EXPECT_EQ(d.Text(CImageChoose::kTotalPages), u"2");
    d.Click(CImageChoose::kPreviousPage);
    EXPECT_TRUE(shown_.empty()) << "no page before the first";
    d.Click(CImageChoose::kNextPage);
    EXPECT_EQ(shown_, (std::vector<int>{2}));
    // Page 2 is 2 x 2 at 200 x 100 dpi: equal resolutions make it 1 x 2.
    EXPECT_EQ(image_.imageHolder->Width(), 1);
    d.Click(CImageChoose::kNextPage);
    EXPECT_EQ(shown_.size(), 1u) << "no page after the last";
    // 5 is past the two pages and becomes 2, the page already shown, so no reload follows: the
    // next check on shown_ finds just 2 and 1.
    d.Type(CImageChoose::kImageNumber, u"5");
    EXPECT_EQ(d.Text(CImageChoose::kImageNumber), u"2");
    d.Type(CImageChoose::kImageNumber, u"1");
    EXPECT_EQ(shown_, (std::vector<int>{2, 1}));
    // Page 1 was asked for as 1, not 0, and gives the 3-wide first page, so ReloadImagePage() has
    // to take both numbers for it.
    EXPECT_EQ(image_.imageHolder->Width(), 3);
    // A stored page other than 0 gives OK something to change: the chooser shows page 1, hands it
    // over as 0, and keepPage reports the change from 2.
    image_.pageNumber = 2;
    d.Click(IDOK);
    EXPECT_EQ(image_.pageNumber, 0);
    EXPECT_TRUE(chooser.documentModified);
}

TEST_F(ImageImportDialogs, CancelGoesBackToThePageAtOpening)
{
    CImageChoose chooser;
    bool closed = false;
    chooser.closed = [&] { closed = true; };
    Open(chooser, 1);
    platform::DialogDriver d(chooser);
    // A spin step of -1 raises the number, here from 1 to 2.
    d.Step(CImageChoose::kNumberSpin, -1);
    EXPECT_EQ(shown_, (std::vector<int>{2}));
    d.Click(IDCANCEL);
    EXPECT_EQ(shown_, (std::vector<int>{2, 1}));
    EXPECT_TRUE(closed);
    EXPECT_EQ(image_.pageNumber, 0);
}

TEST_F(ImageImportDialogs, ImageOptionsAreTakenFromTheExtraControls)
{
    // The script is queued first because DoModal() returns only after the dialog has closed; it is
    // played while the dialog is open.
    ui_.AnswerFileDialog({path_}, 1, [](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsVisible(CImageImportOptionDialog::kPlaceInBackground));
        d.Check(CImageImportOptionDialog::kCropAtPage).Select(CImageImportOptionDialog::kRotation, u"180°");
    });
    CImageImportOptionDialog dialog(u"tif", u"", u"Images|*.tif;*.pdf||");
    dialog.hideBackground = true;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), path_);
    EXPECT_EQ(dialog.cropAtPage, 1);
    EXPECT_EQ(dialog.rotationIndex, 2);
    EXPECT_EQ(dialog.placeInBackground, 0);
}

TEST_F(ImageImportDialogs, NoDataClosesTheDataFileDialogAsCancelled)
{
    ui_.CancelFileDialog([](platform::DialogDriver& d) { d.Click(CImportDataDlg::kNoData); });
    CImportDataDlg dialog(u"csv", u"", u"Data|*.csv||");
    // No Data ends the dialog with the same result as an ordinary Cancel, so callers have to read
    // noDataChosen or noData to tell the two apart.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.noDataChosen);
    EXPECT_TRUE(dialog.noData);
    EXPECT_EQ(dialog.GetFlags() & OFN_FILEMUSTEXIST, 0u);
}

}  // namespace

#include "media/ui/CImportBackgroundImage.h"

namespace {

TEST_F(ImageImportDialogs, BackgroundPagesAreAskedOfPdfFilesAndMayNameAField)
{
    CString pageShown;
    // Both flags start as the opposite of what is expected, so the checks would fail if the script
    // did not run.
    bool pageVisible = false;
    bool pageVisibleForTiff = true;
    CString printingAfterToggle;
    ui_.AnswerFileDialog({WidePath("menu.pdf")}, 1, [&](platform::DialogDriver& d) {
        pageVisible = d.IsVisible(CImportBackgroundImage::kPage);
        d.Select(CImportBackgroundImage::kPage, u"Name");
        d.Wait(300);
        pageShown = d.Text(CImportBackgroundImage::kPage);
        auto& dialog = static_cast<CImportBackgroundImage&>(d.Dialog());
        // Changing the chosen files and calling the handler directly stands for the user picking
        // scan.tif in the open dialog.
        dialog.SetChosenFiles({WidePath("scan.tif")}, 1);
        dialog.OnFileNameChange();
        pageVisibleForTiff = d.IsVisible(CImportBackgroundImage::kPage);
        printingAfterToggle = dialog.printingImage;
        // Clearing Print Same is expected to empty printingImage, which held scan.tif a moment
        // before; that is why the value was copied out first.
        d.Check(CImportBackgroundImage::kPrintSame, false);
    });
    std::ofstream(Path("menu.pdf")) << "%PDF";
    CImportBackgroundImage dialog(&doc(), true, u"pdf", u"menu.PDF", u"Images|*.*||");
    dialog.fieldNames = {u"Name"};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(pageVisible);
    EXPECT_EQ(pageShown, u"$$Name.");
    EXPECT_EQ(dialog.pageText, u"$$Name.");
    EXPECT_FALSE(pageVisibleForTiff);
    EXPECT_EQ(printingAfterToggle, u"scan.tif") << "a new file switches Print Same on";
    EXPECT_EQ(dialog.printSame, 0);
    EXPECT_TRUE(dialog.printingImage.empty());
}

}  // namespace
