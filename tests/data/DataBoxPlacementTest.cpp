/*
 * Checks that a box hanging over a page edge is shifted back with its size unchanged, and that
 * runs edited in a box with conditional branches are stored in the branch the current record
 * satisfies. The page cases compare the rectangle and the unit position derived from it. The
 * branch case moves through a small table of names and looks at the text kept in each branch.
 */
#include <gtest/gtest.h>

#include "data/ConditionEvaluation.h"
#include "data/DataBoxPlacement.h"
#include "data/RecordFieldsFixture.h"
#include "model/CFormDataBox.h"
#include "model/OrvexDoc_struct.h"
#include "model/TextRecordDefaults.h"

namespace {

TEST(DataBoxPlacementTest, BoxesMoveBackInsideThePage)
{
    OrvexDoc_struct doc;
    doc.PageWidthDots = 2000;
    doc.PageHeightDots = 1000;
    struct Case {
        RECT before, after;
        bool moved;
    };
    const Case cases[] = {
        {{1900, 10, 2100, 60}, {1800, 10, 2000, 60}, true},
        {{-50, 10, 150, 60}, {0, 10, 200, 60}, true},
        {{100, 950, 300, 1100}, {100, 850, 300, 1000}, true},
        {{-100, -20, 2200, 30}, {0, 0, 2300, 50}, true},  // wider than the page: its start stays
        {{0, 0, 2000, 1000}, {0, 0, 2000, 1000}, false},
    };
    // A fresh box per case keeps the shifts apart. In the first, the right edge 2100 is 100 past
    // the page width of 2000, so left and right both drop by 100 and the width stays 200.
    for (const Case& c : cases) {
        CFormDataBox box;
        box.placedRect = c.before;
        EXPECT_EQ(KeepDataBoxOnPage(doc, box), c.moved);
        EXPECT_EQ(box.placedRect.left, c.after.left);
        EXPECT_EQ(box.placedRect.top, c.after.top);
        EXPECT_EQ(box.placedRect.right, c.after.right);
        EXPECT_EQ(box.placedRect.bottom, c.after.bottom);
        // The unit position is checked only after a move; a left edge of 1800 must then read
        // 1800000.
        if (c.moved) {
            EXPECT_TRUE(box.x.IsResolved());
            EXPECT_EQ(box.x.value, c.after.left * 1000);
            EXPECT_EQ(box.y.value, c.after.top * 1000);
        }
    }
    // The page offsets shorten the page.
    doc.XOriginOffset = 100000;
    // An offset of 100000 equals 100 dots, which leaves 2000 - 100 = 1900 of the width. The box
    // ending at 1950 therefore moves left by 50.
    CFormDataBox box;
    box.placedRect = {1850, 0, 1950, 10};
    EXPECT_TRUE(KeepDataBoxOnPage(doc, box));
    EXPECT_EQ(box.placedRect.right, 1900);
}

class StoreBranchTest : public RecordFieldsFixture {
protected:
    static OCArray<text_data_record> Runs(const char16_t* text)
    {
        OCArray<text_data_record> runs;
        text_data_record run;
        InitTextDataRecord(run, text);
        runs.Add(run);
        return runs;
    }
    // Builds a two-level branch: the outer node compares the CITY field with the given city, and
    // its single child carries the text.
    void AddBranch(const char16_t* city, const char16_t* text)
    {
        text_condition condition;
        condition.SetCondition(u"CITY", u"=", city, kCondOperand1Field);
        text_condition node;
        node.node_type = kNodeTextRuns;
        node.text_runs.Create() = Runs(text);
        condition.children.Create().Add(node);
        box_.textConditions.Add(condition);
    }
    // Relies on the shape AddBranch builds, a first child with at least one run, and on i being a
    // branch already added.
    std::string BranchText(int i) const
    {
        return U8((*box_.textConditions[i].children)[0].text_runs->GetAt(0).text);
    }
    // Has to stand above conditions_, because members are initialised in declaration order and the
    // evaluator is built from this one.
    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
    CFormDataBox box_;
};

TEST_F(StoreBranchTest, EditedRunsGoToTheBranchTheRecordSelects)
{
    OpenNames();  // Ann in Oslo, then Bergen, then Rome
    AddBranch(u"Oslo", u"north");
    AddBranch(u"Bergen", u"west");
    // Records count from 0, so this is Bergen and the second branch is the one to change.
    GoTo(1);
    box_.runs = Runs(u"west coast");
    EXPECT_TRUE(StoreRunsInSelectedBranch(conditions_, box_, false));
    EXPECT_EQ(BranchText(0), "north");
    EXPECT_EQ(BranchText(1), "west coast");
    GoTo(2);  // no branch holds for Rome
    box_.runs = Runs(u"south");
    // With no branch selected the call returns false and "south" is stored nowhere; both branches
    // keep the texts from the step before.
    EXPECT_FALSE(StoreRunsInSelectedBranch(conditions_, box_, false));
    EXPECT_EQ(BranchText(0), "north");
    EXPECT_EQ(BranchText(1), "west coast");
}

}  // namespace
