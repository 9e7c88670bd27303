#pragma once

// What a printer font's name says about it ("Courier12-8UP": 12 points,
// symbol set 8U, portrait), how the orientation forms of one font are told
// apart by name, and the check of a name against the font's own settings.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct font_record;

struct PrinterFontName {
    uint16_t pointSize = 0;  // hundredths
    CString symbolSet;       // empty when the name has none
    bool underscore = false; // "_" before the symbol set: the inverted form
    bool plus = false;       // "+" before the symbol set: the mirrored form
};
// Nothing unless the name ends in an orientation letter after a separator
// and a point size of at most two whole digits (and decimals after a point).
std::optional<PrinterFontName> ParsePrinterFontName(std::u16string_view name);

// The name without its orientation letter: "-P" or "_P" goes whole; after
// digits and a capital (a symbol set) only the letter goes.
CString StripOrientationLetter(std::u16string_view name);
// True when the names have one length and differ in at most one place.
bool NamesDifferByAtMostOne(std::u16string_view a, std::u16string_view b);

// Warnings 5068 where the name contradicts the font's symbol set, point
// size, weight, inversion, mirroring or italic.
void CheckFontNameSettings(OrvexDoc_struct& doc, const font_record& font, std::u16string_view name);
