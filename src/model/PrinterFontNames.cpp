/*
 * Builds printer font names from a family, size, style, symbol set and orientation, and takes such
 * names apart again. Several name forms exist side by side: long identifiers with a readable size,
 * six-character names with coded fields, and shorter sized forms. DecodePrinterFontName and
 * RequestForDecodedName turn a long name into a request from which MakePrinterFontIdentifier can
 * build a name again. Long forms carry sizes in hundredths of a point, the six-character forms in
 * whole points. The orientation numbering is not the same in every function, so codes cannot be
 * passed between them unchecked.
 */
#include "model/PrinterFontNames.h"

#include "core/FindFontRecordByName.h"
#include "core/StringHelpers.h"
#include "model/SymbolSets.h"
#include "core/LocaleSwitches.h"
#include "model/DocumentFonts.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"

namespace {

constexpr size_t kNameLimit = 67;

bool IsFontNameDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsFontNameCapital(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsOrientationLetter(char16_t c) { return c == u'I' || c == u'J' || c == u'L' || c == u'P'; }
bool IsFontNameSeparator(char16_t c) { return c == u'+' || c == u'-' || c == u'_'; }

// Finds the separator and symbol set before the orientation letter; the end
// of the attribute part, or nothing.
std::optional<size_t> SplitSuffix(std::u16string_view name, DecodedFontName& out)
{
    // The caller guarantees at least four characters and has already checked the last one as the
    // orientation letter, so this starts one before it.
    size_t i = name.size() - 2;
    if (IsFontNameCapital(name[i])) {
        const char16_t letter = name[i];
        size_t j = i;
        int digits = 0, number = 0, scale = 1;
        // Digits are read from right to left, at most four, and the scan stops early enough that j
        // - 1 cannot run below the start of the name.
        while (j - 1 > 1 && digits < 4 && IsFontNameDigit(name[j - 1])) {
            --j;
            number += (name[j] - u'0') * scale;
            scale *= 10;
            ++digits;
        }
        // The number takes the upper bits and the letter the lower five: "8U" gives 8 * 32 + 21 =
        // 277.
        out.symbolSet = number * 32 + (letter - 64);
        i = j - 1;
    }
    // At least two characters have to remain before the separator. On failure the fields already
    // set do not matter, because the caller returns an empty result.
    if (i <= 1 || !IsFontNameSeparator(name[i]))
        return std::nullopt;
    out.underscore = name[i] == u'_';
    out.plus = name[i] == u'+';
    return i;
}

}  // namespace

DecodedFontName DecodePrinterFontName(const OrvexDoc_struct& doc, std::u16string_view name)
{
    DecodedFontName out;
    size_t end = name.size();
    // Names for this printer family end with the style letters, without separator, symbol set or
    // orientation, so the whole name is the attribute part.
    const bool family2 = doc.Fonts.printerFamily == 2 && name.size() >= 2;
    if (!family2) {
        if (name.size() < 4 || !IsOrientationLetter(name.back()))
            return {};
        out.orientationLetter = name.back();
        const std::optional<size_t> split = SplitSuffix(name, out);
        if (!split)
            return {};
        end = *split;
    }
    // Style letters B and I, in either order.
    for (int k = 0; k < 2 && end > 0; ++k) {
        if (name[end - 1] == u'B' && !out.bold)
            out.bold = true;
        else if (name[end - 1] == u'I' && !out.italic)
            out.italic = true;
        else
            break;
        --end;
    }
    // Up to three digits; after the decimal character they are the fraction.
    size_t start = end;
    // With a decimal point, "CGTimes12.5BI-8UP" reaches this point as "CGTimes12.5". The 5 is read
    // first, then the 12 before the point, giving a size of 1250 and the base name "CGTimes".
    while (start > 0 && end - start < 3 && IsFontNameDigit(name[start - 1]))
        --start;
    int value = 0;
    for (size_t k = start; k < end; ++k)
        value = value * 10 + (name[k] - u'0');
    const size_t digits = end - start;
    if (digits > 0 && start > 0 && name[start - 1] == DecimalCharacter()) {
        // The fraction is brought to two digits: "5" counts as 50, and "125" is cut to 12.
        const int hundredths = digits == 1 ? value * 10 : digits == 3 ? value / 10 : value;
        size_t wholeStart = start - 1;
        while (wholeStart > 0 && (start - 1) - wholeStart < 3 && IsFontNameDigit(name[wholeStart - 1]))
            --wholeStart;
        int whole = 0;
        for (size_t k = wholeStart; k < start - 1; ++k)
            whole = whole * 10 + (name[k] - u'0');
        out.pointSize = whole * 100 + hundredths;
        start = wholeStart;
    } else {
        out.pointSize = value * 100;
    }
    out.baseName = CString(name.substr(0, std::min(start, kNameLimit)));
    // MakePrinterFontIdentifier puts a '$' between a family that ends in a digit and the size;
    // dropping it here restores the family, so "Font7$12" gives "Font7".
    if (!out.baseName.empty() && out.baseName.back() == u'$')
        out.baseName.pop_back();
    // A name without size digits is not marked as decoded, although its base name and style are
    // filled in.
    out.decoded = digits > 0;
    return out;
}

CString FormatHundredths(int value)
{
    // Expects a value that is not negative. 1200 becomes "12", 1250 "12.5" and 1205 "12.05": only
    // one trailing zero can occur, since a zero fraction has already returned.
    const int whole = value / 100;
    const unsigned hundredths = static_cast<unsigned>(value % 100);
    if (hundredths == 0)
        return platform::Format(u"%d", whole);
    CString text = platform::Format(u"%d%c%02u", whole, DecimalCharacter(), hundredths);
    if (text.back() == u'0')
        text.pop_back();
    return text;
}

uint16_t ParseHundredths(std::u16string_view text)
{
    // Bounds the work on long input; text without leading digits or a decimal character gives 0.
    text = text.substr(0, 32);
    size_t i = 0;
    unsigned value = 0;
    while (i < text.size() && IsFontNameDigit(text[i]))
        value = value * 10 + (text[i++] - u'0');
    int decimals = 0;
    if (i < text.size() && text[i] == DecimalCharacter()) {
        ++i;
        while (i < text.size() && decimals < 2 && IsFontNameDigit(text[i])) {
            value = value * 10 + (text[i++] - u'0');
            ++decimals;
        }
    }
    // The digits were gathered without regard to the decimal character, so the factor depends on
    // how many followed it: "12.5" is 125 * 10 and "12" is 12 * 100. Further decimals are ignored,
    // and the 16-bit result carries sizes up to 655.35.
    value *= decimals == 0 ? 100 : decimals == 1 ? 10 : 1;
    return static_cast<uint16_t>(value);
}

SizedIdentifierRequest RequestForDecodedName(const DecodedFontName& decoded, int orientationCode)
{
    SizedIdentifierRequest request;
    request.pointSize = decoded.pointSize;
    request.bold = decoded.bold;
    request.italic = decoded.italic;
    request.underscore = decoded.underscore;
    request.plus = decoded.plus;
    request.symbolSet = decoded.symbolSet;
    // The caller supplies the orientation as a code; the letter found in the name is not converted
    // here. The base name is not part of the request and has to be passed on separately.
    request.orientationCode = orientationCode;
    return request;
}

CString MakePrinterFontIdentifier(const OrvexDoc_struct& doc, std::u16string_view name,
                                  const SizedIdentifierRequest& r, CString* sixLetterName)
{
    if (sixLetterName) {
        // Cleared first, so the caller gets an empty name when the family is not among the
        // resident fonts.
        sixLetterName->clear();
        if (const resident_font_family* family = FindFontRecordByName(doc.Fonts.residentFonts, name)) {
            // Bold counts 2 and italic 1, the same weights that DecodeSixLetterFontName returns.
            // The size is rounded to whole points, so 1250 becomes 13.
            const int weightIndex = (r.bold ? 2 : 0) + (r.italic ? 1 : 0);
            *sixLetterName = MakeSixLetterFontName(family, name, weightIndex, (r.pointSize + 50) / 100,
                                                   r.orientationCode);
        }
    }
    CString family = CopyWithoutBlanksAndCommas(name, kNameLimit);
    CString suffix = FormatHundredths(r.pointSize);
    if (r.bold)
        suffix += u'B';
    if (r.italic)
        suffix += u'I';
    // DecodePrinterFontName expects this tail for exactly the same families, so the two conditions
    // have to change together.
    if (doc.Fonts.printerFamily != 2) {
        suffix += kIdentifierSeparators[static_cast<size_t>((r.plus ? 2 : 0) + (r.underscore ? 1 : 0))];
        suffix += FormatSymbolSet(static_cast<uint16_t>(r.symbolSet));
        suffix += kOrientationLetters[r.orientationCode & 3];
    }
    // Without the '$' the family's last digit would be read back as part of the size.
    if (!family.empty() && IsFontNameDigit(family.back()))
        family += u'$';
    // Only the family is shortened, because the suffix holds the attributes. The inner minimum
    // keeps the unsigned subtraction from going below zero.
    if (family.size() + suffix.size() > kNameLimit)
        family.resize(kNameLimit - std::min(suffix.size(), kNameLimit));
    return family + suffix;
}

std::optional<SixLetterName> DecodeSixLetterFontName(std::u16string_view name)
{
    if (name.size() != 6)
        return std::nullopt;
    SixLetterName out;
    out.family = CString(name.substr(0, 2));
    const char16_t c3 = name[2], c4 = name[3], c5 = name[4], c6 = name[5];
    // This form has to be tried first, since a fifth character of B also marks the next one.
    // "AB12BL" gives family AB, bold, 12 points and orientation 0; an unknown last letter counts
    // as 1.
    if ((c5 == u'N' || c5 == u'B' || c5 == u'I') && IsFontNameDigit(c3) && IsFontNameDigit(c4)) {
        out.weight = c5 == u'B' ? 2 : c5 == u'I' ? 1 : 0;
        out.size = (c3 - u'0') * 10 + (c4 - u'0');
        out.orientationCode = c6 == u'L' ? 0 : c6 == u'I' ? 3 : c6 == u'J' ? 2 : 1;
        return out;
    }
    const size_t w = kWeightCharacters.find(c3);
    if (w == std::u16string_view::npos)
        return std::nullopt;
    // The character's place in its group of six is the weight, so characters six places apart mean
    // the same.
    out.weight = static_cast<int>(w % 6);
    if (c5 == u'B') {
        if (c4 == u'0')
            out.size = 10;
        else if (IsFontNameDigit(c4))
            out.size = c4 - u'0';
        else if (IsFontNameCapital(c4))
            out.size = c4 - 54;
        else if (c4 == u'$')
            out.size = 37;
        else
            return std::nullopt;
        if (out.size <= 2)
            return std::nullopt;
        const size_t o = kWeightOrientations.find(c6);
        if (o == std::u16string_view::npos)
            return std::nullopt;
        out.orientationCode = static_cast<int>(o % 4);
        return out;
    }
    int v;
    // A letter stands for tens from 10 upwards: "B5" is 11 * 10 + 5 = 115 points, while "12" is
    // simply 12.
    if (IsFontNameCapital(c4))
        v = c4 - u'A' + 10;
    else if (IsFontNameDigit(c4))
        v = c4 - u'0';
    else
        return std::nullopt;
    if (!IsFontNameDigit(c5))
        return std::nullopt;
    out.size = 10 * v + (c5 - u'0');
    if (out.size <= 2)
        return std::nullopt;
    const size_t o = kSixLetterOrientations.find(c6);
    if (o == std::u16string_view::npos)
        return std::nullopt;
    out.orientationCode = static_cast<int>(o % 4);
    // The same four orientations are found in either half of the table; the first half marks the
    // name as a group.
    out.group = o < 4;
    return out;
}

std::optional<LetterFontName> DecodeLetterFontName(std::u16string_view name)
{
    // The second, third and last characters are only checked, not returned. "P01XYA" gives family
    // XY with orientation 1.
    if (name.size() != 6 || (name[1] != u'0' && name[1] != u'1') || !IsFontNameDigit(name[2]))
        return std::nullopt;
    if (name[5] != u'A' && name[5] != u'B' && name[5] != u'C')
        return std::nullopt;
    LetterFontName out;
    out.family = CString(name.substr(3, 2));
    switch (name[0]) {
    case u'I': out.orientationCode = 3; break;
    case u'J': out.orientationCode = 2; break;
    case u'L': out.orientationCode = 0; break;
    case u'P': out.orientationCode = 1; break;
    default: return std::nullopt;
    }
    return out;
}

CString MakeSixLetterFontName(std::u16string_view familyLetters, int weightIndex, int sizePoints, int orientationCode)
{
    CString name;
    // Missing family letters are filled with '$', so the name keeps its fixed length.
    name += familyLetters.size() > 0 ? platform::ToUpper(familyLetters[0]) : u'$';
    name += familyLetters.size() > 1 ? platform::ToUpper(familyLetters[1]) : u'$';
    name += kWeightCharacters[static_cast<size_t>(weightIndex) % kWeightCharacters.size()];
    if (sizePoints >= 100) {
        // Two letters stand for sizes from 100 points: 125 gives k = 25 and so "CF". The codes
        // repeat after 260 sizes, so 360 is written like 100.
        const int k = (sizePoints - 100) % 260;
        name += static_cast<char16_t>(k / 10 > 25 ? u'Z' : u'A' + k / 10);
        name += static_cast<char16_t>(u'A' + k % 10);
    } else if (sizePoints < 1) {
        name += u"00";
    } else {
        name += platform::Format(u"%02u", static_cast<unsigned>(sizePoints));
    }
    name += u"DEHF"[orientationCode & 3];
    return name;
}

CString MakeSixLetterFontName(const resident_font_family* family, std::u16string_view name, int weightIndex,
                              int sizePoints, int orientationCode)
{
    // Without a family record the first two characters of the font name serve as its letters.
    const std::u16string_view letters = family ? std::u16string_view(family->Letters()) : name.substr(0, 2);
    return MakeSixLetterFontName(letters, weightIndex, sizePoints, orientationCode);
}

CString MakePointSizeFontName(std::u16string_view name, int pointSize, bool bold, bool italic, int code)
{
    CString base = CopyWithoutBlanksAndCommas(name, 33);
    if (!base.empty() && IsFontNameDigit(base.back()))
        base += u'$';
    const unsigned whole = static_cast<unsigned>(pointSize / 100);
    const int hundredths = pointSize % 100;
    const char16_t* b = bold ? u"B" : u"";
    const char16_t* i = italic ? u"I" : u"";
    // The fraction keeps both digits here, unlike in FormatHundredths: "Font7" at 1250 in bold
    // becomes "Font7$12.50B" with a decimal point.
    CString out = hundredths != 0 ? platform::Format(u"%s%u%c%02d%s%s", base, whole, DecimalCharacter(), hundredths, b, i)
                                  : platform::Format(u"%s%u%s%s", base, whole, b, i);
    // A code outside 0 to 3 leaves the orientation part out.
    if (code >= 0 && code <= 3) {
        out += u'-';
        out += kOrientationLetters[code];
    }
    return out.substr(0, kNameLimit);
}

SizeCode FormatSizeCode(int pointSize, bool letterForm)
{
    const unsigned v = static_cast<unsigned>(pointSize / 100);
    const unsigned h = static_cast<unsigned>(pointSize % 100);
    SizeCode out;
    if (letterForm) {
        out.text = platform::Format(u"%02u", v % 100);
        // The hundreds are folded into the first character, turning it into a letter: 125 points
        // starts as "25", and '2' + 10 + 7 is 'C', giving "C5".
        if (v >= 100)
            out.text[0] = static_cast<char16_t>(out.text[0] + (v / 100) * 10 + 7);
        out.half = h >= 30 && h <= 69;
    } else {
        // Only tenths are shown, cut and not rounded: 1259 gives "12.5" and 1205 gives "12". The
        // point is fixed here and does not follow the decimal character.
        out.text = h / 10 != 0 ? platform::Format(u"%u.%u", v, h / 10) : platform::Format(u"%u", v);
    }
    return out;
}

CString MakeSizedFontIdentifier(std::u16string_view baseName, int pointSize, int orientationIndex, int symbolSet,
                                int weight, bool italic, bool underscore)
{
    CString suffix = FormatSizeCode(pointSize, false).text;
    if (weight < 0)
        suffix += u'L';
    else if (weight > 0)
        suffix += u'B';
    if (italic)
        suffix += u'I';
    suffix += underscore ? u'_' : u'-';
    if (symbolSet != 0)
        suffix += FormatSymbolSet(static_cast<uint16_t>(symbolSet));
    // Index 0 is P and 1 is L here, the reverse of the codes in DecodeLetterFontName.
    suffix += u"PLIJ"[orientationIndex & 3];
    // The whole name is held to 32 characters at the base name's expense: a suffix of "12.5B-P"
    // takes 7 and leaves 25.
    const size_t keep = suffix.size() >= 32 ? 0 : 32 - suffix.size();
    return CString(baseName.substr(0, std::min(keep, baseName.size()))) + suffix;
}
