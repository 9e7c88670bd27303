/*
 * Lists the files in m_Files with a check box each, so the user can pick which are to be deleted;
 * no file is deleted here. m_Checks runs parallel to m_Files and carries the answer, 1 for a file
 * to delete. OnInitDialog sets the starting checks, OnCheckChange and OnCheckAll keep m_Checks in
 * step with the list, and each of them refreshes the totals through ShowCounts.
 */
#include "app/CDeletePages.h"

#include <algorithm>

#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using DeleteDlg = CDeletePages;

const platform::DialogTemplate& DeletePagesTemplate()
{
    static const platform::DialogTemplate kDeletePagesTemplate{DeleteDlg::IDD, u"Verify Delete Pages", {0, 0, 317, 133}, {
        {ControlKind::Static, 0, u"Following pages exist in project:", {7, 7, 200, 17}},
        {ControlKind::CheckListBox, DeleteDlg::kListId, u"", {7, 19, 240, 100}, ctl::OwnerDraw},
        {ControlKind::Static, 0, u"Only checked pages will be deleted.", {7, 104, 200, 114}},
        {ControlKind::Static, 0, u"Checked:", {248, 19, 290, 29}},
        {ControlKind::Edit, DeleteDlg::kCheckedId, u"", {248, 31, 290, 45}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Unchecked:", {248, 49, 290, 59}},
        {ControlKind::Edit, DeleteDlg::kUncheckedId, u"", {248, 61, 290, 75}, ctl::ReadOnly},
        {ControlKind::CheckBox, DeleteDlg::kCheckAllId, u"Check all boxes", {7, 116, 100, 126}},
        {ControlKind::PushButton, IDOK, u"Delete", {200, 114, 250, 128}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {260, 114, 310, 128}},
    }};
    return kDeletePagesTemplate;
}

// Backup and PDF files must be ticked by hand. Case is ignored, so "a.bak" and "a.BAK" are treated
// alike.
bool StartsUnchecked(const CString& name)
{
    const CString extension = platform::PathExtension(name);
    return platform::EqualsNoCase(extension, u".BAK") || platform::EqualsNoCase(extension, u".PDF");
}

}  // namespace

CDeletePages::CDeletePages(CWnd* parent) : CDialog(DeletePagesTemplate(), parent) {}

const MessageMap& CDeletePages::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDeletePages>(CDialog::ClassMessageMap())
        .Control(kListId, CLBN_CHKCHANGE, &CDeletePages::OnCheckChange)
        .Command(kCheckAllId, &CDeletePages::OnCheckAll);
    return map;
}

bool CDeletePages::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto& list = *GetDlgItemAs<CCheckListBox>(kListId);
    list.ResetContent();
    m_Checks.clear();
    size_t longest = 0;
    for (const CString& name : m_Files) {
        const uint8_t check = StartsUnchecked(name) ? 0 : 1;
        // The check goes to the index AddString returns. The list has no Sorted style, so entry i
        // stays m_Files[i] and m_Checks[i]; sorting it would break that match.
        list.SetCheck(list.AddString(name), check);
        m_Checks.push_back(check);
        longest = std::max(longest, name.size());
    }
    // The scroll width is estimated from the longest name, not measured: 20 characters give 20 * 6
    // + 16 = 136.
    list.SetHorizontalExtent(static_cast<int>(longest) * 6 + 16);
    m_Checked = static_cast<int>(std::count(m_Checks.begin(), m_Checks.end(), 1));
    // With "a.frm", "b.bak" and "c.pdf" the dialog opens with 1 checked and 2 unchecked.
    m_Unchecked = static_cast<int>(m_Checks.size()) - m_Checked;
    ShowCounts();
    return true;
}

void CDeletePages::ShowCounts()
{
    SetDlgItemText(kCheckedId, platform::Format(u"%d", m_Checked));
    SetDlgItemText(kUncheckedId, platform::Format(u"%d", m_Unchecked));
    // "Check all boxes" is available only while something is left to check, and comes back when an
    // entry is cleared.
    GetDlgItem(kCheckAllId)->EnableWindow(m_Unchecked > 0);
}

void CDeletePages::OnCheckChange()
{
    auto& list = *GetDlgItemAs<CCheckListBox>(kListId);
    // All entries are read again, so it does not matter which one changed. Both lengths bound the
    // loop because OnInitDialog adds an entry to the list before its flag.
    for (int i = 0; i < list.GetCount() && i < static_cast<int>(m_Checks.size()); ++i)
        m_Checks[static_cast<size_t>(i)] = list.GetCheck(i) ? 1 : 0;
    m_Checked = static_cast<int>(std::count(m_Checks.begin(), m_Checks.end(), 1));
    m_Unchecked = static_cast<int>(m_Checks.size()) - m_Checked;
    ShowCounts();
}

void CDeletePages::OnCheckAll()
{
    auto& list = *GetDlgItemAs<CCheckListBox>(kListId);
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetCheck(i, 1);
    // The flags are filled directly instead of waiting for change notices from the list.
    std::fill(m_Checks.begin(), m_Checks.end(), 1);
    m_Checked = static_cast<int>(m_Checks.size());
    m_Unchecked = 0;
    ShowCounts();
}
