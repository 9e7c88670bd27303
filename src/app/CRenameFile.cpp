/*
 * Asks for a file's new name and checks, at every edit, whether a file of that name is already
 * there. The caller fills the members first; data exchange moves them to the controls and back.
 * OnChangeNewName then keeps the OK button and the "exists" box in step with the typed text.
 */
#include "app/CRenameFile.h"

#include "model/ProjectFolders.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using RenameDlg = CRenameFile;

const platform::DialogTemplate& RenameFileTemplate()
{
    static const platform::DialogTemplate kRenameFileTemplate{RenameDlg::IDD, u"Rename File", {0, 0, 341, 94}, {
        {ControlKind::Static, 0, u"Rename:", {7, 9, 40, 19}},
        {ControlKind::Edit, RenameDlg::kOldNameId, u"", {42, 7, 334, 21}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"To:", {7, 27, 40, 37}},
        {ControlKind::Edit, RenameDlg::kNewNameId, u"", {42, 25, 334, 39}},
        {ControlKind::Static, RenameDlg::kNoteId, u"", {7, 43, 334, 53}},
        {ControlKind::CheckBox, RenameDlg::kRenamePagesId, u"Rename all page files", {7, 57, 120, 67}, ctl::Hidden},
        {ControlKind::CheckBox, RenameDlg::kExistsId, u"Project file exists", {125, 57, 220, 67}, ctl::Disabled},
        {ControlKind::CheckBox, RenameDlg::kAllExtensionsId, u"Include all file extensions", {225, 57, 334, 67}, ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"OK", {220, 74, 270, 88}, ctl::DefaultButton | ctl::Disabled},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {280, 74, 330, 88}},
    }};
    return kRenameFileTemplate;
}

}  // namespace

CRenameFile::CRenameFile(CWnd* parent) : CDialog(RenameFileTemplate(), parent) {}

const MessageMap& CRenameFile::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CRenameFile>(CDialog::ClassMessageMap())
        .Control(kNewNameId, EN_CHANGE, &CRenameFile::OnChangeNewName)
        .Command(kRenamePagesId, &CRenameFile::OnRenamePages);
    return map;
}

void CRenameFile::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kOldNameId, m_OldName);
    DDX_Text(pDX, kNewNameId, m_NewName);
    DDX_Text(pDX, kNoteId, m_Note);
    DDX_Check(pDX, kRenamePagesId, m_RenamePages);
    DDX_Check(pDX, kExistsId, m_Exists);
}

bool CRenameFile::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template creates this box hidden, so it appears for jobs alone.
    if (m_IsJob)
        GetDlgItem(kRenamePagesId)->ShowWindow(SW_SHOW);
    return true;
}

void CRenameFile::OnChangeNewName()
{
    // Read from the control, because m_NewName still holds the text of the last data exchange.
    const CString name = GetDlgItemText(kNewNameId);
    // An existing target does not disable OK; the box merely reports it, and the caller can read
    // m_Exists.
    GetDlgItem(IDOK)->EnableWindow(name != m_OldName);
    // Without a document, or when the folder cannot be resolved, the folder is empty.
    const CString folder = m_Document ? ResolveResourcePath(*m_Document, u"", m_FolderKind, false).value_or(u"")
                                      : CString();
    const bool exists = !name.empty() && platform::IsExistingFile(platform::JoinPath(folder, name));
    // Beeps when the state turns from free to taken, so going straight from one taken name to
    // another stays silent.
    if (exists && !m_Exists)
        platform::MessageBeep(platform::BeepKind::Exclamation);
    m_Exists = exists ? 1 : 0;
    CheckDlgButton(kExistsId, m_Exists);
}

void CRenameFile::OnRenamePages()
{
    // Flips the member instead of reading the control; both start equal through the data exchange,
    // so the first click turns 1 into 0.
    m_RenamePages = m_RenamePages ? 0 : 1;
}
