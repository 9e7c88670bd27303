/*
 * Drives the calculator control through its key presses alone and reads the result back from its
 * display text. One control lives through a whole test, so what was typed earlier carries over
 * until the clear key is pressed. The tests cover the arithmetic, the error state and the limit on
 * typed digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestSession.h"
#include "platform/ui/CCalculatorCtrl.h"

namespace {

class CalculatorCtrl : public platform::UiTest {
protected:
    // Presses the keys in turn and returns the display.
    CString Press(const std::u16string& keys)
    {
        // A refused key fails the test but doesn't stop the loop. It is reported as a number
        // because keys such as backspace have no visible form.
        for (const char16_t key : keys)
            EXPECT_TRUE(calculator.PressKey(key)) << static_cast<int>(key);
        return calculator.GetDisplay();
    }
    CCalculatorCtrl calculator;
};

TEST_F(CalculatorCtrl, WorksOutWhatIsTyped)
{
    struct Case {
        std::u16string keys;
        CString display;
    };
    // In "123\b\b4=" two backspaces leave 1, and the 4 makes it 14. In "2+3==" the second equals
    // sign does not repeat the addition.
    const Case cases[] = {
        {u"12+30=", u"42"},
        {u"2+3*4=", u"20"},          // left to right, as a desk calculator
        {u"7-10=", u"-3"},
        {u"1/4=", u"0.25"},
        {u"0.1+0.2=", u"0.3"},
        {u"9*-2=", u"7"},            // the second operation replaces the first
        {u"5N*3=", u"-15"},
        {u"123\b\b4=", u"14"},
        {u"8+5E2=", u"10"},          // clear entry keeps the pending addition
        {u"1..5+1=", u"2.5"},
        {u"2+3==", u"5"},
        {u".5*2=", u"1"},
    };
    for (const Case& c : cases) {
        // Without this the previous row's result or pending operation would leak into the next
        // row.
        Press(u"C");
        EXPECT_EQ(Press(c.keys), c.display) << std::string(c.keys.begin(), c.keys.end());
    }
}

TEST_F(CalculatorCtrl, DivisionByZeroShowsErrorUntilCleared)
{
    EXPECT_EQ(Press(u"5/0="), u"Error");
    EXPECT_FALSE(calculator.GetValue());
    // In the error state digits and operators are still accepted as keys, since Press expects true
    // for each, but they change nothing.
    EXPECT_EQ(Press(u"3+4="), u"Error");
    EXPECT_EQ(Press(u"C3="), u"3");
    EXPECT_EQ(calculator.GetValue(), 3.0);
    EXPECT_FALSE(calculator.PressKey(u'x'));
}

TEST_F(CalculatorCtrl, KeepsFifteenDigitsAndHasAKeyForEveryCaption)
{
    EXPECT_EQ(Press(u"12345678901234567890"), u"123456789012345");
    // The product has 18 digits, more than the fifteen the display keeps, so it appears in
    // exponent form.
    EXPECT_EQ(Press(u"*1000="), u"1.23456789012345e+17");
    for (const char16_t key : CCalculatorCtrl::kKeys) {
        EXPECT_FALSE(CCalculatorCtrl::KeyText(key).empty());
        EXPECT_TRUE(calculator.PressKey(key));
    }
}

}  // namespace
