/*
 * Fills a two-column list with the names and current values of a document's field table, lets the
 * user search, sort and choose a row, and leaves the chosen name in chosenName. The caller sets
 * document beforehand, and mainFrame if the field is to be highlighted; without a document the
 * list stays empty. Each list row's item data points to an ItemTexts owned by items_, which ties
 * it to its table row whatever the sort order, so both are filled and emptied together. Clicks and
 * keys go through ChooseItem, while the find box only moves the selection.
 */
#include "data/ui/CFieldList.h"

#include <new>
#include <optional>
#include <vector>

#include "app/CMainFrame.h"
#include "core/DialogFontMetrics.h"
#include "core/StringHelpers.h"
#include "model/TextConversion.h"
#include "data/DocumentRecord.h"
#include "data/RecordFields.h"
#include "model/DataFieldTable.h"
#include "model/dataTable.h"
#include "data/ui/FieldRangeText.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr size_t kNameChars = 128;

const platform::DialogTemplate& CFieldListTemplate()
{
    // Built on the first call and shared by later dialogs. Rectangles are left, top, right,
    // bottom: OK at {316, 253, 366, 267} is 50 wide and 14 high. OK starts disabled until
    // ChooseItem enables it.
    static const platform::DialogTemplate kCFieldListTemplate{CFieldList::IDD, u"Choose Field/Variable", {0, 0, 433, 277}, {
        {ControlKind::Static, 0, u"Selected item type:", {7, 7, 80, 17}},
        {ControlKind::Edit, CFieldList::kItemType, u"", {84, 5, 426, 19}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Description:", {7, 23, 80, 33}},
        {ControlKind::Static, CFieldList::kDescription, u"", {84, 23, 426, 45}},
        {ControlKind::CheckBox, CFieldList::kSearchContents, u"Search Contents", {7, 51, 90, 61}},
        {ControlKind::Static, 0, u"Find:", {96, 51, 120, 61}},
        {ControlKind::Edit, CFieldList::kFindText, u"", {124, 49, 426, 63}},
        {ControlKind::ListView, CFieldList::kList, u"", {7, 67, 426, 223}, ctl::SingleSel},
        {ControlKind::Static, 0,
         u"Click on one of the items above to select; or double click to select, close this dialog and drop on page "
         u"with another mouse click.",
         {7, 227, 426, 245}},
        {ControlKind::CheckBox, CFieldList::kShowSystemVariables, u"Show System variables", {7, 255, 120, 265}},
        {ControlKind::PushButton, IDOK, u"OK", {316, 253, 366, 267}, ctl::DefaultButton | ctl::Disabled},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {376, 253, 426, 267}},
    }};
    return kCFieldListTemplate;
}

}  // namespace

CFieldList::CFieldList(CWnd* parent) : CDialog(CFieldListTemplate(), parent) {}

CFieldList::~CFieldList() = default;

const MessageMap& CFieldList::ClassMessageMap()
{
    // Built once; the CDialog map passed in handles what is not listed here.
    static const MessageMap map = MessageMapOf<CFieldList>(CDialog::ClassMessageMap())
        .Notify(kList, NM_CLICK, &CFieldList::OnClickFieldItem)
        .Notify(kList, NM_DBLCLK, &CFieldList::OnDoubleClickFieldItem)
        .Control(kShowSystemVariables, BN_CLICKED, &CFieldList::OnShowSystemVariables)
        .Notify(kList, LVN_KEYDOWN, &CFieldList::OnKeyDownFieldItem)
        .Notify(kList, LVN_COLUMNCLICK, &CFieldList::OnColumnClick)
        .Control(kSearchContents, BN_CLICKED, &CFieldList::OnSearchContents)
        .Control(kFindText, EN_CHANGE, &CFieldList::OnFindTextChanged);
    return map;
}

void CFieldList::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kShowSystemVariables, showSystemVariables);
    DDX_Check(pDX, kSearchContents, searchContents);
}

bool CFieldList::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<CListCtrl>(kList)) {
        const int w = AverageCharWidthOfDialogFont(this);
        // The widths scale with the dialog font: an average width of 7 gives 229 and 627, a width
        // of 8 gives 8 * 229 / 7 = 261 and 716.
        list->InsertColumn(0, u"Name", LVCFMT_LEFT, w * 229 / 7);
        list->InsertColumn(1, u"Contents of fields and variables based on current data record", LVCFMT_LEFT,
                           w * 627 / 7);
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
        // The list shares the data pane's face, small enough for long contents.
        const Workspace* frame = GetWorkspace();
        const CString face = frame && !frame->m_DataFontName2.empty() ? frame->m_DataFontName2 : CString(u"Arial");
        CDC screen;
        // A negative height asks GDI for character height without internal leading. 15/144 inch is
        // 7.5 points: at 96 dpi the height is -10, at 144 dpi -15.
        listFont_.CreateFont(-15 * screen.GetDeviceCaps(LOGPIXELSY) / 144, 0, 0, 0, FW_NORMAL, 0, 0, 0,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, face.c_str());
        // The control uses the font without owning it, so the font is a member and lives as long
        // as the dialog.
        list->SetFont(&listFont_);
    }
    FillFieldList();
    if (auto* list = GetDlgItemAs<CListCtrl>(kList))
        list->EnsureVisible(0, false);
    SetDlgItemText(kItemType, u"\u00ABNo item selected\u00BB");
    return true;
}

// Rebuilds the list from the field table for the current record. Row numbers change with each
// fill, so the find position and the chosen item are reset first.
void CFieldList::FillFieldList()
{
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    if (!list || !document)
        return;
    ClearFieldList();
    findPosition = -1;
    chosenItem = -1;
    const OCArray<dataTable>& rows = document->DataState.fields.rows.Rows();
    Workspace* frame = GetWorkspace();
    // Stays empty without a workspace; the names are then listed with empty contents.
    std::optional<DocumentRecord> record;
    if (frame) {
        record.emplace(*document, *frame);
        record->Fields().switches.rawFieldValues = true;
    }
    // Values the barcode encoder refuses are listed without a message box each.
    const uint32_t quietBefore = document->DocumentFlags & kDocQuietBarcodeEncoder;
    document->DocumentFlags |= kDocQuietBarcodeEncoder;
    int n = 0;
    auto add = [&](int row) {
        const CString name = WideFromNarrowForDocument(*document, RowName(rows[row]), kNameChars);
        AddFieldListItem(n, name, record ? record->Fields().GetFieldValue(row) : CString(), row);
    };
    // The first pass stops at the first system variable and leaves out search areas and delimited
    // line fields. For rows A, search area, B, system S it adds A and B, and the second pass
    // starts at S.
    int row = 0;
    for (; row < rows.GetSize() && !(rows[row].flags & kRowSystemVariable); ++row)
        if (!rows[row].isSearchArea && !(rows[row].flags & kRowDelimitedLineField))
            add(row);
    for (; row < rows.GetSize(); ++row) {
        // With system variables switched off this ends the fill at the first one, so ordinary rows
        // are expected before them in the table. With the switch on, all remaining rows are added
        // unfiltered.
        if (!showSystemVariables && (rows[row].flags & kRowSystemVariable))
            break;
        add(row);
    }
    // Only the quiet bit goes back to its earlier state; other flags changed while the values were
    // read are kept.
    document->DocumentFlags = (document->DocumentFlags & ~kDocQuietBarcodeEncoder) | quietBefore;
    list->InvalidateRect(nullptr, true);
}

void CFieldList::AddFieldListItem(int& n, const CString& name, const CString& contents, int row)
{
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    if (!list)
        return;
    // The local pointer owns the texts until the list has accepted the item, so a refused insert
    // frees them on return.
    std::unique_ptr<ItemTexts> texts;
    try {
        texts = std::make_unique<ItemTexts>(ItemTexts{name, contents, row});
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Add field names & contents to listing");
        return;
    }
    const int at = list->InsertItem(n, name);
    if (at < 0)
        return;
    // The list holds a bare pointer. Moving the unique_ptr into items_ leaves the object at the
    // same address, and so does later growth of the vector.
    list->SetItemData(at, reinterpret_cast<DWORD_PTR>(texts.get()));
    list->SetItemText(at, 0, name);
    list->SetItemText(at, 1, contents);
    items_.push_back(std::move(texts));
    // Has to follow SetItemData, because the colour is worked out from the item's stored row.
    OnCustomDrawFieldList(at);
    ++n;
}

// Empties the list before items_, so that no list item is left pointing to freed texts.
void CFieldList::ClearFieldList()
{
    if (auto* list = GetDlgItemAs<CListCtrl>(kList)) {
        for (int i = list->GetItemCount() - 1; i >= 0; --i)
            list->SetItemData(i, 0);
        list->DeleteAllItems();
    }
    items_.clear();
}

// Gives null for a position outside the list, and also for an item whose data has been zeroed, so
// callers test the result.
const CFieldList::ItemTexts* CFieldList::TextsOf(int item) const
{
    const auto* list = GetDlgItemAs<CListCtrl>(kList);
    if (!list || item < 0 || item >= list->GetItemCount())
        return nullptr;
    return reinterpret_cast<const ItemTexts*>(list->GetItemData(item));
}

void CFieldList::OnCustomDrawFieldList(int item)
{
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    const ItemTexts* texts = TextsOf(item);
    if (!list || !texts || !document)
        return;
    const OCArray<dataTable>& rows = document->DataState.fields.rows.Rows();
    // The stored row is checked against the table's present size before it is used as an index.
    const bool system = texts->row >= 0 && texts->row < rows.GetSize() && (rows[texts->row].flags & kRowSystemVariable);
    list->SetItemTextColor(item, system ? RGB(0, 0, 255) : RGB(0, 0, 0));
}

void CFieldList::OnOK()
{
    // chosenName is a copy of the item's text and outlives the cleared list, so the caller can
    // still read it after the dialog closes.
    ClearFieldList();
    CDialog::OnOK();
}

void CFieldList::OnCancel()
{
    ClearFieldList();
    CDialog::OnCancel();
}

void CFieldList::OnClickFieldItem(NMHDR& header, LRESULT& result)
{
    result = 0;
    // Reset first, so that a click beside the items (iItem is -1) leaves 0 and the double-click
    // handler can tell that nothing was chosen.
    itemChosen = 0;
    const auto& click = static_cast<const NMITEMACTIVATE&>(header);
    if (click.iItem < 0)
        return;
    ChooseItem(click.iItem);
    // The next search then starts just below the clicked item.
    if (itemChosen)
        findPosition = click.iItem;
}

void CFieldList::OnKeyDownFieldItem(NMHDR& header, LRESULT& result)
{
    result = 0;
    const UINT key = static_cast<const NMLVKEYDOWN&>(header).wVKey;
    if (key != VK_PRIOR && key != VK_NEXT && key != VK_UP && key != VK_DOWN)
        return;
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    const int selected = list ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
    if (selected < 0)
        return;
    // The notification arrives before the list moves its selection, so the arrow's target is
    // worked out here: with item 4 selected, Up chooses 3 and Down chooses 5. ChooseItem checks
    // the range.
    ChooseItem(selected + (key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0));
}

void CFieldList::ChooseItem(int position)
{
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    if (!list)
        return;
    if (position < 0 || position >= list->GetItemCount()) {
        chosenName.clear();
        return;
    }
    chosenItem = position;
    chosenName = list->GetItemText(position, 0);
    CString kindName;
    CString description;
    // For line data both texts stay empty, which clears whatever the dialog showed for the
    // previous item.
    if (document && document->DataSettings.Kind() != DataSourceKind::LineData) {
        const ItemTexts* texts = TextsOf(position);
        // The table row comes from the item's own data, since skipped rows and sorting make list
        // positions differ from table rows.
        const int row = texts ? texts->row : -1;
        const OCArray<dataTable>& rows = document->DataState.fields.rows.Rows();
        if (row >= 0 && row < rows.GetSize()) {
            const dataTable& field = rows[row];
            const int kind = ClassifyFieldDefinition(field, false, kindName, &description);
            kindName += FormatFieldRange(field, kind);
            // A row that is not a data field passes null in place of a field.
            if (mainFrame)
                mainFrame->HighlightDataField(*document, field.isDataField ? &field : nullptr);
        }
    }
    SetDlgItemText(kItemType, kindName);
    SetDlgItemText(kDescription, description);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(true);
    itemChosen = 1;
}

void CFieldList::OnDoubleClickFieldItem(NMHDR& header, LRESULT& result)
{
    OnClickFieldItem(header, result);
    // Only a double click that hit an item closes the dialog.
    if (itemChosen)
        OnOK();
}

void CFieldList::OnShowSystemVariables()
{
    // Brings the check box states into the members, which FillFieldList then reads.
    UpdateData(true);
    FillFieldList();
}

void CFieldList::OnSearchContents()
{
    // Flips the member instead of reading the box; DoDataExchange gives both the same starting
    // value. The search then runs again at once in the other column.
    searchContents = !searchContents;
    OnFindTextChanged();
}

// Searches from the item after the last hit and wraps round, so the last hit itself is tried last.
// With five items and findPosition 3 the order is 4, 0, 1, 2, 3.
void CFieldList::OnFindTextChanged()
{
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    if (!list)
        return;
    const int start = findPosition + 1;
    findText = GetDlgItemText(kFindText);
    const auto deselect = [&](int item) {
        if (item >= 0) {
            list->SetItemState(item, 0, LVIS_SELECTED);
            return;
        }
        // With no known position, the selection is cleared on every item.
        for (int i = 0; i < list->GetItemCount(); ++i)
            list->SetItemState(i, 0, LVIS_SELECTED);
    };
    if (findText.empty()) {
        if (findPosition >= 0)
            deselect(findPosition);
        findPosition = -1;
        return;
    }
    CString pattern = findText;
    // Turns the text into a "contains" pattern: "name" becomes "*name*", and a lone "*" stays as
    // it is. The text is not empty here, so back() and front() are valid.
    if (pattern.back() != u'*')
        pattern += u'*';
    if (pattern.front() != u'*')
        pattern.insert(pattern.begin(), u'*');
    const int count = list->GetItemCount();
    for (int step = 0; step < count; ++step) {
        // When the last item was the previous hit, start equals count and the remainder brings it
        // back to 0. An empty list never enters the loop, so there is no division by zero.
        const int item = (start + step) % count;
        if (!MatchWildcard(pattern, list->GetItemText(item, searchContents ? 1 : 0)))
            continue;
        // The hit is selected but not chosen: chosenName and chosenItem keep their values, and the
        // kind and description are blanked.
        list->SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
        list->SetSelectionMark(item);
        list->EnsureVisible(item, false);
        findPosition = item;
        SetDlgItemText(kItemType, u"");
        SetDlgItemText(kDescription, u"");
        return;
    }
    deselect(findPosition);
    findPosition = -1;
}

void CFieldList::OnColumnClick(NMHDR& header, LRESULT& result)
{
    result = 0;
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    if (!list)
        return;
    const int column = static_cast<const NMLISTVIEW&>(header).iSubItem == 1 ? 1 : 0;
    // chosenItem is a position and goes stale once the items move, so the name is kept to find the
    // item again after the sort.
    const CString remembered = chosenItem >= 0 ? list->GetItemText(chosenItem, 0) : CString();
    // Each column keeps its own direction, so sorting by contents does not disturb the order the
    // next click on the name column gives.
    int& ascending = column == 0 ? nameSortAscending : contentsSortAscending;
    // The first click sorts descending; each further click reverses.
    const bool up = ascending != 0;
    ascending = !ascending;
    // The comparison receives the two items' data, not their positions, so every item needs its
    // ItemTexts pointer set by now.
    list->SortItems([&](LPARAM a, LPARAM b) {
        const auto* first = reinterpret_cast<const ItemTexts*>(a);
        const auto* second = reinterpret_cast<const ItemTexts*>(b);
        const int order = platform::CompareNoCase(column == 0 ? first->name : first->contents,
                                                  column == 0 ? second->name : second->contents);
        return up ? order : -order;
    });
    if (chosenItem >= 0 && !remembered.empty()) {
        for (int i = 0; i < list->GetItemCount(); ++i) {
            const CString name = list->GetItemText(i, 0);
            if (name.size() >= remembered.size() && platform::EqualsNoCase(name.substr(0, remembered.size()), remembered)) {
                chosenItem = i;
                list->EnsureVisible(i, false);
                break;
            }
        }
    }
}
