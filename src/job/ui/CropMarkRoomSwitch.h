#pragma once

// Whether a job made from a cutter template leaves out the crop marks of
// the sheet's feed edge, where the cutter form's cut mark prints.

#include "job/ImportTemplateStructure.h"

class CVplJob;
struct OrvexDoc_struct;

// The job's hide-top-marks switch: off when the template shows no cut mark,
// else whether its cutter form leaves the crop marks no room on its sheet
// (CropMarkRoomLacking).
void SetCropMarkRoomSwitch(OrvexDoc_struct& doc, CVplJob& job, const ImportTemplateStructure& templ);
