#pragma once

// The four optional paragraph records of a text or data box (dot leader, tab
// stops, columns, underline style) and their stored forms inside the text
// record. The object owns them (OwnedRecord); releasing one is resetting it.

#include <cstdint>

#include "units/value_unit.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

class CArchive;

inline constexpr int kMaxTabStops = 32;
inline constexpr int kMaxTextColumns = 32;

struct dot_leader_record {
    uint32_t flags = 0;   // b0 the value applies, b1 the colour applies, b2 made by the dialog
    uint16_t value = 0;   // dots, with flag bit 0
    uint32_t colour = 0;  // low byte: colour slot, with flag bit 1
    uint32_t extra = 0;
    CString leader;       // repeated up to the tab stop

    static constexpr uint32_t kValueApplies = 0x1;
    static constexpr uint32_t kColourApplies = 0x2;
    static constexpr uint32_t kFromDialog = 0x4;
    bool operator==(const dot_leader_record&) const = default;
};

struct tab_record {
    uint32_t mode = 0;    // non-zero: regular interval; 0: the stop list
    uint16_t value = 0;
    value_unit interval;
    OCArray<value_unit> stops;  // at most 32
};

struct text_column_record {
    uint8_t flags = 0;        // b0 new record, b1 justify last line, b2 indentation applies
    uint8_t columnCount = 1;
    uint16_t values[2] = {};  // grid numbers or dialog data
    value_unit first;
    value_unit indentation;
    OCArray<value_unit> widths;   // at most 32; the first is the text's column width
    OCArray<value_unit> heights;  // at most 32

    static constexpr uint8_t kNewRecord = 0x1;
    static constexpr uint8_t kJustifyLastLine = 0x2;
    static constexpr uint8_t kIndentation = 0x4;
};

struct underline_record {
    uint32_t flags = 0;     // b0 double line, b1 the colour applies
    uint16_t value14 = 0;
    uint16_t zero = 0;
    uint32_t value2 = 0;
    uint32_t value4 = 0;
    uint32_t colour = 0;    // low byte: colour slot
    bool operator==(const underline_record&) const = default;
};
static_assert(sizeof(underline_record) == 20);

bool operator==(const tab_record& a, const tab_record& b);
bool operator==(const text_column_record& a, const text_column_record& b);

// A value_unit with only its resolved bit set.
value_unit ResolvedZeroValue();

// Stored forms. textVersion is the version of the text record around them;
// counts out of range throw the archive exception badIndex.
void StoreDotLeader(CArchive& archive, const dot_leader_record& record);
void LoadDotLeader(CArchive& archive, dot_leader_record& record, int textVersion);
void StoreTabRecord(CArchive& archive, const tab_record& record);
void LoadTabRecord(CArchive& archive, tab_record& record);
void StoreColumnRecord(CArchive& archive, const text_column_record& record);
void LoadColumnRecord(CArchive& archive, text_column_record& record, int textVersion);
void StoreUnderline(CArchive& archive, const underline_record& record);
void LoadUnderline(CArchive& archive, underline_record& record);

// Raw 12-byte measurement records inside object records.
void StoreValueUnit(CArchive& archive, const value_unit& value);
value_unit LoadValueUnit(CArchive& archive);
