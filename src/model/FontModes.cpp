#include "model/FontModes.h"

#include "core/NumberedMessages.h"
#include "fonts/FontTableBits.h"
#include "model/CDravikDoc.h"

namespace {

constexpr uint32_t kFontModesOutputRunFlag = 1u << 16;  // resource-set option word
constexpr uint32_t kFontNotAssigned = 11019;

}  // namespace

int FontModeOfFontNumber(CDravikDoc& doc, int n, bool map)
{
    const size_t slot = n >= 0 && n < static_cast<int>(doc.FontAssignments.size()) ? static_cast<size_t>(n) : 0;
    if (doc.FontAssignments[slot] == 0) {
        doc.FontAssignments[slot] = doc.FontAssignments[0];
        if (doc.FontAssignments[slot] == 0 && !(doc.Settings.options & kFontModesOutputRunFlag)) {
            ReportError(doc, kFontNotAssigned, n);
            return static_cast<int>(doc.GetFontModeFlags());
        }
    }
    bool first = false, second = false;
    Font_information(doc, OrientationPosition(n), first, second);
    const int mode = (first ? 1 : 0) + (second ? 2 : 0);
    return map ? MapFontStyleBits(mode) : mode;
}

int FontModeDifference(CDravikDoc& doc, int mode, int n)
{
    const int documentMode = static_cast<int>(doc.GetFontModeFlags());
    if (doc.PrinterClass != 2)
        mode = FontModeOfFontNumber(doc, n, false);
    return ((mode - documentMode) % 4 + 4) % 4;
}
