#pragma once

// Finding or defining the document font for a family at a size, style and
// orientation, as the font commands apply fonts to text runs.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct text_data_record;

struct FontStyleRequest {
    int32_t pointSize = 0;  // hundredths
    bool bold = false;
    bool italic = false;
    bool underscore = false;  // the identifier's two markers
    bool plus = false;
};

struct ResolvedFont {
    int number = -1;        // -1: no font could be found or defined
    bool fallback = false;  // the fallback family stands in for the one asked for
    CString family;         // the family used
};

// The document font matching the composed identifier, else the identifier
// defined when the family has a record; else the family's fixed font that
// best serves the style, or the font the name dictionary knows by the name;
// else the fallback family ("Courier" with the preference "No True Type",
// else "Arial") without symbol set.
ResolvedFont ResolveStyledFont(OrvexDoc_struct& doc, std::u16string_view family, const FontStyleRequest& style,
                               int symbolSet, int fontMode);

// What the reference run was given, for the runs after it.
struct RunFontChange {
    int referenceNumber = 1;
    CString face;            // the new face name
    int changeFlags = 0;
    FontStyleRequest current;  // the frame's current size and style
    int symbolSet = 0;
    int fontMode = 0;
};

// The new font number of a further run: the reference run's number for a
// run without a valid font, else its font resolved with the attributes the
// flags change; the reference number when that fails.
int RemapRunFont(OrvexDoc_struct& doc, const text_data_record& run, const RunFontChange& change);

// The style a font record has (bold from weight 10, italic, the markers).
FontStyleRequest StyleOfFont(const OrvexDoc_struct& doc, int number);
