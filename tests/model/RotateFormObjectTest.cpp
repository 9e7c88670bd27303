// Quarter turns of the image and logo records.

#include <gtest/gtest.h>

#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/ModelFixture.h"
#include "model/RotateFormObject.h"

namespace {

using RotateFormObjectRecords = ModelFixture;

TEST_F(RotateFormObjectRecords, ImageTurnCountsQuarterTurnsAndResolvesAsThePage)
{
    struct Case {
        uint32_t pageMode;
        uint32_t before;
        int turn;
        uint32_t after;
    };
    // The sum of mode and turn wraps at four, so 3 plus 1 gives 0. Turns of 0 and 5 leave a stored
    // 2 as it is; 5 is not reduced to 1, which would give 3. A stored 4 is replaced even when the
    // turn is 0: with page mode 1 the record ends at 1.
    const Case cases[] = {
        {0, 0, 1, 1}, {0, 0, 3, 3}, {0, 3, 1, 0}, {0, 1, 2, 3}, {0, 2, 0, 2}, {0, 2, 5, 2},
        // 4 is "as the page": the page's mode first, then the turn.
        {3, 4, 1, 0}, {2, 4, 3, 1}, {1, 4, 0, 1},
    };
    for (const Case& c : cases) {
        Doc().PageSetup.SetOrientation(c.pageMode);
        CFormImage* image = Doc().AddNewImage(0);
        image->imageWord15 = c.before;
        image->pixelWidth = 30;
        image->pixelHeight = 10;
        RotateFormObject(Doc(), c.turn, *image);
        EXPECT_EQ(image->imageWord15, c.after) << c.pageMode << " " << c.before << " " << c.turn;
        EXPECT_NE(image->objectRect.right, 0) << "bounds computed again";
    }
}

TEST_F(RotateFormObjectRecords, LogoQuarterTurnWrapsAndExchangesItsSides)
{
    // orientation and logoOrientation both wrap from 3 to 0, while turnToDo counts on from 1 to 2.
    // The sides differ, 40 by 20, so that an exchange shows.
    CFormLogo logo;
    logo.orientation = 3;
    logo.turnToDo = 1;
    logo.logoOrientation = 3;
    logo.logoWidth = 40;
    logo.logoHeight = 20;
    RotateRecordQuarterTurn(logo);
    EXPECT_EQ(logo.orientation, 0u);
    EXPECT_EQ(logo.turnToDo, 2u);
    EXPECT_EQ(logo.logoOrientation, 0u);
    EXPECT_EQ(logo.logoWidth, 20);
    EXPECT_EQ(logo.logoHeight, 40);
}

}  // namespace
