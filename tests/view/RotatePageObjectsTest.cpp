// Every object of the page turned with the page.

#include <gtest/gtest.h>

#include "core/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "view/CDravikView.h"
#include "view/RotatePageObjects.h"

namespace {

value_unit RotatePageDots(int32_t dots) { return At(dots * 1000); }

class RotatePage : public ModelFixture {
protected:
    RotatePage()
    {
        // The page as it is after its turn: 1000 x 800 dots.
        Doc().PageWidth = 1000 * 1000;
        Doc().PageHeight = 800 * 1000;
        view_.SetDocument(&Doc());
    }
    int Dot(const value_unit& v) { return ResolveValueUnitDots(Doc(), v); }

    CDravikView view_;
};

TEST_F(RotatePage, LinesAndCirclesLandWhereTheTurnedPageTakesThem)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->orientation = CFormLine::Horizontal;
    line->x1 = RotatePageDots(100);
    line->y1 = RotatePageDots(150);
    line->x2 = RotatePageDots(300);
    line->y2 = RotatePageDots(150);
    CFormCircle* circle = Doc().AddNewCircle(0);
    circle->centreX = RotatePageDots(200);
    circle->centreY = RotatePageDots(300);
    circle->radius = RotatePageDots(20);

    // A half turn: (x, y) goes to (1000 - x, 800 - y).
    RotatePageObjects(view_, Doc(), 2);
    EXPECT_EQ(Dot(line->x1), 900);
    EXPECT_EQ(Dot(line->y1), 650);
    EXPECT_EQ(Dot(line->x2), 700);
    EXPECT_EQ(Dot(line->y2), 650);
    EXPECT_EQ(Dot(circle->centreX), 800);
    EXPECT_EQ(Dot(circle->centreY), 500);

    // A quarter turn back (three clockwise) onto the 800 x 1000 page:
    // (x, y) goes to (y, 1000 - x); the line stands upright.
    Doc().PageWidth = 800 * 1000;
    Doc().PageHeight = 1000 * 1000;
    RotatePageObjects(view_, Doc(), -1);
    EXPECT_EQ(Dot(line->x1), 650);
    EXPECT_EQ(Dot(line->y1), 100);
    EXPECT_EQ(line->orientation, CFormLine::Vertical);
    EXPECT_EQ(Dot(circle->centreX), 500);
    EXPECT_EQ(Dot(circle->centreY), 200);
}

}  // namespace
