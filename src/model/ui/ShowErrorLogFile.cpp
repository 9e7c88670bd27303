/*
 * Reduces the given path to its name part, rebuilds it under the user folder and runs a modal
 * viewer on the result.
 */
#include "model/ui/ShowErrorLogFile.h"

#include "app/CMainFrame.h"
#include "app/CViewFile.h"
#include "model/ProjectFolders.h"
#include "model/DocumentServices.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "workspace/Workspace.h"

void ShowErrorLogFile(const CString& file, int32_t mode, const CString& caption)
{
    // Without a workspace the run counts as interactive, so the listing is still shown.
    const Workspace* workspace = GetWorkspace();
    if (workspace && workspace->BatchCreation)
        return;
    CString name = platform::PathFileName(file);
    if (name.empty())
        name = u"DTD.ERR";
    ForceFileExtension(name, u".ERR", nullptr, 0);
    const CString path = GetUserOrProgramFolder(false) + name;
    if (!platform::IsExistingFile(path))
        return;
    CViewFile viewer(GetMainFrame());
    viewer.m_FileName = path;
    viewer.m_Mode = mode;
    viewer.m_CaptionArgument = caption;
    // Must stay a named local: it lives through DoModal and is destroyed before the viewer.
    DeferredTimerPause pause(GetMainFrame());
    viewer.DoModal();
}
