/*
 * Runs the numeric built-ins through complete formulas and checks result text, type code and
 * reports. One large table covers values and edge cases, clearing the boxes and the invalid-number
 * flag before each row. The smaller tests cover what depends on state: the flag that limits
 * invalid-number reports, the preference that silences division reports, and the current record
 * behind rand.
 */
#include "formula/FormulaFixture.h"
#include "formula/NumericBuiltins.h"
#include "workspace/Workspace.h"

namespace {

struct BuiltinCase {
    const char16_t* formula;
    const char16_t* text;
    int type;
    uint32_t message = 0;
};

class NumericBuiltinsTest : public FormulaFixture {};

// The round rows fit adding 0.5 and cutting toward zero: 2.5 gives 3, while -2.6 becomes -2.1 and
// then -2. The row 4503599627370497 guards the limit of that method: doubles of this size are 1
// apart, so a plain + 0.5 would end one too high. ROUND differs: it returns a string, takes a
// number of places, and turns '-9.5' into -10.
TEST_F(NumericBuiltinsTest, ValuesTypesAndReports)
{
    AddField("Half", u"2.5");
    AddField("Seven", u"7");
    AddField("Zero", u"0");
    // Rounds up to 1000000000000, a whole number beyond 32 bits.
    AddField("Big", u"999999999999.9");
    // Shift counts wrap at 32, so bitshift(1, 33) shifts by one and gives 2. Quotient(7, 0.5)
    // reports a zero divisor because 0.5 is cut to 0 first. Quotient(-2147483648, -1) stops at
    // 2147483647, as the true result does not fit 32 bits. A literal zero divisor in mod reports
    // 19006, but a zero from a field reports 19008.
    const BuiltinCase cases[] = {
        {u"abs(-3)", u"3", 5},
        {u"abs(-2.5)", u"2.5", 6},
        {u"abs('-7')", u"7", 5},
        {u"abs(-2147483648)", u"-2147483648", 5},
        {u"abs($$Half.)", u"2.5", 6},
        {u"round(2.5)", u"3", 6},
        {u"round(-2.5)", u"-2", 6},
        {u"round(-2.6)", u"-2", 6},
        {u"round(5)", u"5", 5},
        // Whole numbers past 32 bits keep their value.
        {u"round(2147483647.0 * 2.0)", u"4294967294", 6},
        {u"round(1000000000000.4)", u"1000000000000", 6},
        {u"round(1000000000000)", u"1000000000000", 6},
        {u"round(-1000000000000.6)", u"-1000000000000", 6},
        {u"round('1000000000000.5')", u"1000000000001", 6},
        {u"round($$Big.)", u"1000000000000", 6},
        {u"round(4503599627370497.0)", u"4503599627370497", 6},
        {u"truncate(-1000000000000.9)", u"-1000000000000", 6},
        {u"truncate(-2.7)", u"-2", 6},
        {u"ceiling(2.1)", u"3", 6},
        {u"ceiling(5)", u"5", 5},
        {u"floor(-2.1)", u"-3", 6},
        {u"floor($$Seven.)", u"7", 5},
        {u"log(1000)", u"3", 6},
        {u"ln(1)", u"0", 6},
        {u"sqrt(16)", u"4", 6},
        {u"atan(1, 1)", u"0.78539816", 6},
        {u"cos(0)", u"1", 6},
        {u"sin(0)", u"0", 6},
        {u"and(6, 3)", u"2", 5},
        {u"or(6, 3)", u"7", 5},
        {u"xor(6, 3)", u"5", 5},
        {u"and(true, 2)", u"false", 7},
        {u"not(0)", u"-1", 5},
        {u"not(true)", u"false", 7},
        {u"not(2.9)", u"-3", 5},
        {u"bitshift(1, 4)", u"16", 5},
        {u"bitshift(-16, -2)", u"-4", 5},
        {u"bitshift(1, 33)", u"2", 5},
        {u"mod(7, -3)", u"1", 5},
        {u"mod(-7, 3)", u"-1", 5},
        {u"mod(7, 0)", u"7", 5, 19006},
        {u"Remainder(7, 0)", u"7", 5, 19006},
        {u"mod(7, $$Zero.)", u"7", 5, 19008},
        {u"mod(7.9, 4)", u"3", 5, 15299},
        {u"mod(-2147483648, -1)", u"0", 5},
        {u"Quotient(7, 2)", u"3", 5},
        {u"Quotient(-7, 2)", u"-3", 5},
        {u"Quotient(-2147483648, -1)", u"2147483647", 5},
        {u"Quotient(7, 0.5)", u"7", 5, 19006},
        {u"Maximum(2.7, 2)", u"2", 5},
        {u"Minimum('5', 3)", u"3", 5},
        {u"Maximum($$Half., 2)", u"2", 5},
        {u"ROUND(2.345, 2)", u"2.35", 8},
        {u"ROUND(12, 1)", u"12", 8},
        {u"ROUND('3.14159', 3)", u"3.142", 8},
        {u"ROUND(9.95, 1)", u"10.0", 8},
        {u"ROUND('-9.5', 0)", u"-10", 8},
        {u"ROUND('1234.5', -1)", u"1230", 8},
        {u"ROUND(1235.5, -1)", u"1240", 8},
        {u"ROUND('12.5', 3)", u"12.5", 8},
        {u"ROUND('1.5x', 0)", u"1.5x", 8},
        {u"CVI('12.9')", u"12", 5},
        {u"CVI(12.9)", u"12", 5},
        {u"CVR(3)", u"3", 6},
        {u"IN2MM(1)", u"25.4", 6},
        {u"MM2IN(25.4)", u"1", 6},
        {u"CVI('abc')", u"0", 5, 11047},
    };
    for (const BuiltinCase& c : cases) {
        host_.shown.clear();
        // The flag would otherwise stay set after one bad number and hide the 11047 that a later
        // row expects.
        invalidNumber_ = false;
        const FormulaResult r = Eval(c.formula);
        const std::string where = platform::Utf16ToUtf8(c.formula);
        EXPECT_EQ(platform::Utf16ToUtf8(r.text), platform::Utf16ToUtf8(c.text)) << where;
        EXPECT_EQ(r.type, c.type) << where;
        if (c.message)
            EXPECT_TRUE(Shown(c.message)) << where << " should report " << c.message;
        else
            EXPECT_EQ(ShownCount(), 0u) << where;
    }
}

TEST_F(NumericBuiltinsTest, DomainErrorsGiveTheLibraryValuesSilently)
{
    // Just the type is compared; the text given for such a result is left open.
    EXPECT_EQ(Eval(u"sqrt(-1)").type, 6);
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(NumericBuiltinsTest, InvalidNumbersAreReportedOnceUntilCleared)
{
    Eval(u"CVI('abc')");
    Eval(u"CVI('xyz')");
    EXPECT_EQ(ShownCount(), 1u);
    EXPECT_EQ(Eval(u"CVI('   ')").text, u"0");
    // Lowered again so that a report would be possible; otherwise the silence on blanks would
    // prove nothing.
    invalidNumber_ = false;
    Eval(u"CVI('   ')");
    EXPECT_EQ(ShownCount(), 1u);  // blanks are never reported
}

TEST_F(NumericBuiltinsTest, DivideReportsCanBeSilenced)
{
    // The bit silences both the mod function and the / operator, while the results stay at the
    // left operand, 7.
    GetWorkspace()->m_Preferences.OptionWords[2] |= Preferences::kQuietNumbers;
    EXPECT_EQ(Eval(u"mod(7, 0)").text, u"7");
    EXPECT_EQ(Eval(u"7/0").text, u"7");
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(NumericBuiltinsTest, RandKeepsOneNumberPerRecord)
{
    ctx_.currentRecord = 0;
    const CString first = Eval(u"rand()").text;
    EXPECT_EQ(Eval(u"rand()").text, first);
    const int value = std::stoi(platform::Utf16ToUtf8(first));
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 32767);
    // The numbers of the two records are not compared with each other, since two random draws may
    // be equal.
    ctx_.currentRecord = 1;
    const CString second = Eval(u"rand()").text;
    EXPECT_EQ(Eval(u"rand()").text, second);
}

}  // namespace
