/*
 * Shows four margin texts and an optional read-only bleed text, and copies typed margins into the
 * members as they change. The caller fills the texts before the dialog opens and reads them
 * afterwards; no unit is converted here. Change messages are ignored until handlers_ is set at the
 * end of the start-up.
 */
#include "imposition/ui/CMarginSettings.h"

#include "core/NumberTexts.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"

namespace {

using MS = CMarginSettings;
using platform::ControlKind;
namespace ctl = platform::ctl;

// The bleed label and box start hidden, so a job without bleed shows no empty field.
platform::DialogTemplate MarginSettingsTemplate()
{
    return {MS::IDD, u"Page Margins", {0, 0, 200, 130}, {
        {ControlKind::Static, 0, u"Top:", {7, 9, 50, 19}},
        {ControlKind::Edit, MS::kTop, u"", {55, 7, 110, 19}},
        {ControlKind::Spin, 0, u"", {110, 7, 120, 19}},
        {ControlKind::Static, 0, u"Bottom:", {7, 27, 50, 37}},
        {ControlKind::Edit, MS::kBottom, u"", {55, 25, 110, 37}},
        {ControlKind::Spin, 0, u"", {110, 25, 120, 37}},
        {ControlKind::Static, 0, u"Left:", {7, 45, 50, 55}},
        {ControlKind::Edit, MS::kLeft, u"", {55, 43, 110, 55}},
        {ControlKind::Spin, 0, u"", {110, 43, 120, 55}},
        {ControlKind::Static, 0, u"Right:", {7, 63, 50, 73}},
        {ControlKind::Edit, MS::kRight, u"", {55, 61, 110, 73}},
        {ControlKind::Spin, 0, u"", {110, 61, 120, 73}},
        {ControlKind::Static, MS::kBleedLabel, u"Bleed:", {7, 81, 50, 91}, ctl::Hidden},
        {ControlKind::Edit, MS::kBleed, u"", {55, 79, 110, 91}, ctl::ReadOnly | ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"OK", {80, 105, 130, 119}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {140, 105, 190, 119}},
    }};
}

}  // namespace

CMarginSettings::CMarginSettings(CWnd* parent) : CDialog(MarginSettingsTemplate(), parent) {}

const MessageMap& CMarginSettings::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<MS>(CDialog::ClassMessageMap())
        .Control(kTop, EN_CHANGE, &MS::OnTop)
        .Control(kBottom, EN_CHANGE, &MS::OnBottom)
        .Control(kLeft, EN_CHANGE, &MS::OnLeft)
        .Control(kRight, EN_CHANGE, &MS::OnRight);
    return map;
}

void CMarginSettings::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTop, Top);
    DDX_Text(pDX, kBottom, Bottom);
    DDX_Text(pDX, kLeft, Left);
    DDX_Text(pDX, kRight, Right);
    DDX_Text(pDX, kBleed, Bleed);
}

bool CMarginSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    // An empty text means there is no bleed to show.
    if (!Bleed.empty()) {
        GetDlgItem(kBleedLabel)->ShowWindow(SW_SHOW);
        GetDlgItem(kBleed)->ShowWindow(SW_SHOW);
    }
    // Set last, because filling the edit boxes at start-up raises the same change messages as
    // typing does.
    handlers_ = true;
    return true;
}

void CMarginSettings::TakeNumber(UINT id, CString& value)
{
    if (!handlers_)
        return;
    const CString text = GetDlgItemText(id);
    // While a number is being retyped the box may be empty for a moment; the member then keeps its
    // previous number until the text is numeric again.
    if (IsNumericText(text, false))
        value = text;
}
