/*
 * Runs the modal paragraph-settings dialog, with the line distance as its central piece of state.
 * That distance lives in three linked forms: the named spacing in the line combo, the text in the
 * custom edit and the code in m_LineSpacing. Choosing a name rewrites the text, and typed text is
 * parsed and classified back into a code that reselects the name. Typed distances and column
 * widths wait for a timer, a loss of focus or a button press before they are processed. The
 * handlers share quiet_ and initialised_, which keep the dialog's own writes from being taken for
 * typing, and m_Changed, which decides whether Cancel asks first.
 */
#include "richtext/ui/CTextSpacing.h"

#include <array>

#include "model/MeasurementBounds.h"
#include "model/MeasurementTexts.h"
#include "core/NumberReports.h"
#include "core/NumberTextChecks.h"
#include "core/NumberTexts.h"
#include "model/SpinStepping.h"
#include "core/LocaleSwitches.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "richtext/LineSpacing.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

// Builds the layout once, on the first call, and hands out the same object afterwards. The order
// of the combo entries matters: the selected index is used directly as the alignment value, and as
// the subscript into the unit and spacing tables below.
const platform::DialogTemplate& TextSpacingTemplate()
{
    static const platform::DialogTemplate kTextSpacingTemplate{CTextSpacing::IDD, u"Text Paragraph Settings", {0, 0, 293, 197}, {
        {ControlKind::GroupBox, 0, u"Alignment", {7, 4, 143, 82}},
        {ControlKind::ComboBox, CTextSpacing::kAlignmentId, u"", {14, 16, 90, 80}, ctl::DropList,
         {u"Left", u"Center", u"Right", u"Justified"}},
        {ControlKind::Edit, CTextSpacing::kDecimalCharId, u"", {96, 16, 112, 28}, ctl::Hidden},
        {ControlKind::CheckBox, CTextSpacing::kLastLineJustifiedId, u"Last L&ine Justified", {14, 32, 136, 42}},
        {ControlKind::CheckBox, CTextSpacing::kRightToLeftId, u"Right to Left Direction", {14, 44, 136, 54}, ctl::Hidden},
        {ControlKind::Static, 0, u"Interword Spacing:", {14, 58, 80, 66}},
        {ControlKind::Edit, CTextSpacing::kInterwordId, u"", {80, 56, 108, 68}},
        {ControlKind::Spin, CTextSpacing::kInterwordSpinId, u"", {108, 56, 116, 68}},
        {ControlKind::Static, 0, u"% (for Justified alignment)", {14, 70, 136, 78}},
        {ControlKind::GroupBox, 0, u"Column Width", {150, 4, 286, 40}},
        {ControlKind::CheckBox, CTextSpacing::kActiveColumnWidthId, u"Active Column Width", {157, 14, 280, 24}},
        {ControlKind::Edit, CTextSpacing::kColumnWidthId, u"", {157, 25, 210, 37}},
        {ControlKind::Spin, CTextSpacing::kColumnWidthSpinId, u"", {210, 25, 218, 37}},
        {ControlKind::GroupBox, 0, u"Margin", {150, 42, 286, 62}},
        {ControlKind::ComboBox, CTextSpacing::kMarginId, u"", {157, 49, 240, 90}, ctl::DropList, {u"Square", u"Rounded"}},
        {ControlKind::GroupBox, 0, u"Paragraph Indentation", {150, 64, 286, 82}},
        {ControlKind::Edit, CTextSpacing::kIndentId, u"", {157, 68, 210, 80}},
        {ControlKind::Spin, CTextSpacing::kIndentSpinId, u"", {210, 68, 218, 80}},
        {ControlKind::GroupBox, 0, u"Vertical Spacing", {7, 86, 286, 172}},
        {ControlKind::Static, 0, u"&Line:", {14, 100, 60, 108}},
        {ControlKind::ComboBox, CTextSpacing::kLineId, u"", {62, 98, 140, 160}, ctl::DropList,
         {u"Single", u"1.5 Lines", u"Double", u"2.5 Lines", u"Triple", u"Custom"}},
        {ControlKind::Static, 0, u"Cu&stom Line:", {14, 118, 60, 126}},
        {ControlKind::Edit, CTextSpacing::kCustomLineId, u"", {62, 116, 120, 128}},
        {ControlKind::Spin, CTextSpacing::kCustomLineSpinId, u"", {120, 116, 128, 128}},
        {ControlKind::Static, 0, u"Spacing Unit:", {14, 136, 60, 144}},
        {ControlKind::ComboBox, CTextSpacing::kSpacingUnitId, u"", {62, 134, 140, 200}, ctl::DropList,
         {u"Inch", u"Millimeters", u"Dots", u"LPI", u"Points"}},
        {ControlKind::Static, 0, u"&Before:", {150, 100, 190, 108}},
        {ControlKind::Edit, CTextSpacing::kBeforeId, u"", {192, 98, 250, 110}},
        {ControlKind::Spin, CTextSpacing::kBeforeSpinId, u"", {250, 98, 258, 110}},
        {ControlKind::Static, 0, u"&After:", {150, 118, 190, 126}},
        {ControlKind::Edit, CTextSpacing::kAfterId, u"", {192, 116, 250, 128}},
        {ControlKind::Spin, CTextSpacing::kAfterSpinId, u"", {250, 116, 258, 128}},
        {ControlKind::PushButton, IDOK, u"OK", {182, 177, 232, 191}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {236, 177, 286, 191}},
    }};
    return kTextSpacingTemplate;
}

// Maps an index of the spacing-unit combo to its unit code, so the order must match the combo
// entries. Index and code part after the third entry: LPI is index 3 but code 5, and Points is
// index 4 but code 6.
constexpr std::array<int, 5> kTextSpacingUnitCodes{UnitInch, UnitCentimetre, UnitPrinterDot, UnitLinesPerInch,
                                                   UnitPoint};

// The custom line distance a named spacing gives, in halves of the base height.
constexpr std::array<int, 5> kTextSpacingHalves{2, 3, 4, 5, 6};
// Maps an index of the line combo to the code kept in m_LineSpacing. The two agree up to Double
// (2); after that 2.5 Lines is index 3 but code 5, Triple is index 4 but code 6, and Custom is
// index 5 but code 7. An index must therefore not be stored as a code while the dialog runs.
constexpr std::array<int, 6> kTextSpacingCodes{0, 1, 2, 5, 6, 7};

}  // namespace

// Without a workspace the line unit falls back to inches, so the dialog can still be constructed.
// The decimal character starts as the one DecimalCharacter reports, and a caller can replace it
// before the dialog opens.
CTextSpacing::CTextSpacing(OrvexDoc_struct* doc, CWnd* parent)
    : CDialog(TextSpacingTemplate(), parent), doc_(doc)
{
    const Workspace* workspace = GetWorkspace();
    m_LineUnit = workspace ? static_cast<int>(workspace->m_Preferences.FormUnit()) : static_cast<int>(UnitInch);
    m_DecimalChar = CString(1, DecimalCharacter());
}

// Checks both ends of the table and returns -1 for an index outside it, such as the -1 that
// m_SpacingUnit starts with.
int CTextSpacing::SpacingUnitCode(int index)
{
    return index >= 0 && index < static_cast<int>(kTextSpacingUnitCodes.size())
        ? static_cast<int>(kTextSpacingUnitCodes[static_cast<size_t>(index)])
        : -1;
}

// Chains these entries to the base dialog's map and is built once. The custom line and column
// width edits are listed twice: EN_CHANGE only starts a wait, while EN_KILLFOCUS does the parsing.
// The other edits are handled on EN_CHANGE alone.
const MessageMap& CTextSpacing::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CTextSpacing>(CDialog::ClassMessageMap())
                                      .Control(kAlignmentId, CBN_SELCHANGE, &CTextSpacing::OnSelchangeAlignment)
                                      .Control(kLineId, CBN_SELCHANGE, &CTextSpacing::OnSelchangeLine)
                                      .Control(kSpacingUnitId, CBN_SELCHANGE, &CTextSpacing::OnSelchangeSpacingUnit)
                                      .Notify(kCustomLineSpinId, UDN_DELTAPOS, &CTextSpacing::OnDeltaposCustomLine)
                                      .Notify(kInterwordSpinId, UDN_DELTAPOS, &CTextSpacing::OnDeltaposInterword)
                                      .Notify(kIndentSpinId, UDN_DELTAPOS, &CTextSpacing::OnDeltaposIndent)
                                      .Notify(kBeforeSpinId, UDN_DELTAPOS, &CTextSpacing::OnDeltaposBefore)
                                      .Notify(kAfterSpinId, UDN_DELTAPOS, &CTextSpacing::OnDeltaposAfter)
                                      .Control(kColumnWidthId, EN_KILLFOCUS, &CTextSpacing::OnKillfocusColumnWidth)
                                      .Control(kCustomLineId, EN_KILLFOCUS, &CTextSpacing::OnKillfocusCustomLine)
                                      .Control(kColumnWidthId, EN_CHANGE, &CTextSpacing::OnChangeColumnWidth)
                                      .Control(kCustomLineId, EN_CHANGE, &CTextSpacing::OnChangeCustomLine)
                                      .Control(kInterwordId, EN_CHANGE, &CTextSpacing::OnChangeInterword)
                                      .Control(kDecimalCharId, EN_CHANGE, &CTextSpacing::OnChangeDecimalChar)
                                      .Control(kIndentId, EN_CHANGE, &CTextSpacing::OnChangeIndent)
                                      .Control(kBeforeId, EN_CHANGE, &CTextSpacing::OnChangeBefore)
                                      .Control(kAfterId, EN_CHANGE, &CTextSpacing::OnChangeAfter)
                                      .Command(kActiveColumnWidthId, &CTextSpacing::OnActiveColumnWidth);
    return map;
}

// Serves both directions: filling the controls from the members and reading them back. Reading
// back turns m_LineSpacing from a code into a combo index, so a spacing of 2.5 Lines goes from 5
// to 3. Code that runs after such a read must not treat the member as a code.
void CTextSpacing::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, kAlignmentId, m_Alignment);
    DDX_CBIndex(pDX, kMarginId, m_MarginKind);
    // The line combo shows the code's index; OnInitDialog selects it.
    if (pDX->m_bSaveAndValidate)
        DDX_CBIndex(pDX, kLineId, m_LineSpacing);
    DDX_CBIndex(pDX, kSpacingUnitId, m_SpacingUnit);
    DDX_Text(pDX, kInterwordId, m_Interword);
    DDX_Text(pDX, kColumnWidthId, m_ColumnWidth);
    DDX_Text(pDX, kIndentId, m_Indent);
    DDX_Text(pDX, kCustomLineId, m_CustomLine);
    DDX_Text(pDX, kBeforeId, m_Before);
    DDX_Text(pDX, kAfterId, m_After);
    DDX_Text(pDX, kDecimalCharId, m_DecimalChar);
    DDX_Check(pDX, kActiveColumnWidthId, m_ActiveColumnWidth);
    DDX_Check(pDX, kLastLineJustifiedId, m_LastLineJustified);
    DDX_Check(pDX, kRightToLeftId, m_RightToLeft);
}

void CTextSpacing::Enable(UINT id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

// Setting an edit's text raises EN_CHANGE during the call, so quiet_ has to be up before the
// write. The earlier value is put back rather than false, so that a call made while quiet_ is
// already set does not end the quiet period early.
void CTextSpacing::SetTextQuietly(UINT id, const CString& text)
{
    const bool wasQuiet = quiet_;
    quiet_ = true;
    SetDlgItemText(id, text);
    quiet_ = wasQuiet;
}

// Changes raised while the controls are being filled must not count as typing, so quiet_ stays set
// and initialised_ stays false until the end. The base call comes first because it creates and
// fills the controls that the rest of the method adjusts.
bool CTextSpacing::OnInitDialog()
{
    quiet_ = true;
    CDialog::OnInitDialog();
    auto* lines = GetDlgItemAs<CComboBox>(kLineId);
    const char16_t decimal = DecimalCharacter();
    // The template spells the fractional entries with a point. If the second character of "1.5
    // Lines" differs from the decimal character in use, entries 1 and 3 are replaced. Each is
    // deleted and reinserted at its own index, which keeps the combo in step with the code table.
    // The selection is made only afterwards, because deleting a selected entry would drop it.
    if (lines->GetLBText(1).size() > 1 && lines->GetLBText(1)[1] != decimal) {
        const auto entries = LineSpacingEntries(decimal);
        for (const int at : {1, 3}) {
            lines->DeleteString(at);
            lines->InsertString(at, entries[static_cast<size_t>(at)]);
        }
    }
    ShowLineSpacingCode();
    // Gives the result a valid value even if the user never touches the alignment combo.
    m_AlignmentResult = m_Alignment;
    if (m_AlignmentLocked) {
        Enable(kAlignmentId, false);
        Enable(kDecimalCharId, false);
    }
    Enable(kInterwordId, m_Alignment == kJustified);
    Enable(kMarginId, m_Border != 0);
    Enable(kColumnWidthId, m_ActiveColumnWidth != 0);
    UpdateLastLineJustified();
    quiet_ = false;
    initialised_ = true;
    return true;
}

void CTextSpacing::ShowLineSpacingCode()
{
    GetDlgItemAs<CComboBox>(kLineId)->SetCurSel(LineSpacingComboIndex(m_LineSpacing));
}

// The check box is usable only for justified text in the normal direction. m_Direction starts at
// -1, so the box stays disabled unless the caller has set the direction to 0.
void CTextSpacing::UpdateLastLineJustified()
{
    Enable(kLastLineJustifiedId, m_Alignment == kJustified && m_Direction == 0);
}

// Adds the millimetre flag when the line unit is the metric one and passes other units through as
// they are. The flag belongs only to parsing and formatting; m_LineUnit itself holds the plain
// code.
uint32_t CTextSpacing::CustomLineUnit() const
{
    const uint32_t unit = static_cast<uint32_t>(m_LineUnit);
    return unit == UnitCentimetre ? UnitCentimetre | kUnitMillimetreFlag : unit;
}

// Yields 0 without a document and then leaves unitFound unwritten, so a caller that reads it must
// set it to something sensible beforehand.
int32_t CTextSpacing::ParseCustomLine(const CString& text, uint32_t unit, uint32_t* unitFound)
{
    return doc_ ? ParseMeasurement(*doc_, text, unit, kCheckNothing, 1, unitFound) : 0;
}

// Turns the chosen name into a code and then into a distance shown in the custom edit. Each
// distance is a multiple of the base height, so with a base height of 0 there is nothing to
// compute and the choice is ignored here.
void CTextSpacing::OnSelchangeLine()
{
    if (!initialised_ || m_BaseLineHeight == 0)
        return;
    scratch_ = GetDlgItemText(kCustomLineId);
    const int index = GetDlgItemAs<CComboBox>(kLineId)->GetCurSel();
    if (index < 0 || index >= static_cast<int>(kTextSpacingCodes.size())) {
        m_LineSpacing = 0;
        InvalidateRect(nullptr);
        return;
    }
    const int previous = m_LineSpacing;
    m_LineSpacing = kTextSpacingCodes[static_cast<size_t>(index)];
    const bool keep = m_LineSpacing == 7 && previous == 5;
    if (!keep && doc_) {
        // The halves table has five entries, one per named spacing, while Custom is index 5.
        // Testing for code 7 first keeps that index out of the table and starts Custom at two
        // halves, which is the single distance.
        const int halves = m_LineSpacing == 7 ? 2 : kTextSpacingHalves[static_cast<size_t>(index)];
        // A base height of 12000 with 1.5 Lines gives 12000 * 3 / 2 = 18000. The product is formed
        // in 64 bits so that a large height cannot overflow before the division.
        const auto distance = static_cast<int32_t>(static_cast<int64_t>(m_BaseLineHeight) * halves / 2);
        m_CustomLine = FormatMeasurement(*doc_, distance, CustomLineUnit(), 0, false, false);
        SetTextQuietly(kCustomLineId, m_CustomLine);
    }
    // The text before and after is compared, so choosing an entry that leads to the same distance
    // text does not by itself mark the dialog as changed.
    if (GetDlgItemText(kCustomLineId) != scratch_)
        m_Changed = true;
    InvalidateRect(nullptr);
}

// Brings text, code and combo back together after the distance was edited. It runs on loss of
// focus and is also called by the timer, the spin handler and FlushPendingEdits, so it must not
// assume that the edit really lost the focus.
void CTextSpacing::OnKillfocusCustomLine()
{
    if (!initialised_)
        return;
    m_CustomLine = GetDlgItemText(kCustomLineId);
    const uint32_t unit = CustomLineUnit();
    const int32_t distance = ParseCustomLine(m_CustomLine, unit);
    // The tolerance depends on the number of lines and lets a distance close to a named spacing
    // take that name. A result of 7 counts as a change even if the code was 7 before, because the
    // code alone cannot tell two custom distances apart.
    const int code = ClassifyLineSpacing(m_BaseLineHeight, distance, LineSpacingTolerance(m_LineCount));
    if (code != m_LineSpacing || code == 7)
        m_Changed = true;
    m_LineSpacing = code;
    ShowLineSpacingCode();
    // The text is normalised only once a spacing unit has been chosen. The quiet write matters
    // here: a plain one would set the pending flag and start the timer again.
    if (m_SpacingUnit >= 0 && doc_) {
        m_CustomLine = FormatMeasurement(*doc_, distance, unit, 0, false, false);
        SetTextQuietly(kCustomLineId, m_CustomLine);
    }
    InvalidateRect(nullptr);
    customLinePending_ = false;
}

// Steps the text, runs the focus-loss handler at once instead of waiting for the timer, then
// parses the normalised text a second time to pick up its unit. Setting the result to 1 tells the
// spin control not to move its own position, since the edit holds the value.
void CTextSpacing::OnDeltaposCustomLine(NMHDR& header, LRESULT& result)
{
    result = 1;
    const bool dots = m_LineUnit == UnitPrinterDot;
    StepSpinEditValue(*GetDlgItem(kCustomLineId), static_cast<NMUPDOWN&>(header).iDelta, dots ? 2 : 10, 0, 0x7FFF);
    OnKillfocusCustomLine();
    uint32_t unit = CustomLineUnit();
    if (unit == UnitCharsPerInch)
        unit = UnitLinesPerInch;
    // Preset to the current unit so that m_LineUnit keeps a usable value when there is no document
    // and the parser is not called. The millimetre flag is removed here and again after parsing,
    // because m_LineUnit must hold a plain code.
    uint32_t found = unit & ~kUnitMillimetreFlag;
    const int32_t distance = ParseCustomLine(m_CustomLine, unit, &found);
    m_LineUnit = static_cast<int>(found & ~kUnitMillimetreFlag);
    // Classifies again with a fixed tolerance, 0 for dots and 1000 for other units, which replaces
    // the result the focus-loss handler based on the line count. The dots flag was taken before
    // the step, so a unit found in the text does not affect it.
    m_LineSpacing = ClassifyLineSpacing(m_BaseLineHeight, distance, dots ? 0 : 1000);
    ShowLineSpacingCode();
}

// The text must be parsed before m_LineUnit changes, because CustomLineUnit reads that member; in
// the other order the old number would be taken as already being in the new unit. The distance
// stays the same and only its text changes, so m_Changed is left alone.
void CTextSpacing::OnSelchangeSpacingUnit()
{
    const int index = GetDlgItemAs<CComboBox>(kSpacingUnitId)->GetCurSel();
    if (index < 0 || index == m_SpacingUnit)
        return;
    const int32_t value = ParseCustomLine(GetDlgItemText(kCustomLineId), CustomLineUnit());
    m_SpacingUnit = index;
    m_LineUnit = SpacingUnitCode(index);
    if (doc_) {
        m_CustomLine = FormatMeasurement(*doc_, value, CustomLineUnit(), 0, false, false);
        SetTextQuietly(kCustomLineId, m_CustomLine);
    }
}

// Keeps the dependent controls in step with the alignment: interword spacing is enabled for
// justified text, and the last-line box also depends on the direction. Picking the current entry
// again refreshes these controls but does not set m_Changed.
void CTextSpacing::OnSelchangeAlignment()
{
    const int index = GetDlgItemAs<CComboBox>(kAlignmentId)->GetCurSel();
    if (index < 0)
        return;
    const bool changed = index != m_Alignment;
    m_Alignment = m_AlignmentResult = index;
    InvalidateRect(nullptr);
    UpdateLastLineJustified();
    const bool decimal = m_Alignment == kDecimalAligned && m_Direction == 0;
    if (decimal)
        SetTextQuietly(kDecimalCharId, m_DecimalChar);
    GetDlgItem(kDecimalCharId)->ShowWindow(decimal ? SW_SHOW : SW_HIDE);
    Enable(kInterwordId, m_Alignment == kJustified);
    if (changed)
        m_Changed = true;
}

// Parsing on each keystroke would rewrite the text under the user's hands. Setting a timer with
// the same id again restarts its countdown, so the handler runs only after typing has paused for
// three seconds.
void CTextSpacing::OnChangeCustomLine()
{
    if (!initialised_ || quiet_)
        return;
    customLinePending_ = true;
    SetTimer(kCustomLineTimer, kPendingEditDelay);
}

void CTextSpacing::OnChangeColumnWidth()
{
    if (!initialised_ || quiet_)
        return;
    columnWidthPending_ = true;
    SetTimer(kColumnWidthTimer, kPendingEditDelay);
}

// The checker receives a copy it may correct, and that copy is what gets compared and stored. The
// edit is rewritten only if the copy differs from the typed text, which avoids moving the caret on
// ordinary keystrokes.
void CTextSpacing::OnChangeInterword()
{
    if (!initialised_ || quiet_)
        return;
    const CString typed = GetDlgItemText(kInterwordId);
    CString text = typed;
    if (!ValidateNumberText(text, true))
        ReportInvalidNumber(text);
    if (text != typed)
        SetTextQuietly(kInterwordId, text);
    if (text != m_Interword)
        m_Changed = true;
    m_Interword = text;
}

void CTextSpacing::OnChangeDecimalChar()
{
    if (!initialised_ || quiet_)
        return;
    CString text = GetDlgItemText(kDecimalCharId);
    if (text.size() > 1) {
        text.resize(1);
        SetTextQuietly(kDecimalCharId, text);
    }
    m_DecimalChar = text;
}

// Shared by the indent, before and after edits. The member follows each change while m_Changed is
// only ever raised: typing "05" over "0" and then going back to "0" restores the member but leaves
// the flag set.
void CTextSpacing::NoteTextChange(CString& member, UINT id)
{
    const CString text = GetDlgItemText(id);
    if (text != member)
        m_Changed = true;
    member = text;
    InvalidateRect(nullptr);
}

// An invalid text is reported but still stored, so m_Indent can hold something that is not a
// number.
void CTextSpacing::OnChangeIndent()
{
    if (!initialised_ || quiet_)
        return;
    const CString text = GetDlgItemText(kIndentId);
    if (!IsNumericText(text, false))
        ReportInvalidNumber(text);
    NoteTextChange(m_Indent, kIndentId);
}

void CTextSpacing::OnChangeBefore()
{
    if (initialised_ && !quiet_)
        NoteTextChange(m_Before, kBeforeId);
}

void CTextSpacing::OnChangeAfter()
{
    if (initialised_ && !quiet_)
        NoteTextChange(m_After, kAfterId);
}

// Windows timers repeat until they are killed, so each one is stopped on its first tick. The
// pending flag is tested because a loss of focus may already have processed the text while the
// timer was still running.
void CTextSpacing::OnTimer(UINT_PTR id)
{
    if (id == kCustomLineTimer) {
        KillTimer(id);
        if (customLinePending_)
            OnKillfocusCustomLine();
    } else if (id == kColumnWidthTimer) {
        KillTimer(id);
        if (columnWidthPending_)
            OnKillfocusColumnWidth();
    } else {
        CDialog::OnTimer(id);
    }
}

// Compares the widths as measurements, so two spellings of the same width do not count as a
// change. Without a document or workspace nothing can be parsed, and the texts are compared
// instead.
void CTextSpacing::OnKillfocusColumnWidth()
{
    if (!initialised_)
        return;
    const CString text = GetDlgItemText(kColumnWidthId);
    if (doc_ && GetWorkspace()) {
        const uint32_t unit = static_cast<uint32_t>(m_LineUnit);
        // The old width is read without the bounds checks of parsed values.
        uint32_t& word = GetWorkspace()->m_Preferences.OptionWords[2];
        const uint32_t saved = word;
        word &= ~Preferences_record::kCheckParsedValues;
        const int32_t before = ParseMeasurement(*doc_, m_ColumnWidth, unit, kCheckColumnSize, 0);
        // The option word belongs to the shared preferences, so it has to be restored at once. It
        // is also restored before the new text is parsed, which leaves the user's own setting in
        // force for that text.
        word = saved;
        if (ParseMeasurement(*doc_, text, unit, kCheckColumnSize, 0) != before)
            m_Changed = true;
    } else if (text != m_ColumnWidth) {
        m_Changed = true;
    }
    m_ColumnWidth = text;
    columnWidthPending_ = false;
}

// Stores nothing itself: m_Interword is updated by OnChangeInterword when the edit reports its new
// text. The indent, before and after spins rely on their own change handlers in the same way.
void CTextSpacing::OnDeltaposInterword(NMHDR& header, LRESULT& result)
{
    StepSpinEditValue(*GetDlgItem(kInterwordId), static_cast<NMUPDOWN&>(header).iDelta, 6, 0, 0x7FFF);
    InvalidateRect(nullptr);
    result = 1;
}

void CTextSpacing::OnDeltaposIndent(NMHDR& header, LRESULT& result)
{
    StepSpinEditValue(*GetDlgItem(kIndentId), static_cast<NMUPDOWN&>(header).iDelta, 10, 0, 0x7FFF);
    result = 1;
}

void CTextSpacing::OnDeltaposBefore(NMHDR& header, LRESULT& result)
{
    StepSpinEditValue(*GetDlgItem(kBeforeId), static_cast<NMUPDOWN&>(header).iDelta, 10, 0, 0x7FFF);
    result = 1;
}

void CTextSpacing::OnDeltaposAfter(NMHDR& header, LRESULT& result)
{
    StepSpinEditValue(*GetDlgItem(kAfterId), static_cast<NMUPDOWN&>(header).iDelta, 10, 0, 0x7FFF);
    result = 1;
}

// Flips the member instead of reading the check box, which works because the data exchange started
// both in the same state.
void CTextSpacing::OnActiveColumnWidth()
{
    m_ActiveColumnWidth = !m_ActiveColumnWidth;
    Enable(kColumnWidthId, m_ActiveColumnWidth != 0);
}

// Each handler clears its own pending flag, so a second call does nothing. The timers are killed
// first so that they cannot fire later for text already handled.
void CTextSpacing::FlushPendingEdits()
{
    if (customLinePending_) {
        KillTimer(kCustomLineTimer);
        OnKillfocusCustomLine();
    }
    if (columnWidthPending_) {
        KillTimer(kColumnWidthTimer);
        OnKillfocusColumnWidth();
    }
}

// Flushing must come first. It may move the line combo to another entry, for instance when a typed
// distance matches Double, and the values are read from the controls after that.
void CTextSpacing::OnOK()
{
    FlushPendingEdits();
    CDialog::OnOK();
}

// Any answer other than Yes keeps the dialog open with its edits and timers untouched.
void CTextSpacing::OnCancel()
{
    if (m_Changed && platform::ShowMessageBox(platform::LoadString(33216), u"", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    FlushPendingEdits();
    CDialog::OnCancel();
}
