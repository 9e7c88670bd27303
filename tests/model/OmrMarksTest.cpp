// Which bubbles of an OMR field are marked, and where they lie.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "model/ModelFixture.h"
#include "model/OmrMarks.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/ui/CView.h"

namespace {

class OmrMarks : public ModelFixture {
protected:
    // 1 inch by 5 lines at 6 x 6 per inch: 6 columns and 5 rows of cells.
    CFormOMR Field(const char16_t* sequence, const char16_t* sample, int layout = 1)
    {
        CFormOMR field;
        field.charsPerInch = 6;
        field.linesPerInch = 6;
        field.width = value_unit::Resolved(300000, UnitInch);
        field.height = value_unit::Resolved(250000, UnitInch);
        field.layout = layout;
        field.sequence = sequence;
        field.sampleText = sample;
        field.minimumCharacters = 0;
        return field;
    }

    // (column, row) of every marked bubble.
    std::set<std::pair<int, int>> Marked(const CFormOMR& field)
    {
        std::set<std::pair<int, int>> marked;
        for (const OmrBubble& bubble : LayoutOmrBubbles(Doc(), field, {0, 0}, nullptr))
            if (bubble.marked)
                marked.insert({bubble.column, bubble.row});
        return marked;
    }
};

TEST_F(OmrMarks, EachPositionMarksTheRowOfItsCharacter)
{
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
    field.direction = 2;
    const std::vector<OmrBubble> bubbles = LayoutOmrBubbles(Doc(), field, {0, 0}, nullptr);
    EXPECT_EQ(bubbles.front().shown[0], u'E');
    // Column 5 reads C (row of C is now 2 from the top: E D C), 4 reads A, 3 reads B.
    EXPECT_EQ(Marked(field), (std::set<std::pair<int, int>>{{5, 2}, {4, 4}, {3, 3}}));
}

TEST_F(OmrMarks, BinaryMappingNeedsASharedBit)
{
    CFormOMR field = Field(u"1", u"32");
    field.mapping = CFormOMR::MapBinaryDigits;
    EXPECT_EQ(Marked(field), (std::set<std::pair<int, int>>{{0, 0}}));  // 3 & 1 but not 2 & 1
}

TEST_F(OmrMarks, NumberMappingMarksTheBitsOfTheValueEverywhere)
{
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
    field.columnSkip = 1;
    std::vector<OmrBubble> bubbles = LayoutOmrBubbles(Doc(), field, {0, 0}, nullptr);
    EXPECT_EQ(bubbles.size(), 15u);  // 3 columns of 5 rows
    EXPECT_EQ(bubbles[1].topLeft.x - bubbles[0].topLeft.x, 100);
    field.columnSkip = 128;
    bubbles = LayoutOmrBubbles(Doc(), field, {0, 0}, nullptr);
    EXPECT_EQ(bubbles[1].topLeft.x - bubbles[0].topLeft.x, 50);
}

TEST_F(OmrMarks, EmptySequenceShowsBlanksUpToFourHundredLines)
{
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
    Doc().SetFirstView(nullptr);
}

}  // namespace
