#pragma once

// Widths and heights of text in the fonts of the document font table, in
// dots of 300 dpi (or the record's own resolution when raw). 8-bit texts are
// measured from the records' width tables; texts with characters above 255
// through the operating system's font of the record.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct font_record;

// Width of a text in font `number` (0..384). The text is never changed: an
// undefined lower-case letter is measured as its capital. Widths too wide for
// 16 bits are clamped to 65535. `undefinedSeen` is set when a character was
// undefined and report is on.
uint16_t String_width(OrvexDoc_struct& doc, std::u16string_view text, int number, bool report, bool raw,
                      bool* undefinedSeen = nullptr);
uint16_t CharWidth(OrvexDoc_struct& doc, char16_t c, int number, bool raw);
// The record whose width table measures font `number`'s 8-bit characters
// (CharWidth's raw width is then FontTableCharacterWidth's); null when
// they are measured otherwise.
const font_record* TableMeasuredFont(const OrvexDoc_struct& doc, int number);

struct CharHeights {
    uint16_t height = 0;
    uint16_t ascent = 0;
};
CharHeights Char_heights(OrvexDoc_struct& doc, int number);

uint16_t MeasureTextInFontRecord(OrvexDoc_struct& doc, std::u16string_view text, font_record& record, int code,
                                 bool report, bool raw, bool* undefinedSeen = nullptr);
// Width in dots at the record's resolution through the OS font that shows the
// record; `face` empty takes the variant's name (its base name when sized).
int MeasureTextWithWindowsFont(OrvexDoc_struct& doc, font_record& record, CString face, int code,
                               std::u16string_view text);
// A stored width in dots at the record's resolution.
int ScaleCharWidth(const font_record& record, int width);
inline int BiasThousandths(int value) { return value < 0 ? value - 500 : value + 500; }
// The printer map mode: the character-map byte for families 4 and 5, else 3.
int PrinterMapMode(const OrvexDoc_struct& doc);
