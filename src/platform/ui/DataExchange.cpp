/*
 * Moves values between a dialog's controls and the variables passed in, in the direction
 * m_bSaveAndValidate gives. The DDX functions find their control through PrepareCtrl, which also
 * remembers it; a value that does not parse or breaks a DDV limit ends in Fail, which focuses the
 * remembered control and throws. A DDV function takes no control id, so it has to be called right
 * after the DDX call for the value it checks, or the focus lands on another control.
 */
#include "platform/ui/DataExchange.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "platform/text/Utf.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

CString Text(const std::string& utf8)
{
    return platform::Utf8ToUtf16(utf8);
}

// Strips spaces and tabs only; text made of nothing else comes back empty.
std::string Trimmed(const CString& text)
{
    std::string s = platform::Utf16ToUtf8(text);
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    // For "  42 " first is 2 and last is 3, so two characters are kept.
    return s.substr(first, last - first + 1);
}

// Succeeds only if the whole trimmed text is one number that fits T. Empty text fails.
template <class T>
bool ParseWhole(const CString& text, T& value)
{
    std::string s = Trimmed(text);
    // std::from_chars does not accept a leading plus sign, so "+5" is cut to "5" first.
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    if (s.empty())
        return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "12abc" parses as 12 but stops at the "a", so the end check rejects it. A number too large
    // for T reports an error instead of wrapping.
    return error == std::errc() && end == s.data() + s.size();
}

}  // namespace

CWnd* CDataExchange::PrepareCtrl(UINT id)
{
    CWnd* control = m_pDlgWnd->GetDlgItem(id);
    if (!control)
        throw std::logic_error("data exchange with a control the dialog does not have: " + std::to_string(id));
    // Set only once the lookup has succeeded, so Fail never gets a null from a failed lookup.
    lastControl_ = control;
    return control;
}

void CDataExchange::Fail()
{
    if (lastControl_ && lastControl_->IsWindow())
        lastControl_->SetFocus();
    // The cast of a null pointer gives null, so this also holds when no control has been prepared.
    // Selecting the whole text lets the user's next typing replace the rejected entry.
    if (auto* edit = dynamic_cast<CEdit*>(lastControl_))
        edit->SetSel(0, -1);
    throw DataExchangeFailure();
}

void CDataExchange::FailWithMessage(const CString& message)
{
    // The message comes before Fail because Fail throws, and so that the focus is set after the
    // box has returned.
    platform::ShowMessageBox(message, {}, MB_OK | MB_ICONEXCLAMATION, m_pDlgWnd->GetSafeHwnd());
    Fail();
}

void DDX_Text(CDataExchange* pDX, UINT id, CString& value)
{
    CWnd* control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = control->GetWindowText();
    else
        control->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, UINT id, int& value)
{
    CWnd* control = pDX->PrepareCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        control->SetWindowText(Text(std::to_string(value)));
        return;
    }
    if (!ParseWhole(control->GetWindowText(), value))
        pDX->FailWithMessage(u"Please enter an integer.");
}

// Parsing into an unsigned type refuses a minus sign, so "-1" fails while "0" is accepted.
void DDX_Text(CDataExchange* pDX, UINT id, unsigned& value)
{
    CWnd* control = pDX->PrepareCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        control->SetWindowText(Text(std::to_string(value)));
        return;
    }
    if (!ParseWhole(control->GetWindowText(), value))
        pDX->FailWithMessage(u"Please enter a positive integer.");
}

void DDX_Text(CDataExchange* pDX, UINT id, double& value)
{
    CWnd* control = pDX->PrepareCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        char buffer[64];
        // Fifteen significant digits hide binary rounding: 0.1 shows as "0.1", not
        // "0.10000000000000001". Sign, point and exponent fit easily in the buffer.
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        control->SetWindowText(Text(buffer));
        return;
    }
    if (!ParseWhole(control->GetWindowText(), value))
        pDX->FailWithMessage(u"Please enter a number.");
}

void DDX_Check(CDataExchange* pDX, UINT id, int& value)
{
    // A control of another class is skipped without an error, while a missing one throws in
    // PrepareCtrl. The typed functions below do the same.
    auto* button = dynamic_cast<CButton*>(pDX->PrepareCtrl(id));
    if (!button)
        return;
    if (pDX->m_bSaveAndValidate)
        value = button->GetCheck();
    else
        button->SetCheck(value);
}

void DDX_Radio(CDataExchange* pDX, UINT id, int& value)
{
    auto* first = dynamic_cast<CButton*>(pDX->PrepareCtrl(id));
    if (!first)
        return;
    const std::vector<CButton*> group = first->RadioGroup();
    if (pDX->m_bSaveAndValidate) {
        // Stays -1 when no button is checked.
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (group[i]->GetCheck() == BST_CHECKED)
                value = static_cast<int>(i);
        }
        return;
    }
    // Sets every button, not just the chosen one, so the old choice is cleared. A value of -1
    // matches no index and leaves the whole group unchecked.
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i]->SetCheck(static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_CBIndex(CDataExchange* pDX, UINT id, int& index)
{
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate)
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index);
}

void DDX_CBString(CDataExchange* pDX, UINT id, CString& value)
{
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = combo->GetWindowText();
    } else if (combo->SelectString(-1, value) == CB_ERR) {
        // No entry matched, so the text is shown without a selection. The selection is cleared
        // first because clearing it can also empty the edit field.
        combo->SetCurSel(-1);
        combo->SetWindowText(value);
    }
}

void DDX_CBStringExact(CDataExchange* pDX, UINT id, CString& value)
{
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = combo->GetWindowText();
        return;
    }
    // Starting after -1 searches from the first entry.
    const int index = combo->FindStringExact(-1, value);
    if (index >= 0) {
        combo->SetCurSel(index);
    } else {
        combo->SetCurSel(-1);
        combo->SetWindowText(value);
    }
}

void DDX_LBIndex(CDataExchange* pDX, UINT id, int& index)
{
    auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(id));
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate)
        index = list->GetCurSel();
    else
        list->SetCurSel(index);
}

void DDX_LBString(CDataExchange* pDX, UINT id, CString& value)
{
    auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(id));
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate) {
        const int index = list->GetCurSel();
        // With nothing selected the value becomes empty instead of keeping its old content.
        value = index >= 0 ? list->GetText(index) : CString();
    } else if (list->SelectString(-1, value) == LB_ERR) {
        list->SetCurSel(-1);
    }
}

void DDX_Slider(CDataExchange* pDX, UINT id, int& value)
{
    auto* slider = dynamic_cast<CSliderCtrl*>(pDX->PrepareCtrl(id));
    if (!slider)
        return;
    if (pDX->m_bSaveAndValidate)
        value = slider->GetPos();
    else
        slider->SetPos(value);
}

void DDX_Control(CDataExchange* pDX, UINT id, CWnd& control)
{
    // An object that already has its window is left alone, so repeated exchanges bind it only
    // once.
    if (control.IsWindow())
        return;
    // Called for its check and to remember the control; SubclassDlgItem looks the id up itself.
    pDX->PrepareCtrl(id);
    control.SubclassDlgItem(id, pDX->m_pDlgWnd);
}

// Counts UTF-16 units, so a character outside the basic plane counts as two. A value of exactly
// maxChars passes.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    if (static_cast<int>(value.size()) > maxChars)
        pDX->FailWithMessage(Text("Please enter no more than " + std::to_string(maxChars) + " characters."));
}

// Both limits are allowed values: with 1 and 10, 10 passes and 11 fails. Nothing is checked while
// writing to the controls.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    if (value < minimum || value > maximum)
        pDX->FailWithMessage(Text("Please enter an integer between " + std::to_string(minimum) + " and "
            + std::to_string(maximum) + "."));
}
