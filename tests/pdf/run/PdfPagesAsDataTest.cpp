// PDF pages used as data: record orders with repeats and blank backs, the
// range end, the crop and the progress threshold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../render/RecordingPdfCalls.h"
#include "RunFixture.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/PdfPagesAsData.h"
#include "workspace/RunProgress.h"
#include "workspace/WindowRequests.h"

namespace {

// In pairs, two neighbouring entries are repeated as one unit, so a front is never parted from its
// back. The entry -1 stands for a blank back, not for a page of the file.
TEST(DataPageOrder, RepeatsGoInPlaceOrOverTheWholeList)
{
    const struct {
        const char* title;
        std::vector<int32_t> pages;
        int32_t repeat;
        bool wholeList;
        bool pairs;
        std::vector<int32_t> order;
    } cases[] = {
        {"each record twice", {1, 2, 3}, 2, false, false, {1, 1, 2, 2, 3, 3}},
        {"the whole list twice", {1, 2, 3}, 2, true, false, {1, 2, 3, 1, 2, 3}},
        {"a front and its back together", {1, -1, 2, -1}, 2, false, true, {1, -1, 1, -1, 2, -1, 2, -1}},
        {"duplex pages in pairs", {1, 2, 3, 4}, 3, false, true, {1, 2, 1, 2, 1, 2, 3, 4, 3, 4, 3, 4}},
        {"no pages", {}, 2, false, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RepeatDataPages(c.pages, c.repeat, c.wholeList, c.pairs), c.order) << c.title;
}

// The padding applies only to repeated pages: 5 pages once need 5 places although 5 does not fill
// rows of 4. A row length of 0 must be caught before it is used as a divisor, and blank backs
// double the room from 5 to 10.
TEST(DataPageOrder, RoomCoversAnUnfilledRowAndBlankBacks)
{
    EXPECT_EQ(DataPageListRoom(5, 1, 4, false), 5);
    EXPECT_EQ(DataPageListRoom(5, 2, 4, false), 7);   // 10 % 4 = 2: 4 + 5 - 2
    EXPECT_EQ(DataPageListRoom(6, 2, 4, false), 6);   // rows filled
    EXPECT_EQ(DataPageListRoom(5, 2, 0, false), 5);
    EXPECT_EQ(DataPageListRoom(5, 1, 4, true), 10);
}

// The crop is in form dots and the result in page units, here 612 / 2550 = 0.24 for each dot. So
// 600 x 900 gives 144 x 216, and a left edge of 150 gives 36 with a width of (2550 - 150) * 0.24 =
// 576. An empty crop means the whole page.
TEST(DataPageOrder, CropTrimsWhereItCutsTheForm)
{
    const struct {
        const char* title;
        RECT crop;
        int32_t orientation;
        DataPageTrim trim;
    } cases[] = {
        {"no crop", {0, 0, 0, 0}, 0, {0, 0, 612, 792}},
        {"2 x 3 inches at 0, 0", {0, 0, 600, 900}, 0, {0, 0, 144, 216}},
        {"turned form swaps the sides", {0, 0, 600, 900}, 1, {0, 0, 216, 144}},
        {"moved in, full width", {150, 300, 2550, 3300}, 0, {36, 72, 576, 720}},
        {"negative corner clamps the offset", {-30, -30, 2550, 3300}, 2, {0, 0, 612, 792}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const DataPageTrim trim = TrimDataPage(c.crop, c.orientation, 612, 792, 2550, 3300);
        EXPECT_DOUBLE_EQ(trim.x, c.trim.x);
        EXPECT_DOUBLE_EQ(trim.y, c.trim.y);
        EXPECT_DOUBLE_EQ(trim.width, c.trim.width);
        EXPECT_DOUBLE_EQ(trim.height, c.trim.height);
    }
}

// Ignores what it is told and never reports a cancel, so progress cannot cut a load short.
class CountingProgress final : public RunProgress {
public:
    void SetTitle(const CString&) override {}
    void SetRange(int) override {}
    void SetPosition(int) override {}
    void ShowStatus(const CString&) override {}
    bool Cancelled() override { return false; }
};

// Notes each progress window asked for; an empty titles list therefore proves that none was
// opened.
class ProgressWindows final : public WindowRequests {
public:
    std::unique_ptr<RunProgress> OpenRunProgress(const CString& title, int range) override
    {
        titles.push_back(title);
        ranges.push_back(range);
        return std::make_unique<CountingProgress>();
    }
    std::vector<CString> titles;
    std::vector<int> ranges;
};

class PdfDataPages : public RunFixture {
protected:
    PdfDataPages() : generator_(calls_, *doc_)
    {
        calls_.countCaptures = true;
        // Width and height both answer 612, so the page is square; the crop tests below count on
        // that.
        calls_.answers["DPLGetPageBox"] = 612;
        workspace_.SetWindows(&windows_);
    }
    // windows_ is destroyed before the base part of the fixture, so the workspace must let go of
    // the pointer here.
    ~PdfDataPages() override { workspace_.SetWindows(nullptr); }
    // Options in pdfData have to be set before this call, which reads them and writes recordCount
    // and repeat.
    void Load(int32_t pages, int32_t highest = 999999, bool reverse = false)
    {
        calls_.pages = pages;
        generator_.LoadPdfDataPages(u"/data/pages.pdf", highest, reverse);
    }
    ProgressWindows windows_;
    RecordingPdfCalls calls_;
    CPDFGenerator generator_;
};

TEST_F(PdfDataPages, RecordOrdersFollowRepeatsAndBlankBacks)
{
    // Blank backs lengthen the order but are no records: six entries, three records. Repeats do
    // count, giving 6. Once the whole list has been repeated, repeat goes back to 1, while a
    // repeat per record stays 2.
    const struct {
        const char* title;
        int32_t repeat;
        int32_t repeatMode;
        int32_t duplexMode;
        bool blankBacks;
        std::vector<int32_t> order;
        int32_t records;
        int32_t repeatAfter;
    } cases[] = {
        {"one each", 1, 0, 0, false, {1, 2, 3}, 3, 1},
        {"repeat 2 per record", 2, 0, 0, false, {1, 1, 2, 2, 3, 3}, 6, 2},
        {"repeat the whole list", 2, 1, 0, false, {1, 2, 3, 1, 2, 3}, 6, 1},
        {"duplex blank backs", 1, 0, 1, true, {1, -1, 2, -1, 3, -1}, 3, 1},
        {"blank backs only in duplex", 1, 0, 0, true, {1, 2, 3}, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        calls_.captures = 0;
        // One generator serves all the cases and a load alters pdfData, so each case starts from a
        // fresh one.
        generator_.pdfData = {};
        generator_.pdfData.repeat = c.repeat;
        generator_.pdfData.repeatMode = c.repeatMode;
        generator_.pdfData.duplexMode = c.duplexMode;
        generator_.pdfData.blankBacks = c.blankBacks;
        Load(3);
        EXPECT_EQ(generator_.CapturedDataPages, c.order);
        EXPECT_EQ(generator_.pdfData.recordCount, c.records);
        EXPECT_EQ(generator_.pdfData.repeat, c.repeatAfter);
    }
}

TEST_F(PdfDataPages, RangeEndTakesTheFirstPagesOnly)
{
    Load(20, 10);
    EXPECT_EQ(generator_.CapturedDataPages.size(), 10u);
    EXPECT_EQ(generator_.pdfData.recordCount, 10);
    // All ten captures name page 2; the number does not rise with the data page.
    EXPECT_EQ(calls_.Named("DPLCapturePage"), std::vector<std::string>(10, "DPLCapturePage 2"));
}

TEST_F(PdfDataPages, ReverseOrderAndStackDefaults)
{
    Load(3, 999999, true);
    EXPECT_EQ(generator_.CapturedDataPages, (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(generator_.pdfData.stackCount, 1);
    EXPECT_EQ(generator_.pdfData.jobStackCount, 1);
}

TEST_F(PdfDataPages, CropSetsEveryPageBox)
{
    generator_.pdfData.crop = {0, 0, 600, 900};
    Load(2);
    // Page 1 of the data file and each merged page, then page 1 put back.
    EXPECT_EQ(calls_.Named("DPLSetPageBox"),
              (std::vector<std::string>{"DPLSetPageBox 1 0 0 144 216", "DPLSetPageBox 1 0 0 144 216",
                                        "DPLSetPageBox 1 0 0 144 216", "DPLSetPageBox 1 612 612 612 612"}));
    // The trim holds the cropped size, while DataPageWidth keeps the full width of 612.
    EXPECT_DOUBLE_EQ(generator_.DataTrimWidth, 144);
    EXPECT_DOUBLE_EQ(generator_.DataTrimHeight, 216);
    EXPECT_DOUBLE_EQ(generator_.DataPageWidth, 612);
}

// The crop switch without a rectangle cuts a page larger than the form to
// the form's size about the page's centre: 2,550 dots square to 1,050 x 600.
TEST_F(PdfDataPages, CropToTheFormCentresTheFormOnTheLargerPage)
{
    doc_->PageSetup.pageWidth = value_unit{};
    doc_->PageSetup.pageHeight = value_unit{};
    doc_->PageSetup.pageWidthDots = 1050;
    doc_->PageSetup.pageHeightDots = 600;
    generator_.pdfData.cropToForm = true;
    Load(1);
    ASSERT_FALSE(calls_.Named("DPLSetPageBox").empty());
    // The form measures 1050 * 0.24 = 252 by 600 * 0.24 = 144, which leaves (612 - 252) / 2 = 180
    // and (612 - 144) / 2 = 234 as offsets.
    EXPECT_EQ(calls_.Named("DPLSetPageBox")[0], "DPLSetPageBox 1 180 234 252 144");
    EXPECT_DOUBLE_EQ(generator_.DataTrimWidth, 252);
    EXPECT_DOUBLE_EQ(generator_.DataTrimHeight, 144);
}

TEST_F(PdfDataPages, ProgressFromFiftyPages)
{
    Load(49);
    EXPECT_TRUE(windows_.titles.empty());
    Load(60);
    ASSERT_EQ(windows_.titles.size(), 1u);
    EXPECT_EQ(windows_.titles[0], u"Reading/processing PDF data file (this may take awhile)");
    EXPECT_EQ(windows_.ranges[0], 60);
}

TEST_F(PdfDataPages, FileThatDoesNotLoadChangesNothing)
{
    calls_.answers["DPLLoadFromFile"] = 0;
    // Set to a value no load of 3 pages would give, so an overwrite would show.
    generator_.pdfData.recordCount = 7;
    Load(3);
    EXPECT_TRUE(generator_.CapturedDataPages.empty());
    EXPECT_EQ(generator_.pdfData.recordCount, 7);
}

TEST_F(PdfDataPages, FailedMergeIsReportedAndCapturesNothing)
{
    calls_.answers["DPLMergeDocument"] = 0;
    Load(3);
    EXPECT_TRUE(calls_.Named("DPLCapturePage").empty());
    ASSERT_EQ(workspace_.RunErrorLog().size(), 1u);
    EXPECT_NE(workspace_.RunErrorLog()[0].find(u"could not be processed"), CString::npos);
}

}  // namespace
