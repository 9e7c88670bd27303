// The application menu's document commands on the example job: a change is
// saved, saved under a new name, and found again after the job was closed
// and opened from the menu and from the recent files.

#include <QApplication>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/CModifiedPages.h"
#include "app/FormWindows.h"
#include "model/CDravikDoc.h"
#include "model/MeasurementValues.h"
#include "model/CFormText.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "gui/MainWindow.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include "files/ui/CSaveProjectFiles.h"
#include "platform/ui/Messages.h"

namespace {

using guitest::CommandScenarioTest;

// Where the first text of the active form stands on its page.
std::optional<long> FirstTextLeft(CDravikDoc* document)
{
    if (!document || !document->ListOf<CFormText>().GetHead())
        return std::nullopt;
    return ResolveValueUnitDots(*document, document->ListOf<CFormText>().GetHead()->x);
}

TEST_F(CommandScenarioTest, SavedChangeIsFoundAfterReopeningFromTheMenuAndTheRecentFiles)
{
    // The moved texts stay, also where they reach over the page's edge.
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    const std::optional<long> before = FirstTextLeft(Document());
    ASSERT_TRUE(before);

    // The user moves everything a step right and saves.
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Right);
    guitest::Settle(300);
    const std::optional<long> moved = FirstTextLeft(Document());
    ASSERT_NE(moved, before);
    EXPECT_TRUE(Window().isWindowModified());
    EXPECT_TRUE(Window().windowTitle().contains("BusinessCard")) << Window().windowTitle().toStdString();
    ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
    guitest::Settle(100);
    EXPECT_FALSE(Document()->IsModified()) << answers.Texts().join("\n").toStdString()
                                           << guitest::ShownWindows().toStdString();
    EXPECT_FALSE(Window().isWindowModified());

    // Save As under a new project name: the job and its pages are written under it.
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CSaveProjectFiles::IDD), [](QWidget& dialog) {
        auto* name = guitest::ChildAs<QComboBox>(dialog, guitest::ControlName(CSaveProjectFiles::kProjectNameId));
        ASSERT_TRUE(name && name->lineEdit());
        name->lineEdit()->selectAll();
        QTest::keyClicks(name->lineEdit(), "CardsCopy");
        guitest::Settle();
        // The pages take the project's name, as the dialog recommends.
        guitest::ClickOn(dialog, guitest::ControlName(CSaveProjectFiles::kUseProjectNameId));
        // A question the program asks meanwhile is answered first.
        guitest::SettleUntil([] { return QApplication::activeModalWidget() == nullptr
                                         || !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); });
        guitest::ClickOn(dialog, guitest::ControlName(IDOK));
    });
    ASSERT_TRUE(ChooseFromApplicationMenu("Save As..."));
    guitest::Settle(100);
    const std::filesystem::path copy = ExampleJob().parent_path() / "CardsCopy.hvj";
    EXPECT_TRUE(std::filesystem::exists(copy)) << answers.Texts().join("\n").toStdString();
    // The off-page question has no caption of its own: it carries the program's name.
    for (const QString& title : answers.Titles())
        EXPECT_EQ(title, "Torvanis");

    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.empty() && Window().MdiArea().subWindowList().isEmpty(); }));

    guitest::AnswerFileDialog(copy);
    ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    EXPECT_EQ(FirstTextLeft(Document()), moved);
    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.empty() && Window().MdiArea().subWindowList().isEmpty(); }));

    guitest::AnswerFileDialog(ExampleJob());
    ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    EXPECT_EQ(FirstTextLeft(Document()), moved);
    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.empty() && Window().MdiArea().subWindowList().isEmpty(); }));

    ASSERT_TRUE(ChooseFromApplicationMenu("2 CardsCopy.hvj", "Recent Files"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    EXPECT_EQ(FirstTextLeft(Document()), moved);
    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.empty() && Window().MdiArea().subWindowList().isEmpty(); }));

    ASSERT_TRUE(ChooseFromApplicationMenu("2 BusinessCards.hvj", "Recent Files"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    EXPECT_EQ(FirstTextLeft(Document()), moved);
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(CommandScenarioTest, NewCloseAndASecondOpenInOneRun)
{
    // No reopen check: the new form is discarded and the job reopened unchanged.
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    // New adds a form to the open job; the user thinks better of it and
    // closes the job without keeping the new page.
    ASSERT_TRUE(ChooseFromApplicationMenu("New"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.size() == 2; }));
    bool asked = false;
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CModifiedPages::IDD), [&](QWidget& dialog) {
        asked = true;
        guitest::ClickOn(dialog, guitest::ControlName(CModifiedPages::kDiscardId));
    });
    // The new page's tab closes with its close button.
    Window().MdiArea().currentSubWindow()->close();
    ASSERT_TRUE(guitest::SettleUntil([&] { return asked; }));
    guitest::Settle(100);
    if (!Frame().m_FormWindows.empty())
        ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.empty() && Window().MdiArea().subWindowList().isEmpty(); }))
        << Frame().m_FormWindows.size();

    guitest::AnswerFileDialog(ExampleJob());
    ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    EXPECT_TRUE(FirstTextLeft(Document()));
    EXPECT_FALSE(answers.Texts().join("\n").contains("already open")) << answers.Texts().join("\n").toStdString();
}

}  // namespace
