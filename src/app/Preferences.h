#pragma once

// The user preferences record as the foundation services read it.
// TODO(app): the record's load and store through the profile store, its
// dialogs and the remaining words belong to the application shell.

#include <array>
#include <cstdint>

#include "core/value_unit.h"

struct Preferences {
    // Option words 0 to 3; the bits below are the ones read outside the shell.
    std::array<uint32_t, 4> OptionWords{};
    uint32_t OmrWord = 0;    // OMR settings word
    uint32_t OmrColour = 0;  // OMR colour
    uint32_t ColourWord = 0; // bit 18: CMYK colour model

    static constexpr uint32_t kShowZeroLines = 1u << 7;      // word 0
    static constexpr uint32_t kShowWarnings = 1u << 8;       // word 0
    static constexpr uint32_t kShortUnitWords = 1u << 13;    // word 0
    static constexpr uint32_t kShowDataBorders = 1u << 14;   // word 0
    static constexpr uint32_t kQuietNumbers = 1u << 2;       // word 2
    static constexpr uint32_t kShowImages = 1u << 11;        // word 2
    static constexpr uint32_t kCheckParsedValues = 1u << 16; // word 2
    static constexpr uint32_t kFewerDecimals = 1u << 8;      // word 3

    bool ShowWarnings() const { return (OptionWords[0] & kShowWarnings) != 0; }
    bool QuietNumbers() const { return (OptionWords[2] & kQuietNumbers) != 0; }
    bool ShortUnitWords() const { return (OptionWords[0] & kShortUnitWords) != 0; }
    bool CheckParsedValues() const { return (OptionWords[2] & kCheckParsedValues) != 0; }
    bool FewerDecimals() const { return (OptionWords[3] & kFewerDecimals) != 0; }
    // The default unit of new objects, measurements and spin fields.
    MeasureUnit FormUnit() const { return static_cast<MeasureUnit>(OptionWords[0] >> 28); }
};

extern Preferences g_Preferences;
