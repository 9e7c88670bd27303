// The job actions of an output run in job mode: what they ask of the
// record loop, the output document and the run's existing PDF pages.

#include "data/DocumentRecord.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/JobActions.h"
#include "pdf/run/OutputRunDriver.h"
#include "pdf/run/RecordAdvance.h"
#include "workspace/RunProgress.h"
#include "workspace/Workspace.h"

namespace {

// The cycle of an inserted file's pages, gone again when the placement ends
// (by a stop of the run too).
class InsertedPdfCycleScope {
public:
    InsertedPdfCycleScope(CPDFGenerator::ExistingPdfRun& existing, std::optional<int32_t> cycle) : existing_(existing)
    {
        existing_.pagesPerFormCycle = cycle;
    }
    ~InsertedPdfCycleScope() { existing_.pagesPerFormCycle.reset(); }
    InsertedPdfCycleScope(const InsertedPdfCycleScope&) = delete;
    InsertedPdfCycleScope& operator=(const InsertedPdfCycleScope&) = delete;

private:
    CPDFGenerator::ExistingPdfRun& existing_;
};

}  // namespace

void OutputRunDriver::PrepareJobActions()
{
    jobActions_.reset();
    if (frame_.m_JobWindow.job != &job_ || !record_)
        return;
    JobActionRun run;
    run.advanceRecordForCell = [this](bool advance) {
        if (duplexSides_ && walkingSides_)
            return EndRecordSides(advance);
        if (!advance)
            return false;
        if (jobFormRun_ && CellHasRecord())
            ++placed_;
        const int32_t before = CellRecord();
        advance_->AdvanceRecordForCell();
        // The walk reads the record the cells moved to.
        record_->Fields().currentRecord = CellRecord();
        return CellRecord() != before;
    };
    run.insertPdf = [this](const CString& file) {
        const InsertedPdfCycleScope cycle(generator_.existingPdfRun, InsertedPdfCycle());
        const bool placed = generator_.PlaceExistingPdf(file, 3, &progress_);
        if (placed) {
            // The copied pages took the part's starting page, if it was
            // still blank: the next sheet needs a page of its own.
            freshPage_ = false;
            partHasPages_ = true;
            generator_.existingPdfRun.startingPageUsed = true;
        }
        return placed;
    };
    run.mustStop = [this] { return generator_.existingPdfRun.cancelled || generator_.StopRun; };
    // On duplex sheets a record's page parity is its own: a blank page is
    // a side of its cell left empty.
    run.outputPageCount = [this] { return duplexSides_ ? WalkPageCount() : generator_.Pdf().DPLPageCount(); };
    run.addOutputPage = [this] {
        if (duplexSides_)
            AddWalkBlankPage();
        else
            generator_.AddPageOfExactSize(sheetWidthExact_, sheetHeightExact_);
    };
    run.setNextOutputName = [this](const CString& name) { outputName_ = name; };
    run.mayAsk = !frame_.BatchCreation;
    run.pagesAsRecords = options_.PDFAsData;
    jobActions_ = std::make_unique<RunJobActions>(frame_, record_->Walk(), frame_.m_JobWindow,
                                                  record_->Walk().Pages(), &job_, std::move(run));
}
