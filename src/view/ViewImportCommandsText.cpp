// Import Text: a text or RTF file as a new text that follows the pointer
// until a click places it.

#include <memory>
#include <utility>

#include "app/CMainFrame.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/files/Path.h"
#include "platform/gdi/CDC.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Messages.h"
#include "richtext/LoadTextFileAsText.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// Lets the user pick a file, loads it into a new text object and hands that object to the placing
// code with its size. The dialog opens with the folder, pattern, extension and filter kept in the
// workspace, and an accepted choice is written back there for the next import. A cancelled dialog
// ends the command before the document is touched. After that the order matters: typing in
// progress is stored, the undo snapshot is taken, and only then is the file loaded.
constexpr uint32_t kImportTextFilter = 15508;
constexpr uint32_t kImportTextTitle = 25066;
// The dialog counts its filters from 1, so 3 is the third pair in the filter string.
constexpr int kImportTextAllFiles = 3;
constexpr size_t kImportTextExtensionChars = 5;
constexpr size_t kImportTextPathChars = 260;

constexpr platform::StringRow kImportTextRows[] = {
    {kImportTextFilter, u"Rich Text Format (*.rtf)|*.rtf|ASCII Text (*.txt)|*.txt|All Files (*.*)|*.*||"},
    {kImportTextTitle, u"Import Text"},
};
const platform::StringTableRows kImportTextStrings(kImportTextRows);

// The file the user chose, with the dialog's choices remembered; empty on
// Cancel.
CString ImportTextAskForFile(CDravikView& view, const CDravikDoc& doc, Workspace& workspace)
{
    CString folder = platform::PathFolderPart(workspace.m_LastTextFile);
    if (folder.empty())
        folder = GetDataFolder(doc, false);
    // The pattern is appended directly to the folder, so a separator is needed; an empty folder
    // stays empty, or the pattern would point at the root.
    if (!folder.empty() && folder.back() != u'/')
        folder += u'/';
    CFileDialog dialog(true, workspace.m_ImportTextExtension, folder + workspace.m_ImportTextPattern,
                       OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, platform::LoadString(kImportTextFilter), &view);
    dialog.SetFilterIndex(workspace.m_ImportTextFilterIndex);
    dialog.SetTitle(platform::LoadString(kImportTextTitle));
    if (dialog.DoModal() != IDOK)
        return {};
    CString path = dialog.GetPathName();
    RemoveQuestionMarks(path);
    workspace.m_ImportTextFilterIndex = dialog.GetFilterIndex();
    // All Files leaves the remembered extension alone. With another filter, letter.rtf stores RTF
    // and the pattern *.RTF.
    if (workspace.m_ImportTextFilterIndex == kImportTextAllFiles) {
        workspace.m_ImportTextPattern = u"*.*";
    } else {
        workspace.m_ImportTextExtension = platform::ToUpper(dialog.GetFileExt()).substr(0, kImportTextExtensionChars);
        workspace.m_ImportTextPattern = u"*." + workspace.m_ImportTextExtension;
    }
    // Only the remembered path is cut; the caller gets the full one.
    workspace.m_LastTextFile = path.substr(0, kImportTextPathChars);
    return path;
}

}  // namespace

void ViewImportCommands::OnImportText()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame)
        return;
    CString path;
    {
        // The pause lasts for this block, so it covers the dialog but not the load.
        DeferredTimerPause pause(frame);
        path = ImportTextAskForFile(view_, *doc, frame->m_Workspace);
    }
    if (path.empty())
        return;
    // Ending the edit first puts the typed words into the snapshot, so undoing the import does not
    // lose them.
    view_.inPlaceText.EndIfEditing(*doc);
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    CFormText* text = LoadTextFileAsText(*doc, path);
    if (!text)
        return;
    int32_t width = text->measuredWidth;
    int32_t height = text->measuredHeight;
    // A quarter or three-quarter turn exchanges the sides: 400 by 100 is carried as 100 by 400.
    if (view_.designRotation == 1 || view_.designRotation == 3)
        std::swap(width, height);
    text->SetColumnWidth(*doc, static_cast<int16_t>(width), UnitDefault);
    view_.placing.BeginPlacingText(*frame, text, width, height);
    doc->SetModifiedFlag(true);
}
