#pragma once

// The page of a form on its paper: margins and virtual page derived from the
// first grid's origin, or from a declared page smaller than the paper; and
// the registration of the form's grids.

#include <cstdint>

struct grid_specification;
class CDravikDoc;

// Paper width and height (internal units) out; margins and virtual page set.
void ComputePageSetup(CDravikDoc& doc, int32_t& paperWidth, int32_t& paperHeight);
// Margins from a declared page (virtual size) on the paper; a page larger
// than the paper is shrunk to it after message 8044.
void FitPageToPaper(CDravikDoc& doc, int32_t paperHeight, int32_t virtualHeight, int32_t paperWidth,
                    int32_t virtualWidth);
// Margins from a grid origin when the virtual page is smaller than the paper.
void MarginsFromGridOrigin(CDravikDoc& doc, int32_t x, int32_t y);
// Sets the large-paper bit when the 75-inch maximum applies and the paper
// exceeds 8.5 x 14 inches.
void TestLargePaper(CDravikDoc& doc, int32_t widthDots, int32_t heightDots);
// Registers a grid of the form, makes it current and returns its number.
int RegisterFormGrid(CDravikDoc& doc, grid_specification& record, bool newGrid);
// The number of an equal grid among the first `count` entries, or -1.
int FindGridEntry(const CDravikDoc& doc, const grid_specification& record);
