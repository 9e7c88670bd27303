/*
 * Asks which modified pages are to be saved. The caller fills m_PageNames and m_NoClose, runs the
 * dialog, then reads m_SaveFlags and m_Discard. Every page starts ticked; after that the tick
 * handlers keep the list, the flags and m_CheckedCount in step, and the count decides whether Save
 * is shown and "Check all boxes" is enabled. Discard ends the dialog with IDOK, so the result
 * alone does not tell that pages are to be saved.
 */
#include "app/CModifiedPages.h"

#include <algorithm>

#include "app/CMainFrame.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr std::u16string_view kHintClose =
    u"Only checked pages will be saved. Close returns to design screen.";
constexpr std::u16string_view kHintAll =
    u"Only checked pages will be saved. Close returns to design screen. Discard closes without saving.";
constexpr std::u16string_view kHintNoClose = u"Only checked pages will be saved. Discard closes without saving.";

const platform::DialogTemplate& ModifiedPagesTemplate()
{
    // Save starts hidden because there may be no page to save, and "Check all boxes" starts
    // disabled because every page begins ticked.
    static const platform::DialogTemplate kCModifiedPagesTemplate{CModifiedPages::IDD, u"Verify Saving Pages", {0, 0, 250, 190}, {
        {ControlKind::Static, 0, u"Following pages have been modified:", {7, 7, 243, 15}},
        {ControlKind::CheckListBox, CModifiedPages::kPageListId, u"", {7, 18, 243, 120}},
        {ControlKind::CheckBox, CModifiedPages::kCheckAllId, u"Check all boxes", {7, 124, 120, 134}, ctl::Disabled},
        {ControlKind::Static, CModifiedPages::kHintId, CString(kHintAll), {7, 138, 243, 160}},
        {ControlKind::PushButton, IDOK, u"Save", {70, 168, 120, 182}, ctl::Hidden | ctl::DefaultButton},
        {ControlKind::PushButton, CModifiedPages::kDiscardId, u"Discard", {130, 168, 180, 182}},
        {ControlKind::PushButton, IDCANCEL, u"Close", {190, 168, 240, 182}},
    }};
    return kCModifiedPagesTemplate;
}

}  // namespace

CModifiedPages::CModifiedPages(CWnd* parent) : CDialog(ModifiedPagesTemplate(), parent) {}

const MessageMap& CModifiedPages::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CModifiedPages>(CDialog::ClassMessageMap())
        .Control(kPageListId, CLBN_CHKCHANGE, &CModifiedPages::OnCheckChange)
        .Command(kCheckAllId, &CModifiedPages::OnCheckAll)
        .Command(kDiscardId, &CModifiedPages::OnDiscard);
    return map;
}

bool CModifiedPages::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = GetDlgItemAs<CCheckListBox>(kPageListId);
    list->ResetContent();
    m_SaveFlags.clear();
    size_t longest = 0;
    // Row i, m_PageNames[i] and m_SaveFlags[i] mean the same page, so the list must keep the order
    // of insertion.
    for (const CString& name : m_PageNames) {
        list->SetCheck(list->AddString(name), 1);
        m_SaveFlags.push_back(1);
        longest = std::max(longest, name.size());
    }
    const CMainFrame* frame = GetMainFrame();
    const int screenWidth = frame ? frame->m_ScreenSize.cx : 1920;
    // A checked row does not wrap, so the list scrolls sideways as far as the longest name: 40
    // characters at a width of 7 give 40 * 7 + 16 = 296. Without a main frame a screen width of
    // 1920 is assumed.
    list->SetHorizontalExtent(static_cast<int>(longest) * GetListBoxCharWidth(screenWidth) + 16);
    m_CheckedCount = m_TotalCount = static_cast<int32_t>(m_PageNames.size());
    // With no pages Save stays hidden and the discard button is only renamed: it still runs
    // OnDiscard and ends with IDOK.
    if (m_PageNames.empty()) {
        SetDlgItemText(kDiscardId, u"Close");
        SetDlgItemText(kHintId, CString(kHintClose));
    } else {
        ShowSave(true);
    }
    if (m_NoClose) {
        GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
        if (!m_PageNames.empty())
            SetDlgItemText(kHintId, CString(kHintNoClose));
    }
    return true;
}

void CModifiedPages::ShowSave(bool on)
{
    // Button 3 still discards with every page unticked: named "Close" beside
    // Close, it would go on without saving where the user meant to go back.
    GetDlgItem(IDOK)->ShowWindow(on ? SW_SHOW : SW_HIDE);
    SetDlgItemText(kDiscardId, u"Discard");
}

void CModifiedPages::OnCheckChange()
{
    auto* list = GetDlgItemAs<CCheckListBox>(kPageListId);
    // The list tells only that a tick changed; the flags tell which.
    for (int i = 0; i < list->GetCount() && i < static_cast<int>(m_SaveFlags.size()); ++i) {
        // Reduced to 0 or 1 so that it compares directly with the stored flag.
        const int32_t now = list->GetCheck(i) ? 1 : 0;
        if (now == m_SaveFlags[static_cast<size_t>(i)])
            continue;
        m_SaveFlags[static_cast<size_t>(i)] = now;
        // Save changes only when the count crosses zero: 0 to 1 shows it, 1 to 0 hides it, 2 to 1
        // leaves it alone.
        const int32_t before = m_CheckedCount;
        m_CheckedCount += now ? 1 : -1;
        if (before == 0 && m_CheckedCount > 0)
            ShowSave(true);
        else if (m_CheckedCount == 0)
            ShowSave(false);
    }
    GetDlgItem(kCheckAllId)->EnableWindow(m_CheckedCount < m_TotalCount);
}

void CModifiedPages::OnCheckAll()
{
    auto* list = GetDlgItemAs<CCheckListBox>(kPageListId);
    for (int i = 0; i < list->GetCount(); ++i)
        list->SetCheck(i, 1);
    // The flags are set here directly, so they match the ticks without relying on a notification
    // from the list.
    std::fill(m_SaveFlags.begin(), m_SaveFlags.end(), 1);
    // Tested before m_CheckedCount is overwritten below, since the old count tells whether Save is
    // hidden.
    if (m_CheckedCount == 0 && m_TotalCount > 0)
        ShowSave(true);
    m_CheckedCount = m_TotalCount;
    GetDlgItem(kCheckAllId)->EnableWindow(false);
}

void CModifiedPages::OnDiscard()
{
    // The mark is what sets this apart from Save, as both close with IDOK.
    m_Discard = 1;
    EndDialog(IDOK);
}
