/*
 * Compares names one UTF-16 unit at a time after upper-casing each, so a fold never changes a
 * name's length.
 */
#include "platform/files/NameFold.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace platform {
namespace {

// Upper-casing by the C.UTF-8 tables, whatever locale the program switched to.
locale_t CaseLocale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

}  // namespace

char16_t FoldNameChar(char16_t c)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
    // Half of a surrogate pair has no case of its own, so letters beyond U+FFFF compare exactly.
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    const locale_t locale = CaseLocale();
    // Without the locale, only ASCII letters are folded.
    if (locale == locale_t{})
        return c;
    const auto upper = towupper_l(static_cast<wint_t>(c), locale);
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

bool NamesEqualNoCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldNameChar(a[i]) != FoldNameChar(b[i]))
            return false;
    }
    return true;
}

}  // namespace platform
