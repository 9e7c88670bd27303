#pragma once

// The colours of printer logos: the colour an ink name shows in a logo
// picture, and the frame's list of the inks the current logo prints with.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// One ink of the current logo, as the frame keeps it.
struct LogoColorEntry {
    CString catalogue;  // at most 9 characters, no blanks at its end
    CString palette;    // at most 33
    CString ink;        // at most 33
    uint8_t flag = 0;
};

// The colour (0xRRGGBB) an ink name ("catalogue.palette.ink") gives a logo
// picture: the catalogue's definition of the ink, else the first colour
// word of the name; black when a part is missing or no word is found. With
// no document the workspace's current one is used.
uint32_t LogoColorFromName(OrvexDoc_struct* doc, std::string_view inkName);

// The frame's list emptied; nothing without a workspace.
void FreeLogoColorList();
// Appends the ink of the name to the frame's list.
void AddLogoColorEntry(OrvexDoc_struct& doc, std::string_view inkName);
// The list made again from the two logo colour names (first, then second),
// each one that is not empty.
void BuildLogoColorList(OrvexDoc_struct& doc, const std::array<std::string, 2>& inkNames);
// The same, from the current logo's colour names of the font work area.
void RebuildLogoColorList(OrvexDoc_struct& doc);
// 0 when every ink of the list shows a colour; else the value the ink
// lookup gave for the first that does not (0x80000000). Each entry's
// catalogue is loaded.
uint32_t CheckLogoColorList(OrvexDoc_struct& doc);
