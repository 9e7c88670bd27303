#pragma once

// The job's multiple-up values as the Multiple Up Settings dialog reads and
// writes them: the job window fills them from the job before the dialog and
// takes them back after it.

#include <cstdint>
#include <vector>

#include "model/MultiUpSettings_record.h"
#include "platform/text/CString.h"

struct MultiUpJobValues {
    bool multiUp = false;
    int32_t rows = 0, columns = 0;
    // To the cut edges, held less the bleed.
    int32_t marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    // A gap; a value of at least the up's size less a quarter holds a pitch.
    int32_t gapH = 0, gapV = 0;
    int32_t bleed = 0;
    int32_t minimumMargin = 0;
    int method = 0;      // 0 Page, 1 Line, 2 Stack
    int stackSize = 1;
    int direction = 0;   // 0 Row, 1 Column, 2 custom positions
    int corner = 0;
    bool reversed = false;
    bool sameRecord = false;
    int32_t dataRepeat = 0;
    int repeatType = 0;
    CString frontBackground, backBackground;
    uint32_t templateType = 0;
    int32_t templateNumber = 0;
    uint32_t feedCode = 0;
    bool longEdgeFeed = false;
    bool createdFromTemplate = false;
    bool hasBackForm = false;
    bool dataAttached = false;
    bool cropMarks = false;
    MultiUpSettings_record record;
    std::vector<int32_t> creases, perforations, customX, customY, customRotations;

    bool HasCustomPositions() const { return direction == 2; }
};

// The dialog's pitch from a stored gap: a value well below the virtual page
// size is a gap and gets the size added; any other is the pitch itself.
int32_t DialogPitchOfStoredGap(int32_t stored, int32_t virtualSize);
