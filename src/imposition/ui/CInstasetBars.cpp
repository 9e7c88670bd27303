/*
 * Runs a dialog that edits a working copy, Bars, of the inch or the metric list, picked by Metric.
 * The rows are built from Bars in index order, so a row number is also an index into Bars, and
 * Selected holds that number or -1 for none. Adding, updating and deleting change the copy and set
 * Modified. The copy goes back to the caller's list on OK, or when the Metric box is clicked with
 * changes pending. Lengths stay in internal units, and Unit decides how they are shown and read.
 */
#include "imposition/ui/CInstasetBars.h"

#include <algorithm>

#include "model/MeasurementTexts.h"
#include "imposition/InstasetBarTable.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using IB = CInstasetBars;
using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr const char16_t* kInstasetBarsTypes[] = {u"Miravel (US)", u"Miravel (Intl)", u"Miravel-Max (US)",
                                                   u"Miravel-Max (Intl)"};
constexpr const char16_t* kInstasetBarsColumns[] = {u"Name", u"Feed Width", u"Margin", u"Cut Size",
                                                     u"Columns", u"Type", u"LEF", u"STD"};
// Scaled by 6/7 in OnInitDialog with integer division, so 250 becomes 214 and 45 becomes 38.
constexpr int kInstasetBarsColumnWidths[] = {250, 85, 85, 88, 65, 130, 45, 45};
constexpr uint32_t kInstasetBarsDiscard = 33216;
constexpr char16_t kInstasetBarsNoName[] = u"Bar name must be defined";
constexpr char16_t kInstasetBarsTooWide[] = u"Paper width too large, changed to maximum permitted";

// Rectangles are left, top, right, bottom. A spin with AutoBuddy attaches to the control before
// it, so it must stay directly after its edit box.
platform::DialogTemplate InstasetBarsTemplate()
{
    return {IB::IDD, u"VoruVod Miravel Instaset Bars", {0, 0, 400, 260}, {
        {ControlKind::Static, 0, u"Instaset Bars Available:", {7, 7, 200, 17}},
        {ControlKind::ListView, IB::kList, u"", {7, 19, 393, 120}, ctl::SingleSel},
        {ControlKind::Static, 0, u"Type:", {7, 128, 70, 138}},
        {ControlKind::ComboBox, IB::kType, u"", {75, 126, 190, 190}, ctl::DropList},
        {ControlKind::Static, 0, u"Name:", {7, 144, 70, 154}},
        {ControlKind::Edit, IB::kName, u"", {75, 142, 190, 154}},
        {ControlKind::Static, 0, u"Feed Paper Width:", {7, 160, 70, 170}},
        {ControlKind::Edit, IB::kFeedWidth, u"", {75, 158, 130, 170}},
        {ControlKind::Spin, IB::kFeedSpin, u"", {130, 158, 140, 170}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"Right Margin:", {7, 176, 70, 186}},
        {ControlKind::Edit, IB::kMargin, u"", {75, 174, 130, 186}},
        {ControlKind::Spin, IB::kMarginSpin, u"", {130, 174, 140, 186}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"Cut Size:", {7, 192, 70, 202}},
        {ControlKind::Edit, IB::kCutSize, u"", {75, 190, 130, 202}},
        {ControlKind::Spin, IB::kCutSpin, u"", {130, 190, 140, 202}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"Columns:", {200, 128, 250, 138}},
        {ControlKind::ComboBox, IB::kColumns, u"", {255, 126, 300, 190}, ctl::DropList},
        {ControlKind::CheckBox, IB::kLongEdgeFeed, u"Long edge feed", {200, 144, 300, 154}},
        {ControlKind::CheckBox, IB::kStandard, u"Standard Bar", {200, 160, 300, 170}},
        {ControlKind::CheckBox, IB::kMetric, u"Metric bars", {200, 176, 300, 186}},
        {ControlKind::Static, 0, u"&Unit:", {200, 192, 250, 202}},
        {ControlKind::ComboBox, IB::kUnit, u"", {255, 190, 340, 240}, ctl::DropList},
        {ControlKind::PushButton, IB::kAdd, u"Add", {7, 215, 57, 229}},
        {ControlKind::PushButton, IB::kUpdate, u"Update", {62, 215, 112, 229}},
        {ControlKind::PushButton, IB::kDelete, u"Delete", {117, 215, 167, 229}},
        {ControlKind::PushButton, IDOK, u"OK", {288, 239, 338, 253}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {343, 239, 393, 253}},
    }};
}

// Drops the standard flag and turns stored types 1 to 4 into the positions 0 to 3 shared by the
// type names and the combo box. Any other stored value, 0 included, gives 0, which keeps the
// lookup in the name array within bounds.
uint32_t InstasetBarsTypeIndex(const InstasetBar& bar)
{
    const uint32_t type = bar.type & ~InstasetBar::kStandardBar;
    return type >= 1 && type <= 4 ? type - 1 : 0;
}

}  // namespace

CInstasetBars::CInstasetBars(OrvexDoc_struct& doc, CWnd* parent)
    : CDialog(InstasetBarsTemplate(), parent), doc_(doc)
{
}

// The feed width is handled when the focus leaves it, so its upper limit is tested on a finished
// number rather than on each keystroke. The name, margin, cut size and type merely refresh the
// buttons while they change.
const MessageMap& CInstasetBars::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<IB>(CDialog::ClassMessageMap())
        .Notify(kList, NM_CLICK, &IB::OnListClick)
        .Notify(kList, LVN_COLUMNCLICK, &IB::OnColumnClick)
        .Control(kAdd, BN_CLICKED, &IB::OnAdd)
        .Control(kUpdate, BN_CLICKED, &IB::OnUpdate)
        .Control(kDelete, BN_CLICKED, &IB::OnDelete)
        .Control(kName, EN_CHANGE, &IB::OnFieldChange)
        .Control(kMargin, EN_CHANGE, &IB::OnFieldChange)
        .Control(kCutSize, EN_CHANGE, &IB::OnFieldChange)
        .Control(kType, CBN_SELCHANGE, &IB::OnFieldChange)
        .Control(kFeedWidth, EN_KILLFOCUS, &IB::OnFeedWidthLeft)
        .Control(kUnit, CBN_SELCHANGE, &IB::OnUnitChange)
        .Control(kMetric, BN_CLICKED, &IB::OnMetricToggle);
    return map;
}

// Unit 1 asks for centimetres with the millimetre switch on. The scope object needs a name so that
// it lives until the text is made; an unnamed temporary would end before the call.
CString CInstasetBars::FormatLength(int32_t value) const
{
    MillimetreSwitchScope millimetres(doc_, Unit == 1);
    return FormatMeasurement(doc_, value, Unit == 1 ? UnitCentimetre : UnitInch, 0, false, false);
}

// Uses the same unit and switch as FormatLength, so a text must be read under the Unit it was
// written in. This is why a change of Unit has to be followed by writing the fields again.
int32_t CInstasetBars::ParseLength(UINT id) const
{
    MillimetreSwitchScope millimetres(doc_, Unit == 1);
    return ParseMeasurement(doc_, GetDlgItemText(id), Unit == 1 ? UnitCentimetre : UnitInch, 0, 0);
}

bool CInstasetBars::OnInitDialog()
{
    CDialog::OnInitDialog();
    // With no list set by the caller, Bars stays as it is.
    if (const std::vector<InstasetBar>* source = EditedList())
        Bars = *source;
    Unit = Metric ? 1 : 0;
    auto* type = GetDlgItemAs<CComboBox>(kType);
    for (const char16_t* name : kInstasetBarsTypes)
        type->AddString(name);
    type->SetCurSel(0);
    auto* columns = GetDlgItemAs<CComboBox>(kColumns);
    for (const char16_t* count : {u"1", u"2", u"3"})
        columns->AddString(count);
    columns->SetCurSel(0);
    auto* unit = GetDlgItemAs<CComboBox>(kUnit);
    unit->AddString(u"Inches");
    unit->AddString(u"Millimeters");
    unit->SetCurSel(static_cast<int>(Unit));
    CheckDlgButton(kMetric, Metric ? 1 : 0);
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    for (int i = 0; i < 8; ++i) {
        // Column 0 and columns 5 to 7 hold words or T/F and align left; columns 1 to 4 hold
        // numbers and align right.
        const bool text = i == 0 || i >= 5;
        list->InsertColumn(i, kInstasetBarsColumns[i], text ? LVCFMT_LEFT : LVCFMT_RIGHT,
                           kInstasetBarsColumnWidths[i] * 6 / 7);
    }
    FillList();
    // A Selected value preset by the caller is kept if it fits the list, else the first row is
    // shown. ShowRow enables the buttons itself, so just the empty list needs EnableEditButtons.
    if (!Bars.empty())
        ShowRow(Selected >= 0 && Selected < static_cast<int>(Bars.size()) ? Selected : 0);
    else
        EnableEditButtons();
    return true;
}

// Rebuilds the rows from Bars and must run after any change to Bars or Unit. Deleting the rows
// also drops the highlight, but Selected is left alone, so a caller whose index has become stale
// must reset it.
void CInstasetBars::FillList()
{
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    list->DeleteAllItems();
    for (size_t i = 0; i < Bars.size(); ++i) {
        const InstasetBar& bar = Bars[i];
        const int row = list->InsertItem(static_cast<int>(i), CString(bar.name));
        list->SetItemText(row, 1, FormatLength(bar.feedWidth));
        list->SetItemText(row, 2, FormatLength(bar.rightMargin));
        list->SetItemText(row, 3, FormatLength(bar.cutSize));
        list->SetItemText(row, 4, platform::Format(u"%u", bar.columns));
        list->SetItemText(row, 5, kInstasetBarsTypes[InstasetBarsTypeIndex(bar)]);
        list->SetItemText(row, 6, bar.longEdgeFeed ? u"T" : u"F");
        list->SetItemText(row, 7, (bar.type & InstasetBar::kStandardBar) ? u"T" : u"F");
    }
}

// Copies one bar into the fields and makes it the selected one. The range test also covers -1,
// which the list control reports for a click beside the rows.
void CInstasetBars::ShowRow(int row)
{
    if (row < 0 || row >= static_cast<int>(Bars.size()))
        return;
    // Set before the texts, because writing them raises change messages that end in
    // EnableEditButtons, which reads Selected.
    Selected = row;
    const InstasetBar& bar = Bars[static_cast<size_t>(row)];
    SetDlgItemText(kName, CString(bar.name));
    SetDlgItemText(kFeedWidth, FormatLength(bar.feedWidth));
    SetDlgItemText(kMargin, FormatLength(bar.rightMargin));
    SetDlgItemText(kCutSize, FormatLength(bar.cutSize));
    // Counts 1 to 3 become positions 0 to 2. A stored count outside that range goes to the nearest
    // end: 0 gives 0, and 5 gives 2.
    GetDlgItemAs<CComboBox>(kColumns)->SetCurSel(std::clamp<int>(static_cast<int>(bar.columns) - 1, 0, 2));
    GetDlgItemAs<CComboBox>(kType)->SetCurSel(static_cast<int>(InstasetBarsTypeIndex(bar)));
    CheckDlgButton(kLongEdgeFeed, bar.longEdgeFeed ? 1 : 0);
    CheckDlgButton(kStandard, (bar.type & InstasetBar::kStandardBar) ? 1 : 0);
    GetDlgItemAs<CListCtrl>(kList)->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    for (const UINT id : {kAdd, kUpdate, kDelete})
        GetDlgItem(id)->EnableWindow(true);
}

// Builds a whole record from the fields and returns false, after a message, when the name is
// empty. The name is the one field tested here, and bar has already been overwritten by then, so
// callers pass a temporary and drop it on false.
bool CInstasetBars::ReadFields(InstasetBar& bar) const
{
    bar = InstasetBar{};
    // Leaves room for the terminator. std::copy adds none, so the end of the name relies on the
    // record having been reset just above.
    const CString name = GetDlgItemText(kName).substr(0, InstasetBar::kNameLength - 1);
    std::copy(name.begin(), name.end(), bar.name);
    const int type = GetDlgItemAs<CComboBox>(kType)->GetCurSel();
    // The reverse of InstasetBarsTypeIndex: position 2 is stored as 3, with the standard flag
    // added if checked. No selection (-1) counts as position 0 and is stored as 1.
    bar.type = static_cast<uint32_t>(std::max(type, 0) + 1) | (IsDlgButtonChecked(kStandard) ? InstasetBar::kStandardBar : 0u);
    bar.columns = static_cast<uint32_t>(std::max(GetDlgItemAs<CComboBox>(kColumns)->GetCurSel(), 0) + 1);
    bar.feedWidth = ParseLength(kFeedWidth);
    bar.rightMargin = ParseLength(kMargin);
    bar.cutSize = ParseLength(kCutSize);
    bar.longEdgeFeed = IsDlgButtonChecked(kLongEdgeFeed) ? 1 : 0;
    if (!name.empty())
        return true;
    platform::ShowMessageBox(CString(kInstasetBarsNoName), CString(), MB_OK | MB_ICONSTOP);
    return false;
}

// Clearing the texts raises change messages while Selected still has its old value, so the button
// state is not settled here. The caller has to run EnableEditButtons afterwards, as OnMetricToggle
// does.
void CInstasetBars::ClearFields()
{
    GetDlgItemAs<CComboBox>(kType)->SetCurSel(0);
    GetDlgItemAs<CComboBox>(kColumns)->SetCurSel(0);
    for (const UINT id : {kName, kFeedWidth, kMargin, kCutSize})
        SetDlgItemText(id, CString());
    CheckDlgButton(kLongEdgeFeed, 0);
    CheckDlgButton(kStandard, 0);
    Selected = -1;
}

// Add needs no row. Update and Delete depend on Selected, so this must follow any change to it.
void CInstasetBars::EnableEditButtons()
{
    GetDlgItem(kAdd)->EnableWindow(true);
    GetDlgItem(kUpdate)->EnableWindow(Selected >= 0);
    GetDlgItem(kDelete)->EnableWindow(!Bars.empty() && Selected >= 0);
}

void CInstasetBars::OnListClick(NMHDR& header, LRESULT&)
{
    ShowRow(static_cast<const NMITEMACTIVATE&>(header).iItem);
}

void CInstasetBars::OnColumnClick(NMHDR& header, LRESULT&)
{
    const int column = static_cast<const NMLISTVIEW&>(header).iSubItem;
    // There are seven direction flags for eight columns, so a click on the last one, STD, ends
    // here without sorting.
    if (column < 0 || column >= static_cast<int>(descending_.size()))
        return;
    // The flags start false and are flipped before sorting, so the first click on a column sorts
    // it descending and the next one ascending.
    const bool descending = !descending_[static_cast<size_t>(column)];
    descending_[static_cast<size_t>(column)] = descending;
    // The bars are sorted with the rows, so that a row always names its bar.
    const auto key = [column](const InstasetBar& bar) -> int64_t {
        // int64_t holds both the signed lengths and the unsigned counts without changing their
        // order. The default serves column 6; column 0 is compared by name and does not reach this
        // function.
        switch (column) {
        case 1: return bar.feedWidth;
        case 2: return bar.rightMargin;
        case 3: return bar.cutSize;
        case 4: return bar.columns;
        case 5: return InstasetBarsTypeIndex(bar);
        default: return bar.longEdgeFeed;
        }
    };
    // The stable sort keeps the earlier order among equal bars, so sorting by name and then by
    // type leaves the names in order within a type.
    std::stable_sort(Bars.begin(), Bars.end(), [&](const InstasetBar& a, const InstasetBar& b) {
        const int order = column == 0 ? platform::CompareNoCase(a.name, b.name)
                                      : (key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : 0);
        // Equal bars must give false in both directions, as std::stable_sort requires; "not less"
        // in place of "greater" would break that.
        return descending ? order > 0 : order < 0;
    });
    // After the sort the old index may point at a different bar, so the selection is dropped
    // rather than letting Update or Delete hit the wrong one.
    Selected = -1;
    FillList();
    EnableEditButtons();
}

void CInstasetBars::OnAdd()
{
    InstasetBar bar;
    if (!ReadFields(bar))
        return;
    Bars.push_back(bar);
    FillList();
    // The new bar is last in Bars: with three bars before, it gets index 3. Following edits and
    // Update then apply to it.
    Selected = static_cast<int>(Bars.size()) - 1;
    Modified = true;
    EnableEditButtons();
}

void CInstasetBars::OnUpdate()
{
    InstasetBar bar;
    // ReadFields comes last so that its message about a missing name does not appear when there is
    // no row to update.
    if (Selected < 0 || Selected >= static_cast<int>(Bars.size()) || !ReadFields(bar))
        return;
    Bars[static_cast<size_t>(Selected)] = bar;
    FillList();
    // Nothing is left to update until a field changes or a row is clicked; both turn the button on
    // again.
    GetDlgItem(kUpdate)->EnableWindow(false);
    Modified = true;
}

// The fields keep their texts, so the bar just deleted can be put back with Add.
void CInstasetBars::OnDelete()
{
    if (Selected < 0 || Selected >= static_cast<int>(Bars.size()))
        return;
    Bars.erase(Bars.begin() + Selected);
    FillList();
    // The index now belongs to the following bar or lies past the end, so it must not be kept.
    Selected = -1;
    GetDlgItem(kUpdate)->EnableWindow(false);
    if (Bars.empty()) {
        GetDlgItem(kAdd)->EnableWindow(true);
        GetDlgItem(kDelete)->EnableWindow(false);
    }
    Modified = true;
}

void CInstasetBars::OnFeedWidthLeft()
{
    // A width equal to the maximum passes. A larger one is replaced in the field, and the bar
    // itself changes when Add or Update reads the field.
    if (ParseLength(kFeedWidth) > InstasetBar::kMaxFeedWidth) {
        platform::ShowMessageBox(CString(kInstasetBarsTooWide), CString(), MB_OK | MB_ICONEXCLAMATION);
        SetDlgItemText(kFeedWidth, FormatLength(InstasetBar::kMaxFeedWidth));
    }
    EnableEditButtons();
}

// The stored lengths do not change; the rows and fields are written again in the new unit. ShowRow
// fills the fields from the stored bar, so typed values not yet taken over by Update are replaced.
void CInstasetBars::OnUnitChange()
{
    if (unitHandlerOff_)
        return;
    const int chosen = GetDlgItemAs<CComboBox>(kUnit)->GetCurSel();
    if (chosen < 0 || static_cast<uint32_t>(chosen) == Unit)
        return;
    const int selected = Selected;
    Unit = static_cast<uint32_t>(chosen);
    FillList();
    ShowRow(selected);
}

void CInstasetBars::OnMetricToggle()
{
    // Must come before Metric changes, because EditedList goes by Metric. Leaving the inch list
    // with changes stores Bars in InchBars and sets unwritten_[0].
    if (Modified && EditedList()) {
        *EditedList() = Bars;
        unwritten_[Metric ? 1 : 0] = true;
    }
    Metric = IsDlgButtonChecked(kMetric) != 0;
    Unit = Metric ? 1 : 0;
    // Keeps OnUnitChange out while the fields and Bars still belong to the list being left.
    unitHandlerOff_ = true;
    GetDlgItemAs<CComboBox>(kUnit)->SetCurSel(static_cast<int>(Unit));
    unitHandlerOff_ = false;
    // From here Modified speaks for the list being entered; changes to the one left are remembered
    // in unwritten_.
    Modified = false;
    ClearFields();
    Bars = EditedList() ? *EditedList() : std::vector<InstasetBar>{};
    FillList();
    EnableEditButtons();
}

void CInstasetBars::OnOK()
{
    // Modified alone is not enough: after an inch edit, a switch to metric and a switch back, it
    // is false while unwritten_[0] still calls for the file to be written.
    if (Modified || unwritten_[Metric ? 1 : 0]) {
        if (EditedList())
            *EditedList() = Bars;
        // A write error was reported; the lists keep the new bars all the same.
        WriteBarTableFile(doc_, Metric ? kInstasetBarTableMetricName : kInstasetBarTableName, Bars);
    }
    CDialog::OnOK();
}

void CInstasetBars::OnCancel()
{
    // The question is asked only with changes since the last Metric switch, and No keeps the
    // dialog open.
    if (Modified && platform::ShowMessageBox(platform::LoadString(kInstasetBarsDiscard), CString(),
                                             MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    CDialog::OnCancel();
}
