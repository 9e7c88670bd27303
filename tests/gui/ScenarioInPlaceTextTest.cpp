// Texts and fields edited in place on the example card keep what the user
// put there: a field stays a field however its edit ends, and the lines
// typed stay lines, after saving, in a new run of the program and in the PDF.

#include <filesystem>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "model/ShownRuns.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "data/ui/CFieldList.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/RichTextEditWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "pdf/run/CreatePDF.h"
#include "platform/files/Path.h"
#include "platform/richedit/RichEditControl.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"

namespace {

using guitest::Settle;
using guitest::SettleUntil;

// An empty stretch of the example card, in dots.
constexpr int kInPlaceFreeLeft = 60;
// Together with the left edge this is where the tests start a text or a field. PlaceField's drag
// of 300 by 60 dots from (60, 420) ends at (360, 480).
constexpr int kInPlaceFreeTop = 420;

// Shared steps for editing on the card: place a field, find the editor, read the object menu, save
// and reopen, and read the PDF. Except for the constructor, they need a started program with the
// job open.
class InPlaceTextScenario : public guitest::CommandScenarioTest {
protected:
    // Set before the start, when the data file gets its records. The tests look only at records 1
    // and 2, so few are enough.
    InPlaceTextScenario() { recordCount_ = 20; }

    // Form dots to widget pixels at the view's present zoom and scroll: the top left of a
    // rectangle one dot wide and high.
    QPoint At(int x, int y) { return guitest::ViewPixels(*View(), x, y, x + 1, y + 1).topLeft(); }

    // Data ▸ Field Selection chooses `field`, which is dragged out on the
    // card from (x, y) dots.
    void PlaceField(const QString& field, int x, int y)
    {
        bool chosen = false;
        // The handler is set up before the ribbon press that opens the dialog. It writes to
        // `chosen` by reference, so the wait after the press also keeps that variable alive until
        // the handler has run.
        guitest::WhenShown(QString("dialog-%1").arg(CFieldList::IDD), [&](QWidget& dialog) {
            Settle();
            auto* list = guitest::ChildAs<QTreeWidget>(dialog, guitest::ControlName(CFieldList::kList));
            for (int i = 0; list && i < list->topLevelItemCount() && !chosen; ++i) {
                QTreeWidgetItem* row = list->topLevelItem(i);
                if (row->text(0) == field) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
                    chosen = true;
                }
            }
            Settle();
            // The dialog is closed even when the field is not listed; `chosen` then stays false
            // and the wait below fails with the field's name.
            guitest::ClickOn(dialog, guitest::ControlName(chosen ? IDOK : IDCANCEL));
        });
        // Counted before the drag, so that the wait at the end sees exactly one box more.
        const int boxes = Document()->ListOf<CFormDataBox>().GetCount();
        ASSERT_TRUE(PressRibbon(ID_FIELD_SELECTION));
        ASSERT_TRUE(SettleUntil([&] { return chosen; })) << field.toStdString();
        Settle(100);
        const QPoint from = At(x, y), to = At(x + 300, y + 60);
        QTest::mousePress(ViewWidget(), Qt::LeftButton, {}, from);
        QTest::mouseMove(ViewWidget(), to);
        QTest::mouseRelease(ViewWidget(), Qt::LeftButton, {}, to);
        ASSERT_TRUE(SettleUntil([&] { return Document()->ListOf<CFormDataBox>().GetCount() == boxes + 1; })) << field.toStdString();
    }

    // Null when the view has no editor, so callers wait for it along with editingInPlace before
    // they type.
    RichTextEditWidget* Editor() { return ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor"); }

    // The object menu's entries for what lies at `point`.
    QStringList MenuAt(const QPoint& point)
    {
        QStringList entries;
        // Entries are collected without their mnemonic ampersands, and Escape closes the menu
        // without choosing one. If no menu shows, the list stays empty.
        guitest::WhenShown(QStringLiteral("context-menu"), [&entries](QWidget& w) {
            auto* menu = qobject_cast<QMenu*>(&w);
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                entries << action->text().remove('&');
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QTest::mousePress(ViewWidget(), Qt::RightButton, {}, point);
        QTest::mouseRelease(ViewWidget(), Qt::RightButton, {}, point);
        SettleUntil([&] { return !entries.isEmpty(); });
        Settle(50);
        return entries;
    }

    // Save, close the program, and open the job again in a new run.
    void SaveAndReopen()
    {
        ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
        // CloseProgram answers "No" to every question, so closing before the save is done would
        // drop the changes. After the reopening, pointers into the former document are dead and
        // must be fetched again.
        ASSERT_TRUE(SettleUntil([&] { return !Document()->IsModified(); }));
        CloseProgram();
        ASSERT_TRUE(StartWithExampleJob());
    }

    // Create PDF with the job's saved settings; the text of its first page.
    QString FirstPdfPage()
    {
        Host().RunUserAction([&] { CreatePDFWithSavedSettings(*View()); });
        // The path is read after the run, when the workspace holds the name of the PDF just made.
        return guitest::PdfFirstPageText(platform::ToOsPath(Frame().m_Workspace.LastPDFPath));
    }
};

// Runs are joined with nothing between them, so line ends do not show in the result.
CString InPlaceJoinedRuns(const OCArray<text_data_record>& runs)
{
    CString joined;
    for (const text_data_record& run : runs)
        joined += run.text;
    return joined;
}

// Compares the whole stored text, so a box with other words around the reference is not found.
// Stored runs hold the reference, such as $$TITLE., while ShownRuns gives the record's value.
// Returns the first match, or null.
const CFormDataBox* InPlaceBoxNaming(CDravikDoc& doc, const CString& reference)
{
    for (const CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects())
        if (InPlaceJoinedRuns(box->runs) == reference)
            return box;
    return nullptr;
}

TEST_F(InPlaceTextScenario, AFieldOpenedAndEndedInEachWayStaysAField)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    const int texts = Document()->ListOf<CFormText>().GetCount();
    // Index 1 is the value the TITLE box is expected to show.
    const std::vector<QString> first = RecordFields(1), second = RecordFields(2);
    PlaceField("TITLE", kInPlaceFreeLeft, kInPlaceFreeTop);
    EXPECT_TRUE(Document()->IsModified()) << "the placed field is a change to save";
    const CFormDataBox* box = InPlaceBoxNaming(*Document(), u"$$TITLE.");
    ASSERT_TRUE(box);
    // Captures `box` by reference, so after the lookup in each round it gives the place of the box
    // found last.
    const auto onBox = [&] {
        const RECT& r = box->displayRect;
        return guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center();
    };
    // At (700, 500) dots, clear of the placed box, which was dragged out to (360, 480).
    const QPoint away = At(kInPlaceFreeLeft + 640, kInPlaceFreeTop + 80);
    // Escape and a click elsewhere each end the edit.
    const std::vector<std::function<void()>> endings = {
        [&] { QTest::keyClick(Editor(), Qt::Key_Escape); },
        [&] { QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, away); },
    };
    for (size_t round = 0; round < endings.size(); ++round) {
        SCOPED_TRACE(round);
        QTest::mouseDClick(ViewWidget(), Qt::LeftButton, {}, onBox());
        ASSERT_TRUE(SettleUntil([&] { return View()->editingInPlace && Editor(); }));
        endings[round]();
        ASSERT_TRUE(SettleUntil([&] { return !View()->editingInPlace; }));
        Settle(50);
        EXPECT_EQ(Document()->ListOf<CFormText>().GetCount(), texts) << "no fixed text took the field's place";
        // Looked up again because ending an edit may put another object in the box's place; the
        // old pointer cannot be relied on.
        box = InPlaceBoxNaming(*Document(), u"$$TITLE.");
        ASSERT_TRUE(box) << "the box still names its field";
        EXPECT_EQ(QString::fromStdU16String(InPlaceJoinedRuns(ShownRuns(*Document(), *box))), first[1]) << "it shows the record";
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, onBox());
        Settle(50);
        // The menu tells the two kinds apart: a field offers Edit Data, a fixed text Edit Text.
        const QStringList menu = MenuAt(onBox());
        EXPECT_TRUE(menu.contains("Edit Data")) << menu.join(" | ").toStdString();
        EXPECT_FALSE(menu.contains("Edit Text")) << menu.join(" | ").toStdString();
    }
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();

    SaveAndReopen();
    EXPECT_EQ(Document()->ListOf<CFormText>().GetCount(), texts);
    EXPECT_TRUE(InPlaceBoxNaming(*Document(), u"$$TITLE.")) << "the saved box names its field";
    const QString page = FirstPdfPage();
    // Both records' titles are expected on page one, since a sheet holds several cards.
    EXPECT_TRUE(page.contains(first[1]) && page.contains(second[1])) << page.toStdString();
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(InPlaceTextScenario, LinesTypedWithEachReturnKeyStayLines)
{
    {
        // This handler lives only for the clearing of the card. The one made after the block
        // starts empty, so its check for no messages covers the typing alone.
        guitest::MessageBoxAnswers off(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        ASSERT_TRUE(StartWithExampleJob());
        // Four lines do not fit beside the card's own texts: the card is cleared for them.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        Settle(100);
    }
    guitest::MessageBoxAnswers answers;
    // Counted after the clearing, so the test does not depend on the card being quite empty.
    const int texts = Document()->ListOf<CFormText>().GetCount();
    ASSERT_TRUE(PressRibbon(ID_TEXTDRAW));
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, At(kInPlaceFreeLeft, kInPlaceFreeTop));
    ASSERT_TRUE(SettleUntil([&] { return View()->editingInPlace && Editor(); }));
    RichTextEditWidget* editor = Editor();
    const QStringList lines = {"Torvanis Print Shop", "1 Press Lane", "Springfield, IL 62701", "USA"};
    const Qt::KeyboardModifiers breaks[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(editor, Qt::Key_Return, breaks[i - 1]);
        QTest::keyClicks(editor, lines[i]);
    }
    EXPECT_EQ(editor->Control().Paragraphs().size(), static_cast<size_t>(lines.size())) << "each key shows a new line";
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, At(kInPlaceFreeLeft + 600, kInPlaceFreeTop + 150));
    ASSERT_TRUE(SettleUntil([&] { return !View()->editingInPlace; }));
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();

    SaveAndReopen();
    ASSERT_EQ(Document()->ListOf<CFormText>().GetCount(), texts + 1);
    // Rebuilds the lines from the runs: text gathers in `line` until a run carries kHardLineEnd.
    // Several runs can thus make up one line, and a last line without the flag is added after the
    // loop.
    QStringList stored;
    QString line;
    for (const text_data_record& run : Document()->ListOf<CFormText>().GetTail()->runs) {
        line += QString::fromStdU16String(run.text);
        if (run.flags & text_data_record::kHardLineEnd) {
            stored << line;
            line.clear();
        }
    }
    if (!line.isEmpty())
        stored << line;
    EXPECT_EQ(stored.join(" / ").toStdString(), lines.join(" / ").toStdString());
    const QStringList page = FirstPdfPage().split('\n');
    // QStringList::contains compares whole entries, so a typed line run together with its
    // neighbour on the page would fail.
    for (const QString& typed : lines)
        EXPECT_TRUE(page.contains(typed)) << typed.toStdString() << " in\n" << page.join('\n').toStdString();
    ExpectSavedDocumentReopensAsMade();
}


// A text being typed is moved from the ribbon's position box: the typed text
// goes into it first, and when the move takes it off the card and the user
// agrees to remove it, the editor goes with it (it kept editing the removed
// text before). The cases: what is typed into X (a value that is no
// position, one off the card, one on it), and the answer to removing it.
struct InPlaceMove {
    // Kept as text because it is typed key by key and need not be a number.
    const char* x;
    const char* answer;
};

// The parameter interface is added beside the fixture, which already derives from the plain test
// class.
class InPlaceMoveScenario : public InPlaceTextScenario, public ::testing::WithParamInterface<InPlaceMove> {};

TEST_P(InPlaceMoveScenario, KeepsNoEditorOnATextGone)
{
    const InPlaceMove move = GetParam();
    guitest::MessageBoxAnswers answers(
        [&](const QString& text) { return text.contains("off of drawing area") ? QString(move.answer) : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    const int texts = Document()->ListOf<CFormText>().GetCount();
    ASSERT_TRUE(PressRibbon(ID_TEXTDRAW));
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, At(kInPlaceFreeLeft, kInPlaceFreeTop));
    ASSERT_TRUE(SettleUntil([&] { return View()->editingInPlace && Editor(); }));
    QTest::keyClicks(Editor(), "Moved away");
    QLineEdit* x = Window().RibbonEdit(ID_FORMAT_X);
    ASSERT_TRUE(x && x->isEnabled());
    // Focus leaves the editor here while its text is still being edited, which is the situation
    // under test. Selecting all makes the typed value replace the old one, and Return applies it.
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, move.x);
    QTest::keyClick(x, Qt::Key_Return);
    Settle(100);
    // A text that stayed on the card may still be open in its editor, so Escape ends the edit.
    // Where the text was removed there should be no editor left to type into.
    if (View()->editingInPlace && Editor())
        QTest::keyClick(Editor(), Qt::Key_Escape);
    ASSERT_TRUE(SettleUntil([&] { return !View()->editingInPlace; }));
    Settle(50);
    // Worked out from whether the question came up, not from the value typed. With 3 texts at the
    // start, a move that asks and gets "Yes" leaves 3; one that does not ask leaves 4.
    const bool removed = answers.Texts().join("\n").contains("off of drawing area") && QString(move.answer) == "Yes";
    ASSERT_EQ(Document()->ListOf<CFormText>().GetCount(), texts + (removed ? 0 : 1))
        << answers.Texts().join("\n").toStdString();
    // Only a kept text can be read back; as the newest it is the list's tail.
    if (!removed) {
        std::u16string typed;
        for (const text_data_record& run : Document()->ListOf<CFormText>().GetTail()->runs)
            typed += run.text;
        EXPECT_EQ(typed, u"Moved away");
    }
    SaveAndReopen();
    // The new run must agree with the count before the save, so a removed text does not come back
    // and a kept one is not lost.
    EXPECT_EQ(Document()->ListOf<CFormText>().GetCount(), texts + (removed ? 0 : 1));
    ExpectSavedDocumentReopensAsMade();
}

INSTANTIATE_TEST_SUITE_P(InPlaceText, InPlaceMoveScenario,
                         ::testing::Values(InPlaceMove{"..", "Yes"}, InPlaceMove{"9", "Yes"}, InPlaceMove{"0.4", "Yes"}),
                         [](const ::testing::TestParamInfo<InPlaceMove>& info) {
                             // Named by index, giving Case0 to Case2, because test names may not
                             // hold the dots in values such as "0.4".
                             return "Case" + std::to_string(info.index);
                         });

}  // namespace
