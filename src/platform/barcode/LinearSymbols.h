#pragma once

#include "platform/barcode/BarcodeResult.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LinearSymbology {
    Code39,
    Code39FullAscii,  // every ASCII character, as pairs of the standard set
    Code128,   // sets chosen by the encoder for the shortest symbol
    Code128B,  // set B throughout
    Code128A,  // set A throughout (platform/barcode/Code128Sets.h)
    Code128C,  // set C throughout
    Ean8,
    Ean13,
    Gs1_128,   // EAN-128: application identifiers in square brackets, "[01]..."
    UpcA,
    UpcE,
    Interleaved2of5,
    Codabar,   // the content carries its start and stop characters A-D
    Postnet,
    Msi,
    Logmars,
    Code93,    // with its two check characters
};

// Widths in modules, alternately bar and space, starting with a bar; for
// POSTNET every bar and space is one module and tall says which bars are full
// height. text is the human-readable line (with check digits where the
// symbology adds them).
struct LinearSymbol {
    std::vector<int> widths;
    std::vector<bool> tall;
    std::string text;
};

BarcodeResult<LinearSymbol> EncodeLinear(LinearSymbology symbology, std::string_view data);

// The symbologies of the PDF library's barcode numbers, from 1: its own
// five (Code 39, EAN-13, Code 128, POSTNET, Interleaved 2 of 5), then those
// of the barcode fonts drawn as bars when the font is not installed (EAN-13,
// EAN-8, GS1-128, Codabar, Code 93, MSI, LOGMARS, Code 39 Full ASCII,
// UPC-A). Nothing for another number.
std::optional<LinearSymbology> LibraryBarcodeSymbology(int number);

}  // namespace platform
