#pragma once
// Barcode fonts whose faces begin with "WASP": the library symbology a piece
// in such a face is drawn as, the data the library takes, and the size of
// the symbol.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct WaspBarcode {
    // The library's symbology: 0 none (a text face, drawn as text), 1 Code
    // 39, 2 UPC, 3 Code 128, 4 POSTNET, 5 I2of5, then those drawn as bars
    // only when their font is not installed: 6 EAN-13, 7 EAN-8, 8 GS1-128,
    // 9 Codabar, 10 Code 93, 11 MSI, 12 LOGMARS, 13 Code 39 Full ASCII,
    // 14 UPC-A.
    int symbology = 0;
    // An installed barcode font draws it as text in its face.
    bool fontOnly = false;
    bool caption = false;         // a "-Captions" style: the human-readable line below
    const char16_t* title = u"";  // the symbology's name in messages
    CString data;                 // the piece as the library takes it
    int32_t width = 0;            // dots
    int32_t height = 0;
};

// The object's width and height in dots; the symbol's length along the line
// that the font's quarter turns relative to the page leave comes from the
// face's size (hundredths of a point): Code 128 by its characters, the
// others by their modules (`WaspModuleMilliDots` each), so the bars keep
// their module width whatever the object's width. `fullAscii`: a Code 39
// face carries every ASCII character.
// The text a Code 39 face draws as the symbol of `piece`: framed by its
// start and stop characters ("*"), with `fullAscii` every ASCII character
// as one or two of the standard set (a as +A, # as /C). A piece framed
// already (the barcode transform's text) stays as it is; none when the
// piece holds a character the symbology cannot carry.
std::optional<CString> WaspCode39FontText(std::u16string_view piece, bool fullAscii);

// The narrowest bar of a face of `sizeHundredths` (0: 20 points), millidots.
int32_t WaspModuleMilliDots(int sizeHundredths);

WaspBarcode WaspBarcodeLayout(std::u16string_view face, std::u16string_view piece, int sizeHundredths, int32_t width,
                              int32_t height, int quarterTurns, bool fullAscii = false);
