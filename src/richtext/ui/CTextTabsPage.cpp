/*
 * Edits the tab settings of a text object as a property page, either alone or inside the Options
 * sheet. Explicit stops, a regular interval and a leader exclude one another, so the handlers
 * enable and disable groups of controls as the user moves between them. The stops are kept as
 * texts in m_Stops, in ascending numeric order, and the list box is rebuilt from that vector with
 * selected_ as the index into both. Setting an edit's text runs its update handler, which makes
 * the order of assignments and the initialised_ flag important. Changes are recorded separately
 * for stops and for the leader.
 */
#include "richtext/ui/CTextTabsPage.h"


#include <cstdlib>
#include <utility>

#include "app/CPreferencePropSheet.h"
#include "colours/ColourConversions.h"
#include "model/MeasurementBounds.h"
#include "model/MeasurementTexts.h"
#include "model/SpinStepping.h"
#include "units/value_unit.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Utf.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "richtext/ui/ColourWell.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
constexpr uint32_t kTextTabsCmykDefault = 1u << 18;  // option word 2: "CMYK Default"

// Both unit combos list their entries in the order of the unit codes. m_Unit and m_ColumnUnit are
// therefore used as combo index and unit code alike, and reordering the entries would change how
// stored numbers are read.
const platform::DialogTemplate& TextTabsTemplate()
{
    static const platform::DialogTemplate kTextTabsTemplate{CTextTabsPage::IDD, u"Tabs", {0, 0, 258, 188}, {
        {ControlKind::GroupBox, 0, u"Tab Stops", {7, 4, 251, 108}},
        {ControlKind::Edit, CTextTabsPage::kPositionId, u"", {14, 17, 80, 29}},
        {ControlKind::Spin, CTextTabsPage::kPositionSpinId, u"", {80, 17, 90, 29}},
        {ControlKind::ListBox, CTextTabsPage::kStopsId, u"", {14, 33, 90, 100}},
        {ControlKind::PushButton, CTextTabsPage::kAddId, u"&Add", {96, 17, 146, 31}},
        {ControlKind::PushButton, CTextTabsPage::kUpdateId, u"U&pdate", {96, 35, 146, 49}},
        {ControlKind::PushButton, CTextTabsPage::kDeleteId, u"&Delete", {96, 53, 146, 67}},
        {ControlKind::Static, 0, u"&Tab Every:", {154, 17, 196, 25}},
        {ControlKind::Edit, CTextTabsPage::kTabEveryId, u"", {154, 27, 200, 39}},
        {ControlKind::Spin, CTextTabsPage::kTabEverySpinId, u"", {200, 27, 210, 39}},
        {ControlKind::Static, 0, u"&Unit:", {154, 47, 196, 55}},
        {ControlKind::ComboBox, CTextTabsPage::kUnitId, u"", {154, 57, 244, 110}, ctl::DropList,
         {u"Inches", u"Centimeters", u"Dots", u"Grids"}},
        {ControlKind::GroupBox, 0, u"Leader", {7, 112, 251, 150}},
        {ControlKind::CheckBox, CTextTabsPage::kLeaderedId, u"&Leadered", {14, 124, 70, 134}},
        {ControlKind::Static, 0, u"C&haracter:", {76, 125, 116, 133}},
        {ControlKind::Edit, CTextTabsPage::kLeaderTextId, u"", {118, 123, 150, 135}},
        {ControlKind::Static, 0, u"C&olor:", {160, 125, 186, 133}},
        {ControlKind::PushButton, CTextTabsPage::kLeaderColourId, u"", {188, 123, 240, 135}},
        {ControlKind::Static, CTextTabsPage::kColumnLabelId, u"Column Width:", {7, 160, 60, 168}},
        {ControlKind::Edit, CTextTabsPage::kColumnWidthId, u"", {62, 158, 110, 170}},
        {ControlKind::Spin, CTextTabsPage::kColumnSpinId, u"", {110, 158, 120, 170}},
        {ControlKind::Static, CTextTabsPage::kColumnUnitLabelId, u"&Unit:", {130, 160, 150, 168}},
        {ControlKind::ComboBox, CTextTabsPage::kColumnUnitId, u"", {152, 158, 244, 210}, ctl::DropList,
         {u"Inches", u"Centimeters", u"Dots", u"Grids"}},
    }};
    return kTextTabsTemplate;
}

// Removes trailing spaces only. A text made up of spaces becomes empty, which OnAddStop then takes
// as no position at all.
CString TrimmedRight(CString text)
{
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    return text;
}

// The form unit; inches where no workspace is set up (a sheet built alone).
MeasureUnit TextTabsFormUnit()
{
    const Workspace* workspace = GetWorkspace();
    return workspace ? workspace->m_Preferences.FormUnit() : UnitInch;
}

// Reads the leading number and ignores what follows it; a text that starts with no number counts
// as 0. Stops are compared through this value, so "1" and "1.0" are the same stop.
double StopValue(const CString& text) { return std::strtod(platform::Utf16ToUtf8(text).c_str(), nullptr); }

}  // namespace

// Both units start from the form unit, and a caller may set others before the page is shown. The
// CMYK option is read once here, so changing it later does not affect a page that already exists.
CTextTabsPage::CTextTabsPage(OrvexDoc_struct* doc) : COptionsPage(TextTabsTemplate(), false), doc_(doc)
{
    m_Unit = m_ColumnUnit = static_cast<int>(TextTabsFormUnit());
    if (const Workspace* frame = GetWorkspace())
        m_CmykFlag = (frame->m_Preferences.OptionWords[2] & kTextTabsCmykDefault) != 0;
}

// The edits report through EN_UPDATE, which an edit sends for text set by the program as well as
// for typing. Handlers in this class that call SetDlgItemText therefore run the matching update
// handler before the call returns.
const MessageMap& CTextTabsPage::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CTextTabsPage>(COptionsPage::ClassMessageMap())
                                      .Message(0x465, &CTextTabsPage::OnLeaderColor)
                                      .Command(kLeaderColourId, &CTextTabsPage::OnLeaderColourWell)
                                      .Control(kUnitId, CBN_SELCHANGE, &CTextTabsPage::OnSelchangeUnit)
                                      .Control(kColumnUnitId, CBN_SELCHANGE, &CTextTabsPage::OnSelchangeColumnUnit)
                                      .Control(kPositionId, EN_UPDATE, &CTextTabsPage::OnUpdatePosition)
                                      .Control(kTabEveryId, EN_UPDATE, &CTextTabsPage::OnUpdateTabEvery)
                                      .Control(kColumnWidthId, EN_UPDATE, &CTextTabsPage::OnUpdateColumnWidth)
                                      .Control(kLeaderTextId, EN_UPDATE, &CTextTabsPage::OnUpdateLeaderText)
                                      .Command(kAddId, &CTextTabsPage::OnAddStop)
                                      .Command(kUpdateId, &CTextTabsPage::OnUpdateStop)
                                      .Command(kDeleteId, &CTextTabsPage::OnDeleteStop)
                                      .Command(kLeaderedId, &CTextTabsPage::OnLeadered)
                                      .Control(kStopsId, LBN_SELCHANGE, &CTextTabsPage::OnSelchangeStops)
                                      .Notify(kTabEverySpinId, UDN_DELTAPOS, &CTextTabsPage::OnDeltaTabEvery)
                                      .Notify(kPositionSpinId, UDN_DELTAPOS, &CTextTabsPage::OnDeltaPosition)
                                      .Notify(kColumnSpinId, UDN_DELTAPOS, &CTextTabsPage::OnDeltaColumn);
    return map;
}

// Covers the plain fields only. The stops, the colour and m_TabEveryMode have no entry here; the
// handlers change those members directly.
void CTextTabsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kPositionId, m_Position);
    DDX_Text(pDX, kTabEveryId, m_TabEvery);
    DDX_CBIndex(pDX, kUnitId, m_Unit);
    DDX_Text(pDX, kLeaderTextId, m_LeaderText);
    DDX_Check(pDX, kLeaderedId, m_Leadered);
    DDX_CBIndex(pDX, kColumnUnitId, m_ColumnUnit);
    DDX_Text(pDX, kColumnWidthId, m_ColumnWidth);
}

void CTextTabsPage::Enable(UINT id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

// The colour well additionally needs a document, so it stays disabled without one even when the
// rest of the leader group is enabled.
void CTextTabsPage::EnableLeaderControls(bool enable)
{
    Enable(kLeaderedId, enable);
    Enable(kLeaderTextId, enable);
    Enable(kLeaderColourId, enable && doc_ != nullptr);
}

// In interval mode there is no stop to update or delete, but position and Add stay usable so that
// the user can start a list of stops.
void CTextTabsPage::SetStopControlsForTabEvery()
{
    Enable(kUpdateId, !m_TabEveryMode);
    Enable(kDeleteId, !m_TabEveryMode);
    Enable(kTabEveryId, m_TabEveryMode != 0);
    Enable(kPositionId, true);
    Enable(kAddId, true);
}

// Rebuilds the whole list, so callers change m_Stops and selected_ first. A selected_ of -1, or
// one past the end, leaves nothing selected.
void CTextTabsPage::FillStopList()
{
    auto* list = GetDlgItemAs<CListBox>(kStopsId);
    list->ResetContent();
    for (const CString& stop : m_Stops)
        list->AddString(stop);
    if (selected_ >= 0 && selected_ < list->GetCount())
        list->SetCurSel(selected_);
}

// The leader controls start disabled if there are stops or a nonzero interval, and the stop
// controls start disabled if a leader is on. initialised_ is set last so that filling the edits
// does not run the update handlers as if the user had typed.
bool CTextTabsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    leaderColourButton_.SubclassDlgItem(kLeaderColourId, this);
    leaderColourButton_.SetColor(m_LeaderColour);
    Enable(kLeaderColourId, doc_ != nullptr);
    selected_ = m_Stops.empty() ? -1 : 0;
    FillStopList();
    if (m_TabEveryMode) {
        Enable(kUpdateId, false);
        Enable(kDeleteId, false);
    }
    if (m_Leadered) {
        for (const UINT id : {kUpdateId, kDeleteId, kTabEveryId, kPositionId})
            Enable(id, false);
    } else if (!m_Stops.empty() || (m_TabEveryMode && !m_TabEvery.empty() && m_TabEvery != u"0")) {
        EnableLeaderControls(false);
    }
    if (m_HideColumns)
        for (const UINT id : {kColumnLabelId, kColumnWidthId, kColumnSpinId, kColumnUnitLabelId, kColumnUnitId, kLeaderedId})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    // Grids are not offered for tabs.
    auto* units = GetDlgItemAs<CComboBox>(kUnitId);
    units->DeleteString(3);
    // With the grid entry gone, index 3 has nothing to select. The combo shows the form unit
    // instead, or inches when the form unit is grids as well.
    if (m_Unit == 3)
        units->SetCurSel(TextTabsFormUnit() == UnitGridCell ? 0 : static_cast<int>(TextTabsFormUnit()));
    initialised_ = true;
    return true;
}

// Returns the index of the first larger stop, -1 if the value belongs at the end, or -2 if an
// equal stop exists. With stops 1, 2 and 4, the value 3 gives 2, 5 gives -1 and 2 gives -2. The
// comparison is numeric, so 10 sorts after 9, and it relies on m_Stops being in ascending order.
int CTextTabsPage::FindStopInsertIndex(const CString& value) const
{
    const double wanted = StopValue(value);
    for (size_t i = 0; i < m_Stops.size(); ++i) {
        const double stop = StopValue(m_Stops[i]);
        if (stop == wanted)
            return -2;
        if (stop > wanted)
            return static_cast<int>(i);
    }
    return -1;
}

// Inserts the typed position where it keeps the stops sorted and selects it. An empty position or
// a duplicate is ignored without marking a change.
void CTextTabsPage::OnAddStop()
{
    if (m_Position.empty())
        return;
    const int at = FindStopInsertIndex(m_Position);
    if (at == -2)
        return;
    if (at == -1) {
        m_Stops.push_back(m_Position);
        selected_ = static_cast<int>(m_Stops.size()) - 1;
    } else {
        m_Stops.insert(m_Stops.begin() + at, m_Position);
        selected_ = at;
    }
    FillStopList();
    // The mode is cleared before the interval edit is emptied. Emptying it runs OnUpdateTabEvery,
    // which with the mode still set would take this as the user leaving interval mode and switch
    // the leader controls itself.
    m_TabEveryMode = 0;
    m_TabEvery.clear();
    SetDlgItemText(kTabEveryId, CString());
    Enable(kUpdateId, true);
    Enable(kDeleteId, true);
    Enable(kTabEveryId, false);
    m_Position.clear();
    SetDlgItemText(kPositionId, CString());
    EnableLeaderControls(false);
    Enable(kAddId, true);
    MarkStopsChanged();
}

// Replaces the selected stop and moves it if its new value belongs elsewhere. A value equal to a
// stop in the list, including the selected one, changes nothing.
void CTextTabsPage::OnUpdateStop()
{
    if (selected_ < 0 || selected_ >= static_cast<int>(m_Stops.size()))
        return;
    int at = FindStopInsertIndex(m_Position);
    if (at == -2)
        return;
    if (at == -1)
        at = static_cast<int>(m_Stops.size());
    // The index was found with the old stop still in the list, so both the slot before it and the
    // slot after it mean the order is unchanged. With stops 1, 2, 4 and 2 selected, the value 3
    // gives index 2 and is written in place.
    if (at == selected_ || at == selected_ + 1) {
        m_Stops[static_cast<size_t>(selected_)] = m_Position;
    } else {
        m_Stops.erase(m_Stops.begin() + selected_);
        // Erasing the old stop moves the later ones down by one. With stops 1, 2, 4 and 2
        // selected, the value 5 gives index 3; after the erase it becomes 2, and the list ends as
        // 1, 4, 5.
        if (at > selected_)
            --at;
        m_Stops.insert(m_Stops.begin() + at, m_Position);
        selected_ = at;
    }
    FillStopList();
    m_TabEveryMode = 0;
    SetDlgItemText(kTabEveryId, CString());
    MarkStopsChanged();
}

// Leaves nothing selected afterwards, so Update and Delete do nothing until the user picks or adds
// another stop.
void CTextTabsPage::OnDeleteStop()
{
    if (selected_ < 0 || selected_ >= static_cast<int>(m_Stops.size()))
        return;
    m_Stops.erase(m_Stops.begin() + selected_);
    selected_ = -1;
    FillStopList();
    m_Position.clear();
    SetDlgItemText(kPositionId, CString());
    // With the last stop gone the page returns to interval mode and the leader becomes available
    // again, since only existing stops or an interval rule it out.
    if (m_Stops.empty()) {
        m_TabEveryMode = 1;
        EnableLeaderControls(true);
        SetStopControlsForTabEvery();
    }
    MarkStopsChanged();
}

// A leader shuts off all the stop and interval controls. Turning it off goes to interval mode and
// disables the leader's text and colour, but leaves the check box enabled so that it can be ticked
// again.
void CTextTabsPage::OnLeadered()
{
    m_Leadered = !m_Leadered;
    if (m_Leadered) {
        EnableLeaderControls(true);
        for (const UINT id : {kAddId, kUpdateId, kDeleteId, kTabEveryId, kPositionId})
            Enable(id, false);
    } else {
        m_TabEveryMode = 1;
        SetStopControlsForTabEvery();
        Enable(kLeaderTextId, false);
        Enable(kLeaderColourId, false);
    }
    MarkLeaderChanged();
}

// An interval other than empty or exactly "0" switches to interval mode and shuts off the leader
// and the stop buttons. Clearing it leaves that mode and enables Add again. Programmatic writes to
// the edit also arrive here, so the branches depend on what m_TabEveryMode holds at that moment.
void CTextTabsPage::OnUpdateTabEvery()
{
    if (!initialised_)
        return;
    m_TabEvery = TrimmedRight(GetDlgItemText(kTabEveryId));
    if (!m_TabEvery.empty() && m_TabEvery != u"0") {
        m_TabEveryMode = 1;
        EnableLeaderControls(false);
        for (const UINT id : {kUpdateId, kDeleteId, kAddId})
            Enable(id, false);
        Enable(kTabEveryId, true);
    } else if (m_TabEveryMode) {
        // A position already typed suggests a stop is about to be added, so the leader's text and
        // colour stay off in that case. Otherwise the whole leader group becomes available.
        if (m_TabEvery.empty() && !m_Position.empty()) {
            Enable(kLeaderTextId, false);
            Enable(kLeaderColourId, false);
        } else {
            EnableLeaderControls(true);
        }
        Enable(kAddId, true);
        m_TabEveryMode = 0;
    }
    MarkStopsChanged();
}

// The position is only a draft until Add or Update uses it, so no change is marked here.
void CTextTabsPage::OnUpdatePosition()
{
    if (initialised_)
        m_Position = TrimmedRight(GetDlgItemText(kPositionId));
}

void CTextTabsPage::OnUpdateLeaderText()
{
    if (!initialised_)
        return;
    m_LeaderText = GetDlgItemText(kLeaderTextId);
    MarkLeaderChanged();
}

// The column width has no flag of its own and is reported through the leader's.
void CTextTabsPage::OnUpdateColumnWidth()
{
    if (!initialised_)
        return;
    m_ColumnWidth = GetDlgItemText(kColumnWidthId);
    MarkLeaderChanged();
}

// Writing the edit also sets m_Position, through OnUpdatePosition, so a following Update starts
// from the selected stop's text. If nothing is selected the edit keeps its text.
void CTextTabsPage::OnSelchangeStops()
{
    selected_ = GetDlgItemAs<CListBox>(kStopsId)->GetCurSel();
    if (selected_ >= 0 && selected_ < static_cast<int>(m_Stops.size()))
        SetDlgItemText(kPositionId, m_Stops[static_cast<size_t>(selected_)]);
    m_TabEveryMode = 0;
}

// Goes through the internal measurement: the text is parsed in the old unit and formatted in the
// new one. Empty text stays empty instead of turning into a zero, and without a document the text
// is returned unconverted.
CString CTextTabsPage::ConvertUnit(const CString& text, int from, int to) const
{
    if (text.empty() || !doc_)
        return text;
    const int32_t value = ParseMeasurement(*doc_, text, static_cast<uint32_t>(from), kCheckNothing, 0);
    return FormatMeasurementInUnit(*doc_, value, static_cast<uint32_t>(to));
}

// Converts the interval, the draft position and each stop from the old unit, so m_Unit may be
// replaced only after the last conversion. The measurements stay the same, so no change is marked.
void CTextTabsPage::OnSelchangeUnit()
{
    const int unit = GetDlgItemAs<CComboBox>(kUnitId)->GetCurSel();
    if (unit < 0 || unit == m_Unit)
        return;
    m_TabEvery = ConvertUnit(TrimmedRight(GetDlgItemText(kTabEveryId)), m_Unit, unit);
    m_Position = ConvertUnit(m_Position, m_Unit, unit);
    for (CString& stop : m_Stops)
        stop = ConvertUnit(stop, m_Unit, unit);
    m_Unit = unit;
    // Holds back the update handlers while the converted texts are written. Otherwise
    // OnUpdateTabEvery could switch modes and would mark the stops as changed. The earlier value
    // is restored rather than true.
    const bool ready = std::exchange(initialised_, false);
    SetDlgItemText(kTabEveryId, m_TabEvery);
    SetDlgItemText(kPositionId, m_Position);
    initialised_ = ready;
    FillStopList();
}

// Both members are set before the edit is written because that write runs OnUpdateColumnWidth,
// which reads the same text back and marks a change.
void CTextTabsPage::OnSelchangeColumnUnit()
{
    const int unit = GetDlgItemAs<CComboBox>(kColumnUnitId)->GetCurSel();
    if (unit < 0 || unit == m_ColumnUnit)
        return;
    m_ColumnWidth = ConvertUnit(m_ColumnWidth, m_ColumnUnit, unit);
    m_ColumnUnit = unit;
    SetDlgItemText(kColumnWidthId, m_ColumnWidth);
}

// The result of 1 keeps the spin control from moving its own position, as the value lives in the
// edit. m_Position follows through the edit's update handler.
void CTextTabsPage::OnDeltaPosition(NMHDR& header, LRESULT& result)
{
    StepSpinEditValue(*GetDlgItem(kPositionId), static_cast<NMUPDOWN&>(header).iDelta, 10, 0, 0x7FFF);
    result = 1;
}

void CTextTabsPage::OnDeltaTabEvery(NMHDR& header, LRESULT& result)
{
    StepSpinEditValue(*GetDlgItem(kTabEveryId), static_cast<NMUPDOWN&>(header).iDelta, 10, 0, 0x7FFF);
    result = 1;
}

void CTextTabsPage::OnDeltaColumn(NMHDR& header, LRESULT& result)
{
    StepSpinEditValue(*GetDlgItem(kColumnWidthId), static_cast<NMUPDOWN&>(header).iDelta,
                      m_ColumnUnit == UnitPrinterDot ? 8 : 10, 0, 0x7FFF);
    result = 1;
}

// Reached both by message 0x465 and by a direct call from OnLeaderColourWell, so either route
// updates the member, the button and the change flags alike. The CMYK value is recomputed only
// when the CMYK option was on at construction and is otherwise left as it was.
LRESULT CTextTabsPage::OnLeaderColor(WPARAM, LPARAM colour)
{
    m_LeaderColour = static_cast<uint32_t>(colour);
    leaderColourButton_.SetColor(m_LeaderColour);
    if (m_CmykFlag)
        m_Cmyk = RgbToCmyk(m_LeaderColour);
    MarkLeaderChanged();
    return 0;
}

// The separate flags tell changed stops apart from a changed leader, while m_Changed records that
// the page was edited at all.
void CTextTabsPage::MarkStopsChanged()
{
    m_StopsChanged = true;
    m_Changed = 1;
}

void CTextTabsPage::MarkLeaderChanged()
{
    m_LeaderChanged = true;
    m_Changed = 1;
}

bool CTextTabsPage::OnSetActive()
{
    // Only inside the Options sheet (which hides the columns) is the page remembered.
    if (m_HideColumns)
        if (CPreferencePropSheet* sheet = OptionsSheet())
            sheet->m_LastActivePage = this;
    return CPropertyPage::OnSetActive();
}

// Asks for confirmation if this page has changes or, inside the Options sheet, if any page there
// has. Only Yes lets the cancel go on; outside that sheet the pointer is null and this page's own
// flags decide.
bool CTextTabsPage::OnQueryCancel()
{
    const CPreferencePropSheet* sheet = OptionsSheet();
    if (!m_StopsChanged && !m_LeaderChanged && !(sheet && sheet->AnyPageChanged()))
        return true;
    return platform::ShowMessageBox(platform::LoadString(33216), u"", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// An empty result means no colour was picked; the current colour and the change flags then stay as
// they are.
void CTextTabsPage::OnLeaderColourWell()
{
    if (const std::optional<uint32_t> colour = PickWellColour(this, m_LeaderColour))
        OnLeaderColor(0, static_cast<LPARAM>(*colour));
}
