/*
 * Runs a modal dialog over public members that the caller fills beforehand and reads back after
 * OK. Set-up writes the members to the controls; from then on the handlers store a new value as
 * soon as it is entered and set m_Changed, which Cancel consults before closing. The thickness
 * stays a text in the user's decimal notation and is turned into quarter points here only to check
 * it. A colour takes the same path whether it comes from the well's button or as a message, so the
 * check box, the well and the CMYK value stay in step.
 */
#include "richtext/ui/CUnderlineOptions.h"


#include "colours/ColourConversions.h"
#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "model/SpinStepping.h"
#include "core/LocaleSwitches.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "richtext/ui/ColourWell.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
constexpr uint32_t kUnderlineOptionsCmykDefault = 1u << 18;  // option word 2: "CMYK Default"

// Built on the first call and shared by later dialogs. The order of the entries carries meaning:
// the radio buttons count from the one with ctl::Group, so single is 0 and double 1, and the combo
// texts stand in the order of m_LineStyle's values.
const platform::DialogTemplate& UnderlineOptionsTemplate()
{
    static const platform::DialogTemplate kUnderlineOptionsTemplate{CUnderlineOptions::IDD, u"Underline Style", {0, 0, 253, 129}, {
        {ControlKind::GroupBox, 0, u"Underline", {7, 4, 246, 104}},
        {ControlKind::Static, 0, u"Type:", {14, 17, 54, 25}},
        {ControlKind::RadioButton, CUnderlineOptions::kSingleId, u"&Single line", {58, 16, 130, 26}, ctl::Group},
        {ControlKind::RadioButton, CUnderlineOptions::kDoubleId, u"&Double lines", {140, 16, 220, 26}},
        {ControlKind::Static, 0, u"S&tyle:", {14, 33, 54, 41}},
        {ControlKind::ComboBox, CUnderlineOptions::kStyleId, u"", {58, 31, 130, 80}, ctl::DropList,
         {u"Solid", u"Broken", u"Dotted"}},
        {ControlKind::CheckBox, CUnderlineOptions::kColourId, u"&Color", {140, 32, 180, 42}},
        {ControlKind::PushButton, CUnderlineOptions::kColourWellId, u"", {184, 31, 238, 43}},
        {ControlKind::Static, 0, u"T&hickness:", {14, 51, 54, 59}},
        {ControlKind::Edit, CUnderlineOptions::kThicknessId, u"", {58, 49, 100, 61}},
        {ControlKind::Spin, CUnderlineOptions::kThicknessSpinId, u"", {100, 49, 110, 61}},
        {ControlKind::Static, CUnderlineOptions::kPointsUnitId, u"Points (1/72\")", {114, 51, 238, 59}},
        {ControlKind::Static, 0, u"D&istance:", {14, 69, 54, 77}},
        {ControlKind::Edit, CUnderlineOptions::kDistanceId, u"", {58, 67, 100, 79}},
        {ControlKind::Spin, CUnderlineOptions::kDistanceSpinId, u"", {100, 67, 110, 79}},
        {ControlKind::Static, CUnderlineOptions::kDotsUnitId, u"Dots (1/300\")", {114, 69, 238, 77}},
        {ControlKind::CheckBox, CUnderlineOptions::kNoLeadTrailId, u"No underlining of leading/trailing spaces",
         {14, 86, 238, 96}},
        {ControlKind::PushButton, IDOK, u"OK", {142, 109, 192, 123}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {196, 109, 246, 123}},
    }};
    return kUnderlineOptionsTemplate;
}

constexpr int kThinnestQuarterPoints = 1;   // 0.25 point
constexpr int kThickestQuarterPoints = 56;  // 14 points

// The result can go back into the thickness edit, so it is spelled with the separator
// QuarterPoints accepts.
CString HalfPointText()
{
    return DecimalCharacter() == u'.' ? CString(u"0.5") : CString(u"0,5");
}

}  // namespace

CUnderlineOptions::CUnderlineOptions(CWnd* parent) : CDialog(UnderlineOptionsTemplate(), parent)
{
    m_Thickness = CString(u"1") + DecimalCharacter() + u"0";
    if (const Workspace* frame = GetWorkspace())
        m_CmykFlag = (frame->m_Preferences.OptionWords[2] & kUnderlineOptionsCmykDefault) != 0;
}

std::optional<int> CUnderlineOptions::QuarterPoints(const CString& text)
{
    // Points with at most two decimals, as hundredths.
    int hundredths = 0;
    // -1 means no decimal character has been met yet; from 0 on it counts the decimals taken, and
    // a second separator is refused.
    int decimals = -1;
    bool digits = false;
    for (const char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            digits = true;
            // Further decimals are dropped, not rounded: 1.239 is read as 1.23.
            if (decimals >= 2)
                continue;
            hundredths = hundredths * 10 + (c - u'0');
            if (decimals >= 0)
                ++decimals;
            // Checked after each digit taken, so a long number cannot overflow the int, neither
            // here nor when it is scaled by up to 100 below.
            if (hundredths > 1000000)
                return std::nullopt;
        } else if (c == DecimalCharacter() && decimals < 0) {
            decimals = 0;
        } else if (c != u' ') {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    // Pads to hundredths: 1.5 arrives as 15 with one decimal and becomes 150, which gives 6
    // quarter points; 1.3 becomes 130 and gives 5, the remainder being dropped.
    for (int d = std::max(decimals, 0); d < 2; ++d)
        hundredths *= 10;
    return hundredths / 25;
}

const MessageMap& CUnderlineOptions::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CUnderlineOptions>(CDialog::ClassMessageMap())
                                      .Message(kColourChosen, &CUnderlineOptions::OnUnderlineColor)
                                      .Command(kColourWellId, &CUnderlineOptions::OnColourWell)
                                      .Command(kSingleId, &CUnderlineOptions::OnSingleLine)
                                      .Command(kDoubleId, &CUnderlineOptions::OnDoubleLines)
                                      .Command(kColourId, &CUnderlineOptions::OnColorCheck)
                                      .Command(kNoLeadTrailId, &CUnderlineOptions::OnNoLeadTrail)
                                      .Control(kStyleId, CBN_SELCHANGE, &CUnderlineOptions::OnSelchangeStyle)
                                      .Notify(kDistanceSpinId, UDN_DELTAPOS, &CUnderlineOptions::OnDeltaDistance)
                                      .Notify(kThicknessSpinId, UDN_DELTAPOS, &CUnderlineOptions::OnDeltaThickness)
                                      .Control(kThicknessId, EN_CHANGE, &CUnderlineOptions::OnChangeThickness)
                                      .Control(kDistanceId, EN_CHANGE, &CUnderlineOptions::OnChangeDistance);
    return map;
}

void CUnderlineOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, kSingleId, m_Type);
    DDX_CBIndex(pDX, kStyleId, m_LineStyle);
    DDX_Text(pDX, kDistanceId, m_Distance);
    // Exchanged as text, unlike the distance, so the user's own spelling is kept.
    DDX_Text(pDX, kThicknessId, m_Thickness);
    DDX_Check(pDX, kColourId, m_ColourFlag);
    DDX_Check(pDX, kNoLeadTrailId, m_NoLeadTrail);
}

bool CUnderlineOptions::OnInitDialog()
{
    // Done before the base class set-up, which puts the members into the controls: with the check
    // box hidden the user could not clear the option, so it has to be off.
    if (!m_ShowLeadTrail)
        m_NoLeadTrail = 0;
    lastThickness_ = m_Thickness;
    CDialog::OnInitDialog();
    colourButton_.SubclassDlgItem(kColourWellId, this);
    colourButton_.SetColor(m_Colour);
    // Without a workspace (a dialog built alone) the labels stay in inches.
    if (const Workspace* frame = GetWorkspace(); frame && frame->m_Preferences.FormUnit() == 1) {
        SetDlgItemText(kDotsUnitId, u"Dots (0,0847mm)");
        SetDlgItemText(kPointsUnitId, u"Points (0,353mm)");
    }
    GetDlgItem(kColourWellId)->EnableWindow(m_ColourFlag != 0);
    if (!m_ShowLeadTrail)
        GetDlgItem(kNoLeadTrailId)->ShowWindow(SW_HIDE);
    // Set last: filling the edits above raises EN_CHANGE, and the change handlers must not take
    // that for typing by the user.
    initialised_ = true;
    return true;
}

void CUnderlineOptions::OnSingleLine()
{
    m_Type = 0;
    m_Changed = true;
}

void CUnderlineOptions::OnDoubleLines()
{
    m_Type = 1;
    m_Changed = true;
}

void CUnderlineOptions::OnSelchangeStyle()
{
    const int at = GetDlgItemAs<CComboBox>(kStyleId)->GetCurSel();
    // Neither an empty selection (-1) nor picking the current entry again counts as a change.
    if (at >= 0 && at != m_LineStyle) {
        m_LineStyle = at;
        m_Changed = true;
    }
}

void CUnderlineOptions::OnChangeThickness()
{
    if (!initialised_ || settingThickness_)
        return;
    CString text = GetDlgItemText(kThicknessId);
    const auto quarters = QuarterPoints(text);
    if (!quarters) {
        ReportInvalidNumber(text);
    } else if (*quarters < kThinnestQuarterPoints || *quarters > kThickestQuarterPoints) {
        const CString message = platform::FormatRuntime(platform::LoadString(61242), text, HalfPointText(),
                                                        CString(u"14"));
        platform::ShowMessageBox(message, u"", MB_OK | MB_ICONSTOP);
        // An entry that is too large becomes 14: 20 is 80 quarter points, above the 56 allowed.
        text = *quarters > kThickestQuarterPoints ? CString(u"14") : HalfPointText();
        // SetDlgItemText raises EN_CHANGE at once, which enters this handler again; the flag makes
        // that inner call return.
        settingThickness_ = true;
        SetDlgItemText(kThicknessId, text);
        settingThickness_ = false;
    }
    if (text != lastThickness_)
        m_Changed = true;
    lastThickness_ = text;
    m_Thickness = text;
}

void CUnderlineOptions::OnChangeDistance()
{
    if (!initialised_)
        return;
    const CString text = GetDlgItemText(kDistanceId);
    if (!IsNumericText(text, false))
        ReportInvalidNumber(text);
    const int value = TextToInt(text);
    if (value != m_Distance) {
        m_Distance = value;
        m_Changed = true;
    }
}

void CUnderlineOptions::OnDeltaDistance(NMHDR& header, LRESULT& result)
{
    StepSpinEditValue(*GetDlgItem(kDistanceId), static_cast<NMUPDOWN&>(header).iDelta, 1, 0, 0x7FFF);
    // A nonzero result tells the up-down control not to move its own position, as the edit is
    // stepped here instead.
    result = 1;
}

void CUnderlineOptions::OnDeltaThickness(NMHDR& header, LRESULT& result)
{
    StepSpinEditValue(*GetDlgItem(kThicknessId), static_cast<NMUPDOWN&>(header).iDelta, 19, 0, 0x7FFF);
    result = 1;
}

void CUnderlineOptions::OnColorCheck()
{
    // The member is flipped rather than read from the box, so the two must agree before each
    // click; set-up and OnUnderlineColor see to that.
    m_ColourFlag = !m_ColourFlag;
    GetDlgItem(kColourWellId)->EnableWindow(m_ColourFlag != 0);
    m_Changed = true;
}

void CUnderlineOptions::OnColourWell()
{
    if (const std::optional<uint32_t> colour = PickWellColour(this, m_Colour))
        OnUnderlineColor(0, static_cast<LPARAM>(*colour));
}

LRESULT CUnderlineOptions::OnUnderlineColor(WPARAM, LPARAM colour)
{
    m_Colour = static_cast<uint32_t>(colour);
    colourButton_.SetColor(m_Colour);
    // m_Cmyk is refreshed only for a CMYK form; otherwise it keeps the value it had.
    if (m_CmykFlag)
        m_Cmyk = RgbToCmyk(m_Colour);
    // Choosing a colour also turns the colour option on. SetCheck sends no click, so OnColorCheck
    // does not run and flip the flag back.
    if (!m_ColourFlag) {
        m_ColourFlag = 1;
        GetDlgItemAs<CButton>(kColourId)->SetCheck(BST_CHECKED);
        GetDlgItem(kColourWellId)->EnableWindow(true);
    }
    m_Changed = true;
    return 0;
}

void CUnderlineOptions::OnNoLeadTrail()
{
    m_NoLeadTrail = !m_NoLeadTrail;
    m_Changed = true;
}

void CUnderlineOptions::OnCancel()
{
    // Only Yes closes a changed dialog. The handlers have already written to the members, so after
    // Cancel these can hold new values and the caller must go by the result of DoModal.
    if (m_Changed && platform::ShowMessageBox(platform::LoadString(33216), u"", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CDialog::OnCancel();
}
