/*
 * Checks the quoting of texts, its reversal, and the wording of conditions. Quoting picks the
 * quote character from the content and respects a length limit; unquoting hands back both the
 * inner text and an unescaped form. The condition tests turn operator spellings into short codes
 * and build display lines from a condition's operands, operator and flags.
 */
#include <gtest/gtest.h>

#include "core/ConditionOperators.h"
#include "core/TextQuoting.h"

namespace {

TEST(TextQuoting, ChoosesTheQuoteAndEscapesIt)
{
    // The text holds both kinds of quote, so double quotes enclose it and the inner ones are
    // escaped. The last argument adds the semicolon to the escaped characters.
    EXPECT_EQ(QuoteText(u"it's \"x\"", 100, false), u"\"it's \\\"x\\\"\"");
    EXPECT_EQ(QuoteText(u"ab;c", 100, true), u"'ab\\;c'");
    EXPECT_EQ(QuoteText(u"ab;c", 100, false), u"'ab;c'");
    EXPECT_EQ(QuoteText(u"", 100, false), u"''");
    // A limit of 5 gives at most four characters, here the opening quote and abc.
    EXPECT_EQ(QuoteText(u"abcdef", 5, false), u"'abc") << "a cut text lacks its closing quote";
    EXPECT_EQ(QuoteText(u"ab'", 5, false), u"\"ab'") << "an escape is never split from its character";
    EXPECT_EQ(QuoteText(u"a\"", 4, false), u"'a\"") ;
}

TEST(TextQuoting, QuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(QuoteTextForFile(u"Name42"), u"Name42");
    EXPECT_EQ(QuoteTextForFile(u""), u"''");
    EXPECT_EQ(QuoteTextForFile(u"a-b"), u"'a-b'");
    EXPECT_EQ(QuoteTextForFile(u"caf\u00E9"), u"'caf\u00E9'");
    // With the second argument true an inner blank needs no quotes, but a trailing one still does.
    EXPECT_EQ(QuoteTextIfNeeded(u"ends ", true, true), u"'ends '");
    EXPECT_EQ(QuoteTextIfNeeded(u"in side", true, true), u"in side");
    EXPECT_EQ(QuoteTextIfNeeded(u"in side", false, true), u"'in side'");
    EXPECT_EQ(QuoteTextIfNeeded(u"", true, true), u"");
    EXPECT_EQ(QuoteTextIfNeeded(u"x y", false, false), u"x y");
}

TEST(TextQuoting, UnquoteTakesTheInnerTextAndDropsQuoteEscapes)
{
    EXPECT_FALSE(UnquoteText(u"'"));
    EXPECT_FALSE(UnquoteText(u"'ab\""));
    const auto empty = UnquoteText(u"''");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->inner, u"");
    // Only a backslash before a quote is dropped; the one before the semicolon stays.
    const auto escaped = UnquoteText(u"\"it's \\\"x\\\" a\\;b\"");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->unescaped, u"it's \"x\" a\\;b");
}

TEST(ConditionOperators, BothSpellingsGiveTheShortCode)
{
    EXPECT_EQ(OperatorCodeOf(u"Less Than/Equals"), u"<=");
    EXPECT_EQ(OperatorCodeOf(u"End of Job"), u"EJ");
    EXPECT_EQ(OperatorCodeOf(u"End Set"), u"ES");
    EXPECT_EQ(OperatorCodeOf(u"equal"), u"");
    EXPECT_TRUE(IsChangedOperator(u"CH"));
    EXPECT_FALSE(IsChangedText(u"CH"));
    EXPECT_TRUE(IsTrueText(u"False"));
    EXPECT_FALSE(IsTrueText(u"false"));
}

TEST(ConditionOperators, DisplayLinesOfConditions)
{
    ConditionHead record{u"Amount", u"Greater Than", u"100", 0};
    EXPECT_EQ(FormatConditionLine(false, record).text, u"If Amount > 100");
    EXPECT_EQ(FormatConditionLine(true, record).text, u"Else If Amount > 100");
    // Bit 0x80 negates the condition, 0x10 joins it with And, and 0x4 shows the left side as
    // $$City.
    record.flags = 0x80;
    EXPECT_EQ(FormatConditionLine(false, record).text, u"If Not Amount > 100");
    record.flags = 0x10;
    const ConditionLine joined = FormatConditionLine(true, record);
    EXPECT_EQ(joined.text, u"And If Amount > 100");
    EXPECT_EQ(joined.kind, 3);
    record = {u"City", u"=", u"Oslo", 0x4};
    EXPECT_EQ(FormatConditionLine(false, record).text, u"If $$City. = Oslo");
    // An empty left side gives Else, even though the operator, right side and flag are still
    // filled in.
    record.left.clear();
    EXPECT_EQ(FormatConditionLine(false, record).text, u"Else");
}

}  // namespace
