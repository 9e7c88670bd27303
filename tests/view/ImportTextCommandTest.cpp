// Import Text: the file dialog's choices remembered, the file's text as a
// new text that follows the pointer, and a file that does not load.

#include <gtest/gtest.h>

#include <fstream>

#include "model/ProjectFolders.h"
#include "platform/files/Path.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Messages.h"
#include "platform/gdi/CDC.h"
#include "view/InPlaceEditImport.h"
#include "view/TextCommandsFixture.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"

namespace {

// Imports real files written to the fixture's folder, in two ways: by the ribbon command, which
// leaves the new text on the pointer, and by a direct call that opens the file in the in-place
// editor. Answers for the dialogs are queued before the import starts. The choices the command
// makes are kept in the frame and shape the next dialog.
class ImportText : public TextCommandsFixture {};

TEST_F(ImportText, TheFilesTextFollowsThePointerAsANewText)
{
    std::ofstream(Path("letter.txt")) << "all\r\nla la\r\n";
    dialogs_.AnswerFileDialog({WidePath("letter.txt")}, 2);
    const int16_t undoBefore = Doc().UndoLevel;
    Command(ID_IMPORT_TEXT);

    ASSERT_EQ(dialogs_.FileDialogs().size(), 1u);
    const platform::ShownFileDialog& shown = dialogs_.FileDialogs()[0];
    EXPECT_EQ(shown.title, u"Import Text");
    EXPECT_EQ(shown.filters.size(), 3u);
    EXPECT_NE(shown.flags & OFN_FILEMUSTEXIST, 0u);
    // The data folder without a last text file.
    EXPECT_EQ(shown.initialName, GetDataFolder(Doc(), false) + u"*.rtf");

    ASSERT_EQ(Doc().ListOf<CFormText>().Objects().size(), 1u);
    CFormText* text = Doc().ListOf<CFormText>().Objects()[0];
    // Only the first two runs are compared; the line break that ends the file may leave a further
    // one.
    ASSERT_GE(text->runs.GetSize(), 2);
    EXPECT_EQ(text->runs[0].text, u"all");
    EXPECT_EQ(text->runs[1].text, u"la la");
    EXPECT_GT(text->measuredWidth, 0);
    EXPECT_EQ(text->columnWidthOn, 1);
    EXPECT_EQ(view_.selectedObject, text);
    EXPECT_EQ(view_.selectedKind, KindText);
    // The text is already in the document and selected, but the view waits for a click to place
    // it. The earlier mode is kept so that the view can return to it.
    EXPECT_EQ(view_.editMode, EditMode::PlacingObject);
    EXPECT_EQ(view_.mouseTracking.previousEditMode, EditMode::Selection);
    // The outline that moves with the pointer is 4 wider than the measured text.
    EXPECT_EQ(view_.mouseTracking.placementOutline.right, text->measuredWidth + 4);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_NE(Doc().UndoLevel, undoBefore);

    EXPECT_EQ(frame_.m_ImportTextFilterIndex, 2);
    // The extension is stored in capitals, and the pattern for the next dialog is built from it.
    EXPECT_EQ(frame_.m_ImportTextExtension, u"TXT");
    EXPECT_EQ(frame_.m_ImportTextPattern, u"*.TXT");
    EXPECT_EQ(frame_.m_LastTextFile, WidePath("letter.txt"));
}

TEST_F(ImportText, AllFilesIsRememberedAsStarDotStar)
{
    std::ofstream(Path("notes.md")) << "a";
    dialogs_.AnswerFileDialog({WidePath("notes.md")}, 3);
    Command(ID_IMPORT_TEXT);
    EXPECT_EQ(frame_.m_ImportTextPattern, u"*.*");
    // The third filter stands for no single kind, so the extension is rtf and not that of the
    // chosen file.
    EXPECT_EQ(frame_.m_ImportTextExtension, u"rtf");

    // The next dialog starts from the last file's folder and pattern.
    dialogs_.CancelFileDialog();
    Command(ID_IMPORT_TEXT);
    ASSERT_EQ(dialogs_.FileDialogs().size(), 2u);
    // The first dialog began in the data folder with *.rtf; this one shows that both the folder
    // and the pattern were taken over.
    EXPECT_EQ(dialogs_.FileDialogs()[1].initialName, platform::PathFolderPart(WidePath("notes.md")) + u"/*.*");
    EXPECT_EQ(Doc().ListOf<CFormText>().Objects().size(), 1u) << "Cancel adds nothing";
}

TEST_F(ImportText, ADamagedRtfFileAddsNoText)
{
    // Both groups are left open, so the reader reaches the end of the file inside the font table.
    std::ofstream(Path("broken.rtf")) << "{\\rtf1 {\\fonttbl";
    dialogs_.AnswerFileDialog({WidePath("broken.rtf")}, 1);
    dialogs_.AnswerMessageBox(IDOK);
    Command(ID_IMPORT_TEXT);
    EXPECT_TRUE(Doc().ListOf<CFormText>().Objects().empty());
    ASSERT_EQ(dialogs_.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs_.MessageBoxes()[0].request.text, u"Text editor failure; unable to open text block");
    // A failed load must not leave the view waiting to place a text that does not exist.
    EXPECT_NE(view_.editMode, EditMode::PlacingObject);
}

// The editor import opens the file in an editor over the page's corner; its
// text goes into the new text when the edit ends. A turned page turns the
// text the other way; a file that does not load leaves nothing behind.
TEST_F(ImportText, IntoAnEditorTheFileOpensOverTheCornerAndEndsInANewText)
{
    std::ofstream(Path("note.txt")) << "one\r\ntwo\r\n";
    Doc().DesignPageSize = {2400, 3000};
    // One device context serves the opening and the ending of each edit, so it is held for the
    // whole test.
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    CFormText* text = ImportTextFileIntoEditor(view_, *dc, Doc(), WidePath("note.txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(view_.editingInPlace);
    EXPECT_TRUE(view_.inPlaceText.inPlaceEditor.IsWindow());
    // The editor holds each line end as a single carriage return, where the file has two
    // characters.
    EXPECT_EQ(view_.inPlaceText.inPlaceEditor.Control().Text(), u"one\rtwo\r");
    EXPECT_EQ(text->name, u"note.txt");
    EXPECT_EQ(text->rotation, 0);
    EXPECT_EQ(text->columnWidthOn, 1);

    // Ending the edit is what moves the editor's text into the runs, so they are compared only
    // after this call.
    view_.inPlaceText.EndInPlaceTextEdit(*dc, Doc());
    EXPECT_FALSE(view_.editingInPlace);
    ASSERT_GE(text->runs.GetSize(), 2);
    EXPECT_EQ(text->runs[0].text, u"one");
    EXPECT_EQ(text->runs[1].text, u"two");

    view_.designRotation = 1;
    CFormText* turned = ImportTextFileIntoEditor(view_, *dc, Doc(), WidePath("note.txt"));
    ASSERT_NE(turned, nullptr);
    // One quarter turn of the page and three of the text make a full turn, so the text reads
    // upright in the turned view.
    EXPECT_EQ(turned->rotation, 3);
    EXPECT_EQ(turned->direction, 1);
    // The second edit is closed and the page turned back, so the failing import below starts with
    // no editor open.
    view_.inPlaceText.EndInPlaceTextEdit(*dc, Doc());
    view_.designRotation = 0;

    const size_t texts = Doc().ListOf<CFormText>().Objects().size();
    // Answers the message box of the failed load, which would otherwise have no reply queued.
    dialogs_.AnswerMessageBox(IDNO);
    EXPECT_EQ(ImportTextFileIntoEditor(view_, *dc, Doc(), WidePath("missing.txt")), nullptr);
    EXPECT_EQ(Doc().ListOf<CFormText>().Objects().size(), texts);
    // Neither a text nor an editor window remains after the failure.
    EXPECT_FALSE(view_.inPlaceText.inPlaceEditor.IsWindow());
}

}  // namespace
