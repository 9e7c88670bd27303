/*
 * Tries the program folder before the user folder and skips an empty one, which would otherwise
 * turn into a path relative to the current folder.
 */
#include "app/UserGuide.h"

#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"

std::optional<CString> FindUserGuide(const CString& programFolder, const CString& userFolder)
{
    for (const CString* folder : {&programFolder, &userFolder}) {
        if (folder->empty())
            continue;
        CString guide = platform::JoinPath(platform::JoinPath(*folder, u"Help"), kUserGuideName);
        if (platform::IsExistingFile(guide))
            return guide;
    }
    return std::nullopt;
}
