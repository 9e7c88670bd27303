// The texts and values of the selection's status panes.

#include <gtest/gtest.h>

#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "view/SelectionStatus.h"

namespace {

class SelectionStatusTest : public ModelFixture {};

TEST_F(SelectionStatusTest, KindTextsByKindAndState)
{
    struct Case {
        int kind;
        bool conditional, rounded, formula;
        unsigned members;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, false, false, false, 0, u"Line"},          {0, true, false, false, 0, u"Cond. Line"},
        {1, false, true, false, 0, u"Rounded Box"},    {1, true, true, false, 0, u"Cond. Box"},
        {8, true, false, false, 0, u"Cond. Graph"},    {5, true, false, false, 0, u"Static Text"},
        {4, false, false, true, 0, u"Formula"},        {13, false, false, false, 3, u"Group of 3"},
        {14, false, false, false, 0, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectionKindText(c.kind, c.conditional, c.rounded, c.formula, c.members), c.text) << c.kind;
    EXPECT_EQ(ImageKindStatusName(10), u"Logo");
    EXPECT_EQ(ImageKindStatusName(0), u"");
    EXPECT_EQ(ImageKindStatusName(11), u"");
    EXPECT_EQ(TextDirectionName(2), u"Random direction");
    EXPECT_EQ(FlipCodeText(1), u", V-Flip");
    EXPECT_EQ(FlipCodeText(2), u"");
}

TEST_F(SelectionStatusTest, LinesEditTheirLengthAlongTheirDirectionOnly)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->orientation = CFormLine::Horizontal;
    line->x1 = At(100000);
    line->y1 = At(50000);
    line->x2 = At(400000);
    line->y2 = At(50000);
    const auto status = SelectionStatusOf(Doc(), line, KindLine);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->x, 100000);
    EXPECT_EQ(status->width, 300000);
    EXPECT_TRUE(status->widthEditable);
    EXPECT_FALSE(status->heightEditable);

    CFormCircle* circle = Doc().AddNewCircle(0);
    circle->centreX = At(200000);
    circle->centreY = At(300000);
    circle->radius = At(40000);
    const auto round = SelectionStatusOf(Doc(), circle, KindCircle);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->width, 40000) << "the radius as width and height";
    EXPECT_EQ(round->height, 40000);
    EXPECT_FALSE(SelectionStatusOf(Doc(), Doc().AddNewPath(0), KindPath)) << "a path without points";
}

}  // namespace
