/*
 * Collects the distinct characters of a text and picks out those beyond the 7-bit or 8-bit range.
 */
#include "pdf/render/NonAsciiCharacters.h"

#include <algorithm>

namespace {

constexpr size_t kMostDistinctCharacters = 256;

}  // namespace

NonAsciiScan FindNonAsciiCharacters(std::u16string_view text, CString* high, bool allow8bit)
{
    NonAsciiScan scan;
    // Any bit under the mask puts a character beyond the limit: U+00E9 counts against 7 bits but
    // not against 8.
    const char16_t mask = allow8bit ? 0xFF00 : 0xFF80;
    if (std::none_of(text.begin(), text.end(), [mask](char16_t c) { return (c & mask) != 0; }))
        return scan;
    scan.found = true;
    if (high != nullptr)
        high->clear();
    const size_t limit = std::min(text.size(), kMostDistinctCharacters);
    size_t i = 0;
    for (; i < text.size() && scan.distinct.size() < limit; ++i) {
        const char16_t c = text[i];
        if (scan.distinct.find(c) != CString::npos)
            continue;
        scan.distinct += c;
        // With a null `high`, `count` stays 0 even though `found` is true.
        if ((c & mask) != 0 && high != nullptr && high->find(c) == CString::npos) {
            *high += c;
            ++scan.count;
        }
    }
    scan.cut = i < text.size();
    return scan;
}
