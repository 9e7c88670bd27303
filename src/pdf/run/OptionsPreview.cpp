/*
 * Answers which record number each of the twelve preview cells shows by looking it up in constant
 * tables, without computing anything. Method, stack size and the back-of-sheet switch choose the
 * table; direction and corner then choose the row in it. In a row, the position is the cell and
 * the value is the record number.
 */
#include "pdf/run/OptionsPreview.h"

namespace {

// Each table is indexed by direction then corner.
using PreviewCornerRows = std::array<PreviewCells, 4>;
using PreviewTable = std::array<PreviewCornerRows, 2>;

// Fills one sheet before the next. The first row starts 1, 2, 7, 8: records 1 to 6 lie on "Page 1"
// and 7 to 12 on "Page 2".
constexpr PreviewTable kPreviewPage{{
    {{{1, 2, 7, 8, 3, 4, 9, 10, 5, 6, 11, 12},
      {2, 1, 8, 7, 4, 3, 10, 9, 6, 5, 12, 11},
      {12, 11, 6, 5, 10, 9, 4, 3, 8, 7, 2, 1},
      {11, 12, 5, 6, 9, 10, 3, 4, 7, 8, 1, 2}}},
    {{{1, 4, 7, 10, 2, 5, 8, 11, 3, 6, 9, 12},
      {10, 7, 4, 1, 11, 8, 5, 2, 12, 9, 6, 3},
      {12, 9, 6, 3, 11, 8, 5, 2, 10, 7, 4, 1},
      {3, 6, 9, 12, 2, 5, 8, 11, 1, 4, 7, 10}}},
}};

// Follows a line across both sheets before moving on, so the first row puts 1 and 2 on "Page 1"
// and 3 and 4 beside them on "Page 2".
constexpr PreviewTable kPreviewLine{{
    {{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
      {2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11},
      {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
      {11, 12, 9, 10, 7, 8, 5, 6, 3, 4, 1, 2}}},
    {{{1, 7, 4, 10, 2, 8, 5, 11, 3, 9, 6, 12},
      {10, 4, 7, 1, 11, 5, 8, 2, 12, 6, 9, 3},
      {12, 6, 9, 3, 11, 5, 8, 2, 10, 4, 7, 1},
      {3, 9, 6, 12, 2, 8, 5, 11, 1, 7, 4, 10}}},
}};

// Stack with "Page 2" the back of the sheet, a stack of one and of more.
constexpr PreviewTable kPreviewStackBackOfOne{{
    {{{1, 2, 2, 1, 3, 4, 4, 3, 5, 6, 6, 5},
      {2, 1, 1, 2, 4, 3, 3, 4, 6, 5, 5, 6},
      {12, 11, 11, 12, 10, 9, 9, 10, 8, 7, 7, 8},
      {11, 12, 12, 11, 9, 10, 10, 9, 7, 8, 8, 7}}},
    {{{1, 4, 4, 1, 2, 5, 5, 2, 3, 6, 6, 3},
      {10, 7, 7, 10, 11, 8, 8, 11, 12, 9, 9, 12},
      {12, 9, 9, 12, 11, 8, 8, 11, 10, 7, 7, 10},
      {3, 6, 6, 3, 2, 5, 5, 2, 1, 4, 4, 1}}},
}};

// The right half of each line mirrors the left, as 1, 3, 3, 1, because the back of a sheet is seen
// turned over. Numbers step by two since the next record lies beneath in the stack.
constexpr PreviewTable kPreviewStackBackOfMany{{
    {{{1, 3, 3, 1, 5, 7, 7, 5, 9, 11, 11, 9},
      {3, 1, 1, 3, 7, 5, 5, 7, 11, 9, 9, 11},
      {12, 10, 10, 12, 8, 6, 6, 8, 4, 2, 2, 4},
      {10, 12, 12, 10, 6, 8, 8, 6, 2, 4, 4, 2}}},
    {{{1, 7, 7, 1, 3, 9, 9, 3, 5, 11, 11, 5},
      {8, 2, 2, 8, 10, 4, 4, 10, 12, 6, 6, 12},
      {12, 6, 6, 12, 10, 4, 4, 10, 8, 2, 2, 8},
      {5, 11, 11, 5, 3, 9, 9, 3, 1, 7, 7, 1}}},
}};

// Stack of more than one with "Page 2" the next sheet; a stack of one
// fills the sheets as Page does.
constexpr PreviewTable kPreviewStackNextOfMany{{
    {{{1, 3, 2, 4, 5, 7, 6, 8, 9, 11, 10, 12},
      {3, 1, 4, 2, 7, 5, 8, 6, 11, 9, 12, 10},
      {12, 10, 11, 9, 8, 6, 7, 5, 4, 2, 3, 1},
      {10, 12, 9, 11, 6, 8, 5, 7, 2, 4, 1, 3}}},
    {{{1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 6, 12},
      {8, 2, 7, 1, 10, 4, 9, 3, 12, 6, 11, 5},
      {12, 6, 11, 5, 10, 4, 9, 3, 8, 2, 7, 1},
      {5, 11, 6, 12, 3, 9, 4, 10, 1, 7, 2, 8}}},
}};

// The back-of-sheet switch is read for Stack only, and a method outside the enum falls back to the
// Page table.
const PreviewTable& PreviewTableFor(PreviewMethod method, bool stackAboveOne, bool backOfSheet)
{
    switch (method) {
    case PreviewMethod::Line:
        return kPreviewLine;
    case PreviewMethod::Stack:
        if (backOfSheet)
            return stackAboveOne ? kPreviewStackBackOfMany : kPreviewStackBackOfOne;
        return stackAboveOne ? kPreviewStackNextOfMany : kPreviewPage;
    default:
        return kPreviewPage;
    }
}

}  // namespace

PreviewCells OrderPreviewCells(PreviewMethod method, PreviewDirection direction, PreviewCorner corner,
                               bool stackAboveOne, bool backOfSheet)
{
    // The masks keep both indexes inside the tables for any value cast to the enums: a corner of 5
    // reads row 1. The enum order must match the row order of the tables.
    const auto d = static_cast<size_t>(direction) & 1;
    const auto c = static_cast<size_t>(corner) & 3;
    return PreviewTableFor(method, stackAboveOne, backOfSheet)[d][c];
}
