#pragma once

// Whether a sheet leaves room for the crop marks of a cutter template
// form: the distance the form's name carries plus the mark strip.

#include <cstdint>
#include <string_view>

#include "job/ImportTemplateStructure.h"

struct OrvexDoc_struct;

// False for an empty name. True when the name gives no distance or one
// below 1, or when the sheet's leading dimension (the height with bit 0 of
// `orientation`, else the width) is below the distance plus 170,000.
bool CropMarkRoomLacking(OrvexDoc_struct& doc, std::u16string_view cutterName, int32_t sheetWidth,
                         int32_t sheetHeight, uint32_t orientation, uint32_t cutterKind = kTemplateVoruVod);
