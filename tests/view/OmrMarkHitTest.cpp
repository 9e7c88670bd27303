// OMR mark objects under the mouse: where each of the four track layouts
// puts a mark, and which densities take part.

#include <gtest/gtest.h>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "view/OmrTrackHits.h"

namespace {

value_unit OmrMarkHitDots(int32_t dots) { return value_unit::Resolved(dots * 1000, 0); }

class OmrMarkHit : public ModelFixture {};

TEST_F(OmrMarkHit, EachLayoutPlacesTheMarkWhereTheTableSays)
{
    CDravikDoc& doc = Doc();
    CFormOMR* mark = doc.AddNewOmrField(0);
    ASSERT_NE(mark, nullptr);
    mark->gridNumber = doc.CurrentGridNumber;
    mark->trackDensity[0] = 6;  // portrait
    mark->trackDensity[1] = 8;  // landscape
    mark->trackPosition[0] = OmrMarkHitDots(500);
    mark->trackPosition[1] = OmrMarkHitDots(700);
    mark->trackLength[0] = mark->trackLength[1] = OmrMarkHitDots(40);

    // A 2550 x 3300-dot page, tracks 5, 6 and 8 at 100, 200 and 300 dots,
    // and a 30-dot mark length.
    OmrTrackMarkLayout layout;
    layout.pageWidth = 2550000;
    layout.pageHeight = 3300000;
    layout.offsets[0] = 100000;
    layout.offsets[1] = 200000;
    layout.offsets[2] = 300000;
    layout.markLength = 30;
    struct Case {
        bool landscape;
        uint8_t side;
        uint8_t narrow;
        POINT point;
        int mask;
        bool hit;
    };
    const Case cases[] = {
        // Portrait near side: across from 200 - 50 = 150 to 195, along 500 to 540.
        {false, 1, 0, {510, 160}, 2, true},
        {false, 1, 0, {510, 160}, 1 | 4, false},  // a 6-per-inch mark only
        {false, 1, 0, {510, 195}, 2, false},
        {false, 1, 0, {540, 160}, 2, false},
        {false, 1, 0, {510, 145}, 2, false},
        {false, 1, 1, {510, 145}, 2, true},  // narrow pitch: from 200 - 59 = 141
        // Portrait far side: 3300 - 60 and 3300 - 15, less the mark length.
        {false, 0, 0, {510, 3215}, 2, true},
        {false, 0, 0, {510, 3256}, 2, false},
        // Landscape near side: across from the 8-per-inch offset, along 700 to 740.
        {true, 1, 0, {310, 710}, 4, true},
        {true, 1, 0, {310, 710}, 2, false},
        {true, 1, 0, {346, 710}, 4, false},
        // Landscape far side: 2550 - 105 to 2550 - 60, down from 700.
        {true, 0, 0, {2450, 735}, 4, true},
        {true, 0, 0, {2450, 695}, 4, false},
        {true, 0, 0, {2440, 720}, 4, false},
    };
    for (const Case& c : cases) {
        layout.landscape = c.landscape;
        layout.sides[1] = c.side;
        layout.narrowPitch = c.narrow;
        EXPECT_EQ(PointOnOMRMarkOfDensity(doc, layout, c.point, c.mask), c.hit)
            << (c.landscape ? "landscape" : "portrait") << " side " << int(c.side) << " at " << c.point.x << ","
            << c.point.y;
    }

    // A field that is no track mark never takes part.
    mark->trackDensity[0] = 0;
    layout.landscape = false;
    layout.sides[1] = 1;
    layout.narrowPitch = 0;
    EXPECT_FALSE(PointOnOMRMarkOfDensity(doc, layout, {510, 160}, 7));
}

}  // namespace
