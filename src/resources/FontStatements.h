#pragma once

// The current font statement of a document and its entry in the resource
// set: the compiler fills it from a FONT or LOGO statement, the document
// set-up from a device or OMR font.

#include <string_view>

struct OrvexDoc_struct;
struct font_record;

// Clears the current font definition, its widths and form names; weight 7
// (medium), baseline and type face -1 (not given).
void ResetFontStatement(OrvexDoc_struct& doc);

// Enters the current font definition as a font of the resource set: a font
// record in the document's definitions and its form names in the name
// dictionary. Null when the statement names no form, or when its first form
// is already defined.
// TODO(resources): logo texts, symbol sets, scaled fonts, families and
// aliases of the full statement are not taken yet.
font_record* DefineResourceFont(OrvexDoc_struct& doc, std::u16string_view familyName = {},
                                std::u16string_view familyAbbreviation = {}, std::u16string_view familyAlias = {});
