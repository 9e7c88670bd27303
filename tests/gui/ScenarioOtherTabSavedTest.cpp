// A job's form changed in its tab and saved from another tab (Save, or the
// pages Create PDF offers to save) is written as its window holds it.

#include <filesystem>

#include <QMdiArea>
#include <QTabBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "WalkFiles.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "gui/DialogWidget.h"
#include "gui/MainWindow.h"
#include "gui/DesignViewWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/text/Utf.h"
#include "view/CDravikView.h"

namespace {

using guitest::Settle;
using guitest::SettleUntil;

class OtherTabSavedTest : public guitest::CommandScenarioTest {
protected:
    OtherTabSavedTest() { recordCount_ = 10; }

    // The card's objects moved a step right in its tab, then a new form
    // added to the job in a tab of its own, which comes to the front.
    CDravikDoc* ChangeTheCardThenAddAForm()
    {
        if (!StartWithExampleJob())
            return nullptr;
        CDravikDoc* card = Document();
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Right);
        Settle(200);
        EXPECT_TRUE(card->IsModified());
        PressKey(Qt::Key_N, Qt::ControlModifier);
        if (!SettleUntil([&] { return Frame().m_FormWindows.size() == 2 && Document() != card; }))
            return nullptr;
        Settle(100);
        return card;
    }

    // A new text on the card, `typed` typed into it and its editing left
    // open, then a new form added to the job, whose tab saves.
    void SaveFromAnotherTabWhileTyping(const char* typed)
    {
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        ASSERT_TRUE(StartWithExampleJob());
        CDravikDoc* card = Document();
        const int textsBefore = card->ListOf<CFormText>().GetCount();
        ASSERT_TRUE(View()->OnCmdMsg(ID_TEXTDRAW, 0, nullptr));
        gui::DesignViewWidget& widget = *ViewWidget();
        const QPoint at = widget.rect().center();
        QTest::mousePress(&widget, Qt::LeftButton, {}, at);
        QTest::mouseMove(&widget, at + QPoint(60, 20));
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, at + QPoint(60, 20));
        Settle();
        ASSERT_TRUE(View()->editingInPlace);
        QWidget* editor = widget.findChild<QWidget*>("in-place-editor");
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, typed);
        Settle();
        PressKey(Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(SettleUntil([&] { return Frame().m_FormWindows.size() == 2 && Document() != card; }));
        PressKey(Qt::Key_S, Qt::ControlModifier);
        Settle(200);
        EXPECT_EQ(card->ListOf<CFormText>().GetCount(), textsBefore + (*typed ? 1 : 0));
        ExpectCardSavedAsShown(*card);
    }

    void ExpectCardSavedAsShown(CDravikDoc& card)
    {
        EXPECT_FALSE(card.IsModified());
        std::filesystem::path file(platform::Utf16ToUtf8(card.DocumentPath));
        if (file.is_relative())
            file = UserFolder() / "Forms" / file;
        EXPECT_EQ(guitest::CompareWithDesignFile(card, file, UserFolder()), "");
    }
};

TEST_F(OtherTabSavedTest, SaveFromAnotherTabWritesTheCardAsItsTabShowsIt)
{
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    CDravikDoc* card = ChangeTheCardThenAddAForm();
    ASSERT_NE(card, nullptr);
    PressKey(Qt::Key_S, Qt::ControlModifier);
    Settle(200);
    ExpectCardSavedAsShown(*card);
}

// A text still being typed in the card's tab is saved as the tab would end
// its editing: with what was typed, or not at all when nothing was.
TEST_F(OtherTabSavedTest, TextBeingTypedInTheCardsTabIsSavedFromAnotherTab)
{
    SaveFromAnotherTabWhileTyping("Walk text");
}

TEST_F(OtherTabSavedTest, AnEmptyTextLeftOpenInTheCardsTabIsNotSaved)
{
    SaveFromAnotherTabWhileTyping("");
}

TEST_F(OtherTabSavedTest, ThePagesCreatePdfSavesAreWrittenAsTheirTabsShowThem)
{
    guitest::MessageBoxAnswers answers([](const QString& text) {
        if (text.contains("off of drawing area"))
            return QString("No");
        return text.contains("already exists") ? QString("Yes") : QString();
    });
    CDravikDoc* card = ChangeTheCardThenAddAForm();
    ASSERT_NE(card, nullptr);
    bool offered = false;
    guitest::WhenShown(QStringLiteral("dialog-1061"), [&](QWidget& dialog) {
        offered = true;
        guitest::ClickOn(dialog, guitest::ControlName(IDOK));
    });
    guitest::AnswerFileDialog(Root() / "cards.pdf");
    ASSERT_TRUE(PressRibbon(ID_CREATE_PDF));
    ASSERT_TRUE(guitest::WaitLong([&] { return answers.Texts().join("\n").contains("written successfully"); }))
        << answers.Texts().join("\n").toStdString();
    EXPECT_TRUE(offered) << "Create PDF offers the changed pages to save";
    ExpectCardSavedAsShown(*card);
}

}  // namespace
