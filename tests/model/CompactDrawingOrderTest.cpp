/*
 * Checks that drawing orders in use are renumbered from 0 without gaps across boxes and lines,
 * with the next free number updated to match.
 */
#include <gtest/gtest.h>

#include "model/CompactDrawingOrder.h"
#include "model/ModelFixture.h"

namespace {

class DrawingOrder : public ModelFixture {
protected:
    CFormBox* Box(int16_t order)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->drawingOrder = order;
        return box;
    }
};

TEST_F(DrawingOrder, NumbersCloseUpInTheirOrderAcrossKinds)
{
    // The orders 300, 0 and 5 close up to 2, 0 and 1; three are counted, which is also the next
    // free order.
    CFormBox* front = Box(300);
    CFormBox* back = Box(0);
    CFormLine* line = Doc().AddNewLine(0);
    line->drawingOrder = 5;
    // Behind everything, and out of range: neither counted nor rewritten.
    CFormBox* behind = Box(-1);
    CFormBox* odd = Box(2000);

    EXPECT_EQ(CompactDrawingOrder(Doc()), 3);

    EXPECT_EQ(back->drawingOrder, 0);
    EXPECT_EQ(line->drawingOrder, 1);
    EXPECT_EQ(front->drawingOrder, 2);
    EXPECT_EQ(behind->drawingOrder, -1);
    EXPECT_EQ(odd->drawingOrder, 2000);
    EXPECT_EQ(Doc().NextDrawingOrder, 3);
}

TEST_F(DrawingOrder, DenseNumbersChangeNothing)
{
    Box(1);
    Box(0);
    // 7 must survive: -1 reports that nothing was renumbered.
    Doc().NextDrawingOrder = 7;
    EXPECT_EQ(CompactDrawingOrder(Doc()), -1);
    EXPECT_EQ(Doc().NextDrawingOrder, 7);
}

}  // namespace
