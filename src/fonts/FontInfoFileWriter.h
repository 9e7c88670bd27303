#pragma once

// Writing the font information file (".AUX") of a converted font or logo.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// What the converted font says of itself.
struct FontInfoSource {
    int kind = 0;                   // converted file kind; 8 and 9 are logo kinds
    bool landscape = false;
    bool inverse = false;
    uint8_t resolutionCode = 1;     // 0 240, 1 300, 2 600, 3 1200
    std::string copyright;          // ANSI code page
    uint16_t identifier = 0;
    uint16_t pointSizeTenths = 0;
    bool micr = false;
    int8_t stroke = 0;
    uint16_t style = 0;
    uint16_t symbolSet = 0;         // packed
    uint16_t defaultSymbolSet = 0;  // the document's
    bool alwaysWriteSymbol = false;
    uint16_t type = 0;
    uint16_t typeface = 0;
    std::string logoText;           // 8-bit, at most 224 bytes, tags included
    std::array<bool, 256> definedCodes{};  // codes a slot defines
};

// The file's lines in their order; empty when no line but TYPE would stand
// (a LOGOTEXT line without a string counts as none).
std::string FormatFontInfoFile(const FontInfoSource& source);
// The LOGOTEXT line: the runs of defined characters in single quotes with
// the "!XX", "!!" and doubled-quote escapes, a run of one character
// included; bracket tags kept.
std::string FormatLogoTextLine(const FontInfoSource& source, bool reverse);

// Writes the ".AUX" file beside the font file, or removes it when it would
// hold no line but TYPE. False after a reported failure (10008, 10003).
bool WriteFontInfoFile(OrvexDoc_struct& doc, std::u16string_view fontFile, const FontInfoSource& source);
