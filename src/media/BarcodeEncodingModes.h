#pragma once

// Whether a data row's text can be carried in a barcode encoding mode.

#include <cstdint>
#include <string_view>

// The encoding mode of one data row of a 2-D barcode; a value above 3 is
// taken as Byte, and 5 stands for a mode not yet known.
enum BarCodeEncoding : int32_t {
    kBarCodeText = 0,
    kBarCodeByte = 1,
    kBarCodeNumeric = 2,
    kBarCodeMixed = 3,
    kBarCodeUnknown = 5,
};

// 0 "Text": A-Z, 0-9, the blank and $ % * + - . / :; 2 "Numeric": digits;
// any other mode, and the empty text, takes anything.
bool IsDataValidForEncoding(std::u16string_view text, int encoding);

// The text is one field reference ("$$", a name, ".").
bool FieldReferenceNameOf(std::u16string_view text);
