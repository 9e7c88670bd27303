#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectVisitor.h"
#include "model/ModelFixture.h"

namespace {

class FormObjectBehaviourTest : public ModelFixture {};

constexpr int kEveryKind[] = {KindLine, KindBox,  KindCircle, KindPath,    KindDataBox,
                              KindText, KindLogo, KindImage,  KindDDGraph, KindOmr};

// Each kind makes, finds and copies objects of its own class, and no code
// outside the ten names a kind.
TEST_F(FormObjectBehaviourTest, EachKindMakesFindsAndCopiesObjectsOfItsOwnClass)
{
    for (const int kind : kEveryKind) {
        SCOPED_TRACE(kind);
        const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->Kind(), kind);
        CObject* first = behaviour->AddNew(Doc(), 1);
        CObject* second = behaviour->AddNew(Doc(), 1);
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(behaviour->IsExactly(*first));
        EXPECT_TRUE(behaviour->HeldBy(Doc(), second));
        EXPECT_EQ(behaviour->OrdinalIn(Doc(), second), 1);
        const auto clone = behaviour->Clone(Doc(), *first);
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(behaviour->IsExactly(*clone));
        EXPECT_FALSE(behaviour->HeldBy(Doc(), clone.get())) << "a clone stays outside the document";
        EXPECT_EQ(behaviour->OrdinalIn(Doc(), clone.get()), -1);
    }
    for (const int code : {-1, 9, 10, 12, 13, static_cast<int>(KindNone)})
        EXPECT_EQ(BehaviourOfKind(code), nullptr) << code;
    EXPECT_FALSE(BehaviourOfKind(KindText)->IsExactly(*Doc().AddNewDataBox(1))) << "a data box is no text";
}

TEST_F(FormObjectBehaviourTest, FillingFromAnotherObjectKeepsTheTargetsNumbers)
{
    CFormBox* source = Doc().AddNewBox(1);
    CFormBox* target = Doc().AddNewBox(1);
    source->borderWidth = 7;
    source->x = At(12000);
    const uint16_t number = target->objectNumber;
    const uint16_t stacking = target->stackingNumber;
    ASSERT_NE(number, source->objectNumber);
    BehaviourOfKind(KindBox)->FillFrom(Doc(), *target, *source);
    EXPECT_EQ(target->borderWidth, 7);
    EXPECT_EQ(target->x.value, 12000);
    EXPECT_EQ(target->objectNumber, number);
    EXPECT_EQ(target->stackingNumber, stacking);
}

// A move takes the anchor, the repetitions along their axis and the shown
// rectangle with it; a logo is placed by its own commands and stays.
TEST_F(FormObjectBehaviourTest, AMoveTakesTheAnchorRepetitionsAndDisplayAlong)
{
    CFormLine* line = Doc().AddNewLine(1);
    line->x1 = At(1000);
    line->y1 = At(2000);
    line->x2 = At(5000);
    line->y2 = At(2000);
    line->repeats.mode = RepeatExact;
    line->repeats.axis = 1;
    line->repeats.xs.Add(At(9000));
    line->repeats.ys.Add(At(8000));
    line->displayRect = {1, 2, 5, 3};
    MoveFormObjectBy(Doc(), *line, *BehaviourOfKind(KindLine), 3000, 4000);
    EXPECT_EQ(std::vector<int32_t>({line->x1.value, line->y1.value, line->x2.value, line->y2.value}),
              std::vector<int32_t>({4000, 6000, 8000, 6000}));
    EXPECT_EQ(line->repeats.ys[0].value, 12000) << "positions along the repeat axis move";
    EXPECT_EQ(line->repeats.xs[0].value, 9000) << "the other list is not the line's";
    EXPECT_EQ(line->displayRect.left, 4);
    EXPECT_EQ(line->displayRect.bottom, 7);

    CFormLogo* logo = Doc().AddNewLogo(1);
    logo->displayRect = {1, 1, 2, 2};
    MoveFormObjectBy(Doc(), *logo, *BehaviourOfKind(KindLogo), 3000, 4000);
    EXPECT_EQ(logo->displayRect.left, 1);
    EXPECT_EQ(logo->displayRect.top, 1);
}


// The colour slots an object draws with: a fill only when filled, a run's
// colour only where the run sets one; a rewritten slot keeps the other bits.
TEST_F(FormObjectBehaviourTest, ColourSlotsVisitedAreThoseTheObjectDrawsWith)
{
    const auto slotsOf = [](int kind, CObject& object, uint8_t replacement) {
        std::vector<int> seen;
        BehaviourOfKind(kind)->VisitColourSlots(object, [&](uint8_t& slot) {
            seen.push_back(slot);
            slot = replacement;
        });
        return seen;
    };
    CFormBox* box = Doc().AddNewBox(1);
    box->lineColour.slot = 2;
    box->fillColour.slot = 3;
    box->filled = 0;
    EXPECT_EQ(slotsOf(KindBox, *box, 2), (std::vector<int>{2}));
    box->filled = 1;
    EXPECT_EQ(slotsOf(KindBox, *box, 6), (std::vector<int>{2, 3}));
    EXPECT_EQ(box->fillColour.slot, 6);

    CFormText* text = Doc().AddNewText(1);
    text_data_record coloured;
    coloured.flags = text_data_record::kSetsColour;
    coloured.colour = 0x1200 | 4;
    text_data_record plain;
    plain.colour = 5;
    text->runs.Add(plain);
    text->runs.Add(coloured);
    EXPECT_EQ(slotsOf(KindText, *text, 7), (std::vector<int>{4}));
    EXPECT_EQ(text->runs[1].colour, 0x1200u | 7);
    EXPECT_EQ(text->runs[0].colour, 5u);

    CFormImage* image = Doc().AddNewImage(1);
    image->borderColour = 0xAB00 | 1;
    EXPECT_EQ(slotsOf(KindImage, *image, 9), (std::vector<int>{1}));
    EXPECT_EQ(image->borderColour, 0xAB00u | 9);
    EXPECT_TRUE(slotsOf(KindLogo, *Doc().AddNewLogo(1), 0).empty());
}

// A graph's font is its own and does not turn with anything.
TEST_F(FormObjectBehaviourTest, AGraphsFontIsVisitedUnturned)
{
    CFormDDGraph* graph = Doc().AddNewDDGraph(1);
    graph->fontNumber = 3;
    std::vector<std::pair<int, bool>> seen;
    BehaviourOfKind(KindDDGraph)->VisitOwnFonts(*graph, [&](int16_t& number, bool turned) {
        seen.emplace_back(number, turned);
        number = 8;
    });
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{3, false}}));
    EXPECT_EQ(graph->fontNumber, 8);
    int runLists = 0;
    BehaviourOfKind(KindDDGraph)->VisitRunLists(*graph, [&](OCArray<text_data_record>&) { ++runLists; });
    EXPECT_EQ(runLists, 0);
}

TEST_F(FormObjectBehaviourTest, FillColourGoesToBoxesOmrFieldsWholeCirclesAndClosedPaths)
{
    CFormCircle* circle = Doc().AddNewCircle(1);
    CFormPath* path = Doc().AddNewPath(1);
    EXPECT_TRUE(BehaviourOfKind(KindCircle)->TakesFillColour(*circle));
    circle->quarters = 3;
    EXPECT_FALSE(BehaviourOfKind(KindCircle)->TakesFillColour(*circle));
    EXPECT_FALSE(BehaviourOfKind(KindPath)->TakesFillColour(*path));
    path->closed = 1;
    EXPECT_TRUE(BehaviourOfKind(KindPath)->TakesFillColour(*path));
    EXPECT_TRUE(BehaviourOfKind(KindBox)->TakesFillColour(*Doc().AddNewBox(1)));
    EXPECT_TRUE(BehaviourOfKind(KindOmr)->TakesFillColour(*Doc().AddNewOmrField(1)));
    EXPECT_FALSE(BehaviourOfKind(KindLine)->TakesFillColour(*Doc().AddNewLine(1)));
}

// The colour buttons reach a shape's fill only when it has an inside: an
// open path takes no fill and shows none, while its pen still answers.
TEST_F(FormObjectBehaviourTest, AnOpenPathTakesNoFillButAClosedOneDoes)
{
    const FormObjectBehaviour& behaviour = *BehaviourOfKind(KindPath);
    const ColourSlotTaker takeSeven = [](uint8_t& slot) {
        const bool changed = slot != 7;
        slot = 7;
        return changed;
    };
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        CFormPath* path = Doc().AddNewPath(1);
        path->closed = closed ? 1 : 0;
        bool filled = true;
        EXPECT_EQ(behaviour.FillState(*path, filled), closed);
        EXPECT_FALSE(filled) << "the fill state is told for an open path too";
        EXPECT_EQ(behaviour.TakeColour(*path, true, takeSeven), closed);
        EXPECT_EQ(path->filled, closed ? 1 : 0);
        EXPECT_EQ(behaviour.RoleColourSlot(*path, ColourRole::Fill), closed ? std::optional<int>(7) : std::nullopt);
        EXPECT_EQ(behaviour.DialogColourSlot(*path, true), closed ? 7 : 0);
        EXPECT_TRUE(behaviour.TakeColour(*path, false, takeSeven));
        EXPECT_EQ(behaviour.RoleColourSlot(*path, ColourRole::Border), 7);
    }
    CFormLine* line = Doc().AddNewLine(1);
    EXPECT_TRUE(BehaviourOfKind(KindLine)->TakeColour(*line, true, takeSeven)) << "a line's fill is its colour";
    EXPECT_EQ(line->colour.slot, 7);
    EXPECT_EQ(BehaviourOfKind(KindLine)->RoleColourSlot(*line, ColourRole::Border), std::nullopt);
}

// Each kind hands its object to the case of its own class; a data box goes
// to a text case when no case names data boxes, and a visit that no case
// takes says so.
TEST_F(FormObjectBehaviourTest, EachKindIsVisitedAsItsOwnClass)
{
    for (const int kind : kEveryKind) {
        SCOPED_TRACE(kind);
        CObject* object = BehaviourOfKind(kind)->AddNew(Doc(), 1);
        ASSERT_NE(object, nullptr);
        int visitedAs = -1;
        const bool taken = VisitFormObject(
            kind, *object, [&](CFormLine&) { visitedAs = KindLine; }, [&](CFormBox&) { visitedAs = KindBox; },
            [&](CFormCircle&) { visitedAs = KindCircle; }, [&](CFormPath&) { visitedAs = KindPath; },
            [&](CFormDataBox&) { visitedAs = KindDataBox; }, [&](CFormText&) { visitedAs = KindText; },
            [&](CFormLogo&) { visitedAs = KindLogo; }, [&](CFormImage&) { visitedAs = KindImage; },
            [&](CFormDDGraph&) { visitedAs = KindDDGraph; }, [&](CFormOMR&) { visitedAs = KindOmr; });
        EXPECT_TRUE(taken);
        EXPECT_EQ(visitedAs, kind);
    }
    CFormDataBox* box = Doc().AddNewDataBox(1);
    const CFormText* seen = nullptr;
    EXPECT_TRUE(VisitFormObject(KindDataBox, *box, [&](const CFormText& text) { seen = &text; }));
    EXPECT_EQ(seen, box);
    EXPECT_FALSE(VisitFormObject(KindLogo, *Doc().AddNewLogo(1), [&](const CFormText& text) { seen = &text; }));
    EXPECT_FALSE(VisitFormObject(9, *box, [&](const CFormText& text) { seen = &text; })) << "code 9 names no kind";
}

// A new border width measures a line again while its state before the change
// stands in the working copy, for the objects tied to it to follow; a path
// is measured again with no one to follow it.
TEST_F(FormObjectBehaviourTest, ABorderChangeLetsTiedObjectsFollowFromTheStateBefore)
{
    CFormLine* line = Doc().AddNewLine(1);
    line->width = 2;
    line->x2 = At(300000);
    std::optional<int16_t> widthBefore;
    const CObject* followed = nullptr;
    BehaviourOfKind(KindLine)->ApplyBorder(Doc(), *line, BorderLook{1, 8}, [&](CObject& edited) {
        followed = &edited;
        if (Doc().Working.Of<CFormLine>())
            widthBefore = Doc().Working.Of<CFormLine>()->width;
    });
    EXPECT_EQ(followed, line);
    EXPECT_EQ(widthBefore, 2);
    EXPECT_EQ(line->width, 8);
    EXPECT_EQ(line->lineStyle, 1);
    EXPECT_EQ(Doc().Working.Of<CFormLine>(), nullptr) << "the working copy is given back";

    CFormPath* path = Doc().AddNewPath(1);
    bool pathFollowed = false;
    BehaviourOfKind(KindPath)->ApplyBorder(Doc(), *path, BorderLook{2, 4},
                                           [&](CObject&) { pathFollowed = true; });
    EXPECT_FALSE(pathFollowed);
    EXPECT_EQ(path->width, 4);
    EXPECT_EQ(path->lineStyle, 2);
}

// The status panes place a graph by its rectangle in whole dots and let its
// size be edited, an OMR field not; a rounded, conditional box says both.
TEST_F(FormObjectBehaviourTest, StatusPanesPlaceGraphsAndOmrFieldsByTheirRectangles)
{
    CFormDDGraph* graph = Doc().AddNewDDGraph(1);
    graph->objectRect = RECT{10, 20, 110, 70};
    const std::optional<StatusPlacement> graphPlaced = BehaviourOfKind(KindDDGraph)->StatusPlacementOf(Doc(), *graph);
    ASSERT_TRUE(graphPlaced);
    EXPECT_EQ(graphPlaced->x, 10000);
    EXPECT_EQ(graphPlaced->y, 20000);
    EXPECT_EQ(graphPlaced->width, 100000);
    EXPECT_EQ(graphPlaced->height, 50000);
    EXPECT_TRUE(graphPlaced->widthEditable && graphPlaced->heightEditable);

    CFormOMR* field = Doc().AddNewOmrField(1);
    field->displayRect = RECT{1, 2, 3, 4};
    const std::optional<StatusPlacement> fieldPlaced = BehaviourOfKind(KindOmr)->StatusPlacementOf(Doc(), *field);
    ASSERT_TRUE(fieldPlaced);
    EXPECT_EQ(fieldPlaced->width, 2000);
    EXPECT_FALSE(fieldPlaced->widthEditable || fieldPlaced->heightEditable);

    EXPECT_FALSE(BehaviourOfKind(KindPath)->StatusPlacementOf(Doc(), *Doc().AddNewPath(1))) << "an empty path";
    // A text stands where its value_units say, as large as it was measured.
    CFormText* text = Doc().AddNewText(1);
    text->measuredWidth = 120;
    text->measuredHeight = 30;
    const std::optional<StatusPlacement> textPlaced = BehaviourOfKind(KindText)->StatusPlacementOf(Doc(), *text);
    ASSERT_TRUE(textPlaced);
    EXPECT_EQ(textPlaced->width, 120000);
    EXPECT_EQ(textPlaced->height, 30000);
    EXPECT_TRUE(textPlaced->widthEditable && textPlaced->heightEditable);

    CFormBox* box = Doc().AddNewBox(1);
    box->cornerMask = 15;
    box->hasConditions = 1;
    const KindNameMarks marks = BehaviourOfKind(KindBox)->NameMarks(*box);
    EXPECT_TRUE(marks.conditional);
    EXPECT_TRUE(marks.rounded);
    EXPECT_FALSE(marks.formula);
}

// A press with a kind's tool makes its object at the press; a path being
// drawn takes each further press as a point, but not the same point twice.
TEST_F(FormObjectBehaviourTest, AToolPressMakesTheKindsObjectAtThePress)
{
    for (const int kind : {KindLine, KindBox, KindCircle, KindText}) {
        SCOPED_TRACE(kind);
        const FormObjectBehaviour& behaviour = *BehaviourOfKind(kind);
        ASSERT_TRUE(behaviour.HasTool());
        CObject* made = behaviour.StartWithTool(Doc(), ToolPress{{40, 50}, 0, 5, nullptr});
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(behaviour.IsExactly(*made));
        EXPECT_TRUE(behaviour.HeldBy(Doc(), made));
        const POINT at = AnchorPointOf(Doc(), behaviour, *made);
        EXPECT_EQ(at.x, 40000);
        EXPECT_EQ(at.y, 50000);
    }
    EXPECT_EQ(Doc().ListOf<CFormBox>().Objects().front()->cornerMask, 5) << "a new box takes the tool's corners";

    const FormObjectBehaviour& paths = *BehaviourOfKind(KindPath);
    CObject* path = paths.StartWithTool(Doc(), ToolPress{{10, 20}, 0, 0, nullptr});
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(paths.StartWithTool(Doc(), ToolPress{{30, 20}, 0, 0, path}), path);
    EXPECT_EQ(paths.StartWithTool(Doc(), ToolPress{{30, 20}, 0, 0, path}), path);
    const auto& points = static_cast<CFormPath*>(path)->points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].x.value, 30000);
    EXPECT_EQ(Doc().ListOf<CFormPath>().GetCount(), 1);

    for (const int kind : {KindDataBox, KindLogo, KindImage, KindDDGraph, KindOmr})
        EXPECT_FALSE(BehaviourOfKind(kind)->HasTool()) << kind;
}

// Delete takes the free objects out; logos, graphs and OMR fields stay for
// their own commands.
TEST_F(FormObjectBehaviourTest, DeleteTakesOutAllButTheKindsWithCommandsOfTheirOwn)
{
    for (const int kind : kEveryKind) {
        SCOPED_TRACE(kind);
        const FormObjectBehaviour& behaviour = *BehaviourOfKind(kind);
        CObject* object = behaviour.AddNew(Doc(), 1);
        ASSERT_NE(object, nullptr);
        const bool ownCommands = kind == KindLogo || kind == KindDDGraph || kind == KindOmr;
        EXPECT_EQ(behaviour.DeleteFromDesign(Doc(), *object, 0), !ownCommands);
        EXPECT_EQ(behaviour.HeldBy(Doc(), object), ownCommands);
    }
}

}  // namespace
