// The Spell Checker opened from a text's menu: the box beside "Not in
// dictionary:" shows the text with the word found in red, and the word
// marked in the text moves on to each word in turn.

#include <filesystem>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTest>

#include "GuiBuildFile.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "gui/DesignViewWidget.h"
#include "gui/RichTextEditWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/richedit/RichEditControl.h"
#include "platform/spell/SpellEngine.h"
#include "platform/ui/Messages.h"
#include "richtext/ui/CSpellChk.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::CommandScenarioTest;
using guitest::Settle;

// The columns of the box's red pixels: where the word found is shown.
std::pair<int, int> RedColumns(const QLabel& box)
{
    const QImage shown = box.pixmap().toImage();
    // These start values mean "no red found": a box 200 pixels wide without a red pixel returns
    // {200, -1}, with right below left, and the caller's check that right is at least left fails.
    int left = shown.width(), right = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // The limits leave room for the paler or darker edge pixels of smoothed letters. Black
            // fails on its red part, white on its green and blue.
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    return {left, right};
}

TEST_F(CommandScenarioTest, TheSpellCheckerShowsEachWordFoundInItsTextInTurn)
{
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary()) << "the en-US dictionary is not installed";
    recordCount_ = 20;
    {
        // This handler lives only to the end of the inner block, so it is gone before the second
        // MessageBoxAnswers below takes its place.
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        ASSERT_TRUE(StartWithExampleJob());
        // Emptying the form makes the text drawn below its only one. The count of 1 and the
        // GetHead() calls rely on that.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        Settle(100);
    }
    guitest::MessageBoxAnswers answers;
    CDravikDoc& doc = *Document();
    ASSERT_TRUE(PressRibbon(ID_TEXTDRAW));
    const QRect page = guitest::ViewPixels(*View(), 0, 0, doc.PageWidthDots, doc.PageHeightDots);
    // The click lands a fifth across and a third down the page: on a page shown 500 by 600 pixels,
    // 100 right of and 200 below its corner. Taking it from the page's pixels keeps it on the page
    // at whatever scale the view has.
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, page.topLeft() + QPoint(page.width() / 5, page.height() / 3));
    Settle();
    // Counted from 0, "Teh" fills columns 0 to 2, the space is 3 and "wrold" fills 4 to 8. The
    // marks expected at the end are these numbers, so a change to this text must change them too.
    QTest::keyClicks(ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor"), "Teh wrold is round");
    QTest::keyClick(ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor"), Qt::Key_Escape);
    Settle(100);
    ASSERT_EQ(doc.ListOf<CFormText>().GetCount(), 1);
    // displayRect is in the document's units, so it goes through ViewPixels before a mouse event
    // can use it. The same point serves the left click that selects and the right click that opens
    // the menu.
    const RECT r = doc.ListOf<CFormText>().GetHead()->displayRect;
    const QPoint onText = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center();
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, onText);
    Settle();

    struct Seen {
        QString label;
        std::pair<int, int> red{-1, -1};
        std::pair<int, int> marked{-1, -1};
    };
    std::vector<Seen> seen;
    bool shown = false;
    const auto look = [&](QWidget& dialog) {
        // Pending repaints and selection changes must be done first, or the box and the editor
        // could still show the word before.
        Settle(60);
        Seen now;
        if (auto* label = guitest::ChildAs<QLabel>(dialog, guitest::ControlName(CSpellChk::kLabelId)))
            now.label = label->text();
        if (auto* box = guitest::ChildAs<QLabel>(dialog, guitest::ControlName(CSpellChk::kContextId)))
            now.red = RedColumns(*box);
        if (auto* editor = ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor")) {
            const platform::RichState state = editor->Control().GetState();
            // Without a selection, marked keeps {-1, -1}, which matches neither expected pair, so
            // a missing mark fails the test.
            if (state.selectionKind != 0)
                now.marked = {state.firstColumn, state.lastColumn};
        }
        seen.push_back(now);
    };
    // Both WhenShown handlers are set before the right click, because that click brings up the
    // menu and, through it, the dialog they wait for.
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CSpellChk::IDD), [&](QWidget& dialog) {
        shown = true;
        look(dialog);
        // Ignore leaves the text as it is and goes on to the next word, so the columns of "wrold"
        // are still those typed.
        guitest::ClickOn(dialog, guitest::ControlName(CSpellChk::kIgnoreId));
        look(dialog);
        dialog.grab().save(guitest::BuildFile(QStringLiteral("scenario-spell-check.png")));
        guitest::ClickOn(dialog, guitest::ControlName(IDCANCEL));
    });
    guitest::WhenShown(QStringLiteral("context-menu"), [](QWidget& w) {
        auto* menu = qobject_cast<QMenu*>(&w);
        if (!menu)
            return;
        QAction* action = guitest::MenuAction(*menu, QStringLiteral("Spell Checker..."));
        if (action)
            menu->setActiveAction(action);
        // If the entry is missing, Escape closes the menu; the dialog then never shows and the
        // wait on shown fails with the list of open windows.
        QTest::keyClick(menu, action ? Qt::Key_Return : Qt::Key_Escape);
    });
    QTest::mousePress(ViewWidget(), Qt::RightButton, {}, onText);
    QTest::mouseRelease(ViewWidget(), Qt::RightButton, {}, onText);
    ASSERT_TRUE(guitest::SettleUntil([&] { return shown; })) << guitest::ShownWindows().toStdString();
    Settle(100);
    // This must be an ASSERT, since the lines below index seen[0] and seen[1] directly.
    ASSERT_EQ(seen.size(), 2u);
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "Teh" : "wrold");
        EXPECT_TRUE(seen[i].label.startsWith("Not in dictionary")) << seen[i].label.toStdString();
        EXPECT_GE(seen[i].red.second, seen[i].red.first) << "the word found shows in red";
    }
    // The second word must start right of the first one's last red column: if "Teh" ends at column
    // 30, "wrold" may begin at 31 at the earliest.
    EXPECT_GT(seen[1].red.first, seen[0].red.second) << "the red moves on to the next word";
    EXPECT_EQ(seen[0].marked, (std::pair<int, int>{0, 2})) << "Teh is marked in the text";
    EXPECT_EQ(seen[1].marked, (std::pair<int, int>{4, 8})) << "wrold is marked in the text";
    ExpectSavedDocumentReopensAsMade();
}

// A word the checker changes marks the form changed, in a job's tab and in
// a form open on its own, so that the change is saved and asked about.
class SpellCheckChangeTest : public CommandScenarioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SpellCheckChangeTest, AWordTheSpellCheckerChangesMarksTheFormChanged)
{
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary()) << "the en-US dictionary is not installed";
    recordCount_ = 10;
    const std::filesystem::path card = UserFolder() / "Forms" / "BusinessCard.dtd";
    const bool alone = GetParam();
    {
        // Here the answers object lives through the whole scenario, because its collected texts
        // are searched for the checker's closing message.
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        if (alone)
            ASSERT_TRUE(StartProgram({card}));
        else
            ASSERT_TRUE(StartWithExampleJob());
        // The view must exist before Document() is dereferenced and keys are sent to it.
        ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
        CDravikDoc& doc = *Document();
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        ASSERT_TRUE(PressRibbon(ID_TEXTDRAW));
        const QRect page = guitest::ViewPixels(*View(), 0, 0, doc.PageWidthDots, doc.PageHeightDots);
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, page.topLeft() + QPoint(page.width() / 5, page.height() / 3));
        Settle();
        QTest::keyClicks(ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor"), "Teh cat");
        QTest::keyClick(ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor"), Qt::Key_Escape);
        Settle(100);
        // Deleting, drawing and typing have already changed the form. Saving clears that, so the
        // IsModified() check at the end can only be met by a change made after this point.
        PressKey(Qt::Key_S, Qt::ControlModifier);
        Settle(100);
        ASSERT_FALSE(doc.IsModified());
        ASSERT_EQ(doc.ListOf<CFormText>().GetCount(), 1);
        const RECT r = doc.ListOf<CFormText>().GetHead()->displayRect;
        const QPoint onText = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center();
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, onText);
        Settle();

        bool shown = false;
        guitest::WhenShown(QStringLiteral("dialog-%1").arg(CSpellChk::IDD), [&](QWidget& dialog) {
            shown = true;
            Settle(60);
            auto* changeTo = guitest::ChildAs<QLineEdit>(dialog, guitest::ControlName(CSpellChk::kChangeToId));
            // A failed ASSERT inside a lambda leaves only the lambda. The test itself goes on and
            // then fails at the wait for the corrected message.
            ASSERT_NE(changeTo, nullptr);
            // With everything selected, the typed word replaces whatever the field holds instead
            // of being added to it.
            changeTo->selectAll();
            QTest::keyClicks(changeTo, "The");
            Settle();
            guitest::ClickOn(dialog, guitest::ControlName(CSpellChk::kChangeId));
        });
        guitest::WhenShown(QStringLiteral("context-menu"), [](QWidget& w) {
            auto* menu = qobject_cast<QMenu*>(&w);
            QAction* action = menu ? guitest::MenuAction(*menu, QStringLiteral("Spell Checker...")) : nullptr;
            if (action)
                menu->setActiveAction(action);
            if (menu)
                QTest::keyClick(menu, action ? Qt::Key_Return : Qt::Key_Escape);
        });
        QTest::mousePress(ViewWidget(), Qt::RightButton, {}, onText);
        QTest::mouseRelease(ViewWidget(), Qt::RightButton, {}, onText);
        ASSERT_TRUE(guitest::SettleUntil([&] { return shown; })) << guitest::ShownWindows().toStdString();
        // The message with the count comes once the checker has made its change, so the text is
        // read only after this wait.
        ASSERT_TRUE(guitest::SettleUntil([&] { return answers.Texts().join("\n").contains("1 word(s) corrected"); }))
            << answers.Texts().join("\n").toStdString();
        Settle(100);
        // Only the first seven characters, the length of "The cat", are compared, so anything that
        // follows them in the run does not matter.
        const CString corrected = doc.ListOf<CFormText>().GetHead()->runs[0].text;
        EXPECT_EQ(corrected.substr(0, 7), u"The cat");
        EXPECT_TRUE(doc.IsModified()) << "the corrected word is a change to save";
        ExpectSavedDocumentReopensAsMade();
    }
}

// The parameter false gives the test the suffix JobsForm and starts the example job; true gives
// FormOnItsOwn and opens the card file directly.
INSTANTIATE_TEST_SUITE_P(JobAndAlone, SpellCheckChangeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FormOnItsOwn" : "JobsForm"; });

}  // namespace
