/*
 * Checks how conditions are decided against the current record: single nodes, nested trees whose
 * branches set variables, and whole condition lines given as text. The fixture's helpers build
 * nodes for one evaluator, which works with the same state_ the tests change between calls, so a
 * flag set there affects the next evaluation. Fixture tests open the small score table first and
 * move through it with GoTo, because operands that name a field take their value from the record
 * reached last.
 */
#include <gtest/gtest.h>

#include "data/ConditionEvaluation.h"
#include "data/RecordFieldsFixture.h"

namespace {

class ConditionTest : public RecordFieldsFixture {
protected:
    void OpenScores()
    {
        // SCORE ends with x, so the last record sets text against a number, and CITY changes only
        // at the third record, which gives Changed both outcomes.
        ASSERT_EQ(Open("scores.csv", "NAME,SCORE,CITY\nAnn,10,Oslo\nBob,7.5,Oslo\nCy,x,Rome\n").result, 1);
        GoTo(0);
    }
    bool Test(const char16_t* left, const char16_t* op, const char16_t* right, uint32_t flags = 0)
    {
        var_condition node;
        node.SetCondition(left, op, right, flags);
        return eval_.TestNode(node, false);
    }
    static var_condition Cond(const char16_t* left, const char16_t* op, const char16_t* right, uint32_t flags = 0)
    {
        var_condition node;
        node.SetCondition(left, op, right, flags);
        return node;
    }
    static var_condition SetVar(const char16_t* name, const char16_t* value)
    {
        var_condition node;
        node.node_type = kNodeSetVariable;
        platform::CopyToField(node.variable_name, name);
        platform::CopyToField(node.variable_value, value);
        return node;
    }

    // Declared ahead of eval_, since members are built in declaration order and eval_ is
    // initialized with it.
    ConditionFrameState state_;
    ConditionEvaluator eval_{fields_, state_};
};

// Marks the left operand as a field name; without it the operand is taken as written. On the first
// record SCORE >= 10 compares the value 10 with 10 and holds.
constexpr uint32_t kLeftName = kCondOperand1Field;

TEST_F(ConditionTest, ComparesNumbersTextsAndCase)
{
    OpenScores();
    // Operands repeat under different flags so that a row shows what its flag changes. 9 < 10
    // holds for numbers but fails as text, where the character 9 sorts after 1. An unknown
    // operator gives false even for equal operands.
    struct Case {
        const char16_t* left;
        const char16_t* op;
        const char16_t* right;
        uint32_t flags;
        bool expected;
    } const cases[] = {
        {u"10", u"=", u"10.0", 0, true},                       // numbers compare as numbers
        {u"10", u"=", u"10.0", kCondCompareText, false},
        {u"9", u"<", u"10", 0, true},
        {u"9", u"<", u"10", kCondCompareText, false},          // ordinal text
        {u"abc", u"Less Than", u"abd", 0, true},
        {u"ABC", u"=", u"abc", 0, false},
        {u"ABC", u"=", u"abc", kCondCompareLogical, true},
        {u"ABC", u"=", u"abc", kCondIgnoreCase, false},        // ignore case needs compare-as-text
        {u"ABC", u"=", u"abc", kCondIgnoreCase | kCondCompareText, true},
        {u"wxyz", u"CN", u"xyz", 0, true},
        {u"wxyz", u"Contains", u"xyz", kCondNot, false},
        {u"5", u"<", u"7", kCondNot, false},                   // not less is >=
        {u"7", u"<", u"7", kCondNot, true},
        {u"SCORE", u">=", u"10", kLeftName, true},
        {u"CITY", u"=", u"Oslo", kLeftName, true},
        {u"", u"", u"", 0, true},                              // an empty condition is an Else
        {u"", u"OV", u"", 0, false},
        {u"", u"OV", u"", kCondNot, true},
        {u"a", u"??", u"a", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Test(c.left, c.op, c.right, c.flags), c.expected)
            << U8(c.left) << " " << U8(c.op) << " " << U8(c.right) << " flags " << c.flags;
}

TEST_F(ConditionTest, UndefinedNamesAndMixedComparisonsAreReportedOnce)
{
    OpenScores();
    EXPECT_FALSE(Test(u"NOPE", u"=", u"x", kLeftName));
    EXPECT_TRUE(Test(u"NOPE", u"=", u"NOPE", kLeftName));  // the name itself is the literal
    EXPECT_EQ(ShownCount(), 1u);
    EXPECT_TRUE(Shown(18123));

    // Arms the warning about comparing a number with text. Both calls below fall back to text,
    // where x sorts after 5 and 6, but they add one message between them, so the count goes from 1
    // to 2 and the new message sits at index 1.
    state_.numericWarningArmed = true;
    GoTo(2);
    EXPECT_FALSE(Test(u"SCORE", u"<", u"5", kLeftName));  // x against 5 falls back to text
    EXPECT_FALSE(Test(u"SCORE", u"<", u"6", kLeftName));
    EXPECT_EQ(ShownCount(), 2u);
    EXPECT_TRUE(Shown(18094));
    EXPECT_NE(host_.shown[1].text.find(u"SCORE (x) < 5"), CString::npos);
}

TEST_F(ConditionTest, ChangedComparesWithThePreviousRecord)
{
    OpenScores();
    // Stands for having no earlier record to compare with, so Changed holds. It is cleared before
    // the next checks, which rely on a real comparison: Oslo follows Oslo, but Bob follows Ann.
    state_.recordRestart = true;
    EXPECT_TRUE(Test(u"CITY", u"CH", u"", kLeftName));  // first record after a rewind
    GoTo(1);
    state_.recordRestart = false;
    EXPECT_FALSE(Test(u"CITY", u"Changed", u"", kLeftName));
    EXPECT_TRUE(Test(u"NAME", u"Changed", u"", kLeftName));
    GoTo(2);
    EXPECT_TRUE(Test(u"CITY", u"CH", u"", kLeftName));
    EXPECT_FALSE(Test(u"CITY", u"CH", u"", kLeftName | kCondNot));
}

TEST_F(ConditionTest, TreeWalkFindsTheFirstHoldingBranch)
{
    OpenScores();
    // If CITY = Rome { set A } Else If SCORE > 8 And NAME = Zed { set B } Else { set C }
    OCArray<var_condition> tree;
    auto branch = [&](var_condition cond, const char16_t* var) {
        cond.children.Create().Add(SetVar(var, u"1"));
        tree.Add(cond);
    };
    branch(Cond(u"CITY", u"=", u"Rome", kLeftName), u"A");
    var_condition score = Cond(u"SCORE", u">", u"8", kLeftName);
    var_condition zed = Cond(u"NAME", u"=", u"Zed", kLeftName | kCondAndIf);
    // Built from the inside out: zed gets its variable, then goes into the children of score, and
    // only then is score added, so the tree receives a complete branch.
    zed.children.Create().Add(SetVar(u"B", u"1"));
    score.children.Create().Add(zed);
    tree.Add(score);
    branch(Cond(u"", u"", u""), u"C");

    auto reached = [&]() -> std::string {
        OCArray<var_condition>* found = nullptr;
        int runVariable = 0;
        // The result is an index into the list that found is set to, which may be a nested
        // children list rather than the tree itself. A negative result means no branch holds, and
        // found is then not read.
        const int i = eval_.EvaluateConditionTree(&tree, &found, false, false, false, false, &runVariable);
        if (i < 0)
            return "none";
        return U8(platform::FieldText((*found)[i].variable_name));
    };
    EXPECT_EQ(reached(), "C");   // Ann: Oslo, 10 > 8 but not Zed: the and ends that branch, Else holds
    GoTo(2);
    EXPECT_EQ(reached(), "A");
    // A false and-condition ends its list even when a later sibling would hold.
    OCArray<var_condition> chain;
    chain.Add(Cond(u"1", u"=", u"2"));
    chain.Add(Cond(u"1", u"=", u"1", kCondAndIf));
    chain.Add(SetVar(u"D", u"1"));
    chain.Add(Cond(u"", u"", u""));
    OCArray<var_condition>* found = nullptr;
    EXPECT_EQ(eval_.EvaluateConditionTree(&chain, &found, false, false, false, false, nullptr), -1);
}

TEST_F(ConditionTest, ConditionalVariablesAreTrueWhenABranchHolds)
{
    OpenScores();
    OCArray<var_condition> tree;
    // The condition has no children, so the result is the index of the condition itself: 10 > 8
    // gives 0, and 7.5 > 8 on the next record gives -1.
    tree.Add(Cond(u"SCORE", u">", u"8", kLeftName));
    EXPECT_EQ(eval_.EvaluateConditionTree(&tree, nullptr, false, false, false, true, nullptr), 0);
    GoTo(1);
    EXPECT_EQ(eval_.EvaluateConditionTree(&tree, nullptr, false, false, false, true, nullptr), -1);
}

TEST(NegateConditionOperator, GivesTheShortNegation)
{
    // Long and short spellings are both accepted and the short form comes out. CN comes back
    // unchanged.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"Equals", "!="}, {u"!=", "="}, {u"Greater Than", "<="}, {u"Less Than", ">="},
        {u">=", "<"},      {u"Less Than/Equal", ">"}, {u"CN", "CN"},
    };
    for (const auto& [op, negated] : cases)
        EXPECT_EQ(U8(NegateConditionOperator(op)), negated);
}

TEST_F(ConditionTest, ConditionLines)
{
    OpenScores();
    // The leading If, And If or Or If may be absent, as in a != b, and an unquoted operand may
    // contain a blank. 10 <= 9 holds because 1 sorts before 9 as a character.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"Else", true},
        {u"If abc = abc", true},
        {u"Else If abc = [ABC]", true},  // a bracketed operand ignores case
        {u"And If abc = ABC", false},
        {u"Or If b > a", true},
        {u"If x y = 'x y'", true},
        {u"a != b", true},
        {u"If 10 <= 9", true},  // lines compare as text
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(eval_.EvaluateConditionText(line), expected) << U8(line);
}

}  // namespace
