/*
 * Shortens long form names, finds a text in a name array and recognises blank page names by their
 * prefix.
 */
#include "job/JobNameLists.h"

#include "core/FileNames.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr size_t kLongName = 24;
constexpr size_t kKeptEnds = 11;

}  // namespace

bool ShortenLongName(CString& name)
{
    if (name.size() < kLongName)
        return false;
    // With at least 24 units the two ends cannot overlap; a name of exactly 24 loses its middle
    // two.
    name = name.substr(0, kKeptEnds) + u"_" + name.substr(name.size() - kKeptEnds);
    return true;
}

int FindStringInArrayNoCase(const CStringArray& array, std::u16string_view text)
{
    for (size_t i = 0; i < array.size(); ++i) {
        if (platform::EqualsNoCase(array[i], text))
            return static_cast<int>(i);
    }
    return -1;
}

bool IsBlankPageName(std::u16string_view name)
{
    return platform::StartsWithNoCase(FileNamePart(name), u"BlankPage_");
}
