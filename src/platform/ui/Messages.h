/*
 * Supplies the integer constants that message tables, handlers and drivers must agree on, plus one
 * helper that packs a point. Numbers are unique only within their own group: a notification code
 * means something only together with the control that sent it and the message that carried it.
 * Most follow the Win32 values, so a changed number would silently stop matching tables and
 * callers that use the literal value.
 */
#pragma once

// Message, notification, command and key numbers used by the program's window
// code. The values are the ones the program's tables and private messages are
// built on (WM_USER + n, the wizard button commands, ...).

#include "platform/ui/WinTypes.h"

// Window messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_ENDSESSION = 0x0016;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
// By Win32 convention the key messages carry a VK_ number, while WM_CHAR carries the translated
// character; the two must not be compared with each other.
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
// Sent in place of WM_KEYDOWN while Alt is held, so a handler for WM_KEYDOWN alone misses those
// keys.
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
// Base for private messages, written WM_USER + n. Keeping n below 0x7C00 keeps them under WM_APP.
inline constexpr UINT WM_USER = 0x0400;

// Flags of the mouse messages' wParam; their lParam holds the point.
inline constexpr UINT MK_LBUTTON = 0x0001;
// Each flag is one bit, so test with & and not ==: a left drag with Shift held gives 0x0001 |
// 0x0004 = 0x0005.
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;
inline constexpr UINT MK_MBUTTON = 0x0010;

// x goes in the low word and y in the high word, so (10, 20) packs to 0x0014000A. The casts to
// unsigned give a negative coordinate a defined bit pattern before packing; a reader must
// sign-extend each word to get it back.
constexpr LPARAM MAKELPARAM(int x, int y)
{
    return static_cast<LPARAM>(MAKEWPARAM(static_cast<unsigned>(x), static_cast<unsigned>(y)));
}
inline constexpr UINT WM_APP = 0x8000;

// The hit-test code of a window's client area (WM_NCHITTEST, WM_SETCURSOR).
inline constexpr UINT HTCLIENT = 1;

// Dialog results and standard command ids.
inline constexpr int IDOK = 1;
// These ids serve both as button ids and as dialog results, so a result must be compared with the
// exact id: IDCANCEL and IDNO are non-zero too.
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDCLOSE = 8;
inline constexpr int IDHELP = 9;
// SheetDriver presses the Apply and wizard buttons by these ids, so the sheet must use the same
// ones.
inline constexpr int ID_APPLY_NOW = 12321;
inline constexpr int ID_WIZBACK = 12323;
inline constexpr int ID_WIZNEXT = 12324;
inline constexpr int ID_WIZFINISH = 12325;

// Notification codes carried in the high word of WM_COMMAND.
inline constexpr int BN_CLICKED = 0;
// Code 0 is also what MessageMapOf::Command registers, which is why a plain command entry catches
// BN_CLICKED; a double click needs a Control entry with code 5.
inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr int STN_CLICKED = 0;
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int EN_UPDATE = 0x0400;
inline constexpr int EN_MAXTEXT = 0x0501;
// Combo and list box codes overlap but do not line up: 4 is CBN_KILLFOCUS for a combo box and
// LBN_SETFOCUS for a list box. Using the wrong prefix compiles and reacts to the wrong event.
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DBLCLK = 2;
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_EDITUPDATE = 6;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr int LBN_SETFOCUS = 4;
inline constexpr int LBN_KILLFOCUS = 5;
inline constexpr int CLBN_CHKCHANGE = 40;

// Notification codes carried by WM_NOTIFY.
inline constexpr int NM_CLICK = -2;
// These codes are negative, unlike the WM_COMMAND ones, and belong in Notify entries of a message
// map; a Control entry would never match them, since the kind is part of the key.
inline constexpr int NM_DBLCLK = -3;
inline constexpr int NM_RETURN = -4;
inline constexpr int NM_RCLICK = -5;
inline constexpr int NM_SETFOCUS = -7;
inline constexpr int NM_KILLFOCUS = -8;
inline constexpr int LVN_ITEMCHANGED = -101;
inline constexpr int LVN_COLUMNCLICK = -108;
inline constexpr int LVN_KEYDOWN = -155;
inline constexpr int TVN_KEYDOWN = -412;
inline constexpr int TVN_SELCHANGED = -451;
inline constexpr int TVN_ITEMEXPANDED = -455;
inline constexpr int TCN_SELCHANGE = -551;
inline constexpr int TCN_SELCHANGING = -552;
inline constexpr int UDN_DELTAPOS = -722;

// Keys.
inline constexpr UINT VK_CANCEL = 0x03;
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
// VK_MENU is the Alt key, and VK_PRIOR and VK_NEXT below are Page Up and Page Down. Letters and
// digits need no constant, as their key numbers equal the upper-case ASCII codes.
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_F2 = 0x71;

// Scroll codes of WM_HSCROLL/WM_VSCROLL (sliders use the same numbers).
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
// THUMBTRACK arrives repeatedly during a drag, THUMBPOSITION once when the thumb is released.
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_ENDSCROLL = 8;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
// Non-zero like BST_CHECKED, so a three-state box must be compared with BST_CHECKED, not tested
// for truth.
inline constexpr int BST_INDETERMINATE = 2;

// List results of combo and list boxes.
inline constexpr int CB_ERR = -1;
// Index 0 is a valid entry, so failure is tested against -1, the value StringList also returns.
inline constexpr int LB_ERR = -1;

// Clipboard formats.
inline constexpr UINT CF_TEXT = 1;
// UTF-16 text, whereas CF_TEXT holds 8-bit characters; CF_HDROP holds a list of files.
inline constexpr UINT CF_UNICODETEXT = 13;
inline constexpr UINT CF_HDROP = 15;
