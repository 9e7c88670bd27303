#pragma once

// A font or logo of the resource set: a template made from the resource-set
// statements, or a record instantiated from one for a size, style and
// orientation. Instantiated records belong to the document's list, shared
// with the documents copied from it; the font table and other records only
// point at them.

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "platform/text/CString.h"

struct Dictionary_record;
struct font_family_table;

// One orientation of a font: its printer name and file.
struct font_variant {
    int16_t identifier = 0;   // -1 when added at run time
    int32_t fileKind = 0;     // which font file extension was found
    Dictionary_record* nameRecord = nullptr;  // owned by the name dictionary
    std::vector<Dictionary_record*> aliases;
    CString fileName;         // with its extension, found on demand
};

// Flags of font_record.
inline constexpr uint32_t kFontPortrait = 0x1;
inline constexpr uint32_t kFontLandscape = 0x2;
inline constexpr uint32_t kFontInversePortrait = 0x4;
inline constexpr uint32_t kFontInverseLandscape = 0x8;
inline constexpr uint32_t kFontVariantFlags = 0xF;
inline constexpr uint32_t kFontPrinterTemplate = 0x100;
inline constexpr uint32_t kFontLogo = 0x400;
inline constexpr uint32_t kFontFixedPitch = 0x800;
inline constexpr uint32_t kFontInstantiated = 0x2000;
inline constexpr uint32_t kFontEmUnits = 0x8000;
inline constexpr uint32_t kFontUnderscoreName = 0x100000;
inline constexpr uint32_t kFontWideWidths = 0x200000;
inline constexpr uint32_t kFontBase72000 = 0x400000;
inline constexpr uint32_t kFontFixedRange = 0x800000;
inline constexpr uint32_t kFontTrueTypeSubstitute = 0x2000000;
inline constexpr uint32_t kFontDevice = 0x4000000;
inline constexpr uint32_t kFontHasLowerCase = 0x8000000;
inline constexpr uint32_t kFontWeightShift = 28;
inline constexpr uint32_t kFlags2PlusName = 0x2;
// Resource-set statement options: INVERTED shares the underscore bit and
// MIRROR the plus bit (the name markers that stand for them).
inline constexpr uint32_t kFontInverted = kFontUnderscoreName;
inline constexpr uint32_t kFontUnbounded = 0x1000000;
inline constexpr uint32_t kFlags2Right = 0x1;
inline constexpr uint32_t kFlags2Mirror = kFlags2PlusName;
inline constexpr uint16_t kNoTypeFace = 0xFFFF;

inline constexpr uint16_t kDefaultDesignUnits = 8782;
inline constexpr uint16_t kNoAscent = 0xFFFF;

// Variant slots, in the order of the variant flags.
enum FontVariantIndex : int {
    VariantPortrait = 0,
    VariantLandscape = 1,
    VariantInversePortrait = 2,
    VariantInverseLandscape = 3,
};

struct font_record {
    std::vector<uint8_t> logoText;  // 'T', length, 72-byte attributes, text, 0
    uint32_t flags = 0;
    uint32_t flags2 = 0;
    uint16_t statementNumber = 0;   // of the resource-set statement that defined it
    uint16_t designUnits = 0;       // 0 means 8782
    uint16_t symbolSet = 0;         // number x 32 + letter - 64
    uint16_t cellHeight = 0;        // dots at the record's resolution
    uint16_t ascent = 0;            // 0xFFFF: not given
    uint16_t resolution = 0;        // 0 means 300
    uint16_t style = 0;             // b0 italic; STYLE adds up to 15 bits
    uint16_t pointSize = 0;         // hundredths; 0 takes the cell height
    uint16_t typeFace = kNoTypeFace;  // TYPE of the resource-set statement
    uint8_t charSet = 0;
    uint8_t firstCode = 0;
    uint8_t lastCode = 0;
    font_family_table* family = nullptr;  // shared entry of the resource set
    CString codePageName;
    // Widths of firstCode..lastCode (dots at the resolution); entries fit in
    // 8 bits unless kFontWideWidths. A fixed-pitch record has none.
    std::vector<uint16_t> widths;
    uint32_t fixedWidth = 0;        // fixed pitch: hundredths of a dot
    std::array<font_variant, 4> variants;  // FontVariantIndex order
    // The entries the variants name, once the dictionary that held them may
    // go before the record does (see KeepNamesWithRecords).
    std::vector<std::shared_ptr<Dictionary_record>> keptNames;

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
    bool HasVariant(int index) const { return (flags & (1u << index)) != 0; }
    uint32_t Weight() const { return flags >> kFontWeightShift; }
};

// A document's list of records; copies of the document share them.
using FontRecordList = std::list<std::shared_ptr<font_record>>;

// Orientation codes: 0 landscape L, 1 portrait P, 2 inverse landscape J,
// 3 inverse portrait I.
inline constexpr char16_t kOrientationLetters[] = u"LPJI";

// The variant slot of an orientation code.
inline constexpr int VariantIndexOfCode(int code)
{
    constexpr int kIndex[4] = {VariantLandscape, VariantPortrait, VariantInverseLandscape, VariantInversePortrait};
    return kIndex[code & 3];
}
// The orientation code of a variant slot.
inline constexpr int CodeOfVariantIndex(int index)
{
    constexpr int kCode[4] = {1, 0, 3, 2};
    return kCode[index & 3];
}
