#include "richtext/FormatBulletNumber.h"

#include <array>
#include <cstdlib>
#include <string>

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
        letters.insert(letters.begin(), static_cast<char16_t>(a + n % 26));
        if (n < 26)
            break;
    }
    return letters;
}

CString RomanNumeral(int number)
{
    const long m = std::labs(static_cast<long>(number));
    CString text(static_cast<size_t>(m / 1000), u'm');
    text += kHundreds[(m / 100) % 10];
    text += kTens[(m / 10) % 10];
    text += kUnits[m % 10];
    return text;
}

CString FormatBulletNumber(int& counter, int style)
{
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
