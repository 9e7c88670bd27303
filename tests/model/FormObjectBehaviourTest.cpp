#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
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

}  // namespace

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
