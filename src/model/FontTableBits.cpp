/*
 * Reads and writes the font table's bit masks, with fonts in the first 256 places and logos in the
 * rest. Callers of OrientWord check the range first, because it checks nothing itself. Orientation
 * is addressed by position and use by number, so a font number passes through OrientationPosition
 * for the first and goes straight in for the second.
 */
#include "model/FontTableBits.h"

#include "model/NumberedMessages.h"
#include "model/doc_font_table.h"
#include "model/OrvexDoc_struct.h"

namespace {

// Position 33 gives 0x40000000, the second bit from the top. Logos need no offset here, since 256
// is a multiple of 32.
uint32_t BitOf(int p) { return 0x80000000u >> (p & 31); }

bool ValidPosition(int position) { return position >= 0 && position < kFontPositions; }

// The mask word of a position in the font or logo half.
template <class Table>
auto* OrientWord(Table& t, int position, int which)
{
    if (position < 256) {
        const int w = position >> 5;
        return which == 0 ? &t.fontOrientBit0[w] : &t.fontOrientBit1[w];
    }
    // Logo words count from 0 again: position 300 lies in word 1, with mask 0x00080000.
    const int w = (position - 256) >> 5;
    return which == 0 ? &t.logoOrientBit0[w] : &t.logoOrientBit1[w];
}

}  // namespace

FontOrientationBits ReadFontOrientation(const doc_font_table& table, int position)
{
    if (!ValidPosition(position))
        return {};
    return {(*OrientWord(table, position, 0) & BitOf(position)) != 0,
            (*OrientWord(table, position, 1) & BitOf(position)) != 0};
}

void Font_information(OrvexDoc_struct& doc, int position, bool& bit0, bool& bit1)
{
    if (!ValidPosition(position)) {
        // Reported as an Error: a bad number must not end interactive work.
        ReportError(doc, 11040, position, kFontPositions);
        return;
    }
    const FontOrientationBits bits = ReadFontOrientation(doc.FontTable, position);
    bit0 = bits.bit0;
    bit1 = bits.bit1;
}

void SetFontInformation(OrvexDoc_struct& doc, int position, bool bit0, bool bit1)
{
    if (!ValidPosition(position))
        return;
    const uint32_t bit = BitOf(position);
    uint32_t* w0 = OrientWord(doc.FontTable, position, 0);
    uint32_t* w1 = OrientWord(doc.FontTable, position, 1);
    *w0 = bit0 ? (*w0 | bit) : (*w0 & ~bit);
    *w1 = bit1 ? (*w1 | bit) : (*w1 & ~bit);
}

void SetFontOrientationCode(OrvexDoc_struct& doc, int position, int code)
{
    // Code 2 clears bit0 and sets bit1; higher bits of the code are dropped.
    SetFontInformation(doc, position, (code & 1) != 0, (code & 2) != 0);
}

int FontNumberOrientation(const doc_font_table& table, int number)
{
    // Numbers 0 and 1 both read position 0; a position past the table gives code 0.
    return MapFontStyleBits(ReadFontOrientation(table, OrientationPosition(number)).Code());
}

void MarkFontUsed(OrvexDoc_struct& doc, int number)
{
    if (number < 0 || number >= kFontPositions)
        return;
    // Number 5 uses the mask's bit 5, though its orientation bits sit at position 4.
    if (number < 256)
        doc.FontTable.usedFonts[number >> 5] |= BitOf(number);
    else
        doc.FontTable.usedLogos[(number - 256) >> 5] |= BitOf(number);
}

bool IsFontMarkedUsed(const doc_font_table& table, int number)
{
    if (number < 0 || number >= kFontPositions)
        return false;
    if (number < 256)
        return (table.usedFonts[number >> 5] & BitOf(number)) != 0;
    return (table.usedLogos[(number - 256) >> 5] & BitOf(number)) != 0;
}
