/*
 * Changes case one UTF-16 unit at a time, so a text keeps its length. ASCII is computed directly;
 * other characters go to the C library's wide-character functions with a locale object of their
 * own, which leaves the program's current locale out of the result.
 */
#include "platform/text/CaseMapping.h"

#include <locale.h>
#include <wctype.h>

namespace platform {
namespace {

// The case tables of the C library's "C.UTF-8" locale, opened once. Without
// that locale only ASCII letters change case.
class UnicodeCaseLocale {
public:
    // newlocale returns null when the locale is not installed; the mappings then return non-ASCII
    // characters unchanged.
    UnicodeCaseLocale() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {}
    ~UnicodeCaseLocale()
    {
        if (locale_)
            freelocale(locale_);
    }
    UnicodeCaseLocale(const UnicodeCaseLocale&) = delete;
    UnicodeCaseLocale& operator=(const UnicodeCaseLocale&) = delete;

    locale_t get() const { return locale_; }

private:
    locale_t locale_;
};

locale_t CaseLocale()
{
    static const UnicodeCaseLocale locale;
    return locale.get();
}

// Half of a surrogate pair is no character by itself, so it is passed through and the pair stays
// whole.
bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// A mapping that would leave the plane keeps the character.
char16_t Mapped(char16_t c, wint_t result) { return result <= 0xFFFF ? static_cast<char16_t>(result) : c; }

}  // namespace

char16_t ToUpper(char16_t c)
{
    // Upper and lower case lie 0x20 apart in ASCII: 'a' is 0x61 and 'A' is 0x41. This path needs
    // no locale.
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
    const locale_t locale = CaseLocale();
    if (!locale || IsSurrogate(c))
        return c;
    return Mapped(c, towupper_l(c, locale));
}

char16_t ToLower(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    const locale_t locale = CaseLocale();
    if (!locale || IsSurrogate(c))
        return c;
    return Mapped(c, towlower_l(c, locale));
}

// Final sigma U+03C2 goes up to U+03A3 and down to U+03C3, where plain sigma ends as well;
// lowering alone would keep the two apart.
char16_t FoldCase(char16_t c) { return ToLower(ToUpper(c)); }

std::u16string ToUpper(std::u16string_view text)
{
    std::u16string result(text);
    for (char16_t& c : result)
        c = ToUpper(c);
    return result;
}

std::u16string ToLower(std::u16string_view text)
{
    std::u16string result(text);
    for (char16_t& c : result)
        c = ToLower(c);
    return result;
}

}  // namespace platform
