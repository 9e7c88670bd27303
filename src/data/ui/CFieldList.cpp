#include "data/ui/CFieldList.h"

#include "core/TextConversion.h"
#include "data/DataFieldTable.h"
#include "data/dataTable.h"
#include "data/ui/FieldRangeText.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr size_t kNameChars = 128;

const platform::DialogTemplate kCFieldListTemplate{CFieldList::IDD, u"Choose Field/Variable", {0, 0, 433, 277}, {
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

}  // namespace

CFieldList::CFieldList(CWnd* parent) : CDialog(kCFieldListTemplate, parent) {}

const MessageMap& CFieldList::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CFieldList>(CDialog::ClassMessageMap())
        .Notify(kList, NM_CLICK, &CFieldList::OnClickFieldItem)
        .Notify(kList, NM_DBLCLK, &CFieldList::OnDoubleClickFieldItem)
        .Control(kShowSystemVariables, BN_CLICKED, &CFieldList::OnShowSystemVariables);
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
        list->InsertColumn(0, u"Name");
        list->InsertColumn(1, u"Contents of fields and variables based on current data record");
    }
    FillFieldList();
    SetDlgItemText(kItemType, u"\u00ABNo item selected\u00BB");
    return true;
}

void CFieldList::FillFieldList()
{
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    if (!list || !document)
        return;
    list->DeleteAllItems();
    const OCArray<dataTable>& rows = document->DataState.fields.rows;
    int n = 0;
    auto add = [&](int row) {
        const CString name = WideFromNarrowForDocument(*document, RowName(rows[row]), kNameChars);
        const int at = list->InsertItem(n, name);
        if (at < 0)
            return;
        list->SetItemText(at, 1, document->GetFieldValue(row));
        list->SetItemData(at, static_cast<DWORD_PTR>(row));
        ++n;
    };
    int row = 0;
    for (; row < rows.GetSize() && !(rows[row].flags & kRowSystemVariable); ++row)
        if (!rows[row].isSearchArea && !(rows[row].flags & kRowDelimitedLineField))
            add(row);
    for (; row < rows.GetSize(); ++row) {
        if (!showSystemVariables && (rows[row].flags & kRowSystemVariable))
            break;
        add(row);
    }
}

void CFieldList::OnClickFieldItem(NMHDR& header, LRESULT& result)
{
    result = 0;
    itemChosen_ = false;
    const auto& click = static_cast<const NMITEMACTIVATE&>(header);
    auto* list = GetDlgItemAs<CListCtrl>(kList);
    if (!list || click.iItem < 0)
        return;
    if (click.iItem >= list->GetItemCount()) {
        chosenName.clear();
        return;
    }
    chosenItem = click.iItem;
    chosenName = list->GetItemText(click.iItem, 0);
    CString kindName;
    CString description;
    if (document && document->DataSettings.Kind() != DataSourceKind::LineData) {
        const int row = document->FindDataFieldIndex(chosenName);
        if (row >= 0) {
            const dataTable& field = document->DataState.fields.rows[row];
            const int kind = ClassifyFieldDefinition(field, false, kindName, &description);
            kindName += FormatFieldRange(field, kind);
        }
    }
    SetDlgItemText(kItemType, kindName);
    SetDlgItemText(kDescription, description);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(true);
    itemChosen_ = true;
}

void CFieldList::OnDoubleClickFieldItem(NMHDR& header, LRESULT& result)
{
    OnClickFieldItem(header, result);
    if (itemChosen_)
        OnOK();
}

void CFieldList::OnShowSystemVariables()
{
    UpdateData(true);
    FillFieldList();
}
