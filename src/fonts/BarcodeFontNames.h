#pragma once

// The tables the font dialogs offer: the WASP barcode fonts with their
// styles, the standard point sizes and the font styles; and the checks of
// what a user types into them.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct BarcodeFontRow {
    std::u16string_view displayName;
    std::u16string_view faceName;
    bool noStyle;
};
struct BarcodeStyleRow {
    std::u16string_view name;
    std::u16string_view suffix;
};

constexpr std::array<BarcodeFontRow, 12> kBarcodeFonts = {{
    {u"CodaBar", u"WASP CODABAR", false},   {u"Code128", u"WASP 128", false},
    {u"Code39", u"WASP 39", false},         {u"Code93", u"WASP 93", false},
    {u"Interleaved 2of5", u"WASP I2of5", false}, {u"LogMars", u"WASP LOGMARS", false},
    {u"MSI", u"WASP MSI", false},           {u"OCR-A", u"WASP OCR A", true},
    {u"OCR-B", u"WASP OCR B", true},        {u"PostNet", u"WASP POSTNET", true},
    {u"UPC EAN JAN", u"WASP UPC EAN JAN", false}, {u"UPC", u"WASP UPC", false},
}};
constexpr std::array<BarcodeStyleRow, 6> kBarcodeStyles = {{
    {u"Low", u"L"}, {u"Low-Captions", u"LC"}, {u"Mid", u"M"},
    {u"Mid-Captions", u"MC"}, {u"High", u"H"}, {u"High-Captions", u"HC"},
}};
inline constexpr int kDefaultBarcodeStyle = 2;

inline constexpr std::array<int, 42> kStandardPointSizes = {
    4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30,
    32, 34, 36, 40, 44, 48, 56, 64, 72, 80, 92, 104, 120, 136, 152, 168, 184, 200, 216, 232, 255};

constexpr std::array<std::u16string_view, 6> kFontStyleNames = {
    u"Regular", u"Italic", u"Bold", u"Bold-Italic", u"Light", u"Light-Italic"};

struct BarcodeFontName {
    int font = 0;   // row of kBarcodeFonts
    int style = kDefaultBarcodeStyle;
};
// A "WASP" name with a style suffix, such as WASP128MC (Code128, Mid-Captions).
std::optional<BarcodeFontName> ParseBarcodeFontName(std::u16string_view name);
// The face of the display name with the suffix of the style text (Mid when
// the text names no style), none for the fonts without styles; nothing when
// the display name is no barcode font.
std::optional<CString> ComposeBarcodeFontName(std::u16string_view styleText, std::u16string_view displayName);
// The barcode styles a barcode font offers: none, the two caption styles
// of UPC, or all six.
std::vector<int> BarcodeStylesOfFont(int font);

// The barcode faces the output run draws as bars when their font is not
// installed: every barcode font but the two OCR faces, bare and with each
// style suffix ("WASP 39", "WASP 39 M", "WASP UPC EAN JAN MC").
std::vector<CString> DrawnBarcodeFaces();
// The drawn barcode face a name stands for, blanks, commas and case aside
// (WASP39M is "WASP 39 M"); nothing for any other name.
std::optional<CString> FindDrawnBarcodeFace(std::u16string_view name);

// One to four digits followed by exactly one capital letter.
bool IsPclSymbolSet(std::u16string_view text);
