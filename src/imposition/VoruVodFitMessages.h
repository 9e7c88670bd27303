#pragma once

// The texts that tell why a VoruVod layout could not be fitted: the reason
// inside message 15538, and the range hints under the margin edits.

#include <cstdint>

#include "imposition/VoruVodLimits.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

struct VoruVodMessageValues {
    int reason = 0;
    int32_t failedTop = 0, failedBottom = 0, failedLeft = 0, failedRight = 0;
    int32_t columns = 1;
    VoruVodSizeLimits limits;      // asked with swap = long edge feed
    bool initialOddOrientation = false;  // bit 0 of the page's orientation when it was made
    uint32_t unit = 0;             // the page's unit; values are written with its suffix
    // The size page's texts (without suffix) and the fitted cell and gaps.
    CString designWidthText, designHeightText, paperWidthText, paperHeightText, bleedText;
    int32_t cellWidth = 0, cellHeight = 0, gapH = 0, gapV = 0;
};

// The reason text, or empty for reason 0.
CString VoruVodReasonText(OrvexDoc_struct& doc, const VoruVodMessageValues& values);
// Message 15538 with "VoruVod " and the reason text.
CString VoruVodFitMessageText(OrvexDoc_struct& doc, const VoruVodMessageValues& values);

// 23019 "0 or 3 mm-60 mm" under a cross margin, 23021 "0 - 25 mm" under the
// trailing feed margin, nothing under the leading one.
enum class VoruVodMarginRole { Cross, Trailing, Leading };
CString VoruVodMarginRangeHint(OrvexDoc_struct& doc, VoruVodMarginRole role, uint32_t unit);
