/*
 * Asks for a project name and keeps the dialog open if the user declines to replace a job file
 * that already has that name. The caller sets m_ProjectName first; opening copies it to
 * m_StartName, edits are compared with that copy to label the default button, and OK writes the
 * typed name back.
 */
#include "files/ui/CNameJob.h"

#include "model/ProjectFolders.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& CNameJobTemplate()
{
    static const platform::DialogTemplate kCNameJobTemplate{CNameJob::IDD, u"Name Project", {0, 0, 260, 86}, {
        {ControlKind::Static, 0, u"&Project Name:", {7, 9, 62, 19}},
        {ControlKind::Edit, CNameJob::kNameEdit, u"", {66, 7, 253, 21}},
        {ControlKind::Static, 0,
         u"Your project and all generated pages will be named based on the above name.  It is recommended that you "
         u"define your unique project name here.",
         {7, 28, 253, 56}},
        {ControlKind::PushButton, IDOK, u"OK", {203, 64, 253, 78}, ctl::DefaultButton},
    }};
    return kCNameJobTemplate;
}

}  // namespace

CNameJob::CNameJob(OrvexDoc_struct* doc, CWnd* parent) : CDialog(CNameJobTemplate(), parent), m_Document(doc) {}

const MessageMap& CNameJob::ClassMessageMap()
{
    static const MessageMap map =
        MessageMapOf<CNameJob>(CDialog::ClassMessageMap()).Control(kNameEdit, EN_CHANGE, &CNameJob::OnChangeName);
    return map;
}

void CNameJob::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kNameEdit, m_ProjectName);
}

bool CNameJob::OnInitDialog()
{
    // Taken before the user can type, so OnChangeName has the opening name to compare with.
    m_StartName = m_ProjectName;
    CDialog::OnInitDialog();
    // Called by hand so that the button label is right before the first edit.
    OnChangeName();
    GotoDlgCtrl(GetDlgItem(kNameEdit));
    // False tells the dialog manager that focus has already been placed, so it leaves it on the
    // name field.
    return false;
}

void CNameJob::OnChangeName()
{
    SetDlgItemText(IDOK, GetDlgItemText(kNameEdit) != m_StartName ? u"Update" : u"OK");
}

void CNameJob::OnOK()
{
    m_ProjectName = GetDlgItemText(kNameEdit);
    if (m_Document) {
        CString path = platform::JoinPath(GetFormsFolder(*m_Document, false), m_ProjectName + u".hvj");
        if (platform::PathExists(path)) {
            // Done after the existence test, which needs the full path; from here on path serves
            // only as text for the question.
            StripKnownResourceFolder(*m_Document, path, 1);
            const CString question = platform::FormatRuntime(platform::LoadString(61303), path);
            if (platform::ShowMessageBox(question, u"", MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
        }
    }
    CDialog::OnOK();
}
