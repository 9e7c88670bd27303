/*
 * Turns settings templates into newly allocated layout records, which the caller owns. The makers
 * copy the settings across, limit counts and values to what a record or array can hold, and use
 * the document where a measurement must be resolved to dots. A final helper compares the font-mode
 * bit of a document and an object.
 */
#include "richtext/TextLayoutRecords.h"

#include <algorithm>

#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/TextParagraphRecords.h"
#include "platform/text/FixedField.h"
#include "model/TextRecordDefaults.h"
#include "units/Length.h"

std::unique_ptr<dot_leader_record> NewDotLeaderRecord(OrvexDoc_struct& doc, const dot_leader_template& settings)
{
    auto record = std::make_unique<dot_leader_record>();
    record->leader = platform::FieldText(settings.leader);
    if (settings.flags & dot_leader_record::kValueApplies) {
        record->flags |= dot_leader_record::kValueApplies;
        // The field has 16 bits, so the value is limited before the cast: 70000 dots become 65535
        // instead of wrapping to 4464, and negative sizes become 0.
        record->value = static_cast<uint16_t>(std::clamp(ResolveValueUnitDots(doc, settings.size), 0, 0xFFFF));
    }
    if (settings.flags & dot_leader_record::kColourApplies) {
        record->flags |= dot_leader_record::kColourApplies;
        record->colour = settings.colour & 0xFF;
    }
    record->flags |= dot_leader_record::kFromDialog;
    record->extra = 0;
    return record;
}

std::unique_ptr<tab_record> NewTabRecord(const tab_settings_template& settings)
{
    auto record = std::make_unique<tab_record>();
    record->mode = settings.uniform ? 1 : 0;
    record->value = settings.unitCode;
    if (settings.uniform) {
        // For uniform tabs the first stop holds the interval, and the count is not consulted.
        record->interval = settings.stops[0];
    } else {
        const int count = std::min<int>(settings.count, kMaxTabStops);
        for (int i = 0; i < count; ++i)
            record->stops.Add(settings.stops[i]);
    }
    return record;
}

std::unique_ptr<text_column_record> MakeTextColumnRecord(OrvexDoc_struct& doc,
                                                         const column_settings_template& settings)
{
    auto record = std::make_unique<text_column_record>();
    // Bits 1, 3 and 4 of the settings move to bits 0, 1 and 2 of the record: 0x1A becomes 0x07,
    // and 0x08 becomes 0x02.
    record->flags = static_cast<uint8_t>(((settings.flags >> 1) & 1) | (((settings.flags >> 3) & 1) << 1) |
                                         (((settings.flags >> 4) & 1) << 2));
    record->columnCount = settings.columnCount ? settings.columnCount : 1;
    record->values[0] = settings.value;
    // The limit keeps the reads within the template's arrays.
    const int count = std::min<int>(record->columnCount, kMaxTextColumns);
    for (int i = 0; i < count; ++i) {
        record->widths.Add(settings.widths[i]);
        // Only gaps above zero are stored, so heights can be shorter than widths, and their
        // indexes need not correspond: gaps of 100, 0 and 50 dots leave two entries.
        if (ResolveValueUnitDots(doc, settings.gaps[i]) > 0)
            record->heights.Add(settings.gaps[i]);
    }
    record->indentation = settings.indentation;
    return record;
}

std::unique_ptr<text_column_record> ColumnRecordForWidth(const CDravikDoc& doc, int32_t widthDots)
{
    const bool orientationBit = (doc.GetFontModeFlags() & 1) != 0;
    auto record = std::make_unique<text_column_record>(*NewTextColumnRecord());
    record->widths.Add(value_unit{});  // the empty settings' one width
    const int32_t width = widthDots != 0 ? widthDots : (orientationBit ? 1950 : 2700);
    record->widths.Add(value_unit::Resolved(Length::FromDots(width).MilliDots(), 0));
    return record;
}

bool FontModeBitDiffers(uint32_t documentFontModes, uint32_t objectFontModes)
{
    // The exclusive or leaves the differing bits: 5 and 4 differ in bit 0, while 6 and 4 differ
    // only in bit 1 and give false.
    return ((documentFontModes ^ objectFontModes) & 1) != 0;
}
