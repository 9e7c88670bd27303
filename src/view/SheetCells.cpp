/*
 * Computes where each page of an imposed sheet goes and in which order the cells are walked.
 * SheetLayoutOf fills the grid measures first, then starts at StartingCell and calls NextCell once
 * per cell, appending to the cell list as it goes. Positions are in internal units; CellPageOrigin
 * is the step that turns a cell into dots for a turned page.
 */
#include "view/SheetCells.h"

#include "imposition/UpAxis.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "pdf/run/ImpositionCells.h"
#include "pdf/run/RunSheetLayout.h"
#include "units/Length.h"

namespace {

// The press sheet in internal units as the output run takes it: the job's
// page record, else its paper; empty when the job gives neither.
SIZE SheetCellsSheetSize(const CVplJob& job)
{
    const MultiUpSettings_record& sheet = job.pageSetup;
    // Both dimensions must be set, so a record with a width but no height falls back to the paper.
    // The record is in dots and gets converted; the paper size is returned as it is.
    if (sheet.pageWidthDots != 0 && sheet.pageHeightDots != 0)
        return {Length::FromDots(sheet.pageWidthDots).MilliDots(), Length::FromDots(sheet.pageHeightDots).MilliDots()};
    if (job.paperWidth > 0 && job.paperHeight > 0)
        return {job.paperWidth, job.paperHeight};
    return {0, 0};
}

}  // namespace

// Mirrors the step from the end, then flips it back within its group of rows. With count 6 and
// rows 2, step 0 gives m = 5 and cell 4, step 1 gives m = 4 and cell 5, so the whole order is 4,
// 5, 2, 3, 0, 1. The count has to be a multiple of rows: with count 5, step 0 would already give
// 5.
int DuplexCellAt(int i, int count, int rows, bool backOfDuplex)
{
    if (!backOfDuplex || rows <= 0)
        return i;
    const int m = count - 1 - i;
    return m - (m % rows) + (rows - 1 - (m % rows));
}

POINT StartingCell(const SheetLayout& layout)
{
    if (!layout.reverse)
        return {0, 0};
    if (layout.orderByColumns)
        return {0, layout.rows - 1};
    return {layout.columns - 1, 0};
}

POINT NextCell(const SheetLayout& layout, POINT cell)
{
    const int rows = layout.rows > 0 ? layout.rows : 1;
    const int columns = layout.columns > 0 ? layout.columns : 1;
    const int step = layout.reverse ? -1 : 1;
    // The stepped coordinate wraps; the other one moves on.
    int32_t& stepped = layout.orderByColumns ? cell.y : cell.x;
    int32_t& carried = layout.orderByColumns ? cell.x : cell.y;
    const int extent = layout.orderByColumns ? rows : columns;
    stepped += step;
    // The carried coordinate counts upwards in reverse too. By rows with 3 columns reversed, the
    // walk goes (2,0), (1,0), (0,0), (2,1). Nothing bounds the carried one, so the caller has to
    // count the cells.
    if (stepped < 0 || stepped >= extent) {
        stepped = layout.reverse ? extent - 1 : 0;
        ++carried;
    }
    return cell;
}

SheetCell SheetGridCell(const SheetLayout& layout, POINT cell, int turns)
{
    return {layout.left + cell.x * layout.pitchX, layout.top + cell.y * layout.pitchY, turns};
}

POINT CellPageOrigin(const SheetCell& cell, int32_t pageWidth, int32_t pageHeight)
{
    // A turned page starts from another corner of its cell, so its extent is taken off first, in
    // internal units, and the difference is converted to dots. On odd turns width and height
    // change roles: turn 1 with x 9000 and page height 4000 converts 5000.
    switch (cell.turns) {
    case 0: return {MilliDotsToDots(cell.x), MilliDotsToDots(cell.y)};
    case 1: return {MilliDotsToDots(cell.x - pageHeight), MilliDotsToDots(cell.y)};
    case 2: return {MilliDotsToDots(cell.x - pageWidth), MilliDotsToDots(cell.y - pageHeight)};
    case 3: return {MilliDotsToDots(cell.x), MilliDotsToDots(cell.y - pageWidth)};
    default: return {0, 0};
    }
}

SheetLayout SheetLayoutOf(const CVplJob& job, const CDravikDoc& doc)
{
    SheetLayout layout;
    layout.rows = job.rows > 0 ? job.rows : 1;
    layout.columns = job.columns > 0 ? job.columns : 1;
    layout.duplex = job.IsDuplex();
    layout.pageWidth = Length::FromDots(doc.PageSetup.pageWidthDots).MilliDots();
    layout.pageHeight = Length::FromDots(doc.PageSetup.pageHeightDots).MilliDots();
    const SIZE sheet = SheetCellsSheetSize(job);
    // This branch needs a known sheet size, as the axes are computed from it, and leaves out jobs
    // that carry a position list.
    if (job.multiUp && !job.sheet.multiUp.positionList && sheet.cx > 0 && sheet.cy > 0) {
        CellSheetLayout run;
        // The margins, gaps and bleed have to be in run before the two axes are built from them.
        TakeJobSheetMargins(job, run);
        const UpAxis across{sheet.cx, layout.pageWidth, run.marginLeft, run.marginRight, run.gapX, run.bleed,
                            layout.columns};
        const UpAxis down{sheet.cy, layout.pageHeight, run.marginTop, run.marginBottom, run.gapY, run.bleed,
                          layout.rows};
        layout.left = static_cast<int32_t>(UpAxisStart(across, 0));
        layout.top = static_cast<int32_t>(UpAxisStart(down, 0));
        layout.pitchX = UpAxisPitch(across);
        layout.pitchY = UpAxisPitch(down);
        layout.gapX = UpAxisGap(across);
        layout.gapY = UpAxisGap(down);
        layout.margins[0] = run.marginLeft;
        layout.margins[1] = run.marginTop;
        layout.margins[2] = run.marginRight;
        layout.margins[3] = run.marginBottom;
        POINT cell = StartingCell(layout);
        for (int i = 0; i < layout.rows * layout.columns; ++i) {
            // Each start is asked of the axis by its own index, the same source as left, top and
            // the pitches above.
            layout.cells.push_back({static_cast<int32_t>(UpAxisStart(across, cell.x)),
                                    static_cast<int32_t>(UpAxisStart(down, cell.y)), 0});
            cell = NextCell(layout, cell);
        }
        return layout;
    }
    // The page record keeps its margins top, left, bottom, right in dots.
    const int32_t top = Length::FromDots(job.pageSetup.margins[0]).MilliDots();
    const int32_t left = Length::FromDots(job.pageSetup.margins[1]).MilliDots();
    layout.left = left;
    layout.top = top;
    layout.margins[0] = left;
    layout.margins[1] = top;
    // The two margin orders differ, so the indexes cross: the record's entry 3 is the right margin
    // and lands in entry 2, its entry 2 is the bottom and lands in entry 3.
    layout.margins[2] = Length::FromDots(job.pageSetup.margins[3]).MilliDots();
    layout.margins[3] = Length::FromDots(job.pageSetup.margins[2]).MilliDots();
    // Pages touch here, so the gaps stay 0. With left 500 and a page 8000 wide, column 2 begins at
    // 500 + 2 * 8000 = 16500. SheetGridCell reads left, top and the pitches, so they must be set
    // before the loop.
    layout.pitchX = layout.pageWidth;
    layout.pitchY = layout.pageHeight;
    POINT cell = StartingCell(layout);
    for (int i = 0; i < layout.rows * layout.columns; ++i) {
        layout.cells.push_back(SheetGridCell(layout, cell, 0));
        cell = NextCell(layout, cell);
    }
    return layout;
}
