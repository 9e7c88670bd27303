#pragma once

// The ribbon's image boxes: file name, scale, resolution with rotation and
// flip, and the image type.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

class CMainFrame;

// The scale box: "Fit box" for a negative scale, empty when the scale or
// the size check is below 1, else scale x resolution / 3000 (resolution
// below 1 taken as 300).
CString ImageScaleText(int32_t scale, int32_t sizeCheck, int32_t resolution);
// "%u, %u°" of resolution and rotation with ", V-Flip" (1) or ", H-Flip" (0).
CString ImageResolutionText(uint32_t resolution, uint32_t rotation, int flipCode);
void ShowImageStatusPanes(CMainFrame& frame, std::u16string_view name, int32_t scale, int32_t sizeCheck,
                          int32_t resolution, uint32_t rotation, int imageType, int flipCode);
