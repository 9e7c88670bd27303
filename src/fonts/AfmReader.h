#pragma once

// Reading AFM (Adobe Font Metrics) files: the parser, the glyph names of
// the kerning pairs, and the road from a metrics file to a font definition
// of the resource set with the document's kerning pairs.

#include <string_view>

#include "fonts/AfmRecords.h"

struct OrvexDoc_struct;
struct font_record;

inline constexpr int kAfmOk = 0;
inline constexpr int kAfmParseError = -1;
inline constexpr int kAfmEarlyEnd = -2;
inline constexpr int kAfmOutOfStorage = -3;

struct AfmParseResult {
    int code = kAfmOk;
    AfmFontInfo info;
};
// The text of the file, one character per byte.
AfmParseResult ParseAfmFile(std::u16string_view text);

// A one-character name is its character; else its code in the glyph-name
// table; else its first character.
int GlyphNameToCode(std::u16string_view name);

// Fills the current FONT statement from the parsed file and, unless `stop`,
// defines the font; false (after message 14040) when every width is zero.
bool DefineFontFromAfm(const AfmFontInfo& info, OrvexDoc_struct& doc, std::u16string_view afmPath, font_record** out,
                       bool stop, int* weightClass = nullptr, bool* italic = nullptr);

// Reads the file (found through the fonts folders) and, with its global
// values and metrics, defines the font and replaces the document's kerning
// pairs. False when the file is no AFM file, cannot be read or ends early.
bool ReadAfmFile(OrvexDoc_struct& doc, std::u16string_view path, font_record** out, bool stop);
