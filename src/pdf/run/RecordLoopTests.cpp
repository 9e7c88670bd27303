/*
 * Answers the record loop's questions from plain input structs, mostly without touching other
 * state. The stack functions build on each other: LineStackingOf turns the line count of
 * ComputeStackCount, which StackAlong rounds to whole sheets, into sheets and cells per line.
 * CellPageRanges gathers output pages per side and position; the free functions of the same names
 * choose side and position from where the page stands, and both must choose alike for a lookup to
 * find what was recorded.
 */
#include "pdf/run/RecordLoopTests.h"

#include <algorithm>

#include "model/DataFileState.h"

namespace {

int32_t RoundStackUpToMultiple(int32_t value, int32_t step) { return (value + step - 1) / step * step; }

// Sheets for n records stacked along one axis (count) with `other`
// positions on the other axis, rounded to whole rows of it.
int32_t StackAlong(int32_t n, int32_t count, int32_t other, const StackCountInputs& in)
{
    int32_t s;
    if (in.rangeKind == 1)
        s = count * n;
    else if (n < in.across * in.down)
        s = other;
    else
        s = (n + count - 1) / count;
    // With 4 across, 5 down and 50 records stacked across, 13 lines are needed, rounded up to 15
    // for 3 whole sheets; duplex makes the sheets even, giving 20 lines. Duplex jobs with page
    // conditions keep the unrounded count unless pages serve as records.
    if (other > 1 && !(in.pageConditions && in.duplex && !in.pagesAsRecords)) {
        s = RoundStackUpToMultiple(s, other);
        if (in.duplex && (s / other) % 2 != 0)
            s += other;
    }
    return s;
}

}  // namespace

bool ShouldContinueRecords(const RecordLoopState& state)
{
    const int32_t r = state.currentRecord;
    switch (state.rangeKind) {
    case 0:
        return r < state.rangeEnd;
    case 1:
        return state.outputPageNumber <= state.rangeEnd;
    case 2:
        break;
    default:
        return false;
    }
    const int32_t s = state.stackCount;
    const int32_t c = state.upsPerSheet;
    const int32_t e = state.rangeEnd;
    const bool duplexWithoutAdvance = state.duplex && !state.advanceSwitch;
    int32_t limit = e;
    bool fill = false;
    if (s > 0 && c > 0) {
        // A stack larger than the range is run to its end: with 5 sheets of 4 ups and a range end
        // of 10, the limit is 20, and fill lets the loop pass the record count so that the
        // remaining positions are still stepped through.
        const int32_t p = s * c;
        if (p > std::max(e, 0) && (state.dataRepeat > 1 || duplexWithoutAdvance)) {
            limit = p;
            fill = true;
        } else if (state.dataRepeat <= 1 && state.jobStackSetting <= 0) {
            // The first multiple of p above r: with p = 20, record 7 gives 20 and record 20 gives
            // 40.
            const int32_t t = (r + p) / p * p;
            limit = t < e ? e : kNoRangeEnd;
        }
    }
    if (r < limit && (fill || r < state.recordCount))
        return true;
    // In duplex without ADVANCE an odd page number keeps the loop going even after the records are
    // used up.
    return duplexWithoutAdvance && state.outputPageNumber % 2 != 0;
}

std::optional<int32_t> ComputeStackCount(const StackCountInputs& in)
{
    const int32_t a = in.across;
    const int32_t b = in.down;
    if (a <= 1 && b <= 1)
        return std::nullopt;
    int32_t d = in.records;
    // The range counts sheets here, so it is scaled to records: 20 positions, 50 records and a
    // range from 1 to 3 give min(50, 60) - 20 = 30.
    if (in.rangeKind == 1 && in.imposed)
        d = std::min(d, a * b * in.rangeEnd) - a * b * in.rangeStart;
    else if (in.rangeKind == 2 || in.rangeKind == 1)
        d = std::min(d, in.rangeEnd) - in.rangeStart;
    int32_t n = in.limit != 0 ? in.limit : d;
    n = std::min(n, std::max(in.rangeEnd - in.rangeStart, 0));
    int32_t s = n;
    if (in.stackDown && b > 0)
        s = StackAlong(n, b, a, in);
    else if (!in.stackDown && a > 0)
        s = StackAlong(n, a, b, in);
    if (in.twoSidedSource && s > 1 && s % 2 != 0)
        --s;
    return s;
}

std::optional<LineStacking> LineStackingOf(const StackCountInputs& in)
{
    const std::optional<int32_t> lines = ComputeStackCount(in);
    if (!lines)
        return std::nullopt;
    const int32_t linesPerSheet = std::max(1, in.stackDown ? in.across : in.down);
    LineStacking stacking;
    // Rounded up, since the line count need not fill whole sheets: 14 lines at 5 per sheet take 3
    // sheets, while the job setting keeps -14.
    stacking.sheets = (*lines + linesPerSheet - 1) / linesPerSheet;
    stacking.lineLength = std::max(1, in.stackDown ? in.down : in.across);
    stacking.jobStackSetting = -*lines;
    return stacking;
}

CellPageRanges::CellPageRanges() = default;

// Positions outside the table are dropped silently. The first page recorded stays as the start and
// only a higher page moves the end, so after pages 3 and 9 page 5 counts as inside too.
void CellPageRanges::RecordCellPage(int side, int position, int32_t page)
{
    if (side < 0 || side > 1 || position < 0 || position >= kPositions)
        return;
    Range& range = ranges_[static_cast<size_t>(side)][static_cast<size_t>(position)];
    if (range.first == -1)
        range.first = page;
    if (range.last < page)
        range.last = page;
}

bool CellPageRanges::IsPageInCellRanges(int side, int positions, int32_t page) const
{
    if (side < 0 || side > 1)
        return false;
    const int count = std::min(positions, kPositions);
    for (int i = 0; i < count; ++i) {
        const Range& range = ranges_[static_cast<size_t>(side)][static_cast<size_t>(i)];
        if (range.first != -1 && range.first <= page && page <= range.last)
            return true;
    }
    return false;
}

namespace {

int CellPageSide(const CellPagePosition& position)
{
    return position.secondSideTable && !position.duplexPdfAsData ? 1 : 0;
}

bool KeepsCellPages(const CellPagePosition& position)
{
    return position.across > 0 && position.down > 0 && !position.custom;
}

}  // namespace

void RecordCellPage(CellPageRanges& ranges, const CellPagePosition& position, int32_t page)
{
    if (!KeepsCellPages(position))
        return;
    // With a repeat of 3, only copy index 2 gets through.
    if (position.dataRepeat > 1 && position.copyIndex != position.dataRepeat - 1)
        return;
    // The lookup below scans the first `down` positions when stacking down and the first `across`
    // otherwise, so the cell index has to follow the same axis.
    const int cell = position.stackDown ? position.backCell : position.frontCell;
    ranges.RecordCellPage(CellPageSide(position), cell, page);
}

bool IsPageInCellRanges(const CellPageRanges& ranges, const CellPagePosition& position, int32_t page)
{
    if (!KeepsCellPages(position))
        return false;
    const int count = position.stackDown ? position.down : position.across;
    return ranges.IsPageInCellRanges(CellPageSide(position), count, page);
}

void ReverseRecordOrder(DataFrameState& frame, DataFileState& data)
{
    // The records counted; an index entry past them is no record.
    const size_t count = std::min(data.recordStarts.size(), static_cast<size_t>(std::max(data.recordCount, 0)));
    // Flags are reversed only when there is one for each start, so that each stays paired with its
    // record; otherwise they keep their order. With 5 starts and 4 records, a b c d e becomes d c
    // b a e.
    if (data.recordFlags.size() == data.recordStarts.size())
        std::reverse(data.recordFlags.begin(), data.recordFlags.begin() + static_cast<std::ptrdiff_t>(count));
    std::reverse(data.recordStarts.begin(), data.recordStarts.begin() + static_cast<std::ptrdiff_t>(count));
    frame.lastReadRecord = -1;
    frame.cachedValues.clear();
}

bool IsSplitByTime(int32_t hours, int32_t minutes) { return hours >= 1 || minutes != 0; }
