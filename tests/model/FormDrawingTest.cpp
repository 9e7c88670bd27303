// Lines (and their microtext) drawn on the design view, through the
// recording device context.

#include <gtest/gtest.h>

#include <memory>

#include "workspace/Workspace.h"
#include "model/DataFileState.h"
#include "model/DocColorSlots.h"
#include "model/DataFieldTable.h"
#include "model/DesignPlacement.h"
#include "model/DocumentFieldReferences.h"
#include "model/ModelFixture.h"
#include "model/StyledDrawing.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/text/Utf.h"
#include "platform/ui/CView.h"

namespace {

// Positions are held in thousandths of a dot, so dot 100 becomes 100000.
value_unit AtDot(int32_t dots) { return value_unit::Resolved(dots * 1000, UnitInch); }

// Draws on a surface that records each call, so a test can look at pens, brushes and points
// instead of pixels. The preferences belong to the workspace and not to the fixture, so they are
// saved on construction and put back on destruction.
class FormDrawing : public ModelFixture {
protected:
    FormDrawing() : surface_(std::make_shared<platform::RecordingSurface>()), dc_(surface_)
    {
        // Saved before the two option bits are cleared, so the destructor restores what was there
        // before, whatever bits a test has switched on.
        saved_ = GetWorkspace()->m_Preferences.OptionWords;
        GetWorkspace()->m_Preferences.OptionWords[0] &= ~Preferences_record::kShowZeroLines;
        GetWorkspace()->m_Preferences.OptionWords[2] &= ~Preferences_record::kShowFifthColourMagenta;
        AddDefaultDocColors(Doc());
    }
    ~FormDrawing() override { GetWorkspace()->m_Preferences.OptionWords = saved_; }

    // Adds a line to the document's list and returns it for further changes. A caller can override
    // fields such as the colour or the repeats before drawing.
    CFormLine& Line(int x1, int y1, int x2, int y2, int16_t width)
    {
        CFormLine* line = Doc().AddNewLine(0);
        line->x1 = AtDot(x1);
        line->y1 = AtDot(y1);
        line->x2 = AtDot(x2);
        line->y2 = AtDot(y2);
        // Equal heights are tested first, so a line with both ends on one dot counts as
        // horizontal.
        line->orientation = y1 == y2 ? CFormLine::Horizontal : x1 == x2 ? CFormLine::Vertical : CFormLine::Diagonal;
        line->width = width;
        // Comes last, when the ends, the orientation and the width are all in place.
        line->CalcBounds(Doc());
        return *line;
    }

    // Copies the polylines out in drawing order. A result that was stored stays valid after the
    // surface is cleared.
    std::vector<platform::DrawCall> Strokes() const
    {
        std::vector<platform::DrawCall> strokes;
        for (const auto& call : surface_->Calls())
            if (call.kind == platform::DrawKind::Polyline)
                strokes.push_back(call);
        return strokes;
    }

    // Makes an object count as selected by entering it in the first group. The entry starts
    // zeroed, so only the object and its kind are set.
    void Select(CObject* object, int32_t kind)
    {
        s_FormGroupElements entry{};
        entry.object = object;
        entry.kind = kind;
        Doc().GroupMembers[0].Add(entry);
    }

    std::shared_ptr<platform::RecordingSurface> surface_;
    CDC dc_;
    std::array<uint32_t, 4> saved_{};
};

TEST_F(FormDrawing, ZeroWidthLineShowsOnlyAsFeedback)
{
    const CFormLine& line = Line(100, 100, 300, 100, 0);
    // The call returns 1 although nothing is drawn, so the result does not tell whether there was
    // any output.
    EXPECT_EQ(line.DrawOnView(dc_, Doc(), false, nullptr), 1);
    EXPECT_TRUE(Strokes().empty());

    GetWorkspace()->m_Preferences.OptionWords[0] |= Preferences_record::kShowZeroLines;
    line.DrawOnView(dc_, Doc(), false, nullptr);
    ASSERT_EQ(Strokes().size(), 1u);
    EXPECT_EQ(Strokes()[0].pen.colour, kFeedback);
    EXPECT_EQ(Strokes()[0].pen.width, 1);

    surface_->Clear();
    // The option for zero lines is still on here, so it is the printing state that holds the
    // feedback back.
    Doc().Printing = 1;
    line.DrawOnView(dc_, Doc(), true, nullptr);
    EXPECT_TRUE(Strokes().empty()) << "no feedback while printing";
}

TEST_F(FormDrawing, FifthColourLineTurnsMagentaOnlyWhenAsked)
{
    const int fifth = CreateDocColorSlot(Doc(), 0xFFFFFF, 25, false);
    ASSERT_GE(fifth, 0);
    CFormLine& line = Line(100, 100, 300, 100, 4);
    line.colour.slot = static_cast<uint8_t>(fifth);

    line.DrawOnView(dc_, Doc(), false, nullptr);
    ASSERT_EQ(Strokes().size(), 1u);
    EXPECT_EQ(Strokes()[0].pen.colour, GetDocColorValue(Doc(), line.colour, false));

    surface_->Clear();
    GetWorkspace()->m_Preferences.OptionWords[2] |= Preferences_record::kShowFifthColourMagenta;
    line.DrawOnView(dc_, Doc(), false, nullptr);
    ASSERT_EQ(Strokes().size(), 1u);
    EXPECT_EQ(Strokes()[0].pen.colour, kFifthColourFeedback);
    // Only the colour is replaced; the line keeps its own width of 4, unlike zero-width feedback,
    // which is drawn 1 wide.
    EXPECT_EQ(Strokes()[0].pen.width, 4);
}

TEST_F(FormDrawing, StraightLinesAreLengthenedByHalfTheirWidth)
{
    // Half of the width 6 is 3, so the ends move from 100 and 300 to 97 and 303. The diagonal line
    // below keeps its ends.
    Line(100, 100, 300, 100, 6).DrawOnView(dc_, Doc(), false, nullptr);
    ASSERT_EQ(Strokes().size(), 1u);
    EXPECT_EQ(Strokes()[0].points.front().x, 97);
    EXPECT_EQ(Strokes()[0].points.back().x, 303);

    surface_->Clear();
    Line(100, 100, 300, 200, 6).DrawOnView(dc_, Doc(), false, nullptr);
    ASSERT_EQ(Strokes().size(), 1u);
    EXPECT_EQ(Strokes()[0].points.front().x, 100);
    EXPECT_EQ(Strokes()[0].points.back().x, 300);
}

TEST_F(FormDrawing, SelectedLineIsBlueAndHighlightedRepeatGreen)
{
    CFormLine& line = Line(100, 100, 300, 100, 2);
    line.repeats.mode = RepeatEven;
    line.repeats.axis = 1;
    line.repeats.count = 2;
    line.repeats.stepY = AtDot(50);
    // Highlights count the repeats from 0, so 1 means the second one. It lies at 100 + 2 * 50 =
    // 200.
    const std::vector<uint16_t> highlights{1};
    // DrawRepeats leaves out the line itself, so two repeats give two strokes. DrawOnView below
    // draws the line as well and gives three.
    line.DrawRepeats(dc_, Doc(), 2, &highlights, line.orientation, nullptr);
    ASSERT_EQ(Strokes().size(), 2u);
    EXPECT_NE(Strokes()[0].pen.colour, kHighlightedRepeatPen);
    EXPECT_EQ(Strokes()[1].pen.colour, kHighlightedRepeatPen);
    EXPECT_EQ(Strokes()[1].points.front().y, 200);

    surface_->Clear();
    Select(&line, KindLine);
    line.DrawOnView(dc_, Doc(), false, nullptr);
    const auto strokes = Strokes();
    ASSERT_EQ(strokes.size(), 3u);
    for (const auto& stroke : strokes)
        EXPECT_EQ(stroke.pen.colour, kSelectedPen);
    size_t markers = 0;
    // The comparison adds 1 for each ellipse and 0 for other calls.
    for (const auto& call : surface_->Calls())
        markers += call.kind == platform::DrawKind::Ellipse;
    EXPECT_EQ(markers, 1u) << "one marker, for the line itself";
}

TEST_F(FormDrawing, MicrotextShowsAsTextFromItsZoom)
{
    CView view;
    // The view is a local, so it is taken out of the document again before the test ends.
    Doc().SetFirstView(&view);
    CFormLine& line = Line(100, 100, 300, 100, 0);
    line.microtextSize = 2;
    line.microtextFont = 1;
    line.microtext = u"abc";
    line.microtextRepeats = 1;

    // The two zooms lie on either side of the point where text replaces the line. At 0.50 a stroke
    // of width 1 stands for the microtext, although the line's own width is 0 and the option for
    // zero lines is off. At 0.52 the stroke is gone.
    Doc().ViewZoom = 0.50f;
    line.DrawOnView(dc_, Doc(), false, nullptr);
    ASSERT_EQ(Strokes().size(), 1u);
    EXPECT_EQ(Strokes()[0].pen.width, 1);

    surface_->Clear();
    Doc().ViewZoom = 0.52f;
    line.DrawOnView(dc_, Doc(), false, nullptr);
    EXPECT_TRUE(Strokes().empty());
    Doc().SetFirstView(nullptr);
}

TEST_F(FormDrawing, MicrotextShowsTheCurrentValuesOfItsFieldReferences)
{
    dataTable row;
    SetRowName(row, "CITY");
    row.isDataField = 1;
    Doc().DataState.fields.rows.Add(row);
    // The values follow the order of the rows, so the first one belongs to CITY.
    frame_.m_ShownRecord.values = {u"oslo"};
    EXPECT_EQ(SubstituteDocumentFieldReferences(Doc(), u"AT $$CITY. NOW", 1024), u"AT oslo NOW");
    // A limit of 3 leaves two characters of the value, so one place of the limit is not available
    // for text.
    EXPECT_EQ(SubstituteDocumentFieldReferences(Doc(), u"$$CITY.", 3), u"os");

    CView view;
    Doc().SetFirstView(&view);
    CFormLine& line = Line(100, 100, 300, 100, 0);
    line.microtextSize = 2;
    line.microtextFont = 1;
    line.microtext = u"x$$CITY.";
    line.microtextRepeats = 1;
    Doc().ViewZoom = 1.0f;
    line.DrawOnView(dc_, Doc(), false, nullptr);
    // The text may arrive in several calls, so the pieces are joined before searching.
    CString drawn;
    for (const auto& call : surface_->Calls())
        if (call.kind == platform::DrawKind::Text)
            drawn += call.text;
    // The value oslo is put in first and the result is drawn in capitals. A search is used because
    // the text is repeated along the line.
    EXPECT_NE(drawn.find(u"XOSLO"), CString::npos) << platform::Utf16ToUtf8(drawn);
    Doc().SetFirstView(nullptr);
}

// The microtext lies along its line: vertical lines too, and on a page
// the view shows moved (a sheet cell's origin).
TEST_F(FormDrawing, MicrotextLiesAlongItsLine)
{
    CView view;
    Doc().SetFirstView(&view);
    Doc().ViewZoom = 1.0f;
    // The boxes of the moved cases are the plain ones shifted by 50 and 40: {95, 95, 305, 160}
    // becomes {145, 135, 355, 200}.
    DesignPlacement moved;
    moved.originX = 50;
    moved.originY = 40;
    moved.active = 1;
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        const DesignPlacement* placement;
        RECT near;  // where the characters' baselines start, dots on the view
    } const cases[] = {
        {"horizontal", 100, 100, 300, 100, nullptr, {95, 95, 305, 160}},
        {"vertical", 200, 100, 200, 300, nullptr, {195, 95, 215, 360}},
        {"horizontal moved", 100, 100, 300, 100, &moved, {145, 135, 355, 200}},
        {"vertical moved", 200, 100, 200, 300, &moved, {245, 135, 265, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFormLine& line = Line(c.x1, c.y1, c.x2, c.y2, 0);
        line.microtextSize = 2;
        line.microtextFont = 1;
        line.microtext = u"abc";
        line.microtextRepeats = 1;
        surface_->Clear();
        line.DrawOnView(dc_, Doc(), false, c.placement);
        int texts = 0;
        for (const auto& call : surface_->Calls()) {
            // Other kinds of calls are skipped, since only the characters have to lie near the
            // line.
            if (call.kind != platform::DrawKind::Text)
                continue;
            ++texts;
            EXPECT_GE(call.origin.x, c.near.left);
            EXPECT_LE(call.origin.x, c.near.right);
            EXPECT_GE(call.origin.y, c.near.top);
            EXPECT_LE(call.origin.y, c.near.bottom);
        }
        // Without this count a case that drew no text would pass, because the checks in the loop
        // would not have run.
        EXPECT_GT(texts, 0);
        Doc().ListOf<CFormLine>().Remove(&line);
    }
    Doc().SetFirstView(nullptr);
}

TEST_F(FormDrawing, MicrotextFillsTheLineWithWholeCopiesThenCharacters)
{
    // A count of -1 fills the length, here with characters 7 quarter dots wide, so a copy of ABC
    // takes 21. What is drawn must stay below the length: at 50, two copies reach 42 and one more
    // character 49, which gives ABCABCA. A count of 0 or more is taken as it is, so 2 gives two
    // copies and 0 none.
    EXPECT_EQ(MicrotextString(u"ABC", -1, 7, 400).size(), 57u);  // 19 copies, 399 quarter dots
    EXPECT_EQ(MicrotextString(u"ABC", 2, 7, 400), u"ABCABC");
    EXPECT_EQ(MicrotextString(u"ABC", 0, 7, 400), u"");
    EXPECT_EQ(MicrotextString(u"ABC", -1, 7, 21), u"AB");  // a whole copy would reach 21
    EXPECT_EQ(MicrotextString(u"ABC", -1, 7, 50), u"ABCABCA");
}

TEST_F(FormDrawing, QuarterTurnSwapsHorizontalAndVertical)
{
    DesignPlacement turn;
    turn.rotation = 1;
    // Both calls share these points; the test looks only at the orientation.
    POINT a{10, 20}, b{110, 20};
    int orientation = CFormLine::Horizontal;
    RotateLineForDesign(Doc(), &turn, a, b, orientation);
    EXPECT_EQ(orientation, CFormLine::Vertical);
    int diagonal = CFormLine::Diagonal;
    RotateLineForDesign(Doc(), &turn, a, b, diagonal);
    EXPECT_EQ(diagonal, CFormLine::Diagonal);
}

// --- Boxes

class BoxDrawing : public FormDrawing {
protected:
    // Adds a box whose rectangle is given directly in dots. Fills, corners and diagonals are left
    // at their defaults for the test to change.
    CFormBox& Box(int left, int top, int right, int bottom, int16_t width)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->objectRect = RECT{left, top, right, bottom};
        box->borderWidth = width;
        return *box;
    }

    std::vector<platform::DrawCall> Calls(platform::DrawKind kind) const
    {
        std::vector<platform::DrawCall> found;
        for (const auto& call : surface_->Calls())
            if (call.kind == kind)
                found.push_back(call);
        return found;
    }
    // Rectangles that paint their inside, and those that paint an outline.
    std::vector<platform::DrawCall> Filled() const
    {
        std::vector<platform::DrawCall> found;
        // The fill mark alone is not enough, since a rectangle drawn with a null brush paints
        // nothing inside.
        for (const auto& call : Calls(platform::DrawKind::Rectangle))
            if (call.fill && !call.brush.IsNull())
                found.push_back(call);
        return found;
    }
    // A border may be drawn as one rectangle or as lines, so both kinds count as long as the pen
    // is a real one.
    std::vector<platform::DrawCall> Outlined() const
    {
        std::vector<platform::DrawCall> found;
        for (const auto& call : surface_->Calls())
            if ((call.kind == platform::DrawKind::Rectangle || call.kind == platform::DrawKind::Polyline) &&
                call.stroke && !call.pen.IsNull())
                found.push_back(call);
        return found;
    }
};

TEST_F(BoxDrawing, EqualSideFillsShadeTheWholeBoxEvenWithoutDiagonals)
{
    CFormBox& box = Box(100, 100, 300, 200, 2);
    // With all four side fills equal, the box is shaded as one rectangle and needs no diagonals to
    // divide it.
    for (area_fill& fill : box.fills)
        fill = area_fill{3, 0, 0};
    box.DrawOnView(dc_, Doc(), false, nullptr);
    const auto fills = Filled();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush.style, BS_PATTERN);
    // A rectangle call leaves out its right and bottom edges, so 301 and 201 are needed to cover
    // dots 300 and 200.
    EXPECT_EQ(fills[0].rect, CRect(100, 100, 301, 201));

    surface_->Clear();
    // One differing side means four separate areas, and without diagonals there are no such areas,
    // so no side is shaded at all.
    box.fills[2] = area_fill{5, 0, 0};
    box.DrawOnView(dc_, Doc(), false, nullptr);
    EXPECT_TRUE(Filled().empty());
    EXPECT_TRUE(Calls(platform::DrawKind::Path).empty());
    EXPECT_EQ(Outlined().size(), 1u) << "the border is still drawn";
}

TEST_F(BoxDrawing, SideAreasWithEqualNeighboursFormOneRegion)
{
    // The sides run left, top, right, bottom. Left and top have equal fills and merge, while right
    // and bottom differ from their neighbours, which makes three regions.
    area_fill fills[4] = {{3, 0, 0}, {3, 0, 0}, {5, 0, 0}, {7, 40, 0}};
    const std::vector<BoxAreaRegion> regions = BoxAreaRegions(fills);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0].fill, 0);
    EXPECT_EQ(regions[0].startCorner, 2);  // from the top right
    EXPECT_EQ(regions[0].endCorner, 4);    // to the bottom left
    EXPECT_EQ(regions[1].fill, 2);
    EXPECT_EQ(regions[2].fill, 3);

    // Even with four equal fills a region takes in three sides at most, which leaves the fourth as
    // a region of its own.
    area_fill all[4] = {{3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}};
    ASSERT_EQ(BoxAreaRegions(all).size(), 2u);  // L, T and R, then B alone

    CFormBox& box = Box(100, 100, 300, 200, 2);
    std::copy(std::begin(fills), std::end(fills), box.fills);
    // With the diagonals set, each region is drawn as a path of its own: three regions, three
    // calls.
    box.diagonals = 3;
    box.DrawOnView(dc_, Doc(), false, nullptr);
    EXPECT_EQ(Calls(platform::DrawKind::Path).size(), 3u);
}

TEST_F(BoxDrawing, ZeroWidthBoxesShowTheirFillOrOnlyFeedback)
{
    CFormBox& filled = Box(100, 100, 300, 200, 0);
    // The solid fill does not depend on the border, so a box of width 0 is painted without an
    // outline.
    filled.filled = 1;
    filled.DrawOnView(dc_, Doc(), false, nullptr);
    EXPECT_EQ(Filled().size(), 1u);
    EXPECT_TRUE(Outlined().empty());

    surface_->Clear();
    CFormBox& empty = Box(100, 100, 300, 200, 0);
    // This option concerns fifth-colour shapes only and must not make an empty zero-width box
    // appear.
    GetWorkspace()->m_Preferences.OptionWords[2] |= Preferences_record::kShowFifthColourMagenta;
    empty.DrawOnView(dc_, Doc(), false, nullptr);
    EXPECT_TRUE(surface_->Calls().empty());

    GetWorkspace()->m_Preferences.OptionWords[2] &= ~Preferences_record::kShowFifthColourMagenta;
    Select(&empty, KindBox);
    empty.DrawOnView(dc_, Doc(), false, nullptr);
    const auto strokes = Outlined();
    ASSERT_EQ(strokes.size(), 1u);
    for (const auto& stroke : strokes) {
        EXPECT_EQ(stroke.pen.colour, kSelectedPen);
        EXPECT_EQ(stroke.pen.width, 1);
    }
    const auto markers = Calls(platform::DrawKind::Ellipse);
    ASSERT_EQ(markers.size(), 1u);
    // The marker sits in the middle of the top edge: (100 + 300) / 2 = 200, at height 100.
    EXPECT_EQ(markers[0].rect.CenterPoint(), CPoint(200, 100));
}

TEST_F(BoxDrawing, DiagonalsOfRoundedCornersStartInsideTheCorners)
{
    // Two radii of 25 need 50 dots, but the sides are only 30 long. The diagonal is still drawn
    // inset, from 107 to 123.
    CFormBox& box = Box(100, 100, 130, 130, 2);  // too small for the arcs
    box.cornerMask = 15;
    box.radius = 25;
    box.diagonals = 2;
    box.DrawOnView(dc_, Doc(), false, nullptr);
    const auto strokes = Strokes();
    ASSERT_FALSE(strokes.empty());
    // The diagonal comes last, after the border. Its inset of 7 matches 25 * (1 - 0.707) = 7.3,
    // the distance on each axis from a corner to its arc at 45 degrees.
    EXPECT_EQ(strokes.back().points.front(), CPoint(107, 107));
    EXPECT_EQ(strokes.back().points.back(), CPoint(123, 123));
}

// --- Circles

class CircleDrawing : public BoxDrawing {
protected:
    // Adds a circle given by centre and radius in dots. Its quarters, fills and diagonals keep
    // their defaults until a test sets them.
    CFormCircle& Circle(int cx, int cy, int radius, int16_t width)
    {
        CFormCircle* circle = Doc().AddNewCircle(0);
        circle->centreXDots = cx;
        circle->centreYDots = cy;
        circle->radiusDots = static_cast<int16_t>(radius);
        circle->width = width;
        return *circle;
    }

    // Every point the outline strokes reach.
    std::vector<CPoint> StrokedPoints() const
    {
        // The strokes are joined in drawing order, so the first point is where the outline begins
        // and the last is where it ends.
        std::vector<CPoint> points;
        for (const auto& call : Strokes())
            points.insert(points.end(), call.points.begin(), call.points.end());
        return points;
    }
};

TEST_F(CircleDrawing, QuartersDrawOnlyTheirPartOfTheOutline)
{
    Circle(500, 500, 100, 2).DrawOnView(dc_, Doc(), false, nullptr);
    const std::vector<CPoint> whole = StrokedPoints();
    // The lower bound on the points makes sure the outline is a fine curve and not a coarse
    // polygon.
    ASSERT_GT(whole.size(), 120u);
    EXPECT_EQ(whole.front(), CPoint(599, 499));
    EXPECT_EQ(whole.back(), whole.front()) << "closed back to its start";

    surface_->Clear();
    CFormCircle& left = Circle(500, 500, 100, 2);
    // These two quarters make up the left half.
    left.quarters = 1 | 4;
    left.DrawOnView(dc_, Doc(), false, nullptr);
    const std::vector<CPoint> half = StrokedPoints();
    ASSERT_FALSE(half.empty());
    // The limit of 505 leaves five dots of play past the centre at 500.
    for (const CPoint& p : half)
        EXPECT_LE(p.x, 505) << "nothing of the right half";
}

TEST_F(CircleDrawing, ZeroWidthOrZeroRadiusDrawsNothingUnlessFeedback)
{
    CFormCircle& circle = Circle(500, 500, 100, 0);
    circle.DrawOnView(dc_, Doc(), false, nullptr);
    EXPECT_TRUE(surface_->Calls().empty());

    GetWorkspace()->m_Preferences.OptionWords[0] |= Preferences_record::kShowZeroLines;
    circle.DrawOnView(dc_, Doc(), false, nullptr);
    const auto strokes = Strokes();
    ASSERT_FALSE(strokes.empty());
    EXPECT_EQ(strokes[0].pen.colour, kFeedback);
    EXPECT_EQ(strokes[0].pen.width, 1);

    surface_->Clear();
    // A radius of 0 draws nothing even with a width of 4 and with the option for zero lines still
    // on.
    Circle(500, 500, 0, 4).DrawOnView(dc_, Doc(), true, nullptr);
    EXPECT_TRUE(surface_->Calls().empty());
}

TEST_F(CircleDrawing, SectorFillsNeedDiagonalsUnlessAllAreEqual)
{
    // Follows the same rule as the box sides: equal fills shade the whole circle with one ellipse,
    // differing fills need the diagonals that divide it into sectors.
    CFormCircle& circle = Circle(500, 500, 100, 2);
    for (area_fill& fill : circle.fills)
        fill = area_fill{3, 0, 0};
    circle.DrawOnView(dc_, Doc(), false, nullptr);
    const auto ellipses = Calls(platform::DrawKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].brush.style, BS_PATTERN);

    surface_->Clear();
    // The first fill belongs to the left sector, which is why left stands alone once the diagonals
    // are set.
    circle.fills[0] = area_fill{5, 0, 0};
    circle.DrawOnView(dc_, Doc(), false, nullptr);
    EXPECT_TRUE(Calls(platform::DrawKind::Ellipse).empty());
    EXPECT_TRUE(Calls(platform::DrawKind::Pie).empty());

    surface_->Clear();
    circle.diagonals = 3;
    circle.DrawOnView(dc_, Doc(), false, nullptr);
    EXPECT_EQ(Calls(platform::DrawKind::Pie).size(), 2u) << "top, right and bottom as one pie, left alone";
}

// --- Paths

class PathDrawing : public BoxDrawing {
protected:
    // Builds a path from dots and gives every point the same corner kind. The path starts open; a
    // test that needs a closed one sets that itself.
    CFormPath& Path(std::initializer_list<POINT> dots, int16_t width, int kind = CornerNone)
    {
        CFormPath* path = Doc().AddNewPath(0);
        for (const POINT& d : dots) {
            path_point point;
            point.x = AtDot(d.x);
            point.y = AtDot(d.y);
            point.rounded = kind == CornerNone ? 0 : 1;
            point.kind = kind;
            path->points.push_back(point);
        }
        path->width = width;
        return *path;
    }

    // Tells whether a stroke has a vertex at exactly this dot. A dot that merely lies between two
    // vertices does not count.
    bool Reaches(CPoint p) const
    {
        for (const auto& call : Strokes())
            for (const CPoint& q : call.points)
                if (q == p)
                    return true;
        return false;
    }
};

TEST_F(PathDrawing, RoundingDistanceFollowsTheKind)
{
    path_point point;
    point.distance = 9;
    // The neighbouring segments are 41 and 90 long. The half and max kinds take half of the
    // shorter one, 41 / 2 = 20, custom takes the point's own distance, and small, medium and large
    // are fixed. Large stays at 37 here, so this function does not hold it to half a segment.
    const struct {
        int kind;
        int32_t expected;
    } cases[] = {{CornerCustom, 9}, {CornerSmall, 12}, {CornerMedium, 25}, {CornerLarge, 37},
                 {CornerHalf, 20}, {CornerMax, 20}, {CornerNone, 0}};
    for (const auto& c : cases) {
        point.kind = c.kind;
        EXPECT_EQ(CornerRoundingDistance(point, 41, 90), c.expected) << c.kind;
    }
}

TEST_F(PathDrawing, CornersRoundOnlyWhenTheSegmentsAllowIt)
{
    // The sides are 200 long and the medium distance is 25, so the rounding starts at 300 - 25 =
    // 275.
    Path({{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 2, CornerMedium).closed = 1;
    // The path just added is the last in the document's list.
    Doc().ListOf<CFormPath>().GetTail()->DrawOnView(dc_, Doc(), false, nullptr);
    EXPECT_FALSE(Reaches({300, 100})) << "a rounded corner leaves its point";
    EXPECT_TRUE(Reaches({275, 100}));

    surface_->Clear();
    // With a distance of 25, 1.7 times it is 42.5. That is more than the 30 dots of a side, so the
    // corner stays sharp.
    CFormPath& tight = Path({{100, 100}, {130, 100}, {130, 130}, {100, 130}}, 2, CornerMedium);
    tight.closed = 1;
    tight.DrawOnView(dc_, Doc(), false, nullptr);
    EXPECT_TRUE(Reaches({130, 100})) << "1.7 r beyond the segment keeps the corner";
}

TEST_F(PathDrawing, OpenPathsNeverRoundTheirEnds)
{
    // Only the middle point has a segment on both sides, so it is the only one rounded, although
    // all three carry the medium kind.
    Path({{100, 100}, {300, 100}, {300, 300}}, 2, CornerMedium).DrawOnView(dc_, Doc(), false, nullptr);
    EXPECT_TRUE(Reaches({100, 100}));
    EXPECT_TRUE(Reaches({300, 300}));
    EXPECT_FALSE(Reaches({300, 100}));
}

TEST_F(PathDrawing, ClosedPathWithPatternAndFillIsFilledTwice)
{
    CFormPath& path = Path({{100, 100}, {300, 100}, {200, 300}}, 0);
    path.DrawOnView(dc_, Doc(), false, nullptr);
    EXPECT_TRUE(surface_->Calls().empty()) << "width 0 without a closed fill draws nothing";

    // Once closed, a path of width 0 is drawn for its fills alone, so no stroke may appear.
    path.closed = 1;
    path.filled = 1;
    path.fillPattern = 3;
    path.DrawOnView(dc_, Doc(), false, nullptr);
    // The order counts: the pattern is painted first and the solid fill after it.
    const auto fills = Calls(platform::DrawKind::Path);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].brush.style, BS_PATTERN);
    EXPECT_EQ(fills[1].brush.style, BS_SOLID);
    EXPECT_TRUE(Strokes().empty());
}

TEST_F(PathDrawing, BoundsDropRepeatedPoints)
{
    // The doubled first point is dropped, leaving two. Half of the width 4 widens the rectangle by
    // 2, which gives 100 - 2 = 98 and 200 + 2 = 202.
    CFormPath& path = Path({{100, 100}, {100, 100}, {300, 200}}, 4);
    EXPECT_EQ(path.NormalizeBounds(Doc(), false), 0);
    EXPECT_EQ(path.points.size(), 2u);
    EXPECT_EQ(path.displayRect.left, 98);
    EXPECT_EQ(path.displayRect.bottom, 202);
    // Both points are the same, so no line remains, and the result 1 instead of 0 reports it.
    CFormPath& same = Path({{100, 100}, {100, 100}}, 4);
    EXPECT_EQ(same.NormalizeBounds(Doc(), false), 1);
}

// --- Feedback, own colour, fifth colour, selection and printing, kind by kind

class ShapeFeedback : public PathDrawing {
protected:
    // A box, circle or path with its pen width and colour slot, drawn once;
    // the pens of its outline.
    std::vector<platform::DevicePen> Outline(int32_t kind, int16_t width, uint8_t slot, bool selected)
    {
        // Cleared on entry, so the pens returned come from this call's shape only.
        surface_->Clear();
        // One pointer covers the three kinds, both for the selection and for the drawing below.
        // The casts there rely on kind being the value the object was made with.
        CObject* object = nullptr;
        if (kind == KindBox) {
            CFormBox& box = Box(100, 100, 300, 200, width);
            box.lineColour.slot = slot;
            object = &box;
        } else if (kind == KindCircle) {
            CFormCircle& circle = *Doc().AddNewCircle(0);
            circle.centreXDots = circle.centreYDots = 500;
            circle.radiusDots = 100;
            circle.width = width;
            circle.penColour.slot = slot;
            object = &circle;
        } else {
            // An open path, so only its outline can be drawn and no fill gets in the way.
            CFormPath& path = Path({{100, 100}, {300, 100}, {300, 200}}, width);
            path.penColour.slot = slot;
            object = &path;
        }
        if (selected)
            Select(object, kind);
        if (kind == KindBox)
            static_cast<CFormBox*>(object)->DrawOnView(dc_, Doc(), false, nullptr);
        else if (kind == KindCircle)
            static_cast<CFormCircle*>(object)->DrawOnView(dc_, Doc(), false, nullptr);
        else
            static_cast<CFormPath*>(object)->DrawOnView(dc_, Doc(), false, nullptr);
        // The selection is emptied after drawing, so the next call starts with nothing selected.
        Doc().GroupMembers[0].RemoveAll();
        // The pens are kept in drawing order, so front() is the first pen the shape used. An empty
        // result means that nothing was stroked.
        std::vector<platform::DevicePen> pens;
        for (const auto& call : surface_->Calls())
            if (call.stroke)
                pens.push_back(call.pen);
        return pens;
    }
};

TEST_F(ShapeFeedback, OwnColourUnlessZeroFifthOrSelected)
{
    const int fifth = CreateDocColorSlot(Doc(), 0xFFFFFF, 25, false);  // a tinted white
    ASSERT_GE(fifth, 0);
    // The colour of a default reference, which is slot 0, the slot the shapes with no colour of
    // their own are given below.
    const COLORREF black = GetDocColorValue(Doc(), ColorReference{}, false);
    for (const int32_t kind : {KindBox, KindCircle, KindPath}) {
        SCOPED_TRACE(kind);
        std::vector<platform::DevicePen> pens = Outline(kind, 2, 0, false);
        ASSERT_FALSE(pens.empty());
        EXPECT_EQ(pens.front().colour, black);
        EXPECT_EQ(pens.front().width, 2);

        EXPECT_TRUE(Outline(kind, 0, 0, false).empty()) << "a zero width shows nothing by itself";

        // The options and the printing state are switched on and off again within each pass, so
        // each kind starts from the same settings.
        GetWorkspace()->m_Preferences.OptionWords[0] |= Preferences_record::kShowZeroLines;
        pens = Outline(kind, 0, 0, false);
        ASSERT_FALSE(pens.empty());
        EXPECT_EQ(pens.front().colour, kFeedback);
        EXPECT_EQ(pens.front().width, 1);
        Doc().Printing = 1;
        EXPECT_TRUE(Outline(kind, 0, 0, false).empty()) << "no feedback while printing";
        Doc().Printing = 0;
        GetWorkspace()->m_Preferences.OptionWords[0] &= ~Preferences_record::kShowZeroLines;

        pens = Outline(kind, 2, static_cast<uint8_t>(fifth), false);
        ASSERT_FALSE(pens.empty());
        EXPECT_EQ(pens.front().colour, GetDocColorValue(Doc(), ColorReference{static_cast<uint8_t>(fifth), 0, 0, 0}, false));
        GetWorkspace()->m_Preferences.OptionWords[2] |= Preferences_record::kShowFifthColourMagenta;
        pens = Outline(kind, 2, static_cast<uint8_t>(fifth), false);
        ASSERT_FALSE(pens.empty());
        EXPECT_EQ(pens.front().colour, kFifthColourFeedback);
        EXPECT_EQ(pens.front().width, 2);
        GetWorkspace()->m_Preferences.OptionWords[2] &= ~Preferences_record::kShowFifthColourMagenta;

        // Neither option is on here, so it is the selection alone that makes the zero-width shape
        // show, with a pen of width 1.
        pens = Outline(kind, 0, 0, true);
        ASSERT_FALSE(pens.empty()) << "a selected zero-width shape shows";
        EXPECT_EQ(pens.front().width, 1);
    }
}

}  // namespace

