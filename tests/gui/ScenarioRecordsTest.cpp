// A user walks through the example's 10,000 records from the ribbon: the
// data pane, the status bar, the record boxes and the card's QR Code follow.

#include <QAbstractButton>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "ScenarioFixture.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "dataui/CDataGoto.h"
#include "dataui/CDelimitedDataWnd.h"
#include "gui/DataPaneWidget.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/ShownRuns.h"
#include "model/text_data_record.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::ScenarioTest;

// Qt's warnings of a pane sized below nothing, while a test runs.
int g_negativeSizeWarnings = 0;
// Holds the handler installed before the test, both to pass messages on to it and to put it back
// at the end.
QtMessageHandler g_previousHandler = nullptr;
void CountNegativeSizes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A matching warning is counted and still forwarded below, so the count hides nothing from the
    // test's output.
    if (message.contains(QStringLiteral("Negative sizes")))
        ++g_negativeSizeWarnings;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// The status bar's record pane: "n of m".
QString StatusRecordText(gui::MainWindow& window)
{
    // The pattern is anchored at both ends, so "5 of 10000" and "5 of 10000+" match but a label
    // with other words around the numbers does not.
    static const QRegularExpression record(QStringLiteral("^\\d+ of \\d+\\+?$"));
    for (QLabel* label : window.statusBar()->findChildren<QLabel*>())
        if (record.match(label->text()).hasMatch())
            return label->text();
    // With no matching label the result is empty, which fails the callers' startsWith checks.
    return {};
}

// The QR Code's pixels in the view.
QImage CodeShown(ScenarioTest&, CDravikView& view, CDravikDoc& doc, const QImage& shown)
{
    // The first barcode box found decides the area; its displayRect is turned into view pixels
    // before the grabbed image is cut.
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects())
        if (box->IsBarcode()) {
            const RECT& r = box->displayRect;
            return shown.copy(guitest::ViewPixels(view, r.left, r.top, r.right, r.bottom));
        }
    // A card without a barcode gives a null image, which the caller has to rule out before
    // comparing.
    return {};
}

// The example's own count: the last record and the record box's list.
class RecordWalkScenario : public ScenarioTest {
protected:
    // Set at construction, so the count is in place before the test body starts the program.
    RecordWalkScenario() { recordCount_ = 10000; }
};

TEST_F(RecordWalkScenario, TheRibbonWalksTheRecordsAndThePaneStatusBarAndCodeFollow)
{
    // Reset and installed ahead of StartProgram, so warnings raised while the window is first laid
    // out count too.
    g_negativeSizeWarnings = 0;
    g_previousHandler = qInstallMessageHandler(CountNegativeSizes);
    // A failed ASSERT returns from the test at once; the destructor puts the old handler back on
    // that path as well.
    struct Restore {
        ~Restore() { qInstallMessageHandler(g_previousHandler); }
    } restore;
    ASSERT_TRUE(StartProgram({ExampleJob()}));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    CMainFrame& frame = Frame();
    // The run counts records from 0 and the user from 1, so currentRecord 0 reads as record 1
    // here.
    const auto current = [&] { return frame.m_Workspace.m_DataRun.currentRecord + 1; };
    ASSERT_EQ(current(), 1);

    // The data pane shows record 1 at a readable width, and the user can widen it.
    QDockWidget* pane = Window().Pane(frame.m_DataPane.id);
    ASSERT_TRUE(pane && pane->isVisible());
    EXPECT_GE(pane->width(), 200);
    // A pane of at least 200 pixels widened by 150 must reach 350, the bound checked after
    // settling.
    Window().resizeDocks({pane}, {pane->width() + 150}, Qt::Horizontal);
    guitest::Settle();
    EXPECT_GE(pane->width(), 350);
    auto* paneWidget = dynamic_cast<gui::DataPaneWidget*>(pane->widget());
    ASSERT_TRUE(paneWidget);
    // Dark pixels show that text was really painted, not just that an empty pane is visible.
    EXPECT_GT(guitest::DarkPixels(paneWidget->grab().toImage(), paneWidget->rect()), 50);

    // Waits for the run to reach the record, then compares the pane's values, the status bar and
    // the record box with that record's fields. An ASSERT in here leaves only the lambda, so the
    // walk goes on after a failure.
    const auto expectShown = [&](int record) {
        SCOPED_TRACE(record);
        EXPECT_TRUE(guitest::SettleUntil([&] { return current() == record; })) << current();
        guitest::Settle(50);
        const std::vector<QString> fields = RecordFields(record);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(frame.m_DataWnd.m_values.size(), fields.size());
        for (size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(QString::fromStdU16String(frame.m_DataWnd.m_values[i]), fields[i]);
        // The " of " after the number keeps record 1 from matching "10 of 10000".
        EXPECT_TRUE(StatusRecordText(Window()).startsWith(QString::number(record) + " of "))
            << StatusRecordText(Window()).toStdString();
        QLineEdit* position = Window().RibbonEdit(ID_DATA_POSITION);
        ASSERT_TRUE(position);
        EXPECT_EQ(position->text(), QString::number(record));
    };
    const auto code = [&] { return CodeShown(*this, *View(), *Document(), GrabView()); };

    const QImage first = code();
    // Two null images compare equal, so without this check the comparison after stepping back
    // could pass with no code on the card.
    ASSERT_FALSE(first.isNull());
    ASSERT_TRUE(PressRibbon(ID_INSERT_DATAFORWARD));
    expectShown(2);
    EXPECT_NE(code(), first) << "the QR Code did not follow the record";
    ASSERT_TRUE(PressRibbon(ID_INSERT_DATABACK));
    expectShown(1);
    EXPECT_EQ(code(), first);
    ASSERT_TRUE(PressRibbon(ID_INSERT_DATAEND));
    expectShown(10000);
    EXPECT_EQ(Window().RibbonEdit(ID_LAST_DATA_RECORD)->text(), QStringLiteral("of 10000"));
    EXPECT_FALSE(Window().RibbonButton(ID_INSERT_DATAFORWARD)->isEnabled());

    // Go to Record: the number typed into the record box.
    QLineEdit* position = Window().RibbonEdit(ID_DATA_POSITION);
    position->setFocus();
    // Selecting the old text lets the typed digits replace it; otherwise they would join the
    // number already there.
    position->selectAll();
    QTest::keyClicks(position, QStringLiteral("5000"));
    QTest::keyClick(position, Qt::Key_Return);
    expectShown(5000);

    // Go to Record's dialog offers every record and moves to the one typed.
    QString offered;
    // Registered before the command that opens the dialog, so the callback is ready when it
    // appears. It reads the offered count first, since Return ends the dialog.
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CDataGoto::IDD), [&](QWidget& dialog) {
        // The count control may be a label or an edit box under the same name, so both are tried.
        if (auto* count = dialog.findChild<QLabel*>(guitest::ControlName(CDataGoto::kCountEdit)))
            offered = count->text();
        else if (auto* countEdit = dialog.findChild<QLineEdit*>(guitest::ControlName(CDataGoto::kCountEdit)))
            offered = countEdit->text();
        guitest::TypeInto(dialog, guitest::ControlName(CDataGoto::kRecordEdit), QStringLiteral("777"));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(PressRibbon(ID_DATA_GOTO));
    expectShown(777);
    EXPECT_TRUE(offered.contains(QStringLiteral("10000"))) << offered.toStdString();
    // Checked last, so the count covers the start, the pane's resizing and every move between
    // records.
    EXPECT_EQ(g_negativeSizeWarnings, 0);
}

// After Create PDF the record shown is one record everywhere: the card, the
// data pane, the status bar, the record box and the step buttons, and a
// click on the card selects what is under it.
using RecordsAfterCreatePdf = guitest::CommandScenarioTest;

TEST_F(RecordsAfterCreatePdf, CreatePdfLeavesOneRecordShownEverywhere)
{
    recordCount_ = 10;
    // Only the box about the drawing area is answered "No"; for the others the callback returns an
    // empty string.
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    CMainFrame& frame = Frame();
    const auto current = [&] { return frame.m_Workspace.m_DataRun.currentRecord + 1; };
    for (int record = 2; record <= 4; ++record) {
        ASSERT_TRUE(PressRibbon(ID_INSERT_DATAFORWARD));
        // Each step is awaited before the next press, so the loop ends on record 4.
        ASSERT_TRUE(guitest::SettleUntil([&] { return current() == record; }));
    }
    // The file dialog's answer is set up before the command that asks for it.
    guitest::AnswerFileDialog(Root() / "records.pdf");
    ASSERT_TRUE(PressRibbon(ID_CREATE_PDF));
    ASSERT_TRUE(guitest::WaitLong([&] { return !answers.Texts().filter("written successfully").isEmpty(); }))
        << answers.Texts().join("\n").toStdString();
    guitest::Settle(200);

    // No particular record is demanded after the run; whichever is current becomes the one all the
    // displays must agree on.
    const int record = current();
    const std::vector<QString> fields = RecordFields(record);
    QString card;
    CFormDataBox* name = nullptr;
    for (CFormDataBox* box : Document()->ListOf<CFormDataBox>().Objects()) {
        // The separator keeps a field from being found across two neighbouring runs, as "ab" would
        // be in "a" followed by "b".
        for (const text_data_record& run : ShownRuns(*Document(), *box))
            card += QString::fromStdU16String(run.text) + QLatin1Char('|');
        // Keeps the non-barcode box with the smallest top: of tops 90, 40 and 70, the one at 40 is
        // clicked later.
        if (!box->IsBarcode() && (!name || box->displayRect.top < name->displayRect.top))
            name = box;
    }
    EXPECT_TRUE(card.contains(fields[0])) << "the card shows another record than " << record << ": "
                                          << card.toStdString();
    ASSERT_EQ(frame.m_DataWnd.m_values.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(QString::fromStdU16String(frame.m_DataWnd.m_values[i]), fields[i]) << "the data pane's field " << i;
    EXPECT_TRUE(StatusRecordText(Window()).startsWith(QString::number(record) + " of "))
        << StatusRecordText(Window()).toStdString() << " with record " << record;
    EXPECT_EQ(Window().RibbonEdit(ID_DATA_POSITION)->text(), QString::number(record));
    EXPECT_EQ(Window().RibbonButton(ID_INSERT_DATABACK)->isEnabled(), record > 1);

    ASSERT_TRUE(name);
    // The rectangle is copied before the click, whose point is the centre of the box in view
    // pixels.
    const RECT r = name->displayRect;
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {},
                      guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center());
    EXPECT_TRUE(guitest::SettleUntil([&] { return View()->selectedObject == name; })) << "a click selects the name";
}

}  // namespace
