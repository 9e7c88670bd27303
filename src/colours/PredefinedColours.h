#pragma once

// The coated and uncoated colour lists ("scoat.cck", "sucoat.cck" of the
// program folder): named colours the colour selection dialog offers and
// matches the current colour against.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct VPL_color_table {
    std::array<float, 4> values{};  // C, M, Y, K or R, G, B and 0; each 0..1
    uint8_t rgb = 0;                // 1 three values, 0 four
    CString name;
};

constexpr std::u16string_view kCoatedColoursFile = u"scoat.cck";
constexpr std::u16string_view kUncoatedColoursFile = u"sucoat.cck";

// The colours of a list file's text, in file order.
std::vector<VPL_color_table> ParseColourList(std::string_view text);
// Reads the file of that name in the program folder; a file that cannot be
// read gives an empty list and no message. True when the list is empty.
bool ReadColourList(std::u16string_view fileName, std::vector<VPL_color_table>& list);

struct PredefinedColourLists {
    std::vector<VPL_color_table> coated;
    std::vector<VPL_color_table> uncoated;
};
PredefinedColourLists ReadPredefinedColourLists();

// A component as a byte: integer part of value x 255 + 0.5.
uint8_t ColourListByte(float value);
// The first entry whose bytes equal the colour: CMYK entries against the
// CMYK bytes, RGB entries against the RGB value.
std::optional<size_t> FindMatchingColour(const std::vector<VPL_color_table>& list, uint32_t rgb,
                                         const std::array<uint8_t, 4>& cmyk);
