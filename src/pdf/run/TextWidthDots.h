#pragma once

// Widths of texts as the PDF library measures them, for the formulas.

#include <cstdint>
#include <string_view>


namespace platform {
struct PdfFunctions;
}

// The text's width in dots in the library's current text font (the caller
// selects the font at size 1000).
int32_t TextWidthDots(const platform::PdfFunctions& library, int32_t instance, std::u16string_view text);
