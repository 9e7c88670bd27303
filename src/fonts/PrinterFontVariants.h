#pragma once

// Printer fonts in other orientations and styles: the name of a font turned
// to another orientation, and the fixed font that best serves a style.

#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct font_record;
struct font_family_table;

// True when `name` now names the font in the orientation; false when the
// record already had another name for it (given in `name`).
bool MakeOrientedFontName(OrvexDoc_struct& doc, font_record& record, int code, bool logo, CString& name);
// True when the record has, or now has, a variant for the orientation; its
// name is given in `name`.
bool AddOrientedVariant(OrvexDoc_struct& doc, font_record& record, int code, bool logo, CString& name);

// weightRequest 10 asks for bold. The six-letter base name may be changed to
// the name of a variant made for a near match. A font number, or -1.
int FindFontVariant(OrvexDoc_struct& doc, const font_family_table* family, CString& baseName, int pointSize,
                    int weightRequest, bool italic, int code);

// Loads the sized identifier of "Arial" with the name's size and style.
bool DefineFontByPrinterName(OrvexDoc_struct& doc, std::u16string_view name, int slot);
