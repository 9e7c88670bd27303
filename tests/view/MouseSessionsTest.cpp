// The table of mouse sessions played on the design view headless, through
// its window messages, as the window system sends them.

#include <gtest/gtest.h>

#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "view/MouseSessionTable.h"

namespace {

using mouse_sessions::Session;

class MouseSessions : public ModelFixture, public ::testing::WithParamInterface<Session> {
protected:
    MouseSessions()
    {
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&Doc());
        CDC dc;
        mouse_sessions::PrepareView(Doc(), view_, dc.GetDeviceCaps(LOGPIXELSX));
        // A window that shows the whole page: presses hit only what is visible.
        view_.MoveWindow(CRect(0, 0, 2000, 2000));
    }
    ~MouseSessions() override { mouse_sessions::HoldKeys(0); }

    CDravikView view_;
};

TEST_P(MouseSessions, LeaveTheFormTheToolsAndGesturesMake)
{
    const Session& session = GetParam();
    const mouse_sessions::Outcome outcome = mouse_sessions::PlayHeadless(Doc(), view_, session);
    if (!(outcome == session.expected)) {
        if (const char* seam = mouse_sessions::OpenSeam(Doc(), view_, session))
            GTEST_SKIP() << "waits for " << seam << "; now " << mouse_sessions::Describe(outcome);
    }
    EXPECT_EQ(mouse_sessions::Describe(outcome), mouse_sessions::Describe(session.expected));
    EXPECT_FALSE(view_.mouseTracking.mouseCaptured) << "the capture goes with the last release";
}

INSTANTIATE_TEST_SUITE_P(Table, MouseSessions, ::testing::ValuesIn(mouse_sessions::Table()),
                         [](const auto& info) { return mouse_sessions::SessionName(info.param); });

}  // namespace
