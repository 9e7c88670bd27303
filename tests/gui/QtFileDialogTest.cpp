/*
 * Drives the Qt file and folder dialogs through the program's own dialog classes and compares what
 * comes back. Filter conversion is checked as a plain table, without a window. The modal tests
 * work on a scratch folder with one file for each filter, and register a callback before each
 * modal call, because that call returns only once the callback has closed the dialog.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "GuiTestSupport.h"
#include "gui/QtFileDialogs.h"
#include "gui/QtText.h"
#include "gui/QtUiHost.h"
#include "platform/text/Utf.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FolderDialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using guitest::WhenShown;

TEST(QtFileDialogs, FiltersTakeQtsForm)
{
    struct Case {
        CString text;
        CString pattern;
        const char* expected;
    };
    // A text that already names its pattern is not given it twice, semicolons become spaces, and
    // an empty text leaves the bare pattern. "*.*" turns into "*", which also matches names
    // without a dot.
    const Case cases[] = {
        {u"Job (*.hvj)", u"*.hvj", "Job (*.hvj)"},
        {u"Images", u"*.jpg;*.jpeg", "Images (*.jpg *.jpeg)"},
        {u"All Files (*.*)", u"*.*", "All Files (*)"},
        {u"", u"*.dtd", "*.dtd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gui::QtNameFilter({c.text, c.pattern}), QString::fromUtf8(c.expected));
}

std::filesystem::path MakeFolder(const char* name)
{
    const auto folder = std::filesystem::temp_directory_path() / name;
    // The folder name is fixed, so leftovers of an earlier run are removed first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "card.hvj") << "x";
    std::ofstream(folder / "form.dtd") << "x";
    return folder;
}

CString ToCString(const std::filesystem::path& path)
{
    return platform::Utf8ToUtf16(path.string());
}

constexpr UINT kUseDataCheck = 629;

// An open dialog with a check box of the program's own below Qt's controls.
class CTemplateOpen : public CFileDialog {
public:
    // The filter string alternates text and pattern and ends with a double bar. The last argument
    // is the template of the extra controls, here a single check box.
    CTemplateOpen()
        : CFileDialog(true, u"hvj", u"", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
              u"Job (*.hvj)|*.hvj|Forms (*.dtd)|*.dtd||", nullptr,
              {0, u"", {0, 0, 200, 20},
                  {{platform::ControlKind::CheckBox, kUseDataCheck, u"&Use Existing Data Settings", {7, 4, 190, 14}}}})
    {
    }
    int m_useData = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, kUseDataCheck, m_useData); }
};

TEST(QtFileDialogs, ChosenFileFilterAndOwnControlsComeBack)
{
    const auto folder = MakeFolder("torvanis-gui-open");
    gui::QtUiHost host;
    platform::UiSession session(host);
    QStringList filters;
    WhenShown("file-dialog", [&](QWidget& w) {
        auto& dialog = static_cast<QFileDialog&>(w);
        filters = dialog.nameFilters();
        dialog.selectNameFilter(filters.value(1));
        // Selecting a filter from code does not emit filterSelected, which Qt sends for a user's
        // choice, so the test emits it itself.
        Q_EMIT dialog.filterSelected(filters.value(1));
        guitest::ClickOn(dialog, guitest::ControlName(kUseDataCheck));
        // This is the object name inside Qt's own widget dialog; a native dialog would have no
        // such child.
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        QTest::keyClicks(name, "form.dtd");
        QTest::keyClick(name, Qt::Key_Return);
    });
    CTemplateOpen dialog;
    dialog.SetInitialFolder(ToCString(folder));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(filters, (QStringList{"Job (*.hvj)", "Forms (*.dtd)"}));
    EXPECT_EQ(dialog.GetPathName(), ToCString(folder / "form.dtd"));
    // The index counts from 1, so the second filter, Forms, gives 2.
    EXPECT_EQ(dialog.GetFilterIndex(), 2);
    EXPECT_EQ(dialog.m_useData, 1);
}

TEST(QtFileDialogs, CancelledSaveAndChosenFolder)
{
    const auto folder = MakeFolder("torvanis-gui-folder");
    gui::QtUiHost host;
    platform::UiSession session(host);
    WhenShown("file-dialog", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    CFileDialog save(false, u"zip", u"archive", OFN_OVERWRITEPROMPT, u"Archive Format (*.zip)|*.zip||");
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    // The proposed name "archive" must not come back as a path after a cancel.
    EXPECT_TRUE(save.GetPathNames().empty());

    // Accepted without picking anything, so the starting folder itself is the expected answer.
    WhenShown("folder-dialog", [](QWidget& w) { static_cast<QDialog&>(w).accept(); });
    const auto chosen = platform::BrowseForFolder({u"Choose User Folder", ToCString(folder), 0});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, ToCString(folder));
}

}  // namespace
