#pragma once

// The page, sheet and side bookkeeping of the next output page: the cell
// number, the side of a duplex sheet from the page number, the sheet
// number, and where the front side's records began, so that a short last
// front is matched by its back.

#include <cstdint>

struct PageSideState {
    int32_t cellNumber = 1;       // on the sheet, from 1
    int32_t recordsDone = 0;
    bool backSide = false;
    int32_t sheetNumber = 0;
    bool pageStarted = false;
    int32_t frontStartRecord = 0; // record and copy the current front began with
    int32_t frontStartCopy = 0;
};

struct PageSideStep {
    bool imposed = false;
    int cellIndex = 0;
    int upsPerSheet = 1;
    int32_t recordsDone = 0;
    int32_t duplexMode = 0;       // 1 and 2 are duplex
    int32_t pageNumber = 1;       // the next output page, from 1
    int32_t currentRecord = 0;
    int32_t copyIndex = 0;
    int32_t copies = 1;
    int32_t recordCount = 0;
    bool reversedStack = false;
    bool plainStep = true;        // not a step that forces the record
    int32_t stackSetting = 0;     // the job's
    bool twoSidedStack = false;   // the job's two-sided stack option
};

// Updates the state for the next page; returns the record the page goes on
// with (the current one, or the front's first when a short last front turns
// to its back).
int32_t UpdatePageSideState(PageSideState& state, const PageSideStep& step);
