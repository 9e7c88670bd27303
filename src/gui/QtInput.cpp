/*
 * Translates Qt key codes and mouse states into virtual-key codes and MK_ flags, by a table for
 * the named keys and by arithmetic for letters, digits and function keys.
 */
#include "gui/QtInput.h"

#include <array>
#include <utility>

#include "platform/ui/Messages.h"

namespace gui {
namespace {

// Several Qt keys may share one code: Backtab, which Qt reports for Shift+Tab, is VK_TAB again.
// The size must match the number of rows, since missing rows would be filled with zero pairs that
// map key 0 to code 0.
constexpr std::array<std::pair<int, UINT>, 22> kKeys{{
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Cancel, VK_CANCEL},
    {Qt::Key_AltGr, VK_MENU},
}};

constexpr UINT kFirstFunctionKey = VK_F1;

}  // namespace

std::optional<UINT> VirtualKeyOf(int qtKey)
{
    for (const auto& [key, code] : kKeys) {
        if (key == qtKey)
            return code;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<UINT>(qtKey);  // the codes are the upper-case letters and digits
    // Both ranges run without gaps, so the distance from F1 carries over: F5 is 4 past Key_F1 and
    // gives VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return kFirstFunctionKey + static_cast<UINT>(qtKey - Qt::Key_F1);
    return std::nullopt;
}

// The flags add up: a left-button drag with Shift held gives MK_LBUTTON | MK_SHIFT. Alt and
// further mouse buttons leave no flag.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

}  // namespace gui
