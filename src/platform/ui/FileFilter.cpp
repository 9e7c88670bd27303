/*
 * Cuts filter strings into pieces with Split: ParseFileFilter joins the '|' pieces into pairs, and
 * SplitFilterPattern trims the ';' pieces of one pattern.
 */
#include "platform/ui/FileFilter.h"

namespace platform {
namespace {

// Keeps empty pieces, so n separators give n + 1 parts and an empty text gives one empty part.
// "Images|*.jpg||" becomes "Images", "*.jpg", "" and "", and the third part ends ParseFileFilter's
// loop.
std::vector<CString> Split(const CString& text, char16_t separator)
{
    std::vector<CString> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == CString::npos ? CString::npos : end - start));
        if (end == CString::npos)
            return parts;
        start = end + 1;
    }
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(const CString& filter)
{
    std::vector<FileFilter> result;
    const std::vector<CString> parts = Split(filter, u'|');
    // Pairs up to the first empty text; a text without pattern is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty())
            break;
        result.push_back({parts[i], parts[i + 1]});
    }
    return result;
}

std::vector<CString> SplitFilterPattern(const CString& pattern)
{
    std::vector<CString> result;
    for (CString& part : Split(pattern, u';')) {
        const auto first = part.find_first_not_of(u' ');
        // Nothing but spaces, or nothing at all, as after a trailing ';'.
        if (first == CString::npos)
            continue;
        result.push_back(part.substr(first, part.find_last_not_of(u' ') - first + 1));
    }
    return result;
}

}  // namespace platform
