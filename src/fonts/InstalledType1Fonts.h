#pragma once

// An installed font that the PostScript font map serves with a Type 1 font
// file of its name and style.

#include <optional>

#include "fonts/PostScriptFontMap.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

struct InstalledType1Files {
    CString outlinePath;  // the map's font file, as the map names it
    CString metricsPath;  // the ".pfm" beside it
    uint16_t style = 0;   // the style of the map's record
};

// For document font `number`: its face name and style (2 bold, 1 italic)
// looked up in the document's or the program's PostScript map. Only a
// record that names a font file makes the font a Type 1 font.
std::optional<InstalledType1Files> FindInstalledType1Font(OrvexDoc_struct& doc, const PostScriptFontMap& programMap,
                                                          int number);
