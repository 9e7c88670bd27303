/*
 * Picks a folder from the main frame and falls back to the current one when there is no frame or
 * its folder is empty.
 */
#include "core/ProjectFolders.h"

#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "platform/files/FileSystem.h"

namespace {

CString CurrentFolderWithSeparator()
{
    // If the current folder cannot be had, "." stands in.
    CString folder = platform::CurrentFolder().value_or(CString(u"."));
    EnsureTrailingBackslash(folder);
    return folder;
}

}  // namespace

CString GetUserOrProgramFolder(bool startup)
{
    const CMainFrame* frame = GetMainFrame();
    if (!frame)
        return CurrentFolderWithSeparator();
    CString folder = startup ? frame->StartupFolder : frame->UserFolder;
    if (folder.empty())
        return CurrentFolderWithSeparator();
    EnsureTrailingBackslash(folder);
    return folder;
}
