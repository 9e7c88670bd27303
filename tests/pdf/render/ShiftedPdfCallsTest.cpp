#include <gtest/gtest.h>

#include "pdf/render/PageRunValues.h"
#include "pdf/render/ShiftedPdfCalls.h"
#include "RecordingPdfCalls.h"

namespace {

// An up half a dot left of and below its origin in whole dots: what is drawn
// for it moves by 0.12 points, on its own page at its own origin only.
TEST(ShiftedPdfCalls, TheUpsDrawingMovesOnlyOnItsPageAndAtItsOrigin)
{
    RecordingPdfCalls recorder;
    recorder.answers["DPLSelectedPage"] = 3;
    PageRunValues run;
    run.compositionOriginX = 338;
    run.compositionOriginY = 113;
    ShiftedPdfCalls calls(recorder, run);
    calls.SetShift(-500, 500, 3);

    calls.DPLDrawLine(10, 20, 30, 40);
    calls.DPLDrawBox(10, 20, 5, 6, 0);
    calls.DPLSetLineWidth(2);
    EXPECT_EQ(recorder.Named("DPLDrawLine").back(), "DPLDrawLine 9.88 20.12 29.88 40.12");
    EXPECT_EQ(recorder.Named("DPLDrawBox").back(), "DPLDrawBox 9.88 20.12 5 6 0") << "sizes are not moved";
    EXPECT_EQ(recorder.Named("DPLSetLineWidth").back(), "DPLSetLineWidth 2");
    EXPECT_TRUE(calls.AnchoredAt(338, 113));

    // A page of its own, composed for capture.
    recorder.answers["DPLSelectedPage"] = 4;
    calls.DPLDrawText(10, 20, u"A");
    EXPECT_EQ(recorder.Named("DPLDrawText").back(), "DPLDrawText 10 20 A");

    // Another origin on the up's page.
    recorder.answers["DPLSelectedPage"] = 3;
    run.compositionOriginX = 0;
    calls.DPLStartPath(10, 20);
    EXPECT_EQ(recorder.Named("DPLStartPath").back(), "DPLStartPath 10 20");
    EXPECT_FALSE(calls.AnchoredAt(0, 113));

    // Marks are measured on the sheet: paused, nothing moves.
    run.compositionOriginX = 338;
    {
        const ShiftedPdfCalls::Pause paused(calls);
        calls.DPLDrawLine(1, 2, 3, 4);
    }
    EXPECT_EQ(recorder.Named("DPLDrawLine").back(), "DPLDrawLine 1 2 3 4");
    calls.DPLDrawLine(1, 2, 3, 4);
    EXPECT_EQ(recorder.Named("DPLDrawLine").back(), "DPLDrawLine 0.88 2.12 2.88 4.12");

    // An up on whole dots moves nothing.
    calls.SetShift(0, 0, 3);
    calls.DPLDrawLine(1, 2, 3, 4);
    EXPECT_EQ(recorder.Named("DPLDrawLine").back(), "DPLDrawLine 1 2 3 4");
}

}  // namespace
