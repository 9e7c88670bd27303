#pragma once
// What the page services read of the output run and the main frame: page
// counters, the up being composed and the marks already drawn.
// The run keeps them current for each up; no run step sets the numbering
// mode or the page-number display, so pages number by the page counter.
#include <cstdint>

struct PageRunValues {
    // Numbering: mode 2 numbers pages by data record, any other mode by
    // the page counter.
    int32_t numberingMode = 0;
    bool showPageNumbers = false;
    int32_t pageCounter = 0;
    int32_t currentRecordIndex = 0;  // 0-based

    // The page count at which crop marks were drawn last; set by the marks.
    int32_t lastMarkedPage = 0;
    // The main frame's last added page and its switch that keeps marks off.
    int32_t lastAddedPage = 0;
    bool suppressCropMarks = false;

    // The up being composed on an imposed sheet: where it lies (dots) and
    // its 0-based index among the ups of the sheet.
    int32_t compositionOriginX = 0;
    int32_t compositionOriginY = 0;
    bool multiUpOutput = false;
    int32_t currentUp = 0;
    int32_t upsPerSheet = 1;
    int32_t columnCounter = 0;
    int32_t rowCounter = 0;
    int32_t pageRotation = 0;     // degrees of the up at a custom position

    // The form being composed: its orientation code (bits 0-1).
    int32_t formOrientation = 0;
    // The main frame's running sheet number, read by the sheet label.
    int32_t sheetCounter = 0;
};
