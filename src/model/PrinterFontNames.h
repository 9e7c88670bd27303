#pragma once

// Printer font names: sized identifiers of scalable fonts (Arial12.5B-8UP),
// six-letter names of fixed fonts, names with a leading orientation letter
// and names by point size; decoded and composed.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct resident_font_family;

// The four tables of the naming schemes, one after another.
constexpr std::u16string_view kFontNameTables = u"ABGCDEHFIJLK-_+-LPJIABDC152DLM364EPQ7F8GNO9HAIRSBJCKTU";
constexpr std::u16string_view kSixLetterOrientations = kFontNameTables.substr(0, 12);
constexpr std::u16string_view kIdentifierSeparators = kFontNameTables.substr(12, 4);
constexpr std::u16string_view kWeightOrientations = kFontNameTables.substr(16, 8);
constexpr std::u16string_view kWeightCharacters = kFontNameTables.substr(24, 30);

struct DecodedFontName {
    CString baseName;          // at most 67 characters, a trailing '$' removed
    int pointSize = 0;         // hundredths
    int symbolSet = 0;         // packed
    bool italic = false;
    bool bold = false;
    bool underscore = false;
    bool plus = false;
    char16_t orientationLetter = 0;
    bool decoded = false;      // a point size was found
};

// Outside printer family 2 the name must end in a separator, an optional
// symbol set and an orientation letter.
DecodedFontName DecodePrinterFontName(const OrvexDoc_struct& doc, std::u16string_view name);

struct SizedIdentifierRequest {
    int pointSize = 0;  // hundredths
    bool bold = false;
    bool italic = false;
    bool underscore = false;
    bool plus = false;
    int symbolSet = 0;
    int orientationCode = 1;
};
// The request that composes the decoded name again (size, style, symbol
// set) in the orientation given.
SizedIdentifierRequest RequestForDecodedName(const DecodedFontName& decoded, int orientationCode);

// The sized identifier of a family, at most 67 characters with its whole
// suffix. A family the printer holds resident also gets its six-letter name
// in `sixLetterName` (left empty otherwise).
CString MakePrinterFontIdentifier(const OrvexDoc_struct& doc, std::u16string_view name,
                                  const SizedIdentifierRequest& request, CString* sixLetterName = nullptr);

struct SixLetterName {
    CString family;        // two letters
    int weight = 0;
    int size = 0;          // points
    int orientationCode = 1;
    bool group = false;    // sixth letter of the first group "ABGC"
};
std::optional<SixLetterName> DecodeSixLetterFontName(std::u16string_view name);

struct LetterFontName {
    CString family;
    int orientationCode = 1;
};
std::optional<LetterFontName> DecodeLetterFontName(std::u16string_view name);

// familyLetters: two letters (a missing second becomes '$').
CString MakeSixLetterFontName(std::u16string_view familyLetters, int weightIndex, int sizePoints, int orientationCode);
// With a family: its letters; without: the name's own first two characters.
CString MakeSixLetterFontName(const resident_font_family* family, std::u16string_view name, int weightIndex,
                              int sizePoints, int orientationCode);

// code 0..3 appends "-" and the orientation letter; 4 nothing.
CString MakePointSizeFontName(std::u16string_view name, int pointSize, bool bold, bool italic, int code);
// orientationIndex into "PLIJ"; weight < 0 light, > 0 bold.
CString MakeSizedFontIdentifier(std::u16string_view baseName, int pointSize, int orientationIndex, int symbolSet,
                                int weight, bool italic, bool underscore);

struct SizeCode {
    CString text;
    bool half = false;
};
SizeCode FormatSizeCode(int pointSize, bool letterForm);

// 12.5, 12.05, 12 with the user's decimal character.
CString FormatHundredths(int value);
uint16_t ParseHundredths(std::u16string_view text);

