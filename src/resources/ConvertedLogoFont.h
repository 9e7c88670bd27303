#pragma once

// A PostScript bitmap (Type 3) font loaded into the font conversion slots,
// taken as a logo: each code's glyph rendered in the snapshot's layout.

#include <optional>

#include "platform/text/CString.h"
#include "resources/LogoFont.h"

class FontConversion;
struct OrvexDoc_struct;

// Loads the file into slot 0 and lays its glyphs out: by the logo text of
// its information file, else every defined code on one line. Nothing when
// the file is no bitmap font or has no glyph.
std::optional<LogoFont> ReadConvertedLogoFont(FontConversion& conversion, OrvexDoc_struct& doc, CString& path);
