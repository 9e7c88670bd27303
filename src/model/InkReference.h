#pragma once

// An ink reference as written in resource sets and dialogs:
// "[[catalogue.]palette.]ink", split from the right.

#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

inline constexpr size_t kInkNameChars = 32;
inline constexpr size_t kPaletteNameLimit = 32;
inline constexpr size_t kCatalogueNameLimit = 8;

struct InkReferenceParts {
    CString catalogue;  // at most 8 characters
    CString palette;    // at most 32
    CString ink;        // at most 32
};

// Blanks trimmed first; longer parts are cut to their fields.
InkReferenceParts SplitInkReference(std::u16string_view text);

// Splits the text and makes its parts the document's default ink. In
// highlight colour the catalogue and palette are also registered with the
// document (7010, 7012, 7013, 7017, 7018 as they report).
InkReferenceParts SplitInkReference(OrvexDoc_struct& doc, std::u16string_view text);
