// The pointer and keys on a real X display: the program's main window on
// the xcb platform over an X server of the test's own, driven by input the
// server delivers (XTest), with the moves and rests of a person's hand
// between the clicks. Runs as the ctest entry gui_x_pointer
// (TORVANIS_GUI_X=1); elsewhere it is skipped.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "view/ViewTools.h"
#include "view/CDravikView.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "colours/ui/CFOColorDialog.h"
#include "media/ui/CDataGlyphPage.h"
#include "gui/DialogWidget.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"
#include "xserver/XDisplay.h"

namespace {

using guitest::XInput;

class XPointerScenario : public guitest::CommandScenarioTest {
protected:
    // The example job opened in the window on the X display, the pointer
    // away from the page.
    bool StartOnX()
    {
        if (!guitest::XDisplayWanted())
            return false;
        recordCount_ = 10;
        if (!guitest::OnXDisplay()) {
            ADD_FAILURE() << "the X server or its window manager did not start";
            return false;
        }
        if (!StartWithExampleJob() || !QTest::qWaitForWindowExposed(&Window()))
            return false;
        WatchForUnansweredWindows();
        Window().activateWindow();
        return guitest::SettleUntil([&] { return ViewWidget() && ViewWidget()->isVisible(); });
    }

    // A modal window the test does not answer holds the test's wait inside
    // its own loop for ever: after a while the test fails, naming it, and
    // ends it.
    void WatchForUnansweredWindows()
    {
        QObject::connect(&watch_, &QTimer::timeout, &watch_, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != watched_) {
                watched_ = modal;
                standing_.restart();
            } else if (modal && standing_.elapsed() > kUnansweredMs) {
                ADD_FAILURE() << "\"" << modal->objectName().toStdString() << "\" (" << modal->windowTitle().toStdString()
                              << ") stood unanswered for " << kUnansweredMs / 1000 << " s";
                guitest::CloseOpenUi();
                watched_ = nullptr;
            }
        });
        standing_.start();
        watch_.start(500);
    }

    // The data box that shows the record's name: the highest box of text.
    CFormDataBox* NameBox()
    {
        CFormDataBox* top = nullptr;
        CDravikDoc* doc = Document();
        if (!doc)
            return nullptr;
        for (CFormDataBox* box : doc->ListOf<CFormDataBox>().Objects()) {
            if (!box->IsBarcode() && (!top || box->displayRect.top < top->displayRect.top))
                top = box;
        }
        return top;
    }

    QPoint Shown(const RECT& r) { return guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center(); }
    // A place on the card where nothing lies: right of the name, above the symbol.
    QPoint EmptyPlace()
    {
        const CDravikDoc& doc = *Document();
        const QRect page = guitest::ViewPixels(*View(), 0, 0, doc.PageWidthDots, doc.PageHeightDots);
        return page.topLeft() + QPoint(page.width() * 85 / 100, page.height() * 40 / 100);
    }

    void MoveAndRest(QPoint point, int restMilliseconds)
    {
        XInput::MoveTo(*ViewWidget(), point);
        guitest::LetTimePass(restMilliseconds);
    }

    // A left click on an empty place drops the selection, as a user starts.
    bool ClickEmptyPlace()
    {
        MoveAndRest(EmptyPlace(), 50);
        XInput::Click();
        return guitest::SettleUntil([&] { return View()->selectedObject == nullptr; });
    }

    // The pointer moves onto the name, rests there, and clicks: the name is selected.
    bool RestAndClickSelectsName(int restMilliseconds)
    {
        CFormDataBox* name = NameBox();
        if (!name)
            return false;
        MoveAndRest(Shown(name->displayRect), restMilliseconds);
        XInput::Click();
        return guitest::SettleUntil([&] { return View()->selectedObject == name; });
    }

    // A click through the server on the ribbon's tab `caption`.
    bool ClickRibbonTab(const QString& caption)
    {
        auto* tabs = qobject_cast<QTabWidget*>(Window().menuWidget());
        if (!tabs)
            return false;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i).remove(QLatin1Char('&')) != caption)
                continue;
            XInput::MoveTo(*tabs->tabBar(), tabs->tabBar()->tabRect(i).center());
            XInput::Click();
            return guitest::SettleUntil([tabs, i] { return tabs->currentIndex() == i; });
        }
        return false;
    }

    // A click through the server on the ribbon's button of command `id`.
    bool ClickRibbonButton(UINT id)
    {
        QAbstractButton* button = Window().RibbonButton(id);
        if (!button || !guitest::SettleUntil([button] { return button->isVisible() && button->isEnabled(); }))
            return false;
        XInput::MoveTo(*button, button->rect().center());
        guitest::LetTimePass(100);
        XInput::Click();
        return true;
    }

private:
    static constexpr int kUnansweredMs = 30000;
    QTimer watch_;
    QPointer<QWidget> watched_;
    QElapsedTimer standing_;
};

TEST_F(XPointerScenario, AClickAfterAnyRestSelectsWhatIsUnderThePointer)
{
    if (!StartOnX())
        GTEST_SKIP() << "not on the X display (TORVANIS_GUI_X)";
    for (const int rest : {0, 300, 1000, 2000}) {
        ASSERT_TRUE(ClickEmptyPlace()) << "rest " << rest;
        EXPECT_TRUE(RestAndClickSelectsName(rest)) << "after a rest of " << rest << " ms";
    }
}

TEST_F(XPointerScenario, AClickAfterATabChangeAndARecordStepSelects)
{
    if (!StartOnX())
        GTEST_SKIP() << "not on the X display (TORVANIS_GUI_X)";
    EXPECT_TRUE(RestAndClickSelectsName(1100)) << "the first click after opening the job";
    ASSERT_TRUE(ClickRibbonTab(QStringLiteral("Data")));
    ASSERT_TRUE(ClickEmptyPlace());
    EXPECT_TRUE(RestAndClickSelectsName(1100)) << "the first click after the tab changed";
    ASSERT_TRUE(ClickRibbonButton(ID_INSERT_DATAFORWARD));
    QLineEdit* position = Window().RibbonEdit(ID_DATA_POSITION);
    ASSERT_TRUE(position);
    ASSERT_TRUE(guitest::SettleUntil([position] { return position->text() == QStringLiteral("2"); }));
    EXPECT_TRUE(RestAndClickSelectsName(1100)) << "the first click after the record step";
}

TEST_F(XPointerScenario, ADragAfterARestMovesTheObject)
{
    if (!StartOnX())
        GTEST_SKIP() << "not on the X display (TORVANIS_GUI_X)";
    ASSERT_TRUE(ClickEmptyPlace());
    CFormDataBox* name = NameBox();
    ASSERT_TRUE(name);
    const RECT before = name->displayRect;
    const QPoint from = Shown(before);
    MoveAndRest(from, 1000);
    XInput::Click();
    ASSERT_TRUE(guitest::SettleUntil([&] { return View()->selectedObject == name; })) << "a click selects the name";
    MoveAndRest(from, 1000);
    XInput::Press();
    for (int step = 1; step <= 4; ++step) {
        XInput::MoveTo(*ViewWidget(), from + QPoint(0, 12 * step));
        guitest::LetTimePass(20);
    }
    XInput::Release();
    ASSERT_TRUE(guitest::SettleUntil([&] { return name->displayRect.top > before.top; }))
        << "the name moves down with the pointer";
    EXPECT_EQ(View()->selectedObject, name);
}

TEST_F(XPointerScenario, ARightClickSelectsWhatIsUnderItAndItsMenuDeletesIt)
{
    if (!StartOnX())
        GTEST_SKIP() << "not on the X display (TORVANIS_GUI_X)";
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(ClickEmptyPlace());
    CFormDataBox* name = NameBox();
    ASSERT_TRUE(name);
    const int boxes = Document()->ListOf<CFormDataBox>().GetCount();
    bool selectedAtMenu = false;
    guitest::WhenShown(QStringLiteral("context-menu"), [&](QWidget& w) {
        selectedAtMenu = View()->selectedObject == name;
        auto* menu = qobject_cast<QMenu*>(&w);
        QAction* remove = nullptr;
        for (QAction* action : menu ? menu->actions() : QList<QAction*>{})
            if (action->text().section(QLatin1Char('\t'), 0, 0) == QStringLiteral("Delete"))
                remove = action;
        if (!remove) {
            ADD_FAILURE() << "the context menu has no Delete: nothing was selected";
            if (menu)
                menu->close();
            return;
        }
        XInput::MoveTo(*menu, menu->actionGeometry(remove).center());
        guitest::LetTimePass(200);
        XInput::Click();
    });
    MoveAndRest(Shown(name->displayRect), 500);
    XInput::Click(3);
    ASSERT_TRUE(guitest::SettleUntil([&] { return Document()->ListOf<CFormDataBox>().GetCount() == boxes - 1; }))
        << "the menu's Delete removes the name";
    EXPECT_TRUE(selectedAtMenu) << "the right click selected the name before its menu showed";
}

// A box's button under the pointer: the pointer moves onto it and rests.
QAbstractButton* PointAtBoxButton(QWidget& box, const QString& caption)
{
    for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == caption) {
            XInput::MoveTo(*button, button->rect().center());
            guitest::LetTimePass(150);
            return button;
        }
    }
    ADD_FAILURE() << "the box has no button " << caption.toStdString();
    return nullptr;
}

// A box's button clicked through the server: pressed, let go a moment
// later, and the hand moves on, as a person answers the box.
void ClickBoxButton(QWidget& box, const QString& caption)
{
    QAbstractButton* button = PointAtBoxButton(box, caption);
    if (!button)
        return;
    XInput::Press();
    guitest::LetTimePass(120);
    XInput::Release();
    guitest::LetTimePass(80);
    XInput::MoveTo(*button, button->rect().center() + QPoint(3, 2));
}

// Insert Barcode's menu opened by a click on its arrow and `item` clicked
// in it, through the server.
bool ChooseSymbology(gui::MainWindow& window, const QString& item)
{
    auto* button = qobject_cast<QToolButton*>(window.RibbonButton(ID_INSERT_BARCODE));
    if (!button || !button->menu() || !guitest::SettleUntil([button] { return button->isVisible(); }))
        return false;
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    option.toolButtonStyle = button->toolButtonStyle();
    const QRect arrow = button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button);
    XInput::MoveTo(*button, arrow.isEmpty() ? QPoint(button->width() - 4, button->height() / 2) : arrow.center());
    guitest::LetTimePass(100);
    // The menu runs a loop of its own: the click on its item comes from a
    // timer that fires inside it.
    QMenu& menu = *button->menu();
    bool chosen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        QAction* action = menu.isVisible() ? guitest::MenuAction(menu, item) : nullptr;
        if (!action)
            return;
        poll.stop();
        XInput::MoveTo(menu, menu.actionGeometry(action).center());
        guitest::LetTimePass(150);
        chosen = true;
        XInput::Click();
    });
    poll.start(10);
    XInput::Click();
    return guitest::SettleUntil([&] { return chosen; });
}

// The barcode tool's tip answered by a click on OK (and its check box
// ticked first, or not): the click that answers the box places nothing, and
// the next click on the card places the barcode there.
TEST_F(XPointerScenario, ATipAnsweredByAClickPlacesNothingAndTheNextClickPlaces)
{
    if (!StartOnX())
        GTEST_SKIP() << "not on the X display (TORVANIS_GUI_X)";
    ASSERT_TRUE(ClickRibbonTab(QStringLiteral("Format Text")));
    enum class Answer { Click, SlowClick, TickAndClick };
    struct TipRoute {
        bool byMenu;  // Insert Barcode's menu, or its button
        Answer answer;
    };
    // The tip hidden by its check box comes last: no tip shows after it.
    const TipRoute routes[] = {{false, Answer::Click}, {true, Answer::Click}, {false, Answer::SlowClick},
                               {true, Answer::TickAndClick}};
    int placed = 0;
    for (const TipRoute route : routes) {
        SCOPED_TRACE(std::string(route.byMenu ? "by the menu" : "by the button") + ", answer "
                     + std::to_string(static_cast<int>(route.answer)));
        ASSERT_TRUE(ClickEmptyPlace());
        CDravikDoc& doc = *Document();
        const int texts = doc.ListOf<CFormText>().GetCount();
        bool tipShown = false;
        bool answered = false;
        guitest::WhenShown(QStringLiteral("message-box"), [&](QWidget& box) {
            tipShown = box.windowTitle() == QStringLiteral("Inserted Object Tip");
            if (route.answer == Answer::SlowClick) {
                // A slow reader: the pointer rests on OK past the box's own
                // time before the click.
                if (PointAtBoxButton(box, QStringLiteral("OK")))
                    QTimer::singleShot(4500, [&answered] {
                        XInput::Click();
                        answered = true;
                    });
                return;
            }
            if (route.answer == Answer::TickAndClick) {
                if (auto* check = box.findChild<QAbstractButton*>(); check && check->isCheckable())
                    ClickBoxButton(box, check->text().remove(QLatin1Char('&')));
            }
            ClickBoxButton(box, QStringLiteral("OK"));
            answered = true;
        });
        ASSERT_TRUE(route.byMenu ? ChooseSymbology(Window(), QStringLiteral("QRCode")) : ClickRibbonButton(ID_INSERT_BARCODE));
        ASSERT_TRUE(guitest::WaitUntil(
            [&] { return answered && tipShown && QApplication::activeModalWidget() == nullptr; }, 10000))
            << "the tip shows and closes";
        MoveAndRest(EmptyPlace() - QPoint(20, 40), 600);
        EXPECT_EQ(doc.ListOf<CFormText>().GetCount(), texts) << "the click on OK placed a barcode";
        EXPECT_EQ(View()->toolMode, ViewTools::kToolBarcode) << "the tool stays armed after the tip";
        // Each barcode beside the last, away from the empty place.
        const QPoint at = EmptyPlace() + QPoint(-30 * placed++, 40);
        MoveAndRest(at, 300);
        XInput::Click();
        ASSERT_TRUE(guitest::SettleUntil([&] { return doc.ListOf<CFormText>().GetCount() == texts + 1; }))
            << "the click on the card places the barcode";
        const RECT r = doc.ListOf<CFormText>().GetTail()->displayRect;
        EXPECT_LE((guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).topLeft() - at).manhattanLength(), 12)
            << "placed where the user clicked";
        XInput::Key("Escape");
        guitest::Settle(200);
        // The barcode's properties are kept as offered.
        if (QWidget* open = QApplication::activeModalWidget())
            ClickBoxButton(*open, QStringLiteral("OK"));
        guitest::Settle(200);
    }
}

// The button releases a widget has seen.
class XPointerReleases : public QObject {
public:
    explicit XPointerReleases(QWidget& widget) { widget.installEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// A fast typist: the keys come at once after the click that places a QR
// Code, with no pause for its editor to show. They land in the code's
// editor, and Escape ends the edit and opens the code's 2-D barcode page.
// The keys wait only for the click to reach the program: the window manager
// holds a press on a window it may focus and sends it on a moment later, so
// keys sent the same instant can overtake it, as no hand could.
TEST_F(XPointerScenario, KeysTypedAtOnceAfterPlacingABarcodeGoIntoIt)
{
    if (!StartOnX())
        GTEST_SKIP() << "not on the X display (TORVANIS_GUI_X)";
    ASSERT_TRUE(ClickRibbonTab(QStringLiteral("Format Text")));
    ASSERT_TRUE(ClickEmptyPlace());
    CDravikDoc& doc = *Document();
    const int texts = doc.ListOf<CFormText>().GetCount();
    bool tipAnswered = false;
    guitest::WhenShown(QStringLiteral("message-box"), [&](QWidget& box) {
        ClickBoxButton(box, QStringLiteral("OK"));
        tipAnswered = true;
    });
    ASSERT_TRUE(ChooseSymbology(Window(), QStringLiteral("QRCode")));
    ASSERT_TRUE(guitest::WaitUntil([&] { return tipAnswered && QApplication::activeModalWidget() == nullptr; }, 10000))
        << "the tip shows and closes";
    // The page opens from the Escape's handler and holds its own loop: it
    // is answered from a timer, as a user answers it.
    bool pageShown = false;
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CDataGlyphPage::IDD), [&](QWidget& page) {
        pageShown = true;
        ClickBoxButton(page, QStringLiteral("OK"));
    });
    MoveAndRest(EmptyPlace() + QPoint(0, 40), 300);
    const XPointerReleases releases(*ViewWidget());
    XInput::Click();
    ASSERT_TRUE(guitest::SettleUntil([&] { return releases.Count() > 0; })) << "the click reaches the form";
    for (const char* key : {"x", "4", "2", "Escape"})
        XInput::Key(key);
    ASSERT_TRUE(guitest::WaitUntil([&] { return pageShown && QApplication::activeModalWidget() == nullptr; }, 10000))
        << "Escape opens the 2-D barcode page";
    ASSERT_EQ(doc.ListOf<CFormText>().GetCount(), texts + 1) << "the click places the code";
    QString typed;
    for (const text_data_record& run : doc.ListOf<CFormText>().GetTail()->runs)
        typed += QString::fromStdU16String(run.text);
    EXPECT_EQ(typed.toStdString(), "x42") << "the keys typed at once after the click";
    EXPECT_FALSE(View()->editingInPlace) << "Escape ends the edit";
}

// Create PDF from the ribbon after a few record steps: the first click on
// the card afterwards selects, and the record box shows the card's record.
TEST_F(XPointerScenario, AClickAfterCreatePdfSelects)
{
    if (!StartOnX())
        GTEST_SKIP() << "not on the X display (TORVANIS_GUI_X)";
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(ClickRibbonTab(QStringLiteral("Data")));
    for (int step = 0; step < 3; ++step)
        ASSERT_TRUE(ClickRibbonButton(ID_INSERT_DATAFORWARD));
    QLineEdit* position = Window().RibbonEdit(ID_DATA_POSITION);
    ASSERT_TRUE(position);
    ASSERT_TRUE(guitest::SettleUntil([position] { return position->text() == QStringLiteral("4"); }));
    ASSERT_TRUE(ClickRibbonTab(QStringLiteral("Home")));
    guitest::AnswerFileDialog(Root() / "after-create.pdf");
    ASSERT_TRUE(ClickRibbonButton(ID_CREATE_PDF));
    ASSERT_TRUE(guitest::WaitLong([&] { return !answers.Texts().filter("written successfully").isEmpty(); }))
        << answers.Texts().join("\n").toStdString();
    guitest::Settle(200);
    EXPECT_EQ(position->text(), QString::number(Frame().m_Workspace.m_DataRun.currentRecord + 1))
        << "the record box shows another record than the card";
    EXPECT_TRUE(RestAndClickSelectsName(1100)) << "the first click after Create PDF";
}

// The colour dialog's eyedropper through the server: a click on "Select",
// the pointer over the palette's grey cell picks its colour, and the next
// click ends the picking.
TEST_F(XPointerScenario, TheEyedropperPicksWhatThePointerPassesOverUntilTheNextClick)
{
    if (!StartOnX())
        GTEST_SKIP() << "not on the X display (TORVANIS_GUI_X)";
    using D = CFOColorDialog;
    bool shown = false, grabbed = false, released = false;
    QString grey, afterClick;
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(D::IDD), [&](QWidget& w) {
        shown = true;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        auto* widget = dynamic_cast<gui::DialogWidget*>(&w);
        auto* dialog = widget ? dynamic_cast<D*>(widget->Panel().Dialog()) : nullptr;
        QWidget* picker = guitest::Child(w, guitest::ControlName(D::kPicker));
        QWidget* palette = guitest::Child(w, guitest::ControlName(D::kPaletteFrame));
        ASSERT_TRUE(dialog && picker && palette);
        const auto rgb = [&] {
            QString shown;
            for (const UINT id : {D::kRed, D::kGreen, D::kBlue})
                if (auto* field = guitest::ChildAs<QLineEdit>(w, guitest::ControlName(id)))
                    shown += field->text() + QLatin1Char(' ');
            return shown.trimmed();
        };
        const auto moveOverCell = [&](int index) {
            const RECT b = dialog->PaletteWindow().Palette().Cells()[static_cast<size_t>(index)].Bounds();
            XInput::MoveTo(*palette, QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
            guitest::LetTimePass(100);
        };
        XInput::MoveTo(*picker, picker->rect().center());
        guitest::LetTimePass(100);
        XInput::Click();
        grabbed = guitest::SettleUntil([&] { return QWidget::mouseGrabber() == &w; });
        moveOverCell(135);  // grey 135
        guitest::SettleUntil([&] { return rgb() == QStringLiteral("135 135 135"); });
        grey = rgb();
        XInput::Click();
        released = guitest::SettleUntil([&] { return QWidget::mouseGrabber() == nullptr; });
        moveOverCell(143);  // black
        afterClick = rgb();
        guitest::ClickOn(w, guitest::ControlName(IDCANCEL));
    });
    Host().RunUserAction([&] { Frame().SendMessage(WM_COMMAND, ID_COLORFILL_5TH_OTHER, 0); });
    ASSERT_TRUE(guitest::SettleUntil([&] { return shown; })) << "Other... opens the colour dialog";
    EXPECT_TRUE(grabbed) << "a click on Select takes the mouse";
    EXPECT_EQ(grey.toStdString(), "135 135 135");
    EXPECT_TRUE(released) << "the next click lets the mouse go";
    EXPECT_EQ(afterClick, grey) << "after it the pointer picks nothing";
}

}  // namespace
