// A text opens in the in-place editor shown over the design view, takes
// typed keys and goes back into the form when the user clicks elsewhere.

#include <gtest/gtest.h>

#include <QTest>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "model/dataTable.h"
#include "fonts/MeasuredFontFixture.h"
#include "gui/DesignViewWidget.h"
#include "gui/QtUiHost.h"
#include "gui/RichTextEditWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/ui/UiSession.h"
#include "platform/richedit/RichEditControl.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"
#include "GuiBuildFile.h"

namespace {

// Registers the frame as the program's main frame for exactly as long as this member lives. The
// destructor clears the pointer, so no later test can find a frame that is already gone.
struct InPlaceEditFrame {
    InPlaceEditFrame() { SetMainFrame(&frame); }
    ~InPlaceEditFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

// Shows one design view over a document holding a single text, "Card", that the tests edit.
// Members go in reverse order of declaration: the widget goes before the view and the document it
// works on, and the session before the host it was given.
class InPlaceEditWidget : public ::testing::Test {
protected:
    InPlaceEditWidget() : session_(host_, platform::ClockMode::Steady)
    {
        doc_.DesignPageSize = {1050, 600};
        GiveDocumentMeasuredFont(doc_);
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&doc_);
        view_.viewPlanes = 0x57;
        text_ = doc_.AddNewText(0);
        text_data_record run;
        InitTextDataRecord(run, u"Card");
        run.flags = text_data_record::kSetsFont;
        run.fontNumber = 1;
        text_->runs.Add(run);
        // Each test relies on this rectangle: the double click at (300, 180) falls inside it,
        // while the click at (900, 500) is outside it yet still on the 1050 by 600 page.
        text_->displayRect = {200, 150, 500, 220};
        widget_ = std::make_unique<gui::DesignViewWidget>(view_, host_.Runner());
        widget_->resize(640, 420);
        widget_->show();
        guitest::Settle();
        // The zoom is fixed last, after the widget has been shown and has settled, so that nothing
        // done while showing it changes the scale the tests start from.
        view_.zoomScroll.SetZoomFactor(1.0);
    }

    // Turns a point in the view's logical units into a widget pixel through the view's own
    // OnPrepareDC, so clicks follow its scale and origin. The recording surface has the widget's
    // resolution and the 640 by 420 size given in the constructor; the two sizes must change
    // together.
    QPoint Pixel(int x, int y) const
    {
        CDC dc(std::make_shared<platform::RecordingSurface>(
            platform::DeviceCaps{widget_->logicalDpiX(), widget_->logicalDpiY(), 640, 420}));
        view_.OnPrepareDC(dc);
        POINT p{x, y};
        dc.LPtoDP(&p);
        return {p.x, p.y};
    }

    gui::QtUiHost host_;
    platform::UiSession session_;
    InPlaceEditFrame frame_;
    CDravikDoc doc_;
    CDravikView view_;
    CFormText* text_ = nullptr;
    std::unique_ptr<gui::DesignViewWidget> widget_;
};

TEST_F(InPlaceEditWidget, TypedKeysGoIntoTheTextThroughTheEditorShownOverTheView)
{
    QTest::mouseDClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, Pixel(300, 180));
    guitest::Settle();
    ASSERT_TRUE(view_.editingInPlace);
    RichTextEditWidget* editor = widget_->InPlaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // The window rectangle comes from the view's side of the editor; the checks below hold the Qt
    // widget to its position and width.
    const CRect window = view_.inPlaceText.inPlaceEditor.GetWindowRect();
    // At the view's place, and at least as tall as the rows it holds.
    EXPECT_EQ(editor->geometry().topLeft(), QPoint(window.left, window.top));
    EXPECT_EQ(editor->width(), window.Width());
    EXPECT_GE(editor->height(), window.Height());
    EXPECT_TRUE(editor->hasFocus());

    // End puts the caret behind "Card" before anything is typed. The three Shift+Left presses that
    // follow then select the last three characters, "Ann".
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" for Ann"));
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    // The ribbon's Bold goes to the editor's selection.
    view_.inPlaceText.inPlaceEditor.Control().SetStyle(platform::kRichBold, true);
    guitest::Settle();
    // Styling the selection must leave the characters as they were, so the text is compared after
    // Bold has been set.
    EXPECT_EQ(view_.inPlaceText.inPlaceEditor.Control().Text(), u"Card for Ann");
    EXPECT_TRUE(widget_->grab().save(guitest::BuildFile(QStringLiteral("in-place-editor.png"))));

    // The press lands outside the text, which ends the editing and sends the content back to the
    // form.
    QTest::mousePress(widget_.get(), Qt::LeftButton, Qt::NoModifier, Pixel(900, 500));
    QTest::mouseRelease(widget_.get(), Qt::LeftButton, Qt::NoModifier, Pixel(900, 500));
    guitest::Settle();
    EXPECT_FALSE(view_.editingInPlace);
    EXPECT_EQ(widget_->InPlaceEditor(), nullptr);
    // One run came in and two go back because the style changes within the text: "Card for " stays
    // plain and "Ann" is bold.
    ASSERT_EQ(text_->runs.GetSize(), 2);
    EXPECT_EQ(text_->runs[0].text, u"Card for ");
    EXPECT_EQ(text_->runs[1].text, u"Ann");
}

// Keys that make the whole text a field reference or delete it all: the
// text becomes a data box or goes when the user clicks elsewhere.
TEST_F(InPlaceEditWidget, TypedFieldReferencesBecomeDataBoxesAndEmptiedTextsGo)
{
    // The document must know a field called NAME, so that the typed "$$NAME." refers to something
    // that exists.
    dataTable row;
    SetRowName(row, "NAME");
    row.isDataField = 1;
    doc_.DataState.fields.rows.Add(row);
    // An empty string stands for deleting the text. The counts are totals for the document after
    // the click elsewhere, so the order matters: the first case leaves nothing behind, and the
    // second therefore expects just one data box.
    struct Case {
        QString typed;
        size_t texts, dataBoxes;
    } const cases[] = {{QString(), 0, 0}, {QStringLiteral("$$NAME."), 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The first case removes the fixture's text from the document, so the next one needs a
        // fresh text at the same place. text_ has to be set anew as well, since it pointed to the
        // removed one.
        if (doc_.ListOf<CFormText>().Objects().empty()) {
            text_ = doc_.AddNewText(0);
            text_data_record run;
            InitTextDataRecord(run, u"Card");
            run.flags = text_data_record::kSetsFont;
            run.fontNumber = 1;
            text_->runs.Add(run);
            text_->displayRect = {200, 150, 500, 220};
        }
        QTest::mouseDClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, Pixel(300, 180));
        guitest::Settle();
        ASSERT_TRUE(view_.editingInPlace);
        RichTextEditWidget* editor = widget_->InPlaceEditor();
        ASSERT_NE(editor, nullptr);
        // With everything selected, Delete empties the text, and the first typed key replaces
        // "Card" instead of adding to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        if (c.typed.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, c.typed);
        guitest::Settle();
        QTest::mousePress(widget_.get(), Qt::LeftButton, Qt::NoModifier, Pixel(900, 500));
        QTest::mouseRelease(widget_.get(), Qt::LeftButton, Qt::NoModifier, Pixel(900, 500));
        guitest::Settle();
        EXPECT_FALSE(view_.editingInPlace);
        EXPECT_EQ(doc_.ListOf<CFormText>().Objects().size(), c.texts);
        EXPECT_EQ(doc_.ListOf<CFormDataBox>().Objects().size(), c.dataBoxes);
    }
}

// A text set in a column is edited with its lines wrapped at the column,
// and the wrapped text goes back as one paragraph.
TEST_F(InPlaceEditWidget, AColumnTextWrapsItsLinesInTheEditor)
{
    text_->columnWidthOn = 1;
    text_->columns = NewTextColumnRecord();
    // The same width as the display rectangle, 500 - 200 = 300.
    text_->frameWidth = 300;
    // The flag is added with |= so that the run keeps kSetsFont from the fixture.
    text_->runs[0].flags |= text_data_record::kHardLineEnd;
    text_->displayRect = {200, 150, 500, 420};  // room for the wrapped rows
    QTest::mouseDClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, Pixel(300, 180));
    guitest::Settle();
    ASSERT_TRUE(view_.editingInPlace);
    RichTextEditWidget* editor = widget_->InPlaceEditor();
    ASSERT_NE(editor, nullptr);
    const platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
    // 300 * 24 / 5 is 7200 / 5 = 1440 twips, one inch. Multiplying first matters in whole numbers:
    // 24 / 5 alone would be cut to 4 and give 1200.
    EXPECT_EQ(control.WrapWidth(), 300 * 24 / 5) << "the column's width in twips";

    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" holders receive ten percent off every order of business cards"));
    guitest::Settle();
    // Counts the rows that belong to the first line. Two or more with the same line number mean
    // that the line was wrapped, not split by a line break.
    int rows = 0;
    for (const auto& row : control.RowsPixels())
        rows += row.line == 0;
    EXPECT_GE(rows, 2) << "the typed line wraps";
    EXPECT_TRUE(widget_->grab().save(guitest::BuildFile(QStringLiteral("in-place-editor-wrapped.png"))));

    QTest::mousePress(widget_.get(), Qt::LeftButton, Qt::NoModifier, Pixel(900, 500));
    QTest::mouseRelease(widget_.get(), Qt::LeftButton, Qt::NoModifier, Pixel(900, 500));
    guitest::Settle();
    EXPECT_FALSE(view_.editingInPlace);
    // The runs are joined because the test does not fix how many come back. A break stored where a
    // row wrapped within the searched words would make the search fail.
    std::u16string stored;
    for (const text_data_record& run : text_->runs)
        stored += run.text;
    EXPECT_NE(stored.find(u"Card holders receive ten percent"), std::u16string::npos);
}

}  // namespace
