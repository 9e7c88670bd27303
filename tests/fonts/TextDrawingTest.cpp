/*
 * Draws form texts and data boxes into a recording surface and checks the calls it received: their
 * order, text, position, colours and fonts. The fixture prepares one text with two lines at a
 * known corner, and each test changes a property before drawing. Tests that draw more than once
 * clear the surface in between, so that the calls looked at belong to the last drawing. Shrinking
 * to fit is checked twice, as a bare percentage and in the drawn result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"

namespace {

class TextDrawing : public ModelFixture {
protected:
    TextDrawing() : surface_(std::make_shared<platform::RecordingSurface>()), dc_(surface_)
    {
        text_ = Doc().AddNewText(0);
        text_->placedRect = {100, 200, 400, 260};
        // One record serves for both runs, so each sets its font and ends its line.
        text_data_record run;
        run.flags = text_data_record::kSetsFont | text_data_record::kHardLineEnd;
        run.text = u"Hello";
        text_->runs.Add(run);
        run.text = u"World";
        text_->runs.Add(run);
    }

    // The pointers lead into the surface's own list, so they must be fetched again after the
    // surface is cleared.
    std::vector<const platform::DrawCall*> CallsOf(platform::DrawKind kind) const
    {
        std::vector<const platform::DrawCall*> calls;
        for (const auto& call : surface_->Calls())
            if (call.kind == kind)
                calls.push_back(&call);
        return calls;
    }

    // The surface must stay declared before the context: members are initialised in this order,
    // and the context is built from the surface.
    std::shared_ptr<platform::RecordingSurface> surface_;
    CDC dc_;
    CFormText* text_ = nullptr;
};

TEST_F(TextDrawing, RunsAreWrittenLineByLineAtThePlacedCorner)
{
    ASSERT_TRUE(text_->DrawFrame(dc_, Doc(), nullptr));
    const auto texts = CallsOf(platform::DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, u"Hello");
    EXPECT_EQ(texts[1]->text, u"World");
    // Text is combined with what lies beneath it and leaves its background open. The drawing mode
    // is back at plain copying afterwards.
    EXPECT_EQ(texts[0]->rop2, R2_MASKPEN);
    EXPECT_EQ(texts[0]->bkMode, TRANSPARENT);
    EXPECT_LT(texts[0]->origin.y, texts[1]->origin.y) << "a hard line end starts a new line";
    EXPECT_EQ(dc_.GetROP2(), R2_COPYPEN) << "the context is given back";
    EXPECT_TRUE(CallsOf(platform::DrawKind::Rectangle).empty());
}

TEST_F(TextDrawing, ASelectedTextIsBlueAndATextWithoutRunsDrawsNothing)
{
    // Membership in the first group is what makes the text selected.
    Doc().GroupMembers[0].Add({text_, KindText, {}});
    ASSERT_TRUE(text_->DrawFrame(dc_, Doc(), nullptr));
    EXPECT_EQ(CallsOf(platform::DrawKind::Text).front()->textColour, RGB(0, 0, 255));

    surface_->Clear();
    CFormText* empty = Doc().AddNewText(0);
    // Drawing nothing still counts as success.
    EXPECT_TRUE(empty->DrawFrame(dc_, Doc(), nullptr));
    EXPECT_TRUE(surface_->Calls().empty());
}

TEST_F(TextDrawing, ABarcodeFillsItsAreaAndGetsAnOutlineAndMarker)
{
    text_->qrCode = 1;
    Doc().GroupMembers[0].Add({text_, KindText, {}});
    ASSERT_TRUE(text_->DrawFrame(dc_, Doc(), nullptr));
    EXPECT_TRUE(CallsOf(platform::DrawKind::Text).empty());
    const auto rects = CallsOf(platform::DrawKind::Rectangle);
    // The fill comes first and has no pen. The outline follows, six dots outside the placed corner
    // at 94 and 194, without a brush so that it does not cover the fill.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_TRUE(rects[0]->pen.IsNull());
    EXPECT_EQ(rects[1]->rect.left, 100 - 6);
    EXPECT_EQ(rects[1]->rect.top, 200 - 6);
    EXPECT_EQ(rects[1]->pen.colour, RGB(0, 100, 255));
    EXPECT_TRUE(rects[1]->brush.IsNull());
    EXPECT_EQ(CallsOf(platform::DrawKind::Ellipse).size(), 1u) << "the selection marker";
}

TEST_F(TextDrawing, DesignRotationMovesTheText)
{
    Doc().DesignPageSize = {2550, 3300};
    DesignPlacement placement;
    // Two quarter turns: a point 100 dots from the left of a page 2550 wide ends up about 2450
    // from the left.
    placement.rotation = 2;
    ASSERT_TRUE(text_->DrawFrame(dc_, Doc(), &placement));
    const auto texts = CallsOf(platform::DrawKind::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_GT(texts[0]->origin.x, 2000) << "a half turn puts the text near the far side";
}

}  // namespace

#include "fonts/MeasuredFontFixture.h"
#include "model/CFormDataBox.h"
#include "fonts/DrawTextLines.h"
#include "model/TextLinePlacement.h"

namespace {

// A text given a quarter turn (which makes it vertical) is drawn turned as
// whole lines, its lines side by side; vertical text as it was written keeps
// its characters stacked one below the other.
TEST_F(TextDrawing, ATurnedTextIsDrawnTurnedAndVerticalTextStacked)
{
    struct Case {
        int direction, rotation;
        bool wholeLines;
    };
    // With direction 1 an odd turn gives whole lines, while no turn or a half turn leaves the
    // characters stacked. With direction 0 the lines stay whole at a half turn too.
    for (const Case c : {Case{1, 1, true}, Case{1, 3, true}, Case{0, 2, true}, Case{1, 0, false}, Case{1, 2, false}}) {
        surface_->Clear();
        text_->direction = c.direction;
        text_->rotation = c.rotation;
        ASSERT_TRUE(text_->DrawFrame(dc_, Doc(), nullptr));
        const auto texts = CallsOf(platform::DrawKind::Text);
        ASSERT_FALSE(texts.empty());
        const std::string name = "direction " + std::to_string(c.direction) + " turn " + std::to_string(c.rotation);
        if (!c.wholeLines) {
            // Stacked text is written one character per call, so the first call holds a single
            // letter.
            EXPECT_EQ(texts[0]->text, u"H") << name;
            continue;
        }
        ASSERT_EQ(texts.size(), 2u) << name;
        EXPECT_EQ(texts[0]->text, u"Hello") << name;
        // Only at a quarter turn do the lines differ in x; the half-turned case is left out of
        // this check.
        if (c.rotation & 1)
            EXPECT_NE(texts[0]->origin.x, texts[1]->origin.x) << name << ": lines side by side";
    }
}

TEST_F(TextDrawing, ShrinkPercentageIsTheBoxLessSixDotsOverTheWidestLine)
{
    struct Case {
        int32_t widest, width;
        int percentage;
    };
    // Six dots come off the box before dividing, and the result is cut to a whole number: (1000 -
    // 6) * 100 / 1100 gives 90. A line as wide as the box is not reduced, though the same sum
    // would give 99. A box of 6 dots would come to 0 and is raised to 1.
    const Case cases[] = {
        {1100, 1000, 90},   // 99400 / 1100 = 90.4
        {1000, 1000, 100},  // fits
        {900, 1000, 100},
        {206, 200, 94},     // 19400 / 206 = 94.2
        {1000, 6, 1},       // never 0
    };
    for (const Case& c : cases) {
        CFormDataBox box;
        box.reduceToFit = 1;
        // The measure is given in thousandths of a dot.
        box.boxWidth = value_unit::Resolved(c.width * 1000, UnitDot300);
        EXPECT_EQ(ShrinkToFitPercentage(Doc(), box, c.widest), c.percentage) << c.widest << " " << c.width;
        // The same box with the switch off keeps its full size, however wide the line is.
        box.reduceToFit = 0;
        EXPECT_EQ(ShrinkToFitPercentage(Doc(), box, c.widest), 100);
    }
    CFormText text;
    EXPECT_EQ(ShrinkToFitPercentage(Doc(), text, 1100), 100) << "only data boxes reduce";
}

TEST_F(TextDrawing, AReducedDataBoxIsDrawnSmallerFromSixDotsIn)
{
    GiveDocumentMeasuredFont(Doc());
    CFormDataBox* box = Doc().AddNewDataBox(0);
    // The box is emptied first so that it holds this one run, which makes one line and one text
    // call.
    box->runs.RemoveAll();
    text_data_record run;
    run.flags = text_data_record::kSetsFont | text_data_record::kHardLineEnd;
    run.fontNumber = 1;
    run.text = u"Reduced to fit";
    box->runs.Add(run);
    box->alignment = 0;
    // The width is measured at full size, since the percentage is worked out from it.
    int32_t widest = 0;
    for (const PlacedTextLine& line : PlaceTextLines(Doc(), *box, 0))
        widest = std::max(widest, line.width);
    ASSERT_GT(widest, 100);
    // The box is ten elevenths of the line, about 91 in the hundred; the six dots taken off bring
    // the reduction near 90.
    box->boxWidth = value_unit::Resolved(widest * 10 / 11 * 1000, UnitDot300);
    const RECT work{100, 200, 100 + widest, 260};

    DrawTextLinesHorizontal(dc_, Doc(), *box, false, 0, 0, work, 0, 4);
    const auto full = CallsOf(platform::DrawKind::Text);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0]->origin.x, 100) << "without the switch the text is drawn as it is";
    // Height and width are copied out here because the recorded calls are gone once the surface is
    // cleared.
    const auto fullHeight = full[0]->font.logFont.lfHeight;
    const double fullWidth = full[0]->advances.back();

    box->reduceToFit = 1;
    const int percentage = ShrinkToFitPercentage(Doc(), *box, widest);
    EXPECT_NEAR(percentage, 90, 1);
    surface_->Clear();
    DrawTextLinesHorizontal(dc_, Doc(), *box, false, 0, 0, work, 0, 4);
    const auto reduced = CallsOf(platform::DrawKind::Text);
    ASSERT_EQ(reduced.size(), 1u);
    // The work area starts at 100 and a reduced line begins six dots further in.
    EXPECT_EQ(reduced[0]->origin.x, 106);
    // The font height shrinks by the same percentage, give or take one for rounding.
    EXPECT_NEAR(reduced[0]->font.logFont.lfHeight, fullHeight * percentage / 100.0, 1);
    EXPECT_LT(reduced[0]->advances.back(), fullWidth + 0.5);

    surface_->Clear();
    // The switch is still on, but the last argument is now 0 instead of 4, and the line starts at
    // the edge of the work area again.
    DrawTextLinesHorizontal(dc_, Doc(), *box, false, 0, 0, work, 0, 0);
    EXPECT_EQ(CallsOf(platform::DrawKind::Text).front()->origin.x, 100) << "a transformed box is not reduced";
}

}  // namespace
