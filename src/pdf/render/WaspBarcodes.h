#pragma once
// Barcode fonts whose faces begin with "WASP": the library symbology a piece
// in such a face is drawn as, and the size of the symbol.
#include <cstdint>
#include <string_view>

struct WaspBarcode {
    int symbology = 0;   // 0 none (drawn as text), 1 Code 39, 2 UPC, 3 Code 128, 4 POSTNET, 5 I2of5
    int32_t width = 0;   // dots
    int32_t height = 0;
};

// The object's width and height in dots; Code 128 takes its length from the
// size (hundredths of a point) and the characters, along the line that the
// font's quarter turns relative to the page leave.
WaspBarcode WaspBarcodeLayout(std::u16string_view face, std::u16string_view piece, int sizeHundredths, int32_t width,
                              int32_t height, int quarterTurns);
