/*
 * Gives the option pages their cancel question and their guarded edit writes. A derived page sets
 * m_Ready when its controls are filled and tests it in its change handlers; WriteEdit and StepEdit
 * clear it while they write, so the resulting notification is not taken for typing.
 */
#include "app/COptionsPage.h"

#include "app/CPreferencePropSheet.h"
#include "core/NumberReports.h"
#include "core/NumberTextChecks.h"
#include "model/SpinStepping.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

COptionsPage::COptionsPage(platform::DialogTemplate dialogTemplate, bool remembered)
    : CPropertyPage(std::move(dialogTemplate)), remembered_(remembered)
{
}

CPreferencePropSheet* COptionsPage::OptionsSheet() const
{
    return dynamic_cast<CPreferencePropSheet*>(GetSheet());
}

bool COptionsPage::OnSetActive()
{
    if (remembered_)
        if (CPreferencePropSheet* sheet = OptionsSheet())
            sheet->m_LastActivePage = this;
    return CPropertyPage::OnSetActive();
}

bool COptionsPage::OnQueryCancel()
{
    const CPreferencePropSheet* sheet = OptionsSheet();
    // Outside an Options sheet the page's own mark decides.
    const bool changed = sheet ? sheet->AnyPageChanged() : m_Changed != 0;
    if (!changed)
        return true;
    return platform::ShowMessageBox(u"Discard changes made in dialog box?", u"", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void COptionsPage::CheckNumberEdit(UINT id)
{
    const CString before = GetDlgItemText(id);
    CString text = before;
    // The report shows the text as typed, since `text` may have been corrected by then.
    if (!ValidateNumberText(text, true))
        ReportInvalidNumber(before);
    if (text != before)
        WriteEdit(id, text);
}

void COptionsPage::WriteEdit(UINT id, const CString& text)
{
    const int32_t ready = m_Ready;
    m_Ready = 0;
    SetDlgItemText(id, text);
    // The earlier value returns, not 1, so a write during set-up does not make the page ready too
    // soon.
    m_Ready = ready;
}

void COptionsPage::StepEdit(UINT edit, int delta, int kind)
{
    if (CWnd* control = GetDlgItem(edit)) {
        const int32_t ready = m_Ready;
        m_Ready = 0;
        StepSpinEditValue(*control, delta, kind, 0, 32767);
        m_Ready = ready;
    }
}
