#pragma once

// The resource-set compiler's current FONT statement: what one statement
// (or a metrics file read in its place) says about a font before it is
// entered in the resource set as a font definition.

#include <array>
#include <cstdint>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct font_record;

// Flags of the statement.
inline constexpr uint32_t kStatementFileGiven = 0x1;

struct FontStatement {
    uint16_t cellHeight = 0;
    uint16_t ascent = 0xFFFF;
    uint32_t flags = 0;          // file given, font_record flags, weight in bits 28-31
    uint16_t italic = 0;
    uint8_t firstCode = 32;
    uint8_t lastCode = 255;
    uint32_t fixedWidth = 0;     // width x 100
    std::array<uint16_t, 256> widths{};
    CString fontName;            // at most 32 characters
    CString fontFile;            // at most 260 characters
    uint32_t scaledNumber = 0;   // 0xFFFF for metrics read from an AFM file
    uint16_t statementWord = 0;
    std::array<CString, 3> otherForms{};  // names of the L, I and J forms, when given
};

void ResetFontStatement(OrvexDoc_struct& doc);

// Enters the current statement as a font definition of the resource set,
// its name in the name dictionary; the new definition, or null when the
// name is already defined.
// Aliases, families and code pages are entered by the statement's other
// parts (ParseEnvironment.cpp).
font_record* DefineResourceFont(OrvexDoc_struct& doc);
