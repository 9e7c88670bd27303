#pragma once

// The crop-mark settings of a job as the crop-mark dialog edits them: the
// line-thickness codes, the edge offset kept as 35 dots less the offset the
// user sees, and when marks are switched on or off.

#include <cstdint>

#include "data/JobOptions.h"

namespace platform {
class ProfileStore;
}
struct CropMarkSettings;


// "Hairline", one and two: code 2, 4 and 8 (any other code shows as two).
int CropMarkThicknessIndex(uint16_t code);
uint16_t CropMarkThicknessCode(int index);

// The offset from the cut edge the user sees, in internal units, and back.
int32_t CropMarkEdgeOffsetShown(uint16_t stored);
uint16_t CropMarkEdgeOffsetStored(int32_t shown);

struct CropMarkOutcome {
    bool changed = false;
    bool oneCountMissing = false;  // "Horizontal or Vertical lines must be defined to enable Crop-Marks"
};
// Takes the dialog's values (counts, length, edge offset, thickness,
// colour) into the job: marks on with both counts, else off (with the
// message when exactly one count is given).
CropMarkOutcome ApplyCropMarkChoice(JobCropMarks& job, const JobCropMarks& chosen);

// "Set as Default": the frame's record takes the values (with the dialog's
// page, custom, back-side and top-mark choices) and each is written to the
// settings store at once.
struct CropMarkPlacement {
    bool physical = true;
    bool custom = false;
    bool showBackSide = true;
    bool hideTopMarks = true;
};
void StoreCropMarkDefaults(const JobCropMarks& marks, const CropMarkPlacement& placement, CropMarkSettings& frame,
                           platform::ProfileStore& store);
