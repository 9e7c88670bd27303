// Line, box, circle and path objects of a form drawn for the record: their
// place on the page, their passes and repeats, and the looks their
// conditions choose.
#include <gmock/gmock.h>

#include "RecordingPdfCalls.h"
#include "RenderFixture.h"
#include "data/ConditionEvaluation.h"
#include "data/RecordFieldsFixture.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A length that is already resolved, in thousandths of a dot: 100000 is 100 dots, or 24 points on
// the page.
value_unit At(int32_t internal) { return value_unit::Resolved(internal, 0); }

// The drawing calls alone, without state changes.
std::vector<std::string> DrawingCalls(const RecordingPdfCalls& pdf)
{
    std::vector<std::string> out;
    // The second prefix is kept this narrow because DPLAddLineToPath is part of the drawing and
    // has to stay in the list.
    for (const std::string& c : pdf.calls)
        if (c.rfind("DPLSet", 0) != 0 && c.rfind("DPLAddSeparation", 0) != 0)
            out.push_back(c);
    return out;
}

// Counts by the start of the line, so the prefix may be a call name alone or a name with its
// arguments.
size_t CountCalls(const RecordingPdfCalls& pdf, const std::string& prefix) { return pdf.Named(prefix).size(); }

// An unfilled box with only a frame. The place and size are in thousandths of a dot, but the
// border is in whole dots.
CFormBox FrameBox(int32_t x, int32_t y, int32_t w, int32_t h, int16_t border)
{
    CFormBox box;
    box.x = At(x);
    box.y = At(y);
    box.width = At(w);
    box.height = At(h);
    box.borderWidth = border;
    return box;
}

// The count is the number of copies besides the original, so a count of 2 draws the shape three
// times. It also sets the mode and the horizontal step, so a test that wants another mode or step
// must set it after this call.
void RepeatAlongX(FormRepeats& repeats, uint16_t count, int32_t step)
{
    repeats.axis = 0;
    repeats.mode = RepeatEven;
    repeats.count = count;
    repeats.stepX = At(step);
}

class ShapeObjects : public RenderFixture {};

TEST_F(ShapeObjects, BoxesLandAtTheOriginWithTheirFarCornerRoundedFromTheSum)
{
    // 1.4 dots and 1.4 dots wide: the far corner is 2.8 -> 3, not 1 + 1.
    CFormBox box = FrameBox(1400, 2000, 1400, 10000, 2);
    RepeatAlongX(box.repeats, 2, 50000);
    // The origin is in whole dots, unlike the box. The left edge is 100 + 1 = 101 dots, or 24.24
    // points, and the width is 3 - 1 = 2 dots, or 0.48. The result 1 says that something was
    // drawn.
    EXPECT_EQ(generator_.DrawBoxObject(box, {100, 200}, false), 1);
    EXPECT_THAT(DrawingCalls(pdf_), ElementsAre("DPLDrawBox 24.24 48.48 0.48 2.4 0",  // 101, 202, 2 x 10 dots
                                                "DPLDrawBox 36.24 48.48 0.48 2.4 0",  // 50 dots on
                                                "DPLDrawBox 48.24 48.48 0.48 2.4 0"));
}

TEST_F(ShapeObjects, LinesCirclesAndPathsRepeatFromTheirReferencePoint)
{
    CFormLine line;
    line.x1 = At(10000);
    line.y1 = At(20000);
    line.x2 = At(110000);
    line.y2 = At(60000);
    line.width = 3;
    RepeatAlongX(line.repeats, 1, 100000);
    generator_.DrawLineObject(line, {0, 0}, false);
    EXPECT_THAT(DrawingCalls(pdf_), ElementsAre("DPLDrawLine 2.4 4.8 26.4 14.4", "DPLDrawLine 26.4 4.8 50.4 14.4"));

    pdf_.Clear();
    CFormCircle circle;
    circle.centreX = At(100000);
    circle.centreY = At(100000);
    circle.radius = At(50000);
    circle.width = 1;
    circle.repeats.axis = 1;
    circle.repeats.mode = RepeatExact;
    circle.repeats.count = 1;
    // In exact mode the list holds positions, not distances: the copy's centre lies at 300 dots,
    // or 72 points, and not at 100 + 300.
    circle.repeats.ys.Add(At(300000));
    generator_.DrawCircleObject(circle, {0, 0}, false);
    EXPECT_THAT(DrawingCalls(pdf_), ElementsAre("DPLDrawCircle 24 24 12 0", "DPLDrawCircle 24 72 12 0"));

    pdf_.Clear();
    CFormPath path;
    path.width = 1;
    path.points = {{At(100000), At(100000)}, {At(200000), At(100000)}};
    RepeatAlongX(path.repeats, 1, 0);
    // A staggered copy moves along both axes at once: 100 dots right and 50 down take the start
    // from 24 24 to 48 36. These settings follow RepeatAlongX because it would overwrite the mode
    // and the horizontal step.
    path.repeats.mode = RepeatStaggered;
    path.repeats.stepX = At(100000);
    path.repeats.stepY = At(50000);
    generator_.DrawPathObject(path, {0, 0}, false);
    EXPECT_THAT(DrawingCalls(pdf_), ElementsAre("DPLStartPath 24 24", "DPLAddLineToPath 48 24", "DPLDrawPath 0",
                                                "DPLStartPath 48 36", "DPLAddLineToPath 72 36", "DPLDrawPath 0"));
}

TEST_F(ShapeObjects, ShapesWithNothingToDrawDrawNoRepeatsEither)
{
    // No border and no fill.
    CFormBox bare = FrameBox(0, 0, 100000, 100000, 0);
    RepeatAlongX(bare.repeats, 3, 10000);
    EXPECT_EQ(generator_.DrawBoxObject(bare, {0, 0}, false), 0);

    CFormLine thin;
    thin.x2 = At(100000);
    thin.width = 0;
    RepeatAlongX(thin.repeats, 3, 10000);
    EXPECT_EQ(generator_.DrawLineObject(thin, {0, 0}, false), 0);

    // The width alone is not enough: a path without points has nothing to stroke.
    CFormPath empty;
    empty.width = 5;
    EXPECT_EQ(generator_.DrawPathObject(empty, {0, 0}, false), 0);
    // The whole record is checked, not just the drawing calls, so shapes with nothing to draw may
    // not even set a colour or a line width.
    EXPECT_THAT(pdf_.calls, IsEmpty());
}

TEST_F(ShapeObjects, ATintedFillIsDrawnInProcessColourThenSeparationAndDroppedWhenSuppressed)
{
    const int tinted = AddRgb(0x0000FF, 40);
    CFormBox box = FrameBox(0, 0, 100000, 100000, 4);
    box.filled = 1;
    box.fillColour.slot = static_cast<uint8_t>(tinted);
    EXPECT_THAT(DrawingCalls(pdf_), IsEmpty());
    generator_.DrawBoxObject(box, {0, 0}, false);
    // The last argument tells a fill (1) from an outline (0). The fill is laid down twice, in the
    // process colour and then in the separation, and the border is drawn over both.
    EXPECT_THAT(DrawingCalls(pdf_), ElementsAre("DPLDrawBox 0 0 24 24 1", "DPLDrawBox 0 0 24 24 1",
                                                "DPLDrawBox 0 0 24 24 0"));
    // The slot's tint of 40 reaches the library as the fraction 0.4.
    EXPECT_EQ(CountCalls(pdf_, "DPLSetFillColorSep Clear 0.4"), 1u);

    pdf_.Clear();
    generator_.ResetDrawingState(true);
    generator_.separationSuppress = true;
    generator_.DrawBoxObject(box, {0, 0}, false);
    // Suppressing the separations removes both passes of the tinted fill. The border has an
    // untinted colour and stays.
    EXPECT_THAT(DrawingCalls(pdf_), ElementsAre("DPLDrawBox 0 0 24 24 0"));
}

TEST_F(ShapeObjects, MicrotextLinesRepeatOnlyWithoutConditions)
{
    CFormLine line;
    line.x2 = At(300000);
    line.width = 1;
    line.microtextSize = 1;
    line.microtextRepeats = 2;
    line.microtext = u"AB";
    generator_.DrawLineObject(line, {0, 0}, false);
    const size_t once = CountCalls(pdf_, "DPLDrawLine");
    // Microtext is drawn as line strokes. Without any stroke the check below would compare 0 with
    // 3 times 0 and prove nothing.
    ASSERT_GT(once, 0u);

    pdf_.Clear();
    RepeatAlongX(line.repeats, 2, 0);
    // Turns the repeats downwards: the original and two copies, each 20 dots below the one before,
    // give three times the strokes.
    line.repeats.axis = 1;
    line.repeats.stepY = At(20000);
    generator_.DrawLineObject(line, {0, 0}, false);
    EXPECT_EQ(CountCalls(pdf_, "DPLDrawLine"), 3 * once);
}

// The model's quarters (1 top left ... 8 bottom right) and sectors (left,
// top, right, bottom) reach the page as the design view shows them.
TEST_F(ShapeObjects, CircleQuartersAndSectorsKeepTheirDesignPlaces)
{
    struct Case {
        int quarters;
        const char* arc;
    };
    // The angles run counter-clockwise from the right, so 0 to 90 is the top right quarter. The
    // quarters are bits and can be combined.
    const Case cases[] = {
        {1, "DPLDrawArc 24 24 12 90 180 0 0"},   // top left
        {2, "DPLDrawArc 24 24 12 0 90 0 0"},     // top right
        {4, "DPLDrawArc 24 24 12 180 270 0 0"},  // bottom left
        {8, "DPLDrawArc 24 24 12 270 360 0 0"},  // bottom right
    };
    CFormCircle circle;
    circle.centreX = At(100000);
    circle.centreY = At(100000);
    circle.radius = At(50000);
    circle.width = 2;
    for (const Case& c : cases) {
        pdf_.Clear();
        circle.quarters = c.quarters;
        generator_.DrawCircleObject(circle, {0, 0}, false);
        EXPECT_THAT(pdf_.Named("DPLDrawArc"), ElementsAre(c.arc)) << c.quarters;
    }

    struct SectorCase {
        int fill;  // left, top, right, bottom
        const char* pie;
    };
    // The right-hand sector lies across the zero angle and is given as 315 to 405, so that its end
    // stays greater than its start.
    const SectorCase sectors[] = {
        {0, "DPLDrawArc 24 24 12 135 225 1 1"},
        {1, "DPLDrawArc 24 24 12 45 135 1 1"},
        {2, "DPLDrawArc 24 24 12 315 405 1 1"},
        {3, "DPLDrawArc 24 24 12 225 315 1 1"},
    };
    // All four quarter bits make the full circle, and the zero width leaves out the outline, so
    // the filled sector is the only arc to be recorded.
    circle.quarters = 15;
    circle.width = 0;
    // Both settings of the diagonals must lead to the same four sectors.
    for (const int diagonals : {3, 1}) {
        circle.diagonals = diagonals;
        for (const SectorCase& c : sectors) {
            pdf_.Clear();
            for (area_fill& f : circle.fills)
                f = {};
            // The other fills were reset just before, and the mask names the same sector as the
            // fill, so exactly one is drawn.
            circle.fills[c.fill] = {6, 0, 0};
            circle.sectorMask = 1 << c.fill;
            generator_.DrawCircleObject(circle, {0, 0}, false);
            EXPECT_THAT(pdf_.Named("DPLDrawArc"), ElementsAre(c.pie)) << c.fill << " with diagonals " << diagonals;
        }
    }
}

// Conditional shapes over a small data file: Ann, (empty), Zoe.
class ConditionalShapes : public RecordFieldsFixture {
protected:
    // The generator draws on a page document of its own, while the conditions read the record
    // fields of the base fixture. The evaluator is handed over in the body, when all the members
    // have been constructed.
    ConditionalShapes() : page_(std::make_unique<OrvexDoc_struct>()), generator_(pdf_, *page_)
    {
        CreateDocColorSlot(*page_, PackRgb(0, 0, 0), 0, false);
        CreateDocColorSlot(*page_, PackRgb(255, 255, 255), 0, false);
        generator_.formColors = {PackRgb(0, 0, 0), PackRgb(255, 255, 255)};
        generator_.elementConditions = &conditions_;
    }
    // The look shown for Zoe.
    static OCArray<cfe_condition> ForZoe(bool visible)
    {
        // The tree has two levels: a condition that compares the field NAME with "Zoe", and below
        // it the row with the look to use when the condition holds. The row is 5 dots thick with
        // the solid shade 6, values that differ from those of the shapes, so it shows whose look
        // was used.
        cfe_condition look;
        look.node_type = kNodeElementFormat;
        look.element_visible = visible ? 1 : 0;
        look.line_thickness = 5;
        look.fill_type = 6;
        cfe_condition cond;
        cond.SetCondition(u"NAME", u"=", u"Zoe", kCondOperand1Field);
        cond.children.Create().Add(look);
        OCArray<cfe_condition> tree;
        tree.Add(cond);
        return tree;
    }
    template <class Shape>
    void MakeConditional(Shape& shape, bool visible)
    {
        shape.hasConditions = 1;
        shape.conditions = ForZoe(visible);
    }

    // The order of the members matters: the generator is built from the recorder and the page, and
    // the evaluator from the state, so these have to be declared first.
    std::unique_ptr<OrvexDoc_struct> page_;
    RecordingPdfCalls pdf_;
    CPDFGenerator generator_;
    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
};

TEST_F(ConditionalShapes, WithoutAHoldingConditionOnlyTheBoxIsDrawnInItsOwnLook)
{
    // There is no move to Zoe's record, so the condition does not hold for any of the four shapes.
    OpenNames();
    CFormBox box = FrameBox(0, 0, 100000, 100000, 2);
    RepeatAlongX(box.repeats, 1, 100000);
    MakeConditional(box, true);
    CFormLine line;
    line.x2 = At(100000);
    line.width = 2;
    RepeatAlongX(line.repeats, 1, 100000);
    MakeConditional(line, true);
    CFormCircle circle;
    circle.radius = At(50000);
    circle.width = 2;
    MakeConditional(circle, true);
    CFormPath path;
    path.width = 2;
    path.points = {{At(0), At(0)}, {At(100000), At(0)}};
    MakeConditional(path, true);

    EXPECT_EQ(generator_.DrawLineObject(line, {0, 0}, false), 0);
    EXPECT_EQ(generator_.DrawCircleObject(circle, {0, 0}, false), 0);
    EXPECT_EQ(generator_.DrawPathObject(path, {0, 0}, false), 0);
    EXPECT_THAT(DrawingCalls(pdf_), IsEmpty());
    generator_.DrawBoxObject(box, {0, 0}, false);
    // The box differs from the other shapes: without a holding condition it is still drawn, with
    // its own border and its repeat 100 dots to the right.
    EXPECT_THAT(DrawingCalls(pdf_), ElementsAre("DPLDrawBox 0 0 24 24 0", "DPLDrawBox 24 0 24 24 0"));
}

TEST_F(ConditionalShapes, AHiddenRowDrawsNothingAndAShownRowLendsItsLook)
{
    OpenNames();
    // Records are counted from 0, so 2 is the third.
    GoTo(2);  // Zoe
    CFormBox hidden = FrameBox(0, 0, 100000, 100000, 2);
    MakeConditional(hidden, false);
    EXPECT_EQ(generator_.DrawBoxObject(hidden, {0, 0}, false), 0);
    // The hidden box makes no calls at all, not even state changes.
    EXPECT_THAT(pdf_.calls, IsEmpty());

    CFormBox box = FrameBox(0, 0, 100000, 100000, 2);
    // A shade of its own on one side, which the row's solid shade has to displace for this
    // drawing.
    box.fills[0] = {3, 0, 0};
    MakeConditional(box, true);
    generator_.DrawBoxObject(box, {0, 0}, false);
    // The row's solid shade on all four sides fills the box whole, then its
    // 5-dot border.
    EXPECT_THAT(DrawingCalls(pdf_), ElementsAre("DPLDrawBox 0 0 24 24 1", "DPLDrawBox 0 0 24 24 0"));
    // The row's 5 dots are 1.2 points; the box's own 2 dots would be 0.48.
    EXPECT_EQ(CountCalls(pdf_, "DPLSetLineWidth 1.2"), 1u);
    // The row's look is lent for one drawing only. Were it written back into the box, the next
    // record would be drawn with Zoe's look.
    const area_fill own[4] = {{3, 0, 0}, {}, {}, {}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(box.fills[i], own[i]);
    EXPECT_EQ(box.borderWidth, 2);
}

TEST_F(ConditionalShapes, AConditionalMicrotextLineDrawsNoRepeats)
{
    OpenNames();
    GoTo(2);
    CFormLine line;
    line.x2 = At(300000);
    line.width = 1;
    line.microtextSize = 1;
    line.microtext = u"AB";
    line.hasConditions = 1;
    line.conditions = ForZoe(true);
    // This is the look that ForZoe put below the condition, changed in the line's own tree.
    cfe_condition& row = (*line.conditions[0].children)[0];
    row.text_form_value1 = 1;
    row.text_form_value3 = 1;
    row.font_face[0] = u'A';
    row.font_face[1] = u'B';
    generator_.DrawLineObject(line, {0, 0}, false);
    const size_t once = pdf_.Named("DPLDrawLine").size();
    ASSERT_GT(once, 0u);

    pdf_.Clear();
    // Two copies are asked for. An unconditional line would draw three times the strokes, but here
    // the number must stay the same.
    RepeatAlongX(line.repeats, 2, 20000);
    generator_.DrawLineObject(line, {0, 0}, false);
    EXPECT_EQ(pdf_.Named("DPLDrawLine").size(), once);
}

TEST_F(ConditionalShapes, MicrotextTakesTheRecordsFieldValues)
{
    OpenNames();
    GoTo(2);
    // Gives the generator access to the record's fields, from which it takes the value for the
    // name in the text.
    generator_.recordFields = &fields_;
    CFormLine line;
    line.x2 = At(300000);
    line.width = 1;
    line.microtextSize = 2;
    line.microtextRepeats = 1;
    // The point ends the field name and is not drawn itself: the calls have to equal those for
    // plain "Zoe".
    line.microtext = u"$$NAME.";
    generator_.DrawLineObject(line, {0, 0}, false);
    const std::vector<std::string> merged = pdf_.calls;
    pdf_.Clear();
    // The runs are compared call by call, state changes included, so the second one starts from a
    // reset drawing state.
    generator_.ResetDrawingState(true);
    line.microtext = u"Zoe";
    generator_.DrawLineObject(line, {0, 0}, false);
    EXPECT_EQ(merged, pdf_.calls);
}

}  // namespace
