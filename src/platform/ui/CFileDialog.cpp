/*
 * Runs a file dialog as a loop between the host, which lets the user choose, and the checks here.
 * DoModal opens the window and hands itself to the host, which is expected to answer through
 * SetChosenFiles. CheckChoice then tests the stored paths against the flags, and UpdateData
 * collects the extra controls. The path getters all work from the first entry of chosen_, so they
 * give empty strings until a choice has been stored.
 */
#include "platform/ui/CFileDialog.h"

#include <filesystem>

#include "platform/text/Utf.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/UiSession.h"

namespace {

// A user who keeps choosing names the checks refuse would never end the dialog.
constexpr int kMaxAttempts = 50;

std::filesystem::path ToPath(const CString& text)
{
    return std::filesystem::path(platform::Utf16ToUtf8(text));
}

CString FromPath(const std::filesystem::path& path)
{
    return platform::Utf8ToUtf16(path.string());
}

}  // namespace

CFileDialog::CFileDialog(bool openFileDialog, const CString& defaultExt, const CString& fileName, UINT flags,
    const CString& filter, CWnd* parent, platform::DialogTemplate extraControls)
    : CDialog(std::move(extraControls), parent),
      open_(openFileDialog),
      flags_(flags),
      initialName_(fileName),
      defaultExt_(defaultExt),
      filters_(platform::ParseFileFilter(filter))
{
}

// Returns -1 when the window can't be opened, IDOK for an accepted choice, and IDCANCEL both when
// the host reports no choice and when every attempt has been refused.
int CFileDialog::DoModal()
{
    if (!OpenWindow(nullptr, true))
        return -1;
    int result = IDCANCEL;
    try {
        for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
            // Drops the names of a refused attempt. If the host then returns true without storing
            // a choice, CheckChoice sees an empty list and refuses it.
            chosen_.clear();
            if (!platform::UiSession::Current().Host().RunFileDialog(*this))
                break;
            // The order matters: the extra controls are read only once the files have passed, and
            // while the window is still open. A failure of either asks again.
            if (CheckChoice() && UpdateData(true)) {
                result = IDOK;
                break;
            }
        }
    } catch (...) {
        CloseWindow();
        throw;
    }
    // A cancelled dialog may still hold names from the last attempt; clearing them keeps the
    // getters empty after anything but IDOK.
    if (result != IDOK)
        chosen_.clear();
    CloseWindow();
    return result;
}

void CFileDialog::SetChosenFiles(CStringArray paths, int filterIndex)
{
    chosen_ = std::move(paths);
    filterIndex_ = filterIndex;
    // The default extension goes on a name the user gave without one.
    if (defaultExt_.empty() || defaultExt_ == u"*")
        return;
    for (CString& path : chosen_) {
        // With "txt" as default, "report" becomes "report.txt", while "report.old" already has an
        // extension and stays as it is.
        if (!ToPath(path).has_extension())
            path += u"." + defaultExt_;
    }
}

bool CFileDialog::CheckChoice()
{
    if (chosen_.empty())
        return false;
    const CString caption = title_.empty() ? CString(open_ ? u"Open" : u"Save As") : title_;
    for (const CString& path : chosen_) {
        const std::filesystem::path p = ToPath(path);
        std::error_code error;
        // The error_code overload doesn't throw; a path that can't be examined simply counts as
        // not existing.
        const bool exists = std::filesystem::exists(p, error);
        const auto folder = p.parent_path();
        // A bare file name has an empty parent path, so there is no folder to test.
        if ((flags_ & OFN_PATHMUSTEXIST) && !folder.empty() && !std::filesystem::is_directory(folder, error)) {
            platform::ShowMessageBox(path + u"\nPath does not exist.\nCheck the path and try again.", caption,
                MB_OK | MB_ICONEXCLAMATION, GetSafeHwnd());
            return false;
        }
        if (open_ && (flags_ & OFN_FILEMUSTEXIST) && !exists) {
            platform::ShowMessageBox(path + u"\nFile not found.\nCheck the file name and try again.", caption,
                MB_OK | MB_ICONEXCLAMATION, GetSafeHwnd());
            return false;
        }
        if (!open_ && (flags_ & OFN_OVERWRITEPROMPT) && exists) {
            const int answer = platform::ShowMessageBox(path + u" already exists.\nDo you want to replace it?",
                caption, MB_YESNO | MB_ICONEXCLAMATION, GetSafeHwnd());
            if (answer != IDYES)
                return false;
        }
    }
    return true;
}

CString CFileDialog::GetPathName() const
{
    return chosen_.empty() ? CString() : chosen_.front();
}

CString CFileDialog::GetFileName() const
{
    return FromPath(ToPath(GetPathName()).filename());
}

CString CFileDialog::GetFileExt() const
{
    const CString ext = FromPath(ToPath(GetPathName()).extension());
    // The extension comes with its dot, so ".txt" is cut to "txt"; the empty case is kept away
    // from substr.
    return ext.empty() ? ext : ext.substr(1);
}

CString CFileDialog::GetFileTitle() const
{
    return FromPath(ToPath(GetPathName()).stem());
}

CString CFileDialog::GetFolderPath() const
{
    return FromPath(ToPath(GetPathName()).parent_path());
}
