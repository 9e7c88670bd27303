/*
 * Passes a folder request to the current session's host and returns its answer.
 */
#include "platform/ui/FolderDialog.h"

#include "platform/ui/UiSession.h"

namespace platform {

std::optional<CString> BrowseForFolder(const FolderRequest& request)
{
    return UiSession::Current().Host().BrowseForFolder(request);
}

}  // namespace platform
