/*
 * Looks for a file name in the document's list and among additions still waiting on the thread,
 * and queues it if absent.
 */
#include "core/ReportedFileNames.h"

#include <algorithm>

#include "core/FileNames.h"
#include "platform/text/StringCompare.h"
#include "workspace/RunMessageKeeper.h"

bool AddFileNameOnce(CStringArray& names, std::u16string_view path)
{
    const CString name(FileNamePart(path));
    const auto same = [&name](const CString& entry) { return platform::EqualsNoCase(entry, name); };
    const bool found = std::any_of(names.rbegin(), names.rend(), same) || ToldOnceOnThread(&names, same);
    // The callback holds `names` by reference, so the list must outlive it.
    if (!found)
        TellOnceOnThread({&names, name, [&names, name] { names.push_back(name); }});
    return found;
}
