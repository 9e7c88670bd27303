#pragma once

// Bounds checks of converted measurements: page and paper sides, grids,
// coordinates on the actual and the virtual page, repetition counts, object
// sizes, fonts, columns and indentations. A check reports a numbered message
// and gives the value or a replacement inside the bounds.

#include <cstdint>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// Check kinds of the text settings: a distance along or between lines
// (spacing, line distance, tab position) has no bound of its own; a column
// width and an indentation have theirs. Kind 0 is a page side.
constexpr int kCheckNothing = 15;
constexpr int kCheckColumnSize = 25;
constexpr int kCheckIndentation = 26;

// The check of `kind` (0-30) on value v (internal units); unit is the code
// of the text the value came from, used to write the excess.
int32_t CheckMeasurementBounds(OrvexDoc_struct& doc, int32_t v, int kind, int axis, uint32_t unit);
// A paper-size check (kind 30) first brings the page setup of the
// document's job up to date, while the frame has a job open
// (job/JobPaperRefresh.cpp).
void RefreshJobPaper(OrvexDoc_struct& doc);

struct FontIndexCheck {
    bool reported;
    int32_t index;  // the index to use
};
FontIndexCheck CheckFontIndex(OrvexDoc_struct& doc, int32_t index);

struct ScaledSize {
    int64_t width;
    int64_t height;
};
ScaledSize ScaleToPrinterResolution(int index, int64_t width, int64_t height);
// 75 inches at the printer resolution, and at the page resolution.
int32_t MaxPageSizeDots(const OrvexDoc_struct& doc);
int32_t MaxGraphicSizeDots(const OrvexDoc_struct& doc);

// The amount written in the caller's unit with its suffix (or in the
// resource set's metric unit).
CString AppendUnitSuffix(OrvexDoc_struct& doc, bool millimetres, int32_t amount, uint32_t unit);
