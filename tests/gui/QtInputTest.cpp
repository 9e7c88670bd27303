/*
 * Checks how Qt keys and mouse state are translated into the Windows-style codes the program works
 * with, by plain function calls without a host or window.
 */
#include <gtest/gtest.h>

#include "gui/QtInput.h"
#include "platform/ui/Messages.h"

namespace {

TEST(QtInput, KeysBecomeTheProgramsVirtualKeyCodes)
{
    struct Case {
        int key;
        std::optional<UINT> code;
    };
    // Function keys count on from VK_F1, 0x70, so F10 is 0x70 + 9 = 0x79. A key without a code
    // gives nullopt, not 0.
    const Case cases[] = {
        {Qt::Key_A, 'A'},
        {Qt::Key_9, '9'},
        {Qt::Key_F1, VK_F1},
        {Qt::Key_F10, 0x79},
        {Qt::Key_Left, VK_LEFT},
        {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_Insert, VK_INSERT},
        {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL},
        {Qt::Key_Alt, VK_MENU},
        {Qt::Key_Eacute, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gui::VirtualKeyOf(c.key), c.code) << c.key;
}

TEST(QtInput, MouseFlagsCarryButtonsAndShiftAndCtrl)
{
    EXPECT_EQ(gui::MouseKeyFlags(Qt::LeftButton, Qt::ShiftModifier), MK_LBUTTON | MK_SHIFT);
    // Alt adds nothing, as there is no MK_ flag for it.
    EXPECT_EQ(gui::MouseKeyFlags(Qt::RightButton | Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier),
        MK_RBUTTON | MK_MBUTTON | MK_CONTROL);
    EXPECT_EQ(gui::MouseKeyFlags(Qt::NoButton, Qt::NoModifier), 0u);
}

}  // namespace
