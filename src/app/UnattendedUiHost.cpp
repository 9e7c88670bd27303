/*
 * Answers each request at once so that a run never waits for input. Dialogs, property sheets and
 * message boxes leave a line in the log; file dialogs, folder choices and menus are declined
 * silently. The stream is held by reference and must outlive the host.
 */
#include "app/UnattendedUiHost.h"

#include "platform/text/Utf.h"
#include "platform/ui/CDialog.h"

void UnattendedUiHost::RunModalDialog(CDialog& dialog)
{
    // Left without an answer, the dialog ends as cancelled.
    log_ << "dialog " << dialog.GetTemplateId() << " cancelled\n";
}

void UnattendedUiHost::RunPropertySheet(CPropertySheet&)
{
    log_ << "property sheet cancelled\n";
}

platform::MessageBoxAnswer UnattendedUiHost::ShowMessageBox(const platform::MessageBoxRequest& request)
{
    ++boxes_;
    lastMessage_ = request.text;
    // A box without a caption is logged as "Message".
    log_ << platform::Utf16ToUtf8(request.caption.empty() ? CString(u"Message") : request.caption) << ": "
         << platform::Utf16ToUtf8(request.text) << '\n';
    return {request.DefaultResult(), false, false};
}

bool UnattendedUiHost::RunFileDialog(CFileDialog&)
{
    return false;
}

std::optional<CString> UnattendedUiHost::BrowseForFolder(const platform::FolderRequest&)
{
    return std::nullopt;
}

UINT UnattendedUiHost::TrackPopupMenu(const CMenu&, CWnd*)
{
    return 0;
}
