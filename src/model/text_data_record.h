#pragma once

// One run of a text or data box: its text and attributes. Stored as its first
// 28 bytes followed by the text in the archive's string form.

#include <cstdint>

#include "platform/text/CString.h"

class CArchive;

struct text_data_record {
    uint32_t flags = 0;
    uint16_t length = 0;       // characters of the text
    uint16_t lengthPlus1 = 0;
    int16_t attributes[7] = {};
    int16_t fontNumber = 0;    // document font slot, valid with kSetsFont
    uint32_t colour = 0;       // low byte: document colour slot, valid with kSetsColour
    CString text;

    static constexpr uint32_t kSetsFont = 1u << 0;
    static constexpr uint32_t kSetsColour = 1u << 1;
    static constexpr uint32_t kTabBefore = 1u << 2;
    static constexpr uint32_t kHardLineEnd = 1u << 3;
    static constexpr uint32_t kUnderlined = 1u << 4;
    static constexpr uint32_t kTabsBefore = 1u << 5;   // count in bits 9-13
    static constexpr uint32_t kNeverJoined = 1u << 6;
    static constexpr uint32_t kSoftLineEnd = 1u << 7;
    static constexpr uint32_t kBreakMarker = 1u << 8;
    static constexpr uint32_t kTabCountMask = 0x1Fu << 9;
    static constexpr uint32_t kSuperscript = 1u << 14;
    static constexpr uint32_t kSubscript = 1u << 15;

    bool SetsFont() const { return (flags & kSetsFont) != 0; }
    bool SetsColour() const { return (flags & kSetsColour) != 0; }
    uint8_t ColourSlot() const { return static_cast<uint8_t>(colour & 0xFF); }

    bool operator==(const text_data_record&) const = default;
};

void StoreTextDataRecord(CArchive& archive, const text_data_record& run);
text_data_record LoadTextDataRecord(CArchive& archive);
