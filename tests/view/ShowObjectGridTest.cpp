// The grid an object keeps becomes the current grid through its
// description; grid 1 stands in for no object and for kinds without grids.

#include <gtest/gtest.h>

#include "model/CDravikDoc.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/FormObjectKind.h"
#include "model/Grids.h"
#include "model/ModelFixture.h"
#include "view/CDravikView.h"
#include "view/ShowObjectGrid.h"

namespace {

class ShowObjectGridTest : public ModelFixture {
protected:
    ShowObjectGridTest()
    {
        view_.SetDocument(&Doc());
        // Grids 1 and 2, each with a cell of its own.
        for (const int32_t width : {50000, 60000}) {
            grid_specification grid = Doc().GridTable[0];
            grid.cellWidth = At(width);
            Doc().GridTable[Doc().GridCount++] = grid;
        }
    }
    CDravikView view_;
};

TEST_F(ShowObjectGridTest, TheObjectsGridOrGridOneBecomesCurrent)
{
    CFormLogo logo;
    logo.gridNumber = 2;
    CFormOMR mark;
    mark.gridNumber = 1;
    struct Case {
        int kind;
        const CObject* object;
        int grid;
    };
    for (const Case& c : {Case{KindLogo, &logo, 2}, Case{KindOmr, &mark, 1}, Case{KindLogo, nullptr, 1},
                          Case{KindNone, &logo, 1}}) {
        SCOPED_TRACE(c.kind);
        Doc().SelectCurrentGrid(0);
        ShowObjectGrid(view_, Doc(), c.kind, c.object);
        EXPECT_EQ(Doc().CurrentGridNumber, c.grid);
        EXPECT_EQ(Doc().CurrentGridDescription, FormatGridDescription(Doc(), c.grid).substr(0, 31));
    }
}

}  // namespace
