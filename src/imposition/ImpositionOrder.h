#pragma once

// The imposition order of the Multiple Up Settings dialog: the method,
// direction and starting corner that decide which record falls on which up,
// the twelve-cell preview of that order, and the stack size edit's rules.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

enum ImpositionMethod : int { kMethodPage = 0, kMethodLine = 1, kMethodStack = 2 };
enum ImpositionDirection : int { kDirectionRow = 0, kDirectionColumn = 1, kDirectionCustom = 2 };
enum ImpositionCorner : int { kCornerTopLeft = 0, kCornerTopRight = 1, kCornerBottomRight = 2, kCornerBottomLeft = 3 };

// Ids of the twelve order cells: two blocks of three rows by two columns
// (the two sheets) side by side, read row by row across both blocks.
inline constexpr uint32_t kFirstOrderCellId = 2863;
inline constexpr int kOrderCellCount = 12;
using OrderPreviewCells = std::array<int, kOrderCellCount>;

// The record numbers the cells show. A stack of one shows the Page order,
// a larger stack a stack of two sheets.
OrderPreviewCells ImpositionOrderPreview(int method, int direction, int corner, int stackSize);

// The preview of the PDF Creation Options for a duplex job whose back side
// is ordered: the Stack method shows the back of the same sheet as the
// second block; other methods show the order above.
OrderPreviewCells ImpositionOrderPreviewWithBacks(int method, int direction, int corner, int stackSize);

// The method's description (28006-28008), with its leading blank.
uint32_t ImpositionMethodDescriptionId(int method);

// How the output run walks a sheet's grid for a direction and corner: row
// or column first, backwards along each line, and the lines taken from the
// far side (rows from the bottom, columns from the right); nothing for
// custom positions.
struct GridWalk {
    bool columnFirst = false;
    bool reversed = false;
    bool linesReversed = false;
    bool operator==(const GridWalk&) const = default;
};
std::optional<GridWalk> GridWalkOfCorner(int direction, int corner);

// The Stack Size edit: "Auto" unless the method is Stack.
CString StackSizeText(int method, int stackSize);

enum class StackCommit { Unchanged, Taken, Refused };
// A committed stack size text: empty reads 1; a different whole number is
// taken; "Auto" counts as 1 when the stored size is 1; anything else is
// refused (reported by the caller, the old number coming back).
StackCommit CommitStackSizeText(std::u16string_view text, int& stackSize);

// "Top Right" and "Bottom Right" need more than one row or column.
bool RightCornersEnabled(int rows, int columns);
