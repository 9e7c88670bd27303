// The system colours the colour dialog draws with: the scheme's until the
// desktop gives its own, then the desktop's, changing with it.

#include <gtest/gtest.h>

#include "colours/SystemColourTable.h"
#include "colours/ui/CFOColorDialog.h"
#include "platform/gdi/SystemColorScheme.h"

namespace {

// The desktop colours are global to the process, so this test puts them back at the end. Its
// checks are EXPECTs, which do not stop the test, so a failing one cannot keep the reset from
// running.
TEST(SystemColours, TheTableFollowsTheDesktopsColoursAsTheyChange)
{
    // Taken as a copy, since the comparison after the reset needs the values from before the
    // change.
    const SystemColourTable before = CurrentSystemColours();
    const SystemColorEntry desktop[] = {{COLOR_3DFACE, 0x203040}, {COLOR_3DSHADOW, 0x102030},
                                        {COLOR_3DDKSHADOW, 0x010203}, {COLOR_3DHILIGHT, 0xF0F0E0},
                                        {COLOR_3DLIGHT, 0xD0D0C0}};
    SetSystemColors(desktop);
    const SystemColourTable& now = CurrentSystemColours();
    EXPECT_EQ(now.face, 0x203040u);
    EXPECT_EQ(now.shadow, 0x102030u);
    EXPECT_EQ(now.darkShadow, 0x010203u);
    EXPECT_EQ(now.highlight, 0xF0F0E0u);
    EXPECT_EQ(now.light, 0xD0D0C0u);
    EXPECT_EQ(now.black, 0u);
    // COLOR_BTNFACE and COLOR_3DFACE are the same index, so the entry set above answers for both.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x203040u);
    // The dialog picks up the table when it is constructed.
    CFOColorDialog dialog;
    EXPECT_EQ(dialog.m_SystemColours.face, 0x203040u);

    const SystemColorEntry changed[] = {{COLOR_3DFACE, 0x445566}};
    SetSystemColors(changed);
    EXPECT_EQ(CurrentSystemColours().face, 0x445566u);

    ResetSystemColors();
    EXPECT_EQ(CurrentSystemColours().face, before.face);
    EXPECT_EQ(CurrentSystemColours().light, before.light);
}

}  // namespace
