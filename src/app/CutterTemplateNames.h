#pragma once

// The design-file names of the VUV cutter templates, built from the sheet:
// the paper matched by size, the orientation, a code and the margin, and
// the margin lists by which a template's margin is accepted.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// What the names are built from, taken from the wizard's template record.
// Lengths are internal units (300,000 per inch).
struct VuvTemplateSheet {
    uint32_t kind = 5;  // 5 VoruVod, 9 Triumph
    int32_t width = 0;
    int32_t height = 0;
    uint32_t orientation = 0;  // 0 'L', 1 'P'
    bool rotated = false;
    int32_t layoutCode = 0;  // 0 until set
    int32_t margins[2] = {};
    int32_t offsets[2] = {};
    CString frontName;
};

// Keeps ASCII letters and digits and ' ', '$', '+', '-', '.', '_'.
void SanitizeTemplateName(CString& text);

// Two sizes: the sheet's in either order; one (b 0): the side the
// orientation and the rotated flag name. Within 4,000 units, inclusive.
bool SheetSizeMatches(const VuvTemplateSheet& sheet, int32_t a, int32_t b);

// The compact code of a formatted margin (at most 15 characters).
CString MarginCode(int32_t value, std::u16string_view text, bool metric);

// The margin's code in the unit (0 inches, 1 millimetres) and whether it is
// one of the list's ":"-enclosed codes.
bool MarginInList(OrvexDoc_struct& doc, std::u16string_view list, CString& code, int32_t value, uint32_t unit);

// 0 placed (naming mode: the row's code stored; checking mode: the margin
// is accepted), 1 no row matches, 2 the margin (or stored code) does not fit.
int ClassifyVuvSheet(OrvexDoc_struct& doc, const VuvTemplateSheet& sheet, CString& paperName, CString& code,
                     bool checkMargin);

// The stored layout code; a VoruVod sheet without one gets 1 (orientation 1,
// not rotated) or 2, which is stored.
int32_t TemplateLayoutCode(VuvTemplateSheet& sheet);

// The file name after the nearest of twelve reference sheets.
CString NearestVuvSheet(OrvexDoc_struct& doc, const VuvTemplateSheet& sheet, std::u16string_view variant);

// "VUV%s%sTemplate_%c_%s.dtd" when the sheet is placed; empty otherwise.
CString BuildVuvTemplateName(OrvexDoc_struct& doc, const VuvTemplateSheet& sheet, std::u16string_view prefix,
                             uint32_t orientationBit);

// The front design-file name of the sheet, falling back to code "5" when the
// global Forms folder has no such file; stored as the sheet's front name.
// With `checkMargin` a sheet whose margin does not fit keeps its name.
CString BuildVuvTemplateFileName(OrvexDoc_struct& doc, VuvTemplateSheet& sheet, std::u16string_view prefix,
                                 std::u16string_view variant, bool checkMargin);
