// "View last created": the last PDF of the active form in the PDF reader.

#include "app/CMainFrame.h"
#include "app/LastPdfFile.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/Path.h"
#include "platform/shell/Process.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/CCmdUI.h"

namespace {

std::optional<CString> ViewedPdf(const Workspace& workspace, const CDravikDoc* document)
{
    if (!document)
        return std::nullopt;
    // The PDF the last run wrote, wherever the user saved it; else the
    // form's name in the output folder, whatever the case of its extension.
    if (!workspace.LastPDFPath.empty() && platform::IsExistingFile(workspace.LastPDFPath))
        return workspace.LastPDFPath;
    const CString last = platform::PathWithoutExtension(platform::PathFileName(workspace.LastPDFPath));
    const std::optional<CString> file = LastPdfFile(GetOutputFolder(*document), last, document->DocumentPath);
    if (!file)
        return std::nullopt;
    const std::optional<CString> found = platform::FindExistingPathNoCase(*file);
    return found ? found : file;
}

}  // namespace

void CMainFrame::OnViewPdf()
{
    CView* view = nullptr;
    const CDravikDoc* document = GetActiveDocAndView(&view);
    CString program, argument;
    GetPdfReaderPath(document, program, argument);
    const std::optional<CString> file = ViewedPdf(m_Workspace, document);
    if (program.empty() || argument.empty() || !file)
        return;
    if (!platform::IsExistingFile(*file)) {
        ShowOkBox(platform::Format(u"Unable to complete %s because file '%s' could not be found", CString(u"PDF viewing"),
                                   *file),
                  CString(), platform::MessageIcon::Stop);
        return;
    }
    // The file goes to the reader as one argument; quotes are for the message.
    const platform::StartResult started =
        platform::StartProgram(platform::ToOsPath(program), {platform::ToOsPath(*file)}, platform::ToOsPath(argument));
    if (started.error != 0) {
        const CString command = platform::Format(u"%s %s %s", program, argument, QuotedPdfPath(*file));
        ShowOkBox(platform::Format(u"Program '%s' unable to start(%d); %s\nTask attempted to start with following "
                                   u"command:\n%s",
                                   argument, -1, platform::Utf8ToUtf16(started.errorText), command),
                  CString(), platform::MessageIcon::Stop);
    }
}

void CMainFrame::OnUpdateViewPdf(CCmdUI& cmdUI)
{
    CView* view = nullptr;
    const CDravikDoc* document = GetActiveDocAndView(&view);
    const std::optional<CString> file = ViewedPdf(m_Workspace, document);
    cmdUI.Enable(file && platform::IsExistingFile(*file) && KnowsPdfReader());
}
