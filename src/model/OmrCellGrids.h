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
// The document font number of a name, marked as used. A name beyond the
// font count is defined when the document has a view (its new number, or
// -1); without a view the number found is returned.
int ResolveFontNumber(CDravikDoc& doc, std::u16string_view name);
