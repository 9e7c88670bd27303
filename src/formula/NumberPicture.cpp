/*
 * Lays the digits of a number into a picture from right to left. DigitString first scales the
 * value to the picture's decimals and drops its point, so the walk only has to take digits off the
 * back, and the picture puts the point where it belongs. With "#,###.##", 1234.5 becomes the
 * digits 123450 and then "1,234.50".
 */
#include "formula/NumberPicture.h"

namespace {

bool IsPictureDigit(char16_t c) { return c == u'#' || c == u'@'; }

// A '-' before the first mark or after the last one.
bool HasSignPosition(std::u16string_view picture)
{
    const size_t first = picture.find_first_of(u"#@.,");
    const size_t last = picture.find_last_of(u"#@.,");
    if (first == std::u16string_view::npos)
        return picture.find(u'-') != std::u16string_view::npos;
    return picture.substr(0, first).find(u'-') != std::u16string_view::npos
        || picture.substr(last + 1).find(u'-') != std::u16string_view::npos;
}

size_t PictureDecimals(std::u16string_view picture)
{
    const size_t point = picture.rfind(u'.');
    if (point == std::u16string_view::npos)
        return 0;
    size_t k = 0;
    for (const char16_t c : picture.substr(point + 1))
        k += IsPictureDigit(c) ? 1 : 0;
    return k;
}

// The value's digits with exactly k decimals (cut or padded), the point
// left out and leading zeros stripped.
std::u16string DigitString(std::u16string_view value, size_t k)
{
    const size_t point = value.rfind(u'.');
    std::u16string whole, fraction;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] < u'0' || value[i] > u'9')
            continue;
        (point != std::u16string_view::npos && i > point ? fraction : whole) += value[i];
    }
    // Cuts or pads to k places: 12.345 with k = 2 gives 1234. A zero value ends up as no digits at
    // all, and the '#' places supply its zeros.
    fraction.resize(k, u'0');
    std::u16string digits = whole + fraction;
    const size_t nonZero = digits.find_first_not_of(u'0');
    return nonZero == std::u16string::npos ? std::u16string() : digits.substr(nonZero);
}

}  // namespace

CString FormatNumberPicture(std::u16string_view value, std::u16string_view picture)
{
    if (picture.empty())
        return {};
    if (value.empty())
        value = u"0";
    const bool negative = value.find(u'-') != std::u16string_view::npos;
    const bool signPosition = HasSignPosition(picture);
    const size_t k = PictureDecimals(picture);
    std::u16string digits = DigitString(value, k);

    // Walked from the right; pieces are gathered in reverse.
    std::u16string reversed;
    bool rightOfPoint = k > 0;
    // Set once a '@' has been passed. From then on, when the digits run out, '#' adds no zeros and
    // marks are dropped: 5 gives "5.00" in "@,@@#.##" but "0,005.00" in "#,###.##".
    bool passedAt = false;
    int atZeros = 0;
    for (size_t i = picture.size(); i-- > 0;) {
        const char16_t c = picture[i];
        const bool digitsLeft = !digits.empty();
        switch (c) {
        case u'#':
            if (digitsLeft) {
                reversed += digits.back();
                digits.pop_back();
            } else if (!passedAt) {
                reversed += u'0';
            }
            break;
        case u'@':
            if (digitsLeft) {
                reversed += digits.back();
                digits.pop_back();
            } else if (rightOfPoint && atZeros < 2) {
                reversed += u'0';
                ++atZeros;
            }
            passedAt = true;
            break;
        case u',':
        case u'.':
            if (digitsLeft || !passedAt)
                reversed += c;
            if (c == u'.')
                rightOfPoint = false;
            break;
        // The sign appears only where the picture has a '+' or '-'; otherwise a negative value
        // prints its digits alone.
        case u'+': reversed += negative ? u'-' : u'+'; break;
        case u'-': reversed += negative ? u'-' : (signPosition ? u' ' : u'-'); break;
        default: reversed += c;
        }
    }
    return CString(reversed.rbegin(), reversed.rend());
}
