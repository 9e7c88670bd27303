/*
 * Cuts paths into folder, name and extension by looking at the text alone, without touching the
 * disk or keeping state. NameStart finds where the name begins for the path functions, and
 * FindFileExtension uses it so that a dot in a folder does not count. The functions that split,
 * remove or test extensions all build on FindFileExtension. The name functions return views into
 * the caller's text, which must outlive them.
 */
#include "core/FileNames.h"

#include <algorithm>

#include "core/StringHelpers.h"
#include "platform/files/Path.h"
#include "platform/text/CaseMapping.h"

namespace {

constexpr size_t kFileNamesPathLimit = 260;

// The colon rule makes "c:memo" a drive and a name starting at 2, while "ab:c" is one name.
bool IsSeparatorAt(std::u16string_view path, size_t i)
{
    const char16_t c = path[i];
    return c == u'\\' || c == u'/' || (c == u':' && i <= 1);
}

// Walks backwards and returns the index after the first separator met, or 0 without one. A
// separator beyond the examined units stays inside the name.
size_t NameStart(std::u16string_view path)
{
    const size_t examined = std::min<size_t>(path.size(), 261);
    for (size_t i = examined; i > 0; --i)
        if (IsSeparatorAt(path, i - 1))
            return i;
    return 0;
}

}  // namespace

std::u16string_view FileNamePart(std::u16string_view path)
{
    return path.substr(NameStart(path));
}

std::u16string_view WholeFileNamePart(std::u16string_view path)
{
    // FileNamePart looks at the first 261 units only.
    for (std::u16string_view part = FileNamePart(path);; part = FileNamePart(path)) {
        // An unchanged size means that no separator was found; every other turn shortens the path,
        // so the loop ends. "dir/a:b" gives "a:b" and then "b", because the colon has moved to
        // index 1.
        if (part.size() == path.size())
            return part;
        path = part;
    }
}

PathParts SplitPath(std::u16string_view path)
{
    const size_t start = NameStart(path);
    return {CString(path.substr(0, std::min<size_t>(start, kFileNamesPathLimit))),
            CString(path.substr(start, kFileNamesPathLimit - 1))};
}

bool IsAbsolutePath(std::u16string_view path)
{
    if (path.empty())
        return false;
    // Only the second character is tested for a drive, so "c:memo" counts as absolute too.
    return path[0] == u'\\' || path[0] == u'/' || (path.size() > 1 && path[1] == u':');
}

std::optional<FileExtension> FindFileExtension(std::u16string_view name)
{
    const size_t start = NameStart(name);
    const size_t dot = name.rfind(u'.');
    // In "v1.2/readme" the dot at 2 lies before the name at 5, so there is no extension. A leading
    // dot does count: ".abc" is an empty name with the extension "abc".
    if (dot == std::u16string_view::npos || dot < start)
        return std::nullopt;
    const size_t length = name.size() - dot - 1;
    if (length < 1 || length > 4)
        return std::nullopt;
    return FileExtension{dot, CString(name.substr(dot + 1))};
}

NameAndExtension SplitFileExtension(std::u16string_view name, unsigned caseFlags)
{
    NameAndExtension parts;
    if (const auto found = FindFileExtension(name)) {
        parts.name = CString(name.substr(0, found->dotIndex));
        parts.extension = found->extension;
    } else {
        parts.name = CString(name);
    }
    if (parts.name.size() > kFileNamesPathLimit)
        parts.name.resize(kFileNamesPathLimit);
    if (caseFlags & kUpperBoth)
        parts.name = platform::ToUpper(parts.name);
    // Lower case is applied after upper case and so wins when both flags are given.
    if (caseFlags & kLowerBoth)
        parts.name = platform::ToLower(parts.name);
    if (caseFlags & (kUpperBoth | kUpperExtension))
        parts.extension = platform::ToUpper(parts.extension);
    if (caseFlags & (kLowerBoth | kLowerExtension))
        parts.extension = platform::ToLower(parts.extension);
    return parts;
}

void RemoveFileExtension(CString& name)
{
    if (const auto found = FindFileExtension(name))
        name.resize(found->dotIndex);
}

std::optional<CString> HasFileExtension(std::u16string_view name)
{
    const auto found = FindFileExtension(name);
    if (!found)
        return std::nullopt;
    return platform::ToUpper(name.substr(0, found->dotIndex));
}

bool HasExtension3(std::u16string_view name, std::u16string_view threeCapitals)
{
    const auto found = FindFileExtension(name);
    // Only the found extension is raised to capitals; the caller must pass capitals or nothing
    // matches.
    return found && platform::ToUpper(found->extension) == threeCapitals;
}

bool IsDtdExtension(std::u16string_view extension)
{
    return extension == u"DTD";
}

CString JoinNameAndExtension(std::u16string_view name, std::u16string_view extension)
{
    return JoinStrings(kFileNamesPathLimit + 1, {name, u".", extension});
}

// A colon does not count here, so EnsureTrailingBackslash adds a separator to a bare "C:".
bool EndsWithSeparator(std::u16string_view path)
{
    return !path.empty() && (path.back() == u'\\' || path.back() == u'/');
}

void EnsureTrailingBackslash(CString& path)
{
    // An empty path stays empty, since a lone separator would turn it into the root.
    if (!path.empty() && path.size() < kFileNamesPathLimit && !EndsWithSeparator(path))
        path += platform::kPathSeparator;
}

void RemoveTrailingBackslash(CString& path)
{
    if (EndsWithSeparator(path))
        path.pop_back();
}

bool HasWildcard(std::u16string_view path)
{
    constexpr size_t kWildcardScanLimit = 261;
    const std::u16string_view scanned = path.substr(0, std::min(path.size(), kWildcardScanLimit));
    for (const char16_t c : scanned) {
        // A null character ends the text early, so wildcards after it are not seen.
        if (c == u'\0')
            break;
        if (c == u'*' || c == u'?')
            return true;
    }
    return false;
}
