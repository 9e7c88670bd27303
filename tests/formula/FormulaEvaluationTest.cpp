/*
 * Evaluates whole formulas through the fixture's Eval and compares the result text, the type code
 * and the message boxes shown. Table rows and many single cases go through Check, which first
 * wipes the boxes, the reported names and the invalid-number flag, so that a report made for one
 * case cannot silence the next. Tests of what carries over between formulas, such as one report
 * per name, call Eval directly.
 */
#include "formula/FormulaFixture.h"
#include "formula/FormulaFunctions.h"
#include "model/NumberedMessages.h"
#include "model/ProgramEnd.h"
#include "model/CDravikDoc.h"

namespace {

// In the rows type 5 goes with whole numbers, 6 with reals, 7 with true and false, 8 with strings
// and 9 with bare names; a blank formula is also expected as 5.
struct EvalCase {
    const char16_t* formula;
    const char16_t* text;
    int type;
    uint32_t message = 0;  // a message that must be shown
};

class FormulaEvaluationTest : public FormulaFixture {
protected:
    void Check(const EvalCase& c)
    {
        // compileFlags_ is not reset here, so a quiet mode chosen by a test stays in force through
        // its Checks.
        host_.shown.clear();
        reported_.clear();
        invalidNumber_ = false;
        const FormulaResult r = Eval(c.formula);
        const std::string where = platform::Utf16ToUtf8(c.formula);
        EXPECT_EQ(platform::Utf16ToUtf8(r.text), platform::Utf16ToUtf8(c.text)) << where;
        EXPECT_EQ(r.type, c.type) << where;
        // A named message must be among the boxes shown, and others beside it are tolerated; with
        // 0 no box may appear.
        if (c.message)
            EXPECT_TRUE(Shown(c.message)) << where << " should report " << c.message;
        else
            EXPECT_EQ(ShownCount(), 0u) << where;
    }
};

TEST_F(FormulaEvaluationTest, OperatorsPrecedenceAndTypes)
{
    // Whole division cuts toward zero (-7/2 is -3), and a zero divisor leaves the left operand and
    // reports 19006. A real sum of 1000000.4 comes out whole, while 999999.4 keeps its fraction. A
    // string that reads as a number is added ('12'+3 is 15) yet the result stays a string;
    // otherwise 'ab'+3 joins to ab3. Operand order matters in comparisons: 10<10.5 is expected
    // false although 10.5>10 is true.
    const EvalCase cases[] = {
        {u"", u"", 5},
        {u"   ", u"", 5},
        {u"1+2*3", u"7", 5},
        {u"(1+2)*3", u"9", 5},
        {u"-2+3", u"1", 5},
        {u"2*-3", u"-6", 5},
        {u"- -3", u"3", 5},
        {u"10-4-3", u"3", 5},
        {u"8/4/2", u"1", 5},
        {u"7/2", u"3", 5},
        {u"-7/2", u"-3", 5},
        {u"7.0/2", u"3.5", 6},
        {u"7/2.0", u"3.5", 6},
        {u"2.50 + 0", u"2.5", 6},
        {u"7/0", u"7", 5, 19006},
        {u"2.5/0", u"2.5", 6, 19006},
        {u"1000000.0+0.4", u"1000000", 6},
        {u"999999.0+0.4", u"999999.4", 6},
        {u"-1000000.0+0.4", u"-999999.6", 6},
        {u"3000000000.0+1.4", u"3000000001", 6},  // made whole, not clipped to 32 bits
        {u"2147483647+1", u"-2147483648", 5},
        {u"'12'+3", u"15", 8},
        {u"'12.5'+1.0", u"13.500000", 8},
        {u"'ab'+3", u"ab3", 8},
        {u"'ab'+1.5", u"ab1.50000000", 8},
        {u"'12'+'ab'", u"12", 8},
        {u"'ab'-1", u"ab", 8},
        {u"true+false", u"true", 7},
        {u"true-true", u"false", 7},
        {u"true*false", u"false", 7},
        {u"true", u"true", 7},
        {u"TRUE", u"true", 7},
        {u"FALSE", u"FALSE", 9},
        {u"abc", u"abc", 9},
        {u"-'2.50'", u"-2.5", 8},
        {u"+5", u"5", 5},
        {u"-'abc'", u"", 5, 19000},
        {u"'abc'<'abd'", u"true", 7},
        {u"'B'<'a'", u"true", 7},
        {u"10<10.5", u"false", 7},
        {u"10.5>10", u"true", 7},
        {u"3=3", u"true", 7},
        {u"3!4", u"true", 7},
        {u"1<2<3", u"true", 7, 18085},
        {u"1 +", u"1", 5, 18085},
        {u"f(,1)", u"", 5, 18085},
    };
    for (const EvalCase& c : cases)
        Check(c);
}

TEST_F(FormulaEvaluationTest, CommaModeReadsCommaAsDecimal)
{
    SetNumberCharacters(u',', u'.');
    Check({u"1,5 + 1", u"2,5", 6});
    // With the comma taken as decimal sign, the point separates the arguments, so this is Maximum
    // of 7 and 3.
    Check({u"Maximum(7. 3)", u"7", 5});
}

TEST_F(FormulaEvaluationTest, QuietSyntaxErrorSetsTheErrorBitOnly)
{
    compileFlags_ = kCompileQuiet;
    const FormulaResult r = Eval(u"1 +");
    EXPECT_EQ(r.text, u"1");
    // The context points at compileFlags_, so the error bit comes back in the same word that asked
    // for quiet.
    EXPECT_TRUE(compileFlags_ & kCompileErrorSeen);
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(FormulaEvaluationTest, AFormulaAfterOneLeftMidTokenStartsAfresh)
{
    // A formula that stops inside a string or after an operator leaves the
    // scanner with a character and a state of its own; the next one on the
    // same document must not start from them.
    compileFlags_ = kCompileQuiet;
    for (const char16_t* broken : {u"'ab", u"2 *", u"Maximum(7,"}) {
        (void)Eval(broken);
        Check({u"(1+2)*3", u"9", 5});
        Check({u"'x'+1", u"x1", 8});
    }
}

TEST_F(FormulaEvaluationTest, FieldsAndVariablesInFormulas)
{
    AddField("A", u"2");
    AddField("B", u"3");
    AddField("C1", u"ab", kRowConcatenated);
    AddField("C2", u"cd", kRowConcatenated);
    // The current value is empty, so the 5 expected for $$Twice. + 1 can only come from working
    // out the contents: 2 * 2, then + 1.
    AddField("Twice", u"", kRowCalculation, "$$A. * 2");
    AddField("Loop", u"", kRowCalculation, "$$Loop. + 1");
    AddField("LongName", std::u16string(200, u'z'));
    static const std::u16string kLongValue(131, u'z');  // name values are cut to 131
    // $$Zero. is deliberately absent from the fields added above: dividing by it reports the
    // undefined name (6069) and gives a real 0, unlike the literal 0, which reports 19006.
    const EvalCase cases[] = {
        {u"$$A. + $$B.", u"5", 5},
        {u"$$C1. + $$C2.", u"abcd", 8},
        {u"$$A. + ' '", u"2 ", 8},
        {u"A * 10", u"20", 5},
        {u"$$Twice. + 1", u"5", 5},
        {u"$$A. / 0", u"0", 5, 19006},
        {u"$$A. / $$Zero.", u"0", 6, 6069},
        {u"LongName", kLongValue.c_str(), 9},
        {u"$$Loop.", u"1", 9},  // the inner use of itself is empty
    };
    for (const EvalCase& c : cases)
        Check(c);
}

TEST_F(FormulaEvaluationTest, UndefinedNamesAreReportedOncePerDocument)
{
    // Check would clear reported_ and let the second formula report the name again, hence the
    // plain Eval calls.
    Eval(u"$$NOPE. + 1");
    Eval(u"$$NOPE. + 2");
    EXPECT_EQ(ShownCount(), 1u);
    EXPECT_TRUE(Shown(6069));
    // Only the boxes are cleared; reported_ keeps its entries. Round is a new unknown name, so it
    // is reported once, and both calls hand back their argument.
    host_.shown.clear();
    EXPECT_EQ(Eval(u"Round(2.5)").text, u"2.5");
    EXPECT_EQ(Eval(u"Round(3)").text, u"3");
    EXPECT_EQ(ShownCount(), 1u);
    EXPECT_TRUE(Shown(19003));
}

TEST_F(FormulaEvaluationTest, ArityIsCheckedOnEveryCall)
{
    Check({u"abs(1,2,3,4)", u"1", 5, 19001});
    Check({u"SLENGTH()", u"0", 5, 19001});
    Check({u"2OF5(1,2,3)", u"1", 8, 19001});
    EXPECT_EQ(host_.shown.at(0).text, u"Function 2OF5 takes 1 parameters, not 3");
    const FormulaResult r = Eval(u"rand()");
    EXPECT_EQ(r.type, 5);
    EXPECT_FALSE(r.flags & kFormulaFlagUsesParameters);
    EXPECT_TRUE(r.flags & kFormulaFlagFunctionRun);
}

TEST_F(FormulaEvaluationTest, SixteenNestedCallsWorkAndASeventeenthStops)
{
    auto nested = [](int depth) {
        std::u16string text;
        for (int i = 0; i < depth; ++i)
            text += u"abs(";
        text += u"-5";
        text.append(static_cast<size_t>(depth), u')');
        return text;
    };
    // The temporary string lives until the end of this statement, which keeps the raw pointer in
    // EvalCase valid during Check.
    Check({nested(16).c_str(), u"5", 5});
    const FormulaResult r = Eval(nested(17));
    EXPECT_TRUE(Shown(19005));
    EXPECT_NE(r.text, u"5");
}

TEST_F(FormulaEvaluationTest, DeepNestingIsAStackOverflow)
{
    const std::u16string deep = std::u16string(200, u'(') + u"1" + std::u16string(200, u')');
    Eval(deep);
    EXPECT_TRUE(Shown(6074));
}

TEST_F(FormulaEvaluationTest, DeepNestingTypedInADocumentIsAnErrorThatDoesNotEndTheProgram)
{
    std::vector<int> ended;
    // The handler holds a reference to the local list, so the previous one must be put back before
    // the test returns.
    const ProgramEndHandler previous = SetProgramEndHandler([&ended](int highest) { ended.push_back(highest); });
    CDravikDoc doc;
    ctx_.record = &doc;
    Eval(std::u16string(200, u'(') + u"1" + std::u16string(200, u')'));
    // ctx_ outlives doc, so the pointer is taken out before doc is destroyed.
    ctx_.record = nullptr;
    SetProgramEndHandler(previous);
    EXPECT_TRUE(Shown(6074));
    EXPECT_EQ(doc.HighestSeverity, SeverityError);
    EXPECT_TRUE(ended.empty());
}

TEST_F(FormulaEvaluationTest, FunctionTableIsSortedByCodeUnits)
{
    // Code unit order puts digits before capitals and capitals before small letters, hence 2OF5
    // first and xor last. Lookup is case-sensitive: ROUND and round are separate entries and Round
    // is none.
    const auto table = FormulaFunctions();
    ASSERT_EQ(table.size(), 103u);
    EXPECT_EQ(table.front().name, u"2OF5");
    EXPECT_EQ(table.back().name, u"xor");
    for (const auto& entry : table)
        EXPECT_GE(FindFormulaFunction(entry.name), 0) << platform::Utf16ToUtf8(entry.name);
    EXPECT_NE(FindFormulaFunction(u"ROUND"), FindFormulaFunction(u"round"));
    EXPECT_EQ(FindFormulaFunction(u"Round"), -1);
    EXPECT_EQ(FormulaFunctionAt(FindFormulaFunction(u"CS")).alternativeCount, 1);
}

}  // namespace
