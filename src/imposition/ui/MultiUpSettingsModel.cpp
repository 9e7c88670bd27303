/*
 * Works on the records and values the caller passes in, and keeps just the snapshots and the
 * change flags between calls. TakeSnapshots has to run before RestoreSnapshots has anything to put
 * back. MarkChanged and PresetConversionWarning latch their flags, so their first-time answers
 * come once. The sheet check, the quarter turn and the writing into the job are static and use
 * nothing but their arguments.
 */
#include "imposition/ui/MultiUpSettingsModel.h"

#include <algorithm>
#include <utility>

#include "imposition/MultiUpRecordRules.h"

namespace {

// In 1/1000 dot at 300 dpi: 75 x 300 x 1000.
constexpr int32_t kMultiUpSheetMaximum = 22500000;  // 75 in

}  // namespace

void MultiUpSettingsModel::TakeSnapshots(const MultiUpJobValues& job, const MultiUpSettings_record& form,
                                         uint32_t viewOrientation)
{
    snapshot_ = Snapshot{job, form, viewOrientation};
}

void MultiUpSettingsModel::RestoreSnapshots(MultiUpJobValues& job, MultiUpSettings_record& form,
                                            uint32_t& viewOrientation) const
{
    // Without a snapshot the caller's records stay as they are.
    if (!snapshot_)
        return;
    job = snapshot_->job;
    form = snapshot_->form;
    viewOrientation = snapshot_->viewOrientation;
}

bool MultiUpSettingsModel::MarkChanged()
{
    const bool first = !flags.changed;
    flags.changed = true;
    return first;
}

uint32_t MultiUpSettingsModel::PresetConversionWarning(bool voruVod, int32_t templateNumber, bool noConversionNeeded)
{
    // A call that is not due leaves the flag alone, so a later call can still warn. Once set, the
    // flag also makes TemplateChanged true.
    if (!voruVod || noConversionNeeded || flags.converted)
        return 0;
    flags.converted = true;
    return templateNumber >= 1 ? 15648 : 15685;
}

std::optional<SheetSideRefusal> MultiUpSettingsModel::CheckSheetSide(int32_t value, bool width, bool voruVod,
                                                                     const VoruVodSizeLimits& limits,
                                                                     uint32_t orientation)
{
    int32_t limit = kMultiUpSheetMaximum;
    if (voruVod) {
        // The longer limit goes along the sheet's long side.
        const bool portrait = (orientation & 1) != 0;
        // With limits of 5400000 and 3600000, a portrait sheet may be 3600000 wide and 5400000
        // high. A landscape sheet has the two the other way round.
        const bool longSide = width != portrait;
        limit = longSide ? std::max(limits.a2, limits.c2) : std::min(limits.a2, limits.c2);
    }
    const uint32_t id = width ? 17042 : 17052;
    // Both limits are inclusive: a side exactly at the limit passes.
    if (value > limit)
        return SheetSideRefusal{id, true, limit};
    if (value < kVoruVodMinSheetSide)
        return SheetSideRefusal{id, false, kVoruVodMinSheetSide};
    return std::nullopt;
}

// Call this for a real change of orientation, because the swaps and the margin turn are done
// whatever the new number is.
void MultiUpSettingsModel::TurnCutterLayout(MultiUpLayout& l, int& direction, uint32_t newOrientation)
{
    const uint32_t old = l.orientation;
    std::swap(l.rows, l.columns);
    std::swap(l.virtualWidth, l.virtualHeight);
    std::swap(l.pitchX, l.pitchY);
    // Any other direction value has no counterpart here and is kept.
    if (direction == 0 || direction == 1)
        direction = 1 - direction;
    // Each margin takes the value of a neighbour, so all four are copied before the first is
    // overwritten.
    const int32_t left = l.marginLeft, bottom = l.marginBottom, right = l.marginRight, top = l.marginTop;
    // Left 1, bottom 2, right 3, top 4 become 2, 3, 4, 1 on the way up. The other branch turns
    // these back into 1, 2, 3, 4.
    if (newOrientation > old) {
        l.marginLeft = bottom;
        l.marginBottom = right;
        l.marginRight = top;
        l.marginTop = left;
    } else {
        l.marginLeft = top;
        l.marginBottom = left;
        l.marginRight = bottom;
        l.marginTop = right;
    }
    l.orientation = newOrientation;
}

void MultiUpSettingsModel::WriteLayoutToJob(const MultiUpLayout& l, MultiUpJobValues& job)
{
    SetRecordSheetSize(job.record, l.sheetWidth, l.sheetHeight);
    SetRecordPaper(job.record, l.sheetWidth, l.sheetHeight);
    // The pitch runs from one up to the next, so the gap is what the page leaves of it: 1100000
    // less 1050000 is 50000.
    job.gapH = l.pitchX - l.virtualWidth;
    job.gapV = l.pitchY - l.virtualHeight;
    // The layout's margins include the bleed, the job's do not: 75000 with a bleed of 37500 is
    // stored as 37500.
    job.marginLeft = l.marginLeft - l.bleed;
    job.marginRight = l.marginRight - l.bleed;
    job.marginTop = l.marginTop - l.bleed;
    job.marginBottom = l.marginBottom - l.bleed;
    job.rows = l.rows;
    job.columns = l.columns;
    job.bleed = l.bleed;
    job.minimumMargin = l.minimumMargin;
    job.record.SetOrientation(l.orientation);
    job.record.flags = (job.record.flags & ~MultiUpSettings_record::kPortrait) | (l.orientation & 1);
}
