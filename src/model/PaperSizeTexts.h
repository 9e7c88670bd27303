#pragma once

// The size texts of the paper dialogs: each standard paper in inches,
// millimetres and dots, the recognition of typed sizes as a paper code, the
// custom page size set from typed texts, and the name of the resource
// set's printer paper.

#include <cstdint>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
class CDravikDoc;

struct PaperTexts {
    CString width;
    CString height;
};

// Short side as the width, long side as the height: unit 1 the metric sizes
// in millimetres (exact: the sizes of the paper table for the papers defined
// in millimetres), any other unit the inch texts; with the unit's suffix
// when asked. Codes 0-23.
PaperTexts PaperSizeTexts(OrvexDoc_struct& doc, int code, uint32_t unit, bool exact, bool suffix);

struct PaperDisplayTexts {
    CString name;
    CString width;
    CString height;
};
// The name and the two sides as the dialog shows them (bit 0 of orientation
// portrait): unit 0 inch texts, 1 metric texts, others dots; the custom
// paper shows its two dot sizes in the unit.
PaperDisplayTexts PaperSizeDisplayTexts(OrvexDoc_struct& doc, uint32_t orientation, int code, uint32_t unit,
                                        uint16_t size1, uint16_t size2);

// The number of a typed side, with a unit word other than inches or
// millimetres converted to inches (the unit then 0), cut to four decimals
// and trailing zeros of four decimals dropped.
void NormalizePaperDimensionText(OrvexDoc_struct& doc, CString& text, int axis, uint32_t orientation,
                                 uint32_t& unit);

// The code whose texts equal the two typed sides; 16 when none does.
int MatchPaperSizeTexts(OrvexDoc_struct& doc, uint32_t orientation, const CString& widthText,
                        const CString& heightText, uint32_t unit);

// Sets the custom page size from the two texts; true when either side is
// at least one dot. A size that is no standard paper takes `fallbackCode`,
// and the page is derived again and fitted to its paper.
bool SetPageSizeFromTexts(CDravikDoc& doc, const CString& widthText, const CString& heightText,
                          uint32_t& unit, int fallbackCode);

struct PrinterPaper {
    CString text;
    int entry = 23;  // the list entry that shows the printer's paper
};
// The printer paper of the resource set: an inch name when the decimal
// character is a full stop, else metric sizes with a comma.
PrinterPaper PrinterPaperText(const OrvexDoc_struct& doc);
