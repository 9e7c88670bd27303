/*
 * Runs the platform's common dialogs, context menus and clipboard against a scripted host instead
 * of a real desktop. A test queues answers on the host, calls the blocking function, then checks
 * its result and the requests the host recorded. Answers are used up in the order the code asks
 * for them, so each queue must match the prompts exactly. The fixture gives each test a scratch
 * folder with one real file, which lets the existence checks work against the actual disk.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "UiTestSession.h"
#include "platform/text/Utf.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FolderDialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiScriptError.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Text and pattern alternate between bars. One or two closing bars give the same list, a text with
// no pattern after it keeps an empty pattern, and an empty string yields no filters.
TEST(FileFilterTest, ParsesTheFrameworkFilterForm)
{
    struct Case {
        CString filter;
        std::vector<std::pair<CString, CString>> expected;
    };
    const Case cases[] = {
        {u"Job (*.hvj)|*.hvj|Forms (*.dtd)|*.dtd||", {{u"Job (*.hvj)", u"*.hvj"}, {u"Forms (*.dtd)", u"*.dtd"}}},
        {u"All Files (*.*)|*.*||", {{u"All Files (*.*)", u"*.*"}}},
        {u"Data (*.csv;*.prn)|*.csv;*.prn|", {{u"Data (*.csv;*.prn)", u"*.csv;*.prn"}}},
        {u"Dangling|", {{u"Dangling", u""}}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<CString, CString>> parsed;
        for (const FileFilter& f : ParseFileFilter(c.filter))
            parsed.emplace_back(f.text, f.pattern);
        EXPECT_EQ(parsed, c.expected) << Utf16ToUtf8(c.filter);
    }
    // The blank after the first semicolon is trimmed and the empty piece after the last one is
    // dropped, which leaves two patterns.
    EXPECT_EQ(SplitFilterPattern(u"*.csv; *.prn;"), (std::vector<CString>{u"*.csv", u"*.prn"}));
}

class FileDialogTest : public UiTest {
protected:
    // The process id and test name in the folder name keep tests that run at the same time out of
    // each other's files. The temporary stream closes at the end of its statement, so exists.pdf
    // is on disk before the test body starts.
    FileDialogTest()
    {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::temp_directory_path() / ("torvanis_ui_" + std::to_string(::getpid()) + "_" + test);
        fs::create_directories(folder);
        std::ofstream(folder / "exists.pdf") << "x";
    }
    ~FileDialogTest() override { fs::remove_all(folder); }

    // Only builds the path; nothing is created, so it also serves for files and folders that must
    // be missing.
    CString In(const char* name) const { return Utf8ToUtf16((folder / name).string()); }

    fs::path folder;
};

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndAsksBeforeOverwriting)
{
    CFileDialog dialog(false, u"pdf", u"", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
        u"PDF Pages (*.pdf)|*.pdf||");
    dialog.SetTitle(u"Create PDF File");
    // Each refused choice brings the file dialog back, so three file answers alternate with three
    // box answers. "exists" becomes exists.pdf and is declined, missing/out.pdf fails on its
    // folder, and the last choice is confirmed.
    host.AnswerFileDialog({In("exists")})
        .AnswerMessageBox(IDNO)  // do not replace: the dialog asks again
        .AnswerFileDialog({In("missing/out.pdf")})
        .AnswerMessageBox(IDOK)  // path does not exist
        .AnswerFileDialog({In("exists.pdf")})
        .AnswerMessageBox(IDYES);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), In("exists.pdf"));
    EXPECT_EQ(dialog.GetFileName(), u"exists.pdf");
    EXPECT_EQ(dialog.GetFileExt(), u"pdf");
    EXPECT_EQ(dialog.GetFileTitle(), u"exists");
    ASSERT_EQ(host.MessageBoxes().size(), 3u);
    // The script gave "exists" without an extension, so this text proves that the default
    // extension is added before the overwrite check.
    EXPECT_EQ(host.MessageBoxes()[0].request.text, In("exists.pdf") + u" already exists.\nDo you want to replace it?");
    EXPECT_EQ(host.MessageBoxes()[0].request.caption, u"Create PDF File");
    ASSERT_EQ(host.FileDialogs().size(), 3u);
    EXPECT_FALSE(host.FileDialogs()[0].open);
    EXPECT_EQ(host.FileDialogs()[0].filters.size(), 1u);
}

TEST_F(FileDialogTest, OpenRequiresAnExistingFileAndTakesSeveralOnlyWhenAllowed)
{
    CFileDialog single(true, u"*", u"*.pdf", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, u"All Files (*.*)|*.*||");
    // The missing file costs one message box, then the dialog asks again and is cancelled. A
    // cancelled dialog leaves no path names behind.
    host.AnswerFileDialog({In("nope.pdf")}).AnswerMessageBox(IDOK).CancelFileDialog();
    EXPECT_EQ(single.DoModal(), IDCANCEL);
    EXPECT_TRUE(single.GetPathNames().empty());
    EXPECT_EQ(host.MessageBoxes().at(0).request.text, In("nope.pdf") + u"\nFile not found.\nCheck the file name and try again.");

    // Two paths for a dialog without OFN_ALLOWMULTISELECT are a mistake in the script, so they
    // raise an error instead of being cut down to one.
    host.AnswerFileDialog({In("exists.pdf"), In("exists.pdf")});
    EXPECT_THROW(single.DoModal(), UiScriptError);

    // OFN_FILEMUSTEXIST is left out here, so "a" and "b" are accepted although neither is on disk.
    CFileDialog multi(true, u"", u"", OFN_ALLOWMULTISELECT, u"All Files (*.*)|*.*||");
    host.AnswerFileDialog({In("a"), In("b")}, 1);
    EXPECT_EQ(multi.DoModal(), IDOK);
    EXPECT_EQ(multi.GetPathNames(), (CStringArray{In("a"), In("b")}));
}

// A file dialog with extra controls of its own, as the program's image import uses.
class CImportOptions : public CFileDialog {
public:
    CImportOptions()
        : CFileDialog(true, u"", u"", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, u"Images|*.png;*.jpg||", nullptr,
              DialogTemplate{30168, u"", {0, 0, 200, 40},
                  {{ControlKind::CheckBox, 1078, u"Place into background", {7, 7, 107, 17}},
                      {ControlKind::ComboBox, 4111, u"", {7, 20, 67, 80}, ctl::DropList,
                          {u"0\u00B0", u"90\u00B0", u"180\u00B0", u"270\u00B0"}}}})
    {
    }
    int m_background = 0;
    int m_rotation = 0;

protected:
    // The check box gives 0 or 1, and the combo box gives the zero-based position of its choice,
    // so 3 means the fourth entry, 270 degrees.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Check(pDX, 1078, m_background);
        DDX_CBIndex(pDX, 4111, m_rotation);
    }
};

TEST_F(FileDialogTest, ExtraControlsExchangeTheirValuesOnOk)
{
    CImportOptions dialog;
    // The callback works the extra controls while the dialog is open, and OK then copies them into
    // the members. The 2 is the filter index that GetFilterIndex hands back.
    host.AnswerFileDialog({In("exists.pdf")}, 2, [](DialogDriver& d) { d.Check(1078).Select(4111, 3); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_background, 1);
    EXPECT_EQ(dialog.m_rotation, 3);
    EXPECT_EQ(dialog.GetFilterIndex(), 2);
}

TEST_F(FileDialogTest, FolderPickerReturnsTheChoiceOrNothing)
{
    host.AnswerFolder(u"/data/forms").CancelFolder();
    // The result is optional, so a cancelled picker gives nullopt and can't be mistaken for an
    // empty path.
    EXPECT_EQ(BrowseForFolder({u"Choose Form Path", u"/data", 0}), CString(u"/data/forms"));
    EXPECT_EQ(BrowseForFolder({u"Choose User Folder", u"", 0}), std::nullopt);
    EXPECT_EQ(host.FolderRequests().at(1).title, u"Choose User Folder");
}

class Owner : public CWnd {
public:
    UINT chosen = 0;
    static const MessageMap& ClassMessageMap()
    {
        // The range covers every command id in the test's menu, so an unwanted command would show
        // up in chosen too. Other messages fall through to the CWnd map.
        static const MessageMap map = MessageMapOf<Owner>(CWnd::ClassMessageMap())
            .CommandRange(100, 199, &Owner::OnCommandRange);
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void OnCommandRange(UINT id) { chosen = id; }
};

TEST_F(FileDialogTest, ContextMenuReturnsOrSendsTheChosenCommand)
{
    CMenu keepOnly;
    keepOnly.AppendMenu(MF_STRING, 110, u"Text");
    CMenu menu;
    menu.AppendMenu(MF_STRING, 101, u"&Open");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 102, u"&Delete");
    // The submenu is moved in, so keepOnly must not be used afterwards. Item 110 is then reached
    // through the parent menu, which searches its popups.
    menu.AppendPopup(u"Keep Only", std::move(keepOnly));
    menu.CheckMenuItem(110, MF_CHECKED);
    EXPECT_TRUE(menu.FindCommand(110)->checked);
    // Returns the state before the call, hence MF_GRAYED. The next line grays the item again,
    // which the last choice of the test relies on.
    EXPECT_EQ(menu.EnableMenuItem(102, MF_ENABLED), static_cast<int>(MF_GRAYED));
    menu.EnableMenuItem(102, MF_GRAYED);

    Owner owner;
    owner.Create(nullptr, 0);
    host.ChooseMenuCommand(110).ChooseMenuCommand(101).ChooseMenuCommand(0).ChooseMenuCommand(102);
    // With TPM_RETURNCMD the id is only returned and the owner hears nothing. Without it, the call
    // below sends the command to the owner before returning, so chosen is set with no message
    // pump.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 0, 0, &owner), 110u);
    EXPECT_EQ(owner.chosen, 0u);
    EXPECT_NE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 0, 0, &owner), 0u);
    EXPECT_EQ(owner.chosen, 101u);
    // The scripted 0 stands for a menu closed without a choice.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0u);
    EXPECT_THROW(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), UiScriptError);  // grayed
}

TEST_F(FileDialogTest, ClipboardKeepsTextAndPrivateFormats)
{
    Clipboard& clipboard = host.GetClipboard();
    const UINT format = clipboard.RegisterFormat(u"Torvanis_Objects");
    EXPECT_EQ(clipboard.RegisterFormat(u"Torvanis_Objects"), format);
    EXPECT_GE(format, 0xC000u);
    clipboard.SetText(u"Caf\u00E9");
    // Private data is added beside the text and doesn't replace it; only Empty clears both.
    clipboard.SetData(format, {1, 2, 3});
    EXPECT_EQ(clipboard.GetText(), CString(u"Caf\u00E9"));
    EXPECT_TRUE(clipboard.IsFormatAvailable(format));
    clipboard.Empty();
    EXPECT_FALSE(clipboard.IsFormatAvailable(format));
    EXPECT_EQ(clipboard.GetText(), std::nullopt);
}

}  // namespace
}  // namespace platform
