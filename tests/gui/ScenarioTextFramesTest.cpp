// Texts put on the example card by a click and by a drag, plain, in lines,
// as fields, bold and turned: the frame the view draws around each holds
// the text's ink to within a dot, and a handle resize leaves the Width box
// open with the new width.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "GuiBuildFile.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "ScenarioRepaint.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "data/ui/CFieldList.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/RichTextEditWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::Settle;
using guitest::SettleUntil;

// The dark pixels' bounding box within `area`; empty when there are none.
QRect InkBounds(const QImage& shown, const QRect& area)
{
    const QRect inside = area.intersected(shown.rect());
    int left = inside.right() + 1, right = inside.left() - 1, top = inside.bottom() + 1, bottom = inside.top() - 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(shown.pixel(x, y)) < 80) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < left ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

class TextFramesScenario : public guitest::RepaintScenarioTest {
protected:
    TextFramesScenario() { recordCount_ = 20; }

    // The example job with its card emptied.
    bool StartOnEmptyCard()
    {
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        if (!StartWithExampleJob())
            return false;
        EmptyCard();
        return Document()->ListOf<CFormText>().GetCount() == 0 && Document()->ListOf<CFormDataBox>().GetCount() == 0;
    }
    void EmptyCard()
    {
        PressKey(Qt::Key_Escape);
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        Settle(100);
    }
    QPoint At(int x, int y) { return guitest::ViewPixels(*View(), x, y, x + 1, y + 1).topLeft(); }

    // A press and release at `from`, or a drag from it across a stretch.
    void PlaceAt(const QPoint& from, bool drag)
    {
        const QPoint to = drag ? from + QPoint(220, 50) : from;
        QTest::mousePress(ViewWidget(), Qt::LeftButton, {}, from);
        if (drag)
            QTest::mouseMove(ViewWidget(), to);
        QTest::mouseRelease(ViewWidget(), Qt::LeftButton, {}, to);
        Settle();
    }
    RichTextEditWidget* Editor() { return ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor"); }

    // The text tool at `from`; `lines` typed, each after the first on a new line.
    void TypeText(const QPoint& from, bool drag, const QStringList& lines)
    {
        ASSERT_TRUE(PressRibbon(ID_TEXTDRAW));
        PlaceAt(from, drag);
        RichTextEditWidget* editor = Editor();
        ASSERT_TRUE(editor && editor->isVisible());
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(editor, Qt::Key_Return);
            QTest::keyClicks(editor, lines[i]);
        }
        QTest::keyClick(editor, Qt::Key_Escape);
        Settle(100);
    }

    // Data, Field Selection chooses `field`, placed at `from`.
    void PlaceField(const QString& field, const QPoint& from, bool drag)
    {
        bool chosen = false;
        guitest::WhenShown(QString("dialog-%1").arg(CFieldList::IDD), [&](QWidget& dialog) {
            Settle();
            auto* list = guitest::ChildAs<QTreeWidget>(dialog, guitest::ControlName(CFieldList::kList));
            for (int i = 0; list && i < list->topLevelItemCount() && !chosen; ++i) {
                QTreeWidgetItem* row = list->topLevelItem(i);
                if (row->text(0) == field) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
                    chosen = true;
                }
            }
            Settle();
            guitest::ClickOn(dialog, guitest::ControlName(chosen ? IDOK : IDCANCEL));
        });
        ASSERT_TRUE(PressRibbon(ID_FIELD_SELECTION));
        ASSERT_TRUE(SettleUntil([&] { return chosen; })) << field.toStdString();
        Settle(100);
        PlaceAt(from, drag);
        if (RichTextEditWidget* editor = Editor(); editor && editor->isVisible())
            QTest::keyClick(editor, Qt::Key_Escape);
        Settle(100);
    }

    // The one text or field on the card.
    CFormText* Placed()
    {
        CDravikDoc& doc = *Document();
        if (doc.ListOf<CFormText>().GetCount() + doc.ListOf<CFormDataBox>().GetCount() != 1)
            return nullptr;
        return doc.ListOf<CFormText>().GetCount() == 1 ? doc.ListOf<CFormText>().GetHead() : static_cast<CFormText*>(doc.ListOf<CFormDataBox>().GetHead());
    }
    void Select(const CFormText& text)
    {
        const RECT r = text.displayRect;
        Click(guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center());
    }
    void Deselect()
    {
        PressKey(Qt::Key_Escape);
        if (View()->selectedObject)
            Click(At(20, 20));
        Settle(60);
    }
};

TEST_F(TextFramesScenario, EachPlacedTextsFrameHoldsItsInk)
{
    ASSERT_TRUE(StartOnEmptyCard());
    guitest::MessageBoxAnswers answers;
    struct Case {
        const char* name;
        std::function<void(const QPoint& from, bool drag)> make;
    };
    const Case cases[] = {
        {"one line", [this](const QPoint& from, bool drag) { TypeText(from, drag, {"Mary Jones"}); }},
        {"several lines",
         [this](const QPoint& from, bool drag) {
             TypeText(from, drag, {"Torvanis Print Shop", "1 Press Lane", "Springfield, IL 62701"});
         }},
        {"field", [this](const QPoint& from, bool drag) { PlaceField("TITLE", from, drag); }},
        {"long field", [this](const QPoint& from, bool drag) { PlaceField("EMAIL", from, drag); }},
        {"bold",
         [this](const QPoint& from, bool drag) {
             TypeText(from, drag, {"Mary Jones"});
             if (CFormText* text = Placed()) {
                 Select(*text);
                 // Bold shows checked for a bold text; the ribbon keeps the last choice.
                 for (int i = 0; i < 2 && !Window().RibbonButton(ID_BOLD)->isChecked(); ++i)
                     ASSERT_TRUE(PressRibbon(ID_BOLD));
                 ASSERT_TRUE(Window().RibbonButton(ID_BOLD)->isChecked());
                 Settle(60);
             }
         }},
        {"turned a quarter",
         [this](const QPoint& from, bool drag) {
             TypeText(from, drag, {"Mary Jones"});
             if (CFormText* text = Placed()) {
                 Select(*text);
                 Command(ID_ROTATE_90);
                 Settle(60);
             }
         }},
    };
    for (const Case& c : cases) {
        for (const bool drag : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (drag ? ", dragged" : ", clicked"));
            c.make(At(150, 150), drag);
            CFormText* text = Placed();
            ASSERT_TRUE(text) << Document()->ListOf<CFormText>().GetCount() << " texts, " << Document()->ListOf<CFormDataBox>().GetCount()
                              << " fields";
            Deselect();
            const RECT r = text->displayRect;
            const QRect frame = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
            const QImage shown = GrabView();
            // A dot on the screen, and the pixel each edge rounds to.
            const QRect dot = guitest::ViewPixels(*View(), 0, 0, 1, 1);
            const int slack = std::max(1, dot.width()) + 1;
            const QRect page = guitest::ViewPixels(*View(), 0, 0, Document()->PageWidthDots, Document()->PageHeightDots);
            const QRect ink = InkBounds(shown, page.adjusted(4, 4, -4, -4));
            ASSERT_FALSE(ink.isNull()) << "the text shows";
            const QRect held = frame.adjusted(-slack, -slack, slack, slack);
            if (!held.contains(ink))
                shown.save(guitest::BuildFile(QStringLiteral("scenario-text-frame-%1-%2.png").arg(c.name).arg(drag)));
            EXPECT_TRUE(held.contains(ink)) << "ink " << ink.left() << "," << ink.top() << " " << ink.right() << ","
                                            << ink.bottom() << " frame " << frame.left() << "," << frame.top() << " "
                                            << frame.right() << "," << frame.bottom();
            // Nor is the frame much larger than its words: its sides keep off
            // the ink by no more than a line's room above the capitals.
            const int loose = static_cast<int>(std::lround(24.0 * page.width() / Document()->PageWidthDots)) + slack;
            EXPECT_LE(ink.left() - frame.left(), loose);
            EXPECT_LE(ink.top() - frame.top(), loose);
            EXPECT_LE(frame.right() - ink.right(), loose);
            EXPECT_LE(frame.bottom() - ink.bottom(), loose);
            EmptyCard();
        }
    }
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join(" | ").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

// A title field placed near the card's right edge, by a click and by a
// drag: the run reports it cut for the records whose words pass the edge on
// the card, and for no other.
TEST_F(TextFramesScenario, ARunReportsATextCutOnlyWhereItsInkPassesThePage)
{
    // No reopen check: each placement starts again on the example job and
    // is closed unsaved once its run is read.
    for (const bool drag : {false, true}) {
        SCOPED_TRACE(drag ? "dragged" : "clicked");
        ASSERT_TRUE(StartOnEmptyCard());
        guitest::MessageBoxAnswers answers;
        const int width = Document()->PageWidthDots;
        PlaceField("TITLE", At(width - 420, 300), drag);
        CFormText* text = Placed();
        ASSERT_TRUE(text);
        Deselect();
        Command(guitest::kZoom100);
        Settle(100);
        // Each record's title as the card shows it, and whether its ink
        // reaches past the page's right edge.
        QStringList cut;
        for (int record = 1; record <= recordCount_; ++record) {
            QLineEdit* position = Window().RibbonEdit(ID_DATA_POSITION);
            position->setFocus();
            position->selectAll();
            QTest::keyClicks(position, QString::number(record));
            QTest::keyClick(position, Qt::Key_Return);
            ASSERT_TRUE(SettleUntil([&] { return Frame().m_Workspace.m_DataRun.currentRecord + 1 == record; }));
            Settle(60);
            const RECT r = text->displayRect;
            const QRect page = guitest::ViewPixels(*View(), 0, 0, width, Document()->PageHeightDots);
            const QRect row = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
            const QImage shown = GrabView();
            const QRect ink = InkBounds(shown, QRect(QPoint(row.left() - 4, row.top()), QPoint(shown.width() - 1, row.bottom())));
            ASSERT_FALSE(ink.isNull()) << record;
            if (ink.right() > page.right())
                cut << RecordFields(record)[1];
        }
        ASSERT_FALSE(cut.isEmpty()) << "no title passes the edge";
        ASSERT_LT(cut.size(), recordCount_) << "every title passes the edge";
        std::filesystem::remove(UserFolder() / "Kestrix-MiravelMax.err");
        ASSERT_TRUE(CreatePdfFromRibbon(Root() / "titles.pdf"));
        std::ifstream log(UserFolder() / "Kestrix-MiravelMax.err");
        const QString errors = QString::fromStdString(
            std::string((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>()));
        QStringList reported;
        for (const QString& line : errors.split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("runs past the edge")))
                reported << line;
        EXPECT_EQ(reported.size(), cut.size()) << errors.toStdString();
        for (const QString& title : cut)
            EXPECT_EQ(reported.filter(title).size(), cut.count(title)) << title.toStdString();
        CloseProgram();
    }
}

TEST_F(TextFramesScenario, AHandleResizeLeavesTheWidthBoxOpenWithTheNewWidth)
{
    ASSERT_TRUE(StartOnEmptyCard());
    guitest::MessageBoxAnswers answers;
    TypeText(At(150, 150), false, {"Torvanis Print Shop"});
    CFormText* text = Placed();
    ASSERT_TRUE(text);
    Select(*text);
    QLineEdit* width = Window().RibbonEdit(ID_FORMAT_WIDTH);
    ASSERT_TRUE(width);
    const QString before = width->text();
    const RECT r = text->displayRect;
    const QRect frame = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
    // The right side's middle handle, dragged out.
    Drag(QPoint(frame.right(), frame.center().y()), QPoint(frame.right() + 60, frame.center().y()));
    ASSERT_EQ(View()->selectedObject, text);
    const RECT resized = text->displayRect;
    ASSERT_GT(resized.right - resized.left, r.right - r.left) << "the handle widened the text";
    Settle(100);
    EXPECT_TRUE(width->isEnabled()) << "the Width box greys out";
    EXPECT_NE(width->text(), before);
    const double inches = (resized.right - resized.left) / 300.0;
    EXPECT_NEAR(width->text().remove('"').toDouble(), inches, 0.02) << width->text().toStdString();
    // A width typed there sets the text's column.
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("2"));
    QTest::keyClick(width, Qt::Key_Return);
    Settle(100);
    EXPECT_NEAR(text->displayRect.right - text->displayRect.left, 600, 2);
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join(" | ").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
