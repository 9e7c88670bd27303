// Which bubbles of an OMR field are marked, and where they lie.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "model/DocColorSlots.h"
#include "model/font_record.h"
#include "fonts/MeasuredFontFixture.h"
#include "model/ModelFixture.h"
#include "model/OmrMarks.h"
#include "model/StyledDrawing.h"
#include "model/DesignPlacement.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/ui/CView.h"

namespace {

// Gives the tests a small field of known geometry, a font of known widths and filters that reduce
// layouts and recorded drawing calls to comparable values. At 300 dots an inch the 6 by 6 grid has
// a pitch of 50 dots, which most expected coordinates below are built from.
class OmrMarks : public ModelFixture {
protected:
    // 1 inch by 5 lines at 6 x 6 per inch: 6 columns and 5 rows of cells.
    CFormOMR Field(const char16_t* sequence, const char16_t* sample, int layout = 1)
    {
        CFormOMR field;
        field.charsPerInch = 6;
        field.linesPerInch = 6;
        // 300000 units make an inch, so the height of 250000 is 5/6 inch and holds 5 lines at 6
        // per inch.
        field.width = value_unit::Resolved(300000, UnitInch);
        field.height = value_unit::Resolved(250000, UnitInch);
        field.layout = layout;
        field.sequence = sequence;
        field.sampleText = sample;
        field.minimumCharacters = 0;
        return field;
    }

    // A font in slot 1 of 40-dot cells, every character 20 dots wide.
    void DefineTextFont()
    {
        font_record r = MeasuredFontRecord();
        r.pointSize = 0;
        // The document's list owns the record and the slots hold plain pointers to it, so the
        // record has to stay in the list while the slots are in use.
        Doc().Fonts.instantiated.push_front(std::make_unique<font_record>(std::move(r)));
        Doc().FontTable.fontSlots[0] = Doc().FontTable.fontSlots[1] = Doc().Fonts.instantiated.front().get();
    }

    static std::vector<platform::DrawCall> CallsOf(const platform::RecordingSurface& surface, platform::DrawKind kind)
    {
        // Keeps the recorded order, which the tests rely on when they index the result or look at
        // its last entry.
        std::vector<platform::DrawCall> calls;
        for (const auto& call : surface.Calls())
            if (call.kind == kind)
                calls.push_back(call);
        return calls;
    }

    // (column, row) of every marked bubble.
    std::set<std::pair<int, int>> Marked(const CFormOMR& field)
    {
        // A set makes the comparison independent of the order in which the layout returns the
        // bubbles.
        std::set<std::pair<int, int>> marked;
        for (const OmrBubble& bubble : LayoutOmrBubbles(Doc(), field, {0, 0}, nullptr))
            if (bubble.marked)
                marked.insert({bubble.column, bubble.row});
        return marked;
    }
};

TEST_F(OmrMarks, EachPositionMarksTheRowOfItsCharacter)
{
    // The sequence labels the rows and the sample text runs over the columns: C in column 0 marks
    // row 2, A marks row 0, B marks row 1. Columns 3 to 5 have no character and stay unmarked.
    const CFormOMR field = Field(u"ABCDE", u"CAB");
    const std::vector<OmrBubble> bubbles = LayoutOmrBubbles(Doc(), field, {100, 200}, nullptr);
    EXPECT_EQ(bubbles.size(), 30u);
    EXPECT_EQ(Marked(field), (std::set<std::pair<int, int>>{{0, 2}, {1, 0}, {2, 1}}));
    // A 50-dot cell centred in its pitch, 4 dots in.
    EXPECT_EQ(bubbles[0].topLeft.x, 104);
    EXPECT_EQ(bubbles[0].topLeft.y, 204);
    EXPECT_EQ(bubbles[0].shown[0], u'A');
}

TEST_F(OmrMarks, DirectionTwoReversesRowsAndReadsFromTheRight)
{
    CFormOMR field = Field(u"ABCDE", u"CAB");
    // Both axes are mirrored, so a mark at (column, row) moves to (5 - column, 4 - row): (0, 2)
    // becomes (5, 2) and (1, 0) becomes (4, 4).
    field.direction = 2;
    const std::vector<OmrBubble> bubbles = LayoutOmrBubbles(Doc(), field, {0, 0}, nullptr);
    EXPECT_EQ(bubbles.front().shown[0], u'E');
    // Column 5 reads C (row of C is now 2 from the top: E D C), 4 reads A, 3 reads B.
    EXPECT_EQ(Marked(field), (std::set<std::pair<int, int>>{{5, 2}, {4, 4}, {3, 3}}));
}

TEST_F(OmrMarks, BinaryMappingNeedsASharedBit)
{
    // With one character in the sequence just row 0 can be marked. Digits are compared by their
    // bits here, so 3 matches 1 although the characters differ.
    CFormOMR field = Field(u"1", u"32");
    field.mapping = CFormOMR::MapBinaryDigits;
    EXPECT_EQ(Marked(field), (std::set<std::pair<int, int>>{{0, 0}}));  // 3 & 1 but not 2 & 1
}

TEST_F(OmrMarks, NumberMappingMarksTheBitsOfTheValueEverywhere)
{
    // 5 is binary 101, so bits 0 and 2 mark rows 0 and 2. The character 5 does not occur in the
    // sequence, so matching by character would mark nothing.
    CFormOMR field = Field(u"ABCDE", u"5");
    field.mapping = CFormOMR::MapNumberBits;
    std::set<std::pair<int, int>> expected;
    for (int column = 0; column < 6; ++column) {
        expected.insert({column, 0});
        expected.insert({column, 2});
    }
    EXPECT_EQ(Marked(field), expected);
}

TEST_F(OmrMarks, ColumnSkipSpacesColumnsWithinItsRange)
{
    CFormOMR field = Field(u"ABCDE", u"CAB");
    // A skip of 1 leaves one column empty after each used one, which doubles the distance from 50
    // to 100 dots. Consecutive bubbles are neighbours in a row, so the first two show the
    // distance.
    field.columnSkip = 1;
    std::vector<OmrBubble> bubbles = LayoutOmrBubbles(Doc(), field, {0, 0}, nullptr);
    EXPECT_EQ(bubbles.size(), 15u);  // 3 columns of 5 rows
    EXPECT_EQ(bubbles[1].topLeft.x - bubbles[0].topLeft.x, 100);
    // 128 lies outside the accepted range and acts as no skip at all.
    field.columnSkip = 128;
    bubbles = LayoutOmrBubbles(Doc(), field, {0, 0}, nullptr);
    EXPECT_EQ(bubbles[1].topLeft.x - bubbles[0].topLeft.x, 50);
}

TEST_F(OmrMarks, EmptySequenceShowsBlanksUpToFourHundredLines)
{
    // The height of 80 inches would give 480 rows, above the limit of 400. Since the bubbles show
    // blanks, only the blank in the middle of the text finds a match; the columns past the end of
    // the text do not count as blank.
    CFormOMR field = Field(u"", u"A B");
    field.height = value_unit::Resolved(300000 * 80, UnitInch);  // 480 rows
    const std::vector<OmrBubble> bubbles = LayoutOmrBubbles(Doc(), field, {0, 0}, nullptr);
    EXPECT_EQ(bubbles.size(), 400u * 6);
    size_t marked = 0;
    for (const OmrBubble& bubble : bubbles) {
        EXPECT_EQ(bubble.shown[0], u' ');
        marked += bubble.marked;
    }
    EXPECT_EQ(marked, 400u) << "column 1, the blank of the text, in every line";
}

TEST_F(OmrMarks, ReversedPairsCompareTheirOwnSecondCharacter)
{
    // The sequence splits into the pairs AB, CD and EF, with X, Y and Z as their comparison
    // characters. Direction 2 puts EF on top and reads the text from column 5, so Z marks (5, 0).
    CFormOMR field = Field(u"ABCDEF", u"Z");
    field.twoCharacters = 1;
    field.secondSequence = u"XYZ";
    field.height = value_unit::Resolved(150000, UnitInch);  // 3 rows
    field.direction = 2;
    const std::vector<OmrBubble> bubbles = LayoutOmrBubbles(Doc(), field, {0, 0}, nullptr);
    EXPECT_EQ(bubbles.front().shown[0], u'E');
    EXPECT_EQ(bubbles.front().shown[1], u'F');
    // The top row shows the last pair and compares the last second character.
    EXPECT_EQ(Marked(field), (std::set<std::pair<int, int>>{{5, 0}}));
}

TEST_F(OmrMarks, DrawnBubblesAreFilledWhereMarked)
{
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    const CFormOMR field = Field(u"ABCDE", u"CAB");
    // Without a view DrawShape returns 0 and draws no bubbles; the count of 30 further down would
    // be higher if this call had left some on the shared surface.
    EXPECT_EQ(field.DrawShape(dc, Doc(), nullptr, {0, 0}, {300, 250}, 2, 0, 0, 1, 0, nullptr, -1, nullptr), 0) << "no view";

    CView view;
    Doc().SetFirstView(&view);
    EXPECT_EQ(field.DrawShape(dc, Doc(), nullptr, {0, 0}, {300, 250}, 2, 0, 0, 1, 0, nullptr, -1, nullptr), 1);
    size_t bubbles = 0, filled = 0;
    for (const auto& call : surface->Calls()) {
        if (call.kind != platform::DrawKind::Ellipse)
            continue;
        ++bubbles;
        filled += !call.brush.IsNull();
    }
    EXPECT_EQ(bubbles, 30u);
    EXPECT_EQ(filled, 3u);
    // The view is local to the test body and the document outlives it, so the pointer is taken
    // back before the view goes away.
    Doc().SetFirstView(nullptr);
}

TEST_F(OmrMarks, BubbleCharactersAreCentredInTheShapesTextBox)
{
    // The expected starts keep the centre of a 20 by 30 text fixed while it turns. For the circle
    // that centre is (20, 20): direction 0 gives 10 + 20/2 and 5 + 30/2, direction 1 gives 35 -
    // 30/2 and 10 + 20/2. The horizontal oval has its centre 4 dots lower.
    struct Case {
        int shape;
        int direction;
        POINT expected;
    } const cases[] = {
        {CFormOMR::ShapeCircle, 0, {10, 5}},
        {CFormOMR::ShapeCircle, 1, {35, 10}},
        {CFormOMR::ShapeCircle, 2, {30, 35}},
        {CFormOMR::ShapeCircle, 3, {5, 30}},
        {CFormOMR::ShapeHorizontalOval, 0, {10, 9}},
        {CFormOMR::ShapeVerticalRectangle, 0, {10, 5}},
        {CFormOMR::ShapeSquare, 0, {10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " direction " << c.direction);
        const POINT start = OmrBubbleTextStart(c.shape, c.direction, {0, 0}, 20, 30);
        EXPECT_EQ(start.x, c.expected.x);
        EXPECT_EQ(start.y, c.expected.y);
    }
}

TEST_F(OmrMarks, UnmarkedBubblesShowTheirCharactersTurnedByTheDirection)
{
    DefineTextFont();
    CView view;
    Doc().SetFirstView(&view);
    for (const int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        CFormOMR field = Field(u"ABCDE", u"CAB");
        // The direction is set in the field and also passed to DrawShape, so layout and drawing
        // agree on it.
        field.direction = direction;
        ASSERT_EQ(field.DrawShape(dc, Doc(), nullptr, {0, 0}, {300, 250}, 2, direction, 0, 1, 0, nullptr, -1, nullptr),
                  1);
        const std::vector<platform::DrawCall> texts = CallsOf(*surface, platform::DrawKind::Text);
        ASSERT_EQ(texts.size(), 27u) << "30 bubbles, 3 of them marked";
        CString shown;
        for (const auto& text : texts) {
            shown += text.text;
            EXPECT_DOUBLE_EQ(text.font.escapement, direction * 90.0);
        }
        // Row by row: A, B and C each lose the bubble that is marked.
        EXPECT_EQ(shown.substr(0, 16), u"AAAAABBBBBCCCCCD");
    }
    Doc().SetFirstView(nullptr);
}

TEST_F(OmrMarks, PairsShowBothCharactersUnlessTheSecondIsBlank)
{
    DefineTextFont();
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    // The three calls add up to three texts: A and B for the pair, C alone because its partner is
    // blank, and none for the marked bubble. The outline is drawn in all three cases.
    const char16_t pair[2] = {u'A', u'B'};
    DrawOmrBubble(dc, Doc(), nullptr, 1, 0, CFormOMR::ShapeCircle, pair, {0, 0}, false, true);
    const char16_t single[2] = {u'C', u' '};
    DrawOmrBubble(dc, Doc(), nullptr, 1, 0, CFormOMR::ShapeCircle, single, {0, 0}, false, true);
    DrawOmrBubble(dc, Doc(), nullptr, 1, 0, CFormOMR::ShapeCircle, pair, {0, 0}, true, true);
    const std::vector<platform::DrawCall> texts = CallsOf(*surface, platform::DrawKind::Text);
    ASSERT_EQ(texts.size(), 3u) << "a marked bubble shows no characters";
    EXPECT_EQ(texts[0].text + texts[1].text + texts[2].text, u"ABC");
    EXPECT_EQ(CallsOf(*surface, platform::DrawKind::Ellipse).size(), 3u);
}

TEST_F(OmrMarks, LabelsStandAboveColumnsOrBesideRows)
{
    DefineTextFont();
    // The blank at position 1 is dropped but the index still counts it, so B keeps index 2 and
    // stays over its own column.
    CFormOMR down = Field(u"ABCDE", u"C B");
    down.firstSide = 1;
    std::vector<OmrLabel> labels = LayoutOmrLabels(Doc(), down, nullptr, down.layout, down.direction);
    ASSERT_EQ(labels.size(), 2u) << "a blank position has no label";
    EXPECT_EQ(labels[1].character, u'B');
    EXPECT_EQ(labels[1].index, 2);
    EXPECT_TRUE(labels[1].atColumn);
    POINT at = OmrLabelPosition(down, labels[1], 0, {100, 200}, {400, 450}, 20, 40);
    // The sum is 215: column 2 has its centre at 100 + 100 + 25 = 225, and half of the 20-dot
    // character width is taken off. The label stands 50 dots above the field's top edge at 200.
    EXPECT_EQ(at.x, 100 + 100 + (50 - 40) / 2 + 20 - 10);
    EXPECT_EQ(at.y, 150);

    CFormOMR across = Field(u"ABCDE", u"CAB", 0);
    across.firstSide = 1;
    labels = LayoutOmrLabels(Doc(), across, nullptr, across.layout, across.direction);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_FALSE(labels[0].atColumn);
    at = OmrLabelPosition(across, labels[2], 0, {100, 200}, {400, 450}, 20, 40);
    EXPECT_EQ(at.x, 50);
    // The sum is 295, counted from the top edge plus two rows of 50; the label stands 50 dots left
    // of the field.
    EXPECT_EQ(at.y, 200 + 100 + (50 - 80) / 2 + 10);
    at = OmrLabelPosition(across, labels[0], 2, {100, 200}, {400, 450}, 20, 40);
    // Direction 2 counts from the bottom edge instead: 455 lies 5 dots below 450, as an upright
    // label in row 0 would lie 5 dots above 200.
    EXPECT_EQ(at.y, 450 + 15 - 0 - 10);

    across.mapping = CFormOMR::MapNumberBits;
    EXPECT_TRUE(LayoutOmrLabels(Doc(), across, nullptr, 0, 0).empty());
    // The mapping is put back first, so that the next check depends on firstSide alone.
    across.mapping = CFormOMR::MapCharacter;
    across.firstSide = 0;
    EXPECT_TRUE(LayoutOmrLabels(Doc(), across, nullptr, 0, 0).empty());

    // Drawn in black, whatever the bubble colour.
    CView view;
    Doc().SetFirstView(&view);
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    down.DrawShape(dc, Doc(), nullptr, {0, 0}, {300, 250}, 0, 0, 0, 1, 0, nullptr, -1, nullptr);
    const std::vector<platform::DrawCall> texts = CallsOf(*surface, platform::DrawKind::Text);
    ASSERT_FALSE(texts.empty());
    // The labels come after the bubbles. The last bubble character would be E from the bottom row,
    // so a final B can only be the label.
    EXPECT_EQ(texts.back().text, u"B");
    EXPECT_EQ(texts.back().textColour, RGB(0, 0, 0));
    Doc().SetFirstView(nullptr);
}

TEST_F(OmrMarks, BandsCoverEveryIntervalPlusOneCells)
{
    CFormOMR field = Field(u"ABCDE", u"CAB");
    field.bandColumns = 1;
    field.bandInterval = 1;
    const SIZE pixel{1, 1};
    // Returns left edges for column bands and top edges for row bands, so the lists read along the
    // direction in which the bands repeat.
    const auto lefts = [&](const CFormOMR& f, POINT r, const DesignPlacement* placement = nullptr) {
        std::vector<int> edges;
        for (const RECT& band : OmrBandRectangles(f, {0, 0}, r, pixel, placement))
            edges.push_back(f.bandColumns && !placement ? band.left : band.top);
        return edges;
    };
    // One band comes every interval + 1 cells, here every 2 * 50 = 100 dots, and the gap of one
    // cell puts the first at 50.
    EXPECT_EQ(lefts(field, {300, 250}), (std::vector<int>{50, 150, 250})) << "the first band follows a gap";
    field.firstBandAtStart = 1;
    EXPECT_EQ(lefts(field, {300, 250}), (std::vector<int>{0, 100, 200}));
    EXPECT_EQ(lefts(field, {10, 250}), (std::vector<int>{0})) << "a first band at the start is always drawn";
    const RECT first = OmrBandRectangles(field, {0, 0}, {300, 250}, pixel, nullptr).front();
    EXPECT_EQ(first.right, 51) << "widened by a device pixel";
    EXPECT_EQ(first.bottom, 251);

    field.bandColumns = 0;
    field.bandInterval = 2;
    // An interval of 2 gives a step of 3 * 50 = 150 dots, so the next band would start at 300,
    // past the height of 250.
    EXPECT_EQ(lefts(field, {300, 250}), (std::vector<int>{0, 150}));
    DesignPlacement turned;
    turned.active = 1;
    turned.rotation = 1;
    EXPECT_EQ(OmrBandRectangles(field, {0, 0}, {300, 250}, pixel, &turned).size(), 2u);
    EXPECT_EQ(OmrBandRectangles(field, {0, 0}, {300, 250}, pixel, &turned)[1].left, 150) << "columns when turned";

    // An interval of 0 gives a single band over the whole rectangle, widened by the pixel to 301.
    field.bandInterval = 0;
    const std::vector<RECT> whole = OmrBandRectangles(field, {0, 0}, {300, 250}, pixel, nullptr);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].right, 301);
}

TEST_F(OmrMarks, ColourAndPatternBandsFillWithoutAPen)
{
    AddDefaultDocColors(Doc());
    CView view;
    Doc().SetFirstView(&view);
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    CFormOMR field = Field(u"", u"");
    field.minimumCharacters = 0;
    // The bands follow the rectangle given to DrawShape, so they still cover 300 by 250 dots
    // although the field has no height.
    field.height = value_unit::Resolved(0, UnitInch);  // no bubbles
    field.bandInterval = 1;
    field.colourBands = 1;
    field.pattern = 3;
    field.DrawShape(dc, Doc(), nullptr, {0, 0}, {300, 250}, 0, 0, 0, 1, 0, nullptr, -1, nullptr);
    const std::vector<platform::DrawCall> bands = CallsOf(*surface, platform::DrawKind::Rectangle);
    ASSERT_EQ(bands.size(), 6u) << "three colour bands, then three patterned";
    EXPECT_TRUE(bands[0].pen.IsNull());
    EXPECT_EQ(bands[0].brush.colour, GetDocColorValue(Doc(), field.bandColour, false));
    // The colour bands are drawn first as a group, which makes index 3 the first patterned one.
    EXPECT_NE(bands[3].brush.pattern, nullptr);
    Doc().SetFirstView(nullptr);
}

TEST_F(OmrMarks, SelectedFieldIsBlueAndHighlightedRepeatGreen)
{
    CView view;
    Doc().SetFirstView(&view);
    CFormOMR* field = Doc().AddNewOmrField(0);
    field->width = value_unit::Resolved(300000, UnitInch);
    field->height = value_unit::Resolved(250000, UnitInch);
    field->cornerMask = 0;
    // Collects the pen colours of stroked shapes other than ellipses, so bubble outlines cannot
    // mix with the border. Comparing the whole set also shows that no second colour was used.
    const auto borderColours = [&](const std::vector<uint16_t>* highlights, int index) {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        EXPECT_EQ(field->DrawShape(dc, Doc(), nullptr, {0, 0}, {300, 250}, 2, 0, 0, 1, 0, highlights, index, nullptr), 1);
        std::set<COLORREF> colours;
        for (const auto& call : surface->Calls())
            if (call.stroke && call.kind != platform::DrawKind::Ellipse)
                colours.insert(call.pen.colour);
        return colours;
    };
    // The list names repeats by index: 2 is in it and turns green, 1 is not.
    const std::vector<uint16_t> highlights{0, 2};
    EXPECT_EQ(borderColours(&highlights, 2), std::set<COLORREF>{kHighlightedRepeatPen});
    EXPECT_EQ(borderColours(&highlights, 1).count(kHighlightedRepeatPen), 0u);

    // Selection is expressed by an entry in the first group that points at the field. No
    // highlights are passed below, so the pen colour depends on this entry alone.
    s_FormGroupElements entry{};
    entry.object = field;
    entry.kind = KindOmr;
    Doc().GroupMembers[0].Add(entry);
    EXPECT_EQ(borderColours(nullptr, -1), std::set<COLORREF>{kSelectedPen});
    Doc().GroupMembers[0].RemoveAll();
    Doc().SetFirstView(nullptr);
}

TEST_F(OmrMarks, SideTextsKeepTheCornersTheyFaceSquare)
{
    CView view;
    Doc().SetFirstView(&view);
    CFormOMR field = Field(u"", u"");
    field.height = value_unit::Resolved(0, UnitInch);  // the border alone
    field.radius = 25;
    field.firstSide = 1;
    // Whether the border passes through each corner point of the rectangle.
    const auto squareCorners = [&](int layout) {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        field.DrawShape(dc, Doc(), nullptr, {0, 0}, {300, 250}, 2, 0, 15, layout, 0, nullptr, -1, nullptr);
        std::set<std::pair<int, int>> points;
        for (const auto& call : CallsOf(*surface, platform::DrawKind::Polyline))
            for (const CPoint& p : call.points)
                points.insert({p.x, p.y});
        std::set<std::pair<int, int>> corners;
        for (const std::pair<int, int>& corner : {std::pair{0, 0}, {300, 0}, {0, 250}, {300, 250}})
            if (points.count(corner))
                corners.insert(corner);
        return corners;
    };
    // With firstSide set, layout 1 has its texts above the columns and keeps the top corners
    // square; layout 0 has them left of the rows and keeps the left corners. The empty sample text
    // makes no difference to that.
    EXPECT_EQ(squareCorners(1), (std::set<std::pair<int, int>>{{0, 0}, {300, 0}})) << "only the bottom ones round";
    EXPECT_EQ(squareCorners(0), (std::set<std::pair<int, int>>{{0, 0}, {0, 250}})) << "only the right ones round";
    Doc().SetFirstView(nullptr);
}

}  // namespace

