/*
 * Shows one text with an OK button. The caller sets m_Message, and m_Title if wanted, before the
 * dialog runs; the data exchange then moves the text into the static control.
 */
#include "app/CMessageBox.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;

const platform::DialogTemplate& MessageBoxTemplate()
{
    static const platform::DialogTemplate kMessageBoxTemplate{CMessageBox::IDD, u"Message", {0, 0, 260, 120}, {
        {ControlKind::Static, CMessageBox::kMessageId, u"", {7, 7, 253, 90}},
        {ControlKind::PushButton, IDOK, u"OK", {105, 98, 155, 112}, platform::ctl::DefaultButton},
    }};
    return kMessageBoxTemplate;
}

}  // namespace

CMessageBox::CMessageBox(CWnd* parent) : CDialog(MessageBoxTemplate(), parent) {}

void CMessageBox::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kMessageId, m_Message);
}

bool CMessageBox::OnInitDialog()
{
    // The title is applied after the base set-up; an empty m_Title leaves the template's caption
    // "Message" in place.
    CDialog::OnInitDialog();
    // The hosts place a modal dialog on top of the program's main window.
    if (!m_Title.empty())
        SetWindowText(m_Title);
    return true;
}
