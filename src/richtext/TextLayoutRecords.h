#pragma once

// Making the optional layout records of a text or data box (dot leader,
// tab stops, columns, underline) from their settings templates.

#include <cstdint>
#include <memory>

#include "units/value_unit.h"
#include "model/TextParagraphRecords.h"
#include "model/UnderlineTemplate.h"

class CDravikDoc;
struct OrvexDoc_struct;

// The dot-leader settings a new leader record is made from.
struct dot_leader_template {
    uint32_t flags = 0;         // b0 size given, b1 colour given
    value_unit size;
    uint32_t colour = 0;
    char16_t leader[14] = {};
};
static_assert(sizeof(dot_leader_template) == 48);

// Tab settings: the stops (or the interval in the first) and the unit code.
struct tab_settings_template {
    uint16_t count = 0;
    uint16_t unitCode = 0;
    uint8_t uniform = 0;
    value_unit stops[kMaxTabStops];
};

// Column settings.
struct column_settings_template {
    value_unit widths[kMaxTextColumns];
    value_unit gaps[kMaxTextColumns];
    value_unit indentation;
    uint8_t flags = 0;          // b1 new record, b3 justify last line, b4 indentation applies
    uint8_t columnCount = 0;
    uint16_t unused = 0;
    uint16_t value = 0;
};

std::unique_ptr<dot_leader_record> NewDotLeaderRecord(OrvexDoc_struct& doc, const dot_leader_template& settings);
std::unique_ptr<tab_record> NewTabRecord(const tab_settings_template& settings);
std::unique_ptr<text_column_record> MakeTextColumnRecord(OrvexDoc_struct& doc,
                                                         const column_settings_template& settings);
// One column of `widthDots`; 0 takes 2700 dots, 1950 with the document's
// orientation bit.
std::unique_ptr<text_column_record> ColumnRecordForWidth(const CDravikDoc& doc, int32_t widthDots);
// True when bit 0 of the object's font-mode bits differs from the document's.
bool FontModeBitDiffers(uint32_t documentFontModes, uint32_t objectFontModes);
