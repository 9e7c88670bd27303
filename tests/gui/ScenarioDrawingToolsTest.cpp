// The drawing tools on the ribbon: each button arms its tool, the object it
// draws lands where the mouse put it, and dragging an object of any kind
// leaves nothing of it behind on the screen.

#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "ScenarioProperties.h"
#include "ScenarioChecks.h"
#include "ScenarioRepaint.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "view/CDravikView.h"
#include "app/FrameCommandIds.h"
#include "view/ViewCommandIds.h"

namespace {

using ScenarioDrawingTools = guitest::RepaintScenarioTest;

TEST_F(ScenarioDrawingTools, EachToolButtonOnTheRibbonArmsItsTool)
{
    // No reopen check: the tools are armed, never used; nothing is made to be kept.
    recordCount_ = 20;
    ASSERT_TRUE(StartProgram({ExampleJob()}));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    struct Tool {
        UINT id;
        int mode;
    };
    // The modes are written out because they don't follow the table's index: the text tool is
    // entry 4 but mode 5.
    const Tool tools[] = {{ID_LINEDRAW, 0}, {ID_BOXDRAW, 1}, {ID_CIRCLEDRAW, 2}, {ID_PATHDRAW, 3}, {ID_TEXTDRAW, 5}};
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.id);
        ASSERT_TRUE(PressRibbon(tool.id)) << "the tool's button is on the ribbon";
        EXPECT_EQ(View()->toolMode, tool.mode);
        EXPECT_EQ(View()->editMode, EditMode::ToolArmed) << "the tool waits for its press";
        // Going back to selection after each tool means that the next one is armed from the same
        // state, not switched to from an armed tool.
        ASSERT_TRUE(PressRibbon(ID_DRAWING_SELECT));
        EXPECT_EQ(View()->editMode, EditMode::Selection) << "Select object returns to selecting";
    }
    // A second press of a toggling tool returns to selection; the text tool stays.
    ASSERT_TRUE(PressRibbon(ID_LINEDRAW));
    ASSERT_TRUE(PressRibbon(ID_LINEDRAW));
    EXPECT_EQ(View()->editMode, EditMode::Selection);
    ASSERT_TRUE(PressRibbon(ID_TEXTDRAW));
    ASSERT_TRUE(PressRibbon(ID_TEXTDRAW));
    EXPECT_EQ(View()->toolMode, 5);
}

TEST_F(ScenarioDrawingTools, ADragOfEveryKindLeavesNoStalePixels)
{
    recordCount_ = 20;
    ASSERT_TRUE(StartProgram({ExampleJob()}));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    // The zoom is fixed before any position is turned into pixels; card and the points derived
    // from it are computed once and would be wrong after a later zoom.
    Command(guitest::kZoom100);
    guitest::Settle(100);
    CDravikDoc& doc = *Document();
    const CFormBox& frame = *doc.ListOf<CFormBox>().GetHead();
    const QRect card = guitest::ViewPixels(*View(), frame.displayRect.left, frame.displayRect.top,
                                           frame.displayRect.right, frame.displayRect.bottom);
    // Objects drawn with the tools in the card's lower part.
    const QPoint low = card.bottomLeft() + QPoint(card.width() / 6, -card.height() / 6);
    // The offsets keep the three drawn objects apart. On a card 300 pixels wide, low lies 50 from
    // the left edge, the line runs from 50 to 125, the box from 150 to 200 and the circle from 250
    // to 262.
    ASSERT_TRUE(PressRibbon(ID_LINEDRAW));
    Drag(low, low + QPoint(card.width() / 4, 0));
    ASSERT_EQ(doc.ListOf<CFormLine>().GetCount(), 1) << "the line tool draws a line";
    ASSERT_TRUE(PressRibbon(ID_BOXDRAW));
    Drag(low + QPoint(card.width() / 3, -30), low + QPoint(card.width() / 2, -5));
    // The count includes the card's own frame, which was the only box before.
    ASSERT_EQ(doc.ListOf<CFormBox>().GetCount(), 2) << "the box tool draws a box";
    ASSERT_TRUE(PressRibbon(ID_CIRCLEDRAW));
    Drag(low + QPoint(card.width() * 2 / 3, -15), low + QPoint(card.width() * 2 / 3 + 12, -3));
    ASSERT_EQ(doc.ListOf<CFormCircle>().GetCount(), 1) << "the circle tool draws a circle";
    ASSERT_TRUE(PressRibbon(ID_PATHDRAW));
    const QPoint path = card.topLeft() + QPoint(card.width() * 3 / 5, card.height() / 4);
    // A path is made of clicks, not of a drag: two set points, and the double click sets the last
    // one and ends the path.
    Click(path);
    Click(path + QPoint(30, 0));
    QTest::mouseDClick(ViewWidget(), Qt::LeftButton, {}, path + QPoint(30, 25));
    guitest::Settle();
    ASSERT_EQ(doc.ListOf<CFormPath>().GetCount(), 1) << "the path tool draws a path";
    // The clicks that follow have to select objects; with a tool still armed they would draw
    // instead.
    if (View()->editMode != EditMode::Selection)
        ASSERT_TRUE(PressRibbon(ID_DRAWING_SELECT));

    // Where each kind is hit: inside, on its top edge away from the
    // handles, or on its round outline.
    enum class Hit { Inside, TopEdge, Round };
    // Takes a rectangle in document units and returns a view pixel, so it has to be called again
    // for each object's current place.
    const auto hitPoint = [&](const RECT& r, Hit hit) {
        const QRect pixels = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
        switch (hit) {
        // A third of the way along misses corner and middle handles: on an edge 60 pixels wide the
        // point is at 20, with the corners at 0 and 60 and the middle at 30.
        case Hit::TopEdge: return QPoint(pixels.left() + pixels.width() / 3, pixels.top());
        case Hit::Round:
            // 0.707 is the cosine of 45 degrees, which puts the point on the outline at the upper
            // right. For a 12 by 12 circle it is 4 right and 4 up of the centre, about 5.7 from it
            // against a radius of 6.
            return pixels.center() + QPoint(static_cast<int>(pixels.width() / 2 * 0.707), -static_cast<int>(pixels.height() / 2 * 0.707));
        default: return pixels.center();
        }
    };
    struct Moved {
        const char* kind;
        // Points into the live object, so reading it after a drag gives the new position. The
        // objects must stay in the document while the table is in use.
        const RECT* rect;
        Hit hit;
    };
    // The drawn box is the list's tail, as the head is the card's frame.
    const Moved objects[] = {
        {"line", &doc.ListOf<CFormLine>().GetHead()->displayRect, Hit::Inside},
        {"box", &doc.ListOf<CFormBox>().GetTail()->displayRect, Hit::TopEdge},
        {"circle", &doc.ListOf<CFormCircle>().GetHead()->displayRect, Hit::Round},
        {"path", &doc.ListOf<CFormPath>().GetHead()->displayRect, Hit::TopEdge},
        {"text", &doc.ListOf<CFormText>().GetHead()->displayRect, Hit::Inside},
        {"data box", &doc.ListOf<CFormDataBox>().GetHead()->displayRect, Hit::Inside},
        {"barcode", &doc.ListOf<CFormDataBox>().GetTail()->displayRect, Hit::Inside},
    };
    for (const Moved& object : objects) {
        SCOPED_TRACE(object.kind);
        // A copy, because the rectangle behind the pointer changes with the drag and the old top
        // is needed for the comparison.
        const RECT at = *object.rect;
        const QPoint from = hitPoint(at, object.hit);
        Click(from);
        ASSERT_NE(View()->selectedObject, nullptr) << object.kind << " is selected by a click";
        // Grabbed after the click, so that selecting the object is not part of the difference the
        // drag makes.
        const QImage before = GrabView();
        Drag(from, from + QPoint(6, 9));
        EXPECT_NE(object.rect->top, at.top) << object.kind << " moved";
        ExpectSettled(object.kind, before);
    }
    ExpectSavedDocumentReopensAsMade();
}

// Pictures, logos, OMR marks and graphs: a picture follows the mouse; the
// others stay where they are (their cells and slots are fixed), and none
// leaves pixels behind.
TEST_F(ScenarioDrawingTools, ADragOfAPictureLogoOmrMarkOrGraphLeavesNoStalePixels)
{
    recordCount_ = 20;
    {
        // The block ends this answerer's life before the next one is made, so the count of
        // questions at the end of the test starts after the form has been emptied.
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        ASSERT_TRUE(StartWithExampleJob());
        // With everything deleted the cells are free, and the head of each list used below is the
        // object this test placed.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
    }
    Command(guitest::kZoom100);
    guitest::Settle(100);
    CDravikDoc& doc = *Document();
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("Should this folder be created") ? QString("Yes") : QString(); });
    // The picture as the user imports it: named in the file dialog, dropped on the card.
    const std::filesystem::path file = Root() / "teal-square.png";
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 128));
    // 11811 dots per metre is about 300 dpi, so the 60 pixels come to 0.2 inch, or roughly 5 mm,
    // on the page.
    picture.setDotsPerMeterX(11811);
    picture.setDotsPerMeterY(11811);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    guitest::AnswerFileDialog(file);
    Command(ID_IMPORT_IMAGE);
    guitest::Settle();
    ASSERT_EQ(doc.ListOf<CFormImage>().GetCount(), 1) << guitest::ShownWindows().toStdString();
    const RECT first = guitest::CardCell(0, 4);
    const QPoint drop = Centre(first);
    QTest::mouseMove(ViewWidget(), drop);
    guitest::Settle();
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, drop);
    guitest::Settle();
    PressKey(Qt::Key_Escape);
    guitest::PlaceLogo(doc, guitest::CardCell(1, 4));
    guitest::PlaceOmr(doc, guitest::CardCell(2, 4));
    guitest::PlaceGraph(doc, guitest::CardCell(3, 4));
    ASSERT_EQ(doc.ListOf<CFormLogo>().GetCount(), 1);
    // The logo, mark and graph are placed through the document, not drawn with the mouse, so the
    // whole view is repainted before any picture of it is grabbed.
    View()->InvalidateRect(nullptr);
    guitest::Settle(100);

    struct Dragged {
        const char* kind;
        const RECT* rect;
        bool moves;
    };
    const Dragged objects[] = {
        {"picture", &doc.ListOf<CFormImage>().GetHead()->displayRect, true},
        {"logo", &doc.ListOf<CFormLogo>().GetHead()->displayRect, false},
        {"OMR mark", &doc.ListOf<CFormOMR>().GetHead()->displayRect, false},
        {"graph", &doc.ListOf<CFormDDGraph>().GetHead()->displayRect, false},
    };
    for (const Dragged& object : objects) {
        SCOPED_TRACE(object.kind);
        const RECT at = *object.rect;
        const QPoint from = Centre(at);
        Click(from);
        ASSERT_NE(View()->selectedObject, nullptr) << object.kind << " is selected by a click";
        const QImage before = GrabView();
        Drag(from, from + QPoint(12, 9));
        if (object.moves)
            EXPECT_NE(object.rect->top, at.top) << object.kind << " moved";
        else
            EXPECT_EQ(object.rect->top, at.top) << object.kind << " stays";
        // The expected movement is passed along, as a fixed object has to be judged differently
        // from one that left its place.
        ExpectSettled(object.kind, before, object.moves);
        // Drops the selection before the next pass; a leftover one would satisfy the
        // selectedObject check even if the next click hit nothing.
        PressKey(Qt::Key_Escape);
    }
    EXPECT_TRUE(answers.Texts().size() <= 1) << answers.Texts().join(" | ").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
