/*
 * Fills a dialog with the details of a damaged form file and its backup, and leaves the choice to
 * the caller through IDOK or IDCANCEL; no file is touched here. The caller sets the members before
 * the dialog opens, and OnInitDialog copies them to the controls once. The damaged file's time
 * arrives as finished text, while the backup's is formatted here from seconds.
 */
#include "files/ui/CRestoreBackup.h"

#include <ctime>

#include "platform/files/FileSystem.h"
#include "platform/text/Utf.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;

const platform::DialogTemplate& RestoreTemplate()
{
    // Built once, on the first call, and shared by later dialogs; the fields with empty text are
    // filled in OnInitDialog.
    static const platform::DialogTemplate kCRestoreBackupTemplate = [] {
        platform::DialogTemplate t{CRestoreBackup::IDD, u"Restore from backup", {0, 0, 300, 170}, {}};
        t.controls.push_back({ControlKind::Static, 0,
                              u"The form file listed below is corrupted and cannot be used to compose the page.  "
                              u"A backup of this file has been found, with it's date listed below.  "
                              u"Do you want to restore from this backup?",
                              {10, 7, 290, 37}});
        t.controls.push_back({ControlKind::Static, CRestoreBackup::kCorruptPathId, u"", {10, 42, 290, 52}});
        t.controls.push_back({ControlKind::Static, CRestoreBackup::kCorruptTimeId, u"", {10, 56, 200, 66}});
        t.controls.push_back({ControlKind::Static, CRestoreBackup::kCorruptSizeId, u"", {210, 56, 290, 66}});
        t.controls.push_back({ControlKind::Static, CRestoreBackup::kBackupPathId, u"", {10, 80, 290, 90}});
        t.controls.push_back({ControlKind::Static, CRestoreBackup::kBackupTimeId, u"", {10, 94, 200, 104}});
        t.controls.push_back({ControlKind::Static, CRestoreBackup::kBackupSizeId, u"", {210, 94, 290, 104}});
        t.controls.push_back({ControlKind::PushButton, IDOK, u"Restore", {170, 145, 225, 160}, platform::ctl::DefaultButton});
        t.controls.push_back({ControlKind::PushButton, IDCANCEL, u"Cancel", {235, 145, 290, 160}});
        return t;
    }();
    return kCRestoreBackupTemplate;
}

}  // namespace

CString FormatBackupTime(int64_t seconds)
{
    const std::optional<std::tm> local = platform::ToLocalTime(seconds);
    // tm_year counts from 1900, so a negative value is an earlier year; that, like a failed
    // conversion, gives an empty string.
    if (!local || local->tm_year < 0)
        return {};
    char text[128];
    // In the C locale and UTC, 0 seconds gives "Thursday, January 01, 1970 00:00:00". strftime
    // returns 0 when the text does not fit, which makes the result empty.
    const size_t n = std::strftime(text, sizeof text, "%A, %B %d, %Y %X", &*local);
    return platform::Utf8ToUtf16(std::string_view(text, n));
}

CRestoreBackup::CRestoreBackup(CWnd* parent) : CDialog(RestoreTemplate(), parent) {}

bool CRestoreBackup::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(kCorruptPathId, m_corruptPath);
    SetDlgItemText(kCorruptTimeId, m_corruptTime);
    SetDlgItemText(kCorruptSizeId, m_corruptSize);
    SetDlgItemText(kBackupPathId, m_backupPath);
    SetDlgItemText(kBackupSizeId, m_backupSize);
    SetDlgItemText(kBackupTimeId, FormatBackupTime(m_backupModified));
    return true;
}
