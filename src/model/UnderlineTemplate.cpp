/*
 * Unpacks a settings word into a new underline record and reads the record's distance back as a
 * signed number.
 */
#include "model/UnderlineTemplate.h"

#include "model/DocColorSlots.h"

std::unique_ptr<underline_record> NewUnderlineRecord(OrvexDoc_struct& doc, const underline_template& settings,
                                                     uint32_t underlineColour)
{
    auto record = std::make_unique<underline_record>();
    const uint32_t p = settings.packed;
    record->flags = p & 1;
    record->value2 = (p >> 1) & 3;   // line style
    record->value4 = (p >> 4) & 0xF;  // thickness
    // The distance byte is signed; 14 bits of it are kept.
    const int16_t distance = static_cast<int8_t>((p >> 8) & 0xFF);
    // A distance of -3 arrives as byte 0xFD, widens to 0xFFFD and is kept as 0x3FFD.
    record->value14 = static_cast<uint16_t>(distance) & 0x3FFF;
    if (p & 0x8) {
        record->flags |= 0x2;
        record->colour = settings.colour & 0xFF;
        if (record->colour == 0 && underlineColour != 0) {
            const int slot = CreateDocColorSlot(doc, underlineColour, 100, false);
            // A negative result means no slot was made, and the colour stays 0.
            if (slot >= 0)
                record->colour = static_cast<uint32_t>(slot);
        }
    }
    return record;
}

int UnderlineDistance(const underline_record& record)
{
    const int value = record.value14 & 0x3FFF;
    // For 0x3FFD, 16381 is at least 8192, so 16384 comes off and -3 is returned.
    return value >= 0x2000 ? value - 0x4000 : value;
}
