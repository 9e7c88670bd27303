// The data pane in the Qt host: it paints the current record's fields, and
// a line dragged out of it onto the design view lands on the form as a data
// box holding that field.

#include <unistd.h>

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "dataui/CDelimitedDataWnd.h"
#include "fonts/MeasuredFontFixture.h"
#include "gui/DataPaneWidget.h"
#include "gui/DesignViewWidget.h"
#include "gui/QtUiHost.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "GuiBuildFile.h"

namespace {

// Sets the global main frame for as long as this object lives. As a fixture member declared ahead
// of the document and view, it is built before them and destroyed after them.
struct PaneTestFrame {
    PaneTestFrame() { SetMainFrame(&frame); }
    ~PaneTestFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

// A row of the document's field table, marked as a data field.
dataTable PaneWidgetRow(const char* name)
{
    dataTable row;
    SetRowName(row, name);
    row.isDataField = 1;
    return row;
}

class DataPaneWidgetTest : public ::testing::Test {
protected:
    // Builds the document with three fields, the view and the pane on it, then one window with
    // both widgets side by side. The view has its window and document before the pane is attached
    // to it.
    DataPaneWidgetTest() : session_(host_, platform::ClockMode::Steady)
    {
        doc_.DesignPageSize = {1050, 600};
        GiveDocumentMeasuredFont(doc_);
        for (const char* name : {"Name", "Company", "City"})
            doc_.DataState.fields.rows.Add(PaneWidgetRow(name));
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&doc_);
        view_.viewPlanes = 0x57;
        pane_.Attach(doc_, &view_, frame_.frame.m_Workspace);
        // One value a field, in the order of the rows added above: "Company" has "Nordlys AS".
        pane_.m_values = {u"Ann Berg", u"Nordlys AS", u"Oslo"};

        window_.resize(900, 420);
        auto* layout = new QHBoxLayout(&window_);
        // The view widget is made on the next line, so the lambda reads the member when it is
        // called and not now.
        paneWidget_ = new gui::DataPaneWidget(pane_, host_.Runner(), [this] { return viewWidget_; }, &window_);
        viewWidget_ = new gui::DesignViewWidget(view_, host_.Runner(), &window_);
        paneWidget_->setFixedWidth(260);
        layout->addWidget(paneWidget_);
        layout->addWidget(viewWidget_, 1);
        window_.show();
        guitest::Settle();
        view_.zoomScroll.SetZoomFactor(1.0);
        guitest::Settle();
    }

    // The view widget's pixel of a page dot, in the pane widget's coordinates.
    QPoint ViewPixelFromPane(int x, int y) const
    {
        // Nothing is drawn on this context. It has the widget's resolution and size, so that
        // OnPrepareDC sets up the mapping the widget shows.
        CDC dc(std::make_shared<platform::RecordingSurface>(platform::DeviceCaps{
            viewWidget_->logicalDpiX(), viewWidget_->logicalDpiY(), viewWidget_->width(), viewWidget_->height()}));
        view_.OnPrepareDC(dc);
        POINT p{x, y};
        dc.LPtoDP(&p);
        // The two widgets share no coordinates, so the point goes by way of the screen.
        return paneWidget_->mapFromGlobal(viewWidget_->mapToGlobal(QPoint(p.x, p.y)));
    }
    QPoint Line(int k, int x = 20) const { return {x, 2 + k * pane_.m_cellHeight + pane_.m_cellHeight / 2}; }

    gui::QtUiHost host_;
    platform::UiSession session_;
    PaneTestFrame frame_;
    CDravikDoc doc_;
    CDravikView view_;
    CDelimitedDataWnd pane_;
    // Owns both widgets as their parent. Declared after the pane and the view, it is destroyed
    // before them, so no widget outlives what it shows.
    QWidget window_;
    gui::DataPaneWidget* paneWidget_ = nullptr;
    gui::DesignViewWidget* viewWidget_ = nullptr;
};

TEST_F(DataPaneWidgetTest, PaintsTheRecordsFieldsAndTheirGrid)
{
    // Paints at once, so the picture and the pane's cell sizes can be read next.
    paneWidget_->repaint();
    const QImage& picture = paneWidget_->Picture();
    ASSERT_FALSE(picture.isNull());
    ASSERT_GT(pane_.m_cellHeight, 0);
    EXPECT_EQ(pane_.m_lineCount, 3);
    // Red name labels at the left of the first line, the magenta border at
    // the end of the longest line.
    bool red = false;
    // Looks for one clearly red pixel within the first line's height, since the exact glyph pixels
    // depend on the font.
    for (int y = 2; y < 2 + pane_.m_cellHeight && !red; ++y)
        for (int x = 3; x < 60 && !red; ++x) {
            const QColor c = picture.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_TRUE(red);
    // The text starts 3 pixels in. With a longest line of 20 characters and cells 8 wide, the
    // border is at 3 + 160 = 163.
    const int border = 3 + pane_.m_longestLine * pane_.m_cellWidth;
    ASSERT_LT(border, picture.width());
    EXPECT_EQ(picture.pixelColor(border, 2 + pane_.m_cellHeight / 2), QColor(255, 0, 255));
    EXPECT_TRUE(window_.grab().save(guitest::BuildFile(QStringLiteral("data-pane.png"))));
}

TEST_F(DataPaneWidgetTest, ALineDraggedOntoTheViewLandsAsADataBox)
{
    paneWidget_->repaint();
    // The click makes "Company" the current field; the press that follows on the same line then
    // starts the drag, before the mouse has moved.
    QTest::mouseClick(paneWidget_, Qt::LeftButton, Qt::NoModifier, Line(1));
    EXPECT_EQ(frame_.frame.m_Workspace.m_CurrentFieldName, u"Company");
    QTest::mousePress(paneWidget_, Qt::LeftButton, Qt::NoModifier, Line(1, 60), 300);
    EXPECT_TRUE(pane_.m_dragging);
    const QPoint drop = ViewPixelFromPane(300, 200);
    // Move and release go to the pane's widget although the point lies over the view, as they do
    // for a widget that holds the mouse since the press.
    QTest::mouseMove(paneWidget_, drop);
    QTest::mouseRelease(paneWidget_, Qt::LeftButton, Qt::NoModifier, drop);
    guitest::Settle();

    ASSERT_EQ(doc_.ListOf<CFormDataBox>().GetCount(), 1);
    const CFormDataBox* box = doc_.ListOf<CFormDataBox>().GetHead();
    ASSERT_GT(box->runs.GetSize(), 0);
    EXPECT_EQ(box->runs[0].text, u"$$Company.");
    // Positions are kept in thousandths of a dot, so 300 dots is about 300000. The tolerance of 2
    // dots allows for rounding to pixels.
    EXPECT_NEAR(box->x.value / 1000, 300, 2);
    EXPECT_NEAR(box->y.value / 1000, 200, 2);
    EXPECT_TRUE(window_.grab().save(guitest::BuildFile(QStringLiteral("data-pane-dropped.png"))));
}

TEST_F(DataPaneWidgetTest, ALineLetGoOutsideTheViewPlacesNothing)
{
    paneWidget_->repaint();
    QTest::mouseClick(paneWidget_, Qt::LeftButton, Qt::NoModifier, Line(0));
    QTest::mousePress(paneWidget_, Qt::LeftButton, Qt::NoModifier, Line(0, 60), 300);
    // The pane is 260 pixels wide, so x = 100 is still over the pane and not over the view. The
    // drag must end without adding a box.
    QTest::mouseRelease(paneWidget_, Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
    EXPECT_EQ(doc_.ListOf<CFormDataBox>().GetCount(), 0);
    EXPECT_FALSE(pane_.m_dragging);
}

}  // namespace
