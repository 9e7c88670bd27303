/*
 * Checks the image data dialog from filling it out of a form and a job, through loading pages and
 * the user's choices, to storing the result back. Page sizes come from functions put in
 * m_loadPage, so no PDF is parsed. Each run keeps the same order: queue the message box answers
 * and the script, fill the dialog, replace its loader, call DoModal, and store after OK where the
 * test looks at the job or form. The answers must be queued first because the question about an
 * oversized page comes up while the dialog opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "model/ProjectFolders.h"
#include "dataui/CDataEditImage.h"
#include "dataui/DataUiFixture.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PixelImage.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using ImageDialog = CDataEditImage;

class ImageDataSettings : public DataUiFixture {
protected:
    ImageDataSettings()
    {
        form_.DataState.pdfSourceName = u"pages.pdf";
        // Form sizes are held in thousandths of a dot at 300 dots to the inch: 3.5 inches are 1050
        // dots and are stored as 1050000. The page sizes in the tests are plain dots, so 1050 by
        // 600 matches this form exactly.
        form_.PageWidth = 1050 * 1000;  // 3.5 by 2 inches
        form_.PageHeight = 600 * 1000;
        job_.sheet.multiUp.numberUp = 4;
        job_.duplex = 1;
    }

    // Runs the dialog over a source whose pages have the given size; the
    // answers go to the boxes shown while it opens.
    int Run(ImageDataPage page, std::function<void(platform::DialogDriver&)> script,
            std::initializer_list<int> answers = {})
    {
        for (const int answer : answers)
            ui_.AnswerMessageBox(answer);
        ui_.OnDialog(ImageDialog::IDD, std::move(script));
        // Filling decides from the job's bleed whether Adjust is offered, so the line that forces
        // it on has to follow. The loader must also be in place before DoModal, which already
        // loads a page while opening.
        FillImageDataSettings(dialog_, form_, &job_, 0, 0);
        dialog_.m_showAdjust = true;
        // The page is captured by value because dialog_ is a member and keeps this function after
        // Run has returned.
        dialog_.m_loadPage = [page](const CString&, int) { return page; };
        const int result = static_cast<int>(dialog_.DoModal());
        // Storing is left to the caller of the dialog and follows OK alone, so a cancelled run
        // leaves the form and the job as they were.
        if (result == IDOK)
            StoreImageDataSettings(form_, &job_, dialog_);
        return result;
    }

    CDravikDoc form_;
    CVplJob job_;
    ImageDialog dialog_;
};

// A page of the form's own size (within 5 dots) leaves nothing to adjust.
TEST_F(ImageDataSettings, APageOfTheFormsSizeDisablesAdjust)
{
    struct Case {
        ImageDataPage page;
        bool adjustEnabled;
    };
    // The second page is 4 dots off in each direction, within the tolerance of 5, and counts as
    // the form's size. The third is 150 and 100 dots smaller, so there is something to adjust.
    for (const Case& c : {Case{{1050, 600, 3}, false}, Case{{1054, 596, 3}, false}, Case{{900, 500, 3}, true}}) {
        bool enabled = false;
        ImageDialog fresh;
        // Of the three pages only the one 1054 dots wide exceeds the form's width; the queued No
        // keeps a question about cropping, if one is put, from going unanswered.
        if (c.page.widthDots > 1050)
            ui_.AnswerMessageBox(IDNO);
        ui_.OnDialog(ImageDialog::IDD, [&](platform::DialogDriver& d) {
            // Control states are copied out in the script, since the controls belong to the open
            // dialog and the comparison comes after it has closed.
            enabled = d.IsEnabled(ImageDialog::kAdjustCombo);
            d.Click(IDCANCEL);
        });
        FillImageDataSettings(fresh, form_, &job_, 0, 0);
        fresh.m_showAdjust = true;
        fresh.m_loadPage = [&](const CString&, int) { return c.page; };
        fresh.DoModal();
        EXPECT_EQ(enabled, c.adjustEnabled) << c.page.widthDots;
    }
}

// An oversized page asks once; Yes chooses cropping and OK stores the
// form's page centred on the source page.
TEST_F(ImageDataSettings, AnOversizedPageIsCroppedAboutItsCentre)
{
    CString shownAdjust;
    // The script itself does not touch the Adjust list; "Crop to page" must already be chosen
    // there as the effect of answering Yes while the dialog opened.
    ASSERT_EQ(Run({1250, 700, 2}, [&](platform::DialogDriver& d) {
        shownAdjust = d.Text(ImageDialog::kAdjustCombo);
        d.Click(ImageDialog::kFrontSideCheck);
        d.Click(IDOK);
    }, {IDYES}), IDOK);
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(shownAdjust, u"Crop to page");
    EXPECT_TRUE(job_.sheet.data.imageCrop);
    EXPECT_FALSE(job_.imageFitToPage);
    // The surplus is split evenly between opposite sides: (1250 - 1050) / 2 = 100 at the left and
    // (700 - 600) / 2 = 50 at the top. Adding the form's size gives 100 + 1050 = 1150 and 50 + 600
    // = 650 for the right and bottom.
    EXPECT_EQ(job_.imageCropRect.left, 100);
    EXPECT_EQ(job_.imageCropRect.top, 50);
    EXPECT_EQ(job_.imageCropRect.right, 1150);
    EXPECT_EQ(job_.imageCropRect.bottom, 650);
    // This comes from the click on the front side box, not from the cropping.
    EXPECT_TRUE(job_.imageNoAdvance);
    EXPECT_TRUE(job_.changed);
}

TEST_F(ImageDataSettings, AdjustIsOfferedOnlyWhenTheJobHasABleed)
{
    // m_showAdjust is left as the filling set it, because here that decision is what is being
    // tested.
    for (const int bleed : {0, 18}) {
        job_.options.bleed = bleed;
        // Starts as true so that a script that did not run would fail the case without a bleed.
        bool shown = true;
        ImageDialog fresh;
        ui_.OnDialog(ImageDialog::IDD, [&](platform::DialogDriver& d) {
            shown = d.IsVisible(ImageDialog::kAdjustCombo);
            d.Click(IDCANCEL);
        });
        FillImageDataSettings(fresh, form_, &job_, 0, 0);
        fresh.m_loadPage = [](const CString&, int) { return ImageDataPage{1050, 600, 1}; };
        fresh.DoModal();
        EXPECT_EQ(shown, bleed != 0) << bleed;
    }
}

TEST_F(ImageDataSettings, FitToPageClearsTheCrop)
{
    // The job starts with a crop in place, so the test shows that choosing Fit removes both the
    // flag and the old rectangle and not merely that no crop was added.
    job_.sheet.data.imageCrop = true;
    job_.imageCropRect = RECT{1, 2, 3, 4};
    Run({900, 500, 2}, [&](platform::DialogDriver& d) {
        d.Select(ImageDialog::kAdjustCombo, ImageDialog::AdjustFit);
        d.Click(IDOK);
    });
    EXPECT_TRUE(job_.imageFitToPage);
    EXPECT_FALSE(job_.sheet.data.imageCrop);
    EXPECT_EQ(job_.imageCropRect.right, 0);
}

// The data-repeat count goes only when the user ticks the box; that it
// starts ticked is no reason to reset it on another change.
TEST_F(ImageDataSettings, DataRepeatIsResetOnlyWhenTheUserTicksTheBox)
{
    // The first run changes another setting and leaves the ticked repeat box alone, so the count
    // of 4 must survive OK.
    Run({1050, 600, 2}, [&](platform::DialogDriver& d) {
        d.Click(ImageDialog::kFrontSideCheck);
        d.Click(IDOK);
    });
    EXPECT_EQ(job_.DataRepeat(), 4);
    // Clearing and ticking again ends with the box as it started. The count still drops to 0, so
    // the reset follows the user's act of ticking and not the final state of the box.
    Run({1050, 600, 2}, [&](platform::DialogDriver& d) {
        d.Check(ImageDialog::kDataRepeatCheck, false);
        d.Check(ImageDialog::kDataRepeatCheck, true);
        d.Click(IDOK);
    });
    EXPECT_EQ(job_.DataRepeat(), 0);
}

TEST_F(ImageDataSettings, UnitsRewriteTheSizesAndPagesStayInRange)
{
    std::vector<CString> texts;
    Run({1200, 600, 3}, [&](platform::DialogDriver& d) {
        texts.push_back(d.Text(ImageDialog::kImageWidthEdit));
        texts.push_back(d.Text(ImageDialog::kPageHeightEdit));
        d.Select(ImageDialog::kUnitCombo, 2);
        texts.push_back(d.Text(ImageDialog::kImageWidthEdit));
        texts.push_back(d.Text(ImageDialog::kPageHeightEdit));
        d.Select(ImageDialog::kUnitCombo, 1);
        texts.push_back(d.Text(ImageDialog::kPageHeightEdit));
        d.Type(ImageDialog::kPageEdit, u"2");
        texts.push_back(d.Text(ImageDialog::kPageEdit));
        d.Type(ImageDialog::kPageEdit, u"4");
        texts.push_back(d.Text(ImageDialog::kPageEdit));
        d.Click(IDCANCEL);
    }, {IDNO});
    // In inches 1200 and 600 dots read 4.000 and 2.000; unit entry 2 shows the dots themselves,
    // and entry 1 millimetres, 2 x 25.4 = 50.8. Page 2 of 3 is accepted, while 4 lies past the end
    // and the edit goes back to 2.
    EXPECT_EQ(texts, (std::vector<CString>{u"4.000", u"2.000", u"1200", u"600", u"50.8", u"2", u"2"}));
}

// A file chosen outside the data folder is copied into it; its first page
// is shown, measured against the form, and stored as the source after OK.
TEST_F(ImageDataSettings, BrowsingTakesACopyAndShowsItsFirstPage)
{
    const std::string dataFolder = platform::ToOsPath(GetDataFolder(form_, false));
    std::filesystem::create_directories(dataFolder);
    std::filesystem::create_directories(Path("elsewhere"));
    // The bytes matter just as something to copy; the loader below answers by file name and does
    // not open the file.
    std::ofstream(Path("elsewhere/flyer.pdf")) << "%PDF-1.4 stand-in";
    std::vector<CString> loaded;
    std::vector<CString> shown;
    ui_.OnDialog(ImageDialog::IDD, [&](platform::DialogDriver& d) {
        // Moving to page 2 first makes the return to page 1 visible once another file is chosen.
        // It also causes the second load of pages.pdf that is expected below.
        d.Type(ImageDialog::kPageEdit, u"2");
        d.Click(ImageDialog::kBrowseButton);
        for (const UINT id : {ImageDialog::kFileEdit, ImageDialog::kPageEdit, ImageDialog::kTotalPagesEdit,
                              ImageDialog::kImageWidthEdit, ImageDialog::kAdjustCombo})
            shown.push_back(d.Text(id));
        EXPECT_FALSE(d.Text(ImageDialog::kSizeEdit).empty());
        EXPECT_EQ(d.Text(ImageDialog::kLastModifiedEdit).substr(0, 2), u"  ");
        d.Click(IDOK);
    });
    ui_.AnswerFileDialog({WidePath("elsewhere/flyer.pdf")});
    ui_.AnswerMessageBox(IDYES);  // the bigger page: crop it
    // The last argument opens the dialog in dots, the same unit as entry 2 of the unit list, which
    // is why the width is expected as 1250.
    FillImageDataSettings(dialog_, form_, &job_, 0, 2);
    dialog_.m_showAdjust = true;
    dialog_.m_loadPage = [&](const CString& path, int page) -> std::optional<ImageDataPage> {
        loaded.push_back(platform::PathFileName(path));
        if (platform::PathFileName(path) == u"flyer.pdf")
            return ImageDataPage{1250, 700, 5};
        // The page count grows with the page asked for, so the source has at least two pages and
        // the typed 2 is in range.
        return ImageDataPage{1050, 600, page + 2};
    };
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    StoreImageDataSettings(form_, &job_, dialog_);
    EXPECT_EQ(shown, (std::vector<CString>{u"flyer.pdf", u"1", u"5", u"1250", u"Crop to page"}));
    // One load on opening, one for page 2 and one for the chosen file: browsing must not load the
    // old source again.
    EXPECT_EQ(loaded, (std::vector<CString>{u"pages.pdf", u"pages.pdf", u"flyer.pdf"}));
    EXPECT_TRUE(std::filesystem::exists(dataFolder + "flyer.pdf"));
    ASSERT_EQ(ui_.FileDialogs().size(), 1u);
    EXPECT_EQ(ui_.FileDialogs()[0].title, u"Choose PDF Image");
    // The new name has to reach three places, the form, the job and the frame's data state; a
    // store that missed one would leave them naming different sources.
    EXPECT_EQ(form_.DataState.pdfSourceName, u"flyer.pdf");
    EXPECT_EQ(job_.imageSourceName, u"flyer.pdf");
    EXPECT_EQ(frame_.m_DataState.jobPdfSourceName, u"flyer.pdf");
    EXPECT_TRUE(job_.sheet.data.imageCrop);
}

// The page keeps its aspect: as high as the preview, or as wide when it is
// relatively wider; the rest of the preview stays white.
TEST_F(ImageDataSettings, ThePreviewKeepsThePagesAspect)
{
    struct Case {
        ImageDataPage page;
        bool fullWidth;
    };
    // Taken by value because the elements of the braced list are const and each case still has to
    // be given its paint function.
    for (Case c : {Case{{1200, 300, 1}, true}, Case{{300, 1200, 1}, false}}) {
        // Painting the whole page area black makes any pixel tell whether it lies on the page or
        // on the white rest of the preview.
        c.page.paint = [](CDC& dc, const CRect& area) { dc.FillSolidRect(&area, RGB(0, 0, 0)); };
        ImageDialog dialog;
        CRect drawn;
        int width = 0;
        int height = 0;
        COLORREF inside = 0;
        COLORREF outside = 0;
        ui_.AnswerMessageBox(IDNO);  // no crop for the oversized page, asked while opening
        ui_.OnDialog(ImageDialog::IDD, [&](platform::DialogDriver& d) { d.Click(IDCANCEL); });
        FillImageDataSettings(dialog, form_, &job_, 0, 0);
        dialog.m_loadPage = [&](const CString&, int) { return c.page; };
        dialog.DoModal();
        // The preview image outlives DoModal, so it can be examined after the dialog has closed.
        ASSERT_NE(dialog.Preview(), nullptr);
        drawn = dialog.PreviewDrawn();
        width = dialog.Preview()->Width();
        height = dialog.Preview()->Height();
        // Half the drawn width and height is a point on the page because the page is drawn from
        // the top left corner. The opposite corner of the preview is then outside it in both
        // cases.
        inside = dialog.Preview()->Pixel(drawn.Width() / 2, drawn.Height() / 2);
        outside = dialog.Preview()->Pixel(width - 1, height - 1);
        if (c.fullWidth) {
            EXPECT_EQ(drawn.Width(), width);
            // A page of 1200 by 300 is four times as wide as high, so at full width it takes a
            // quarter of that width as its height. The 300 by 1200 page is the same case turned
            // round.
            EXPECT_EQ(drawn.Height(), width / 4);
        } else {
            EXPECT_EQ(drawn.Height(), height);
            EXPECT_EQ(drawn.Width(), height / 4);
        }
        EXPECT_EQ(inside, RGB(0, 0, 0));
        EXPECT_EQ(outside, RGB(255, 255, 255));
    }
}

}  // namespace
