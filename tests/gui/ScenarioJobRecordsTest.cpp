// A job the job window shows, whether just made by the template wizard or
// opened from the Welcome Menu, steps through its records from the ribbon:
// the record box, the data pane and the card follow Next and Back.

#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "CardWizardRoute.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "data/ui/CFieldList.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"

namespace {

using guitest::Settle;
using guitest::SettleUntil;

// The job tree as the user sees it; nullptr while it is hidden.
QTreeWidget* ShownJobTree()
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QStringLiteral("job-tree") && w->isVisible())
            return qobject_cast<QTreeWidget*>(w);
    return nullptr;
}

class JobRecordsScenario : public guitest::CardWizardScenarioTest {
protected:
    JobRecordsScenario() { recordCount_ = 10; }

    int Current() { return Frame().m_Workspace.m_DataRun.currentRecord + 1; }

    // Data ▸ Field Selection chooses NAME and a click places its box near
    // the card's top left corner.
    void PlaceNameField()
    {
        bool chosen = false;
        guitest::WhenShown(QString("dialog-%1").arg(CFieldList::IDD), [&](QWidget& dialog) {
            Settle();
            auto* list = guitest::ChildAs<QTreeWidget>(dialog, guitest::ControlName(CFieldList::kList));
            for (int i = 0; list && i < list->topLevelItemCount() && !chosen; ++i)
                if (QTreeWidgetItem* row = list->topLevelItem(i); row->text(0).compare("NAME", Qt::CaseInsensitive) == 0) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
                    chosen = true;
                }
            Settle();
            guitest::ClickOn(dialog, guitest::ControlName(chosen ? IDOK : IDCANCEL));
        });
        const int boxes = Document()->ListOf<CFormDataBox>().GetCount();
        ASSERT_TRUE(PressRibbon(ID_FIELD_SELECTION));
        ASSERT_TRUE(SettleUntil([&] { return chosen; }));
        Settle(100);
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, guitest::ViewPixels(*View(), 30, 30, 31, 31).topLeft());
        ASSERT_TRUE(SettleUntil([&] { return Document()->ListOf<CFormDataBox>().GetCount() == boxes + 1; }));
    }

    // Record `number` is the one shown: the record box, the data pane and,
    // when `otherCard` is given, the card shown differs from it.
    void ExpectRecordShown(int number, const QImage& otherCard = {})
    {
        SCOPED_TRACE(number);
        EXPECT_TRUE(SettleUntil([&] { return Current() == number; })) << "record " << Current() << " is shown";
        Settle(50);
        QLineEdit* position = Window().RibbonEdit(ID_DATA_POSITION);
        ASSERT_TRUE(position);
        EXPECT_EQ(position->text(), QString::number(number));
        const std::vector<QString> fields = RecordFields(number);
        ASSERT_EQ(Frame().m_DataWnd.m_values.size(), fields.size());
        for (size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(QString::fromStdU16String(Frame().m_DataWnd.m_values[i]), fields[i]) << "field " << i;
        if (!otherCard.isNull())
            EXPECT_NE(GrabView(), otherCard) << "the card did not follow the record";
    }

    // Next twice and Back once, from record 1.
    void StepNextAndBack()
    {
        ExpectRecordShown(1);
        const QImage first = GrabView();
        ASSERT_TRUE(PressRibbon(ID_INSERT_DATAFORWARD));
        ExpectRecordShown(2, first);
        const QImage second = GrabView();
        ASSERT_TRUE(PressRibbon(ID_INSERT_DATAFORWARD));
        ExpectRecordShown(3, second);
        ASSERT_TRUE(PressRibbon(ID_INSERT_DATABACK));
        ExpectRecordShown(2, first);
    }
};

TEST_F(JobRecordsScenario, AJobMadeByTheTemplateWizardStepsThroughItsRecords)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    RunCardWizard(false, UserFolder() / "Data" / "BusinessCards.csv");
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
    ASSERT_NE(Frame().m_Workspace.m_JobWindow.job, nullptr);
    ASSERT_EQ(Frame().m_Workspace.m_JobWindow.job, Document()->Job);
    PlaceNameField();
    StepNextAndBack();
}

TEST_F(JobRecordsScenario, AJobOpenedFromTheWelcomeMenuShowsItsTreeAndStepsThroughItsRecords)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    ASSERT_TRUE(SettleUntil([&] { return ShownJobTree() != nullptr; })) << "the job tree is not shown";
    QTreeWidget* tree = ShownJobTree();
    const QList<QTreeWidgetItem*> forms =
        tree->findItems(QStringLiteral("BusinessCard.dtd"), Qt::MatchFixedString | Qt::MatchRecursive);
    EXPECT_EQ(forms.size(), 1) << "the job's form is not listed";
    // The view, narrower beside the tree, still shows the whole card.
    ASSERT_TRUE(WaitForSteadyView());
    const SIZE page = View()->zoomScroll.ZoomedPageSize(View()->screenDpi);
    const POINT corner = View()->zoomScroll.PageCornerPixels();
    EXPECT_TRUE(ViewWidget()->rect().contains(QRect(corner.x, corner.y, page.cx, page.cy)))
        << page.cx << " x " << page.cy << " at " << corner.x << ", " << corner.y << " in " << ViewWidget()->width()
        << " x " << ViewWidget()->height();
    EXPECT_EQ(Frame().m_Workspace.m_JobWindow.job, Document()->Job);
    StepNextAndBack();
}

}  // namespace
