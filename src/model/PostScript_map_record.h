#pragma once

// One entry of the PostScript font map: a display font and style tied to the
// printer's PostScript font, with an optional font file, encoding vector and
// kerning file. Kept whole in OCArray<PostScript_map_record>.

#include <cstdint>
#include <string_view>

struct PostScript_map_record {
    char16_t displayName[68] = {};     // empty in a comment record
    char16_t postScriptName[72] = {};
    char16_t fontFile[261] = {};       // a comment record's whole line
    char16_t encoding[34] = {};
    char16_t kerningFile[261] = {};
    uint16_t style = 0;                // a code of the style table
    uint8_t isProtected = 0;           // '+' in the file: registration never replaces it
    uint8_t reserved = 0;

    bool IsComment() const { return displayName[0] == 0; }
};
static_assert(sizeof(PostScript_map_record) == 1396);
