/*
 * Runs the application object's InitInstance and ExitInstance over a test user folder and checks
 * what start-up builds, what makes it refuse, and what closing writes back. Settings and queued
 * answers go in before InitInstance, because start-up uses them while it runs; the frame is
 * inspected between the two calls. The lock tests first take the instance lock themselves, playing
 * the part of another running program. The command line test stands apart and needs no
 * application.
 */
#include "AppFixture.h"
#include "app/CStartingSoftware.h"
#include "app/FrameCommandIds.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileLock.h"
#include "platform/files/Path.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

namespace {

class Startup : public AppFixture {
protected:
    Startup()
    {
        MakeUserFolder("user");
        // Stored without a trailing slash; start-up ends the folder with one, which is why the
        // tests expect Wide("user/") in the workspace and, after closing, in the profile.
        SetText(u"User Folder", Wide("user"));
    }
};

TEST_F(Startup, BuildsTheFrameWithItsPanesTimersAndSettings)
{
    // Both values must be in the profile before InitInstance: the minutes make the auto-save timer
    // run, and the 3 comes back as the recent list's MaxSize.
    SetInt(u"AutoSave Minutes", 5);
    SetInt(u"Recent File List Size", 3);
    ASSERT_TRUE(app_.InitInstance());
    CMainFrame* frame = app_.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(GetMainFrame(), frame);
    EXPECT_EQ(session_.MainWindow(), frame);
    EXPECT_TRUE(frame->IsWindow());
    EXPECT_FALSE(app_.m_Startup);
    EXPECT_EQ(app_.RecentFiles().MaxSize(), 3u);
    EXPECT_EQ(frame->m_Workspace.UserFolder, Wide("user/"));

    // Status bar: a stretching pane, the eight panes, the four indicators.
    ASSERT_EQ(frame->m_StatusBar.panes.size(), 13u);
    // Pairs of id and width, compared one place further on because pane 0 is the stretching one:
    // {510, 368} is checked against pane 1 and {0, 82} against pane 8, which leaves 9 to 12 for
    // the indicators.
    const std::pair<UINT, int> panes[] = {{510, 368}, {509, 51}, {508, 80}, {501, 51},
                                          {502, 51}, {511, 65}, {507, 32}, {0, 82}};
    for (size_t i = 0; i < std::size(panes); ++i) {
        EXPECT_EQ(frame->m_StatusBar.panes[i + 1].id, panes[i].first);
        EXPECT_EQ(frame->m_StatusBar.panes[i + 1].width, panes[i].second);
    }
    EXPECT_EQ(frame->m_StatusBar.panes.back().id, ID_INDICATOR_OVR);
    EXPECT_EQ(frame->m_DataPane.caption, u"Delimited Data");
    EXPECT_FALSE(frame->m_DataPane.visible);
    EXPECT_FALSE(frame->m_VerticalRuler.dockingEnabled);
    EXPECT_EQ(frame->m_Ribbon.FindCombo(ID_SELECT_FONT)->text, u"Arial");
    EXPECT_EQ(frame->m_Ribbon.FindCombo(ID_SELECT_FONT_SIZE)->text, u"12");
    EXPECT_EQ(frame->m_Ribbon.FindCombo(33415)->dropDownHeight, 300);
    // The colour buttons' theme, shade and standard lists.
    EXPECT_EQ(frame->m_Ribbon.colourLists[0].size(), 10u);
    EXPECT_EQ(frame->m_Ribbon.colourLists[1].size(), 50u);
    // Asserted, not just expected, because the next line reads index 9 of this list.
    ASSERT_EQ(frame->m_Ribbon.colourLists[2].size(), 10u);
    EXPECT_EQ(frame->m_Ribbon.colourLists[2][9], frame->m_GalleryColors.standard[9].colour);

    EXPECT_TRUE(frame->IsTimerRunning(CMainFrame::kStatusTimer));
    EXPECT_TRUE(frame->IsTimerRunning(CMainFrame::kAutoSaveTimer));
    EXPECT_TRUE(frame->IsTimerRunning(CMainFrame::kDeferredTimer));
    // The frame's own answer is not enough; the session's loop must hold the timer under the
    // frame's window handle too.
    EXPECT_TRUE(session_.Loop().HasTimer(frame->GetSafeHwnd(), CMainFrame::kAutoSaveTimer));
    // The splash is gone once start-up ends.
    for (CWnd* window : session_.Loop().Windows())
        EXPECT_EQ(dynamic_cast<CStartingSoftware*>(window), nullptr);
    app_.ExitInstance();
}

TEST_F(Startup, AutoSaveTimerRunsOnlyWithMinutes)
{
    // No AutoSave Minutes is written here, so the setting's default applies, and with it the timer
    // stays off.
    ASSERT_TRUE(app_.InitInstance());
    EXPECT_FALSE(app_.MainFrame()->IsTimerRunning(CMainFrame::kAutoSaveTimer));
    app_.ExitInstance();
}

TEST_F(Startup, SecondInstanceShowsItsMessageAndEnds)
{
    // The lock of the settings folder, as a window over the same settings holds it.
    auto held = platform::FileLock::TryAcquireIn(app_.InstanceLockFolder(), app_.m_InstanceLockName);
    ASSERT_TRUE(held.lock);
    // The lock lies beside the settings file, so two programs collide when they share settings,
    // not merely because both run.
    EXPECT_EQ(app_.InstanceLockFolder(), platform::PathFolderPart(app_.Profile().FilePath()));
    // Queued before InitInstance, since the box comes up inside that call.
    host_.AnswerMessageBox(IDOK);
    EXPECT_FALSE(app_.InitInstance());
    EXPECT_EQ(app_.MainFrame(), nullptr);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    const auto& box = host_.MessageBoxes()[0].request;
    EXPECT_EQ(box.icon, platform::MessageIcon::Stop);
    // The compared prefix is 29 characters long, counting the space after the semicolon.
    EXPECT_EQ(box.text.substr(0, 29), u"Torvanis is already running; ");
    EXPECT_NE(box.text.find(u"only one instance allowed running\nat any given time."), CString::npos);
    EXPECT_TRUE(session_.Loop().Windows().empty());
}

TEST_F(Startup, OnlyAProgramOverTheSameSettingsKeepsAnotherFromStarting)
{
    // Another user's runtime lock, or another settings folder's, is no other instance.
    auto runtime = platform::FileLock::TryAcquire(app_.m_InstanceLockName);
    // This lock, the one in the other folder and the application's own share one name, so only
    // their place tells them apart.
    ASSERT_TRUE(runtime.lock);
    WriteFile("other/Torvanis.ini", "");
    auto other = platform::FileLock::TryAcquireIn(Wide("other"), app_.m_InstanceLockName);
    ASSERT_TRUE(other.lock);
    ASSERT_TRUE(app_.InitInstance());
    EXPECT_TRUE(host_.MessageBoxes().empty());
    // While the application runs it holds the lock of its own folder, so a further attempt reports
    // heldElsewhere; after ExitInstance the same attempt gets the lock.
    EXPECT_TRUE(platform::FileLock::TryAcquireIn(app_.InstanceLockFolder(), app_.m_InstanceLockName).heldElsewhere);
    app_.ExitInstance();
    EXPECT_TRUE(platform::FileLock::TryAcquireIn(app_.InstanceLockFolder(), app_.m_InstanceLockName).lock);
}

TEST_F(Startup, ABatchRunStartsBesideAWindowOverItsSettings)
{
    auto window = platform::FileLock::TryAcquireIn(app_.InstanceLockFolder(), app_.m_InstanceLockName);
    ASSERT_TRUE(window.lock);
    // The flag must be set before InitInstance. With the same lock held and no flag, start-up
    // shows its message and returns false.
    app_.m_BatchRun = true;
    ASSERT_TRUE(app_.InitInstance());
    EXPECT_TRUE(host_.MessageBoxes().empty());
    app_.ExitInstance();
}

TEST_F(Startup, ClosingWritesTheSettingsBackAndStopsTheTimers)
{
    ASSERT_TRUE(app_.InitInstance());
    CMainFrame* frame = app_.MainFrame();
    // Kept now because the frame is gone after ExitInstance, while the loop is still asked about
    // timers by handle.
    const HWND hwnd = frame->GetSafeHwnd();
    GetWorkspace()->m_Preferences.JobCount = 42;
    frame->m_Workspace.m_DataColor = 0x123456;
    frame->OnSize(2, 800, 600);  // maximised
    app_.RecentFiles().Add(u"/x/card.dtd");
    app_.ExitInstance();

    EXPECT_EQ(GetMainFrame(), nullptr);
    EXPECT_FALSE(session_.Loop().HasTimer(hwnd, CMainFrame::kStatusTimer));
    EXPECT_FALSE(session_.Loop().HasTimer(hwnd, CMainFrame::kDeferredTimer));
    // Reads the settings again from the file, so the checks below see what closing wrote and not
    // values left in memory.
    app_.Profile().Reload();
    EXPECT_EQ(GetInt(u"Job Count"), 42);
    EXPECT_EQ(GetInt(u"DataColor"), 0x123456);
    EXPECT_EQ(GetInt(u"Show Maximized"), 1);
    EXPECT_EQ(app_.Profile().GetProfileString(g_SettingsSection, u"User Folder"), Wide("user/"));
    EXPECT_EQ(app_.Profile().GetProfileString(u"Recent File List", u"File1"), u"/x/card.dtd");
    // The fallback of -1 makes a missing entry fail instead of passing for a stored value.
    EXPECT_EQ(app_.Profile().GetProfileInt(u"Workspace", u"ApplicationStyle", -1), 4);
}

TEST_F(Startup, FrameIsReachableWhileItIsBuilt)
{
    // The default document is made inside the frame's constructor and finds
    // the frame from there.
    ASSERT_TRUE(app_.InitInstance());
    CMainFrame* frame = app_.MainFrame();
    // A non-null marker that is never dereferenced: only if the call itself writes null does the
    // check on view pass.
    CView* view = reinterpret_cast<CView*>(1);
    EXPECT_EQ(frame->GetActiveDocAndView(&view), frame->m_Workspace.m_DefaultDoc.get());
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(frame->m_Workspace.m_DefaultDoc->CurrentFontSlot, 1);  // set up with the frame
    app_.ExitInstance();
}

TEST(CommandLine, TakesTheFrameworkShellCommands)
{
    EXPECT_EQ(CommandLineInfo::Parse({}).command, CommandLineInfo::FileNew);
    const CommandLineInfo open = CommandLineInfo::Parse({u"card.dtd"});
    EXPECT_EQ(open.command, CommandLineInfo::FileOpen);
    EXPECT_EQ(open.fileName, u"card.dtd");
    // The same file name now follows a switch, and the switch decides the command.
    EXPECT_EQ(CommandLineInfo::Parse({u"/p", u"card.dtd"}).command, CommandLineInfo::FilePrint);
}

}  // namespace
