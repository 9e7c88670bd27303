#pragma once
// The job's settings for crop, cut and fold marks, the sheet label and the
// stamp, as the page services read them.
// The run copies in what the job record holds (TakeJobSheetValues).
// The direction mode, creases and perforations are not job record fields
// and keep their defaults.
#include <cstdint>
#include <vector>

#include "units/value_unit.h"
#include "platform/text/CString.h"

struct MultiUpSettings_record;

struct JobSheetValues {
    static constexpr int32_t kTemplateVoruVod = 5;
    static constexpr int32_t kTemplateTriumph = 9;

    // Layout on the sheet (lengths in internal units).
    int32_t duplexMode = 0;       // -1 unset, 0 simplex, 1 and 2 duplex
    int16_t rows = 1;
    int16_t columns = 1;
    int32_t leftMargin = 0;       // to the cut edges, less the bleed
    int32_t topMargin = 0;
    int32_t rightMargin = 0;
    int32_t bottomMargin = 0;
    int32_t bleed = 0;
    // The gaps between ups as the job stores them: a gap, or a pitch; none
    // spreads the ups between the margins.
    int32_t gapX = 0;
    int32_t gapY = 0;
    bool customPositions = false;
    int32_t customXCount = 0;
    // The job's record: its paper is the press sheet.
    const MultiUpSettings_record* sheetRecord = nullptr;

    // Marks.
    bool cropMarks = false;
    bool pageMarks = false;       // marks drawn as page objects instead
    bool marksOnBackPages = false;
    int16_t markWidth = 1;        // dots
    uint16_t markLength = 0;      // dots
    uint16_t horizontalMarks = 2;
    uint16_t verticalMarks = 2;
    int16_t markOffset = 0;       // dots
    bool ownOffset = false;
    CString markColour;
    int32_t feedEdge = 0;         // not 0: a cutter form's feed-edge marks are left out
    int32_t directionMode = 0;    // 1 and 2 force the crease direction

    // Cutter template.
    int32_t templateType = 0;
    CString frontTemplateForm;
    CString backTemplateForm;
    // Cumulative distances from the up's cut edge.
    std::vector<value_unit> creases;
    std::vector<value_unit> perforations;

    // Sheet label.
    bool sheetLabel = false;
    CString labelText;
    int32_t labelStart = 0;
    CString labelFont;
    int32_t labelSize = 0;        // tenths of a point
    uint32_t labelColour = 0;     // RGB, red in the low byte; 0 black
    int32_t labelCorner = 0;      // 0-5

    // Stamp annotation.
    bool stamp = false;
    bool stampEveryUp = false;
    int32_t stampType = 0;
    CString stampTitle;
    int32_t stampLeft = 0;        // dots from the composition origin
    int32_t stampTop = 0;
    int32_t stampWidth = 0;
    int32_t stampHeight = 0;
    uint8_t stampColour[3] = {};
};
