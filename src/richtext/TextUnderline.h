#pragma once

// The underline command on text objects: the view's underline style as the
// template of a new underline record, underlining or not every run, and a
// style written into an existing record.

#include "richtext/TextLayoutRecords.h"

class CFormText;
struct OrvexDoc_struct;
struct underline_record;

struct UnderlineStyle {
    bool doubleLine = false;
    int lineStyle = 0;  // 0 solid, 1 broken, 2 dotted
    int thickness = 4;
    bool operator==(const UnderlineStyle&) const = default;
};

// Distance 6; the colour-given bit stays clear, so the record has no colour.
underline_template UnderlineTemplateFor(const UnderlineStyle& style);
// Turned on, a text without an underline record gets one of the style; the
// runs are underlined or not. True when a run changed.
bool UnderlineText(OrvexDoc_struct& doc, CFormText& text, bool on, const UnderlineStyle& style);
// False when the record already has the style.
bool ApplyUnderlineStyle(underline_record& record, const UnderlineStyle& style);
// The record's colour becomes that colour (RGB, or CMYK with `cmyk`) in a
// slot of the document, made when missing; false when it had it already or
// no slot could be made.
bool SetUnderlineColour(OrvexDoc_struct& doc, underline_record& record, uint32_t value, bool cmyk);
// False when the record already has that distance (dots, signed).
bool SetUnderlineDistance(underline_record& record, int distance);
