#include "pdf/run/RunSheetLayout.h"

#include <algorithm>

#include "job/CVplJob.h"
#include "model/MilliDotsToDots.h"
#include "pdf/render/JobSheetValues.h"
#include "pdf/run/ImpositionCells.h"

namespace {

// The multiple-up measures: the four cut margins (left, top, right,
// bottom, each less the bleed), then the horizontal and vertical gaps.
constexpr int kSheetMarginLeft = 0;
constexpr int kSheetMarginTop = 1;
constexpr int kSheetMarginRight = 2;
constexpr int kSheetMarginBottom = 3;
constexpr int kSheetGapX = 4;
constexpr int kSheetGapY = 5;

// One direction: a stored pitch loses the up's size; no gap shares out
// what the sheet leaves.
int32_t RunSheetGap(int32_t stored, int32_t sheet, int32_t up, int32_t marginA, int32_t marginB, int count,
                    int32_t bleed)
{
    int32_t gap = stored;
    if (gap != 0 && up > 0 && gap >= up - 2 * bleed)
        gap = gap - up < 0 ? 0 : gap - up;
    if (gap == 0 && count >= 2)
        gap = static_cast<int32_t>((int64_t{sheet} - int64_t{up} * count - marginA - marginB) / count);
    return gap;
}

}  // namespace

RunSheetGaps ComputeRunSheetGaps(const CVplJob& job, int32_t sheetWidth, int32_t sheetHeight, int32_t upWidth,
                                 int32_t upHeight)
{
    RunSheetGaps gaps;
    const JobMultiUpSettings& m = job.sheet.multiUp;
    if (!job.multiUp || m.positionList)
        return gaps;
    const int32_t bleed = job.options.bleed;
    gaps.x = RunSheetGap(m.measures[kSheetGapX], sheetWidth, upWidth, m.measures[kSheetMarginLeft],
                         m.measures[kSheetMarginRight], job.columns, bleed);
    gaps.y = RunSheetGap(m.measures[kSheetGapY], sheetHeight, upHeight, m.measures[kSheetMarginTop],
                         m.measures[kSheetMarginBottom], job.rows, bleed);
    return gaps;
}

void TakeJobSheetMargins(const CVplJob& job, const RunSheetGaps& gaps, CellSheetLayout& layout)
{
    const JobMultiUpSettings& m = job.sheet.multiUp;
    layout.marginLeft = m.measures[kSheetMarginLeft];
    layout.marginTop = m.measures[kSheetMarginTop];
    layout.marginRight = m.measures[kSheetMarginRight];
    layout.marginBottom = m.measures[kSheetMarginBottom];
    layout.gapX = gaps.x;
    layout.gapY = gaps.y;
}

void TakeJobSheetValues(const CVplJob& job, JobSheetValues& values)
{
    const JobMultiUpSettings& m = job.sheet.multiUp;
    values.duplexMode = job.duplex;
    values.rows = job.rows;
    values.columns = job.columns;
    values.leftMargin = m.measures[kSheetMarginLeft];
    values.topMargin = m.measures[kSheetMarginTop];
    values.rightMargin = m.measures[kSheetMarginRight];
    values.bottomMargin = m.measures[kSheetMarginBottom];
    values.bleed = job.options.bleed;
    values.customPositions = job.customPlacement || m.positionList;
    values.customXCount = static_cast<int32_t>(m.positions[0].size());
    values.sheetRecord = &job.pageSetup;

    const JobCropMarks& marks = job.options.cropMarks;
    values.cropMarks = marks.on;
    // The first value marks each up (its virtual page) rather than the sheet.
    values.pageMarks = marks.first != 0;
    values.ownOffset = marks.mode != 0;
    values.marksOnBackPages = marks.third;
    values.horizontalMarks = marks.horizontal;
    values.verticalMarks = marks.vertical;
    values.markLength = marks.length;
    values.markOffset = static_cast<int16_t>(marks.edgeOffset);
    // The thickness code is the line's width in dots (2 hairline, 4, 8).
    values.markWidth = static_cast<int16_t>(marks.thickness);
    values.markColour = marks.colour;

    // The page-number statement is the sheet label: its corner, number
    // format, start number, font, size and colour, in that order.
    const JobPageNumbering& label = job.options.pageNumber;
    values.sheetLabel = label.on;
    values.labelCorner = static_cast<int32_t>(label.value);
    values.labelText = label.text1;
    values.labelStart = label.next;
    values.labelFont = label.text2;
    values.labelSize = static_cast<int32_t>(label.third);
    values.labelColour = label.fourth;

    const JobStamp& stamp = job.options.stamp;
    values.stamp = stamp.present;
    // The virtual byte stamps every up (its virtual page).
    values.stampEveryUp = stamp.isVirtual != 0;
    values.stampType = static_cast<int32_t>(stamp.type);
    values.stampTitle = stamp.title;
    values.stampLeft = stamp.x;
    values.stampTop = stamp.y;
    values.stampWidth = static_cast<int32_t>(stamp.width);
    values.stampHeight = static_cast<int32_t>(stamp.height);
    values.stampColour[0] = static_cast<uint8_t>(stamp.colour & 0xFF);
    values.stampColour[1] = static_cast<uint8_t>((stamp.colour >> 8) & 0xFF);
    values.stampColour[2] = static_cast<uint8_t>((stamp.colour >> 16) & 0xFF);
}

void TakeJobCellOrder(const CVplJob& job, CellSheetLayout& layout)
{
    const JobMultiUpSettings& m = job.sheet.multiUp;
    const bool firstCorner = m.options[0];
    const bool secondCorner = m.options[1];
    layout.columnFirst = m.placement[0];
    // Across or down, the corner switches fall on the same two reversals.
    layout.rightToLeft = firstCorner != secondCorner;
    layout.linesReversed = secondCorner;
    layout.custom = job.multiUp && m.positionList;
    layout.customX.clear();
    layout.customY.clear();
    layout.customTurns.clear();
    if (!layout.custom)
        return;
    const size_t count = std::min(m.positions[0].size(), m.positions[1].size());
    for (size_t i = 0; i < count; ++i) {
        layout.customX.push_back(MilliDotsToDots(m.positions[0][i]));
        layout.customY.push_back(MilliDotsToDots(m.positions[1][i]));
        layout.customTurns.push_back(i < m.orientations.size() ? m.orientations[i] : 0);
    }
}
