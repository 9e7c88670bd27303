// Marks and guides of the page on a table of set-ups, on the recording context.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "data/CVplJob.h"
#include "job/JobValueStatements.h"
#include "model/ModelFixture.h"
#include "model/MultiUpSettings_record.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/text/Utf.h"
#include "view/PageMarks.h"

namespace {

// A line as it was drawn, from its first point to its second. Equality compares the four numbers
// in order, so the same line drawn from the other end counts as different.
struct Segment {
    int x1, y1, x2, y2;
    bool operator==(const Segment&) const = default;
};

// Picks the plain lines out of a recording. Polylines with more or fewer than two points and other
// kinds of calls are skipped. Drawing order is kept, and several tests index into the result by
// it.
std::vector<Segment> Segments(const platform::RecordingSurface& surface)
{
    std::vector<Segment> segments;
    for (const auto& call : surface.Calls())
        if (call.kind == platform::DrawKind::Polyline && call.points.size() == 2)
            segments.push_back({call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y});
    return segments;
}

// A 1050 x 600 page without bleed; marks 100 long, 30 from the trim.
PageMarkSetup CardMarks()
{
    // The mark length is measured from the trim to the far end, so with the near end 30 away a
    // line covers 70 dots: above a page at y 0 it runs from -100 to -30.
    PageMarkSetup setup;
    setup.pageWidth = 1050;
    setup.pageHeight = 600;
    setup.cropMarks = true;
    setup.markLength = 100;
    setup.edgeOffset = 5;
    setup.thickness = 2;
    return setup;
}

TEST(PageMarks, CropMarksOnTheTopEdgeFollowTheVerticalCount)
{
    // One mark stands at the left edge alone and two stand at both corners. Higher counts add
    // marks that divide the width evenly: 4 gives three parts of 1050 / 3 = 350, hence 350 and 700
    // besides the corners.
    struct Case {
        int count;
        std::vector<int> xs;  // of the top edge's marks
    } const cases[] = {
        {1, {0}},
        {2, {0, 1050}},
        {4, {350, 700, 0, 1050}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        PageMarkSetup setup = CardMarks();
        setup.verticalCount = c.count;
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawPageCropMarks(dc, setup, nullptr);
        std::vector<int> top, bottom;
        // Vertical lines are sorted by their height: -100 to -30 lies above the page, and 600 + 30
        // to 600 + 100 lies below it. Marks on the left and right edges are horizontal and match
        // neither test.
        for (const Segment& s : Segments(*surface)) {
            if (s.x1 == s.x2 && s.y1 == -100 && s.y2 == -30)
                top.push_back(s.x1);
            if (s.x1 == s.x2 && s.y1 == 630 && s.y2 == 700)
                bottom.push_back(s.x1);
        }
        // The three lists are sorted so that the test checks where the marks stand and not the
        // order in which they are drawn.
        std::vector<int> expected = c.xs;
        std::sort(expected.begin(), expected.end());
        std::sort(top.begin(), top.end());
        std::sort(bottom.begin(), bottom.end());
        EXPECT_EQ(top, expected);
        EXPECT_EQ(bottom, expected);
    }
}

TEST(PageMarks, BleedCustomOffsetAndCutterTypeMoveTheMarks)
{
    // A bleed moves the trim inwards on both axes: 12000 thousandths are 12 dots, so x becomes 12
    // and y runs from -100 + 12 to -30 + 12. A custom offset shifts both ends towards the page:
    // -60 + 10 and -30 + 10. The cutter case shortens the far end to 100 / 2 and leaves the near
    // end at -30.
    struct Case {
        const char* name;
        int32_t bleed;
        bool custom;
        int customLength, customOffset, cutter;
        Segment topLeft;
    } const cases[] = {
        {"plain", 0, false, 0, 0, 0, {0, -100, 0, -30}},
        {"bleed of 12 dots", 12000, false, 0, 0, 0, {12, -88, 12, -18}},
        {"custom 60 long, 10 in", 0, true, 60, 10, 0, {0, -50, 0, -20}},
        {"cutter 5 halves the length", 0, false, 0, 0, 5, {0, -50, 0, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageMarkSetup setup = CardMarks();
        setup.bleed = c.bleed;
        setup.customMarks = c.custom;
        setup.customLength = c.customLength;
        setup.customOffset = c.customOffset;
        setup.cutterType = c.cutter;
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawPageCropMarks(dc, setup, nullptr);
        const auto segments = Segments(*surface);
        ASSERT_FALSE(segments.empty());
        // The mark at the top left corner is drawn first, and the table relies on that.
        EXPECT_EQ(segments.front(), c.topLeft);
        // The pen takes its width from the set-up's thickness.
        EXPECT_EQ(surface->Calls().front().pen.width, 2);
    }
}

TEST(PageMarks, AnActiveTransformMovesTheMarksToItsOrigin)
{
    PageMarkSetup setup = CardMarks();
    DesignPlacement placement{500, 400, 1, 0, 1};  // turned: 600 wide, 1050 high
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    DrawPageCropMarks(dc, setup, &placement);
    const auto segments = Segments(*surface);
    // The marks are measured from the placement's origin: 400 - 100 = 300 to 400 - 30 = 370. The
    // second one stands at 500 + 600 = 1100, because a quarter turn makes the page's height its
    // width.
    EXPECT_EQ(segments[0], (Segment{500, 300, 500, 370}));
    EXPECT_EQ(segments[1], (Segment{1100, 300, 1100, 370}));
    // The right edge's first mark at the top of the turned page.
    EXPECT_EQ(segments[2], (Segment{1130, 400, 1200, 400}));
}

TEST(PageMarks, OnlyTheFirstTwoPerforationsAreDrawn)
{
    PageMarkSetup setup = CardMarks();
    // With both counts at zero no crop marks are drawn, so the lines left over belong to the
    // perforations.
    setup.horizontalCount = 0;
    setup.verticalCount = 0;
    // Each entry is the distance from the perforation before it, in thousandths of a dot. The
    // first lies at 100 and the second at 100 + 100 = 200; a third would lie at 300 and is
    // dropped.
    setup.perforations = {100000, 100000, 100000};
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    DrawPageCropMarks(dc, setup, nullptr);
    // Two ticks (left and right edge) per perforation.
    const auto segments = Segments(*surface);
    // The ticks come in pairs, so index 0 belongs to the first perforation and index 2 to the
    // second.
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].y1, 100);
    EXPECT_EQ(segments[2].y1, 200);
}

// DrawCreasesAndPerforations takes the document as well as the set-up, so these tests need the
// model fixture.
class PageMarkLines : public ModelFixture {};

TEST_F(PageMarkLines, CreasesAreLightBlueAndPerforationsGreenTwoAtMost)
{
    PageMarkSetup setup = CardMarks();
    // Creases add up as perforations do: 300, then 300 + 200 = 500. They run down the full page
    // height, while perforations run across the full width.
    setup.creases = {300000, 200000};
    setup.perforations = {100000, 100000, 100000};
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    DrawCreasesAndPerforations(dc, Doc(), setup);
    std::vector<Segment> blue, green;
    for (const auto& call : surface->Calls()) {
        if (call.kind != platform::DrawKind::Polyline)
            continue;
        // A line in any other colour than the light blue lands in the second list, so a stray line
        // would upset one of the two exact comparisons below.
        const Segment s{call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y};
        (call.pen.colour == RGB(166, 202, 240) ? blue : green).push_back(s);
    }
    EXPECT_EQ(blue, (std::vector<Segment>{{300, 0, 300, 600}, {500, 0, 500, 600}}));
    EXPECT_EQ(green, (std::vector<Segment>{{0, 100, 1050, 100}, {0, 200, 1050, 200}}));
}

TEST(PageMarks, PageNumberTextFillsTheHashesWithZeros)
{
    // The first run of hashes gives the least number of digits: 7 in three hashes becomes 007. A
    // number too long for the run is written in full, as 12 for one hash. Later runs stay as they
    // are. Without hashes the number is appended, so an empty format gives the bare number.
    struct Case {
        const char16_t* format;
        int32_t number;
        const char16_t* text;
    } const cases[] = {
        {u"word ###", 7, u"word 007"},
        {u"Page #", 12, u"Page 12"},
        {u"no hashes ", 7, u"no hashes 7"},
        {u"##-## end", 3, u"03-## end"},
        {u"", 42, u"42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatPageNumberText(c.format, c.number), CString(c.text));
}

TEST(PageMarks, MarginGuideLiesOnTheMarginsInMagentaWithTheMaskPen)
{
    // Margins are taken off the page rectangle: with 40 at the right and 30 at the bottom it ends
    // at 1050 - 40 = 1010 and 600 - 30 = 570. Hundredths are rounded to the nearest dot, so 1049
    // gives 10 and 2050 gives 21. Zero margins leave the whole page.
    struct Case {
        int16_t margins[4];  // top, left, bottom, right
        bool hundredths;
        CRect rect;
    } const cases[] = {
        {{0, 0, 0, 0}, false, {0, 0, 1050, 600}},
        {{10, 20, 30, 40}, false, {20, 10, 1010, 570}},
        {{1049, 2050, 0, 0}, true, {21, 10, 1050, 600}},
    };
    for (const Case& c : cases) {
        MultiUpSettings_record setup;
        std::copy(std::begin(c.margins), std::end(c.margins), setup.margins);
        // The option bit changes only how the same four numbers are read, as hundredths of a dot
        // instead of dots.
        if (c.hundredths)
            setup.options |= MultiUpSettings_record::kMarginHundredths;
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawMarginGuide(dc, setup, {1050, 600}, {0, 0});
        ASSERT_EQ(surface->Calls().size(), 1u);
        const auto& call = surface->Calls()[0];
        EXPECT_EQ(call.rect, c.rect);
        EXPECT_EQ(call.pen.colour, RGB(255, 0, 255));
        // The mask pen keeps the bits that pen and surface have in common: magenta shows on white,
        // while black stays black under the guide.
        EXPECT_EQ(call.rop2, R2_MASKPEN);
        // A filled rectangle would cover the page inside the margins.
        EXPECT_FALSE(call.fill);
    }
}

TEST(PageMarks, TheSurroundFillsTheDeviceAroundThePageInSilver)
{
    platform::DeviceCaps caps;
    caps.width = 400;
    caps.height = 300;
    auto surface = std::make_shared<platform::RecordingSurface>(caps);
    CDC dc(surface);
    // The page's origin lies 16 pixels inside the device, so there is a strip to fill on the left
    // and at the top too.
    dc.SetViewportOrg(16, 16);
    DrawPageSurround(dc, {300, 200});
    std::vector<CRect> bands;
    for (const auto& call : surface->Calls()) {
        EXPECT_EQ(call.brush.colour, RGB(192, 192, 192));
        bands.push_back(call.rect);
    }
    // The bands are in device coordinates. The page covers 16 to 316 across and 16 to 216 down.
    // The left and right bands take the full height, and the other two fill just the width between
    // them, so no band overlaps another.
    EXPECT_EQ(bands, (std::vector<CRect>{{0, 0, 16, 300}, {316, 0, 400, 300}, {16, 0, 316, 16}, {16, 216, 316, 300}}));
}

}  // namespace

namespace {

// Runs one drawing function on a fresh surface and returns its lines, so nothing from an earlier
// drawing is counted. The function is called before this one returns, which makes captures by
// reference sound.
std::vector<Segment> SheetMarkSegments(const std::function<void(CDC&)>& draw)
{
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    draw(dc);
    return Segments(*surface);
}

TEST(SheetMarks, ACellsMarksLieOnItsTrimLinesOutsideItsTrimBox)
{
    PageMarkSetup setup = CardMarks();
    // The cell's rectangle includes the bleed, 10000 thousandths or 10 dots on each side, and the
    // marks are measured from the trim box inside it.
    setup.bleed = 10000;
    const auto segments = SheetMarkSegments(
        [&](CDC& dc) { DrawCellCropMarks(dc, setup, CRect(100, 200, 1150, 800)); });
    // Trim box 110,210 - 1140,790; marks from 30 to 100 dots outside it.
    ASSERT_EQ(segments.size(), 8u);
    // Eight lines are two for each corner. The vertical ones come first: 210 - 100 = 110 to 210 -
    // 30 = 180 above the box, then 790 + 30 = 820 to 790 + 100 = 890 below it. The horizontal ones
    // start at index 4.
    EXPECT_EQ(segments[0], (Segment{110, 110, 110, 180}));
    EXPECT_EQ(segments[1], (Segment{110, 820, 110, 890}));
    EXPECT_EQ(segments[4], (Segment{10, 210, 80, 210}));
    EXPECT_EQ(segments[5], (Segment{1170, 210, 1240, 210}));

    // The custom length replaces 100 and the offset moves both ends towards the trim: 210 - 60 +
    // 10 = 160 and 210 - 30 + 10 = 190.
    setup.customMarks = true;
    setup.customLength = 60;
    setup.customOffset = 10;
    // A count of 3 asks for one mark between the corners. It is drawn above and below the box,
    // which raises the eight lines to ten.
    setup.verticalCount = 3;
    const auto custom = SheetMarkSegments(
        [&](CDC& dc) { DrawCellCropMarks(dc, setup, CRect(100, 200, 1150, 800)); });
    ASSERT_EQ(custom.size(), 10u);
    EXPECT_EQ(custom[0], (Segment{110, 160, 110, 190})) << "both ends move in by the offset";
    // The marks in between follow the four vertical corner marks and precede the horizontal ones,
    // hence index 4.
    EXPECT_EQ(custom[4].x1, 110 + 1030 / 2) << "the intermediate mark halves the trim width";
}

TEST(SheetMarks, AGridMarksSharedTrimLinesOnce)
{
    PageMarkSetup setup = CardMarks();
    // Two cells side by side start at x 50. With a pitch equal to the width of 1050 the first
    // cell's right edge is the second's left edge, leaving 50, 1100 and 2150. A pitch of 1100
    // separates them: 50, 1100, 1150 and 2200.
    struct Case {
        const char* name;
        SIZE pitch;
        size_t trimLines;  // vertical trim lines marked above and below the grid
    } const cases[] = {
        {"cells touching", {1050, 600}, 3},
        {"cells apart", {1100, 650}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto segments = SheetMarkSegments(
            [&](CDC& dc) { DrawGridCropMarks(dc, setup, {50, 50}, c.pitch, {1050, 600}, 2, 1); });
        size_t vertical = 0;
        for (const Segment& s : segments)
            vertical += s.x1 == s.x2;
        // Each vertical trim line is marked once above and once below the grid.
        EXPECT_EQ(vertical, 2 * c.trimLines);
    }
}

// Marks above the grid (y below its top) and left of it (x below its left).
TEST(SheetMarks, AGridLeavesOutTheFeedEdgesMarksOnFrontSidesOnly)
{
    // Two touching cells in one row have three vertical and two horizontal trim lines, hence 3 and
    // 2 when nothing is left out. The hidden edge is the top on an upright sheet and the left on a
    // sideways one. On a back side the switch has no effect.
    struct Case {
        const char* name;
        bool hidden, landscape, backSide;
        size_t above, leftOf;
    } const cases[] = {
        {"marks kept", false, false, false, 3, 2},
        {"upright front", true, false, false, 0, 2},
        {"sideways front", true, true, false, 3, 0},
        {"upright back", true, false, true, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageMarkSetup setup = CardMarks();
        setup.feedEdgeMarksHidden = c.hidden;
        setup.orientationBit = c.landscape;
        setup.backSide = c.backSide;
        const auto segments = SheetMarkSegments(
            [&](CDC& dc) { DrawGridCropMarks(dc, setup, {200, 200}, {1050, 600}, {1050, 600}, 2, 1); });
        size_t above = 0, leftOf = 0;
        for (const Segment& m : segments) {
            // Both ends must lie before the grid's start at 200, which rules out the marks below
            // it and to its right. A true condition adds 1 to the count.
            above += m.x1 == m.x2 && std::max(m.y1, m.y2) < 200;
            leftOf += m.y1 == m.y2 && std::max(m.x1, m.x2) < 200;
        }
        EXPECT_EQ(above, c.above);
        EXPECT_EQ(leftOf, c.leftOf);
    }
}

}  // namespace

namespace {

// The dimensions are drawn with the document at hand, which the model fixture supplies.
class SheetDimensionLabels : public ModelFixture {};

TEST_F(SheetDimensionLabels, MarginsOfAtLeastThreeTenthsOfADotAreLabelled)
{
    SheetDimensionSetup setup;
    setup.margins[0] = 200;     // left: 0.2 dot, no label
    setup.margins[1] = 300;     // top
    setup.margins[2] = 75000;   // right
    setup.margins[3] = 0;       // bottom
    setup.sheet = {3300, 2550};
    setup.pageHeight = 600;
    // The bleed is added to a margin before it is compared with 300 thousandths. At 0 only top and
    // right pass. At 100 the left one reaches 200 + 100 = 300, and at 300 the empty bottom margin
    // passes too.
    struct Case {
        int32_t bleed;
        bool back;
        size_t labels;
    } const cases[] = {{0, false, 2}, {100, false, 3}, {300, false, 4}};
    for (const Case& c : cases) {
        setup.bleed = c.bleed;
        setup.backSide = c.back;
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawSheetDimensions(dc, Doc(), setup);
        // Only red texts longer than one character are counted as numbers; shorter texts and other
        // drawing are passed over.
        size_t numbers = 0;
        for (const auto& call : surface->Calls())
            if (call.kind == platform::DrawKind::Text && call.textColour == RGB(255, 0, 0) && call.text.size() > 1)
                ++numbers;
        EXPECT_EQ(numbers, c.labels) << c.bleed;
    }
}

TEST_F(SheetDimensionLabels, GapsOfAtLeastThreeTenthsOfADotAreLabelledAtTheFirstGap)
{
    SheetDimensionSetup setup;
    setup.sheet = {3300, 2550};
    setup.pageHeight = 600;
    setup.firstGap = {1150, 700};
    // The bleed counts twice for a gap, once for each neighbouring cell: 200 + 2 * 50 = 300 just
    // earns a label, whereas 200 alone does not. A negative gap, where the cells overlap, gets
    // none.
    struct Case {
        int32_t across, down, bleed;
        size_t labels;
    } const cases[] = {{0, 0, 0, 0}, {30000, 200, 0, 1}, {30000, 200, 50, 2}, {-40000, 20000, 0, 1}};
    for (const Case& c : cases) {
        setup.gaps[0] = c.across;
        setup.gaps[1] = c.down;
        setup.bleed = c.bleed;
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawSheetDimensions(dc, Doc(), setup);
        size_t numbers = 0;
        for (const auto& call : surface->Calls())
            if (call.kind == platform::DrawKind::Text && call.textColour == RGB(255, 0, 0) && call.text.size() > 1)
                ++numbers;
        EXPECT_EQ(numbers, c.labels) << c.across << " " << c.down << " " << c.bleed;
    }
}

}  // namespace

namespace {

TEST(PageNumberStampTest, TheStampSitsAtItsPositionAndTurnsWithThePage)
{
    // Positions 0 and 2 are centred, 1 and 3 lie at the right and 4 and 5 at the left. The top
    // ones are 2, 3 and 4. The left inset is 75 dots, unlike the 50 at the right.
    struct Case {
        int position;
        bool top;
        int leftEdge;   // -1: centred; -2: 50 from the right
    } const cases[] = {{0, false, -1}, {1, false, -2}, {2, true, -1}, {3, true, -2}, {4, true, 75}, {5, false, 75}};
    const SIZE page{1050, 600};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        PageNumberStamp stamp;
        stamp.on = true;
        stamp.position = c.position;
        stamp.format = u"Page ##";
        stamp.colour = RGB(0, 128, 0);
        stamp.hasColour = true;
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawPageNumberStamp(dc, stamp, 7, page, nullptr);
        ASSERT_EQ(surface->Calls().size(), 1u);
        const auto& call = surface->Calls()[0];
        EXPECT_EQ(call.text, u"Page 07");
        EXPECT_EQ(call.textColour, RGB(0, 128, 0));
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0)) << "the colour goes back";
        EXPECT_GT(call.font.pixelsPerEm, 0);
        // The width depends on the font in use, so it is summed from the recorded advances and not
        // written into the table. The tolerance leaves room for rounding to whole dots.
        double width = 0;
        for (double advance : call.advances)
            width += advance;
        const double left = call.origin.x;
        if (c.leftEdge == -1)
            EXPECT_NEAR(left, (page.cx - width) / 2, 1.5);
        else if (c.leftEdge == -2)
            EXPECT_NEAR(left + width, page.cx - 50, 1.5);
        else
            EXPECT_NEAR(left, c.leftEdge, 0.5);
        // Only the half of the page is checked, since the exact height depends on the font.
        EXPECT_EQ(call.origin.y < page.cy / 2, c.top);
    }
}

// The job's PAGENUMBER statement gives the stamp its position, format,
// start, font, size and colour.
TEST(PageNumberStampTest, TheJobsStatementGivesPositionFontSizeAndColour)
{
    CVplJob job;
    ParsePageNumberStatement(u"PAGENUMBER=1,'No. ###',4,'Liberation Serif',200,16711680", job.options.pageNumber);
    const PageNumberStamp stamp = PageNumberStampOf(job);
    ASSERT_TRUE(stamp.on);
    const SIZE page{1050, 600};
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    // The caller adds the statement's start to the number it passes: 2 + 4 = 6, which three hashes
    // turn into 006.
    DrawPageNumberStamp(dc, stamp, 2 + stamp.start, page, nullptr);
    ASSERT_EQ(surface->Calls().size(), 1u);
    const auto& call = surface->Calls()[0];
    EXPECT_EQ(call.text, u"No. 006");
    EXPECT_EQ(std::u16string(call.font.logFont.lfFaceName), u"Liberation Serif");
    // Integer division cuts the result off: 60000 / 620 gives 96.
    EXPECT_EQ(call.font.logFont.lfHeight, 200 * 300 / 620);
    // 16711680 is 0xFF0000. With red in the low byte the set bits are the blue ones.
    EXPECT_EQ(call.textColour, RGB(0, 0, 255)) << "red in the low byte";
    double width = 0;
    for (double advance : call.advances)
        width += advance;
    EXPECT_NEAR(call.origin.x + width, page.cx - 50, 1.5) << "bottom right";
    EXPECT_GT(call.origin.y, page.cy / 2);

    // Without the later fields: bottom centre, the default size, the text colour.
    CVplJob plainJob;
    // Fields left out at the end keep values that mean "not given": a size of 0, an empty font
    // name and no colour flag.
    ParsePageNumberStatement(u"PAGENUMBER=0,'#'", plainJob.options.pageNumber);
    const PageNumberStamp plain = PageNumberStampOf(plainJob);
    EXPECT_EQ(plain.position, 0);
    EXPECT_EQ(plain.size, 0);
    EXPECT_FALSE(plain.hasColour);
    EXPECT_TRUE(plain.fontName.empty());
}

TEST(PageNumberStampTest, UnderATurnedPlacementTheStampIsTurnedToo)
{
    PageNumberStamp stamp;
    stamp.on = true;
    stamp.position = 4;
    stamp.format = u"#";
    // Turns go clockwise and the escapement counter-clockwise, so one turn is 360 - 90 = 270
    // degrees and three turns are 90.
    const struct {
        int turns;
        double escapement;
    } cases[] = {{0, 0}, {1, 270}, {2, 180}, {3, 90}};
    for (const auto& c : cases) {
        DesignPlacement placement{1000, 2000, c.turns, 0, 1};
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawPageNumberStamp(dc, stamp, 3, {1050, 600}, &placement);
        ASSERT_EQ(surface->Calls().size(), 1u);
        EXPECT_NEAR(surface->Calls()[0].font.escapement, c.escapement, 0.01) << c.turns;
    }
}

}  // namespace

namespace {

// The job file's crop-mark switches: the first value marks every up, ":1" the back sides too,
// ":2" hides the top marks; the view reads them as the output run does.
class PageMarkSwitches : public ModelFixture {};

TEST_F(PageMarkSwitches, TheJobsCropMarkSwitchesGiveCellMarksAndBackSides)
{
    // Two switches act independently: the first value turns on marks per cell, and the third turns
    // on the back sides. The fourth case sets the top-mark switch alone and shows that it affects
    // neither.
    struct Case {
        int32_t first;
        bool third, fourth;
        bool perCell, backSides;
    } const cases[] = {
        {0, false, false, false, false},
        {1, false, false, true, false},
        {0, true, false, false, true},
        {0, false, true, false, false},
        {1, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << c.third << c.fourth);
        CVplJob job;
        job.options.cropMarks.on = true;
        job.options.cropMarks.first = c.first;
        job.options.cropMarks.third = c.third;
        job.options.cropMarks.hideTopMarks = c.fourth;
        const PageMarkSetup setup = PageMarkSetupOf(job, Doc(), nullptr);
        EXPECT_EQ(setup.perCell, c.perCell);
        EXPECT_EQ(setup.showOnBackSides, c.backSides);
    }
}

// The marks are shortened for the cutters whose template the job or form names.
TEST_F(PageMarkSwitches, TheCutterTypeComesFromTheFormOrTheJobsTemplateNumber)
{
    // Template numbers 12 and 560 stand for cutter types 5 and 9, and 560 works from the form as
    // well as from the job. A type given by the form wins: 10 stays 10 although the job names 560.
    // With nothing given the type is 0.
    struct Case {
        int32_t formType, formNumber;
        uint32_t jobNumber;
        int cutter;
    } const cases[] = {{0, 0, 0, 0}, {0, 0, 12, 5}, {0, 0, 560, 9}, {0, 560, 0, 9}, {10, 0, 560, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.formType << "/" << c.formNumber << "/" << c.jobNumber);
        CVplJob job;
        job.sheet.templ.minor = c.jobNumber;
        // The document is shared by the cases, so both fields are set each time and nothing
        // carries over.
        Doc().TemplateType = c.formType;
        Doc().TemplateNumber = c.formNumber;
        EXPECT_EQ(PageMarkSetupOf(job, Doc(), nullptr).cutterType, c.cutter);
    }
}

// The job's hide-top-marks switch counts for a cutter job with its cutter form.
TEST_F(PageMarkSwitches, TheFeedEdgeGivesWayOnlyToACuttersForm)
{
    // Three things must hold together: the switch is on, the document has a cutter type, and the
    // job's first form name is the cutter's form. The last three cases take away one of them in
    // turn.
    struct Case {
        bool hide;
        int32_t type;
        const char16_t* form;
        bool hidden;
    } const cases[] = {
        {true, 5, u"VUVLetterTemplate_P.dtd", true},
        {false, 5, u"VUVLetterTemplate_P.dtd", false},
        {true, 0, u"VUVLetterTemplate_P.dtd", false},
        {true, 5, u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hide << "/" << c.type << "/" << platform::Utf16ToUtf8(c.form));
        CVplJob job;
        job.options.cropMarks.hideTopMarks = c.hide;
        job.sheet.multiUp.names[0] = c.form;
        Doc().TemplateType = c.type;
        EXPECT_EQ(PageMarkSetupOf(job, Doc(), nullptr).feedEdgeMarksHidden, c.hidden);
    }
}

}  // namespace
