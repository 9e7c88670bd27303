/*
 * Checks that a refresh writes the look chosen for the current record into an element's own
 * drawing fields and keeps the designed look in ownLook until it is due back. Tests add elements
 * with a condition on NAME to form_, move to a record and call Refresh, whose result matches the
 * number of elements that changed. The same elements go through several records, so a look left
 * over from an earlier one would be noticed.
 */
#include <gtest/gtest.h>

#include "data/ConditionEvaluation.h"
#include "data/ConditionalLooks.h"
#include "data/RecordFieldsFixture.h"
#include "model/CDravikDoc.h"

namespace {

// Lines, boxes, circles and paths take the look their element conditions
// choose for the record, and their own look back when none holds.
class ConditionalLooksTest : public RecordFieldsFixture {
protected:
    static OCArray<cfe_condition> WhenName(const char16_t* name, const cfe_condition& look)
    {
        // The look hangs below a single condition with no Else beside it, so on other records no
        // look is chosen and the element's own one applies.
        cfe_condition cond;
        cond.SetCondition(u"NAME", u"=", name, kCondOperand1Field);
        cond.children.Create().Add(look);
        OCArray<cfe_condition> tree;
        tree.Add(cond);
        return tree;
    }
    static cfe_condition Look(int16_t thickness, uint8_t colour, bool visible = true)
    {
        cfe_condition node;
        node.node_type = kNodeElementFormat;
        node.element_visible = visible ? 1 : 0;
        node.line_thickness = thickness;
        node.line_colour = colour;
        // The fill values differ from one another, so a value copied into the wrong field shows up
        // in the path test.
        node.fill_flag = 1;
        node.fill_colour = 5;
        node.fill_type = 7;
        node.shading = 40;
        return node;
    }
    int Refresh() { return RefreshConditionalElements(fields_, conditions_, form_, form_.WindowMerged()); }

    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
    CDravikDoc form_;
};

TEST_F(ConditionalLooksTest, TheChosenLookShowsAndTheOwnLookComesBack)
{
    OpenNames();  // Ann, (empty), Zoe
    auto line = std::make_unique<CFormLine>();
    line->width = 2;
    line->colour.slot = 1;
    line->hasConditions = 1;
    line->conditions = WhenName(u"Ann", Look(9, 3));
    // The list takes over the element, and the returned pointer is kept to inspect it after each
    // refresh.
    CFormLine* l = form_.ListOf<CFormLine>().AddTail(std::move(line));
    auto box = std::make_unique<CFormBox>();
    box->borderWidth = 1;
    box->hasConditions = 1;
    box->conditions = WhenName(u"Zoe", Look(0, 0, false));
    CFormBox* b = form_.ListOf<CFormBox>().AddTail(std::move(box));
    auto plain = std::make_unique<CFormCircle>();
    plain->width = 4;
    plain->conditions = WhenName(u"Ann", Look(8, 8));  // no conditional flag: untouched
    CFormCircle* c = form_.ListOf<CFormCircle>().AddTail(std::move(plain));

    // Only the line changes for Ann: the box waits for Zoe, and the circle lacks the conditional
    // flag.
    EXPECT_EQ(Refresh(), 1);
    EXPECT_EQ(l->width, 9);
    EXPECT_EQ(l->colour.slot, 3);
    ASSERT_TRUE(l->ownLook);
    EXPECT_EQ(l->ownLook->width, 2);
    EXPECT_EQ(b->borderWidth, 1);
    EXPECT_EQ(c->width, 4);
    EXPECT_EQ(Refresh(), 0);  // the same record: nothing changes

    GoTo(2);  // Zoe: the line is itself again, the box is not shown
    EXPECT_EQ(Refresh(), 2);
    EXPECT_EQ(l->width, 2);
    EXPECT_EQ(l->colour.slot, 1);
    // An empty ownLook means the element is showing its design.
    EXPECT_FALSE(l->ownLook);
    EXPECT_EQ(b->borderWidth, 0);
    // Hiding wins over the fill: the look has fill_flag 1, yet the box ends up unfilled.
    EXPECT_EQ(b->filled, 0);
    ASSERT_TRUE(b->ownLook);
    EXPECT_EQ(b->ownLook->width, 1);

    // Going back swaps the roles once more. The line must save its designed width 2 again, since
    // keeping a shown width such as 9 would lose the design.
    GoTo(0);
    Refresh();
    EXPECT_EQ(b->borderWidth, 1);
    EXPECT_EQ(l->width, 9);
    EXPECT_EQ(l->ownLook->width, 2);  // the designed look, not the shown one
}

TEST_F(ConditionalLooksTest, FillsOfBoxesAndPathsFollowTheLook)
{
    OpenNames();
    auto path = std::make_unique<CFormPath>();
    path->hasConditions = 1;
    path->conditions = WhenName(u"Ann", Look(3, 2));
    CFormPath* p = form_.ListOf<CFormPath>().AddTail(std::move(path));
    Refresh();
    EXPECT_EQ(p->filled, 1);
    EXPECT_EQ(p->fillColour.slot, 5);
    EXPECT_EQ(p->fillPattern, 7);
    EXPECT_EQ(p->shadePercent, 40);
}

}  // namespace
