// Delete on a virtual page of a grid placement takes a whole column or row
// of pages away.

#include "view/ViewKeys.h"

GridPlacementRemoval VirtualPageRemoval(int columns, int rows, int page, bool downColumns)
{
    if (columns < 1 || rows < 1 || page < 0)
        return GridPlacementRemoval::Nothing;
    const int column = downColumns ? page / rows : page % columns;
    const int row = downColumns ? page % rows : page / columns;
    // The top-left page belongs to the first row when pages run along the
    // rows, to the first column when they run down the columns.
    const bool firstRow = row == 0 && !(page == 0 && downColumns);
    const bool firstColumn = column == 0 && !(page == 0 && !downColumns);
    const bool columnMayGo = columns > 2;
    const bool rowMayGo = rows > 2;
    const auto pick = [](bool first, GridPlacementRemoval a, bool second, GridPlacementRemoval b) {
        return first ? a : second ? b : GridPlacementRemoval::Nothing;
    };
    using R = GridPlacementRemoval;
    if (firstRow)
        return pick(columnMayGo, R::Column, rowMayGo, R::Row);
    if (firstColumn)
        return rowMayGo ? R::Row : R::Nothing;
    if (downColumns)
        return pick(rowMayGo, R::Row, columnMayGo, R::Column);
    return pick(columnMayGo, R::Column, rowMayGo, R::Row);
}
