#pragma once

// Settings of a form that only its design file carries: the header items
// that no other record of the document holds. The header reader fills them
// and the writer writes them back unchanged.
// Several items (ink catalogue, line table, data layout and data settings)
// are kept here as stored, so a form saved again writes them unchanged.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/text/CString.h"

// The line table: five settings, four blocks and three distances in
// internal units.
struct DesignLineTable {
    std::array<uint8_t, 5> settings{};  // the first decides the first block's length
    std::array<uint8_t, 48> first{};    // 40 bytes stored when settings[0] != 0
    std::array<uint8_t, 70> second{};
    std::array<uint8_t, 84> third{};
    std::array<uint8_t, 112> fourth{};
    std::array<int32_t, 3> distances{60000, 75000, 75000};

    static constexpr std::array<int32_t, 3> kDefaultDistances{60000, 75000, 75000};
};

// A delimited-field record: a 132-byte block and its strings.
struct DesignDelimitedField {
    std::array<uint8_t, 132> block{};
    CStringArray strings;
};

// Item 22 as stored, by layout.
struct DesignDataSettings {
    // Delimited layout.
    uint16_t delimiterOptions = 0;     // the 5-bit option field, stored shifted by 3
    int32_t delimiterKind = 0;         // 0..6; 6 only while an encoding other than "ANSI" is named
    CString delimiterText;
    CString encodingName;
    CString secondDelimiter;           // kind 5
    uint32_t delimitedValue5 = 0;
    uint32_t delimitedValue6 = 0;
    uint16_t delimitedValue10 = 0;
    int32_t delimitedOption16 = 0;     // 0..10
    bool lengthIsMaximum = false;
    // Line-mode layout.
    CString lineModeText;
    CStringArray lineModeStrings;
    // Other layouts.
    uint8_t dataOption = 0;
    uint16_t dataMode = 0;             // low byte 0..2; bit 8: strings follow
    uint16_t value8 = 1;
    uint32_t folderMode = 0;
    CStringArray folderStrings;
    // Every layout.
    int32_t commonWord = 0;
    uint16_t common1 = 0;
    uint16_t common2 = 0;
    uint32_t common3 = 0;
    uint32_t common4 = 0;
    uint16_t common10 = 0;
    uint32_t block11 = 0;              // the texts below follow when it is not 0
    CString text11a;
    CString text11b;
    uint32_t value11 = 0;
    CString text11c;
    CStringArray pairFirst;
    CStringArray pairSecond;
    CString text13a;
    uint32_t value13a = 0;
    uint32_t value13b = 0;
    uint16_t value13c = 0;
    CString text13b;
    // The note of the data conditions (the conditions themselves are the
    // document's variable-condition trees).
    CString conditionNote;
};

// A text record of item 31.
struct DesignTextRecord {
    uint16_t kind = 0;
    int32_t value = 0;
    CString text;
};

struct DesignHeaderItems {
    uint8_t outputLanguage = 0;
    uint16_t pageCode = 0;             // 0..52
    uint8_t pageByte = 0;
    uint16_t pageFlag = 0;
    uint16_t formNumber = 0;           // low 12 bits a number, high 4 a code
    uint16_t optionBits = 0;
    int64_t designSeconds = 0;         // all sessions before this one
    int64_t openedAt = 0;              // when this session began designing; 0 none
    uint16_t inkFlags = 0;             // b0 catalogue in use, b1-3 mode
    uint16_t inkOption = 0;
    uint16_t inkCatalogMode = 0;
    CString inkCatalogName;            // as read; the colour settings hold its parts
    bool hasLineTable = false;
    DesignLineTable lineTable;
    uint32_t dataLayout = 0;           // the layout word without bits 1 and 5 (computed)
    CString layoutNote;
    std::vector<DesignDelimitedField> delimitedFields;
    CStringArray fieldStrings;         // at most 512
    CString secondDataFileName;
    DesignDataSettings data;
    CString macroText;
    int64_t macroDate = 0;             // 0: unset
    uint32_t colourUse[8] = {};        // the use bit of each colour slot
    CStringArray conditionStrings;
    CStringArray secondConditionStrings;
    uint16_t twoValues[2] = {};
    std::vector<DesignTextRecord> textRecords;
    CString closingNote;
    uint16_t embedFlags = 0;           // b0 embed resources (the option of the document)
    // A data file the user chose for a missing one (empty: the form goes
    // without data); the next read takes it in place of the stored name.
    bool replacementTaken = false;
    CString replacementDataFile;
};

// Bits of the data layout word.
inline constexpr uint32_t kLayoutDelimited = 1u << 0;
inline constexpr uint32_t kLayoutFieldRows = 1u << 1;
inline constexpr uint32_t kLayoutNoDataFile = 1u << 2;
inline constexpr uint32_t kLayoutLineMode = 1u << 3;
inline constexpr uint32_t kLayoutDataStrings = 1u << 5;
inline constexpr uint32_t kLayoutSecondDataFile = 1u << 7;
inline constexpr uint32_t kLayoutNote = 1u << 9;
// Bits the reader keeps (8 and 16..31 are written and ignored).
inline constexpr uint32_t kLayoutKeptBits = 0x6DD;
