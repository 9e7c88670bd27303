/*
 * Works out side, sheet and starting record of the next output page from its page number and the
 * side the previous page left in the state.
 */
#include "pdf/run/PageSideState.h"

int32_t UpdatePageSideState(PageSideState& state, const PageSideStep& step)
{
    state.cellNumber = step.imposed ? step.cellIndex + 1 : 1;
    state.recordsDone = step.recordsDone;
    int32_t record = step.currentRecord;
    if (step.duplexMode == 1 || step.duplexMode == 2) {
        const bool wasBack = state.backSide;
        state.backSide = step.pageNumber % 2 == 0;
        if (wasBack && !state.backSide) {
            state.frontStartRecord = step.currentRecord;
            if (step.copies > 1 && !step.reversedStack)
                state.frontStartCopy = step.copyIndex;
        } else if (!wasBack && state.backSide && step.plainStep && step.copies <= 1 &&
                   step.currentRecord >= step.recordCount &&
                   step.currentRecord - state.frontStartRecord != step.upsPerSheet) {
            // With 10 records and 4 cells, a front begun at record 8 ends at 10 after only 2, so
            // its back starts again at 8. With 12 records that front is full (12 - 8 = 4) and the
            // record stays 12.
            record = state.frontStartRecord;
            if (step.stackSetting > 0 && step.twoSidedStack)
                ++record;
        }
        state.sheetNumber = (step.pageNumber + 1) / 2;
    } else {
        state.backSide = false;
    }
    state.pageStarted = true;
    return record;
}
