#pragma once

// Message boxes: the standard kinds chosen by style flags, and boxes with the
// caller's own buttons, a check box ("Don't ask me again") and an automatic
// close. Every box is carried out by the session's UiHost.

#include <optional>
#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

// Style flags of the standard boxes.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_DEFBUTTON1 = 0x000;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_TOPMOST = 0x40000;

namespace platform {

// Stop and error are one icon, as are exclamation and warning.
enum class MessageIcon { None, Stop, Question, Exclamation, Information };

struct MessageButton {
    CString label;
    int result = 0;  // what the box returns when this button is pressed
};

struct MessageBoxRequest {
    CString text;
    CString caption;
    MessageIcon icon = MessageIcon::None;
    std::vector<MessageButton> buttons;
    std::size_t defaultButton = 0;  // index into buttons
    std::optional<CString> checkBoxText;
    bool checkBoxInitiallyChecked = false;
    std::optional<unsigned> autoCloseMilliseconds;  // closes with the default button
    bool topMost = false;
    HWND owner = 0;

    // A standard box from MB_ style flags.
    static MessageBoxRequest FromStyle(const CString& text, const CString& caption, UINT style);

    int DefaultResult() const;
    bool HasButton(int result) const;
};

struct MessageBoxAnswer {
    int button = 0;
    bool checked = false;
    bool timedOut = false;
};

enum class BeepKind { Default, Information, Question, Exclamation, Stop };

// The standard button sets.
std::vector<MessageButton> ButtonsOfStyle(UINT style);
MessageIcon IconOfStyle(UINT style);

// Shows the box through the current session's host.
MessageBoxAnswer ShowMessageBox(const MessageBoxRequest& request);

// A standard box; returns the button pressed (IDOK, IDYES, ...).
int ShowMessageBox(const CString& text, const CString& caption, UINT style, HWND owner = 0);

void MessageBeep(BeepKind kind);

// Whether a person answers the boxes of the current session (false without
// a session): a question whose answer only a person can make good, such as
// retrying what failed, is not asked of nobody.
bool PersonAnswers();

}  // namespace platform
