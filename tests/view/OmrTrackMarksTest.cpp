// The OMR marks along the page edges: where each mark of the edge track and
// of the pitch tracks lies, and the page renderer drawing the printed ones.

#include <gtest/gtest.h>

#include <memory>

#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "view/CDravikView.h"
#include "view/OmrTrackMarks.h"
#include "view/ViewPlanes.h"

namespace {

// Page sizes are in thousandths of a dot, while markLength is in whole dots. Width and height swap
// for landscape, but paperAlong stays at 2550000 in both.
OmrTrackMarkLayout LetterPage(bool landscape)
{
    OmrTrackMarkLayout layout;
    layout.landscape = landscape;
    layout.pageWidth = landscape ? 3300000 : 2550000;
    layout.pageHeight = landscape ? 2550000 : 3300000;
    layout.paperAlong = 2550000;
    layout.markLength = 20;
    return layout;
}

void ExpectRect(const RECT& got, const RECT& want, const char* what)
{
    EXPECT_EQ(got.left, want.left) << what;
    EXPECT_EQ(got.top, want.top) << what;
    EXPECT_EQ(got.right, want.right) << what;
    EXPECT_EQ(got.bottom, want.bottom) << what;
}

// In the first case the mark is a 40-dot square, 5 dots in from the edge and 115 dots from the
// start. The other sides mirror these distances: 2550 - 5 = 2545 for the far right, 3300 - 115 =
// 3185 for the end. Position 2 starts at 215, so positions are 50 dots apart, and narrow pitch
// moves the first mark from 115 to 124.
TEST(OmrTrackMarks, EdgeMarksBySideOrientationAndPitch)
{
    struct Case {
        const char* what;
        bool landscape;
        uint8_t nearAcross, fromStart, narrow;
        int position;
        RECT rect;
    };
    const Case cases[] = {
        {"near side, from the start", false, 1, 1, 0, 0, {5, 115, 45, 155}},
        {"far side", false, 0, 1, 0, 0, {2505, 115, 2545, 155}},
        {"from the end", false, 1, 0, 0, 0, {5, 3145, 45, 3185}},
        {"narrow pitch", false, 1, 1, 1, 0, {5, 124, 45, 164}},
        {"third position", false, 1, 1, 0, 2, {5, 215, 45, 255}},
        {"landscape: across is down", true, 1, 1, 0, 0, {115, 5, 155, 45}},
    };
    for (const Case& c : cases) {
        OmrTrackMarkLayout layout = LetterPage(c.landscape);
        layout.sides[0] = c.nearAcross;
        layout.sides[1] = c.fromStart;
        layout.narrowPitch = c.narrow;
        ExpectRect(ComputeOmrEdgeMarkRect(layout, c.position), c.rect, c.what);
    }
    OmrTrackMarkLayout layout = LetterPage(false);
    // The last position is an index counted from 0. Narrow pitch lowers it from 47 to 39, so loops
    // over the edge track depend on the pitch setting.
    EXPECT_EQ(LastOmrEdgePosition(layout), 47);
    layout.narrowPitch = 1;
    EXPECT_EQ(LastOmrEdgePosition(layout), 39);
}

// A pitch mark is markLength dots along the track, here 136 to 156, and 45 dots across it. The
// near side starts 50 dots before the offset, 100 - 50 = 50; the far side runs from 105 to 60 dots
// short of the page's 3300. Landscape keeps the same numbers and exchanges x and y.
TEST(OmrTrackMarks, PitchMarksAndTheLengthOfEachTrack)
{
    OmrTrackMarkLayout layout = LetterPage(false);
    layout.offsets[3] = 100000;  // the side offset
    ExpectRect(ComputeOmrTrackMarkRect(layout, 2, 5), {136, 50, 156, 95}, "5 per inch, along the side offset");
    ExpectRect(ComputeOmrTrackMarkRect(layout, 0, 8), {5, 50, 25, 95}, "8 per inch");
    layout.sides[1] = 0;
    ExpectRect(ComputeOmrTrackMarkRect(layout, 2, 5), {136, 3195, 156, 3240}, "above the bottom edge");
    layout = LetterPage(true);
    layout.sides[1] = 0;
    ExpectRect(ComputeOmrTrackMarkRect(layout, 2, 5), {3195, 136, 3240, 156}, "landscape: left of the right edge");

    layout.paperAlong = 2550000;
    EXPECT_EQ(LastOmrTrackPosition(layout, 5), 40);
    EXPECT_EQ(LastOmrTrackPosition(layout, 6), 48);
    EXPECT_EQ(LastOmrTrackPosition(layout, 8), 64);
    // On very long paper the track stops at a limit instead of growing with it. The last indexes
    // 69, 83 and 111 belong to 70, 84 and 112 positions, which is 14 inches at 5, 6 and 8 per
    // inch.
    layout.paperAlong = 10000000;
    EXPECT_EQ(LastOmrTrackPosition(layout, 5), 69);
    EXPECT_EQ(LastOmrTrackPosition(layout, 6), 83);
    EXPECT_EQ(LastOmrTrackPosition(layout, 8), 111);
}

class OmrTrackPainting : public ModelFixture {
protected:
    OmrTrackPainting()
    {
        Doc().DesignPageSize = {2550, 3300};
        Doc().PageSetup.SetOrientation(1);  // portrait
        Doc().Printing = 1;
        view_.SetDocument(&Doc());
    }

    // Only rectangles filled with solid black count as marks. The null brush is ruled out
    // separately, because its colour could also compare equal to black. The order of the calls is
    // kept, since a test checks which mark is drawn first.
    std::vector<RECT> BlackRects()
    {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        view_.OnDraw(dc);
        std::vector<RECT> rects;
        for (const auto& call : surface->Calls())
            if (call.kind == platform::DrawKind::Rectangle && call.brush.colour == RGB(0, 0, 0) &&
                !call.brush.IsNull())
                rects.push_back(call.rect);
        return rects;
    }

    CDravikView view_;
};

// Flags 0 and 2 ask for two marks, but nothing is drawn until the document also says that it has
// OMR fields. Hiding the static plane removes the marks again with both settings left on.
TEST_F(OmrTrackPainting, ThePrintedEdgeMarksAreDrawnOnTheStaticPlaneOfAFormWithOmrFields)
{
    Doc().OmrTracks.edgeMarks[0] = 1;
    Doc().OmrTracks.edgeMarks[2] = 1;
    EXPECT_TRUE(BlackRects().empty()) << "no OMR fields";
    Doc().HasOmrFields = 1;
    const std::vector<RECT> rects = BlackRects();
    ASSERT_EQ(rects.size(), 2u);
    ExpectRect(rects[0], {5, 215, 45, 255}, "the last position first");
    ExpectRect(rects[1], {5, 115, 45, 155}, "then position 0");
    view_.viewPlanes = kAllPlanesShown & ~kPlaneStatic;
    EXPECT_TRUE(BlackRects().empty()) << "the static plane hidden";
}

}  // namespace

namespace {

// The expected cells are the rectangles that the geometry and painting tests use, so a change to
// the mark placement has to reach drawing and hit testing alike. An edge cell is found although no
// edge mark is switched on here, whereas the pitch cell is found only once its mark is set.
TEST_F(OmrTrackPainting, TheMouseFindsTheDocumentsTrackCellsWhereTheMarksAreDrawn)
{
    Doc().HasOmrFields = 1;
    Doc().OmrTracks.markLength = 20;
    Doc().OmrTracks.offsets[3] = 100000;
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    using What = ViewHit::What;
    ViewHit hit = view_.hitTesting.FindObjectAtPoint(dc, Doc(), {20, 230}, false);
    EXPECT_EQ(hit.what, What::OmrEdgeCell);
    EXPECT_EQ(hit.cell, 2);
    ExpectRect(hit.cellRect, {5, 215, 45, 255}, "the edge cell");
    EXPECT_NE(view_.hitTesting.FindObjectAtPoint(dc, Doc(), {140, 60}, false).what, What::OmrPitchCell)
        << "another density's cell with no mark printed";
    // The first index picks the track of 5 per inch and the second is the position, so this is the
    // cell from 136 to 156 that contains the point (140, 60).
    Doc().OmrTracks.pitchMarks[0][2] = 1;
    hit = view_.hitTesting.FindObjectAtPoint(dc, Doc(), {140, 60}, false);
    EXPECT_EQ(hit.what, What::OmrPitchCell);
    EXPECT_EQ(hit.cell, 2);
    // The density is not part of the returned hit; it stays in the hit tester and describes the
    // latest search.
    EXPECT_EQ(view_.hitTesting.hitMarkDensity, 5);
    ExpectRect(hit.cellRect, {136, 50, 156, 95}, "the pitch cell");
}

}  // namespace
