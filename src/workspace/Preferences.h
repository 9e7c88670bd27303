#pragma once

// The user preferences record: one per workspace (Workspace::m_Preferences),
// filled from the settings store when the main frame is built and written
// back when it closes (UserSettings.h). Every subsystem reads it; the bit
// constants below name the fields read outside the shell.

#include <array>
#include <cstdint>

#include "units/value_unit.h"

struct Preferences_record {
    // Option words 0 to 3 (bit maps in UserSettings.cpp).
    std::array<uint32_t, 4> OptionWords{};
    uint16_t AutoSaveMinutes = 0;
    uint16_t RecentFileListSize = 0;
    uint16_t FormCount = 0;          // advanced when a new form gets its default name
    uint16_t JobCount = 0;           // advanced when a new job gets its default name
    uint16_t DisableVplWarning = 0;
    uint16_t EmbeddedPictureNumber = 0;
    uint16_t QuickkeyBarcodeType = 0;
    uint16_t QuickkeyBarcodeFontSize = 0;
    uint16_t UndefinedPdfNumber = 0; // advanced by the output run for unnamed output
    int64_t MergeVplMacroDate = 0;   // stored as its low 32 bits
    int64_t UpdateLastDate = 0;      // stored as its low 32 bits
    // b0 type, b1-2 style, b3-6 thickness, b8-15 distance.
    uint32_t UnderlineWord = 0;
    uint32_t UnderlineColor = 0;     // COLORREF
    uint16_t DesignFontSize = 0;
    char16_t PrinterIpAddress[261] = {};
    char16_t DesignFont[68] = {};
    char16_t Pdf5thColorName[68] = {};
    char16_t Pdf6thColorName[68] = {};
    char16_t PdfProofWatermark[261] = {};
    char16_t QuickkeyBarcodeFont[72] = {};

    // Fields that no setting loads; their Parts set them.
    uint32_t OmrWord = 0;    // OMR settings word
    uint32_t OmrColour = 0;  // OMR colour
    uint32_t ColourWord = 0; // bit 18: CMYK colour model
    // The OMR tracks mark only the lines asked for, not every line of the
    // page's rate.
    bool SparseLineMarks = false;
    // The find-record dialog's choices, kept for the program's run only.
    bool FindIgnoreCase = false;
    bool FindMatchAny = false;

    static constexpr uint32_t kSnapOn = 1u << 0;             // word 0
    static constexpr uint32_t kShowGrid = 1u << 1;           // word 0
    static constexpr uint32_t kShowRuler = 1u << 6;          // word 0
    static constexpr uint32_t kShowZeroLines = 1u << 7;      // word 0
    static constexpr uint32_t kShowWarnings = 1u << 8;       // word 0
    static constexpr uint32_t kCreateBackup = 1u << 9;       // word 0
    static constexpr uint32_t kAutoSave = 1u << 12;          // word 0
    static constexpr uint32_t kShortUnitWords = 1u << 13;    // word 0
    static constexpr uint32_t kShowDataBorders = 1u << 14;   // word 0
    static constexpr uint32_t kShowMaximized = 1u << 20;     // word 0
    static constexpr uint32_t kSystemFonts = 1u << 22;       // word 0
    static constexpr uint32_t kCLocale = 1u << 2;            // word 1: the "C" locale is set
    static constexpr uint32_t kNoTrueType = 1u << 6;         // word 1
    static constexpr uint32_t kEncodeForBarcodeFonts = 1u << 11;  // word 1: even for WASP fonts
    static constexpr uint32_t kSettingsLoaded = 1u << 31;    // word 1
    static constexpr uint32_t kShowStartupScreen = 1u << 0;  // word 2
    static constexpr uint32_t kQuietNumbers = 1u << 2;       // word 2
    static constexpr uint32_t kConfirmCellSizes = 1u << 5;   // word 2: logo cells from pictures
    static constexpr uint32_t kShowImages = 1u << 11;        // word 2
    static constexpr uint32_t kCheckParsedValues = 1u << 16; // word 2
    static constexpr uint32_t kShowFifthColourMagenta = 1u << 21; // word 2
    static constexpr uint32_t kFewerDecimals = 1u << 8;      // word 3

    bool ShowWarnings() const { return (OptionWords[0] & kShowWarnings) != 0; }
    bool QuietNumbers() const { return (OptionWords[2] & kQuietNumbers) != 0; }
    // "Show Zero Lines" and "Show 5th Color Margenta" of the design view.
    bool ShowZeroLines() const { return (OptionWords[0] & kShowZeroLines) != 0; }
    bool ShowFifthColourMagenta() const { return (OptionWords[2] & kShowFifthColourMagenta) != 0; }
    bool ShortUnitWords() const { return (OptionWords[0] & kShortUnitWords) != 0; }
    bool CheckParsedValues() const { return (OptionWords[2] & kCheckParsedValues) != 0; }
    bool FewerDecimals() const { return (OptionWords[3] & kFewerDecimals) != 0; }
    bool CreateBackup() const { return (OptionWords[0] & kCreateBackup) != 0; }
    bool AutoSaveOn() const { return (OptionWords[0] & kAutoSave) != 0; }
    // The default unit of new objects, measurements and spin fields.
    MeasureUnit FormUnit() const { return static_cast<MeasureUnit>(OptionWords[0] >> 28); }
    uint32_t RulerUnit() const { return (OptionWords[0] >> 16) & 0xF; }
};

// The name the foundation services first knew the record by.
using Preferences = Preferences_record;
