// The small general dialogs and controls, driven headless as a user would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CAsk4Password.h"
#include "app/CMessageBox.h"
#include "app/CMultiLineListBox.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/gdi/SystemColors.h"
#include "app/CShowListOfItems.h"
#include "app/CToolTipButton.h"
#include "app/CViewFile.h"
#include "app/ViewFileLines.h"
#include "platform/files/Path.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using platform::DialogDriver;

// Gives each test a headless host, a session on it and a temporary folder of its own.
class GeneralDialogs : public ::testing::Test {
protected:
    GeneralDialogs() : session_(host_)
    {
        // The process id and the test's name keep runs and tests that overlap out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("torvanis-view-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    // Removes the whole folder, including files that a dialog saved there during the test.
    ~GeneralDialogs() override { std::filesystem::remove_all(folder_); }

    // Writes in binary mode so that CR and LF reach the file unchanged. The temporary stream
    // closes at the end of its statement, so the file is complete before its path is returned.
    CString Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return platform::FromOsPath((folder_ / name).string());
    }

    // Must stay declared before session_: members are initialised in the order of declaration, and
    // the session is constructed from the host.
    platform::HeadlessUiHost host_;
    platform::UiSession session_;
    std::filesystem::path folder_;
};

// Feeds each element as a separate block, which lets a test put a block boundary inside a line
// end. Finish also yields a last line that has no line end.
std::vector<std::string> Split(std::initializer_list<std::string_view> blocks)
{
    ViewFileLines lines;
    for (const std::string_view block : blocks)
        lines.Feed(block);
    return lines.Finish();
}

TEST(ViewFileLines, SplitsLinesAsTheListingShowsThem)
{
    using Lines = std::vector<std::string>;
    // A closing CR LF ends the last line and does not add an empty one.
    EXPECT_EQ(Split({"one\r\ntwo\r\n"}), (Lines{"one", "two"}));
    EXPECT_EQ(Split({"one\r", "\ntwo"}), (Lines{"one", "two"}));  // CR LF across two blocks
    // LF and a lone CR each end a line, and the empty line between two LFs is kept.
    EXPECT_EQ(Split({"a\n\nb\rc"}), (Lines{"a", "", "b", "c"}));
    // Tabs go to the next multiple of eight: six blanks after two characters, and in the next case
    // eight blanks after eight.
    EXPECT_EQ(Split({"ab\tc"}), (Lines{"ab      c"}));
    EXPECT_EQ(Split({"abcdefgh\tc"}), (Lines{"abcdefgh        c"}));
    // The literal is split because "a" is also a hex digit and would otherwise be read as part of
    // the escape.
    EXPECT_EQ(Split({"\x1A" "a\x1A"}), (Lines{"a\x1A"}));  // only a Ctrl-Z that starts a line
    // A line is cut at 2046 characters and the rest is dropped, not carried over; the next line
    // starts normally.
    EXPECT_EQ(Split({std::string(3000, 'x') + "\nnext"}), (Lines{std::string(2046, 'x'), "next"}));
    // From column 2044 the tab would reach 2048 with four blanks, but the limit of 2046 leaves
    // room for two and drops the "z".
    EXPECT_EQ(Split({std::string(2044, 'x') + "\tz"}), (Lines{std::string(2044, 'x') + "  "}));
}

TEST_F(GeneralDialogs, ViewFileShowsTheLinesOfAFileAndTheSelectedLineNumber)
{
    const CString path = Write("listing.txt", "first\r\nsecond\r\nthird");
    // Registered first, because DoModal returns only after this handler has closed the dialog.
    host_.OnDialog(CViewFile::IDD, [](DialogDriver& d) {
        auto& list = *d.Dialog().GetDlgItemAs<CListBox>(CViewFile::kListId);
        EXPECT_EQ(list.GetCount(), 3);
        EXPECT_EQ(list.GetText(1), u"second");
        // The item data holds the colour on which the list draws the item.
        EXPECT_EQ(list.GetItemData(2), CMultiLineListBox::kWhite);
        EXPECT_EQ(d.Dialog().GetWindowText(), u"Help information - [listing.txt]");
        EXPECT_FALSE(d.IsVisible(CViewFile::kSaveToFileId));
        d.Select(CViewFile::kListId, 2);
        EXPECT_EQ(d.Text(CViewFile::kLineId), u"3");
        d.Click(IDOK);
    });
    CViewFile view;
    view.m_Mode = 9;
    view.m_FileName = path;
    EXPECT_EQ(view.DoModal(), IDOK);
}

TEST_F(GeneralDialogs, ViewFileTitlesByModeAndReportsAMissingSource)
{
    struct Case {
        int mode;
        const char16_t* title;
        size_t boxes;
    };
    const CString missing = platform::FromOsPath((folder_ / "gone.frm").string());
    // The mode chooses the title and whether a missing file is reported: only mode 1 brings up a
    // message box. Mode 3 puts the file name in the title, where modes 1 and 2 use the caption
    // argument.
    for (const Case c : {Case{0, u"Form Errors", 0}, Case{1, u"Form Source - [Card]", 1},
                         Case{2, u"Resource Set Errors - [Card]", 0}, Case{3, u"Process results - [gone.frm]", 0}}) {
        // Each case has its own host and session, so message boxes from earlier cases do not enter
        // the count.
        platform::HeadlessUiHost host;
        platform::UiSession session(host);
        if (c.mode == 1)
            host.AnswerMessageBox(IDOK);
        // Lives outside the handler so it can be checked after the dialog; if the handler never
        // ran, it would still be empty and the comparison would fail.
        CString title;
        host.OnDialog(CViewFile::IDD, [&](DialogDriver& d) {
            title = d.Dialog().GetWindowText();
            EXPECT_EQ(d.Dialog().GetDlgItemAs<CListBox>(CViewFile::kListId)->GetCount(), 0);
            d.Click(IDOK);
        });
        CViewFile view;
        view.m_Mode = c.mode;
        view.m_CaptionArgument = u"Card";
        view.m_FileName = missing;
        view.DoModal();
        EXPECT_EQ(title, c.title);
        ASSERT_EQ(host.MessageBoxes().size(), c.boxes) << c.mode;
        if (c.boxes) {
            EXPECT_EQ(host.MessageBoxes()[0].request.text, u"File '" + missing + u"' not found");
        }
    }
}

TEST_F(GeneralDialogs, ProcessResultsAreListedAndSavedOneLineEach)
{
    const CString target = platform::FromOsPath((folder_ / "run.err").string());
    host_.OnDialog(CViewFile::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetWindowText(), u"Process results - [job.hvj]");
        d.Click(CViewFile::kSaveToFileId).Click(IDOK);
    });
    // Waits until the click on the save button opens the file dialog, inside DoModal.
    host_.AnswerFileDialog({target});
    CViewFile view;
    view.m_Mode = 3;
    // Here the name only supplies the title; the listed and saved lines come from m_ResultLines.
    view.m_FileName = u"/jobs/job.hvj";
    view.m_ResultLines = {u"12 pages", u"No errors"};
    view.DoModal();
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    EXPECT_EQ(host_.FileDialogs()[0].title, u"Save Errors to File");
    EXPECT_EQ(host_.FileDialogs()[0].initialName, u"*.err");
    const std::vector<platform::FileFilter>& filters = host_.FileDialogs()[0].filters;
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[1].text, u"All files (*.*)");
    EXPECT_EQ(filters[1].pattern, u"*.*");
    std::ifstream in(folder_ / "run.err", std::ios::binary);
    // Read in binary mode, so the comparison also fixes the line ends: a single LF after each
    // line, the last one included.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "12 pages\nNo errors\n");
}

TEST_F(GeneralDialogs, PasswordOkFollowsTheTextAndShowUnmasks)
{
    host_.OnDialog(CAsk4Password::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(CAsk4Password::kPromptId), u"Please enter Open Password");
        EXPECT_FALSE(d.IsEnabled(IDOK));
        EXPECT_FALSE(d.IsVisible(CAsk4Password::kNewPasswordId));
        // The same control is looked at before and after the click, as showing the password
        // changes its option in place.
        auto& edit = d.Control(CAsk4Password::kPasswordId);
        EXPECT_TRUE(edit.HasOption(platform::ctl::Password));
        d.Type(CAsk4Password::kPasswordId, u"s3cret");
        EXPECT_TRUE(d.IsEnabled(IDOK));
        d.Click(CAsk4Password::kShowId);
        EXPECT_FALSE(edit.HasOption(platform::ctl::Password));
        // Emptying the field must disable OK again, so the button follows the text in both
        // directions.
        d.Type(CAsk4Password::kPasswordId, u"");
        EXPECT_FALSE(d.IsEnabled(IDOK));
        d.Type(CAsk4Password::kPasswordId, u"open").Click(IDOK);
    });
    CAsk4Password dialog;
    dialog.m_Prompt = u"Please enter Open Password";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_Password, u"open");
    // The dialog keeps the choice to show the text, so the caller can read it afterwards.
    EXPECT_EQ(dialog.m_ShowFirst, 1);
}

TEST_F(GeneralDialogs, MessageAndListOfItemsShowWhatTheCallerGave)
{
    host_.OnDialog(CMessageBox::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetWindowText(), u"Cards - Final Results");
        EXPECT_EQ(d.Text(CMessageBox::kMessageId), u"12 pages written");
        d.Click(IDOK);
    });
    CMessageBox box;
    box.m_Title = u"Cards - Final Results";
    box.m_Message = u"12 pages written";
    EXPECT_EQ(box.DoModal(), IDOK);

    // Two entries differ only in case: the list shows them once, in the spelling that came first,
    // and sorts the rest, leaving two items.
    const CStringArray items{u"Create folder B", u"create folder b", u"Create folder A"};
    host_.OnDialog(CShowListOfItems::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(CShowListOfItems::kHeaderId), u"Folders");
        auto& list = *d.Dialog().GetDlgItemAs<CListBox>(CShowListOfItems::kListId);
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetText(0), u"Create folder A");
        EXPECT_EQ(list.GetText(1), u"Create folder B");
        d.Click(IDCANCEL);
    });
    CShowListOfItems list;
    list.m_Header = u"Folders";
    // The dialog is given a pointer to the caller's array, so the array has to outlive DoModal.
    list.m_Items = &items;
    EXPECT_EQ(list.DoModal(), IDCANCEL);
}

TEST(GeneralControls, MultiLineItemsGrowWithWordWrapAndTooltipsNeedAText)
{
    CMultiLineListBox list;
    // Narrow enough that the longer text cannot fit on one line once word wrap is on.
    list.MoveWindow(CRect(0, 0, 70, 100));
    list.InsertString(0, u"short");
    list.InsertString(1, u"a rather long line of words that wraps");
    EXPECT_EQ(list.GetItemData(1), CMultiLineListBox::kWhite);
    // Without word wrap even the long item is one line high.
    EXPECT_EQ(list.MeasureItem(1), list.m_LineHeight);
    list.SetWordWrap(true);
    EXPECT_EQ(list.MeasureItem(0), list.m_LineHeight);
    EXPECT_GT(list.MeasureItem(1), list.m_LineHeight);

    // A selected item is drawn on the highlight and the context keeps its
    // colours; an unselected one on its own colour; nothing for a focus change.
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    list.SetItemData(0, RGB(255, 255, 0));
    const COLORREF before = dc.GetTextColor();
    // Three calls, two of them drawing: the selected item 1, then item 0 for a selection change.
    // The third passes 0x4, a change of focus, and must add nothing, hence two fills.
    list.DrawItem(dc, 1, CRect(0, 20, 70, 60), CMultiLineListBox::kDrawEntire, CMultiLineListBox::kStateSelected);
    list.DrawItem(dc, 0, CRect(0, 0, 70, 13), CMultiLineListBox::kDrawSelect, 0);
    list.DrawItem(dc, 0, CRect(0, 0, 70, 13), 0x4, 0);
    std::vector<platform::DrawCall> fills, texts;
    // Whatever is not a fill is counted as text, which holds only as long as DrawItem makes no
    // other kind of call.
    for (const platform::DrawCall& call : surface->Calls())
        (call.kind == platform::DrawKind::FillRect ? fills : texts).push_back(call);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].brush.colour, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(fills[1].brush.colour, RGB(255, 255, 0));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().textColour, GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_GT(texts.size(), 2u) << "the long item wraps onto several lines";
    EXPECT_EQ(dc.GetTextColor(), before);

    CToolTipButton button;
    // A null pointer leaves the button without a tooltip text; the cast gives the null the type
    // the call expects.
    button.SetTooltipText(static_cast<const CString*>(nullptr));
    EXPECT_FALSE(button.TooltipText());
    const CString tip = u"Open the job";
    button.SetTooltipText(&tip);
    EXPECT_EQ(button.TooltipText(), tip);
    EXPECT_TRUE(button.TooltipActive());
}

}  // namespace
