/*
 * Translates between positions in a fixed paper list and paper codes, and builds a row's display
 * text; position and code are separate numbers, as ArchB sits in row 10 with code 9.
 */
#include "imposition/MultiUpPaperList.h"

namespace {

constexpr MultiUpPaperRow kMultiUpPaperListRows[kMultiUpPaperRows] = {
    {u"USLETTER (8%c5 x 11 inches)", 0, false},
    {u"USLEGAL (8%c5 x 14 inches)", 1, false},
    {u"A3 (297x420 mm)", 2, true},
    {u"A4 (210x297 mm)", 3, true},
    {u"B4 (257x364 mm)", 4, true},
    {u"B5 (182x257 mm)", 5, true},
    {u"Ledger (11\"x17\")", 6, false},
    {u"14\"x17\"", 7, false},
    {u"17\"x17\"", 8, false},
    {u"ArchA (9\"x12\")", 19, false},
    {u"ArchB (12\"x18\")", 9, false},
    {u"ArchC (18\"x24\")", 20, false},
    {u"12.6\"x19.2\"", 10, false},
    {u"SuperB (13\"x19\")", 18, false},
    {u"350x500 mm", 21, true},
    {u"14.33\"x20.5\"", 11, false},
    {u"14.33\"x22.5\"", 12, false},
    {u"14.33\"x26.0\"", 13, false},
    {u"26\"x26\"", 17, false},
    {u"SRA3 (320x450 mm)", 14, true},
    {u"SRA4 (225x320 mm)", 15, true},
    {u"Oficio (216x330 mm)", 22, true},
    {u"Custom", 16, false},
};

}  // namespace

const MultiUpPaperRow& MultiUpPaperListRow(int row)
{
    // A row outside the table falls back to the last one, Custom, so the "not listed" result of
    // MultiUpPaperRowOfCode, 23, reads as Custom here.
    return kMultiUpPaperListRows[row >= 0 && row < kMultiUpPaperRows ? row : kMultiUpPaperRows - 1];
}

CString MultiUpPaperListText(int row, char16_t decimal)
{
    CString text = MultiUpPaperListRow(row).text;
    // Rows without %c come back as they are; with a comma as decimal character, 8%c5 becomes 8,5.
    if (const size_t at = text.find(u"%c"); at != CString::npos)
        text.replace(at, 2, 1, decimal);
    return text;
}

int MultiUpPaperRowOfCode(int code)
{
    for (int row = 0; row < kMultiUpPaperRows; ++row)
        if (kMultiUpPaperListRows[row].code == code)
            return row;
    return kMultiUpPaperRows;
}
