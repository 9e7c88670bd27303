// One window edits a file: a form opened again while it is open on its own
// comes to the front with its changes, and a job opened over forms open on
// their own closes them first, asking about their changes, so that no two
// tabs hold one file and a save of one never overwrites the other's work.

#include <filesystem>
#include <set>
#include <string>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "WalkFiles.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "wizard/CIdentifyProject.h"

namespace {

using guitest::Settle;
using guitest::SettleUntil;

class OneWindowAFileTest : public guitest::CommandScenarioTest {
protected:
    OneWindowAFileTest() { recordCount_ = 10; }

    std::filesystem::path Card() const { return UserFolder() / "Forms" / "BusinessCard.dtd"; }

    // The card alone in its window, everything on it moved a step right.
    void StartWithTheCardChanged()
    {
        ASSERT_TRUE(StartProgram({Card()}));
        ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr; }));
        Settle(100);
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Right);
        Settle(200);
        ASSERT_TRUE(Document()->IsModified());
    }

    // Each window on a file of its own, holding what that file holds once saved.
    void ExpectEachWindowOnItsOwnFile()
    {
        std::set<std::filesystem::path> files;
        for (const auto& window : Frame().m_FormWindows) {
            CDravikDoc& shown = *window->document;
            std::filesystem::path file(platform::Utf16ToUtf8(shown.DocumentPath));
            if (file.is_relative())
                file = UserFolder() / "Forms" / file;
            EXPECT_TRUE(files.insert(file.lexically_normal()).second) << "two windows on " << file.filename();
            if (!shown.IsModified())
                EXPECT_EQ(guitest::CompareWithDesignFile(shown, file, UserFolder()), "") << file.filename();
        }
    }
};

TEST_F(OneWindowAFileTest, AFormOpenedAgainComesToTheFrontWithItsChanges)
{
    guitest::MessageBoxAnswers answers;
    StartWithTheCardChanged();
    CDravikDoc* card = Document();

    guitest::AnswerFileDialog(Card());
    ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
    Settle(300);
    EXPECT_EQ(Frame().m_FormWindows.size(), 1u);
    EXPECT_EQ(Window().MdiArea().subWindowList().size(), 1);
    ASSERT_EQ(Document(), card);
    EXPECT_TRUE(card->IsModified()) << "the change is still there to save";

    PressKey(Qt::Key_S, Qt::ControlModifier);
    Settle(100);
    EXPECT_FALSE(card->IsModified());
    ExpectEachWindowOnItsOwnFile();
}

TEST_F(OneWindowAFileTest, AJobOpenedOverItsFormOpenAloneSavesTheChangeTheUserKeeps)
{
    QStringList asked;
    guitest::MessageBoxAnswers answers([&](const QString& text) {
        if (text.startsWith(QStringLiteral("Save changes to"))) {
            asked << text;
            return QStringLiteral("Yes");
        }
        return QString();
    });
    StartWithTheCardChanged();

    guitest::AnswerFileDialog(ExampleJob());
    ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
    ASSERT_TRUE(SettleUntil([&] { return Frame().m_Workspace.m_ProjectOpen && ViewWidget() != nullptr; }));
    Settle(200);
    ASSERT_EQ(asked.size(), 1) << answers.Texts().join("\n").toStdString();
    EXPECT_TRUE(asked.first().contains(QStringLiteral("BusinessCard"))) << asked.first().toStdString();
    EXPECT_EQ(static_cast<int>(Frame().m_FormWindows.size()), Window().MdiArea().subWindowList().size());
    ExpectEachWindowOnItsOwnFile();
}

TEST_F(OneWindowAFileTest, CancelOnTheQuestionKeepsTheFormAndOpensNoJob)
{
    guitest::MessageBoxAnswers answers([](const QString& text) {
        return text.startsWith(QStringLiteral("Save changes to")) ? QStringLiteral("Cancel") : QString();
    });
    StartWithTheCardChanged();
    CDravikDoc* card = Document();

    guitest::AnswerFileDialog(ExampleJob());
    ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
    Settle(400);
    EXPECT_FALSE(Frame().m_Workspace.m_ProjectOpen);
    ASSERT_EQ(Frame().m_FormWindows.size(), 1u);
    EXPECT_EQ(Document(), card);
    EXPECT_TRUE(card->IsModified());
}

// New over a form open on its own: the new job's opening closes that form,
// and nothing of the frame keeps it as its current document.
TEST_F(OneWindowAFileTest, ANewJobOverAFormOpenAloneLeavesNoReferenceToIt)
{
    guitest::MessageBoxAnswers answers([](const QString& text) {
        return text.startsWith(QStringLiteral("Save changes to")) ? QStringLiteral("No") : QString();
    });
    StartWithTheCardChanged();
    bool asked = false;
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CIdentifyProject::IDD), [&](QWidget& dialog) {
        asked = true;
        guitest::ClickOn(dialog, guitest::ControlName(IDOK));
    });
    ASSERT_TRUE(ChooseFromApplicationMenu("New"));
    ASSERT_TRUE(SettleUntil([&] { return asked && Frame().m_Workspace.m_ProjectOpen && ViewWidget() != nullptr; }))
        << answers.Texts().join("\n").toStdString();
    Settle(200);
    const CDravikDoc* current = Frame().m_Workspace.m_CurrentDocument;
    bool open = current == nullptr;
    for (const auto& window : Frame().m_FormWindows)
        open = open || window->document.get() == current;
    EXPECT_TRUE(open) << "the current document is one of the open forms";
    ExpectEachWindowOnItsOwnFile();
    // A click on the tab bar asks the current document for its place.
    if (auto* tabs = Window().MdiArea().findChild<QTabBar*>(); tabs && tabs->count() > 0)
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    Settle(100);
}

}  // namespace
