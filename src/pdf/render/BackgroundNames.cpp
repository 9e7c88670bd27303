/*
 * Splits a background name at its last dollar sign and parses the rest strictly as a decimal page
 * number.
 */
#include "pdf/render/BackgroundNames.h"

#include "core/FileNames.h"

namespace {

// At most 999999999999999, so the 64-bit sum cannot overflow before its range check.
constexpr size_t kMostPageDigits = 15;

}  // namespace

std::optional<BackgroundPageName> SplitBackgroundPageName(std::u16string_view name)
{
    const NameAndExtension parts = SplitFileExtension(name);
    const size_t dollar = parts.name.rfind(u'$');
    if (dollar == CString::npos)
        return std::nullopt;
    const std::u16string_view digits = std::u16string_view(parts.name).substr(dollar + 1);
    if (digits.empty() || digits.size() > kMostPageDigits)
        return std::nullopt;
    uint64_t page = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        page = page * 10 + static_cast<uint64_t>(c - u'0');
    }
    if (page > 0xFFFF)
        return std::nullopt;
    // "a$b$007.pdf" gives "a$b.pdf" and page 7; page 0 is passed on too.
    return BackgroundPageName{parts.name.substr(0, dollar) + u".pdf", static_cast<uint16_t>(page)};
}
