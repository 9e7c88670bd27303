#pragma once

// The bit masks of the document font table: two orientation bits per
// position (position = number - 1, number 0 sharing position 0) and one used
// bit per number. Masks are most significant bit first.

#include <cstdint>

struct OrvexDoc_struct;
struct doc_font_table;

struct FontOrientationBits {
    bool bit0 = false;
    bool bit1 = false;
    int Code() const { return (bit0 ? 1 : 0) + (bit1 ? 2 : 0); }
};

// Position 0..383; another reports message 11040 and leaves the outputs alone.
void Font_information(OrvexDoc_struct& doc, int position, bool& bit0, bool& bit1);
// A position outside 0..383 is ignored.
void SetFontInformation(OrvexDoc_struct& doc, int position, bool bit0, bool bit1);
void MarkFontUsed(OrvexDoc_struct& doc, int number);
// False for 384 and above.
bool IsFontMarkedUsed(const doc_font_table& table, int number);
// The hook every orientation code taken from the two bits passes through.
inline int MapFontStyleBits(int code) { return code; }

// The orientation bits of a position (none outside 0..383), without a report.
FontOrientationBits ReadFontOrientation(const doc_font_table& table, int position);
// Position of a font number's orientation bits.
inline int OrientationPosition(int number) { return number > 0 ? number - 1 : 0; }
// The orientation code stored for a font number.
int FontNumberOrientation(const doc_font_table& table, int number);
// Sets both bits of a position from an orientation code.
void SetFontOrientationCode(OrvexDoc_struct& doc, int position, int code);
