// The desktop's standard keys in the design view of the example job.

#include <QEvent>
#include <QKeySequence>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/MeasurementValues.h"
#include "view/CDravikView.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/QtUiHost.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"
#include "platform/printer/PagePrinter.h"

namespace {

using guitest::CommandScenarioTest;

TEST_F(CommandScenarioTest, StandardKeysActOnTheDesign)
{
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    const auto selected = [&] { return static_cast<int>(doc.GroupMembers[0].GetSize()); };

    PressKey(Qt::Key_A, Qt::ControlModifier);
    const int all = selected();
    ASSERT_GT(all, 1);

    // Arrow: moves the selection; undo puts it back, redo moves it again.
    const auto firstTop = [&] { return ResolveValueUnitDots(doc, doc.ListOf<CFormText>().GetHead()->y); };
    const int32_t top = firstTop();
    PressKey(Qt::Key_Down);
    guitest::Settle(300);
    EXPECT_TRUE(doc.IsModified());
    const int32_t moved = firstTop();
    EXPECT_NE(moved, top);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(firstTop(), top);
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(firstTop(), moved);

    // Copy, then Delete removes the selection; Paste brings it back.
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_C, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    EXPECT_EQ(doc.ListOf<CFormText>().GetHead(), nullptr);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_NE(doc.ListOf<CFormText>().GetHead(), nullptr);

    // Save writes the design: it is no longer modified.
    PressKey(Qt::Key_S, Qt::ControlModifier);
    guitest::Settle(100);
    EXPECT_FALSE(doc.IsModified());
    ExpectSavedDocumentReopensAsMade();
}

// A printer that keeps what it was asked to print (the real one is the
// system's default queue).
class RecordingPrinter final : public platform::PagePrinter {
public:
    std::unique_ptr<platform::PrintedDocument> StartDocument(const platform::PrintPaper&,
                                                             const std::string& title) override
    {
        titles.push_back(title);
        return nullptr;
    }
    std::vector<std::string> titles;
};

TEST_F(CommandScenarioTest, ArrowCutPrintAndOpenKeysActOnTheDesign)
{
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    const auto place = [&] {
        const CFormText& text = *doc.ListOf<CFormText>().GetHead();
        return QPoint(ResolveValueUnitDots(doc, text.x), ResolveValueUnitDots(doc, text.y));
    };

    // Each arrow moves the selection its own way.
    PressKey(Qt::Key_A, Qt::ControlModifier);
    const struct {
        Qt::Key key;
        int dx;
        int dy;
    } arrows[] = {{Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
    for (const auto& [key, dx, dy] : arrows) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        const QPoint before = place();
        PressKey(key);
        guitest::Settle(300);
        const QPoint moved = place() - before;
        EXPECT_EQ(moved.x() > 0, dx > 0);
        EXPECT_EQ(moved.x() < 0, dx < 0);
        EXPECT_EQ(moved.y() > 0, dy > 0);
        EXPECT_EQ(moved.y() < 0, dy < 0);
    }

    // Cut takes the selection away; Paste brings it back.
    const int texts = doc.ListOf<CFormText>().GetCount();
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(doc.ListOf<CFormText>().GetCount(), 0);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(doc.ListOf<CFormText>().GetCount(), texts);

    // Print hands the design to the printer.
    RecordingPrinter printer;
    platform::PagePrinter* const realPrinter = App().m_Printer;
    App().m_Printer = &printer;
    PressKey(Qt::Key_P, Qt::ControlModifier);
    App().m_Printer = realPrinter;
    EXPECT_EQ(printer.titles, std::vector<std::string>{"BusinessCard.dtd"});

    // Save, close, and Open brings the job back with the moves kept.
    const QPoint saved = place();
    PressKey(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.empty(); }));
    guitest::AnswerFileDialog(ExampleJob());
    QTest::keyClick(&Window(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    CDravikDoc& opened = *Document();
    EXPECT_EQ(QPoint(ResolveValueUnitDots(opened, opened.ListOf<CFormText>().GetHead()->x),
                     ResolveValueUnitDots(opened, opened.ListOf<CFormText>().GetHead()->y)),
              saved);
    ExpectSavedDocumentReopensAsMade();
}

// Counts the paints a widget receives.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// F2 and F5 do what the menus that name them do: F2 ties the selected
// text to the box it lies in, F5 starts picking its place in that box.
TEST_F(CommandScenarioTest, F2TiesTheSelectedTextAndF5PicksItsPlace)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    CFormDataBox* box = doc.ListOf<CFormDataBox>().GetHead();
    ASSERT_TRUE(box);
    const RECT& shown = box->displayRect;
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {},
                      guitest::ViewPixels(*View(), shown.left, shown.top, shown.right, shown.bottom).center());
    guitest::Settle(100);
    ASSERT_EQ(View()->selectedObject, box);
    ASSERT_EQ(box->frameKind, 0);

    PressKey(Qt::Key_F2);
    guitest::Settle(100);
    EXPECT_NE(box->frameKind, 0) << "tied to the box it lies in";

    PressKey(Qt::Key_F5);
    guitest::Settle(100);
    EXPECT_EQ(View()->editMode, EditMode::PickingPosition);
    PressKey(Qt::Key_Escape);
    guitest::Settle(100);
    ExpectSavedDocumentReopensAsMade();
}

// The keys the view's context menu names: F8 fits the page to the window,
// F10 draws the whole view again.
TEST_F(CommandScenarioTest, F8FitsThePageAndF10RedrawsTheView)
{
    ASSERT_TRUE(StartWithExampleJob());
    CDravikView& view = *View();
    // 300% from the view's context menu.
    Host().RunUserAction([&] { Frame().SendMessage(WM_COMMAND, ID_ZOOM_300, 0); });
    guitest::Settle(100);
    ASSERT_NE(view.zoomScroll.zoomStep, ViewZoomScroll::kZoomFitPage);
    const QSize canvas = ViewWidget()->CanvasSize();
    ASSERT_GT(view.zoomScroll.ZoomedPageSize(view.screenDpi).cx, canvas.width());

    PressKey(Qt::Key_F8);
    guitest::Settle(100);
    EXPECT_EQ(view.zoomScroll.zoomStep, ViewZoomScroll::kZoomFitPage);
    const SIZE page = view.zoomScroll.ZoomedPageSize(view.screenDpi);
    EXPECT_LE(page.cx, canvas.width());
    EXPECT_LE(page.cy, canvas.height());

    guitest::Settle(100);
    PaintCounter counter;
    ViewWidget()->installEventFilter(&counter);
    guitest::Settle(100);
    ASSERT_EQ(counter.paints, 0);
    PressKey(Qt::Key_F10);
    guitest::Settle(100);
    ViewWidget()->removeEventFilter(&counter);
    EXPECT_GT(counter.paints, 0);
}

}  // namespace
