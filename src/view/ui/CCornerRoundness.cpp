// The corner roundness dialog: presets and the typed distance follow each
// other.

#include "view/ui/CCornerRoundness.h"

#include <algorithm>
#include <cstdlib>

#include "model/MeasurementTexts.h"
#include "model/SpinStepping.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "units/Length.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

// The kind ParseMeasurement checks a corner distance as.
constexpr int kCCornerRoundnessParseKind = 27;
// Spin steps: metric and inch field kinds, and the limits.
constexpr int kCCornerRoundnessSpinMetric = 14;
// Spin kind passed to StepSpinEditValue when m_Metric is false; the metric kind above is used
// otherwise.
constexpr int kCCornerRoundnessSpinInch = 2;
constexpr int32_t kCCornerRoundnessSpinMax = 32767;
// Dots of the Small, Medium and Large presets.
constexpr int32_t kCCornerRoundnessSmall = 12;
constexpr int32_t kCCornerRoundnessMedium = 25;
constexpr int32_t kCCornerRoundnessLarge = 37;

const platform::DialogTemplate& CCornerRoundnessTemplate()
{
    // The combo strings stand in the order of enum Preset, because the list index is used directly
    // as the preset value.
    static const platform::DialogTemplate kCCornerRoundnessTemplate{
        CCornerRoundness::IDD, u"Roundness of corner", {0, 0, 186, 82}, {
        {ControlKind::GroupBox, 0, u"Distance from corner where rounding starts", {7, 7, 179, 52}},
        {ControlKind::ComboBox, CCornerRoundness::kPresetId, u"", {16, 22, 80, 50}, ctl::DropList,
         {u"Custom", u"Small", u"Medium", u"Large", u"Half", u"Max", u"None"}},
        {ControlKind::Edit, CCornerRoundness::kDistanceId, u"", {90, 22, 150, 36}},
        {ControlKind::Spin, CCornerRoundness::kDistanceSpinId, u"", {150, 22, 160, 36}, ctl::AutoBuddy},
        {ControlKind::Static, CCornerRoundness::kMetricNoteId, u"Measured in MM.", {90, 39, 170, 49}, ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"OK", {70, 60, 120, 74}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {129, 60, 179, 74}},
    }};
    return kCCornerRoundnessTemplate;
}

}  // namespace

CCornerRoundness::CCornerRoundness(CDravikDoc* document, CWnd* parent)
    : CDialog(CCornerRoundnessTemplate(), parent), m_Document(document)
{
}

const MessageMap& CCornerRoundness::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CCornerRoundness>(CDialog::ClassMessageMap())
        .Control(kPresetId, CBN_SELCHANGE, &CCornerRoundness::OnSelectPreset)
        .Control(kDistanceId, EN_CHANGE, &CCornerRoundness::OnChangeDistance)
        .Notify(kDistanceSpinId, UDN_DELTAPOS, &CCornerRoundness::OnSpinDistance);
    return map;
}

void CCornerRoundness::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kDistanceId, m_DistanceText);
    DDX_CBIndex(pDX, kPresetId, m_Preset);
}

// A distance of 36 dots gives Large, since 37 lies within 35 to 37, while 34 does not. The fixed
// sizes are tested first: with half the smaller side at 26, a distance of 26 shows Medium. Half is
// never returned, because it stands for the same distance as Max.
int32_t CCornerRoundness::SelectPreset(int32_t d)
{
    const auto near = [d](int32_t wanted) { return wanted >= d - 1 && wanted <= d + 1; };
    const int32_t half = std::min(m_Width, m_Height) / 2;
    if (near(kCCornerRoundnessSmall))
        m_Preset = Small;
    else if (near(kCCornerRoundnessMedium))
        m_Preset = Medium;
    else if (near(kCCornerRoundnessLarge))
        m_Preset = Large;
    else if (near(half))
        m_Preset = Max;
    else
        m_Preset = d == 0 ? None : Custom;
    return m_Preset;
}

// Parses the text in m_Unit and rounds the way through milli-dots to dots. Without a document
// there is nothing to parse with, and the result is 0.
int32_t CCornerRoundness::TextToDots(const CString& text)
{
    if (!m_Document)
        return 0;
    return MilliDotsToDots(ParseMeasurement(*m_Document, text, m_Unit, kCCornerRoundnessParseKind, 0));
}

// The reverse of SelectPreset. Sides of 101 and 60 dots give 30 for both Half and Max; None and an
// index outside the list, such as -1, give 0.
int32_t CCornerRoundness::PresetDistance(int32_t preset)
{
    switch (preset) {
    case Custom: return TextToDots(GetDlgItemText(kDistanceId));
    case Small: return kCCornerRoundnessSmall;
    case Medium: return kCCornerRoundnessMedium;
    case Large: return kCCornerRoundnessLarge;
    case Half:
    case Max: return std::min(m_Width, m_Height) / 2;
    default: return 0;
    }
}

bool CCornerRoundness::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* note = GetDlgItem(kMetricNoteId))
        note->ShowWindow(m_Metric ? SW_SHOW : SW_HIDE);
    // m_Preset still holds the caller's dots here, and SelectPreset replaces them with the index.
    // A second run would take that index for a distance.
    if (auto* combo = GetDlgItemAs<CComboBox>(kPresetId))
        combo->SetCurSel(SelectPreset(m_Preset));
    // Set last, so that change notices sent while the controls are being filled are ignored.
    m_Ready = true;
    return true;
}

// The picked index is kept as it is: Half stays Half, although typing the same distance would show
// Max. Picking Custom parses the typed text and writes it back in the standard format.
void CCornerRoundness::OnSelectPreset()
{
    auto* combo = GetDlgItemAs<CComboBox>(kPresetId);
    if (!m_Ready || !combo || !m_Document)
        return;
    m_Preset = combo->GetCurSel();
    const int32_t dots = PresetDistance(m_Preset);
    m_DistanceText = FormatMeasurement(*m_Document, Length::FromDots(dots).MilliDots(), m_Unit, 0, false, false);
    // The edit's own change notice must not move the preset again.
    m_Ready = false;
    SetDlgItemText(kDistanceId, m_DistanceText);
    m_Ready = true;
}

void CCornerRoundness::OnChangeDistance()
{
    if (!m_Ready)
        return;
    const CString text = GetDlgItemText(kDistanceId);
    // An emptied field keeps the last text and preset, so the list does not jump while the user
    // retypes. Equal text means the value was already handled.
    if (text.empty() || text == m_DistanceText)
        return;
    m_DistanceText = text;
    const int32_t preset = SelectPreset(TextToDots(text));
    if (auto* combo = GetDlgItemAs<CComboBox>(kPresetId))
        combo->SetCurSel(preset);
}

void CCornerRoundness::OnSpinDistance(NMHDR& header, LRESULT& result)
{
    if (CWnd* edit = GetDlgItem(kDistanceId))
        StepSpinEditValue(*edit, static_cast<NMUPDOWN&>(header).iDelta,
                          m_Metric ? kCCornerRoundnessSpinMetric : kCCornerRoundnessSpinInch, 0,
                          kCCornerRoundnessSpinMax);
    // If the edit's own notice has already handled the new text, this call finds it equal to
    // m_DistanceText and returns.
    OnChangeDistance();
    // A nonzero result keeps the spin control from changing its own position, since the edit text
    // holds the value.
    result = 1;
}
