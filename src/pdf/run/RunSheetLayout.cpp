#include "pdf/run/RunSheetLayout.h"

#include <algorithm>

#include "data/CVplJob.h"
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

}  // namespace

void TakeJobSheetMargins(const CVplJob& job, CellSheetLayout& layout)
{
    const JobMultiUpSettings& m = job.sheet.multiUp;
    layout.marginLeft = m.measures[kSheetMarginLeft];
    layout.marginTop = m.measures[kSheetMarginTop];
    layout.marginRight = m.measures[kSheetMarginRight];
    layout.marginBottom = m.measures[kSheetMarginBottom];
    const bool grid = job.multiUp && !m.positionList;
    layout.gapX = grid ? m.measures[kSheetGapX] : 0;
    layout.gapY = grid ? m.measures[kSheetGapY] : 0;
    layout.bleed = job.options.bleed;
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
    values.gapX = m.measures[kSheetGapX];
    values.gapY = m.measures[kSheetGapY];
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
    // The feed edge's marks give way to the cutter form's cut mark.
    values.feedEdge = marks.hideTopMarks ? 1 : 0;
    values.templateType = static_cast<int32_t>(job.sheet.templ.number);
    values.frontTemplateForm = job.sheet.multiUp.names[0];
    values.backTemplateForm = job.sheet.multiUp.names[1];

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
        layout.customX.push_back(m.positions[0][i]);
        layout.customY.push_back(m.positions[1][i]);
        layout.customTurns.push_back(i < m.orientations.size() ? m.orientations[i] : 0);
    }
}
