#pragma once

// Which styles the installed faces of a family cover: the frame's
// font-family table is the list of installed font files, one entry per face.

#include <cstdint>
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

// The catalogue kind of a name that comes from the PostScript font map: only
// such names ask which styles their family lacks.
inline constexpr uint32_t kFamilyStyleRequest = 0x10;

// With kFamilyStyleRequest among the flags and the family in the table, sets
// each flag when no face of the family has that style; otherwise leaves them.
void CheckFontStyles(std::u16string_view fontName, uint32_t styleFlags, const std::vector<platform::FontFile>& table,
                     bool& noItalic, bool& noBold);
// The same over the installed font files, listed only when the flag asks.
void CheckFontStyles(std::u16string_view fontName, uint32_t styleFlags, bool& noItalic, bool& noBold);
