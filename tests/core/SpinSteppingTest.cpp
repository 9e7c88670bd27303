/*
 * Steps the number text of an edit control as a spin button would and compares the text after each
 * step. A positive step lowers the value and a negative one raises it, by an amount and within
 * limits that depend on the kind. The fixture supplies the default document, whose open-message
 * state blocks stepping.
 */
#include "model/SpinStepping.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "platform/ui/CEdit.h"

namespace {

class SpinStepping : public ModelFixture {
protected:
    SpinStepping() { frame_.m_DefaultDoc = std::make_unique<CDravikDoc>(); }
    // The document is released here, before the base fixture's destructor runs.
    ~SpinStepping() override { frame_.m_DefaultDoc.reset(); }

    // The texts after each of the steps in turn.
    std::vector<CString> Steps(std::u16string_view start, int kind, std::initializer_list<int> steps, int32_t min = 0,
                               int32_t max = 0)
    {
        CEdit edit;
        edit.SetWindowText(CString(start));
        std::vector<CString> texts;
        for (const int n : steps) {
            // One control serves all steps, so each starts from the text the previous one left.
            StepSpinEditValue(edit, n, kind, min, max);
            texts.push_back(edit.GetWindowText());
        }
        return texts;
    }
};

TEST_F(SpinStepping, EachKindStepsWithinItsLimits)
{
    struct Case {
        std::u16string_view start;
        int kind;
        std::vector<int> steps;
        std::vector<CString> expected;
        // Rows without limits pass 0 and 0. The kind 12 row gives 3 and 9: from 7, step -5 stops
        // at 9 and step 20 then stops at 3. Kind 9 with step 0 still cuts 1.2345 to 1.234.
        int32_t min = 0, max = 0;
    } const cases[] = {
        {u"1", 3, {1, 1}, {u"0.5", u"0"}},
        {u"0", 3, {-1, -1, -1}, {u"0.5", u"1", u"2"}},
        {u"56", 3, {-1}, {u"56"}},
        {u"1.5", 5, {-1}, {u"2"}},
        {u"0.5", 4, {1}, {u"0"}},
        {u"1", 4, {1}, {u"0.75"}},
        {u"1", 17, {1}, {u"1"}},
        {u"1", 2, {1}, {u"1"}},
        {u"0", 0, {1}, {u"0"}},
        {u"", 1, {-1}, {u"1"}},
        {u"2.5 mm", 8, {-1}, {u"3.5 mm"}},
        {u"1.125", 15, {1}, {u"1.115"}},
        {u"1.2345", 9, {0}, {u"1.234"}},
        {u"1.2345", 14, {-1}, {u"1.3345"}},
        {u"7", 12, {-5, 20}, {u"9", u"3"}, 3, 9},
        {u"9999", 6, {-3}, {u"10000"}},
        {u"-0.05", 11, {1}, {u"0"}},
        {u"-1.5", 13, {-1}, {u"-0.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << platform::Utf16ToUtf8(c.start) << " kind " << c.kind);
        std::vector<CString> texts;
        CEdit edit;
        edit.SetWindowText(CString(c.start));
        for (const int n : c.steps) {
            StepSpinEditValue(edit, n, c.kind, c.min, c.max);
            texts.push_back(edit.GetWindowText());
        }
        EXPECT_EQ(texts, c.expected);
    }
}

TEST_F(SpinStepping, NothingHappensWhileAMessageIsShown)
{
    frame_.m_DefaultDoc->MessageBoxOpen = 1;
    EXPECT_EQ(Steps(u"4", 1, {1}), std::vector<CString>{u"4"});
}

}  // namespace
