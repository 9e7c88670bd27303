/*
 * Offers a list of paragraph indentations and hands back the picked one in dots, with its text and
 * the unit in use. The entries are formatted into the list in the current unit, and a change of
 * unit fills the list again from the same entries. A click takes the text of the row and parses it
 * back in that unit, so the result follows what the list displays. Each row also carries its
 * unformatted value, which sorting by the second column compares. The keys move only the
 * remembered row.
 */
#include "view/ui/CChooseIndentation.h"

#include <algorithm>

#include "core/LocaleSwitches.h"
#include "core/DialogFontMetrics.h"
#include "model/MeasurementBounds.h"
#include "model/MeasurementTexts.h"
#include "units/value_unit.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using IndentD = CChooseIndentation;

constexpr UINT kChooseIndentationHeading = 25633;
constexpr int kChooseIndentationPageRows = 10;  // rows the list shows
constexpr platform::StringRow kChooseIndentationStringsRows[] = {
    {kChooseIndentationHeading, u"Indentation"},
};
const platform::StringTableRows kChooseIndentationStrings(kChooseIndentationStringsRows);

// The row number serves as the unit value in both directions, so this order must follow the unit
// constants.
constexpr const char16_t* kChooseIndentationUnits[] = {u"Inches", u"Centimeters", u"Dots", u"Grids"};

const platform::DialogTemplate& ChooseIndentationTemplate()
{
    static const platform::DialogTemplate kCChooseIndentationTemplate = [] {
        platform::DialogTemplate t{IndentD::IDD, u"Choose Paragraph Indentation", {0, 0, 220, 170}, {}};
        t.controls.push_back({ControlKind::ListView, IndentD::kList, u"", {7, 7, 150, 130}, ctl::SingleSel});
        t.controls.push_back({ControlKind::Static, 0, u"Units:", {158, 7, 213, 17}});
        t.controls.push_back({ControlKind::ComboBox, IndentD::kUnit, u"", {158, 19, 213, 80}, ctl::DropList});
        t.controls.push_back({ControlKind::Static, 0, u"Indentation:", {7, 138, 60, 148}});
        t.controls.push_back({ControlKind::Edit, IndentD::kChosenText, u"", {62, 136, 150, 148}, ctl::ReadOnly});
        t.controls.push_back({ControlKind::PushButton, IDOK, u"OK", {158, 120, 213, 134},
                              ctl::DefaultButton | ctl::Disabled});
        t.controls.push_back({ControlKind::PushButton, IDCANCEL, u"Cancel", {158, 140, 213, 154}});
        return t;
    }();
    return kCChooseIndentationTemplate;
}

// Twentieths of a point to internal units (1440 to 300,000 an inch).
int32_t ChooseIndentationInternal(int32_t twips)
{
    // 300,000 / 1440 is 625 / 3, so 720 becomes 150,000, half an inch. The product is formed in 64
    // bits because 32 would overflow from about 3.4 million twentieths on; the division drops the
    // fraction.
    return static_cast<int32_t>(static_cast<int64_t>(twips) * 625 / 3);
}

}  // namespace

// A unit above UnitGridCell counts as none. The document may be null: the list then shows numbers
// without measurements, and a click yields 0 dots.
CChooseIndentation::CChooseIndentation(CDravikDoc* document, std::vector<IndentationEntry> indentations, uint32_t unit,
                                       CWnd* parent)
    : CDialog(ChooseIndentationTemplate(), parent), document_(document), indentations_(std::move(indentations))
{
    // Without a unit of the text's own: inches where the decimal character
    // is '.', else centimetres.
    m_unit = unit <= UnitGridCell ? unit : DecimalCharacter() == u'.' ? UnitInch : UnitCentimetre;
}

// Built on the base dialog's map, so that messages not listed here still reach its handlers.
const MessageMap& CChooseIndentation::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CChooseIndentation>(CDialog::ClassMessageMap())
                                      .Control(kUnit, CBN_SELCHANGE, &IndentD::OnUnitChanged)
                                      .Notify(kList, NM_CLICK, &IndentD::OnListClick)
                                      .Notify(kList, LVN_KEYDOWN, &IndentD::OnListKey)
                                      .Notify(kList, LVN_COLUMNCLICK, &IndentD::OnColumnClick);
    return map;
}

bool CChooseIndentation::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* units = GetDlgItemAs<CComboBox>(kUnit);
    for (const char16_t* unit : kChooseIndentationUnits)
        units->AddString(unit);
    units->SetCurSel(static_cast<int>(m_unit));
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    GetDlgItem(IDOK)->EnableWindow(false);
    FillList();
    return true;
}

// Runs at the start and again after each change of unit, so the columns are made only the first
// time while the rows are replaced.
void CChooseIndentation::FillList()
{
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    if (!columnsMade_) {
        const int average = std::max(1, AverageCharWidthOfDialogFont(this));
        // The whole-number division comes first: 50 / 7 is 7 and 100 / 7 is 14, so an average
        // character of 6 pixels gives columns of 42 and 84.
        list->InsertColumn(0, u"", LVCFMT_LEFT, 50 / 7 * average);
        list->InsertColumn(1, platform::LoadString(kChooseIndentationHeading), LVCFMT_LEFT, 100 / 7 * average);
        columnsMade_ = true;
    }
    // Refilling also returns a sorted list to the order of the entries.
    list->DeleteAllItems();
    for (size_t i = 0; i < indentations_.size(); ++i) {
        const int value = indentations_[i].Value();
        // The number is the entry's place in the imported list, counted from 1, and stays with its
        // row when the list is sorted.
        const int item = list->InsertItem(static_cast<int>(i), platform::Format(u"%d", static_cast<int>(i + 1)));
        if (item < 0)
            continue;
        // The value passes through 32 unsigned bits, and the sort casts it back the same way, so a
        // negative indentation such as -360 survives.
        list->SetItemData(item, static_cast<DWORD_PTR>(static_cast<uint32_t>(value)));
        if (document_)
            list->SetItemText(item, 1, FormatMeasurement(*document_, ChooseIndentationInternal(value), m_unit, 0,
                                                         false, false));
    }
}

void CChooseIndentation::OnUnitChanged()
{
    const int chosen = GetDlgItemAs<CComboBox>(kUnit)->GetCurSel();
    if (chosen < 0)
        return;
    m_unit = static_cast<uint32_t>(chosen);
    FillList();
}

void CChooseIndentation::OnListClick(NMHDR& header, LRESULT& result)
{
    result = 0;
    const int item = static_cast<NMITEMACTIVATE&>(header).iItem;
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    // A click beside the rows reports no item and leaves the earlier choice standing.
    if (item < 0 || item >= list->GetItemCount())
        return;
    clickedItem_ = item;
    m_chosenText = list->GetItemText(item, 1);
    // Parsed from the displayed text, so any rounding in the list carries over into the dots.
    m_chosenDots = document_ ? MilliDotsToDots(ParseMeasurement(*document_, m_chosenText, m_unit, kCheckIndentation, 0)) : 0;
    SetDlgItemText(kChosenText, m_chosenText);
    GetDlgItem(IDOK)->EnableWindow(true);
}

void CChooseIndentation::OnListKey(NMHDR& header, LRESULT& result)
{
    result = 0;
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    const int count = list->GetItemCount();
    // Without rows the upper limit of the clamp below would be -1, under its lower limit of 0,
    // which std::clamp does not allow.
    if (count == 0)
        return;
    int next = clickedItem_;
    switch (static_cast<NMLVKEYDOWN&>(header).wVKey) {
    case VK_UP: next = clickedItem_ - 1; break;
    case VK_DOWN: next = clickedItem_ + 1; break;
    // The page keys count from the first visible row, not from the remembered one: with row 15 on
    // top they lead to 5 and 25.
    case VK_PRIOR: next = list->GetTopIndex() - kChooseIndentationPageRows; break;
    case VK_NEXT: next = list->GetTopIndex() + kChooseIndentationPageRows; break;
    default: return;
    }
    // Before any click the row is -1, so Down leads to 0, and Up to -2, which is raised to 0. In a
    // list of 12 rows a target of 25 becomes 11.
    clickedItem_ = std::clamp(next, 0, count - 1);
}

void CChooseIndentation::OnColumnClick(NMHDR& header, LRESULT& result)
{
    result = 0;
    // The number column does not sort.
    if (static_cast<NMLISTVIEW&>(header).iSubItem != 1)
        return;
    const bool descending = descending_;
    // Compares the stored values, not the texts, so 90 comes before 100 whatever the unit. The
    // direction is captured as a copy and flipped only after the sort; the first click sorts
    // ascending.
    GetDlgItemAs<CListCtrl>(kList)->SortItems([descending](LPARAM a, LPARAM b) {
        const int32_t x = static_cast<int32_t>(static_cast<uint32_t>(a));
        const int32_t y = static_cast<int32_t>(static_cast<uint32_t>(b));
        const int order = x < y ? -1 : x > y ? 1 : 0;
        return descending ? -order : order;
    });
    descending_ = !descending_;
}
