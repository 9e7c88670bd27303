#pragma once

// Type 1 fonts registered for the output: the user confirms the display
// font, style, encoding and kerning table ("Import PostScript Font"), the
// PostScript font map gets the record, the display name an alias family,
// and the font file (and kerning table) go into the project's fonts folder.

#include <string_view>

#include "fonts/AfmRecords.h"
#include "fonts/FontConversion.h"

struct OrvexDoc_struct;

// The road from a Type 1 font file loaded into the slot: kFontLoadDone with
// the slot's kind 10 (not displayable), or kFontLoadCancelled with kind 0.
int RegisterType1FontFile(FontConversion& conversion, OrvexDoc_struct& doc, std::u16string_view path, int slotNumber);

// The road from an AFM file: the font its metrics describe and the Type 1
// file beside it. False when cancelled or the map's record is protected.
bool RegisterType1Font(OrvexDoc_struct& doc, std::u16string_view afmPath, std::u16string_view fontFile,
                       const AfmGlobalInfo& info, int weightClass, bool italic);
