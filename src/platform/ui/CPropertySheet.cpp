/*
 * Runs the caller's pages as one modal sheet or wizard. DoModal opens the window, activates the
 * start page and hands control to the session's host; presses come back through PressButton or
 * WM_COMMAND. A page is left through its OnKillActive, which can refuse, before another is shown.
 * EndDialog only records the result, and DoModal closes the windows once the host returns.
 */
#include "platform/ui/CPropertySheet.h"

#include <algorithm>

#include "platform/ui/CPropertyPage.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/UiSession.h"

CPropertySheet::CPropertySheet(const CString& caption, CWnd* parent, int startPage)
    : parent_(parent), start_(startPage)
{
    SetWindowText(caption);
}

// The sheet does not delete its pages but does call them here, so they must still exist when it is
// destroyed.
CPropertySheet::~CPropertySheet()
{
    for (CPropertyPage* page : pages_) {
        page->ClosePageWindow();
        page->AttachToSheet(nullptr);
    }
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!page || GetPageIndex(page) >= 0)
        return;
    page->AttachToSheet(this);
    pages_.push_back(page);
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    RemovePage(GetPageIndex(page));
}

// The active index follows its page: with page 2 active, removing page 0 makes it 1. An active
// page is removed without asking its OnKillActive, and its successor, or the new last page, takes
// over: removing active page 2 of three activates page 1.
void CPropertySheet::RemovePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return;
    page->ClosePageWindow();
    page->AttachToSheet(nullptr);
    pages_.erase(pages_.begin() + index);
    if (index < active_) {
        --active_;
    } else if (index == active_) {
        active_ = -1;
        if (IsWindow() && !pages_.empty())
            Activate(std::min(index, GetPageCount() - 1));
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return (index >= 0 && index < GetPageCount()) ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

bool CPropertySheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return false;
    if (!IsWindow()) {
        start_ = index;
        return true;
    }
    if (index == active_)
        return true;
    // A page that refuses to be left stops the switch before anything is hidden.
    return LeaveActive() && Activate(index);
}

bool CPropertySheet::SetActivePage(CPropertyPage* page)
{
    return SetActivePage(GetPageIndex(page));
}

// Shows a page without asking the one it replaces; callers that must respect a refusal run
// LeaveActive first.
bool CPropertySheet::Activate(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return false;
    if (CPropertyPage* current = GetActivePage(); current && current != page)
        current->ShowWindow(SW_HIDE);
    // Set before the page's own code runs, so GetActivePage already names this page while its
    // window opens and in OnSetActive.
    active_ = index;
    if (!page->IsWindow())
        page->OpenPageWindow(this);
    page->ShowWindow(SW_SHOW);
    page->OnSetActive();
    return true;
}

bool CPropertySheet::LeaveActive()
{
    CPropertyPage* page = GetActivePage();
    return !page || page->OnKillActive();
}

bool CPropertySheet::HasButton(int id) const
{
    switch (id) {
    case IDCANCEL:
        return true;
    case IDOK:
        return !wizard_;
    case ID_APPLY_NOW:
        return !wizard_ && applyShown_;
    case IDHELP:
        return helpShown_ && !wizard_;
    case ID_WIZBACK:
        return wizard_;
    case ID_WIZNEXT:
        // Next and Finish exclude each other. PSWIZB_DISABLEDFINISH alone replaces Next with a
        // Finish button that IsButtonEnabled reports as disabled.
        return wizard_ && !(wizardButtons_ & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH));
    case ID_WIZFINISH:
        return wizard_ && (wizardButtons_ & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH));
    default:
        return false;
    }
}

bool CPropertySheet::IsButtonEnabled(int id) const
{
    if (!HasButton(id))
        return false;
    switch (id) {
    case ID_APPLY_NOW:
        return std::any_of(pages_.begin(), pages_.end(), [](const CPropertyPage* p) { return p->IsModified(); });
    case ID_WIZBACK:
        return (wizardButtons_ & PSWIZB_BACK) != 0;
    case ID_WIZNEXT:
        return (wizardButtons_ & PSWIZB_NEXT) != 0;
    case ID_WIZFINISH:
        return (wizardButtons_ & PSWIZB_FINISH) != 0;
    default:
        return true;
    }
}

int CPropertySheet::DoModal()
{
    if (IsWindow() || pages_.empty())
        return -1;
    CWnd::Create(parent_, 0, GetWindowText());
    ended_ = false;
    result_ = 0;
    active_ = -1;
    // Shared by the normal and the exception path, so page windows and the sheet's window are
    // closed either way.
    const auto close = [this] {
        for (CPropertyPage* page : pages_)
            page->ClosePageWindow();
        DestroyWindow();
        active_ = -1;
    };
    try {
        // The start index is only checked here, as pages may have been added or removed since: 5
        // with three pages opens page 2.
        Activate(std::clamp(start_, 0, GetPageCount() - 1));
        // A page may call EndDialog while being activated; the host is then not run at all.
        if (!ended_)
            platform::UiSession::Current().Host().RunPropertySheet(*this);
    } catch (...) {
        close();
        throw;
    }
    // A host that returns without EndDialog having been called counts as Cancel.
    const int result = ended_ ? result_ : IDCANCEL;
    close();
    return result;
}

void CPropertySheet::EndDialog(int result)
{
    ended_ = true;
    result_ = result;
}

bool CPropertySheet::PressButton(int id)
{
    if (!IsWindow() || ended_ || !IsButtonEnabled(id))
        return false;
    switch (id) {
    case IDOK:
        return PressOk(true);
    case ID_APPLY_NOW:
        return PressOk(false);
    case IDCANCEL:
        return PressCancel();
    case ID_WIZBACK:
        return Navigate(GetActivePage()->OnWizardBack(), -1);
    case ID_WIZNEXT:
        return Navigate(GetActivePage()->OnWizardNext(), +1);
    case ID_WIZFINISH:
        return PressFinish();
    default:
        return false;
    }
}

bool CPropertySheet::SelectTab(int index)
{
    if (wizard_ || !IsWindow() || ended_)
        return false;
    return SetActivePage(index);
}

// The target is looked up before LeaveActive, so Back on the first page, Next on the last or an
// unknown template id fails without running OnKillActive. If several pages share the id, the last
// one is taken.
bool CPropertySheet::Navigate(LRESULT answer, int step)
{
    if (answer == -1)
        return false;
    int target = active_ + step;
    if (answer != 0) {
        target = -1;
        for (int i = 0; i < GetPageCount(); ++i) {
            if (pages_[static_cast<std::size_t>(i)]->GetTemplateId() == static_cast<UINT>(answer))
                target = i;
        }
    }
    if (!GetPage(target) || !LeaveActive())
        return false;
    return Activate(target);
}

// The active page must agree to be left before any page applies. Pages then apply in order up to
// the first refusal, and the refusing page is shown. If page 2 refuses, pages 0 and 1 have already
// applied and the sheet stays open.
bool CPropertySheet::PressOk(bool close)
{
    if (!LeaveActive())
        return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = pages_[static_cast<std::size_t>(i)];
        if (!page->IsWindow())
            continue;  // never shown: nothing to take from it
        if (!page->OnApply()) {
            if (i != active_)
                Activate(i);
            return false;
        }
    }
    if (close)
        EndDialog(IDOK);
    return true;
}

// Only the active page can veto, but each page whose window was opened gets OnReset.
bool CPropertySheet::PressCancel()
{
    CPropertyPage* page = GetActivePage();
    if (page && !page->OnQueryCancel())
        return false;
    for (CPropertyPage* p : pages_) {
        if (p->IsWindow())
            p->OnReset();
    }
    EndDialog(IDCANCEL);
    return true;
}

bool CPropertySheet::PressFinish()
{
    CPropertyPage* page = GetActivePage();
    // Only the active page is consulted, data exchange first; OnApply is not run for the pages
    // here.
    if (page && (!page->OnKillActive() || !page->OnWizardFinish()))
        return false;
    EndDialog(ID_WIZFINISH);
    return true;
}

bool CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(LOWORD(wParam));
    // A command for a button the sheet has counts as handled even when the press is refused, so it
    // does not go on to CWnd. HIWORD is the notification code, 0 for a click.
    if (HIWORD(wParam) == 0 && HasButton(id)) {
        PressButton(id);
        return true;
    }
    return CWnd::OnCommand(wParam, lParam);
}

bool CPropertySheet::OnCmdMsg(UINT id, int code, CommandExtra* extra)
{
    // The active page gets the first chance at a command, then the sheet itself.
    if (CPropertyPage* page = GetActivePage(); page && page->OnCmdMsg(id, code, extra))
        return true;
    return CWnd::OnCmdMsg(id, code, extra);
}
