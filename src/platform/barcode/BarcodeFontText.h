#pragma once

// The text a barcode font draws as a symbol: the data checked against the
// symbology, completed by its check digits and framed by its start and
// stop characters, in the character layout of the common free barcode
// fonts (Code 39 "*...*", Code 128 values 0-94 at 32 and 95-106 at 195).
// Symbology numbers are those of the program's encoder calls.

#include <string>
#include <string_view>

namespace platform {

enum BarcodeFontSymbology : int {
    kFontCode39FullAscii = 1,
    kFontInterleaved2of5 = 2,
    kFontCodabar = 3,        // "2 of 7"
    kFontUpcA = 6,
    kFontPostNet = 8,
    kFontEan8 = 9,
    kFontEan13 = 10,
    kFontCode128 = 11,
    kFontCode39 = 12,
};

// Result codes; 0 success.
enum BarcodeFontError : int {
    kFontEncodeOk = 0,
    kFontBadCharacter = 1,
    kFontBadLength = 2,
    kFontUnknownSymbology = 3,
    kFontTooLong = 4,
};

struct BarcodeFontText {
    int error = kFontEncodeOk;
    std::string text;  // 8-bit characters of the barcode font
};

// `flag` 1: interleaved 2 of 5 with its check digit; Code 128 starting
// with FNC1 when `gs1` (EAN-128). At most `capacity` - 1 characters.
BarcodeFontText EncodeBarcodeFontText(int symbology, std::string_view data, int flag, bool gs1 = false,
                                      size_t capacity = 512);
// The text of a result code.
std::string BarcodeFontErrorText(int error);

}  // namespace platform
