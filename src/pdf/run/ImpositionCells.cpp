/*
 * Works out where the cells of an imposed sheet lie, one step at a time. NextCell counts the index
 * on, decides whether a back is mirrored and hands over to PlaceCell, which moves the grid
 * position and computes the place from the margins, or looks it up in the custom positions. Places
 * stay in thousandths of a dot until SetPlace rounds them. The side flips when the cells of a
 * sheet are used up, so the steps have to match the cells filled.
 */
#include "pdf/run/ImpositionCells.h"

#include <cstddef>

#include "imposition/BackSideTurn.h"
#include "imposition/UpAxis.h"
#include "core/MilliDotsToDots.h"

namespace {

// One step of a grid axis: +1, or -1 when reversed; wraps to the first (or
// last) index and reports the wrap.
bool StepGridAxis(int& index, int count, bool reversed)
{
    index += reversed ? -1 : 1;
    if (index >= 0 && index < count)
        return false;
    // With 3 columns reversed, index 0 steps to -1 and wraps to 2.
    index = reversed ? count - 1 : 0;
    return true;
}

// The grid's columns, from the left margin or on a mirrored back from the
// right one; its rows from the top.
UpAxis CellColumnAxis(const CellSheetLayout& l, bool fromRight)
{
    const int32_t start = fromRight ? l.marginRight : l.marginLeft;
    const int32_t end = fromRight ? l.marginLeft : l.marginRight;
    return {l.sheetWidth, l.pageWidth, start, end, l.gapX, l.bleed, l.columns};
}

// Its rows from the top margin, or on a back mirrored head over heels from
// the bottom one.
UpAxis CellRowAxis(const CellSheetLayout& l, bool fromBottom)
{
    const int32_t start = fromBottom ? l.marginBottom : l.marginTop;
    const int32_t end = fromBottom ? l.marginTop : l.marginBottom;
    return {l.sheetHeight, l.pageHeight, start, end, l.gapY, l.bleed, l.rows};
}

}  // namespace

ImpositionCells::ImpositionCells(const CellSheetLayout& layout) : layout_(layout)
{
    // The grid starts at its starting corner.
    GridColumn = ColumnsReversed() ? layout_.columns - 1 : 0;
    GridRow = RowsReversed() ? layout_.rows - 1 : 0;
    // The place is the margin corner even when the grid starts at another one; PlaceCell without
    // advancing moves it to the starting cell.
    PlaceAtMargins();
}

void ImpositionCells::SetPlace(int64_t x, int64_t y)
{
    CellPlaceX = static_cast<int32_t>(x);
    CellPlaceY = static_cast<int32_t>(y);
    // Rounded from the exact place, so rounding errors do not add up from cell to cell.
    CellOriginX = MilliDotsToDots(CellPlaceX);
    CellOriginY = MilliDotsToDots(CellPlaceY);
}

void ImpositionCells::PlaceAtMargins()
{
    SetPlace(layout_.marginLeft, layout_.marginTop);
}

int ImpositionCells::UpsPerSheet() const
{
    if (layout_.custom)
        return static_cast<int>(layout_.customX.size());
    return layout_.columns * layout_.rows;
}

bool ImpositionCells::ColumnsReversed() const
{
    // In row order the columns run along the line being filled; in column order they are the lines
    // themselves, so the two flags swap roles.
    return layout_.columnFirst ? layout_.linesReversed : layout_.rightToLeft;
}

bool ImpositionCells::RowsReversed() const
{
    return layout_.columnFirst ? layout_.rightToLeft : layout_.linesReversed;
}

bool ImpositionCells::AtStartingCell() const
{
    return GridColumn == (ColumnsReversed() ? layout_.columns - 1 : 0) &&
           GridRow == (RowsReversed() ? layout_.rows - 1 : 0);
}

void ImpositionCells::StepGrid()
{
    RowWrapped = false;
    SheetFull = false;
    if (layout_.columnFirst) {
        if (StepGridAxis(GridRow, layout_.rows, layout_.rightToLeft)) {
            RowWrapped = true;
            SheetFull = StepGridAxis(GridColumn, layout_.columns, layout_.linesReversed);
        }
    } else if (StepGridAxis(GridColumn, layout_.columns, layout_.rightToLeft)) {
        RowWrapped = true;
        SheetFull = StepGridAxis(GridRow, layout_.rows, layout_.linesReversed);
    }
    // In a 2 x 2 grid filled by rows, three steps reach the remaining cells and the fourth returns
    // to the starting corner, which flips the side.
    if (AtStartingCell())
        BackSide = !BackSide;
}

void ImpositionCells::PlaceGridCell(bool mirror)
{
    const CellSheetLayout& l = layout_;
    int64_t x = UpAxisStart(CellColumnAxis(l, false), GridColumn);
    int64_t y = UpAxisStart(CellRowAxis(l, false), GridRow);
    // Without mirroring, a stacked back keeps the front's place, while an unstacked one keeps its
    // index but counts from the opposite margin.
    if (BackSide && l.IsDuplex()) {
        // The back is laid out from the margin the sheet's turn brings to
        // the front's left (or top) edge.
        if (BackSideMirrorsRows(l.duplexMode, l.sheetWidth, l.sheetHeight)) {
            if (mirror)
                y = UpAxisStart(CellRowAxis(l, true), l.rows - GridRow - 1);
            else if (!l.zSortStack)
                y = UpAxisStart(CellRowAxis(l, true), GridRow);
        } else if (mirror) {
            // Index and margins are reversed together: column 0 of 3 becomes index 2 on the axis
            // that starts with the right margin.
            x = UpAxisStart(CellColumnAxis(l, true), l.columns - GridColumn - 1);
        } else if (!l.zSortStack) {
            x = UpAxisStart(CellColumnAxis(l, true), GridColumn);
        }
    }
    SetPlace(x, y);
}

void ImpositionCells::PlaceCustomCell(bool mirror)
{
    const CellSheetLayout& l = layout_;
    const auto i = static_cast<size_t>(CellIndex);
    CellRotation = 0;
    int64_t x = 0, y = 0;
    int r = 0;
    if (i < l.customTurns.size()) {
        // The remainder keeps its sign in C++, so 4 is added to bring r into 0 to 3: a cell turn
        // of 0 with a form turn of 1 gives -1, then 3, and a rotation of 90 degrees.
        r = ((l.customTurns[i] - l.formTurns) % 4 + 4) % 4;
        if (r != 0)
            CellRotation = (4 - r) * 90;
    }
    const bool backOfStackedTumble = BackSide && l.duplexMode == 2 && l.zSortStack && !l.formOrientationFlag;
    if (i < l.customX.size()) {
        if (backOfStackedTumble) {
            x = l.customX[i];
        } else {
            x = l.customX[i] - (r == 2 || r == 3 ? l.pageWidth : 0);
            if (r == 1 && !l.positionOrigin && i < l.customSecondX.size())
                x = l.customSecondX[i] - x;
        }
    }
    if (i < l.customY.size()) {
        // With a sheet 1000 high, a page 400 high and a y of 100, the mirrored y is 500.
        // Quarter-turned cells keep their y.
        if (!backOfStackedTumble && mirror && (r == 0 || r == 2))
            y = int64_t{l.sheetHeight} - l.pageHeight - l.customY[i];
        else
            y = l.customY[i];
    }
    SetPlace(x, y);
    // The rounded place becomes the cell's offset and the origin goes to 0; CellPlaceX and
    // CellPlaceY keep the exact offset.
    CellSheetX = CellOriginX;
    CellSheetY = CellOriginY;
    CellOriginX = 0;
    CellOriginY = 0;
}

void ImpositionCells::PlaceCell(bool advance, bool mirror)
{
    if (layout_.custom) {
        PlaceCustomCell(mirror);
        return;
    }
    if (layout_.columns < 1 || layout_.rows < 1)
        return;
    if (advance)
        StepGrid();
    PlaceGridCell(mirror);
}

// Sets newPageNeeded but does not clear it, so the caller has to reset it between steps. A layout
// without ups reports a completed sheet at each step.
bool ImpositionCells::NextCell(const CellStepContext& context, bool& newPageNeeded)
{
    PlaceAtMargins();
    CellSheetX = 0;
    CellSheetY = 0;
    const int ups = UpsPerSheet();
    if (ups < 1)
        return true;
    const bool stacked = layout_.zSortStack || context.lastStackShortened || context.mirrorBacks;
    bool mirror = false;
    bool completed = false;
    if (++CellIndex < ups) {
        mirror = stacked && context.backSideBit;
        if (context.dataRepeat > 1)
            newPageNeeded = true;
    } else {
        CellIndex = 0;
        // Grid cells flip the side in StepGrid, which custom placement does not run.
        if (layout_.custom)
            BackSide = !BackSide;
        mirror = stacked && (context.recordsDone & 1) != 0;
        if (context.imposed)
            newPageNeeded = true;
        completed = true;
    }
    if (!layout_.IsDuplex())
        mirror = false;
    PlaceCell(true, mirror);
    return completed;
}

namespace {

CellPlace ImpositionCellsPlace(const ImpositionCells& cells)
{
    return {cells.CellPlaceX, cells.CellPlaceY, cells.Layout().custom ? cells.CellRotation : 0};
}

}  // namespace

std::array<std::vector<CellPlace>, 2> DuplexSidePlaces(ImpositionCells cells)
{
    std::array<std::vector<CellPlace>, 2> places;
    const int ups = cells.UpsPerSheet();
    if (ups < 1)
        return places;
    places[0].push_back(ImpositionCellsPlace(cells));
    CellStepContext context;
    context.imposed = true;
    context.mirrorBacks = true;
    bool newPage = false;
    // With 4 ups, steps 1 to 3 finish the front and 4 to 7 make the back. Step 4 wraps the index
    // to 0, where NextCell mirrors by the odd record count; the later ones mirror by the side bit.
    for (int step = 1; step < 2 * ups; ++step) {
        // The side of the cell stepped to.
        const bool back = step >= ups;
        context.backSideBit = back;
        context.recordsDone = back ? 1 : 0;
        cells.NextCell(context, newPage);
        places[back ? 1 : 0].push_back(ImpositionCellsPlace(cells));
    }
    return places;
}
