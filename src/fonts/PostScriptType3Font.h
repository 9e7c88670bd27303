#pragma once

// The characters of a Type 3 bitmap font: the encoding, then for each
// character nine numbers and an image mask in hexadecimal or ASCII85,
// read into a font conversion slot.

#include <string_view>

#include "fonts/FontConversion.h"
#include "fonts/PostScriptFontHeader.h"

// Reads the characters after the header's encoding into the slot (0 or 1).
// kPostScriptType3 with the slot's kind 10 when the characters end
// normally; kPostScriptType3 with the kind 0 for a damaged character entry
// or bitmap; kPostScriptNotAFont for a broken ASCII85 group.
int ReadPostScriptType3Characters(std::string_view bytes, const PostScriptFontHeader& header,
                                  FontConversion& conversion, int slotNumber);
