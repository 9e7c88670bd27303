// The user's toolbars in the settings: what the customisation dialog made
// comes back at the next start, a damaged entry loses only its bad buttons,
// and only the first ten toolbars read get their customise button.

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/CMainFrame.h"
#include "app/CMainFrameUserToolbars.h"
#include "platform/profile/ProfileStore.h"

namespace {

class UserToolbarsTest : public AppFixture {};

TEST_F(UserToolbarsTest, ToolbarsComeBackAndOnlyTheFirstTenGetTheCustomiseButton)
{
    CMainFrame& frame = BuildFrame();
    for (int i = 0; i < 12; ++i) {
        UserToolbar* made = frame.CreateUserToolbar(platform::FromOsPath("Bar " + std::to_string(i)));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->customizeText, u"Customize");
        made->commands = {57603, static_cast<UINT>(33000 + i)};
    }
    // A name is not given twice, nor an empty one.
    EXPECT_EQ(frame.CreateUserToolbar(u" bar 3 "), nullptr);
    EXPECT_EQ(frame.CreateUserToolbar(u"  "), nullptr);
    ASSERT_TRUE(frame.SaveUserToolbars());

    const std::vector<UserToolbar> saved = frame.m_UserToolbars;
    app_.Profile().Reload();
    frame.LoadUserToolbars();
    ASSERT_EQ(frame.m_UserToolbars.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(frame.m_UserToolbars[i].name, saved[i].name);
        EXPECT_EQ(frame.m_UserToolbars[i].commands, saved[i].commands);
        EXPECT_EQ(frame.m_UserToolbars[i].customizeText, i < 10 ? CString(u"Customize...") : CString()) << i;
    }
}

TEST_F(UserToolbarsTest, DamagedEntriesLoseOnlyWhatCannotBeRead)
{
    platform::ProfileStore& store = app_.Profile();
    store.WriteProfileInt(u"User Toolbars", u"Count", 3);
    store.WriteProfileString(u"User Toolbars", u"Name 0", u"Mine");
    store.WriteProfileString(u"User Toolbars", u"Buttons 0", u"57603,abc,,99999999999,-4,33715");
    // No name: the toolbar is dropped; the count reaches past the entries.
    store.WriteProfileString(u"User Toolbars", u"Buttons 1", u"57603");
    const std::vector<UserToolbar> read = ReadUserToolbars(store);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, u"Mine");
    EXPECT_EQ(read[0].commands, (std::vector<UINT>{57603, 33715}));
}

}  // namespace
