#pragma once

// The layout of the control's native stream: the text lines in 8-bit bytes,
// each ended by CR LF; the signature line; one character-font element a
// line; then sections led by 0xBF (two header sections, font records, line
// records, paragraph records, tab tables, a style section and, only when the
// text holds characters the 8-bit bytes cannot carry, their table); last the
// page record, whose third byte is the stream's version. Numbers are
// little-endian. Field widths and record sizes depend on the version.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

constexpr std::string_view kRichSignature = "~`!@#$%^&*()-+|=-TeCfMt";
inline constexpr uint8_t kRichSectionMark = 0xBF;
inline constexpr uint8_t kRichPageMark = 0xBA;
inline constexpr uint8_t kRichStreamVersion = 0x46;  // the version written
inline constexpr uint8_t kRichPageSecondByte = 0x28;
inline constexpr size_t kRichPageRecordSize = 602;
inline constexpr size_t kRichHeaderSectionSize = 9;
inline constexpr size_t kRichStyleRecordSize = 150;
inline constexpr size_t kRichTabTableSize = 184;
inline constexpr size_t kRichWideEntrySize = 10;  // u32 line, u32 column, u16 unit

// Offsets within a font record.
inline constexpr size_t kRichFontStyle = 0;
inline constexpr size_t kRichFontTwips = 4;
inline constexpr size_t kRichFontColour = 44;
inline constexpr size_t kRichFontBackground = 64;
inline constexpr size_t kRichFontOne = 80;
inline constexpr size_t kRichFontFaceSize = 32;
inline constexpr size_t kRichFontScreen = 150;

// 32-bit words of a paragraph record.
inline constexpr size_t kRichParaFirstIndentAlt = 0;
inline constexpr size_t kRichParaFirstIndent = 2;
inline constexpr size_t kRichParaAlignment = 3;
inline constexpr size_t kRichParaBullet = 5;
inline constexpr size_t kRichParaLeftIndent = 8;
inline constexpr size_t kRichParaRightIndent = 9;
inline constexpr size_t kRichParaHanging = 10;
inline constexpr size_t kRichParaTabTable = 11;  // table index + 1; 0: the first table with stops
inline constexpr size_t kRichParaBorderColour = 13;
inline constexpr uint32_t kRichParaBulletBit = 0x8;

// 32-bit words of a tab table.
inline constexpr size_t kRichTabCount = 0;
inline constexpr size_t kRichTabPositions = 1;
inline constexpr size_t kRichTabTypes = 21;
inline constexpr uint32_t kRichTabType = 3;

struct RichStreamLayout {
    int version = 0;
    size_t countBytes = 1;        // character-font count of a line
    size_t indexBytes = 1;        // a character's font index
    bool headerSections = false;  // two 0xBF sections before the font records
    size_t fontCountBytes = 1;
    size_t fontRecord = 120;
    size_t faceOffset = 8;
    bool colours = false;         // text and background colour words
    bool extraData = false;       // picture records carry a length and data
    size_t lineRecord = 1;
    size_t paragraphRecord = 40;
    bool indents = false;
};

constexpr RichStreamLayout RichLayoutForVersion(int version)
{
    RichStreamLayout l;
    l.version = version;
    l.countBytes = version >= 3 ? 4 : 1;
    l.indexBytes = version >= 13 ? 2 : 1;
    l.headerSections = version >= 70;
    l.fontCountBytes = version >= 13 ? 2 : 1;
    l.fontRecord = version < 29 ? 120 : version < 45 ? 152 : version < 51 ? 189 : version < 65 ? 219 : 255;
    l.faceOffset = version >= 29 ? 104 : 8;
    l.colours = version >= 8;
    l.extraData = version >= 31;
    l.lineRecord = version < 2 ? 1 : version < 11 ? 4 : 12;
    l.paragraphRecord = version >= 5 ? 72 : 40;
    l.indents = version >= 5;
    return l;
}

}  // namespace platform
