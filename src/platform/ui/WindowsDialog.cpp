/*
 * Lists an MDI frame's child windows and acts on the selected one. FillList rebuilds the rows
 * together with a parallel vector of window handles, and Chosen turns the selected row back into a
 * window for the buttons and both commands. The frame and the children are held as handles and
 * looked up at each use, so one that has gone away gives null.
 */
#include "platform/ui/WindowsDialog.h"

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/Messages.h"

namespace platform {
namespace {

const DialogTemplate& WindowsDialogTemplate()
{
    static const DialogTemplate kWindowsDialogTemplate{WindowsDialog::kTemplateId, u"Windows", {0, 0, 250, 140}, {
        {ControlKind::Static, 0, u"&Select window:", {7, 7, 180, 15}},
        {ControlKind::ListBox, WindowsDialog::kListId, u"", {7, 18, 180, 133}},
        {ControlKind::PushButton, WindowsDialog::kActivateId, u"&Activate", {188, 18, 243, 32}, ctl::DefaultButton},
        {ControlKind::PushButton, WindowsDialog::kCloseWindowId, u"&Close Window", {188, 36, 243, 50}},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {188, 119, 243, 133}},
    }};
    return kWindowsDialogTemplate;
}

}  // namespace

WindowsDialog::WindowsDialog(CMDIFrameWnd& frame)
    : CDialog(WindowsDialogTemplate(), &frame), frame_(frame.GetSafeHwnd())
{
}

const MessageMap& WindowsDialog::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<WindowsDialog>(CDialog::ClassMessageMap())
        .Control(kListId, LBN_SELCHANGE, &WindowsDialog::OnSelect)
        .Control(kListId, LBN_DBLCLK, &WindowsDialog::OnActivate)
        .Command(kActivateId, &WindowsDialog::OnActivate)
        .Command(kCloseWindowId, &WindowsDialog::OnCloseWindow);
    return map;
}

bool WindowsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList();
    return true;
}

void WindowsDialog::FillList()
{
    auto* list = GetDlgItemAs<CListBox>(kListId);
    auto* frame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(frame_));
    if (!list)
        return;
    list->ResetContent();
    shown_.clear();
    if (frame) {
        const CMDIChildWnd* active = frame->MDIGetActive();
        for (CWnd* child : frame->Children()) {
            if (!dynamic_cast<CMDIChildWnd*>(child) || !child->IsWindow())
                continue;
            // AddString returns the row the title went to, which need not be the last. Inserting
            // the handle at that same index keeps shown_[i] the window of row i: if a title goes
            // to row 1 of two rows, its handle goes to 1 and the old one moves to 2.
            const int index = list->AddString(child->GetWindowText());
            shown_.insert(shown_.begin() + index, child->GetSafeHwnd());
            if (child == active)
                list->SetCurSel(index);
        }
    }
    // With no active child listed, the first row is selected so that the buttons have a target.
    if (list->GetCurSel() < 0 && list->GetCount() > 0)
        list->SetCurSel(0);
    UpdateButtons();
}

void WindowsDialog::UpdateButtons()
{
    const bool chosen = Chosen() != nullptr;
    for (UINT id : {kActivateId, kCloseWindowId}) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(chosen);
    }
}

CWnd* WindowsDialog::Chosen() const
{
    const auto* list = GetDlgItemAs<CListBox>(kListId);
    // A missing list box counts as no selection.
    const int index = list ? list->GetCurSel() : -1;
    if (index < 0 || index >= static_cast<int>(shown_.size()))
        return nullptr;
    return CWnd::FromHandle(shown_[static_cast<size_t>(index)]);
}

void WindowsDialog::OnSelect()
{
    UpdateButtons();
}

void WindowsDialog::OnActivate()
{
    auto* child = dynamic_cast<CMDIChildWnd*>(Chosen());
    auto* frame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(frame_));
    if (!child || !frame)
        return;
    frame->MDIActivate(child);
    EndDialog(IDOK);
}

void WindowsDialog::OnCloseWindow()
{
    // SendMessage returns once the child has handled WM_CLOSE, so the refill sees the outcome; a
    // child that stays open is listed again.
    if (CWnd* child = Chosen())
        child->SendMessage(WM_CLOSE);
    FillList();
}

}  // namespace platform
