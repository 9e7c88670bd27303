/*
 * Translates style flags into a MessageBoxRequest and passes requests to the current session's
 * host. FromStyle reads separate bit groups of the style for buttons, icon and default button; the
 * short ShowMessageBox builds on it and then calls the full one. The request's own helpers,
 * DefaultResult and HasButton, let a host work out or check an answer.
 */
#include "platform/ui/MessageBox.h"

#include <algorithm>

#include "platform/ui/Messages.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/UiSession.h"

namespace platform {
namespace {

struct ButtonSet {
    UINT style;
    std::vector<MessageButton> buttons;
};

const std::vector<ButtonSet>& StandardSets()
{
    static const std::vector<ButtonSet> sets = {
        {MB_OK, {{u"OK", IDOK}}},
        {MB_OKCANCEL, {{u"OK", IDOK}, {u"Cancel", IDCANCEL}}},
        {MB_ABORTRETRYIGNORE, {{u"&Abort", IDABORT}, {u"&Retry", IDRETRY}, {u"&Ignore", IDIGNORE}}},
        {MB_YESNOCANCEL, {{u"&Yes", IDYES}, {u"&No", IDNO}, {u"Cancel", IDCANCEL}}},
        {MB_YESNO, {{u"&Yes", IDYES}, {u"&No", IDNO}}},
        {MB_RETRYCANCEL, {{u"&Retry", IDRETRY}, {u"Cancel", IDCANCEL}}},
    };
    return sets;
}

}  // namespace

std::vector<MessageButton> ButtonsOfStyle(UINT style)
{
    // The low four bits choose the button set: 0x24 gives 4, which is MB_YESNO. A value with no
    // set falls back to the single OK button, so the result has at least one button.
    const UINT kind = style & 0xF;
    for (const ButtonSet& set : StandardSets()) {
        if (set.style == kind)
            return set.buttons;
    }
    return StandardSets().front().buttons;
}

MessageIcon IconOfStyle(UINT style)
{
    // Bits 4 to 7 choose the icon: 0x24 gives 0x20, the question icon.
    switch (style & 0xF0) {
    case MB_ICONSTOP: return MessageIcon::Stop;
    case MB_ICONQUESTION: return MessageIcon::Question;
    case MB_ICONEXCLAMATION: return MessageIcon::Exclamation;
    case MB_ICONINFORMATION: return MessageIcon::Information;
    default: return MessageIcon::None;
    }
}

MessageBoxRequest MessageBoxRequest::FromStyle(const CString& text, const CString& caption, UINT style)
{
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = IconOfStyle(style);
    request.buttons = ButtonsOfStyle(style);
    // Bits 8 to 11 hold the default button's index, so 0x104 selects No in a Yes/No box. The index
    // is limited to the last button: MB_OK with MB_DEFBUTTON3 gives 0 instead of 2. Subtracting 1
    // is fine because ButtonsOfStyle doesn't return an empty list.
    request.defaultButton = std::min<std::size_t>((style >> 8) & 0xF, request.buttons.size() - 1);
    request.topMost = (style & MB_TOPMOST) != 0;
    return request;
}

int MessageBoxRequest::DefaultResult() const
{
    if (buttons.empty())
        return IDOK;
    // Callers can fill in defaultButton and buttons themselves, so the index is limited here
    // again.
    return buttons[std::min(defaultButton, buttons.size() - 1)].result;
}

bool MessageBoxRequest::HasButton(int result) const
{
    return std::any_of(buttons.begin(), buttons.end(),
        [&](const MessageButton& b) { return b.result == result; });
}

MessageBoxAnswer ShowMessageBox(const MessageBoxRequest& request)
{
    // Works on a copy so that a request without buttons can be given OK; the host therefore gets
    // at least one button.
    MessageBoxRequest shown = request;
    if (shown.buttons.empty())
        shown.buttons = ButtonsOfStyle(MB_OK);
    return UiSession::Current().Host().ShowMessageBox(shown);
}

int ShowMessageBox(const CString& text, const CString& caption, UINT style, HWND owner)
{
    MessageBoxRequest request = MessageBoxRequest::FromStyle(text, caption, style);
    request.owner = owner;
    // Only the button is returned; the check box state and the timeout flag are dropped.
    return ShowMessageBox(request).button;
}

void MessageBeep(BeepKind kind)
{
    UiSession::Current().Host().Beep(kind);
}

bool PersonAnswers()
{
    // Uses CurrentOrNull so that the question can be asked before any session exists.
    UiSession* session = UiSession::CurrentOrNull();
    return session != nullptr && session->Host().PersonAnswers();
}

}  // namespace platform
