#pragma once

// Recognising a printer font or logo file by its first 128 bytes, and the
// small decoders of Halvek names.

#include <cstdint>
#include <string>
#include <string_view>

enum class FontFileHeaderKind {
    TooShort,           // fewer than 128 bytes
    HalvekWithLabel,    // a 128-byte label block comes first
    LoadedElsewhere,    // "ii": kind 3, nothing is read
    PclSoftFont,        // ESC "(s", ESC ")s" or ESC "*c": reported corrupted
    PostScript,
    Halvek,             // a header without a label block
};

struct FontFileHeaderClass {
    FontFileHeaderKind kind = FontFileHeaderKind::TooShort;
    std::string labelName;  // six characters from the label block
    bool logo = false;      // the label marks a logo
};

FontFileHeaderClass ClassifyFontFileHeader(std::string_view bytes);

// True when "%!PS-Adobe", "%%!PS-Adobe", "%%BeginResource:" or "9 dict"
// begins at one of the positions 0..111.
bool IsPostScriptHeader(std::string_view header);

// Three characters of a radix-40 label word: 0 and 29 a blank, 1..26 'A'..'Z',
// 27 '$', 28 '.', 30..39 '0'..'9'.
std::string DecodeLabelName(uint16_t word);

// The point size (hundredths) a six-letter printer font name gives, accepted
// only between cell height x 24 - 500 and cell height x 24; else 0.
int PointSizeFromFontName(std::string_view name, int cellHeight);
