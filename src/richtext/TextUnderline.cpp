/*
 * Switches underlining on a text's runs and writes style, colour and distance into its underline
 * record. The style is either packed into a template for a new record or written into an existing
 * one. The three functions that edit a record return false when they leave it as it was.
 */
#include "richtext/TextUnderline.h"

#include "model/DocColorSlots.h"
#include "model/CFormText.h"
#include "model/TextParagraphRecords.h"
#include "richtext/TextRunOperations.h"

namespace {

constexpr uint32_t kUnderlineTemplateDistance = 6;
constexpr uint32_t kTextUnderlineColourApplies = 0x2;
constexpr int kTextUnderlineColourTint = 100;
constexpr uint16_t kTextUnderlineDistanceBits = 0x3FFF;

}  // namespace

underline_template UnderlineTemplateFor(const UnderlineStyle& style)
{
    underline_template settings;
    // Bit 0 is the double line, bits 1-2 the line style, bits 4-7 the thickness, and the distance
    // starts at bit 8. A double broken line of thickness 4 gives 1 + 2 + 0x40 + 0x600 = 0x643.
    settings.packed = (style.doubleLine ? 1u : 0u) | (static_cast<uint32_t>(style.lineStyle & 3) << 1) |
                      (static_cast<uint32_t>(style.thickness & 0xF) << 4) | (kUnderlineTemplateDistance << 8);
    return settings;
}

bool UnderlineText(OrvexDoc_struct& doc, CFormText& text, bool on, const UnderlineStyle& style)
{
    // An existing record keeps its own style, and turning underlining off leaves the record in
    // place.
    if (on && !text.underline)
        text.underline = NewUnderlineRecord(doc, UnderlineTemplateFor(style), 0);
    return SetRunsUnderline(text.runs, on);
}

bool ApplyUnderlineStyle(underline_record& record, const UnderlineStyle& style)
{
    const uint32_t flags = (record.flags & ~1u) | (style.doubleLine ? 1u : 0u);
    const auto lineStyle = static_cast<uint32_t>(style.lineStyle & 3);
    const auto thickness = static_cast<uint32_t>(style.thickness & 0xF);
    if (flags == record.flags && lineStyle == record.value2 && thickness == record.value4)
        return false;
    record.flags = flags;
    record.value2 = lineStyle;
    record.value4 = thickness;
    return true;
}

bool SetUnderlineColour(OrvexDoc_struct& doc, underline_record& record, uint32_t value, bool cmyk)
{
    // Without this bit the colour byte does not count, so there is nothing to compare and a slot
    // is written.
    if (record.flags & kTextUnderlineColourApplies) {
        ColorReference current;
        current.slot = static_cast<uint8_t>(record.colour & 0xFF);
        if (IsDocColorCmyk(doc, current.slot) == cmyk && GetDocColorValue(doc, current, true) == value)
            return false;
    }
    int slot = FindDocColor(doc, value, kTextUnderlineColourTint, cmyk);
    if (slot < 0)
        slot = CreateDocColorSlot(doc, value, kTextUnderlineColourTint, cmyk);
    if (slot < 0)
        return false;
    record.flags |= kTextUnderlineColourApplies;
    record.colour = (record.colour & ~0xFFu) | static_cast<uint32_t>(slot);
    return true;
}

bool SetUnderlineDistance(underline_record& record, int distance)
{
    // The low 14 bits hold the distance in two's complement: -1 is stored as 0x3FFF. The top two
    // bits are kept.
    const auto value = static_cast<uint16_t>(static_cast<uint16_t>(distance) & kTextUnderlineDistanceBits);
    if ((record.value14 & kTextUnderlineDistanceBits) == value)
        return false;
    record.value14 = static_cast<uint16_t>((record.value14 & ~kTextUnderlineDistanceBits) | value);
    return true;
}
