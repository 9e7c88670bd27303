/*
 * Steps through the cells of imposed sheets and works out the record each one shows. The
 * constructor clamps the settings and fixes the stack size. From then on AdvanceRecordForCell
 * takes one of two paths by stackCount_: with a stack the record is computed from cell, sheet and
 * stack start, without one it is counted up record by record and copy by copy. HasRecord has to be
 * asked for each cell, as stepping goes on after the records run out.
 */
#include "pdf/run/RecordAdvance.h"

#include <algorithm>

RecordAdvance::RecordAdvance(const RecordAdvanceSettings& settings)
    : settings_(settings), stackCount_(settings.stackCount)
{
    settings_.upsPerSheet = std::max(1, settings_.upsPerSheet);
    settings_.copies = std::max(1, settings_.copies);
    if (settings_.lineOrder) {
        const int ups = settings_.upsPerSheet;
        lineLength_ = settings_.lineLength >= 1 && ups % settings_.lineLength == 0 ? settings_.lineLength : ups;
        if (stackCount_ < 2) {
            // One stack of every sheet: the lines follow on through the run.
            stackCount_ = std::max<int32_t>(1, (settings_.recordCount + ups - 1) / ups);
            return;
        }
    }
    if (stackCount_ > 0)
        ShortenLastStack();
}

// With 50 records, 4 ups and stacks of 10 sheets, the second stack starts at 40 with 10 records
// left and gets 3 sheets, or 4 when two-sided. With none left it still has 1 sheet, which stays
// empty.
void RecordAdvance::ShortenLastStack()
{
    const int32_t ups = settings_.upsPerSheet;
    const int32_t remaining = settings_.recordCount - stackStart_;
    if (settings_.recordCount <= 0 || remaining >= stackCount_ * ups)
        return;
    int32_t sheets = std::max<int32_t>(1, (remaining + ups - 1) / ups);
    if (settings_.twoSided && sheets >= 3 && sheets % 2 != 0)
        ++sheets;
    stackCount_ = sheets;
    lastStackShortened_ = true;
}

// The index stays on the last record at the end, so exhausted_ is what tells that record's cell
// from the empty ones after it.
bool RecordAdvance::StepRecord()
{
    if (++copy_ < settings_.copies)
        return false;
    copy_ = 0;
    if (record_ + 1 >= settings_.recordCount) {
        exhausted_ = true;
        return false;
    }
    ++record_;
    return true;
}

bool RecordAdvance::AdvanceWithoutStack()
{
    if (settings_.backRepeatsFront)
        return AdvanceWithBacks();
    return StepRecord();
}

bool RecordAdvance::AdvanceWithBacks()
{
    // Counted before the step, while record_ still belongs to the cell being left. With 2 ups and
    // 3 records the second front counts 1, so its back leaves the second cell empty too.
    if (!backSide_ && HasRecord())
        ++frontCells_;
    if (++cell_ < settings_.upsPerSheet)
        return StepRecord();
    cell_ = 0;
    const int32_t before = record_;
    if (!backSide_) {
        // The front is done: its back starts again where it began.
        frontEnd_ = {record_, copy_, exhausted_};
        backSide_ = true;
        record_ = frontStart_;
        copy_ = frontStartCopy_;
        exhausted_ = false;
        return record_ != before;
    }
    // The back is done: the next front goes on after its front.
    backSide_ = false;
    record_ = frontEnd_.record;
    copy_ = frontEnd_.copy;
    exhausted_ = frontEnd_.exhausted;
    StepRecord();
    frontStart_ = record_;
    frontStartCopy_ = copy_;
    frontCells_ = 0;
    return record_ != before;
}

bool RecordAdvance::HasRecord() const
{
    if (record_ >= settings_.recordCount)
        return false;
    if (stackCount_ > 0)
        return true;
    if (backSide_)
        return cell_ < frontCells_;
    return !exhausted_;
}

int32_t RecordAdvance::StackCellRecord() const
{
    const int32_t line = cell_ / lineLength_;
    return stackStart_ + (line * stackCount_ + stackPosition_) * lineLength_ + cell_ % lineLength_;
}

void RecordAdvance::AdvanceInStack()
{
    // Copies repeat the whole sheet here, not the single cell as in StepRecord.
    if (++cell_ >= settings_.upsPerSheet) {
        cell_ = 0;
        if (++copy_ >= settings_.copies) {
            copy_ = 0;
            if (++stackPosition_ >= stackCount_) {
                // The next stack starts after every record of this one.
                stackStart_ += stackCount_ * settings_.upsPerSheet;
                stackPosition_ = 0;
                ShortenLastStack();
            }
        }
    }
    record_ = StackCellRecord();
}

bool RecordAdvance::AdvanceRecordForCell()
{
    if (stackCount_ <= 0)
        return AdvanceWithoutStack();
    const int32_t before = record_;
    AdvanceInStack();
    return record_ != before;
}
