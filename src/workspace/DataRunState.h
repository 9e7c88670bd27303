#pragma once

// The data-run position the data engine fills while it reads. The rest of
// the data-run block lives with the data engine's parts of the workspace:
// its values and files (DataFrameState), the run variables and the history
// of visited places (RecordWalkState).

#include <cstdint>

#include "platform/text/CString.h"

struct DataRunState {
    int32_t recordPosition = 0;
    int32_t recordCount = 0;
    int32_t recordsRead = 0;
    CString recordText;
    CStringArray fieldData[4];
    int32_t fieldCounter = 0;
    CString recordTexts[6];
    int32_t recordCounters[2] = {};
    int32_t currentRecord = -1;
    int32_t currentForm = -1;
    uint8_t runFlags[3] = {1, 1, 1};
    int32_t runCounters[4] = {};
    CStringArray fieldValues[2];
};
