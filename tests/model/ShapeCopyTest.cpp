// Boxes and circles copied onto each other and compared: a copy is the
// same, every field changed makes it differ, and assigning restores it.

#include <gtest/gtest.h>

#include <functional>

#include "model/DocColorSlots.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"

namespace {

// The stored number is 1000 for each dot: 100 dots gives 100000, which a later case compares with
// the same number in another unit.
value_unit ShapeDots(int32_t dots) { return At(dots * 1000); }

// red_ and redAgain_ come from identical arguments and stand for one colour under two slot
// numbers, so that a comparison by slot and one by colour would give different answers.
class ShapeCopy : public ModelFixture {
protected:
    ShapeCopy()
    {
        AddDefaultDocColors(Doc());
        red_ = CreateDocColorSlot(Doc(), 0x0000FF, 0, false);
        redAgain_ = CreateDocColorSlot(Doc(), 0x0000FF, 0, false);
        blue_ = CreateDocColorSlot(Doc(), 0xFF0000, 0, false);
    }

    // The measured sides and displayRect agree: 100 plus 300 gives the right edge 400, and 100
    // plus 200 the bottom edge 300. One condition is added so that removing it can be noticed.
    CFormBox Box()
    {
        CFormBox box;
        box.x = ShapeDots(100);
        box.y = ShapeDots(100);
        box.width = ShapeDots(300);
        box.height = ShapeDots(200);
        box.displayRect = {100, 100, 400, 300};
        box.borderWidth = 3;
        box.filled = 1;
        box.lineColour.slot = static_cast<uint8_t>(red_);
        box.fillColour.slot = static_cast<uint8_t>(blue_);
        box.objectNumber = 7;
        box.stackingNumber = 9;
        cfe_condition node;
        node.SetCondition(u"A", u"Equal", u"B", kCondCompareText);
        box.conditions.Add(node);
        return box;
    }

    int red_ = 0, redAgain_ = 0, blue_ = 0;
};

TEST_F(ShapeCopy, EveryComparedFieldOfABoxMakesItDiffer)
{
    const CFormBox original = Box();
    CFormBox copy;
    copy.AssignFrom(original);
    EXPECT_TRUE(copy.IsSameAs(original, Doc(), false));

    struct Change {
        const char* field;
        std::function<void(CFormBox&)> apply;
    };
    // Each entry alters a single field, so a failure points to that field. The colour entries
    // capture the fixture, whose slot numbers are known only once it is built.
    const Change changes[] = {
        {"rectangle", [](CFormBox& b) { b.displayRect.right += 1; }},
        {"x", [](CFormBox& b) { b.x = ShapeDots(101); }},
        {"height", [](CFormBox& b) { b.height = ShapeDots(199); }},
        {"thickness", [](CFormBox& b) { b.borderWidth = 4; }},
        {"style", [](CFormBox& b) { b.lineStyle = 2; }},
        {"line colour", [this](CFormBox& b) { b.lineColour.slot = static_cast<uint8_t>(blue_); }},
        {"fill colour", [this](CFormBox& b) { b.fillColour.slot = static_cast<uint8_t>(red_); }},
        {"fill", [](CFormBox& b) { b.filled = 0; }},
        {"background", [](CFormBox& b) { b.backgroundPlane = 1; }},
        {"group", [](CFormBox& b) { b.groupNumber = 3; }},
        {"corners", [](CFormBox& b) { b.cornerMask = 1; }},
        {"roundness", [](CFormBox& b) { b.radius = 40; }},
        {"grid", [](CFormBox& b) { b.gridNumber = 2; }},
        {"object number", [](CFormBox& b) { b.objectNumber = 8; }},
        {"border entry", [](CFormBox& b) { b.fills[2].pattern = 3; }},
        {"repeat count", [](CFormBox& b) { b.repeats.count = 1; }},
        {"conditions", [](CFormBox& b) { b.conditions.RemoveAll(); }},
        {"attachment", [](CFormBox& b) { b.attachment.kind = KindCircle; }},
    };
    // A new box for each entry keeps changes from piling up. The second AssignFrom runs over the
    // altered box and must bring the field back; a field that is compared but not copied would
    // fail there, with its name in the message.
    for (const Change& change : changes) {
        CFormBox changed;
        changed.AssignFrom(original);
        change.apply(changed);
        EXPECT_FALSE(changed.IsSameAs(original, Doc(), false)) << change.field;
        changed.AssignFrom(original);
        EXPECT_TRUE(changed.IsSameAs(original, Doc(), false)) << change.field << " restored";
    }
}

TEST_F(ShapeCopy, FieldsTheComparisonLeavesAside)
{
    const CFormBox original = Box();
    struct Change {
        const char* field;
        std::function<void(CFormBox&)> apply;
        bool skipIdentity;
    };
    // These changes must leave the boxes equal. Colours are compared by what the slot holds, not
    // by its number, and the last flag, where true, leaves object and stacking numbers out.
    const Change changes[] = {
        {"the same colour in another slot", [this](CFormBox& b) { b.lineColour.slot = static_cast<uint8_t>(redAgain_); }, false},
        {"the same position in another unit", [](CFormBox& b) { b.x = value_unit::Resolved(100000, UnitDot300); }, false},
        {"second plane flag", [](CFormBox& b) { b.templatePlane = 1; }, false},
        {"numbers with skip-identity", [](CFormBox& b) { b.objectNumber = 99; b.stackingNumber = 1; }, true},
        {"position lists of a step repeat", [](CFormBox& b) {
             b.repeats.mode = RepeatEven;
             b.repeats.xs.Add(ShapeDots(5));
         }, false},
    };
    CFormBox reference;
    reference.AssignFrom(original);
    // The reference has the even mode as well, so the step repeat entry differs from it only in
    // the xs list, which that mode does not compare.
    reference.repeats.mode = RepeatEven;
    for (const Change& change : changes) {
        CFormBox changed;
        changed.AssignFrom(reference);
        change.apply(changed);
        EXPECT_TRUE(changed.IsSameAs(reference, Doc(), change.skipIdentity)) << change.field;
    }
    CFormBox listed;
    listed.AssignFrom(reference);
    // Both sides switch to the exact mode together, which leaves the one position in
    // listed.repeats.xs as the sole difference. A list that was ignored in the even mode now
    // decides the result.
    listed.repeats.mode = reference.repeats.mode = RepeatExact;
    listed.repeats.xs.Add(ShapeDots(5));
    EXPECT_FALSE(listed.IsSameAs(reference, Doc(), false)) << "listed positions count";
}

TEST_F(ShapeCopy, AssignKeepsTheTargetsSecondPlaneAndCopiesConditionsDeeply)
{
    CFormBox source = Box();
    CFormBox target;
    target.templatePlane = 1;
    target.AssignFrom(source);
    EXPECT_EQ(target.templatePlane, 1);
    ASSERT_EQ(target.conditions.GetSize(), 1);
    // The entry is altered in place and another is added, both after the copy. If the two boxes
    // shared one list, the source would then report two conditions instead of one.
    target.conditions[0].SetCondition(u"X", u"Equal", u"Y", kCondCompareText);
    target.conditions.Add(cfe_condition{});
    EXPECT_EQ(source.conditions.GetSize(), 1);
    EXPECT_FALSE(target.IsSameAs(source, Doc(), false));
}

TEST_F(ShapeCopy, CirclesCompareTheirCentreAndRadius)
{
    CFormCircle original;
    original.centreX = ShapeDots(200);
    original.centreY = ShapeDots(200);
    original.radius = ShapeDots(50);
    original.centreXDots = original.centreYDots = 200;
    original.radiusDots = 50;
    original.penColour.slot = static_cast<uint8_t>(red_);
    CFormCircle copy;
    copy.AssignFrom(original);
    EXPECT_TRUE(copy.IsSameAs(original, Doc(), false));
    copy.penColour.slot = static_cast<uint8_t>(redAgain_);
    EXPECT_TRUE(copy.IsSameAs(original, Doc(), false));
    // The radius entry leaves radiusDots at 50 and the centre entry leaves centreX alone, so a
    // change in either the measured value or the dot value is enough to make circles differ.
    for (const auto& change : std::vector<std::function<void(CFormCircle&)>>{
             [](CFormCircle& c) { c.radius = ShapeDots(51); }, [](CFormCircle& c) { c.centreXDots = 201; },
             [](CFormCircle& c) { c.quarters = 3; }, [](CFormCircle& c) { c.fills[0].pattern = 1; },
             [](CFormCircle& c) { c.groupNumber = 1; }}) {
        CFormCircle changed;
        changed.AssignFrom(original);
        change(changed);
        EXPECT_FALSE(changed.IsSameAs(original, Doc(), false));
    }
}

}  // namespace
