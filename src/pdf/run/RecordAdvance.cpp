#include "pdf/run/RecordAdvance.h"

#include <algorithm>

RecordAdvance::RecordAdvance(const RecordAdvanceSettings& settings)
    : settings_(settings), stackCount_(settings.stackCount)
{
    settings_.upsPerSheet = std::max(1, settings_.upsPerSheet);
    settings_.copies = std::max(1, settings_.copies);
    if (stackCount_ > 0)
        ShortenLastStack();
}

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

bool RecordAdvance::AdvanceWithoutStack()
{
    if (++copy_ < settings_.copies)
        return false;
    copy_ = 0;
    if (record_ + 1 >= settings_.recordCount)
        return false;
    ++record_;
    return true;
}

void RecordAdvance::AdvanceInStack()
{
    if (++cell_ < settings_.upsPerSheet) {
        record_ += stackCount_;
        return;
    }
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
    record_ = stackStart_ + stackPosition_;
}

bool RecordAdvance::AdvanceRecordForCell()
{
    if (stackCount_ <= 0)
        return AdvanceWithoutStack();
    const int32_t before = record_;
    AdvanceInStack();
    return record_ != before;
}
