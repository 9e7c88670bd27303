// Duplex sheets of a job's forms. The records of a front are taken in the
// run's order (in sequence, by copies, down Z-sort or line stacks); each is
// walked through the job's forms, with its job conditions, and its pages
// alternate front and back at its cell: the first form on the front, the
// second behind it on the back, a third on the front of a second sheet, and
// so on. A record whose walk gives fewer pages leaves its cell empty on the
// remaining sides, and every sheet ends with its back.

#include <algorithm>

#include "data/DocumentRecord.h"
#include "data/JobWindowState.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/ImpositionCells.h"
#include "pdf/run/JobActions.h"
#include "pdf/run/OutputRunDriver.h"
#include "pdf/run/RecordAdvance.h"
#include "workspace/Workspace.h"

namespace {

// A walk that keeps a record on one cell longer than this is a job whose
// conditions repeat a form without end.
constexpr int kDuplexSidesMostPages = 256;

}  // namespace

void OutputRunDriver::PlaceDuplexSides()
{
    sidePlaces_ = DuplexSidePlaces(*cells_);
    sides_.clear();
    walkSide_ = 0;
    walkNextStartSide_ = 0;
    walkRecordDone_ = true;
}

void OutputRunDriver::ProduceDuplexSides()
{
    // The front's records; the run's order stands on the next front.
    struct FrontCell {
        int32_t record;
        bool has;
    };
    std::vector<FrontCell> front;
    for (int cell = 0; cell < upsPerSheet_; ++cell) {
        front.push_back({CellRecord(), CellHasRecord()});
        if (front.back().has)
            ++placed_;
        advance_->AdvanceRecordForCell();
    }
    const int32_t afterFront = CellRecord();
    if (std::none_of(front.begin(), front.end(), [](const FrontCell& c) { return c.has; })) {
        // Nothing left to place: the run ends rather than make empty sheets.
        stopRun_ = true;
        return;
    }

    sides_.clear();
    sidesFirstNumber_ = pageNumber_;
    sidesFirstOutput_ = outputPageNumber_;
    for (size_t cell = 0; cell < front.size() && !stopRun_; ++cell) {
        if (!front[cell].has)
            continue;
        // The record the walk goes on with when this one's pages are done.
        int32_t next = afterFront;
        for (size_t later = cell + 1; later < front.size(); ++later)
            if (front[later].has) {
                next = front[later].record;
                break;
            }
        WalkRecordSides(static_cast<int>(cell), front[cell].record, next);
    }
    // Every sheet ends with its back.
    if (sides_.size() % 2 != 0)
        SelectSide(static_cast<int>(sides_.size() | 1));

    // The next sheet follows the last page.
    const int32_t lastPage = generator_.Pdf().DPLPageCount();
    if (!sides_.empty() && selectedSidePage_ != 0 && selectedSidePage_ != lastPage)
        generator_.Pdf().DPLSelectPage(lastPage);
    selectedSidePage_ = 0;
    pageNumber_ = sidesFirstNumber_ + static_cast<int32_t>(sides_.size());
    outputPageNumber_ = sidesFirstOutput_;
    for (const SidePage& side : sides_)
        if (side.page > 0)
            outputPageNumber_ = side.outputNumber + 1;
    SetRunPage(static_cast<uint32_t>(outputPageNumber_));
    currentRecord_ = CellRecord();
    // The sheets end the sets of every record they hold.
    sheetEndedSet_ = std::any_of(front.begin(), front.end(), [](const FrontCell& c) { return c.has; });
}

void OutputRunDriver::WalkRecordSides(int cell, int32_t record, int32_t nextRecord)
{
    walkNextRecord_ = nextRecord;
    walkSide_ = walkNextStartSide_;
    walkNextStartSide_ = 0;
    walkRecordDone_ = false;
    walkingSides_ = true;
    if (record_->Fields().currentRecord != record) {
        record_->Fields().currentRecord = record;
        record_->Walk().ReadCurrentRecord();
    }
    JobWindowState& window = frame_.m_JobWindow;
    for (int pages = 0; pages < kDuplexSidesMostPages && !walkRecordDone_; ++pages) {
        if (window.CurrentFormRecord() == nullptr)
            break;
        const int side = walkSide_;
        if (SelectSide(side)) {
            const CellPlace& place = sidePlaces_[static_cast<size_t>(side % 2)][static_cast<size_t>(cell)];
            cells_->CellIndex = cell;
            if (cells_->Layout().custom && place.rotation != 0) {
                ComposeTurnedUp(record, place.x, place.y, place.rotation);
            } else {
                DrawPdfBackgroundUp(place.x, place.y);
                ComposeUp(record, place.x, place.y);
            }
        }
        ++walkSide_;
        jobActions_->StepRecordWithJobActions(window.JobSetFormCount(), false);
        if (stopRun_ || generator_.stopAfterPage || generator_.StopRun || generator_.existingPdfRun.cancelled) {
            stopRun_ = true;
            break;
        }
    }
    walkingSides_ = false;
    if (!walkRecordDone_) {
        // The walk stopped on this record: the next cell's record is read
        // all the same.
        walkRecordDone_ = true;
        record_->Fields().currentRecord = walkNextRecord_;
    }
}

bool OutputRunDriver::EndRecordSides(bool advance)
{
    if (!advance || walkRecordDone_)
        return false;
    walkRecordDone_ = true;
    const int32_t before = record_->Fields().currentRecord;
    record_->Fields().currentRecord = walkNextRecord_;
    return walkNextRecord_ != before;
}

int32_t OutputRunDriver::WalkPageCount() const { return walkRecordDone_ ? walkNextStartSide_ : walkSide_; }

void OutputRunDriver::AddWalkBlankPage()
{
    if (walkRecordDone_)
        ++walkNextStartSide_;
    else
        ++walkSide_;
}

bool OutputRunDriver::SelectSide(int side)
{
    PdfCalls& pdf = generator_.Pdf();
    while (static_cast<int>(sides_.size()) <= side) {
        SidePage added;
        added.runNumber = sidesFirstNumber_ + static_cast<int32_t>(sides_.size());
        // Pages outside a selected page range are passed over.
        const bool passedOver =
            range_.kind == 1 && (added.runNumber <= range_.start || added.runNumber > range_.end);
        if (!passedOver) {
            if (!freshPage_) {
                // A new page follows the last one; it is finished first.
                const int32_t count = pdf.DPLPageCount();
                if (selectedSidePage_ != count)
                    pdf.DPLSelectPage(count);
                generator_.AddPageOfExactSize(sheetWidthExact_, sheetHeightExact_);
            }
            freshPage_ = false;
            partHasPages_ = true;
            generator_.existingPdfRun.startingPageUsed = true;
            added.page = pdf.DPLPageCount();
            selectedSidePage_ = added.page;
            added.outputNumber = sidesFirstOutput_;
            for (const SidePage& earlier : sides_)
                if (earlier.page > 0)
                    added.outputNumber = earlier.outputNumber + 1;
        }
        sides_.push_back(added);
    }
    const SidePage& chosen = sides_[static_cast<size_t>(side)];
    if (chosen.page == 0)
        return false;
    if (selectedSidePage_ != chosen.page) {
        pdf.DPLSelectPage(chosen.page);
        generator_.ResetDrawingState(true);
        selectedSidePage_ = chosen.page;
    }
    pageNumber_ = chosen.runNumber;
    outputPageNumber_ = chosen.outputNumber;
    SetRunPage(static_cast<uint32_t>(chosen.outputNumber));
    return true;
}
