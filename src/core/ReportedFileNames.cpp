#include "core/ReportedFileNames.h"

#include <algorithm>

#include "core/FileNames.h"
#include "platform/text/StringCompare.h"

bool AddFileNameOnce(CStringArray& names, std::u16string_view path)
{
    const std::u16string_view name = FileNamePart(path);
    const bool found = std::any_of(names.rbegin(), names.rend(),
                                   [name](const CString& entry) { return platform::EqualsNoCase(entry, name); });
    if (!found)
        names.emplace_back(name);
    return found;
}
