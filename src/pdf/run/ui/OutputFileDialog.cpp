/*
 * Asks for a PDF path in a save dialog that starts from the caller's proposal and answers through
 * the same string.
 */
#include "pdf/run/ui/OutputFileDialog.h"

#include "model/ProjectFolders.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Messages.h"

namespace {

constexpr uint32_t kPdfFileFilter = 15280;
constexpr uint32_t kCreatePdfFileTitle = 25440;

}  // namespace

bool AskOutputFileName(CString& path, CWnd* parent)
{
    // The flags make the dialog itself confirm an overwrite and refuse a folder that does not
    // exist.
    CFileDialog dialog(false, u"pdf", path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       platform::LoadString(kPdfFileFilter), parent);
    dialog.SetFilterIndex(1);
    dialog.SetTitle(platform::LoadString(kCreatePdfFileTitle));
    CheckFolderOfPathExists(path);
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return true;
}
