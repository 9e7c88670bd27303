/*
 * Builds a splash dialog from string-table rows and a status line that callers can change later.
 * The constructor stores the rights flag and OnInitDialog turns it into a note, so changing
 * m_AdminRights after that does not alter the text.
 */
#include "app/CStartingSoftware.h"

#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"

namespace {

using platform::ControlKind;

const platform::DialogTemplate& CStartingSoftwareTemplate()
{
    static const platform::DialogTemplate kCStartingSoftwareTemplate{CStartingSoftware::IDD, u"", {0, 0, 170, 92}, {
        {ControlKind::Static, CStartingSoftware::kProductLine, u"", {5, 5, 165, 45}},
        {ControlKind::Static, CStartingSoftware::kStatusLine, u"Loading...", {5, 48, 165, 58}},
        {ControlKind::Animation, CStartingSoftware::kAnimation, u"", {70, 60, 100, 80}},
        {ControlKind::Static, CStartingSoftware::kAdminNote, u"", {5, 80, 165, 90}},
    }};
    return kCStartingSoftwareTemplate;
}

}  // namespace

CStartingSoftware::CStartingSoftware(bool adminRights) : CDialog(CStartingSoftwareTemplate()), m_AdminRights(adminRights) {}

bool CStartingSoftware::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* line = GetDlgItem(kProductLine)) {
        // The breaks make three rows: 127 and 231, then 230 after "Build", then 140 and 139. Row
        // 140 loses its trailing blanks so that the format's single space separates it from 139.
        line->SetWindowText(platform::Format(u"%s %s\nBuild %s\n%s %s", platform::LoadString(127),
                                             platform::LoadString(231), platform::LoadString(230),
                                             platform::TrimRight(platform::LoadString(140)),
                                             platform::LoadString(139)));
    }
    if (m_AdminRights) {
        if (CWnd* note = GetDlgItem(kAdminNote))
            note->SetWindowText(u"Has Admin rights");
    }
    return true;
}

void CStartingSoftware::SetStatusText(const CString& text)
{
    // The text is not stored: a call made before the line exists is lost, and the template's
    // "Loading..." shows instead.
    if (CWnd* line = GetDlgItem(kStatusLine))
        line->SetWindowText(text);
}
