// Booklet output: the finished document's pages imposed two-up in a new
// library document, which is then encrypted and saved in its place.

#include "pdf/run/BookletOutput.h"

#include <cmath>

#include "core/MessageBoxes.h"
#include "data/CVplJob.h"
#include "core/MilliDotsToDots.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/OutputRunState.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "workspace/RunProgress.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// String-table ids; the first is a format that takes the two page numbers of a side.
constexpr uint32_t kImposingBookletPages = 15568;
constexpr uint32_t kBookletCancelled = 15327;

}  // namespace

int32_t BookletPadding(int32_t pageCount)
{
    // A folded sheet carries four pages, so 5 pages need 3 blanks and 8 need none; zero or
    // negative counts give 0.
    return pageCount > 0 && pageCount % 4 != 0 ? 4 - pageCount % 4 : 0;
}

std::vector<BookletSide> BookletSides(int32_t pageCount)
{
    std::vector<BookletSide> sides;
    const int32_t padded = pageCount + BookletPadding(pageCount);
    // Pairs the outermost pages and works inward. The lower page goes right on odd sides and left
    // on even ones, which are the backs of the sheets. Six pages pad to 8, so the first side is
    // (8|1) with 8 a blank.
    for (int32_t i = 1, k = padded; padded > 1 && i < k; ++i, --k)
        sides.push_back(i % 2 == 1 ? BookletSide{k, i} : BookletSide{i, k});
    return sides;
}

namespace {

// The paper's side as the job keeps it, when it agrees with its dots.
int32_t BookletSheetSide(const value_unit& paper, uint16_t dots)
{
    // The finer stored value counts only while it still converts to the same dots; otherwise the
    // dots win and are converted back.
    const bool exact = paper.IsResolved() && paper.value > 0 && MilliDotsToDots(paper.value) == dots;
    return exact ? paper.value : Length::FromDots(dots).MilliDots();
}

}  // namespace

BookletSheet BookletSheetOf(const CVplJob& job, int32_t pageWidth, int32_t pageHeight)
{
    const MultiUpSettings_record& paper = job.pageSetup;
    // One missing dimension drops the pair, so paper and page sizes never mix.
    if (paper.pageWidthDots > 0 && paper.pageHeightDots > 0)
        return {BookletSheetSide(paper.pageWidth, paper.pageWidthDots),
                BookletSheetSide(paper.pageHeight, paper.pageHeightDots)};
    return {pageWidth, pageHeight};
}

int32_t BookletMarkDots(double points)
{
    return Length::FromPoints(points).Dots();
}

// Leaves the new booklet document selected, on cancel too, so the caller has to select the source
// again and remove the booklet.
CPDFGenerator::BookletStart CPDFGenerator::ImposeBooklet(RunProgress* progress)
{
    BookletStart start;
    int32_t pages = pdf_.DPLPageCount();
    constexpr double kPointsPerUnit = Length::kPointsPerDot / Length::kMilliDotsPerDot;
    const BookletSizes sizes{booklet.sheetWidth * kPointsPerUnit, booklet.sheetHeight * kPointsPerUnit,
                             booklet.pageWidth * kPointsPerUnit, booklet.pageHeight * kPointsPerUnit};
    const double x0 = sizes.OffsetX();
    const double y0 = sizes.OffsetY();
    // Has to run while the finished document is still selected, and before the sides are computed
    // from the padded count.
    if (const int32_t blanks = BookletPadding(pages); blanks > 0) {
        pdf_.DPLInsertPages(pages, blanks);
        pages += blanks;
    }
    start.source = pdf_.DPLSelectedDocument();
    start.booklet = pdf_.DPLNewDocument();
    pdf_.DPLSelectDocument(start.booklet);
    SetUpOutputDocument(sizes.sheetWidth, sizes.sheetHeight);
    ResetDrawingState(false);

    const std::vector<BookletSide> sides = BookletSides(pages);
    for (size_t side = 0; side < sides.size(); ++side) {
        const int32_t i = static_cast<int32_t>(side) + 1;
        const int32_t k = pages - static_cast<int32_t>(side);
        if (progress) {
            progress->ShowStatus(platform::FormatRuntime(platform::LoadString(kImposingBookletPages),
                                                         static_cast<unsigned>(i), static_cast<unsigned>(k)));
            if (progress->Cancelled()) {
                ShowOkBox(platform::LoadString(kBookletCancelled), CString(), platform::MessageIcon::Exclamation);
                booklet.cancelled = true;
                start.cancelled = true;
                return start;
            }
        }
        pdf_.DPLCopyPageRanges(start.source, platform::Format(u"%u,%u", static_cast<unsigned>(i),
                                                              static_cast<unsigned>(k)).c_str());
        // Page i lands on the last page but one and k on the last; capturing the last first keeps
        // the number last - 1 valid. On the second side of 8 pages left is 2, equal to i, so the
        // lower capture goes left.
        const int32_t last = pdf_.DPLPageCount();
        const int32_t upper = pdf_.DPLCapturePage(last);
        const int32_t lower = pdf_.DPLCapturePage(last - 1);
        const int32_t left = sides[side].left == i ? lower : upper;
        const int32_t right = sides[side].left == i ? upper : lower;
        if (i > 1)
            AddNewPage();
        pdf_.DPLDrawCapturedPage(left, x0, y0, sizes.pageWidth, sizes.pageHeight);
        // x0 plus one page width is half the sheet, so the pages meet at the fold: sheet 1000 and
        // page 400 give x0 = 100, and 100 + 400 = 500.
        pdf_.DPLDrawCapturedPage(right, sizes.sheetWidth / 2, y0, sizes.pageWidth, sizes.pageHeight);
        if (job.cropMarks && (i % 2 == 1 || job.marksOnBackPages))
            DrawCropMarks({0, 0}, true, BookletMarkDots(x0), BookletMarkDots(y0), false, job.feedEdge);
    }
    return start;
}

// Encrypts and saves whichever document is selected, the booklet when one was imposed, and returns
// the result of Save. A cancelled booklet returns 0 before either step.
int32_t CPDFGenerator::FinishOutputFile(const CString& path, RunProgress* progress)
{
    OutputRunState& state = OutputRun();
    booklet.cancelled = false;
    BookletStart start;
    if (booklet.on) {
        start = ImposeBooklet(progress);
        // A cancelled booklet is dropped and the finished document kept.
        if (start.cancelled) {
            pdf_.DPLSelectDocument(start.source);
            pdf_.DPLRemoveDocument(start.booklet);
            return 0;
        }
    }
    state.Encrypt();
    const int32_t result = state.Save(path);
    if (booklet.on) {
        // The source is selected first, so that the document being removed is not the selected
        // one.
        pdf_.DPLSelectDocument(start.source);
        pdf_.DPLRemoveDocument(start.booklet);
    }
    return result;
}
