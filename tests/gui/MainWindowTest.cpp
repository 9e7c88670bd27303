/*
 * Runs the Qt main window over a real frame and checks both directions: presses, closes and mouse
 * input reach the program's frame and views, and changes in the frame's state show in the widgets.
 * The tests change the frame, child window or job directly, let the window catch up through Settle
 * or Refresh, and then read the Qt side. Two small subclasses with message maps of their own
 * record what arrives. The fixture keeps settings and home folders under a temporary folder. In
 * each test the frame is made and loaded before the window that refers to it, so the window is
 * destroyed first.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "workspace/SettingsSection.h"
#include "gui/DesignViewWidget.h"
#include "gui/FormWindowWidget.h"
#include "gui/JobTreeWidget.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "gui/MainWindow.h"
#include "gui/QtText.h"
#include "gui/QtUiHost.h"
#include "gui/RibbonLayout.h"
#include "platform/files/Path.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CView.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

// A frame with handlers of its own for a few commands, to see ribbon presses arrive.
class CCountingFrame : public CMainFrame {
public:
    explicit CCountingFrame(CDravikApp& app) : CMainFrame(app) {}
    int createPdf = 0;
    int bold = 0;

    // The map is built once, on first use, and is chained to CMainFrame's map, so commands not
    // listed here are still handled by the base class.
    static const MessageMap& ClassMessageMap()
    {
        static const MessageMap map = MessageMapOf<CCountingFrame>(CMainFrame::ClassMessageMap())
            .Command(ID_CREATE_PDF, &CCountingFrame::OnCreatePdf)
            .Update(ID_CREATE_PDF, &CCountingFrame::OnUpdateCreatePdfAlways)
            .Command(ID_BOLD, &CCountingFrame::OnBold)
            .Update(ID_BOLD, &CCountingFrame::OnUpdateBold)
            .Update(ID_ITALIC, &CCountingFrame::OnUpdateItalic);
        return map;
    }
    // Without this override the dispatch would start at the base class's map and the counters
    // would stay at 0.
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    void OnCreatePdf() { ++createPdf; }
    // Keeps the button enabled whatever the frame's state is, since a click on a disabled button
    // would not arrive.
    void OnUpdateCreatePdfAlways(CCmdUI& ui) { ui.Enable(true); }
    void OnBold() { ++bold; }
    // The check follows the number of presses: 1 % 2 gives 1, checked, and 2 % 2 gives 0,
    // unchecked.
    void OnUpdateBold(CCmdUI& ui) { ui.SetCheck(bold % 2); }
    // Italic gets an update handler but no command handler here, as the test only looks at its
    // disabled state.
    void OnUpdateItalic(CCmdUI& ui) { ui.Enable(false); }
};

// A start-up tree of its own: settings, home and a user folder under one temporary folder.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : session_(host_, platform::ClockMode::Steady)
    {
        root_ = std::filesystem::temp_directory_path() / ("torvanis-gui-main-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, so that each test starts
        // from an empty tree.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "user" / "Forms");
        std::ofstream(root_ / "user" / "Labels.tpl") << "x";
        // The third argument overwrites values that are already set, so the home and configuration
        // folders of whoever runs the tests are not used for lookups through these variables.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            ::setenv(name, (root_ / name).c_str(), 1);
        // The folder and key come before the write, so that the "User Folder" value lands in the
        // temporary settings.
        app_.Profile().SetFolder(platform::FromOsPath((root_ / "settings").string()));
        app_.Profile().SetRegistryKey(kCompanyName);
        app_.Profile().WriteProfileString(
            g_SettingsSection, u"User Folder", platform::FromOsPath((root_ / "user").string()));
    }
    // The frames are locals of the test bodies and are gone by now, so the main frame pointer must
    // not be left pointing at one of them.
    ~MainWindowTest() override
    {
        SetMainFrame(nullptr);
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path root_;
    gui::QtUiHost host_;
    platform::UiSession session_;
    CDravikApp app_;
};

TEST_F(MainWindowTest, RibbonPressesReachTheFrameAndUpdateStatesShow)
{
    CCountingFrame frame(app_);
    ASSERT_TRUE(frame.LoadFrame(127));
    gui::MainWindow window(frame, host_);
    window.show();
    guitest::Settle();

    QAbstractButton* createPdf = window.RibbonButton(ID_CREATE_PDF);
    QAbstractButton* bold = window.RibbonButton(ID_BOLD);
    QAbstractButton* italic = window.RibbonButton(ID_ITALIC);
    // The buttons are looked up by command id; a missing one stops the test here, before it is
    // used.
    ASSERT_TRUE(createPdf && bold && italic);
    // Nothing has been pressed yet, so these states can only come from the update handlers having
    // run while the window settled.
    EXPECT_FALSE(italic->isEnabled());
    EXPECT_FALSE(bold->isChecked());

    QTest::mouseClick(createPdf, Qt::LeftButton);
    QTest::mouseClick(bold, Qt::LeftButton);
    EXPECT_EQ(frame.createPdf, 1);
    EXPECT_EQ(frame.bold, 1);
    EXPECT_TRUE(bold->isChecked());
    QTest::mouseClick(bold, Qt::LeftButton);
    EXPECT_FALSE(bold->isChecked());  // the update handler's check, not the button's own
}

TEST_F(MainWindowTest, StatusPanesDockingPanesAndChildWindowsFollowTheFrame)
{
    CMainFrame frame(app_);
    ASSERT_TRUE(frame.LoadFrame(127));
    CChildFrame child;
    // OnCreate reports success with 0, unlike the Create calls, which return true.
    ASSERT_EQ(child.OnCreate(&frame, 1), 0);
    child.SetWindowText(u"Card.dtd");
    CView view;
    ASSERT_TRUE(view.Create(&child, 59648));
    child.SetActiveView(&view);
    // The child is entered in the frame's list by hand, fully set up with title and active view,
    // before the main window is built from the frame. The list holds a plain pointer to a local of
    // this test.
    frame.m_MdiTabs.push_back(&child);

    gui::MainWindow window(frame, host_);
    window.show();
    // The message pane (the others show what their update handlers say).
    frame.SetStatusPaneText(0, u"Ready");
    // Only the frame's own flag is set; the dock widget has to follow it by the time the window
    // has settled.
    frame.m_DataPane.visible = true;
    guitest::Settle();

    ASSERT_TRUE(window.StatusPane(0));
    EXPECT_EQ(window.StatusPane(0)->text(), "Ready");
    QDockWidget* data = window.Pane(frame.m_DataPane.id);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->isVisible());
    EXPECT_EQ(data->windowTitle(), gui::ToQString(frame.m_DataPane.caption));
    ASSERT_EQ(window.MdiArea().subWindowList().size(), 1);
    QMdiSubWindow* sub = window.MdiArea().subWindowList().front();
    EXPECT_EQ(sub->windowTitle(), "Card.dtd");
    // The cast checks that the sub-window holds a form window widget; a different widget would
    // give null and stop the test.
    auto* form = dynamic_cast<gui::FormWindowWidget*>(sub->widget());
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->Design().View());

    // Kept as a test artefact, not compared.
    const QString shot = guitest::BuildFile(QStringLiteral("main-window.png"));
    EXPECT_TRUE(window.grab().save(shot)) << shot.toStdString();

    // A form window's close box asks its child frame.
    sub->close();
    guitest::Settle();
    EXPECT_FALSE(child.IsWindow());
    EXPECT_TRUE(window.MdiArea().subWindowList().empty());

    // Closing the main window asks the frame, which writes its settings back and goes.
    frame.m_MdiTabs.clear();
    window.close();
    EXPECT_FALSE(frame.IsWindow());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(std::filesystem::exists(platform::ToOsPath(app_.Profile().FilePath())));
}

// A view that paints a red square on WM_PAINT and keeps the mouse messages it gets.
class CPaintingView : public CView {
public:
    // Message number and LPARAM of each mouse message, in order of arrival.
    std::vector<std::pair<UINT, LPARAM>> mouse;
    // The numbers are those of the Windows messages: 0x000F is WM_PAINT, 0x0201 WM_LBUTTONDOWN and
    // 0x0200 WM_MOUSEMOVE.
    static const MessageMap& ClassMessageMap()
    {
        static const MessageMap map = MessageMapOf<CPaintingView>(CView::ClassMessageMap())
            .Message(0x000F, &CPaintingView::OnPaint)
            .Message(0x0201, &CPaintingView::OnLButtonDown)
            .Message(0x0200, &CPaintingView::OnMouseMove);
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    // The WPARAM carries the address of the device context to draw on. It belongs to the sender,
    // so the handler only draws with it.
    LRESULT OnPaint(WPARAM wParam, LPARAM)
    {
        auto* dc = reinterpret_cast<CDC*>(wParam);
        CBrush red(RGB(255, 0, 0));
        const CRect square(10, 10, 30, 30);
        dc->FillRect(&square, &red);
        return 0;
    }
    // The comma expression stores the message and then yields 0 as the result.
    LRESULT OnLButtonDown(WPARAM, LPARAM at) { return mouse.emplace_back(0x0201, at), 0; }
    LRESULT OnMouseMove(WPARAM, LPARAM at) { return mouse.emplace_back(0x0200, at), 0; }
};

TEST_F(MainWindowTest, DesignViewPaintsThroughTheViewAndForwardsTheMouse)
{
    CPaintingView painting;
    ASSERT_TRUE(painting.Create(nullptr, 1));
    gui::DesignViewWidget widget(painting, host_.Runner());
    widget.resize(200, 150);
    widget.show();
    guitest::Settle();
    ASSERT_FALSE(widget.Picture().isNull());
    // (20, 20) is the middle of the square from 10 to 30, well away from its edges.
    EXPECT_EQ(widget.Picture().pixelColor(20, 20), QColor(255, 0, 0));

    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(40, 50));
    ASSERT_FALSE(painting.mouse.empty());
    // The first message must be the press itself, so a move sent ahead of it would fail the test.
    const auto [message, at] = painting.mouse.front();
    EXPECT_EQ(message, 0x0201u);
    // The position is packed as in Windows, with x in the low word and y in the high word: (40,
    // 50) arrives as 50 * 65536 + 40 = 3276840.
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(at)), 40u);
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(at)), 50u);

    // A view that does not paint yet: the page outline on white.
    CView plain;
    ASSERT_TRUE(plain.Create(nullptr, 2));
    gui::DesignViewWidget outline(plain, host_.Runner());
    outline.resize(200, 150);
    outline.show();
    guitest::Settle();
    // The middle of the 200 by 150 widget, which lies inside the page outline and not on its
    // border.
    EXPECT_EQ(outline.Picture().pixelColor(100, 75), QColor(Qt::white));
}

TEST_F(MainWindowTest, TheJobWindowsTreeDocksWhileTheFrameWorksOnAJob)
{
    CMainFrame frame(app_);
    ASSERT_TRUE(frame.LoadFrame(127));
    gui::MainWindow window(frame, host_);
    window.show();
    guitest::Settle();
    // The dock is found by its object name, which therefore has to stay "job-window". It exists
    // from the start and is merely hidden while there is no job.
    auto* dock = window.findChild<QDockWidget*>(QStringLiteral("job-window"));
    ASSERT_TRUE(dock);
    EXPECT_FALSE(dock->isVisible());

    CVplJob job;
    job.name = u"Cards";
    JobSet set{u"Cards", {}};
    for (const char16_t* name : {u"Front.dtd", u"Back.dtd", u"Insert.dtd"}) {
        _form_record form;
        form.name = name;
        form.secondName = u"<None>";
        set.forms.push_back(form);
    }
    job.jobSets.push_back(set);
    JobWindowState& jobWindow = frame.m_Workspace.m_JobWindow;
    jobWindow.job = &job;
    jobWindow.jobName = job.name;
    jobWindow.BuildJobTreeForJob(job);
    // The job window's state was changed directly, so the window is told to read it again.
    window.Refresh();
    guitest::Settle();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Cards"));
    // None of these forms has job conditions, so there is no heading for additional pages and the
    // set stands alone.
    ASSERT_EQ(window.JobTree().topLevelItemCount(), 1);
    EXPECT_EQ(window.JobTree().topLevelItem(0)->childCount(), 3);
    EXPECT_TRUE(window.grab().save(guitest::BuildFile(QStringLiteral("main-window-job.png"))));

    // job is a local declared after the frame and the window and is destroyed before them, so the
    // state must drop its pointer while the job still exists.
    jobWindow.job = nullptr;
    jobWindow.tree.RemoveAll();
    window.Refresh();
    EXPECT_FALSE(dock->isVisible());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, EveryRibbonButtonShowsItsThemeIcon)
{
    CMainFrame frame(app_);
    ASSERT_TRUE(frame.LoadFrame(127));
    gui::MainWindow window(frame, host_);
    window.resize(1000, 400);
    window.show();
    guitest::Settle();
    auto* tabs = dynamic_cast<QTabWidget*>(window.menuWidget());
    ASSERT_TRUE(tabs);
    for (const gui::RibbonCategory& category : gui::RibbonCategories())
        for (const gui::RibbonGroup& group : category.groups)
            for (const gui::RibbonElement& element : group.elements) {
                // Combos and edits are not buttons, so there is no button to look up for them.
                if (element.kind == gui::RibbonElementKind::Combo || element.kind == gui::RibbonElementKind::Edit)
                    continue;
                QAbstractButton* button = window.RibbonButton(element.id);
                ASSERT_TRUE(button) << element.id;
                EXPECT_FALSE(button->icon().isNull()) << element.icon;
                // A QIcon can be non-null and still have no picture to give, for instance when its
                // file is not found, so a pixmap is asked for as well.
                EXPECT_FALSE(button->icon().pixmap(24, 24).isNull()) << element.icon;
            }
    // Each tab kept as a test artefact, not compared.
    for (int index = 0; index < tabs->count(); ++index) {
        // The page has to be current and settled before the grab, which takes the tab widget as it
        // is shown at that moment. File names count from ribbon-0.png.
        tabs->setCurrentIndex(index);
        guitest::Settle();
        const QString shot = guitest::BuildFile(QStringLiteral("ribbon-%1.png").arg(index));
        EXPECT_TRUE(tabs->grab().save(shot)) << shot.toStdString();
    }
    window.close();
}

}  // namespace
