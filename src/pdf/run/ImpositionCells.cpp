#include "pdf/run/ImpositionCells.h"

#include <cstddef>

#include "model/MilliDotsToDots.h"

namespace {

// One step of a grid axis: +1, or -1 when reversed; wraps to the first (or
// last) index and reports the wrap.
bool StepGridAxis(int& index, int count, bool reversed)
{
    index += reversed ? -1 : 1;
    if (index >= 0 && index < count)
        return false;
    index = reversed ? count - 1 : 0;
    return true;
}

int32_t CellGridStep(int32_t gap, int32_t page, int32_t sheet, int32_t marginA, int32_t marginB, int count)
{
    return gap != 0 ? gap + page : (sheet - marginA - marginB) / count;
}

}  // namespace

ImpositionCells::ImpositionCells(const CellSheetLayout& layout) : layout_(layout)
{
    // The grid starts at its starting corner.
    GridColumn = ColumnsReversed() ? layout_.columns - 1 : 0;
    GridRow = RowsReversed() ? layout_.rows - 1 : 0;
    CellOriginX = MilliDotsToDots(layout_.marginLeft);
    CellOriginY = MilliDotsToDots(layout_.marginTop);
}

int ImpositionCells::UpsPerSheet() const
{
    if (layout_.custom)
        return static_cast<int>(layout_.customX.size());
    return layout_.columns * layout_.rows;
}

bool ImpositionCells::ColumnsReversed() const
{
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
    if (AtStartingCell())
        BackSide = !BackSide;
}

void ImpositionCells::PlaceGridCell(bool mirror)
{
    const CellSheetLayout& l = layout_;
    const int32_t stepX = CellGridStep(l.gapX, l.pageWidth, l.sheetWidth, l.marginRight, l.marginLeft, l.columns);
    const int32_t stepY = CellGridStep(l.gapY, l.pageHeight, l.sheetHeight, l.marginBottom, l.marginTop, l.rows);
    int32_t x = GridColumn * stepX + l.marginLeft;
    if (BackSide && l.IsDuplex()) {
        if (mirror)
            x = (l.columns - GridColumn - 1) * stepX + l.marginRight;
        else if (!l.zSortStack)
            x = GridColumn * stepX + l.marginRight;
    }
    CellOriginX = MilliDotsToDots(x);
    CellOriginY = MilliDotsToDots(GridRow * stepY + l.marginTop);
}

void ImpositionCells::PlaceCustomCell(bool mirror)
{
    const CellSheetLayout& l = layout_;
    const auto i = static_cast<size_t>(CellIndex);
    CellRotation = 0;
    CellSheetX = 0;
    CellSheetY = 0;
    int r = 0;
    if (i < l.customTurns.size()) {
        r = ((l.customTurns[i] - l.formTurns) % 4 + 4) % 4;
        if (r != 0)
            CellRotation = (4 - r) * 90;
    }
    const bool backOfStackedTumble = BackSide && l.duplexMode == 2 && l.zSortStack && !l.formOrientationFlag;
    if (i < l.customX.size()) {
        if (backOfStackedTumble) {
            CellSheetX = l.customX[i];
        } else {
            CellSheetX = l.customX[i] - (r == 2 || r == 3 ? l.pageWidthDots : 0);
            if (r == 1 && !l.positionOrigin && i < l.customSecondX.size())
                CellSheetX = l.customSecondX[i] - CellSheetX;
        }
    }
    if (i < l.customY.size()) {
        if (!backOfStackedTumble && mirror && (r == 0 || r == 2))
            CellSheetY = l.sheetHeightDots - l.pageHeightDots - l.customY[i];
        else
            CellSheetY = l.customY[i];
    }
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

bool ImpositionCells::NextCell(const CellStepContext& context, bool& newPageNeeded)
{
    CellOriginX = MilliDotsToDots(layout_.marginLeft);
    CellOriginY = MilliDotsToDots(layout_.marginTop);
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
    if (cells.Layout().custom)
        return {cells.CellSheetX, cells.CellSheetY, cells.CellRotation};
    return {cells.CellOriginX, cells.CellOriginY, 0};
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
