/*
 * Asks for a record number and corrects it while it is being typed. Typing and the spin buttons
 * both work on the same edit, whose change notification leads to OnChangeRecord; there a number
 * outside the range is replaced at once. The result is handed over as text through DoDataExchange.
 * The editing_ flag must be off whenever the dialog itself changes the edit.
 */
#include "dataui/CDataGoto.h"

#include "core/NumberTexts.h"
#include "model/SpinStepping.h"
#include "platform/text/Format.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr int32_t kSpinMaximum = 32767;

const platform::DialogTemplate& CDataGotoTemplate()
{
    static const platform::DialogTemplate kCDataGotoTemplate{CDataGoto::IDD, u"Goto Data Record", {0, 0, 186, 62}, {
        {ControlKind::Static, 0, u"Data record:", {7, 9, 57, 19}},
        {ControlKind::Edit, CDataGoto::kRecordEdit, u"", {60, 7, 110, 21}},
        {ControlKind::Spin, CDataGoto::kRecordSpin, u"", {110, 7, 120, 21}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"of:", {126, 9, 138, 19}},
        {ControlKind::Edit, CDataGoto::kCountEdit, u"", {140, 7, 179, 21}, ctl::ReadOnly},
        {ControlKind::PushButton, IDOK, u"OK", {72, 41, 122, 55}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {129, 41, 179, 55}},
    }};
    return kCDataGotoTemplate;
}

}  // namespace

CDataGoto::CDataGoto(CWnd* parent) : CDialog(CDataGotoTemplate(), parent) {}

const MessageMap& CDataGoto::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDataGoto>(CDialog::ClassMessageMap())
                                      .Control(kRecordEdit, EN_CHANGE, &CDataGoto::OnChangeRecord)
                                      .Notify(kRecordSpin, UDN_DELTAPOS, &CDataGoto::OnSpinRecord);
    return map;
}

bool CDataGoto::OnInitDialog()
{
    const bool result = CDialog::OnInitDialog();
    // Switched on after the base class has set up the controls, so the opener's initial text is
    // not corrected.
    editing_ = true;
    return result;
}

void CDataGoto::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kRecordEdit, m_recordText);
    DDX_Text(pDX, kCountEdit, m_countText);
}

void CDataGoto::OnChangeRecord()
{
    if (!editing_)
        return;
    const CString text = GetDlgItemText(kRecordEdit);
    // Text that is not numeric counts as 0 and is therefore replaced by "1" below.
    const int32_t number = IsNumericText(text, true) ? TextToInt(text) : 0;
    CString corrected;
    if (number <= 0)
        corrected = u"1";
    else if (m_clamp && static_cast<uint32_t>(number) > m_highestRecord)
        corrected = platform::Format(u"%u", m_highestRecord);
    // An empty correction means the number was in range; the typed text is then left exactly as it
    // is.
    if (corrected.empty() || corrected == text)
        return;
    // Writing the text raises another change notification, which would otherwise enter this
    // handler again.
    editing_ = false;
    SetDlgItemText(kRecordEdit, corrected);
    editing_ = true;
}

void CDataGoto::OnSpinRecord(NMHDR& header, LRESULT& result)
{
    const auto& updown = static_cast<const NMUPDOWN&>(header);
    if (CWnd* edit = GetDlgItem(kRecordEdit))
        StepSpinEditValue(*edit, updown.iDelta, 0, 0, kSpinMaximum);
    // A nonzero result stops the up-down control from making its own move, since the edit has
    // already been stepped here.
    result = 1;
}
