/*
 * Checks the ways a form gets to disk: a plain save, a save under an explicit kind and name, Save
 * As, and the question asked before a changed document closes. Tests set the document's path and
 * state, call a save function and then compare the files in the test folder, the document's path
 * or its modified flag. Where a dialog or question is expected, its answer has to be queued before
 * the call, since it is used up while the call runs. The closing tests share a fixture that starts
 * from a modified form with a path and a title.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FilesFixture.h"
#include "app/CFileOpenDlg.h"
#include "files/DesignFileIo.h"
#include "core/LocaleSwitches.h"
#include "files/SaveForms.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CView.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

namespace {

class SaveForms : public FilesFixture {
protected:
    // Changes the contents as well as the flag, so a file saved afterwards differs in its bytes
    // from one saved before.
    void Modify()
    {
        doc().AddNewLine(0);
        doc().SetModifiedFlag();
    }
};

TEST_F(SaveForms, RelativePathIsWrittenIntoANewFormsFolder)
{
    // The bare name is completed to Forms/card.dtd: folder and extension are added, the folder is
    // created, and the full path replaces the name in the document.
    doc().DocumentPath = u"card";
    Modify();
    EXPECT_TRUE(SaveForm(doc()));
    EXPECT_TRUE(Exists("Forms/card.dtd"));
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/card.dtd"));
    CDravikDoc reread;
    EXPECT_EQ(LoadDesignFile(reread, Wide("Forms/card.dtd")), DesignLoadResult::Loaded);
}

TEST_F(SaveForms, SavingTwiceKeepsThePreviousFileAsBackup)
{
    GetWorkspace()->m_Preferences.OptionWords[0] |= Preferences::kCreateBackup;
    doc().DocumentPath = Wide("Forms/card.dtd");
    EXPECT_TRUE(SaveForm(doc()));
    const std::string first = ReadFile("Forms/card.dtd");
    // Without a change both files could be equal, and the checks could not tell old contents from
    // new.
    Modify();
    EXPECT_TRUE(SaveForm(doc()));
    EXPECT_EQ(ReadFile("Forms/card.BAK"), first);
    EXPECT_NE(ReadFile("Forms/card.dtd"), first);
}

TEST_F(SaveForms, FormNameComesFromTheNameWithoutBlanksAndShortened)
{
    struct Case {
        const char* name;
        const char* formName;
    };
    // The first name loses its blank and comma. The second, 30 characters long, keeps its first 11
    // and last 11 with an underscore between them, 23 in all.
    for (const Case& c : {Case{"My Card, 2024", "MyCard2024"},
                          Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJK_TUVWXYZ0123"}}) {
        std::fill(std::begin(doc().FormName), std::end(doc().FormName), '\0');
        doc().DocumentPath = Wide("Forms/form.dtd");
        EXPECT_TRUE(SaveFormFile(nullptr, doc(), nullptr, 7, platform::FromOsPath(c.name), false, 0));
        EXPECT_EQ(platform::FieldText(doc().FormName), c.formName);
    }
}

TEST_F(SaveForms, OnlyTheDesignKindWritesAndKeepModifiedKeepsTheFlag)
{
    doc().DocumentPath = Wide("Forms/card.dtd");
    // A value the write has to replace: the document holds 50, yet the file reads back as 22.
    doc().DesignItems.pageCode = 50;
    Modify();
    // Kind 3 reports success without writing a file; kind 7 with the same path writes it, and the
    // true argument there leaves the modified flag set.
    EXPECT_TRUE(SaveFormFile(nullptr, doc(), nullptr, 3, u"card", false, 0));
    EXPECT_FALSE(Exists("Forms/card.dtd"));
    EXPECT_TRUE(SaveFormFile(nullptr, doc(), nullptr, 7, u"card", true, 0));
    EXPECT_TRUE(Exists("Forms/card.dtd"));
    EXPECT_TRUE(doc().IsModified());
    CDravikDoc reread;
    ASSERT_EQ(LoadDesignFile(reread, Wide("Forms/card.dtd")), DesignLoadResult::Loaded);
    EXPECT_EQ(reread.DesignItems.pageCode, 22);  // a design file's kind
}

TEST_F(SaveForms, SavingRedrawsTheViewWithTheRecordsValues)
{
    CView view;
    view.MoveWindow(CRect(0, 0, 200, 100));
    doc().SetFirstView(&view);
    doc().AddNewDataBox(0);
    doc().DocumentPath = Wide("Forms/card.dtd");
    doc().SecondFileName = u"old.dtd";
    EXPECT_TRUE(SaveForm(doc()));
    EXPECT_FALSE(view.GetUpdateRect().IsRectEmpty());
    EXPECT_TRUE(doc().SecondFileName.empty());
    // The view is a local, so the document must drop its address before the test returns.
    doc().SetFirstView(nullptr);
}

TEST_F(SaveForms, LocaleIsLeftAsTheOutermostCallerFoundIt)
{
    RestoreUserLocale();
    doc().DocumentPath = Wide("Forms/card.dtd");
    EXPECT_TRUE(SaveForm(doc()));
    EXPECT_FALSE(CLocaleActive());
    // With the C locale already active the save must leave it active, where the first save had to
    // leave the user's.
    SwitchToCLocale();
    EXPECT_TRUE(SaveForm(doc()));
    EXPECT_TRUE(CLocaleActive());
    RestoreUserLocale();
}

TEST_F(SaveForms, SaveAsWritesTheChosenDesignFileAndKeepsTheDocumentsPath)
{
    doc().DocumentPath = Wide("Forms/card.dtd");
    Modify();
    std::filesystem::create_directories(root_ / "Forms");
    host_.AnswerFileDialog({Wide("Forms/copy.dtd")});
    OnFileSaveAs(doc());
    EXPECT_TRUE(Exists("Forms/copy.dtd"));
    EXPECT_FALSE(Exists("Forms/card.dtd"));
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/card.dtd"));
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    EXPECT_EQ(platform::Utf16ToUtf8(host_.FileDialogs()[0].title), "Save As");
}

TEST_F(SaveForms, SaveAsWithAnotherExtensionSavesNothing)
{
    doc().DocumentPath = Wide("Forms/card.dtd");
    std::filesystem::create_directories(root_ / "Forms");
    // The extension is refused rather than exchanged, so neither copy.txt nor copy.dtd appears;
    // the message shows it in capitals.
    host_.AnswerFileDialog({Wide("Forms/copy.txt")});
    host_.AnswerMessageBox(IDOK);
    OnFileSaveAs(doc());
    EXPECT_FALSE(Exists("Forms/copy.txt"));
    EXPECT_FALSE(Exists("Forms/copy.dtd"));
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "File extension of TXT not supported; file not saved");
}

// Records the archive request; the Save As question still goes to the frame.
class ArchiveRecorder : public WindowRequests {
public:
    explicit ArchiveRecorder(WindowRequests& frame) : frame_(frame) {}
    std::optional<SaveAsChoice> AskSaveAsFileName(const CString& proposed, const CString& filter,
                                                  std::u16string_view title) override
    {
        // The recorder takes the place of the frame's windows, so a question it did not pass on
        // would not reach the queued file dialog.
        return frame_.AskSaveAsFileName(proposed, filter, title);
    }
    void SaveToArchive(const CString& extraFile) override { archived.push_back(extraFile); }
    std::vector<CString> archived;

private:
    WindowRequests& frame_;
};

TEST_F(SaveForms, SaveAsWithArchiveResourcesStillSavesTheChosenFile)
{
    WindowRequests& kept = frame_.Windows();
    ArchiveRecorder recorder(kept);
    frame_.SetWindows(&recorder);
    doc().DocumentPath = Wide("Forms/card.dtd");
    Modify();
    std::filesystem::create_directories(root_ / "Forms");
    host_.AnswerFileDialog({Wide("Forms/copy.dtd")}, 1,
                           [](platform::DialogDriver& d) { d.Click(CFileSaveAsDlg::kArchiveId); });
    OnFileSaveAs(doc());
    // Put back before the recorder goes out of scope, as the frame was given its address.
    frame_.SetWindows(&kept);
    EXPECT_TRUE(Exists("Forms/copy.dtd"));
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/card.dtd"));
    // the archive is asked for once, with the file just saved as its extra file
    EXPECT_EQ(recorder.archived, (std::vector<CString>{Wide("Forms/copy.dtd")}));
}

TEST_F(SaveForms, CancelledSaveAsSavesNothing)
{
    doc().DocumentPath = Wide("Forms/card.dtd");
    host_.CancelFileDialog();
    OnFileSaveAs(doc());
    EXPECT_FALSE(Exists("Forms"));
}

class SavePrompts : public SaveForms {
protected:
    void SetUp() override
    {
        doc().DocumentPath = Wide("Forms/card.dtd");
        doc().SetTitle(u"card");
        Modify();
    }
};

TEST_F(SavePrompts, UnchangedOrProjectDocumentsCloseWithoutAQuestion)
{
    doc().SetModifiedFlag(false);
    EXPECT_TRUE(SaveModified(doc()));
    doc().SetModifiedFlag();
    // The document is modified again here, so it is the open project alone that suppresses the
    // question.
    frame_.m_ProjectOpen = true;
    EXPECT_TRUE(SaveModified(doc()));
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(SavePrompts, YesSavesNoDiscardsCancelKeepsTheDocumentOpen)
{
    host_.AnswerMessageBox(IDCANCEL);
    EXPECT_FALSE(SaveModified(doc()));
    EXPECT_FALSE(Exists("Forms/card.dtd"));
    EXPECT_EQ(BoxText(0), "Save changes to card?");

    // No allows closing but keeps the document modified: the next call asks again and, on Yes,
    // writes the file.
    host_.AnswerMessageBox(IDNO);
    EXPECT_TRUE(SaveModified(doc()));
    EXPECT_FALSE(Exists("Forms/card.dtd"));

    host_.AnswerMessageBox(IDYES);
    EXPECT_TRUE(SaveModified(doc()));
    EXPECT_TRUE(Exists("Forms/card.dtd"));
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(SavePrompts, ReadOnlyDesignIsSavedAsTheUsersCopy)
{
    frame_.m_ReadOnlyDesign = true;
    // Yes writes card-ann.dtd and nothing under the original name; the flag is cleared because the
    // change is kept in the copy.
    host_.AnswerMessageBox(IDYES);
    EXPECT_TRUE(SaveModified(doc()));
    EXPECT_EQ(BoxText(0), "card.dtd is Read-Only; saving page to card-ann.dtd instead?");
    EXPECT_TRUE(Exists("Forms/card-ann.dtd"));
    EXPECT_FALSE(Exists("Forms/card.dtd"));
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(SavePrompts, DecliningTheReadOnlyCopyDiscardsTheChange)
{
    frame_.m_ReadOnlyDesign = true;
    // Unlike No for an ordinary design, declining here clears the modified flag, and no second
    // question follows.
    host_.AnswerMessageBox(IDNO);
    EXPECT_TRUE(SaveModified(doc()));
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_FALSE(Exists("Forms"));
}

TEST_F(SavePrompts, FormSourcePathIsSavedAsADesignFile)
{
    doc().SetPathName(Wide("Forms/old.FSL"));
    // Unmodified on purpose: no question comes up, yet the path name still changes from FSL to
    // DTD.
    doc().SetModifiedFlag(false);
    EXPECT_TRUE(SaveModified(doc()));
    EXPECT_EQ(doc().GetPathName(), Wide("Forms/old.DTD"));
}

}  // namespace
