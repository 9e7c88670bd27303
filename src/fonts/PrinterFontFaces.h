#pragma once

// The operating-system face that shows a printer font on the screen.

#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct font_record;

// The face for a record shown under `name` in an orientation.
CString GetDisplayFontName(const OrvexDoc_struct& doc, const font_record& record, std::u16string_view name, int code);
// The family's name for a name that a family lists, else the family entry's face.
CString GetSubstituteFaceName(const OrvexDoc_struct& doc, const font_record& record, std::u16string_view name, int code);

struct WindowsFontMapping {
    CString face;
    bool noItalic = false;  // the face has no italic of its own
    bool noBold = false;
};
// The face that shows a font number; false when the number has no name.
bool MapPrinterFontToWindowsFont(OrvexDoc_struct& doc, int number, WindowsFontMapping& out);
