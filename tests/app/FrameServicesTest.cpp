/*
 * Checks services around the main frame: backups, the choice of a PDF viewer, command routing, the
 * recent file list, the deferred timer, the font box and the welcome menu. Tests that need just a
 * frame call BuildFrame; those that depend on a running program call StartApp and finish with
 * ExitInstance themselves. Files are really written under the fixture's root, and dialogs and
 * message boxes are answered by steps queued on the host beforehand.
 */
#include "AppFixture.h"
#include "app/CChildFrame.h"
#include "app/CStartupMenu.h"
#include "app/FrameCommandIds.h"
#include "app/PdfViewerVersions.h"
#include "data/CVplJob.h"
#include "model/FileOperations.h"
#include "platform/files/FileContents.h"
#include "platform/profile/RecentFileList.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CView.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HelpContentsDialog.h"
#include "platform/ui/WindowsDialog.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

namespace {

using FrameServices = AppFixture;

TEST(ListBoxCharWidth, WidensAboveFullHdScreens)
{
    EXPECT_EQ(GetListBoxCharWidth(1024), 6);
    // The limit itself still gets the narrow width; 1921 is the first to get 10.
    EXPECT_EQ(GetListBoxCharWidth(1920), 6);
    EXPECT_EQ(GetListBoxCharWidth(1921), 10);
}

TEST_F(FrameServices, BackupReplacesTheOlderBackupOnlyWhenAsked)
{
    WriteFile("card.dtd", "new");
    WriteFile("card.BAK", "old");
    WriteFile("empty.dtd", "");
    GetWorkspace()->m_Preferences.OptionWords[0] &= ~Preferences_record::kCreateBackup;
    // With the option off the call still returns true but touches neither file, so success does
    // not mean that a backup was made.
    EXPECT_TRUE(MakeBackupFile(nullptr, Wide("card.dtd")));
    EXPECT_EQ(*platform::ReadFileBytes(Wide("card.BAK")), "old");
    EXPECT_TRUE(std::filesystem::exists(root_ / "card.dtd"));

    GetWorkspace()->m_Preferences.OptionWords[0] |= Preferences_record::kCreateBackup;
    EXPECT_TRUE(MakeBackupFile(nullptr, Wide("card.dtd")));
    EXPECT_EQ(*platform::ReadFileBytes(Wide("card.BAK")), "new");
    // The file is moved and not copied: after a backup nothing is left under the old name until
    // the caller writes it again.
    EXPECT_FALSE(std::filesystem::exists(root_ / "card.dtd"));

    EXPECT_TRUE(MakeBackupFile(nullptr, Wide("empty.dtd")));  // empty or missing: nothing
    EXPECT_TRUE(MakeBackupFile(nullptr, Wide("missing.dtd")));
    EXPECT_FALSE(std::filesystem::exists(root_ / "empty.BAK"));

    WriteFile("job.hvj", "job");
    // The third argument names the backup: job.hvj goes to card.BAK, replacing the "new" from
    // above, and not to job.BAK.
    EXPECT_TRUE(MakeBackupFile(nullptr, Wide("job.hvj"), Wide("card")));  // the base name decides
    EXPECT_EQ(*platform::ReadFileBytes(Wide("card.BAK")), "job");
}

TEST_F(FrameServices, FailedBackupTellsWhy)
{
    GetWorkspace()->m_Preferences.OptionWords[0] |= Preferences_record::kCreateBackup;
    WriteFile("job.hvj", "job");
    CString message;
    // The folder "nowhere" was never made, so the backup cannot be placed. The file must then stay
    // where it is, and the message has to name it.
    EXPECT_FALSE(MakeBackupFile(&message, Wide("job.hvj"), Wide("nowhere/job")));
    EXPECT_NE(message.find(u"job.hvj"), CString::npos);
    EXPECT_TRUE(std::filesystem::exists(root_ / "job.hvj"));
}

TEST_F(FrameServices, ASavedJobHeadsTheRecentFileList)
{
    BuildFrame();
    CVplJob job;
    job.name = u"Cards";
    // Writing the job is enough to put it on the list; no frame method is called for it.
    ASSERT_TRUE(job.WriteJobFile(nullptr, Wide("Cards.hvj")));
    ASSERT_GE(app_.RecentFiles().Size(), 1u);
    EXPECT_EQ(app_.RecentFiles()[0], Wide("Cards.hvj"));
}

TEST(PdfViewerSetting, NamesAViewerAndAVersionOfTheTable)
{
    // When named is false the kind and code are not compared, so their values in that row do not
    // matter.
    struct Case {
        std::u16string_view setting;
        bool named;
        PdfViewerKind kind;
        int code;
    };
    // A code of 0 means that the version text is not in the table. "12.0" and "dc" are still
    // parsed as versions of a viewer and fail only at the lookup.
    const Case cases[] = {
        {u"Acrobat Reader DC", true, PdfViewerKind::Reader, 13},
        {u"Acrobat 2020.0", true, PdfViewerKind::Acrobat, 12},
        {u"Acrobat Reader 12.0", true, PdfViewerKind::Reader, 0},
        {u"Acrobat Reader", true, PdfViewerKind::Acrobat, 0},  // short: Acrobat, version "Reader"
        {u"Acrobat dc", true, PdfViewerKind::Acrobat, 0},      // case matters
        {u"Evince", false, PdfViewerKind::Acrobat, 0},
    };
    for (const Case& c : cases) {
        const auto named = ParseUserDefinedPdfViewer(c.setting);
        ASSERT_EQ(named.has_value(), c.named);
        if (!named)
            continue;
        EXPECT_EQ(named->kind, c.kind);
        EXPECT_EQ(PdfViewerVersionCode(named->versionText), c.code);
    }
}

TEST_F(FrameServices, UserDefinedViewerSetsItsCodeOrLeavesEverything)
{
    CMainFrame& frame = BuildFrame();
    frame.m_Workspace.m_AcrobatVersion = 9;
    frame.m_Workspace.m_ReaderVersion = 7;
    frame.m_Workspace.m_ReaderFolder = u"/opt/reader";
    frame.m_Workspace.m_PdfReaderOverride = u"Acrobat Reader DC";
    frame.ApplyUserDefinedPdfViewer();
    EXPECT_EQ(frame.m_Workspace.m_ReaderVersion, 13);
    EXPECT_EQ(frame.m_Workspace.m_AcrobatVersion, 9);

    // This names a viewer, but its version has the code 0, so nothing changes: the 13 from the
    // step before and the folder both stay.
    frame.m_Workspace.m_PdfReaderOverride = u"Acrobat Reader 12.0";
    frame.ApplyUserDefinedPdfViewer();
    EXPECT_EQ(frame.m_Workspace.m_ReaderVersion, 13);
    EXPECT_EQ(frame.m_Workspace.m_ReaderFolder, u"/opt/reader");

    // Text that names no viewer at all is treated differently from an unknown version: both
    // versions and the folder are cleared.
    frame.m_Workspace.m_PdfReaderOverride = u"something else";
    frame.ApplyUserDefinedPdfViewer();
    EXPECT_EQ(frame.m_Workspace.m_ReaderVersion, 0);
    EXPECT_EQ(frame.m_Workspace.m_AcrobatVersion, 0);
    EXPECT_EQ(frame.m_Workspace.m_ReaderFolder, u"");
}

TEST_F(FrameServices, ReaderPathPrefersAcrobatUnlessReaderIsNewer)
{
    CMainFrame& frame = BuildFrame();
    CString path, name;
    frame.m_Workspace.m_AcrobatFolder = u"/opt/acrobat";
    frame.m_Workspace.m_ReaderFolder = u"/opt/reader";
    // Equal versions go to Acrobat; Reader must be strictly newer, as with 13 against 11 below.
    frame.m_Workspace.m_AcrobatVersion = frame.m_Workspace.m_ReaderVersion = 11;
    EXPECT_EQ(frame.GetPdfReaderPath(nullptr, path, name), u"Acrobat");
    EXPECT_EQ(path, u"/opt/acrobat/Acrobat.exe");
    frame.m_Workspace.m_ReaderVersion = 13;
    EXPECT_EQ(frame.GetPdfReaderPath(nullptr, path, name), u"AcroRd32");
    EXPECT_EQ(path, u"/opt/reader/AcroRd32.exe");
    // The Acrobat version is still 11 against 0, so the version alone would pick Acrobat; the
    // empty folder rules it out.
    frame.m_Workspace.m_AcrobatFolder.clear();
    frame.m_Workspace.m_ReaderVersion = 0;
    EXPECT_EQ(frame.GetPdfReaderPath(nullptr, path, name), u"AcroRd32");
}

TEST_F(FrameServices, WithoutAViewerTheDesktopOpenerShowsTheFile)
{
    CMainFrame& frame = BuildFrame();
    // PATH is then narrowed to this one folder, so the opener that is found can only be this file
    // and not one installed on the machine.
    WriteFile("bin/xdg-open", "#!/bin/sh\n");
    // setenv changes the whole process, so the old value is kept to be put back at the end. getenv
    // may return null, which a std::string must not be built from.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", Path("bin").c_str(), 1);
    CString path, name;
    EXPECT_EQ(frame.GetPdfReaderPath(nullptr, path, name), u"xdg-open");
    EXPECT_EQ(path, Wide("bin/xdg-open"));

    ::setenv("PATH", Path("nothing").c_str(), 1);
    // Now no opener can be found either. The call tells the user in a message box and empties both
    // results, including the path left from the first call.
    host_.AnswerMessageBox(IDOK);
    EXPECT_EQ(frame.GetPdfReaderPath(nullptr, path, name), u"");
    EXPECT_EQ(path, u"");
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.text.substr(0, 34), u"Unable to view PDF because a PDF r");
    ::setenv("PATH", savedPath.c_str(), 1);
}

// A view that takes one of the frame's commands itself.
class BoldView : public CView {
public:
    int bolds = 0;
    void OnBold() { ++bolds; }
    static const MessageMap& ClassMessageMap()
    {
        // Built once, on first use, and chained to CView's map, so commands this view does not
        // take are still looked up there.
        static const MessageMap map = MessageMapOf<BoldView>(CView::ClassMessageMap()).Command(ID_BOLD, &BoldView::OnBold);
        return map;
    }
    // Without this override a lookup through the base class would see only CView's map, and OnBold
    // would not be reached.
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
};

TEST_F(FrameServices, CommandsGoToTheActiveViewBeforeTheFrame)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    EXPECT_TRUE(frame.RouteCommand(ID_BOLD));  // the frame's own entry

    CChildFrame child;
    child.Create(&frame, 0xE900);
    BoldView view;
    view.Create(&child, 0xE901);
    // Both links are needed: the view has to be the child's active one, and the child has to be
    // active in the frame.
    child.SetActiveView(&view);
    frame.MDIActivate(&child);
    EXPECT_TRUE(frame.RouteCommand(ID_BOLD));
    EXPECT_EQ(view.bolds, 1);
    // With no active child the command falls back to the frame. RouteCommand returns true either
    // way, so the unchanged count is what shows who handled it.
    frame.MDIActivate(nullptr);
    EXPECT_TRUE(frame.RouteCommand(ID_BOLD));
    EXPECT_EQ(view.bolds, 1);
    app_.ExitInstance();
}

TEST_F(FrameServices, UpdateStatesFollowTheMap)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    EXPECT_TRUE(frame.UpdateCommand(ID_HELP).IsEnabled());  // the guide opens at any time
    EXPECT_TRUE(frame.UpdateCommand(ID_ENVELOPE_11_5X5).IsEnabled());  // no update handler
    EXPECT_TRUE(frame.UpdateCommand(ID_ENVELOPE_12X6).IsEnabled());
    EXPECT_TRUE(frame.UpdateCommand(29123).IsEnabled());  // in the data-field range
    // A command without an update handler stays enabled if something handles it, as with the
    // envelope above, and is disabled if nothing does.
    EXPECT_FALSE(frame.UpdateCommand(29250).IsEnabled());  // nobody handles it
    app_.ExitInstance();
}

TEST_F(FrameServices, HelpCommandsShowTheContentsAndTheWindowsCommandItsDialog)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    CChildFrame child;
    child.Create(&frame, 0xE900);
    child.SetWindowText(u"card.dtd");
    frame.MDIActivate(&child);
    const auto cancel = [](platform::DialogDriver& d) { d.Click(IDCANCEL); };
    // Queued twice because two of the three commands open the help contents. The order of the
    // steps follows the order of the ids in the loop.
    host_.OnDialog(platform::HelpContentsDialog::kTemplateId, cancel);
    host_.OnDialog(platform::HelpContentsDialog::kTemplateId, cancel);
    CString listed;
    host_.OnDialog(platform::WindowsDialog::kTemplateId, [&](platform::DialogDriver& d) {
        // The text is copied out while the dialog is open, since its list is there only as long as
        // the dialog runs.
        listed = dynamic_cast<CListBox&>(d.Control(platform::WindowsDialog::kListId)).GetText(0);
        d.Click(IDCANCEL);
    });
    for (UINT id : {ID_HELP_FINDER, ID_DEFAULT_HELP, ID_WINDOW_MANAGER})
        EXPECT_TRUE(frame.RouteCommand(id)) << id;
    EXPECT_EQ(host_.Dialogs().size(), 3u);
    EXPECT_EQ(listed, u"card.dtd");
    EXPECT_EQ(host_.PendingSteps(), 0u);
    app_.ExitInstance();
}

TEST_F(FrameServices, EndOfSessionLetsTheDefaultRecordGoOnlyWhenTheSessionEnds)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    ASSERT_TRUE(frame.m_Workspace.m_DefaultDoc);
    // The first parameter of WM_ENDSESSION says whether the session really ends: 0 means it was
    // called off, so the record must stay.
    frame.SendMessage(WM_ENDSESSION, 0);
    EXPECT_TRUE(frame.m_Workspace.m_DefaultDoc);
    frame.SendMessage(WM_ENDSESSION, 1);
    EXPECT_FALSE(frame.m_Workspace.m_DefaultDoc);
    app_.ExitInstance();
}

TEST_F(FrameServices, AnOpenedJobHeadsTheRecentFileList)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    WriteFile("one.hvj", "FORMS={BlankPage_1}\n");
    ASSERT_NE(frame.OpenFormDocument(Wide("one.hvj")), nullptr);
    ASSERT_GE(app_.RecentFiles().Size(), 1u);
    EXPECT_EQ(app_.RecentFiles()[0], Wide("one.hvj"));
    // A job that cannot be opened returns null and leaves the head of the list as it was.
    EXPECT_EQ(frame.OpenFormDocument(Wide("missing.hvj")), nullptr);
    EXPECT_EQ(app_.RecentFiles()[0], Wide("one.hvj"));
    app_.ExitInstance();
}

TEST_F(FrameServices, DeferredTimerPauseRestoresOnlyWhatWasRunning)
{
    ASSERT_TRUE(StartApp());
    CMainFrame* frame = app_.MainFrame();
    {
        DeferredTimerPause pause(frame);
        EXPECT_FALSE(frame->IsTimerRunning(CMainFrame::kDeferredTimer));
        {
            // The inner pause finds the timer already stopped, so its end must not start it; only
            // the outer one, which stopped a running timer, may do that.
            DeferredTimerPause inner(frame);
        }
        EXPECT_FALSE(frame->IsTimerRunning(CMainFrame::kDeferredTimer));
    }
    EXPECT_TRUE(frame->IsTimerRunning(CMainFrame::kDeferredTimer));
    // The frame's own flag and the message loop are both asked, so a flag set without a real timer
    // would be noticed.
    EXPECT_TRUE(session_.Loop().HasTimer(frame->GetSafeHwnd(), CMainFrame::kDeferredTimer));
    app_.ExitInstance();
}

TEST_F(FrameServices, StandardFamiliesAreMergedInOrderOnce)
{
    CMainFrame& frame = BuildFrame();
    RibbonComboBox box;
    frame.InsertStandardFonts(box, u"Times", {u"Arial", u"helvetica", u"Verdana"});
    // Three given names become seven: Courier, Symbol, Times and ZapfDingbats are put in their
    // alphabetical places. The given "helvetica" keeps its spelling and appears once.
    const CStringArray expected = {u"Arial", u"Courier", u"helvetica", u"Symbol", u"Times", u"Verdana", u"ZapfDingbats"};
    EXPECT_EQ(box.items, expected);
    EXPECT_EQ(box.text, u"Times");
    EXPECT_EQ(box.dropDownHeight, 600);
    // A second call replaces the items instead of adding to them, leaving five when no fonts are
    // given. A name that is not in the list gives way to Arial.
    frame.InsertStandardFonts(box, u"Nothing", {});
    EXPECT_EQ(box.items.size(), 5u);
    EXPECT_EQ(box.text, u"Arial");
}

TEST_F(FrameServices, WelcomeMenuToggleKeepsTheStartupSetting)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    // Cleared first, so that the bit found set below can only come from the toggle.
    GetWorkspace()->m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
    frame.OnShowStartupMenu();
    EXPECT_TRUE(frame.m_WelcomeMenu);
    EXPECT_TRUE(GetWorkspace()->m_Preferences.OptionWords[2] & Preferences_record::kShowStartupScreen);
    CCmdUI state = frame.UpdateCommand(ID_SHOW_STARTUP_MENU);
    EXPECT_EQ(state.GetCheck(), 1);
    app_.ExitInstance();
}

TEST_F(FrameServices, WelcomeMenuHiddenBehindAJobComesBackWithItsSettingOn)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    // Whether starting already opened the menu depends on the settings, so it is opened here only
    // if no window exists.
    if (!frame.m_StartupMenu || !frame.m_StartupMenu->IsWindow())
        frame.OnShowStartupMenu();
    ASSERT_TRUE(frame.m_StartupMenu && frame.m_StartupMenu->IsWindow());
    frame.m_WelcomeMenu = true;
    // Hides the menu while its window and m_WelcomeMenu stay as they are. The next command must
    // therefore show it again, where simply flipping the flag would switch it off.
    frame.m_StartupMenu->HideMenu();
    frame.EnableDeferredTimer(true);
    frame.OnShowStartupMenu();
    ASSERT_TRUE(frame.m_StartupMenu && frame.m_StartupMenu->IsWindow());
    EXPECT_TRUE(frame.m_StartupMenu->m_Shown);
    EXPECT_TRUE(frame.m_WelcomeMenu);
    EXPECT_TRUE(GetWorkspace()->m_Preferences.OptionWords[2] & Preferences_record::kShowStartupScreen);
    app_.ExitInstance();
}

}  // namespace
