/*
 * Classifies, filters, lists and orders files for a menu. ListStartupFiles builds the items,
 * taking each type from StartupFileTypeOf, and CompareItems orders two such items by name, type or
 * time. MatchesFilter works apart from the listing, on a name and the pattern StartupFilterPattern
 * makes.
 */
#include "app/StartupMenuFiles.h"

#include <array>

#include "core/StringHelpers.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"

namespace {

// The index of an extension is its StartupFileType value, so both must keep the same order.
constexpr std::array<std::u16string_view, 6> kStartupTypeExtensions{u"DTD", u"HVJ", u"COS", u"FSL", u"FRM", u"OSL"};
constexpr size_t kStartupFilterLimit = 256;

// Compares instead of subtracting, since the difference of two 64-bit times may not fit the int
// result.
int CompareStartupTimes(int64_t a, int64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int StartupFileTypeOf(std::u16string_view name)
{
    // The last full stop counts: "a.b.dtd" has the extension "dtd" and gives 0, while "a." has an
    // empty one and gives StartupOther.
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos)
        return StartupOther;
    const std::u16string_view extension = name.substr(dot + 1);
    for (size_t i = 0; i < kStartupTypeExtensions.size(); ++i) {
        if (platform::CompareNoCase(extension, kStartupTypeExtensions[i]) == 0)
            return static_cast<int>(i);
    }
    return StartupOther;
}

std::optional<CString> StartupFilterPattern(std::u16string_view filter)
{
    if (filter.empty() || filter.size() > kStartupFilterLimit)
        return std::nullopt;
    // The text may match anywhere in the name: "job" becomes "*job" and then "*job*.*", "job."
    // becomes "*job.*", and ".dtd" becomes "*.dtd", which leaves the extension fixed.
    CString pattern(filter);
    if (pattern.front() != u'*')
        pattern.insert(pattern.begin(), u'*');
    if (pattern.find(u'.') == CString::npos)
        pattern += pattern.back() == u'*' ? u".*" : u"*.*";
    else if (pattern.back() == u'.')
        pattern += u'*';
    return pattern;
}

bool MatchesFilter(std::u16string_view filter, std::u16string_view name)
{
    const std::optional<CString> pattern = StartupFilterPattern(filter);
    // A filter that yields no pattern matches no name, so an empty filter does not mean all files.
    return pattern && MatchWildcard(*pattern, name);
}

int CompareItems(const StartupFileItem* a, const StartupFileItem* b, int mode)
{
    if (!a || !b)
        return 0;
    switch (mode) {
    case 0: return platform::CompareNoCase(b->name, a->name);
    case 1: return b->type - a->type;
    case 2: return CompareStartupTimes(b->time, a->time);
    case 3: return platform::CompareNoCase(a->name, b->name);
    case 4: return a->type - b->type;
    case 5: return CompareStartupTimes(a->time, b->time);
    default: return 0;
    }
}

std::vector<StartupFileItem> ListStartupFiles(std::u16string_view folder, std::u16string_view pattern, bool byAccess)
{
    std::vector<StartupFileItem> items;
    const std::optional<CStringArray> names = platform::ListFolder(folder, pattern);
    if (!names)
        return items;
    items.reserve(names->size());
    for (const CString& name : *names) {
        const std::optional<platform::FileTimes> times = platform::GetFileTimes(platform::JoinPath(folder, name));
        // A file whose times can't be read is still listed, with time 0.
        StartupFileItem item{name, times ? (byAccess ? times->accessed : times->modified) : 0, StartupFileTypeOf(name)};
        // Before the first kept file whose time is not later than its own.
        auto at = items.begin();
        while (at != items.end() && at->time > item.time)
            ++at;
        items.insert(at, std::move(item));
    }
    return items;
}
