#pragma once

// An ink reference as written in resource sets and dialogs:
// "[[catalogue.]palette.]ink", split from the right.
// TODO(colours): storing the parts in the document's ink state (given
// marks, current palette and ink cleared) and registering the catalogue and
// palette (RegisterInkCatalogueName, RegisterPaletteName, messages 7010,
// 7012, 7013, 7018) while the colour-reference mode is 1 join with the
// document's colour settings.

#include <string_view>

#include "platform/text/CString.h"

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
