// Booklet output: saddle-stitch order, the sheet offsets, progress and
// cancel as the library calls show them, and a real booklet read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render/RecordingPdfCalls.h"
#include "LibraryWorkspaceTest.h"
#include "RunFixture.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/BookletOutput.h"
#include "platform/text/Utf.h"
#include "workspace/RunProgress.h"

namespace {

// Each pair is the left and right page of one sheet side. The count is rounded up to a multiple of
// four, so 6 pages are laid out as 8, and numbers above the real count, here 7 and 8, are blanks.
// Fronts and backs alternate, working inwards: (8|1), (2|7), (6|3), (4|5).
TEST(BookletOrder, PagesPairUpSoThatTheFoldedStackReadsInOrder)
{
    const struct {
        int32_t pages;
        std::vector<BookletSide> sides;
    } cases[] = {
        {0, {}},
        {1, {{4, 1}, {2, 3}}},
        {4, {{4, 1}, {2, 3}}},
        {6, {{8, 1}, {2, 7}, {6, 3}, {4, 5}}},
        {8, {{8, 1}, {2, 7}, {6, 3}, {4, 5}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookletSides(c.pages), c.sides) << c.pages << " pages";
}

// Across, half of what two pages leave free: (612 - 2 x 252) / 2 = 54. Down, half of what one page
// leaves free: (792 - 144) / 2 = 324. Pages larger than the sheet give negative offsets that are
// not clamped: (500 - 600) / 2 = -50.
TEST(BookletOrder, OffsetsCentreThePairAcrossAndThePageDown)
{
    const BookletSizes letterPair{792, 612, 396, 612};
    EXPECT_DOUBLE_EQ(letterPair.OffsetX(), 0);
    EXPECT_DOUBLE_EQ(letterPair.OffsetY(), 0);
    const BookletSizes cards{612, 792, 252, 144};
    EXPECT_DOUBLE_EQ(cards.OffsetX(), 54);
    EXPECT_DOUBLE_EQ(cards.OffsetY(), 324);
    const BookletSizes tooWide{500, 300, 300, 400};
    EXPECT_DOUBLE_EQ(tooWide.OffsetX(), -50);
    EXPECT_DOUBLE_EQ(tooWide.OffsetY(), -50);
    // Points become dots at 300 to the inch: 54 x 300 / 72 = 225. For -50 the exact value is
    // -208.33, and the expected -207 is what adding a half and then cutting off the fraction
    // gives.
    EXPECT_EQ(BookletMarkDots(54), 225);
    EXPECT_EQ(BookletMarkDots(-50), -207);
}

// Statuses shown, and Cancel pressed before the side `cancelAt` (1-based).
class ScriptedProgress final : public RunProgress {
public:
    explicit ScriptedProgress(int cancelAt = 0) : cancelAt_(cancelAt) {}
    void SetTitle(const CString&) override {}
    void SetRange(int) override {}
    void SetPosition(int) override {}
    void ShowStatus(const CString& status) override { statuses.push_back(platform::Utf16ToUtf8(status)); }
    // Each status shown counts as one side begun. Once the count reaches cancelAt_ the answer
    // stays true, since statuses only grows; a cancelAt_ of 0 never cancels.
    bool Cancelled() override { return cancelAt_ > 0 && static_cast<int>(statuses.size()) >= cancelAt_; }
    std::vector<std::string> statuses;

private:
    int cancelAt_;
};

class BookletCalls : public RunFixture {
protected:
    // The booklet sizes are in thousandths of a dot, 300,000 to the inch: 3300000 is 11 inches or
    // 792 points, and 1650000 is 5.5 inches or 396 points.
    BookletCalls() : generator_(calls_, *doc_)
    {
        // Letter sheets of two 5.5 x 8.5 inch pages.
        generator_.booklet = {true, 3300000, 2550000, 1650000, 2550000, false};
    }
    RecordingPdfCalls calls_;
    CPDFGenerator generator_;
};

// Two blank pages are inserted first to bring 6 up to 8. Each side then copies its pair with the
// lower page number first, so the side (8|1) is asked for as "1,8".
TEST_F(BookletCalls, SidesCopyTheirTwoPagesAndDrawThemOnTheSheet)
{
    calls_.pages = 6;
    ScriptedProgress progress;
    const CPDFGenerator::BookletStart start = generator_.ImposeBooklet(&progress);
    EXPECT_FALSE(start.cancelled);
    EXPECT_EQ(calls_.Named("DPLInsertPages"), std::vector<std::string>{"DPLInsertPages 6 2"});
    EXPECT_EQ(calls_.Named("DPLCopyPageRanges"),
              (std::vector<std::string>{"DPLCopyPageRanges 1 1,8", "DPLCopyPageRanges 1 2,7",
                                        "DPLCopyPageRanges 1 3,6", "DPLCopyPageRanges 1 4,5"}));
    const std::vector<std::string> drawn = calls_.Named("DPLDrawCapturedPage");
    ASSERT_EQ(drawn.size(), 8u);
    // Two pages of 396 points fill the 792 point sheet exactly, so there is no offset and the
    // right half starts at 396.
    EXPECT_EQ(drawn[0], "DPLDrawCapturedPage 1 0 0 396 612");
    EXPECT_EQ(drawn[1], "DPLDrawCapturedPage 1 396 0 396 612");
    // One sheet side per page after the first.
    EXPECT_EQ(calls_.Named("DPLNewPage").size(), 3u);
    // One status a side, but the total shown is the six source pages, neither the four sides nor
    // the eight pages after padding.
    ASSERT_EQ(progress.statuses.size(), 4u);
    EXPECT_EQ(progress.statuses[2], "Imposing booklet pages      3/6     ");
}

// A new document is still begun, but with no sides to make there is nothing to pad, copy or
// report.
TEST_F(BookletCalls, EmptyDocumentGivesAnEmptyBooklet)
{
    calls_.answers["DPLPageCount"] = 0;
    ScriptedProgress progress;
    const CPDFGenerator::BookletStart start = generator_.ImposeBooklet(&progress);
    EXPECT_FALSE(start.cancelled);
    EXPECT_TRUE(calls_.Named("DPLInsertPages").empty());
    EXPECT_TRUE(calls_.Named("DPLCopyPageRanges").empty());
    EXPECT_EQ(calls_.Named("DPLNewDocument").size(), 1u);
    EXPECT_TRUE(progress.statuses.empty());
}

// Eight pages need no blanks. The first status leaves the count at 1, so side one is copied; the
// second brings it to 2, and the run stops before that side's copy. The cancel shows both in the
// returned start and in the booklet's own settings.
TEST_F(BookletCalls, CancelStopsImposingAndSays15327)
{
    calls_.pages = 8;
    host_.AnswerMessageBox(IDOK);
    ScriptedProgress progress(2);
    const CPDFGenerator::BookletStart start = generator_.ImposeBooklet(&progress);
    EXPECT_TRUE(start.cancelled);
    EXPECT_TRUE(generator_.booklet.cancelled);
    EXPECT_EQ(calls_.Named("DPLCopyPageRanges").size(), 1u);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.text, u"User cancelled PDF file created");
}

class BookletFile : public LibraryWorkspaceTest {};

// The pages named on one output page, left to right.
std::vector<int> SourcePagesOn(const std::filesystem::path& pdf, int page)
{
    // The -layout switch keeps text side by side as it stands on the page, so the order found in
    // the output is left to right.
    const auto text = pdftest::RunCommand("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                          std::to_string(page) + " " + pdftest::Quote(pdf) + " -");
    std::vector<int> pages;
    const std::string marker = "Source page ";
    for (size_t at = text.output.find(marker); at != std::string::npos; at = text.output.find(marker, at + 1))
        pages.push_back(std::stoi(text.output.substr(at + marker.size())));
    return pages;
}

TEST_F(BookletFile, SixPagesBecomeFourSheetSidesInSaddleStitchOrder)
{
    const auto source = MakeSourcePdf("source.pdf", 6, 396, 612);
    OrvexDoc_struct doc;
    CPDFGenerator generator(pdftest::ModulePath(), doc);
    ASSERT_TRUE(generator.IsLibraryComplete());
    ASSERT_EQ(generator.Pdf().DPLLoadFromFile(platform::Utf8ToUtf16(source.string()).c_str(), u""), 1);
    // The same sizes as in BookletCalls: the 396 x 612 source pages fit two to a sheet, which is
    // why the output pages read 792 x 612.
    generator.booklet = {true, 3300000, 2550000, 1650000, 2550000, false};
    const auto output = Scratch("booklet.pdf");
    ASSERT_EQ(generator.FinishOutputFile(platform::Utf8ToUtf16(output.string()), nullptr), 1);

    const auto info = pdftest::RunCommand("pdfinfo -f 1 -l 4 " + pdftest::Quote(output));
    EXPECT_NE(info.output.find("Pages:           4"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Page    4 size:  792 x 612 pts"), std::string::npos) << info.output;
    // Blank pages 7 and 8 carry no text.
    const std::vector<std::vector<int>> expected = {{1}, {2}, {6, 3}, {4, 5}};
    // Output pages count from 1, the expected list from 0.
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(SourcePagesOn(output, page), expected[page - 1]) << "sheet side " << page;
    // qpdf exits with 0 only when its check finds neither errors nor warnings.
    EXPECT_EQ(pdftest::RunCommand("qpdf --check " + pdftest::Quote(output)).status, 0);
}

}  // namespace
