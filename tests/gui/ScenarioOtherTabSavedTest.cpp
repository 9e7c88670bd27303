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
#include "model/CDravikDoc.h"
#include "platform/text/Utf.h"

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
