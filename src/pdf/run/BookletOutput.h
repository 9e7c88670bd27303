#pragma once

// Saddle-stitch order of a booklet: the pages of a finished document two-up
// on sheet sides, so that the folded stack reads in order.

#include <cstdint>
#include <vector>

// One sheet side: the page on its left half and the one on its right.
struct BookletSide {
    int32_t left = 0;
    int32_t right = 0;
    bool operator==(const BookletSide&) const = default;
};

// The blank pages that raise `pageCount` to a multiple of 4.
int32_t BookletPadding(int32_t pageCount);
// The sides of a document of `pageCount` pages once padded, in output order:
// eight pages give (8|1), (2|7), (6|3), (4|5); none give no side.
std::vector<BookletSide> BookletSides(int32_t pageCount);

// Where the pages sit on a sheet (points): the pair centred across, the
// page centred down; either offset may be negative.
struct BookletSizes {
    double sheetWidth = 0;
    double sheetHeight = 0;
    double pageWidth = 0;
    double pageHeight = 0;
    double OffsetX() const { return (sheetWidth - 2 * pageWidth) / 2; }
    double OffsetY() const { return (sheetHeight - pageHeight) / 2; }
};

class CVplJob;

// The sheet a booklet is imposed on (internal units): the job's paper when
// it names one, exactly as the job keeps it, else the run's output page,
// which without imposition is only the form's own size and could not take
// two pages.
struct BookletSheet {
    int32_t width = 0;
    int32_t height = 0;
};
BookletSheet BookletSheetOf(const CVplJob& job, int32_t pageWidth, int32_t pageHeight);

// Points back to dots for the marks: the truncated dots x 72, plus 36, over
// 72, truncated toward zero.
int32_t BookletMarkDots(double points);
