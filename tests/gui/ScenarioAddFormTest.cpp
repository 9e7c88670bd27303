// New over an open job: the job gets a form, shown in a tab of its own
// beside the job's other forms, and saving the job keeps it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "WalkFiles.h"
#include "app/CMainFrame.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"

namespace {

using guitest::CommandScenarioTest;

// The status bar's record pane: "n of m".
QString AddFormStatusRecordText(gui::MainWindow& window)
{
    static const QRegularExpression record(QStringLiteral("^\\d+ of \\d+\\+?$"));
    for (QLabel* label : window.statusBar()->findChildren<QLabel*>())
        if (record.match(label->text()).hasMatch())
            return label->text();
    return {};
}

std::string AddFormFileText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(CommandScenarioTest, NewOverAnOpenJobAddsAFormInATabOfItsOwn)
{
    guitest::MessageBoxAnswers boxes;
    ASSERT_TRUE(StartWithExampleJob());
    guitest::Settle(100);
    CDravikDoc& card = *Document();
    const int cardWidth = card.PageWidthDots;
    const int cardHeight = card.PageHeightDots;
    auto* tabs = Window().MdiArea().findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 1);

    // New from the application menu.
    ASSERT_TRUE(ChooseFromApplicationMenu("New"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return tabs->count() == 2 && Document() != &card; }));
    guitest::Settle(100);
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("\n").toStdString();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Job0001.dtd"));
    EXPECT_EQ(Window().MdiArea().currentSubWindow()->windowTitle(), QStringLiteral("Job0001.dtd"));

    // An empty page of the card's size, fitted into the view and drawn
    // where the view places it.
    CDravikDoc& added = *Document();
    EXPECT_EQ(added.Job, card.Job);
    EXPECT_TRUE(added.ListOf<CFormText>().IsEmpty());
    EXPECT_TRUE(added.ListOf<CFormBox>().IsEmpty());
    EXPECT_EQ(added.PageWidthDots, cardWidth);
    EXPECT_EQ(added.PageHeightDots, cardHeight);
    CDravikView& view = *View();
    EXPECT_EQ(view.zoomScroll.zoomStep, ViewZoomScroll::kZoomFitPage);
    const QImage shown = GrabView();
    const QRect page = guitest::ViewPixels(view, 0, 0, added.PageWidthDots, added.PageHeightDots);
    ASSERT_TRUE(QRect(QPoint(), shown.size()).contains(page.adjusted(-3, -3, 3, 3)));
    EXPECT_GE(std::max(page.width() * 100 / shown.width(), page.height() * 100 / shown.height()), 80);
    const QRgb background = shown.pixel(1, 1);
    for (const QPoint& corner : {page.topLeft(), page.topRight(), page.bottomLeft(), page.bottomRight()}) {
        const QPoint inward((corner.x() == page.left() ? 2 : -2), (corner.y() == page.top() ? 2 : -2));
        EXPECT_NE(shown.pixel(corner + inward), background) << corner.x() << "," << corner.y();
        EXPECT_EQ(shown.pixel(corner - inward), background) << corner.x() << "," << corner.y();
    }

    // The data pane and the status bar still show the job's records.
    CMainFrame& frame = Frame();
    const std::vector<QString> fields = RecordFields(frame.m_Workspace.m_DataRun.currentRecord + 1);
    QDockWidget* pane = Window().Pane(frame.m_DataPane.id);
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->isVisible());
    ASSERT_EQ(frame.m_DataWnd.m_values.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(QString::fromStdU16String(frame.m_DataWnd.m_values[i]), fields[i]) << "field " << i;
    EXPECT_TRUE(AddFormStatusRecordText(Window()).startsWith("1 of ")) << AddFormStatusRecordText(Window()).toStdString();

    // The job's card is still there behind its own tab.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_TRUE(guitest::SettleUntil([&] { return Document() == &card; }));
    guitest::Settle(100);
    EXPECT_EQ(Window().MdiArea().currentSubWindow()->windowTitle(), QStringLiteral("BusinessCard.dtd"));
    ExpectExampleCardShown();

    // Saving the new form saves the job with it: its file names both forms.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_TRUE(guitest::SettleUntil([&] { return Document() == &added; }));
    PressKey(Qt::Key_S, Qt::ControlModifier);
    guitest::Settle(100);
    const auto forms = UserFolder() / "Forms";
    EXPECT_TRUE(std::filesystem::exists(forms / "Job0001.dtd"));
    const std::string job = AddFormFileText(ExampleJob());
    EXPECT_NE(job.find("BusinessCard.dtd"), std::string::npos) << job;
    EXPECT_NE(job.find("Job0001.dtd"), std::string::npos) << job;
    CloseProgram();

    // Opened again, the job shows both forms.
    ASSERT_TRUE(StartProgram({ExampleJob()}));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Window().MdiArea().subWindowList().size() == 2; }))
        << Window().MdiArea().subWindowList().size();
    tabs = Window().MdiArea().findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("BusinessCard.dtd"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Job0001.dtd"));
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(CommandScenarioTest, CreatePdfFromTheJobsFirstFormSavesTheJobWithTheFormNewAdded)
{
    guitest::MessageBoxAnswers boxes;
    ASSERT_TRUE(StartWithExampleJob());
    guitest::Settle(100);
    CDravikDoc& card = *Document();
    ASSERT_TRUE(ChooseFromApplicationMenu("New"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Document() != &card; }));
    guitest::Settle(100);

    // Back on the card, Create PDF saves the changed pages it offers: the
    // new page, and the job that now names it.
    auto* tabs = Window().MdiArea().findChild<QTabBar*>();
    ASSERT_TRUE(tabs && tabs->count() == 2);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_TRUE(guitest::SettleUntil([&] { return Document() == &card; }));
    ASSERT_TRUE(CreatePdfFromRibbon(Root() / "cards.pdf"));
    EXPECT_TRUE(std::filesystem::exists(UserFolder() / "Forms" / "Job0001.dtd"));
    const std::string job = AddFormFileText(ExampleJob());
    EXPECT_NE(job.find("Job0001.dtd"), std::string::npos) << job;
    ExpectSavedDocumentReopensAsMade();
}

// The card's unsaved edits keep their mark through New, so that Save
// writes them with the new form instead of leaving the card's file as it was.
TEST_F(CommandScenarioTest, NewOverAnEditedFormLeavesItsEditsToBeSaved)
{
    guitest::MessageBoxAnswers boxes;
    ASSERT_TRUE(StartWithExampleJob());
    guitest::Settle(100);
    CDravikDoc& card = *Document();
    ASSERT_FALSE(card.ListOf<CFormDataBox>().IsEmpty());
    TypeKey(Qt::Key_A, Qt::ControlModifier);
    TypeKey(Qt::Key_Delete);
    ASSERT_TRUE(card.ListOf<CFormDataBox>().IsEmpty());
    ASSERT_TRUE(card.IsModified());

    ASSERT_TRUE(ChooseFromApplicationMenu("New"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Document() != &card; }));
    guitest::Settle(100);
    EXPECT_TRUE(card.IsModified());

    ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
    guitest::Settle(100);
    EXPECT_EQ(guitest::CompareWithDesignFile(card, UserFolder() / "Forms" / "BusinessCard.dtd", UserFolder()), "");
    EXPECT_TRUE(std::filesystem::exists(UserFolder() / "Forms" / "Job0001.dtd"));
}

}  // namespace
