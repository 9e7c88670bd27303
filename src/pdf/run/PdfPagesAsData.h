#pragma once

// PDF pages used as data: the record order of the captured pages and the
// trim of each page.

#include <cstdint>
#include <vector>

#include "platform/gdi/Geometry.h"

// Room for the list of `pages` captured pages: a repeat that leaves a row of
// `positions` unfilled gets room for the whole row; blank backs double it.
int32_t DataPageListRoom(int32_t pages, int32_t repeat, int32_t positions, bool blankBacks);

// The list `repeat` times over as a whole, or each entry `repeat` times in
// place; with `pairs` a front and its back repeat together.
std::vector<int32_t> RepeatDataPages(const std::vector<int32_t>& pages, int32_t repeat, bool wholeList, bool pairs);

// Where and at what size a data page is cut (points): the crop rectangle's
// corner and, where it is smaller than the form (w x h dots) or moved in,
// its size; an orientation other than 0 and 2 swaps the sides.
struct DataPageTrim {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
DataPageTrim TrimDataPage(const RECT& crop, int32_t orientation, double pageWidth, double pageHeight,
                          int32_t formWidth, int32_t formHeight);
