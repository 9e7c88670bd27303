#include "imposition/BackSideTurn.h"

#include "data/CVplJob.h"

bool BackSideMirrorsRows(int32_t duplexMode, int64_t sheetWidth, int64_t sheetHeight)
{
    // The long edge of an upright sheet is a side: turning over on it
    // mirrors the columns.
    const bool longEdgeIsASide = sheetHeight >= sheetWidth;
    const bool overTheLongEdge = duplexMode != kJobTumbleDuplex;
    return longEdgeIsASide != overTheLongEdge;
}
