#include "model/FontModes.h"

#include "model/NumberedMessages.h"
#include "model/FontTableBits.h"
#include "model/CDravikDoc.h"

namespace {

constexpr uint32_t kFontModesOutputRunFlag = 1u << 16;  // resource-set option word
constexpr uint32_t kFontNotAssigned = 11019;

}  // namespace

int FontModeOfFontNumber(CDravikDoc& doc, int n, bool map)
{
    // A number is assigned when the font table holds a record for it; an
    // empty slot goes by slot 0's record.
    const auto& slots = doc.FontTable.fontSlots;
    const size_t slot = n >= 0 && n < static_cast<int>(slots.size()) ? static_cast<size_t>(n) : 0;
    if (slots[slot] == nullptr) {
        if (slots[0] == nullptr && !(doc.Settings.options & kFontModesOutputRunFlag)) {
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
