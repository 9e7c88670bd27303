#pragma once

// The grids of the character cells of OMR fields, and font names resolved
// to document font numbers for them.

#include <cstdint>
#include <string_view>

class CDravikDoc;
struct grid_specification;

// The index of the first grid with these origins and cell size (cells also
// as whole dots); the grid count when none matches.
int FindGridEntry(const CDravikDoc& doc, int32_t originX, int32_t originY, int32_t cellWidth, int32_t cellHeight);
// The number of the grid of that character cell, registered when needed.
int EnsureCellGrid(CDravikDoc& doc, int32_t charsPerInch, int32_t linesPerInch);
// The document font number of a name, marked as used; the number found
// when it lies beyond the font count.
// TODO(fonts): a name beyond the count is defined through the view's DC
// (DefineFontSlot) once the view joins.
int ResolveFontNumber(CDravikDoc& doc, std::u16string_view name);
