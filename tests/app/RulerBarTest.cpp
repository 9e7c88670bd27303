/*
 * Checks the rulers from the arithmetic up to the frame. The first tests compute tick distances,
 * feed a ruler a view state through Follow and inspect the drawing calls it records on Paint. The
 * later ones use a built frame or a started application to check docking sides, visibility and the
 * option bits that store them. Paint works from the state taken by the last Follow, so Follow has
 * to come first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AppFixture.h"
#include "app/CRulerBar.h"
#include "model/DataFileState.h"
#include "model/CDravikDoc.h"
#include "model/DesignPageSize.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/gdi/SystemColors.h"
#include "platform/text/Utf.h"
#include "view/CDravikView.h"
#include "workspace/UserSettings.h"

namespace {

// One row of the scale table: the inputs to ComputeScale and the expected result, whose distances
// are in pixels and whose labelStep is in the unit shown.
struct ScaleCase {
    uint32_t unit;
    double zoom;
    double grid;
    RulerScale scale;
};

TEST(RulerScale, FollowsUnitAndZoom)
{
    // A page has 300 dots to the inch, so an inch at zoom 0.5 is 150 pixels and a centimetre 300 /
    // 2.54 * 0.5, about 59.06. Grid units multiply by the grid as well: 10 steps of 30 dots at
    // zoom 0.5 give 150. Ticks thin out as the zoom falls, and a 0 means that this kind of tick is
    // not drawn.
    const ScaleCase cases[] = {
        {CRulerBar::kUnitInch, 0.5, 0, {1, 150, 150, 75, 18.75}},
        {CRulerBar::kUnitInch, 1.5, 0, {1, 450, 450, 225, 28.125}},
        {CRulerBar::kUnitCentimetre, 0.5, 0, {1, 59.05511811, 59.05511811, 29.52755906, 0}},
        {CRulerBar::kUnitCentimetre, 1, 0, {1, 118.11023622, 118.11023622, 59.0551181102, 11.811023622}},
        {CRulerBar::kUnitDots, 0.5, 0, {1000, 500, 500, 250, 50}},
        {CRulerBar::kUnitDots, 1, 0, {100, 100, 100, 50, 0}},
        {CRulerBar::kUnitDots, 2, 0, {50, 100, 100, 0, 20}},
        {CRulerBar::kUnitDots, 5, 0, {10, 50, 50, 25, 0}},
        {CRulerBar::kUnitGrid, 0.5, 30, {10, 150, 150, 75, 0}},
        {CRulerBar::kUnitGrid, 1, 30, {10, 300, 300, 150, 30}},
        {CRulerBar::kUnitGrid, 2, 30, {1, 60, 60, 30, 15}},
    };
    for (const ScaleCase& c : cases) {
        RulerScale s;
        ASSERT_TRUE(CRulerBar::ComputeScale(c.unit, c.zoom, c.grid, s));
        EXPECT_NEAR(s.labelStep, c.scale.labelStep, 1e-6) << c.unit << " at " << c.zoom;
        EXPECT_NEAR(s.major, c.scale.major, 1e-6) << c.unit << " at " << c.zoom;
        EXPECT_NEAR(s.label, c.scale.label, 1e-6) << c.unit << " at " << c.zoom;
        EXPECT_NEAR(s.medium, c.scale.medium, 1e-6) << c.unit << " at " << c.zoom;
        EXPECT_NEAR(s.minor, c.scale.minor, 1e-6) << c.unit << " at " << c.zoom;
    }
    // An unknown unit returns false and leaves the caller's scale untouched; the sevens would show
    // any partial write.
    RulerScale kept{7, 7, 7, 7, 7};
    EXPECT_FALSE(CRulerBar::ComputeScale(9, 1, 0, kept));
    EXPECT_EQ(kept, (RulerScale{7, 7, 7, 7, 7}));
}

class RulerPaint : public ::testing::Test {
protected:
    // A 2-inch by 1-inch page shown at `zoom` pixels per dot.
    static RulerViewState State(double zoom, uint32_t unit)
    {
        RulerViewState state;
        state.hasView = true;
        state.zoom = zoom;
        state.pageDots = {600, 300};
        state.unit = unit;
        return state;
    }
    // Draws onto a recording surface in place of a screen and returns the calls in drawing order.
    // The default client area is wide enough for the 1200 pixels of the page at zoom 2.
    std::vector<platform::DrawCall> Paint(const CRulerBar& ruler, SIZE client = {1600, 27})
    {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        ruler.Paint(dc, client);
        return surface->Calls();
    }
    // Keeps the order of drawing, which lets the tests speak of the first and the last number.
    static std::vector<CString> Texts(const std::vector<platform::DrawCall>& calls)
    {
        std::vector<CString> texts;
        for (const auto& call : calls)
            if (call.kind == platform::DrawKind::Text)
                texts.push_back(call.text);
        return texts;
    }
    // The left edge of the window-coloured (printable) part.
    static std::optional<int> PrintableStart(const std::vector<platform::DrawCall>& calls)
    {
        // The first fill in the window colour is taken; with none the result is empty and not 0,
        // which would be a valid edge.
        for (const auto& call : calls)
            if (call.kind == platform::DrawKind::FillRect && call.brush.colour == GetSysColor(COLOR_WINDOW))
                return call.rect.left;
        return std::nullopt;
    }
};

TEST_F(RulerPaint, DotsAtZoomTwoAreLabelledEveryFifty)
{
    CRulerBar ruler(true);
    EXPECT_TRUE(ruler.Follow(State(2, CRulerBar::kUnitDots)));
    const auto texts = Texts(Paint(ruler));
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], u"50");
    EXPECT_EQ(texts[1], u"100");
    EXPECT_EQ(texts[2], u"150");
    // The last number stands before the page's end (600 dots).
    EXPECT_EQ(texts.back(), u"550");
}

TEST_F(RulerPaint, BandStartsWhereTheViewShowsThePage)
{
    CRulerBar ruler(true);
    // At zoom 1 a dot is a pixel, so the offsets below can be added directly.
    RulerViewState state = State(1, CRulerBar::kUnitInch);
    state.pageStart = 100;
    ruler.Follow(state);
    EXPECT_EQ(PrintableStart(Paint(ruler)), 100);
    // Scrolled by 30 and with a left margin of 50 dots.
    state.scroll = 30;
    // The page begins at 100, scrolling moves it back by 30 and the margin moves the printable
    // part on by 50: 100 - 30 + 50 = 120.
    state.marginDots = {50, 0, 0, 0};
    EXPECT_TRUE(ruler.Follow(state));
    EXPECT_EQ(PrintableStart(Paint(ruler)), 120);
    // A right margin as wide as the page counts as none: the scale runs to the page's end.
    state.marginDots = {0, 0, 600, 0};
    ruler.Follow(state);
    EXPECT_EQ(ruler.MarginPixels().right, 0);
}

TEST_F(RulerPaint, RedrawsOnlyOnChange)
{
    CRulerBar ruler(false);
    RulerViewState state = State(1, CRulerBar::kUnitInch);
    EXPECT_TRUE(ruler.Follow(state));
    // Follow returns whether the ruler needs drawing again, and an identical state does not.
    EXPECT_FALSE(ruler.Follow(state));
    state.scroll = 40;
    EXPECT_TRUE(ruler.Follow(state));
    // The flag forces one redraw although the state is the same, and Follow clears it so that the
    // next call is quiet again.
    ruler.redraw = true;
    EXPECT_TRUE(ruler.Follow(state));
    EXPECT_FALSE(ruler.redraw);
    state.zoom = 0.5;
    EXPECT_TRUE(ruler.Follow(state));
    // The vertical ruler measures the page's height: 1 inch at half zoom.
    EXPECT_EQ(ruler.PageExtent().cy, 150);
    EXPECT_EQ(Texts(Paint(ruler, {27, 800})), std::vector<CString>{});  // 1 inch: nothing before the end
    // 900 dots are three inches. The numbers 1 and 2 appear, but 3 would fall on the page's end
    // and is left out.
    state.pageDots = {600, 900};
    ruler.Follow(state);
    EXPECT_EQ(Texts(Paint(ruler, {27, 800})), (std::vector<CString>{u"1", u"2"}));
}

// The vertical ruler centres its numbers 14 pixels across the band, as the
// horizontal one does, past the origin offset of 2.
TEST_F(RulerPaint, VerticalNumbersAreCentredFourteenPixelsAcross)
{
    CRulerBar ruler(false);
    RulerViewState state = State(1, CRulerBar::kUnitInch);
    state.pageDots = {900, 900};
    ruler.Follow(state);
    int numbers = 0;
    for (const auto& call : Paint(ruler, {27, 1600})) {
        if (call.kind != platform::DrawKind::Text)
            continue;
        ++numbers;
        // The advances add up to the width of the number, so its left origin plus half of that is
        // the centre: 14 plus the offset of 2 gives 16.
        double advance = 0;
        for (const double a : call.advances)
            advance += a;
        EXPECT_NEAR(call.origin.x + advance / 2, 16, 0.5) << platform::Utf16ToUtf8(call.text);
    }
    // The count keeps the loop from passing without having checked a single number.
    EXPECT_EQ(numbers, 2);
}

TEST_F(RulerPaint, NothingWithoutAView)
{
    CRulerBar ruler(true);
    // A default state has no view, and painting then makes no calls at all, not even a background.
    // The context menu still offers both sides.
    ruler.Follow(RulerViewState{});
    EXPECT_TRUE(Paint(ruler).empty());
    const auto items = ruler.ContextMenuItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, ID_RULER_HORIZONTAL_TOP);
    EXPECT_EQ(items[1].first, ID_RULER_HORIZONTAL_BOTTOM);
    EXPECT_EQ(CRulerBar(false).ContextMenuItems()[1].first, ID_RULER_VERTICAL_RIGHT);
}

class FrameRulers : public AppFixture {};

TEST_F(FrameRulers, SideCommandsAreKeptInTheSettings)
{
    CMainFrame& frame = BuildFrame();
    // A reference into the live preferences. Bit 0 stands for the horizontal ruler at the bottom
    // and bit 1 for the vertical one at the right; both are cleared to start from top and left.
    uint32_t& word = frame.m_Workspace.m_Preferences.OptionWords[1];
    word &= ~0x3u;
    // Only the difference counts, because building the frame may already have laid it out.
    const int layouts = frame.m_LayoutRecalcCount;
    frame.RouteCommand(ID_RULER_HORIZONTAL_BOTTOM);
    EXPECT_EQ(frame.m_HorizontalRuler.side, DockBottom);
    EXPECT_EQ(frame.m_LayoutRecalcCount, layouts + 1);
    EXPECT_EQ(word & 0x3u, 0x1u);
    frame.RouteCommand(ID_RULER_VERTICAL_RIGHT);
    EXPECT_EQ(frame.m_VerticalRuler.side, DockRight);
    frame.RouteCommand(ID_RULER_VERTICAL_LEFT);
    EXPECT_EQ(frame.m_VerticalRuler.side, DockLeft);
    // Moving the vertical ruler there and back must leave the horizontal ruler's bit as it was.
    EXPECT_EQ(word & 0x3u, 0x1u);
    // The two bits are written to the profile as two separate numbers, each 0 or 1.
    SavePreferenceSettings(app_.Profile(), frame.m_Workspace.m_Preferences);
    EXPECT_EQ(GetInt(u"Horizontal Ruler Position"), 1);
    EXPECT_EQ(GetInt(u"Vertical Ruler Position"), 0);
}

TEST_F(FrameRulers, ShowRulersFollowsThePreferenceAndTheView)
{
    CMainFrame& frame = BuildFrame();
    uint32_t& word0 = frame.m_Workspace.m_Preferences.OptionWords[0];
    word0 &= ~Preferences_record::kShowRuler;
    frame.m_HorizontalRuler.visible = true;
    frame.m_HorizontalRuler.side = DockTop;
    // The preference says bottom while the ruler stands at the top, so the call has a wrong side
    // to correct even though it ends up hiding the ruler.
    frame.m_Workspace.m_Preferences.OptionWords[1] |= 0x1u;
    frame.ShowRulers(true);
    EXPECT_FALSE(frame.m_HorizontalRuler.visible);
    EXPECT_FALSE(frame.m_VerticalRuler.visible);
    // Back on its configured side before it hides.
    EXPECT_EQ(frame.m_HorizontalRuler.side, DockBottom);
    word0 |= Preferences_record::kShowRuler;
    // The preference alone is not enough: the rulers show only when it is set and there is a view.
    frame.ShowRulers(false);  // no view
    EXPECT_FALSE(frame.m_HorizontalRuler.visible);
    frame.ShowRulers(true);
    EXPECT_TRUE(frame.m_HorizontalRuler.visible);
    EXPECT_TRUE(frame.m_VerticalRuler.visible);
}

TEST_F(FrameRulers, RulersFollowTheActiveForm)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    // The unit is kept in bits 16 to 19 of the first option word, and 0 there means inches.
    frame.m_Workspace.m_Preferences.OptionWords[0] &= ~(0xFu << 16);  // inches
    CDravikDoc* document = frame.CreateNewFormDocument();
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<CDravikView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    // The zoom is fixed before the update, because the expected distances hold for exactly this
    // factor.
    view->zoomScroll.SetZoomFactor(1.0);
    frame.UpdateRulers();
    EXPECT_TRUE(frame.m_HorizontalRulerBar.HasView());
    EXPECT_NEAR(frame.m_HorizontalRulerBar.Scale().major, 96.0, 1e-9);  // an inch at 96 dpi
    // The page is measured in 300 dots to the inch and shown at 96 pixels. Multiplying before
    // dividing keeps the integer result from losing more than the last fraction.
    EXPECT_EQ(frame.m_HorizontalRulerBar.PageExtent().cx, DisplayedPageSize(*document).cx * 96 / 300);
    view->zoomScroll.SetZoomFactor(2.0);
    // The new zoom must be noticed by the update itself, and the vertical ruler follows it too: 96
    // pixels become 192.
    EXPECT_TRUE(frame.UpdateRulers());
    EXPECT_NEAR(frame.m_VerticalRulerBar.Scale().major, 192.0, 1e-9);
}

TEST_F(FrameRulers, TheRightSideShowsTheDataViewAgainBesideTheRuler)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    CDravikDoc* document = frame.CreateNewFormDocument();
    ASSERT_NE(document, nullptr);
    frame.m_VerticalRulerBar.SetVerticalAtLeft(frame);
    EXPECT_EQ(frame.m_VerticalRuler.side, DockLeft);
    // Nothing was open on the right: nothing is shown there.
    frame.m_VerticalRulerBar.SetVerticalAtRight(frame);
    EXPECT_FALSE(frame.m_DataViewShown);
    // The data view was open (a form without fields): it comes back.
    frame.m_VerticalRulerBar.SetVerticalAtLeft(frame);
    frame.UpdateDataView(document, 1);
    // Sets up the state in which the view has been put away while its pane still counts as open,
    // which is what moving the ruler to the right looks for.
    frame.m_DataViewShown = false;
    frame.m_DataPane.visible = true;
    frame.m_VerticalRulerBar.SetVerticalAtRight(frame);
    EXPECT_EQ(frame.m_VerticalRuler.side, DockRight);
    EXPECT_TRUE(frame.m_DataViewShown);
    EXPECT_EQ(frame.m_Workspace.m_Preferences.OptionWords[1] & 0x2u, 0x2u);
}

TEST_F(FrameRulers, AClosingFormsDataDisplayEndsWithItsProject)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    CDravikDoc* document = frame.CreateNewFormDocument();
    ASSERT_NE(document, nullptr);
    frame.UpdateDataView(document, 1);
    frame.m_DataPane.visible = true;
    frame.m_Workspace.m_ProjectOpen = true;
    // Job mode is set together with the open project, as both have to end when the form's display
    // does.
    frame.m_Workspace.m_DataState.jobMode = true;
    const int layouts = frame.m_LayoutRecalcCount;
    frame.EndDocumentDataDisplay(*document);
    EXPECT_FALSE(frame.m_DataViewShown);
    EXPECT_FALSE(frame.m_DataPane.visible);
    EXPECT_FALSE(frame.m_Workspace.m_ProjectOpen);
    EXPECT_FALSE(frame.m_Workspace.m_DataState.jobMode);
    // Ending the display lays the frame out twice, so a change in how the panes are hidden will
    // show up here.
    EXPECT_EQ(frame.m_LayoutRecalcCount, layouts + 2);
}

}  // namespace
