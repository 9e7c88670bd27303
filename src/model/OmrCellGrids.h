#pragma once

// The grids of the character cells of OMR fields.

#include <cstdint>

class CDravikDoc;
struct grid_specification;

// The index of the first grid with these origins and cell size (cells also
// as whole dots); the grid count when none matches.
int FindGridEntry(const CDravikDoc& doc, int32_t originX, int32_t originY, int32_t cellWidth, int32_t cellHeight);
// The number of the grid of that character cell, registered when needed.
int EnsureCellGrid(CDravikDoc& doc, int32_t charsPerInch, int32_t linesPerInch);
