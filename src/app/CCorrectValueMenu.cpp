/*
 * Shows a message with one edit field and exchanges both as text through DoDataExchange. The typed
 * value stays a string: converting it and testing its range are left to the code that opens the
 * dialog.
 */
#include "app/CCorrectValueMenu.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;

const platform::DialogTemplate& CorrectionTemplate()
{
    // The lambda runs once, on the first call, so the controls can be added step by step to a
    // template that is const afterwards.
    static const platform::DialogTemplate kCCorrectValueMenuTemplate = [] {
        platform::DialogTemplate t{CCorrectValueMenu::IDD, u"Correction", {0, 0, 240, 100}, {}};
        t.controls.push_back({ControlKind::Static, CCorrectValueMenu::kMessageId, u"", {10, 7, 230, 47}});
        t.controls.push_back({ControlKind::Static, 0, u"&New Value:", {10, 55, 60, 65}});
        t.controls.push_back({ControlKind::Edit, CCorrectValueMenu::kValueId, u"", {65, 53, 140, 65}});
        t.controls.push_back({ControlKind::PushButton, IDOK, u"OK", {120, 78, 170, 92}, platform::ctl::DefaultButton});
        t.controls.push_back({ControlKind::PushButton, IDCANCEL, u"Cancel", {180, 78, 230, 92}});
        return t;
    }();
    return kCCorrectValueMenuTemplate;
}

}  // namespace

CCorrectValueMenu::CCorrectValueMenu(CWnd* parent) : CDialog(CorrectionTemplate(), parent) {}

void CCorrectValueMenu::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The message goes through the exchange too, so m_message must be set before the dialog opens.
    DDX_Text(pDX, kMessageId, m_message);
    DDX_Text(pDX, kValueId, m_value);
}
