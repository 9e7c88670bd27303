// Output page sizes, adding pages (the finished page receives its crop
// marks) and the viewer's duplex preference.
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "data/_form_record.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shares one helper that splits the recorded calls at each new page, so a test can tell which page
// the marks went to.
class Pages : public RenderFixture {
protected:
    // Crop marks drawn between page starts: one count per finished page.
    std::vector<int> MarkedLinesPerPage() const
    {
        std::vector<int> counts;
        int lines = 0;
        for (const std::string& c : pdf_.calls) {
            if (c.rfind("DPLDrawLine", 0) == 0)
                ++lines;
            // A finished page gets its marks before the next one is started, so the lines counted
            // up to here belong to the page being left. Lines after the last new page are not
            // reported.
            if (c.rfind("DPLNewPage", 0) == 0) {
                counts.push_back(lines);
                lines = 0;
            }
        }
        return counts;
    }
};

TEST_F(Pages, PageSizeComesFromTheSetupThenTheFormRecord)
{
    struct Case {
        const char* what;
        int32_t paperWidth;  // internal units
        uint16_t widthDots, heightDots;
        int16_t marginLeft, marginTop;
        bool hundredths;
        bool withForm;
        int32_t width, height;
    };
    // Width and height are settled separately: a paper width of 600000 units is 600 dots, while
    // the height still falls back to letter's 3300. Margins count on both sides, 2400 + 2 x 75 =
    // 2550 and 3000 + 2 x 150 = 3300. In hundredths, 7500 is the same 75 dots.
    const Case cases[] = {
        {"paper width", 600000, 0, 0, 0, 0, false, false, 600, 3300},
        {"dots and margins", 0, 2400, 3000, 75, 150, false, false, 2550, 3300},
        {"margins in hundredths", 0, 2400, 3000, 7500, 15000, true, false, 2550, 3300},
        {"form record", 0, 0, 0, 0, 0, false, true, 1000, 2000},
        {"nothing: letter", 0, 0, 0, 0, 0, false, false, 2550, 3300},
    };
    _form_record form;
    form.pageWidthDots = 1000;
    form.pageHeightDots = 2000;
    for (const Case& c : cases) {
        MultiUpSettings_record& setup = doc_->PageSetup;
        // Clears what the case before left, since an old paper width would win over the dots of
        // the next one.
        setup = {};
        setup.pageWidth = value_unit::Resolved(c.paperWidth, 0);
        setup.pageWidthDots = c.widthDots;
        setup.pageHeightDots = c.heightDots;
        // Index 1 holds the left margin and index 0 the top one.
        setup.margins[1] = c.marginLeft;
        setup.margins[0] = c.marginTop;
        setup.options = c.hundredths ? MultiUpSettings_record::kMarginHundredths : 0;
        int32_t w = 0, h = 0;
        EXPECT_EQ(CPDFGenerator::GetPageSizeDots(*doc_, c.withForm ? &form : nullptr, w, h), c.height) << c.what;
        EXPECT_EQ(w, c.width) << c.what;
    }
}

TEST_F(Pages, FormPageSizeTakesTheJobSheetOrFallsBackToA4OrLetter)
{
    _form_record empty;
    // A form without a size forces the fallback, which the metric switch decides: A4 at 300 dpi is
    // 2480 by 3508 dots, and it lies on its side until the orientation is 1.
    empty.pageWidthDots = 0;
    empty.pageHeightDots = 0;
    generator_.currentForm = &empty;
    doc_->UnitSwitches |= kDocMetricSwitch;
    int32_t w = 0, h = 0;
    generator_.GetFormPageSize(w, h);
    EXPECT_EQ(std::pair(w, h), std::pair(3508, 2480));
    generator_.run.formOrientation = 1;
    generator_.GetFormPageSize(w, h);
    EXPECT_EQ(std::pair(w, h), std::pair(2480, 3508));
    doc_->UnitSwitches &= ~kDocMetricSwitch;
    generator_.GetFormPageSize(w, h);
    EXPECT_EQ(std::pair(w, h), std::pair(2550, 3300));

    MultiUpSettings_record sheet;
    sheet.flags = MultiUpSettings_record::kPageCodeGiven;
    sheet.pageWidthDots = 5400;
    sheet.pageHeightDots = 3600;
    // The generator keeps a pointer to this local record, so the record has to outlive the calls
    // that use it. Its size is taken as given: wider than high, although the orientation is still
    // 1.
    generator_.job.sheetRecord = &sheet;
    generator_.GetFormPageSize(w, h);
    EXPECT_EQ(std::pair(w, h), std::pair(5400, 3600));
}

TEST_F(Pages, FinishedPagesAreMarkedByDuplexModeAndOnlyOnce)
{
    generator_.job.cropMarks = true;
    generator_.job.markLength = 60;
    struct Case {
        int32_t duplex;
        bool backs;
        std::vector<int> marked;  // lines at the start of pages 2 to 6
    };
    // A marked page has eight lines. Mode 3 marks no page even with marks on backs allowed.
    const Case cases[] = {
        {0, false, {8, 8, 8, 8, 8}},
        {-1, false, {8, 8, 8, 8, 8}},
        {1, false, {8, 0, 8, 0, 8}},  // fronts only: pages 1, 3 and 5
        {2, true, {8, 8, 8, 8, 8}},
        {3, true, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        pdf_.Clear();
        pdf_.pages = 1;
        // Starts the page numbers again at 1 and forgets the last marked page, or the new pages
        // could pass for marked ones.
        generator_.run.lastMarkedPage = 0;
        generator_.job.duplexMode = c.duplex;
        generator_.job.marksOnBackPages = c.backs;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(generator_.AddPageOfSize(2550, 3300), i + 2);
        // Five added pages finish pages 1 to 5. Page 6 is still open and has no count.
        EXPECT_EQ(MarkedLinesPerPage(), c.marked) << "duplex " << c.duplex;
    }
    EXPECT_EQ(pdf_.Named("DPLSetPageDimensions").front(), "DPLSetPageDimensions 612 792");
    EXPECT_EQ(generator_.run.lastAddedPage, 6);

    // A page the run marked itself is not marked again.
    pdf_.Clear();
    generator_.job.duplexMode = 0;
    // Marks the current page by hand with eight lines. The first added page finishes it without
    // new marks and the second finishes an unmarked page with eight more, 16 in all; marking twice
    // would give 24.
    generator_.DrawCropMarks({0, 0}, false, 0, 0, true, 0);
    generator_.AddPageOfSize(2550, 3300);
    generator_.AddPageOfSize(2550, 3300);
    EXPECT_EQ(pdf_.Named("DPLDrawLine").size(), 16u);
}

}  // namespace
