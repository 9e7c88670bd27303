/*
 * Checks that the example job's card appears in the design view as the document describes it.
 * Positions in dots of 1/300 inch are turned into pixels of the view at its current zoom and
 * scroll, and one grabbed image is then searched for dark pixels at those places. Geometry is
 * compared twice: the saved position against the object's laid-out rectangle, and that rectangle
 * against what was drawn. The example job must already be open, since the view, document and data
 * pane are read as they stand.
 */
#include "ScenarioChecks.h"

#include <cmath>

#include <QDockWidget>

#include "ScenarioFixture.h"
#include "app/CMainFrame.h"
#include "model/MeasurementValues.h"
#include "dataui/CDelimitedDataWnd.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "view/CDravikView.h"

namespace guitest {

// Each edge is rounded by itself, so rectangles sharing an edge in dots meet without gap or
// overlap. At zoom 1 and 96 dpi the scale is 0.32, so dots 0 to 300 cover 96 pixels.
QRect ViewPixels(const CDravikView& view, int left, int top, int right, int bottom)
{
    const double scale = view.zoomScroll.GetZoomFactor() * view.screenDpi / 300.0;
    const POINT corner = view.zoomScroll.PageCornerPixels();
    const POINT scroll = view.zoomScroll.GetScrollPosition();
    const auto x = [&](int dots) { return static_cast<int>(std::lround(corner.x - scroll.x + dots * scale)); };
    const auto y = [&](int dots) { return static_cast<int>(std::lround(corner.y - scroll.y + dots * scale)); };
    // QRect's two-point constructor takes an inclusive bottom right corner, hence the 1 taken off;
    // right() and bottom() then name the last pixel inside.
    return QRect(QPoint(x(left), y(top)), QPoint(x(right) - 1, y(bottom) - 1));
}

int DarkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    // Clipping keeps pixel() within the image; an area wholly outside it counts 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
    return count;
}

namespace {

// The share of a line of pixels (one column or one row, within a pixel of
// `at`) that is dark.
double DarkShareAlong(const QImage& image, Qt::Orientation along, int at, int from, int to)
{
    int dark = 0;
    for (int i = from; i <= to; ++i) {
        bool any = false;
        // Looking one pixel to either side absorbs rounding and thin lines; a position counts once
        // however many of the three are dark.
        for (int d = -1; d <= 1 && !any; ++d) {
            const QPoint p = along == Qt::Vertical ? QPoint(at + d, i) : QPoint(i, at + d);
            any = image.rect().contains(p) && qGray(image.pixel(p)) < 80;
        }
        dark += any ? 1 : 0;
    }
    // An empty range gives 0, so a collapsed frame fails the 0.9 checks instead of dividing by
    // zero.
    return to >= from ? dark / double(to - from + 1) : 0;
}

}  // namespace

void ScenarioTest::ExpectExampleCardShown()
{
    CDravikView* view = View();
    CDravikDoc* doc = Document();
    ASSERT_TRUE(view && doc);
    ASSERT_TRUE(ViewWidget());
    // All the drawing checks below read this one image, so scrolling or zooming after it would put
    // ViewPixels out of step with it.
    const QImage shown = GrabView();
    ASSERT_FALSE(shown.isNull());

    // The card's frame: its box drawn along the edges the form keeps.
    ASSERT_EQ(doc->ListOf<CFormBox>().GetCount(), 1);
    CFormBox& frame = *doc->ListOf<CFormBox>().GetHead();
    const int left = ResolveValueUnitDots(*doc, frame.x);
    const int top = ResolveValueUnitDots(*doc, frame.y);
    const int right = left + ResolveValueUnitDots(*doc, frame.width);
    const int bottom = top + ResolveValueUnitDots(*doc, frame.height);
    EXPECT_GT(right - left, 100);
    const QRect saved = ViewPixels(*view, left, top, right, bottom);
    const QRect placed = ViewPixels(*view, frame.objectRect.left, frame.objectRect.top, frame.objectRect.right,
                                    frame.objectRect.bottom);
    // The distance is the sum of both axes, so one pixel off in x and one in y still passes.
    EXPECT_LE((saved.topLeft() - placed.topLeft()).manhattanLength(), 2) << "frame box placed away from its position";
    EXPECT_LE((saved.bottomRight() - placed.bottomRight()).manhattanLength(), 2) << "frame box of another size";
    // Two pixels are left off each end so that the crossing sides' corners don't count towards
    // this side.
    EXPECT_GT(DarkShareAlong(shown, Qt::Vertical, saved.left(), saved.top() + 2, saved.bottom() - 2), 0.9);
    EXPECT_GT(DarkShareAlong(shown, Qt::Vertical, saved.right(), saved.top() + 2, saved.bottom() - 2), 0.9);
    EXPECT_GT(DarkShareAlong(shown, Qt::Horizontal, saved.top(), saved.left() + 2, saved.right() - 2), 0.9);
    EXPECT_GT(DarkShareAlong(shown, Qt::Horizontal, saved.bottom(), saved.left() + 2, saved.right() - 2), 0.9);

    // Texts and data boxes start at their saved places and are drawn there.
    const auto expectAt = [&](CFormText& text, const char* what) {
        // Only the top left corner is used, so the zeros for right and bottom don't matter.
        const QPoint anchor = ViewPixels(*view, ResolveValueUnitDots(*doc, text.x), ResolveValueUnitDots(*doc, text.y),
                                         0, 0).topLeft();
        const RECT& r = text.displayRect;
        const QRect area = ViewPixels(*view, r.left, r.top, r.right, r.bottom);
        EXPECT_LE((area.topLeft() - anchor).manhattanLength(), 2) << what << " placed away from its position";
        EXPECT_GT(area.width(), 4) << what;
        EXPECT_GT(DarkPixels(shown, area.adjusted(-1, -1, 1, 1)), 10) << what << " not drawn at its place";
    };
    // Without this, a card with no texts would pass the loop unchecked.
    ASSERT_FALSE(doc->ListOf<CFormText>().IsEmpty());
    for (CFormText* text : doc->ListOf<CFormText>().Objects())
        expectAt(*text, "text");
    ASSERT_EQ(doc->ListOf<CFormDataBox>().GetCount(), 3);
    for (CFormDataBox* box : doc->ListOf<CFormDataBox>().Objects())
        expectAt(*box, "data box");

    // Nothing piled at the page's corner, inside the frame's margin.
    const QRect corner = ViewPixels(*view, 2, 2, left - 2, top - 2);
    EXPECT_EQ(DarkPixels(shown, corner), 0) << "something drawn at the page's corner";

    // The data pane lists the current record's fields and values.
    CMainFrame& main = Frame();
    // currentRecord 0 asks RecordFields for record 1.
    const int record = main.m_Workspace.m_DataRun.currentRecord + 1;
    const std::vector<QString> fields = RecordFields(record);
    ASSERT_EQ(fields.size(), 3u);
    QDockWidget* pane = Window().Pane(main.m_DataPane.id);
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->isVisible());
    // The sizes are asserted first because the indexing below is unchecked.
    ASSERT_EQ(main.m_DataWnd.m_values.size(), 3u);
    ASSERT_EQ(main.m_DataWnd.m_listedNames.size(), 3u);
    EXPECT_EQ(QString::fromStdU16String(main.m_DataWnd.m_listedNames[0]), QStringLiteral("NAME"));
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(QString::fromStdU16String(main.m_DataWnd.m_values[i]), fields[i]) << "field " << i;
}

}  // namespace guitest
