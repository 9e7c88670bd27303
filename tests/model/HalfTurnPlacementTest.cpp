#include <gtest/gtest.h>

#include <memory>

#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/HalfTurnPlacement.h"
#include "workspace/Workspace.h"

namespace {

// A half turn mirrors the anchor through the frame's centre, so a second
// one brings it back; a frame off the page's corner shifts the result.
TEST(HalfTurnPlacement, TheAnchorIsMirroredThroughTheFramesCentre)
{
    const struct {
        RECT frame;
        POINT anchor, turned;
    } cases[] = {
        {{0, 0, 1050, 600}, {100000, 50000}, {950000, 550000}},
        {{100, 200, 300, 400}, {150000, 250000}, {250000, 350000}},
        {{0, 0, 1050, 600}, {525000, 300000}, {525000, 300000}},  // the centre stays
    };
    for (const auto& c : cases) {
        const POINT turned = HalfTurnAnchor(c.anchor, c.frame);
        EXPECT_EQ(turned.x, c.turned.x);
        EXPECT_EQ(turned.y, c.turned.y);
        const POINT back = HalfTurnAnchor(turned, c.frame);
        EXPECT_EQ(back.x, c.anchor.x);
        EXPECT_EQ(back.y, c.anchor.y);
    }
}

TEST(HalfTurnPlacement, ATextsAnchorIsStoredResolvedAtItsTurnedPlace)
{
    Workspace workspace;
    SetWorkspace(&workspace);  // the document's defaults read the user settings
    const auto doc = std::make_unique<CDravikDoc>();
    CFormText text;
    text.x.flags = value_unit::kResolved;
    text.x.value = 100000;
    text.y.flags = value_unit::kResolved;
    text.y.value = 50000;
    PlaceObjectHalfTurn(*doc, text, -5000, -3000, 1045000, 597000);
    EXPECT_EQ(text.x.value, 940000);
    EXPECT_EQ(text.y.value, 544000);
    EXPECT_TRUE(text.x.IsResolved());
    EXPECT_TRUE(text.y.IsResolved());
    SetWorkspace(nullptr);
}

}  // namespace
