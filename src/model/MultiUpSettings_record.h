#pragma once

// The page-setup record of a form (paper, orientation, margins, virtual page),
// kept raw in design and job files.

#include <cstddef>
#include <cstdint>

#include "units/value_unit.h"

struct MultiUpSettings_record {
    int16_t margins[4] = {};  // top, left, bottom, right
    uint16_t pageWidthDots = 0;   // the paper in whole dots; 0 unset
    uint16_t pageHeightDots = 0;
    value_unit virtualWidth;   // the page: paper less the margins
    value_unit virtualHeight;
    value_unit pageWidth;      // the paper (the virtual page of an up, the job's sheet)
    value_unit pageHeight;
    value_unit sheetWidth;     // the second paper of older files
    value_unit sheetHeight;
    // b0 portrait; b1 orientation fixed by the page setup; b2 margins may
    // follow a grid origin; b3 large paper; b4 and b24 page code set; b7 sheet
    // code set last; b8-11 + b20 sheet paper code; b12-15 + b21 page paper
    // code; b16 custom sheet; b17 240 dpi; b18 1200 dpi; b19 explicit margins;
    // b22-23 the job sheet's orientation; b25 custom page; b26-27
    // orientation; b29 600 dpi; b30 copy of b27.
    uint32_t flags = 0;
    uint16_t options = 0;     // b3: margins in hundredths of a dot
    uint8_t reserved[6] = {};
    char formName[24] = {};   // ANSI, zero-terminated
    char formTitle[512] = {};

    static constexpr uint32_t kPortrait = 1u << 0;
    static constexpr uint32_t kOrientationFixed = 1u << 1;
    static constexpr uint32_t kLargePaper = 1u << 3;
    static constexpr uint32_t kPageCodeSet = 1u << 4;
    static constexpr uint32_t kSheetCodeSetLast = 1u << 7;
    static constexpr uint32_t kCustomSheet = 1u << 16;
    static constexpr uint32_t kResolution240 = 1u << 17;
    static constexpr uint32_t kResolution1200 = 1u << 18;
    static constexpr uint32_t kSheetCodeHigh = 1u << 20;
    static constexpr uint32_t kPageCodeHigh = 1u << 21;
    static constexpr uint32_t kPageCodeGiven = 1u << 24;
    static constexpr uint32_t kCustomPage = 1u << 25;
    static constexpr uint32_t kResolution600 = 1u << 29;
    static constexpr unsigned kOrientationShift = 26;
    static constexpr uint16_t kMarginHundredths = 1u << 3;

    bool IsPortrait() const { return (flags & kPortrait) != 0; }
    // 0 landscape, 1 portrait, 2 inverse landscape, 3 inverse portrait.
    uint32_t Orientation() const { return (flags >> kOrientationShift) & 3; }
    void SetOrientation(uint32_t orientation)
    {
        flags = (flags & ~(3u << kOrientationShift)) | ((orientation & 3) << kOrientationShift);
    }
};
static_assert(sizeof(MultiUpSettings_record) == 632);
static_assert(offsetof(MultiUpSettings_record, pageWidthDots) == 8);
static_assert(offsetof(MultiUpSettings_record, virtualWidth) == 12);
static_assert(offsetof(MultiUpSettings_record, sheetHeight) == 72);
static_assert(offsetof(MultiUpSettings_record, flags) == 84);
static_assert(offsetof(MultiUpSettings_record, options) == 88);
static_assert(offsetof(MultiUpSettings_record, formName) == 96);
static_assert(offsetof(MultiUpSettings_record, formTitle) == 120);
