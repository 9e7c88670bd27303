#pragma once

// The engine of Type 1 font registration: the style and encoding a font is
// offered with, the display font chosen for it, and the PostScript font map
// record it enters.

#include <string_view>

#include "fonts/PostScriptFontMap.h"
#include "platform/text/CString.h"

// From a font file: the weight (3 bold, -3 light) and italic flag the file
// gave, else the words of the internal name.
CString Type1StyleFromFile(int weight, bool italic, std::u16string_view internalName);
// From AFM metrics: weight class 8 or more bold, below 7 light.
CString Type1StyleFromWeightClass(int weightClass, bool italic);
// The encoding vector offered for an AFM EncodingScheme.
CString Type1EncodingFromScheme(std::u16string_view scheme);

// The display font item for an internal name, first match wins (case
// ignored): the name; the name with '-' as blanks; the name up to its first
// '-'; the name compared without blanks, tabs and commas; the file name
// without its extension. The internal name itself when nothing matches.
CString SelectType1DisplayFont(const CStringArray& items, std::u16string_view internalName,
                               std::u16string_view fileName);

enum class PostScriptMapStore { Inserted, Replaced, Protected };
// Enters the record: a record of the same display and PostScript names is
// replaced unless it is protected; a new one goes before the first greater
// display name.
PostScriptMapStore StorePostScriptMapRecord(PostScriptFontMap& map, const PostScript_map_record& record);
