#pragma once

// Which styles the installed faces of a family cover: the frame's
// font-family table is the list of installed font files, one entry per face.

#include <string_view>
#include <vector>

#include "platform/fonts/FontResolver.h"

struct FontFamilyStyles {
    bool italic = false;  // some face of the family is italic or oblique
    bool bold = false;    // some face of the family is bold (or heavier)
};

// Over every entry of that family name (any case); false when the table has
// none, the styles then untouched.
bool FindFontFamilyStyles(std::u16string_view name, const std::vector<platform::FontFile>& table,
                          FontFamilyStyles& styles);
