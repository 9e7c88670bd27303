/*
 * Runs the paragraph spacing dialog on public members that the caller fills first and reads
 * afterwards. Initialisation copies the members into the controls and builds an alignment list
 * that depends on the text's rotation and on the document. From then on the handlers keep the
 * chosen alignment, the spacing mode and the before and after texts in step with the controls.
 * m_Initialized holds those handlers back until the controls are filled, so set-up does not
 * overwrite the caller's values.
 */
#include "view/ui/CLineSpacingOptions.h"

#include "model/MeasurementTexts.h"
#include "model/SpinStepping.h"
#include "units/value_unit.h"
#include "core/LocaleSwitches.h"
#include "model/OrvexDoc_struct.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using D = CLineSpacingOptions;

// Built once, on the first call, and shared by later dialogs. Each spin is listed straight after
// its edit because an auto-buddy spin attaches itself to the control before it; moving one would
// make it drive another box. The line spacing texts must keep the order of the SpacingMode values,
// since the list index is used as the mode.
const platform::DialogTemplate& LineSpacingOptionsTemplate()
{
    static const platform::DialogTemplate kLineSpacingOptionsTemplate{D::IDD, u"Indents and Spacing", {0, 0, 232, 170}, {
        {ControlKind::GroupBox, 0, u"General", {7, 7, 225, 36}},
        {ControlKind::Static, 0, u"Ali&gnment:", {14, 19, 60, 29}},
        {ControlKind::ComboBox, D::kAlignmentCombo, u"", {64, 17, 150, 30}, ctl::DropList},
        {ControlKind::GroupBox, 0, u"Indentation", {7, 40, 225, 69}},
        {ControlKind::Static, 0, u"Befo&re text:", {14, 52, 60, 62}},
        {ControlKind::Edit, D::kIndentEdit, u"", {64, 50, 110, 63}},
        {ControlKind::Spin, D::kIndentSpin, u"", {110, 50, 118, 63}, ctl::AutoBuddy},
        {ControlKind::GroupBox, 0, u"Spacing", {7, 73, 225, 142}},
        {ControlKind::Static, 0, u"Before:", {14, 85, 60, 95}},
        {ControlKind::Edit, D::kBeforeEdit, u"", {64, 83, 110, 96}},
        {ControlKind::Spin, D::kBeforeSpin, u"", {110, 83, 118, 96}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"After:", {14, 102, 60, 112}},
        {ControlKind::Edit, D::kAfterEdit, u"", {64, 100, 110, 113}},
        {ControlKind::Spin, D::kAfterSpin, u"", {110, 100, 118, 113}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"Line Spacing:", {14, 119, 60, 129}},
        {ControlKind::ComboBox, D::kSpacingCombo, u"", {64, 117, 130, 130}, ctl::DropList,
         {u"Single", u"1.5 lines", u"Double", u"Exactly", u"Multiple"}},
        {ControlKind::Static, 0, u"At", {136, 119, 148, 129}},
        {ControlKind::Edit, D::kAtEdit, u"", {150, 117, 200, 130}},
        {ControlKind::Spin, D::kAtSpin, u"", {200, 117, 208, 130}, ctl::AutoBuddy},
        {ControlKind::Edit, D::kDecimalEdit, u"", {0, 0, 10, 10}, ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"OK", {118, 149, 168, 163}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {175, 149, 225, 163}},
    }};
    return kLineSpacingOptionsTemplate;
}

constexpr int kLineSpacingSpinFieldKind = 10;
constexpr int32_t kLineSpacingSpinMaximum = 32767;

// Pairs a list text with its alignment number. The number stays the same while the row it lands on
// changes with the list, so the two must not be mixed up.
struct LineSpacingAlignmentRow {
    const char16_t* text;
    int entry;
};

}  // namespace

CLineSpacingOptions::CLineSpacingOptions(CWnd* parent) : CDialog(LineSpacingOptionsTemplate(), parent)
{
    // -1 means that an alignment has no row. The zeros from the member's own initialiser would
    // point at the first row instead.
    m_RowOfEntry.fill(-1);
}

const MessageMap& CLineSpacingOptions::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CLineSpacingOptions>(CDialog::ClassMessageMap())
                                      .Control(kAlignmentCombo, CBN_SELCHANGE, &D::OnAlignmentChange)
                                      .Control(kSpacingCombo, CBN_SELCHANGE, &D::OnSpacingChange)
                                      .Control(kBeforeEdit, EN_CHANGE, &D::OnBeforeChange)
                                      .Control(kAfterEdit, EN_CHANGE, &D::OnAfterChange)
                                      .Notify(kBeforeSpin, UDN_DELTAPOS, &D::OnBeforeSpin)
                                      .Notify(kAfterSpin, UDN_DELTAPOS, &D::OnAfterSpin);
    return map;
}

// The alignment is left out because its row number is not its value; OnAlignmentChange tracks it
// instead. The spacing mode can go by index because its list is fixed.
void CLineSpacingOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIndentEdit, m_Indent);
    DDX_Text(pDX, kBeforeEdit, m_SpaceBefore);
    DDX_Text(pDX, kAfterEdit, m_SpaceAfter);
    DDX_CBIndex(pDX, kSpacingCombo, m_SpacingMode);
    DDX_Text(pDX, kAtEdit, m_At);
    DDX_Text(pDX, kDecimalEdit, m_Decimal);
}

bool CLineSpacingOptions::OnInitDialog()
{
    // Set before the base call, so that the hidden decimal field has its character when the
    // members are copied to the controls.
    m_Decimal = CString(1, DecimalCharacter());
    CDialog::OnInitDialog();
    // The At box is open only for Exactly and Multiple; the other modes derive their height from
    // the single height.
    const bool fixedSpacing = m_SpacingMode == Single || m_SpacingMode == OneAndAHalf || m_SpacingMode == Double;
    GetDlgItem(kAtEdit)->EnableWindow(!fixedSpacing);
    GetDlgItem(kIndentEdit)->EnableWindow(!m_Indent.empty());
    FillAlignmentList();
    // Set last, so that change messages caused by filling the controls are ignored.
    m_Initialized = true;
    return true;
}

// Rebuilds the list and the map from alignment number to row. With m_PositionInBox 5 and a single
// choice, upright text gets column 5 % 3 = 2, Right, plus Justified, so alignment 2 sits in row 0
// and 3 in row 1. Turned text gets row 5 / 3 = 1, Center, alone.
void CLineSpacingOptions::FillAlignmentList()
{
    auto* combo = GetDlgItemAs<CComboBox>(kAlignmentCombo);
    combo->ResetContent();
    m_RowOfEntry.fill(-1);
    const bool upright = m_Rotation == 0 || m_Rotation == 2;
    const bool single = m_Document && m_Document->Fonts.printerFamily == 2 && m_Attached;
    // A position outside 0-8 counts as 0, which keeps both table lookups in range.
    const int position = m_PositionInBox >= 0 && m_PositionInBox <= 8 ? m_PositionInBox : 0;
    std::vector<LineSpacingAlignmentRow> rows;
    if (upright) {
        static constexpr const char16_t* kColumns[] = {u"Left", u"Center", u"Right"};
        if (single)
            rows = {{kColumns[position % 3], position % 3}, {u"Justified", 3}};
        else
            rows = {{u"Left", 0}, {u"Center", 1}, {u"Right", 2}, {u"Justified", 3}};
    } else {
        static constexpr const char16_t* kRows[] = {u"Top", u"Center", u"Bottom"};
        if (single)
            rows = {{kRows[position / 3], position / 3}};
        else if (m_LongList)
            rows = {{u"Top", 0}, {u"Center", 1}, {u"Bottom", 2}, {u"Balanced", 3}, {u"Tate", 4}};
        else
            rows = {{u"Top", 0}, {u"Center", 1}, {u"Bottom", 2}, {u"Justified", 3}};
    }
    for (const LineSpacingAlignmentRow& row : rows) {
        const int index = combo->AddString(row.text);
        combo->SetItemData(index, static_cast<DWORD_PTR>(row.entry));
        m_RowOfEntry[static_cast<size_t>(row.entry)] = index;
    }
    // An alignment that this list does not offer maps to -1, which clears the selection and leaves
    // m_AlignmentEntry as it was.
    if (m_AlignmentEntry >= 0 && m_AlignmentEntry < static_cast<int>(m_RowOfEntry.size()))
        combo->SetCurSel(m_RowOfEntry[static_cast<size_t>(m_AlignmentEntry)]);
}

void CLineSpacingOptions::OnAlignmentChange()
{
    if (!m_Initialized)
        return;
    const auto* combo = GetDlgItemAs<CComboBox>(kAlignmentCombo);
    // The row is negative when nothing is selected, and the previous alignment then stays.
    const int row = combo->GetCurSel();
    if (row >= 0)
        m_AlignmentEntry = static_cast<int>(combo->GetItemData(row));
}

uint32_t CLineSpacingOptions::ShownUnit() const
{
    // The form unit's list order: inches, centimetres, dots, lines per inch, points.
    static constexpr uint32_t kUnits[] = {UnitInch, UnitCentimetre, UnitPrinterDot, UnitLinesPerInch, UnitPoint};
    // Values below 5 are list positions, so 1 becomes UnitCentimetre. Larger values are passed on
    // as unit codes already.
    return m_FormUnit < 5 ? kUnits[m_FormUnit] : m_FormUnit;
}

// Fills the At box to suit the new mode. A single height of 12000 gives 12000 * 3 / 2 = 18000 for
// 1.5 lines and 24000 for Double, each then formatted in the shown unit. Without a document or a
// single height there is nothing to compute from, and the mode stays unchanged.
void CLineSpacingOptions::OnSpacingChange()
{
    if (!m_Initialized || m_SingleHeight == 0 || !m_Document)
        return;
    const int previous = m_SpacingMode;
    int mode = GetDlgItemAs<CComboBox>(kSpacingCombo)->GetCurSel();
    const auto shown = [this](int32_t value) { return FormatMeasurement(*m_Document, value, ShownUnit(), 1, true, false); };
    CWnd* at = GetDlgItem(kAtEdit);
    switch (mode) {
    case OneAndAHalf:
        SetDlgItemText(kAtEdit, shown(m_SingleHeight * 3 / 2));
        at->EnableWindow(false);
        break;
    case Double:
        SetDlgItemText(kAtEdit, shown(m_SingleHeight * 2));
        at->EnableWindow(false);
        break;
    case Exactly:
        at->EnableWindow(true);
        // Choosing Exactly again keeps the height the user typed; coming from another mode starts
        // it at the single height.
        if (previous != Exactly)
            SetDlgItemText(kAtEdit, shown(m_SingleHeight));
        break;
    case Multiple:
        at->EnableWindow(true);
        // Multiple takes a plain factor and not a height, so no unit formatting is applied.
        SetDlgItemText(kAtEdit, u"1");
        break;
    // Also catches an empty selection, which is turned into Single so that m_SpacingMode holds a
    // listed mode.
    default:
        mode = Single;
        SetDlgItemText(kAtEdit, shown(m_SingleHeight));
        at->EnableWindow(false);
        break;
    }
    m_SpacingMode = mode;
    m_At = GetDlgItemText(kAtEdit);
    InvalidateRect(nullptr);
}

void CLineSpacingOptions::OnBeforeChange()
{
    if (m_Initialized)
        m_SpaceBefore = GetDlgItemText(kBeforeEdit);
}

void CLineSpacingOptions::OnAfterChange()
{
    if (m_Initialized)
        m_SpaceAfter = GetDlgItemText(kAfterEdit);
}

// Steps the text of the edit within 0 to 32767. The cast holds because UDN_DELTAPOS delivers an
// NMUPDOWN, whose first part is the header.
void CLineSpacingOptions::OnBeforeSpin(NMHDR& header, LRESULT& result)
{
    if (CWnd* edit = GetDlgItem(kBeforeEdit); edit && m_Initialized)
        StepSpinEditValue(*edit, static_cast<NMUPDOWN&>(header).iDelta, kLineSpacingSpinFieldKind, 0,
                          kLineSpacingSpinMaximum);
    // A non-zero result stops the spin control from changing its own position, so the edit's text
    // remains the only value.
    result = 1;
}

void CLineSpacingOptions::OnAfterSpin(NMHDR& header, LRESULT& result)
{
    if (CWnd* edit = GetDlgItem(kAfterEdit); edit && m_Initialized)
        StepSpinEditValue(*edit, static_cast<NMUPDOWN&>(header).iDelta, kLineSpacingSpinFieldKind, 0,
                          kLineSpacingSpinMaximum);
    result = 1;
}
