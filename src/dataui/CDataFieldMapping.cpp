/*
 * Lets the user line up the field names of the previous data with those of the new data. The two
 * lists are shown side by side, and the row is the link: a previous name belongs to the new name
 * in the same row. Only m_previousNames is ever reordered or padded with empty entries, while the
 * new names stay fixed. The row handlers change that array, rebuild the list with Refill and then
 * restore the selection with SelectRow. ChooseFieldMapping wraps the whole exchange for callers.
 */
#include "dataui/CDataFieldMapping.h"

#include <algorithm>

#include "data/DataMessages.h"
#include "dataui/CDataFieldsMappingExample.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using MappingDialog = CDataFieldMapping;

constexpr size_t kLongestMappedName = 127;

const platform::DialogTemplate& CDataFieldMappingTemplate()
{
    static const platform::DialogTemplate kCDataFieldMappingTemplate{MappingDialog::IDD, u"Data Fields Mapping", {0, 0, 330, 220}, {
        {ControlKind::ListView, MappingDialog::kMappingList, u"", {7, 7, 280, 150}, ctl::SingleSel},
        {ControlKind::PushButton, MappingDialog::kUpButton, u"\u2191", {286, 40, 323, 56}, ctl::Disabled},
        {ControlKind::PushButton, MappingDialog::kDownButton, u"\u2193", {286, 60, 323, 76}, ctl::Disabled},
        {ControlKind::PushButton, MappingDialog::kInsertEmptyRow, u"&Insert Empty Row", {7, 155, 90, 169}, ctl::Disabled},
        {ControlKind::PushButton, MappingDialog::kDeleteEmptyRow, u"&Delete Empty Row", {95, 155, 178, 169},
         ctl::Disabled},
        {ControlKind::PushButton, MappingDialog::kExampleButton, u"Example...", {183, 155, 240, 169}},
        {ControlKind::Static, 0, u"Field Name:", {7, 150, 50, 160}, ctl::Hidden},
        {ControlKind::Edit, MappingDialog::kNameEdit, u"", {55, 150, 150, 162}, ctl::Hidden},
        {ControlKind::PushButton, MappingDialog::kUpdateButton, u"&Update", {155, 150, 200, 162}, ctl::Hidden},
        {ControlKind::Static, 0,
         u"Order Previous Fields to match New Fields by individually selecting Previous Fields and moving up/down by "
         u"clicking on Up/Down arrows.  A Previous Field moved to bottom with an empty row inserted will prevent these "
         u"fields from being mapped into new names.",
         {7, 173, 323, 199}},
        {ControlKind::PushButton, IDOK, u"OK", {213, 201, 263, 215}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {270, 201, 323, 215}},
    }};
    return kCDataFieldMappingTemplate;
}

}  // namespace

CDataFieldMapping::CDataFieldMapping(CWnd* parent) : CDialog(CDataFieldMappingTemplate(), parent) {}

const MessageMap& CDataFieldMapping::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<MappingDialog>(CDialog::ClassMessageMap())
                                      .Notify(kMappingList, NM_CLICK, &MappingDialog::OnClickList)
                                      .Command(kUpButton, &MappingDialog::OnUp)
                                      .Command(kDownButton, &MappingDialog::OnDown)
                                      .Command(kInsertEmptyRow, &MappingDialog::OnInsertEmptyRow)
                                      .Command(kDeleteEmptyRow, &MappingDialog::OnDeleteEmptyRow)
                                      .Command(kExampleButton, &MappingDialog::OnExample);
    return map;
}

bool CDataFieldMapping::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = GetDlgItemAs<CListCtrl>(kMappingList);
    list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    list->InsertColumn(0, CString(kPreviousNamesHeading), LVCFMT_LEFT, 180);
    list->InsertColumn(1, CString(kNewNamesHeading), LVCFMT_LEFT, 180);
    // This shortens the stored names, so the caller gets them back cut to this length as well. The
    // new names are cut only for display, in Refill.
    for (CString& name : m_previousNames)
        name = name.substr(0, kLongestMappedName);
    Refill();
    return true;
}

int CDataFieldMapping::RowCount() const
{
    // The longer list decides: 3 previous and 5 new names give 5 rows, the last two with an empty
    // left side.
    return static_cast<int>(std::max(m_previousNames.size(), m_newNames.size()));
}

// Rows outside the array, including -1, read as empty. A row past the last previous name therefore
// looks the same to callers as an inserted empty row.
CString CDataFieldMapping::PreviousAt(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < m_previousNames.size() ? m_previousNames[static_cast<size_t>(row)]
                                                                        : CString();
}

// The list shows the two name lists side by side, row by row.
void CDataFieldMapping::Refill()
{
    auto* list = GetDlgItemAs<CListCtrl>(kMappingList);
    // Deleting the items also drops the list's selection, which is why the handlers call SelectRow
    // after this.
    list->DeleteAllItems();
    for (int row = 0; row < RowCount(); ++row) {
        list->InsertItem(row, PreviousAt(row));
        const CString next = static_cast<size_t>(row) < m_newNames.size() ? m_newNames[static_cast<size_t>(row)]
                                                                          : CString();
        list->SetItemText(row, 1, next.substr(0, kLongestMappedName));
    }
}

void CDataFieldMapping::SelectRow(int row)
{
    // The row is noted even if the list does not have it, as with -1 when the last row has been
    // deleted; the buttons are then disabled by the tests below.
    m_selected = row;
    auto* list = GetDlgItemAs<CListCtrl>(kMappingList);
    if (row >= 0 && row < list->GetItemCount()) {
        list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        list->EnsureVisible(row, false);
    }
    GetDlgItem(kDeleteEmptyRow)->EnableWindow(row >= 0 && PreviousAt(row).empty());
    UpdateArrows();
    // Takes the focus back from the button that was pressed, so the keyboard works on the list
    // again.
    list->SetFocus();
}

void CDataFieldMapping::UpdateArrows()
{
    // Only a row with a previous name can move. Down also needs a row below it, but not a previous
    // name there: with 2 previous and 4 new names, row 1 can still go down, because 1 + 1 is less
    // than 4.
    const int previous = static_cast<int>(m_previousNames.size());
    const bool named = !PreviousAt(m_selected).empty();
    GetDlgItem(kUpButton)->EnableWindow(m_selected > 0 && m_selected < previous && named);
    GetDlgItem(kDownButton)->EnableWindow(m_selected >= 0 && m_selected + 1 < RowCount() && m_selected < previous &&
                                          named);
}

void CDataFieldMapping::OnClickList(NMHDR& header, LRESULT& result)
{
    const int row = static_cast<const NMITEMACTIVATE&>(header).iItem;
    result = 0;
    // A click beside the rows reports -1; the earlier selection is then kept.
    if (row < 0)
        return;
    m_selected = row;
    GetDlgItem(kInsertEmptyRow)->EnableWindow(true);
    // Enabled for whatever row was clicked; OnDeleteEmptyRow itself refuses a row that holds a
    // previous name.
    GetDlgItem(kDeleteEmptyRow)->EnableWindow(true);
    UpdateArrows();
}

void CDataFieldMapping::OnExample()
{
    CDataFieldsMappingExample example(this);
    example.DoModal();
}

void CDataFieldMapping::OnUp()
{
    // Row 0 has nothing above it, and rows past the previous names have nothing to move. The test
    // also keeps both indexes of the swap inside the array.
    if (m_selected <= 0 || static_cast<size_t>(m_selected) >= m_previousNames.size())
        return;
    std::swap(m_previousNames[static_cast<size_t>(m_selected - 1)], m_previousNames[static_cast<size_t>(m_selected)]);
    Refill();
    SelectRow(m_selected - 1);
}

void CDataFieldMapping::OnDown()
{
    if (m_selected < 0 || m_selected >= RowCount() - 1)
        return;
    const auto at = static_cast<size_t>(m_selected);
    // Here the row below exists only because the new names are longer, so the array has to grow
    // first. With previous names A and B, four new names and row 1 selected, the array becomes A,
    // empty, B and the selection moves to row 2.
    if (at + 1 >= m_previousNames.size()) {
        // The last previous name moves into the row below it.
        const CString moved = PreviousAt(m_selected);
        m_previousNames.resize(at + 2);
        m_previousNames[at] = CString();
        m_previousNames[at + 1] = moved;
    } else {
        std::swap(m_previousNames[at], m_previousNames[at + 1]);
    }
    Refill();
    SelectRow(m_selected + 1);
}

void CDataFieldMapping::OnInsertEmptyRow()
{
    if (m_selected < 0)
        return;
    // The selected row can lie past the previous names, where an iterator to it would be invalid,
    // so the insertion is limited to the end of the array.
    const auto at = std::min(static_cast<size_t>(m_selected), m_previousNames.size());
    // Names from the selected row on move down by one. With three new names, A, B, empty becomes
    // empty, A, B after inserting at row 0, as the trailing empty entry is trimmed; A, B, C
    // becomes four rows, because C must not be lost.
    m_previousNames.insert(m_previousNames.begin() + static_cast<std::ptrdiff_t>(at), CString());
    // A name pushed past the new names gets a row of its own; an empty one goes.
    while (m_previousNames.size() > m_newNames.size() && !m_previousNames.empty() && m_previousNames.back().empty())
        m_previousNames.pop_back();
    Refill();
    SelectRow(m_selected);
    GetDlgItem(kDeleteEmptyRow)->EnableWindow(true);
}

void CDataFieldMapping::OnDeleteEmptyRow()
{
    if (m_selected < 0 || !PreviousAt(m_selected).empty())
        return;
    // A row past the previous names is empty without having an entry, so there is nothing to
    // erase. Otherwise the names below move up by one.
    if (static_cast<size_t>(m_selected) < m_previousNames.size())
        m_previousNames.erase(m_previousNames.begin() + m_selected);
    Refill();
    // Deleting the last row can shorten the list, so the selection falls back to the new last row,
    // or to -1 when no row is left.
    SelectRow(std::min(m_selected, RowCount() - 1));
}

void CDataFieldMapping::OnOK()
{
    // A row left empty is answered with its own new name, which marks the field as having no
    // predecessor. Previous names empty, B against new names X, Y give X, B. The array keeps its
    // length: previous names past the new ones stay, and new names past the previous ones are not
    // added.
    for (size_t i = 0; i < m_previousNames.size() && i < m_newNames.size(); ++i) {
        if (m_previousNames[i].empty())
            m_previousNames[i] = m_newNames[i];
    }
    CDialog::OnOK();
}

// In the result, the entry at a position is the previous name chosen for the new name at the same
// position. The arrays are copied into the dialog, so the caller's own lists are not altered.
CStringArray ChooseFieldMapping(const CStringArray& previousNames, const CStringArray& newNames)
{
    CDataFieldMapping dialog;
    dialog.m_previousNames = previousNames;
    dialog.m_newNames = newNames;
    // On OK the gaps have already been filled by OnOK. After a cancel the user is asked, and
    // returning the new names pairs each of them with itself.
    if (dialog.DoModal() == IDOK)
        return dialog.m_previousNames;
    // Yes keeps every reference as it is.
    return AskDataQuestion(15309) ? newNames : dialog.m_previousNames;
}
