/*
 * Puts a sheet number into label text; only the first run of '#' is replaced, so "A##-#" with 7
 * gives "A07-#".
 */
#include "pdf/render/SheetLabelText.h"

#include <string>

namespace {

CString SheetLabelNumber(uint32_t number, size_t width)
{
    const std::string digits = std::to_string(number);
    // The test keeps the unsigned subtraction from wrapping: 123 at width 2 gets no zeros and is
    // not cut.
    CString out(digits.size() < width ? width - digits.size() : 0, u'0');
    for (const char c : digits)
        out += static_cast<char16_t>(c);
    return out;
}

}  // namespace

CString MakeNumberFormat(std::u16string_view text, uint32_t number)
{
    const size_t first = text.find(u'#');
    if (first == std::u16string_view::npos)
        return CString(text) + SheetLabelNumber(number, 0);
    size_t end = first;
    while (end < text.size() && text[end] == u'#')
        ++end;
    return CString(text.substr(0, first)) + SheetLabelNumber(number, end - first) + CString(text.substr(end));
}
