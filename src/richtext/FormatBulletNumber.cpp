/*
 * Writes paragraph numbers from a running counter, and recognises or removes such numbers in text
 * that already has them. FormatBulletNumber reads the zero-based counter, advances it, and passes
 * the value unchanged to BulletLetters or plus one to RomanNumeral. IsBulletOfStyle judges by the
 * font or the first character alone, and StripNumberPrefix needs no style because the first
 * character decides how far the number reaches.
 */
#include "richtext/FormatBulletNumber.h"

#include <array>
#include <cstdlib>
#include <string>

#include "core/LocaleSwitches.h"
#include "model/FontLookup.h"
#include "model/PrinterFontNames.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr std::array<const char16_t*, 10> kHundreds = {u"", u"c", u"cc", u"ccc", u"cd", u"d", u"dc", u"dcc", u"dccc", u"cm"};
constexpr std::array<const char16_t*, 10> kTens = {u"", u"x", u"xx", u"xxx", u"xl", u"l", u"lx", u"lxx", u"lxxx", u"xc"};
constexpr std::array<const char16_t*, 10> kUnits = {u"", u"i", u"ii", u"iii", u"iv", u"v", u"vi", u"vii", u"viii", u"ix"};

}  // namespace

CString BulletLetters(int index, bool upperCase)
{
    const char16_t a = upperCase ? u'A' : u'a';
    CString letters;
    // Bijective base 26: after Z comes AA, after ZZ comes AAA.
    for (long n = std::max(index, 0); ; n = n / 26 - 1) {
        // The last letter is found first, hence the insertion at the front: 27 gives B, then 27 /
        // 26 - 1 = 0 gives A, so the result is AB.
        letters.insert(letters.begin(), static_cast<char16_t>(a + n % 26));
        if (n < 26)
            break;
    }
    return letters;
}

CString RomanNumeral(int number)
{
    const long m = std::labs(static_cast<long>(number));
    // Thousands are repeated, the other places come from the tables: 1994 gives m, cm, xc and iv,
    // so mcmxciv.
    CString text(static_cast<size_t>(m / 1000), u'm');
    text += kHundreds[(m / 100) % 10];
    text += kTens[(m / 10) % 10];
    text += kUnits[m % 10];
    return text;
}

CString FormatBulletNumber(int& counter, int style)
{
    // The counter moves on even for a style that writes no number.
    const int n = counter++;
    switch (style) {
    case 7: {
        const std::string digits = std::to_string(static_cast<unsigned>(n + 1));
        return CString(digits.begin(), digits.end()) + u". ";
    }
    case 8: return BulletLetters(n, true) + u". ";
    case 9: return BulletLetters(n, false) + u". ";
    case 10: return RomanNumeral(n + 1) + u". ";
    default: return CString();
    }
}

bool IsBulletOfStyle(OrvexDoc_struct& doc, std::u16string_view text, int fontNumber, int style)
{
    // The text is not looked at for these styles, so they are not told apart here.
    if (style >= 0 && style <= 6) {
        FontNameOfNumber font;
        if (!GetFontNameByIndex(doc, fontNumber, font, false, false))
            return false;
        return platform::CompareNoCase(DecodePrinterFontName(doc, font.name).baseName, u"Wingdings") == 0;
    }
    if (text.empty())
        return false;
    const char16_t c = text.front();
    switch (style) {
    case 7: return c >= u'0' && c <= u'9';
    case 8: return c >= u'A' && c <= u'Z';
    case 9: return c >= u'a' && c <= u'z';
    case 10: return std::u16string_view(u"mcdxliv").find(c) != std::u16string_view::npos;
    default: return false;
    }
}

size_t StripNumberPrefix(CString& text)
{
    if (text.empty())
        return 0;
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto isRoman = [](char16_t c) { return std::u16string_view(u"xlciv").find(c) != std::u16string_view::npos; };
    const auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const char16_t first = text.front();
    size_t end = 0;
    if (isDigit(first)) {
        const char16_t decimal = DecimalCharacter();
        while (end < text.size() && isDigit(text[end]) && text[end] != decimal)
            ++end;
    } else if (isRoman(first)) {
        // The roman letters are tested before the general ones, so "iv. " is read here and stops
        // at the first character outside the set.
        while (end < text.size() && isRoman(text[end]))
            ++end;
    } else if (isLetter(first)) {
        // Numbers that start with d or m come here, since the roman set above lacks both letters.
        while (end < text.size() && isLetter(text[end]) && text[end] != u'.')
            ++end;
    } else {
        // Any other first character, such as a symbol, takes everything up to the first full stop
        // with it; without one the whole text goes and the result is 0.
        while (end < text.size() && text[end] != u'.')
            ++end;
    }
    // The character after the number (its full stop) and a blank after that.
    if (end < text.size())
        ++end;
    // For "1. Item" the end moves from 1 to 2 past the full stop and to 3 past the blank, which
    // leaves "Item".
    if (end < text.size() && text[end] == u' ')
        ++end;
    text.erase(0, end);
    return text.size();
}
