/*
 * Runs the startup menu inside a real app instance with a scripted host. A WelcomeMenu test writes
 * files under user/Forms, calls Menu() to start the app and build the menu, then works the list,
 * filter and buttons and reads the outcome back from the menu, the frame and the host's message
 * boxes. Files and settings that the first listing depends on have to be in place before Menu().
 * ExampleJobs puts real job bytes into the folder so that jobs can be opened and turned into PDFs.
 * The StartupMenuFiles tests need no app and call the filter, type and ordering functions
 * directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "AppFixture.h"
#include "app/CStartupMenu.h"
#include "app/CToolTipButton.h"
#include "app/StartupMenuFiles.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/text/Utf.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/Messages.h"
#include "TestPaths.h"

namespace {

class WelcomeMenu : public AppFixture {
protected:
    // A job file of the Forms folder written `age` seconds ago.
    void Job(const std::string& name, int64_t age)
    {
        // Writing comes before stamping, because a write sets the modification time to the present
        // and would undo the age.
        WriteFile("user/Forms/" + name, "FORMS={BusinessCard.dtd,}\n");
        // Ages count back from the system clock in whole seconds, so an age of 200 gives a time
        // 200 seconds before this call.
        const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch()).count();
        // ASSERT_TRUE returns from Job() alone; a failed stamp is reported, but the calling test
        // carries on.
        ASSERT_TRUE(static_cast<bool>(platform::SetModificationTime(Wide("user/Forms/" + name), now - age)));
    }

    // Starts the app and has the frame build the menu. The reference points at the object the
    // frame holds in m_StartupMenu, so it must not be used once the frame has let that object go.
    CStartupMenu& Menu()
    {
        // EXPECT and not ASSERT, because ASSERT_TRUE holds a bare return and does not compile in a
        // function that returns a reference.
        EXPECT_TRUE(StartApp());
        CMainFrame& frame = *app_.MainFrame();
        // Clears one flag and keeps the other bits of the option word. It has to follow
        // StartApp(), which is what makes the frame.
        frame.m_Workspace.m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
        frame.CreateWelcomeMenu();
        EXPECT_TRUE(frame.m_StartupMenu);
        return *frame.m_StartupMenu;
    }

    // Reads the first column from top to bottom, so comparing the result with a list checks the
    // order as well as the contents.
    static CStringArray Rows(const CStartupMenu& menu)
    {
        CStringArray rows;
        for (int i = 0; i < menu.List()->GetItemCount(); ++i)
            rows.push_back(menu.List()->GetItemText(i, 0));
        return rows;
    }
};

TEST(StartupMenuFiles, FilterPatterns)
{
    struct Case {
        std::u16string_view filter;
        std::optional<CString> pattern;
    };
    // Without a dot the text is wrapped and gets "*.*", as "abc" gives "*abc*.*". A final dot gets
    // one star after it, and "a.h", which already has an extension, gets just the leading star.
    // Stars already typed are not doubled.
    for (const Case& c : {Case{u"abc", CString(u"*abc*.*")}, Case{u"abc.", CString(u"*abc.*")},
                          Case{u"*x*", CString(u"*x*.*")}, Case{u"a.h", CString(u"*a.h")}, Case{u"", std::nullopt}})
        EXPECT_EQ(StartupFilterPattern(c.filter), c.pattern) << platform::Utf16ToUtf8(c.filter);
    // An overlong filter is refused in the same way as an empty one: there is no pattern, not a
    // shortened one.
    EXPECT_EQ(StartupFilterPattern(CString(257, u'a')), std::nullopt);
    // Matching ignores case: "card" becomes "*card*.*" and finds the "Card" in the name.
    EXPECT_TRUE(MatchesFilter(u"card", u"BusinessCards.hvj"));
    // The pattern is "*card.*", which wants the dot right after "card"; the name has an "s"
    // between them.
    EXPECT_FALSE(MatchesFilter(u"card.", u"BusinessCards.hvj"));
    EXPECT_TRUE(MatchesFilter(u"cards.", u"BusinessCards.hvj"));
    // An empty filter matches no name here, yet an emptied filter field in the menu lists all
    // files again, so the menu must treat empty as no filter.
    EXPECT_FALSE(MatchesFilter(u"", u"BusinessCards.hvj"));
}

TEST(StartupMenuFiles, TypesAndOrders)
{
    EXPECT_EQ(StartupFileTypeOf(u"a.dtd"), StartupDtd);
    EXPECT_EQ(StartupFileTypeOf(u"a.HVJ"), StartupHvj);
    EXPECT_EQ(StartupFileTypeOf(u"a.osl"), StartupOsl);
    EXPECT_EQ(StartupFileTypeOf(u"a.zip"), StartupOther);
    EXPECT_EQ(StartupFileTypeOf(u"noextension"), StartupOther);
    const StartupFileItem a{u"alpha.hvj", 10, StartupHvj};
    const StartupFileItem b{u"Beta.dtd", 20, StartupDtd};
    struct Case {
        int mode;
        int sign;  // of the comparison of a with b
    };
    // A sign of 1 puts a after b. Modes 0, 2 and 4 give the opposite order to modes 1, 3 and 5,
    // and mode 6 ranks the two items as equal.
    for (const Case c : {Case{0, 1}, Case{1, -1}, Case{2, 1}, Case{3, -1}, Case{4, 1}, Case{5, -1}, Case{6, 0}}) {
        const int result = CompareItems(&a, &b, c.mode);
        // Reduces the result to -1, 0 or 1, so the size of the number does not matter: 5 gives 1 -
        // 0 = 1 and -3 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.mode;
    }
    // A missing item compares as equal, although mode 3 gives a negative result for the real pair.
    EXPECT_EQ(CompareItems(nullptr, &b, 3), 0);
}

TEST_F(WelcomeMenu, ListsJobFilesNewestFirstAndFilters)
{
    // The files are made in an order that is neither by date nor by name, so the rows can't come
    // out right by accident.
    Job("Old.hvj", 3000);
    Job("Newest.hvj", 10);
    Job("Middle.hvj", 200);
    // The .dtd and the name with a leading dot are there to be left out; just the three visible
    // .hvj files become rows.
    WriteFile("user/Forms/Card.dtd");
    WriteFile("user/Forms/.Hidden.hvj");
    CStartupMenu& menu = Menu();
    EXPECT_EQ(menu.GetWindowText(), u"Welcome Menu");
    EXPECT_EQ(menu.List()->GetColumn(0)->heading, u"Design Files");
    EXPECT_EQ(menu.List()->GetColumn(1)->heading, u"Date Last Modified");
    EXPECT_EQ(Rows(menu), (CStringArray{u"Newest.hvj", u"Middle.hvj", u"Old.hvj"}));
    EXPECT_FALSE(menu.GetDlgItem(CStartupMenu::kOpen)->IsWindowEnabled());
    const auto* refresh = menu.GetDlgItemAs<CToolTipButton>(CStartupMenu::kRefresh);
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->TooltipText(), CString(u"Reload contents of Forms folder"));

    // Changing the field's text refilters at once, without a Refresh(). "Newest.hvj" has no "d"
    // and drops out.
    menu.SetDlgItemText(CStartupMenu::kFilter, u"d");
    EXPECT_EQ(Rows(menu), (CStringArray{u"Middle.hvj", u"Old.hvj"}));
    menu.SetDlgItemText(CStartupMenu::kFilter, u"");
    EXPECT_EQ(Rows(menu).size(), 3u);

    // The name header sorts ascending, then descending; the date header oldest first.
    menu.List()->UserColumnClick(0);
    EXPECT_EQ(Rows(menu), (CStringArray{u"Middle.hvj", u"Newest.hvj", u"Old.hvj"}));
    menu.List()->UserColumnClick(0);
    EXPECT_EQ(Rows(menu), (CStringArray{u"Old.hvj", u"Newest.hvj", u"Middle.hvj"}));
    // Changing to another column starts ascending again, although the name column was descending
    // just before.
    menu.List()->UserColumnClick(1);
    EXPECT_EQ(Rows(menu), (CStringArray{u"Old.hvj", u"Middle.hvj", u"Newest.hvj"}));
    // A refresh keeps the column's order.
    EXPECT_EQ(menu.Refresh(), 3);
    EXPECT_EQ(Rows(menu), (CStringArray{u"Old.hvj", u"Middle.hvj", u"Newest.hvj"}));
    app_.ExitInstance();
}

TEST_F(WelcomeMenu, ShowAccessedListsByLastAccess)
{
    // Stored before Menu() starts the app, so the setting is there when the menu is built.
    SetInt(u"ShowAccessed", 1);
    CStartupMenu& menu = Menu();
    EXPECT_TRUE(menu.m_ByLastAccess);
    EXPECT_EQ(menu.List()->GetColumn(1)->heading, u"Date Last Accessed");
    app_.ExitInstance();
}

TEST_F(WelcomeMenu, OpenWithoutASelectionSaysSo)
{
    Job("Only.hvj", 10);
    CStartupMenu& menu = Menu();
    // The answer is queued first because the box opens and closes inside the SendMessage call
    // below.
    host_.AnswerMessageBox(IDOK);
    // Open is disabled while no row is selected, so the command is sent straight to the menu to
    // reach the handler's own check.
    menu.SendMessage(WM_COMMAND, MAKEWPARAM(CStartupMenu::kOpen, BN_CLICKED), 0);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.text, u"Select a Recent Design File to open");

    menu.List()->UserClick(0);
    EXPECT_TRUE(menu.GetDlgItem(CStartupMenu::kOpen)->IsWindowEnabled());
    EXPECT_TRUE(menu.GetDlgItem(CStartupMenu::kCreatePdf)->IsWindowEnabled());
    // Row -1 is a click beside the rows; it clears the selection and with it the Open button.
    menu.List()->UserClick(-1);
    EXPECT_FALSE(menu.GetDlgItem(CStartupMenu::kOpen)->IsWindowEnabled());
    app_.ExitInstance();
}

TEST_F(WelcomeMenu, CloseForgetsTheMenu)
{
    CStartupMenu& menu = Menu();
    CMainFrame& frame = *app_.MainFrame();
    // Set by hand, so that the false read afterwards must come from the Cancel command.
    frame.m_WelcomeMenu = true;
    menu.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_FALSE(frame.m_WelcomeMenu);
    // The menu object remains with the frame after closing; it is its window that has gone.
    EXPECT_FALSE(frame.m_StartupMenu->IsWindow());
    app_.ExitInstance();
}

// The example's card and job as three jobs over a small data file.
class ExampleJobs : public WelcomeMenu {
protected:
    void SetUp() override
    {
        const std::filesystem::path example(testpaths::ExampleDir());
        // The folder must exist first, since copy_file does not create missing parent folders.
        MakeUserFolder("user");
        std::filesystem::copy_file(example / "Forms/BusinessCard.dtd", root_ / "user/Forms/BusinessCard.dtd",
                                   std::filesystem::copy_options::overwrite_existing);
        WriteFile("user/Data/BusinessCards.csv",
                  "NAME,TITLE,EMAIL\nAda Abbott,Art Director,ada@example.com\nBruno Hale,Data Analyst,bruno@example.com\n");
        // Binary mode keeps the job's bytes as they are, with no line-end conversion.
        std::ifstream job(example / "Forms/BusinessCards.hvj", std::ios::binary);
        std::stringstream bytes;
        bytes << job.rdbuf();
        Job("First.hvj", 100);
        Job("Second.hvj", 50);
        Job("Third.hvj", 10);
        for (const char* name : {"First.hvj", "Second.hvj", "Third.hvj"})
            WriteFile(std::string("user/Forms/") + name, bytes.str());
    }
};

TEST_F(ExampleJobs, OpenOpensTheSelectedJobAndHidesTheMenu)
{
    CStartupMenu& menu = Menu();
    CMainFrame& frame = *app_.MainFrame();
    menu.List()->UserDoubleClick(1);
    ASSERT_EQ(frame.m_FormWindows.size(), 1u);
    // Opening a job hides the menu and does not destroy it. It notes that a refresh is due and
    // that row 1, the one double-clicked, is to be selected again.
    EXPECT_FALSE(menu.m_Shown);
    EXPECT_TRUE(menu.m_RefreshWhenShown);
    EXPECT_EQ(menu.m_Reselect, 1);
    EXPECT_FALSE(menu.m_Busy);
    app_.ExitInstance();
}

TEST_F(ExampleJobs, CreatePdfRunsEachSelectedJobHeadless)
{
    CStartupMenu& menu = Menu();
    CMainFrame& frame = *app_.MainFrame();
    frame.m_Workspace.PDFLibraryPath = platform::FromOsPath(testpaths::PdfModulePath());
    // The clicks below go by row number, so the order is asserted first: row 0 is Third and row 2
    // is First.
    ASSERT_EQ(Rows(menu), (CStringArray{u"Third.hvj", u"Second.hvj", u"First.hvj"}));
    menu.List()->UserClick(0);
    // The last argument adds row 2 to the selection instead of replacing row 0.
    menu.List()->UserClick(2, 0, true);
    host_.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);  // each run says where its PDF is
    menu.SendMessage(WM_COMMAND, MAKEWPARAM(CStartupMenu::kCreatePdf, BN_CLICKED), 0);
    ASSERT_EQ(host_.MessageBoxes().size(), 2u);
    // Jobs run from the top row down, so Third reports before First, and the unselected Second
    // makes no PDF.
    EXPECT_NE(host_.MessageBoxes()[0].request.text.find(u"Third.pdf"), CString::npos);
    EXPECT_NE(host_.MessageBoxes()[1].request.text.find(u"First.pdf"), CString::npos);
    EXPECT_FALSE(menu.m_Busy);
    EXPECT_TRUE(frame.m_FormWindows.empty());  // each job closed after its run
    EXPECT_TRUE(frame.IsTimerRunning(CMainFrame::kDeferredTimer));
    // The last run's row is selected again; the other is not.
    EXPECT_TRUE(menu.List()->GetItemState(2, LVIS_SELECTED));
    EXPECT_FALSE(menu.List()->GetItemState(0, LVIS_SELECTED));
    EXPECT_FALSE(menu.List()->GetItemState(1, LVIS_SELECTED));
    const std::optional<CStringArray> pdfs = platform::ListFolder(Wide("user/Output"), u"*.pdf");
    ASSERT_TRUE(pdfs);
    EXPECT_EQ(*pdfs, (CStringArray{u"First.pdf", u"Third.pdf"}));
    for (const CString& pdf : *pdfs) {
        const std::optional<int64_t> size = platform::FileSize(Wide("user/Output/") + pdf);
        // A size that can't be read fails the check before it is dereferenced. The 1000 bytes are
        // a lower bound that rules out an empty or stub PDF, not an expected size.
        EXPECT_TRUE(size && *size > 1000) << platform::Utf16ToUtf8(pdf);
    }
    app_.ExitInstance();
}

}  // namespace
