#pragma once

// The ink catalogue a document has open: its text, the places of the
// palettes already found in it, and what the resource set names.

#include <array>
#include <cstdint>
#include <string>

#include "platform/text/CString.h"

struct palette_position {
    CString name;        // empty for the palette without a name
    uint8_t age = 0;     // 0 free, 255 just used
    int16_t line = 0;    // the reader's line after the palette statement
    uint32_t offset = 0; // the first character after it
};

struct InkCatalogState {
    CString path;        // empty: no catalogue open
    CString openName;    // upper case
    std::string text;    // the open file's bytes
    std::array<palette_position, 8> paletteCache{};

    // What the document's resource set gives (set when it is loaded).
    CString resourceCatalog;
    CString resourcePalette;
    CString resourceInk;
    bool highlightOption = false;   // the option HIGHLIGHT: BLACK and WHITE are catalogue inks
    bool missingFileQuiet = false;  // the missing-catalogue message is not given
};
