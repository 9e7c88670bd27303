/*
 * Tests whether a sheet's leading dimension can hold the distance parsed from a cutter name plus a
 * fixed strip.
 */
#include "job/ui/CropMarkRoomLacking.h"

#include "app/TemplateNameValue.h"
#include "model/OrvexDoc_struct.h"

namespace {

constexpr int64_t kCropMarkRoomStrip = 170000;

}  // namespace

bool CropMarkRoomLacking(OrvexDoc_struct& doc, std::u16string_view cutterName, int32_t sheetWidth,
                         int32_t sheetHeight, uint32_t orientation, uint32_t cutterKind)
{
    if (cutterName.empty())
        return false;
    const bool metric = (doc.UnitSwitches & kDocMetricSwitch) != 0;
    bool found = false;
    const int32_t distance = ParseTemplateNameValue(cutterName, doc, metric, cutterKind, found);
    if (!found || distance < 1)
        return true;
    const int64_t sheet = (orientation & 1) != 0 ? sheetHeight : sheetWidth;
    // A distance of 30000 needs 200000: a sheet of exactly that passes, 199999 lacks room. The
    // 64-bit sum cannot overflow for large distances.
    return sheet < int64_t{distance} + kCropMarkRoomStrip;
}
