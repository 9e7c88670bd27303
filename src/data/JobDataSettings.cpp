/*
 * Turns typed characters and paper choices into the values a form keeps, and sets the counters of
 * its search areas.
 */
#include "data/JobDataSettings.h"

#include "data/dataTable.h"
#include "model/MilliDotsToDots.h"
#include "model/MultiUpSettings_record.h"
#include "model/CDravikDoc.h"

namespace {

// Clears bits 12 to 15, 21 and 25, exactly those the paper code is written to, so no earlier code
// shows through.
constexpr uint32_t kSheetFlagsKept = 0xfddf0fff;
constexpr uint32_t kVirtualPageFlags = 0x1000010;
constexpr int kCustomPaperCode = 16;

}  // namespace

uint32_t ParseEscapedCharCode(std::u16string_view text)
{
    if (text.empty())
        return 0;
    if (text[0] != u'\\')
        return text[0];
    // A backslash before a character from 0x80 to 0xFF packs both into one two-byte value: 0x81
    // gives 0x5C81.
    if (text.size() > 1 && text[1] >= 0x80 && text[1] < 0x100)
        return (uint32_t{'\\'} << 8) | text[1];
    // Three digits, so that "\124" is '|' and not a form feed.
    uint32_t code = 0;
    for (size_t i = 1; i < text.size() && i <= 3 && text[i] >= u'0' && text[i] <= u'9'; ++i)
        code = code * 10 + static_cast<uint32_t>(text[i] - u'0');
    return code;
}

void SetAllVariableCounters(CDravikDoc& doc, int32_t value)
{
    for (dataTable& row : doc.DataState.fields.rows) {
        if (row.isSearchArea)
            row.current = value;
    }
}

void SetSheetSize(MultiUpSettings_record& setup, int code, bool swap, int32_t first, int32_t second)
{
    const auto c = static_cast<uint32_t>(code);
    // The low four bits of the code land in bits 12 to 15 and the fifth in bit 21; code 16 thus
    // gives 0x2200000, bit 25 included.
    const uint32_t paperBits = ((c & 15) << 12) | (((c >> 4) & 1) << 21) | (code == kCustomPaperCode ? 1u << 25 : 0);
    setup.flags = (setup.flags & kSheetFlagsKept) | paperBits | kVirtualPageFlags;
    const int32_t width = swap ? first : second;
    const int32_t height = swap ? second : first;
    setup.pageWidth = value_unit::Resolved(width, setup.pageWidth.Unit());
    setup.pageHeight = value_unit::Resolved(height, setup.pageHeight.Unit());
    setup.pageWidthDots = static_cast<uint16_t>(MilliDotsToDots(width));
    setup.pageHeightDots = static_cast<uint16_t>(MilliDotsToDots(height));
}
