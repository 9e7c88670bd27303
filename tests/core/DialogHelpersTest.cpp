#include "CoreFixture.h"
#include "core/DelimitedTexts.h"
#include "core/NumberTextChecks.h"

namespace {

class DialogHelpers : public CoreFixture {
protected:
    std::vector<CString> Texts() const
    {
        std::vector<CString> texts;
        for (const auto& box : host_.shown)
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(DialogHelpers, DelimitersFromTheirTexts)
{
    struct Case {
        std::u16string_view text;
        std::string expected;
    } const cases[] = {
        {u"/t", "\t"}, {u"\\T", "\t"}, {u"/n", "\n"}, {u"/f", "\f"}, {u"/124", "|"},
        {u";", ";"},   {u"", ","},     {u"/0", "/0"}, {u"~~", "~~"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DelimiterCharFromText(doc(), c.text), c.expected) << platform::Utf16ToUtf8(c.text);
}

TEST_F(DialogHelpers, DelimitedFieldsWithQuotes)
{
    struct Case {
        std::u16string_view text;
        CString first, rest;
    } const cases[] = {
        {u"\"a\"\"b\",c", u"a\"b", u"c"},
        {u"one,  two,three", u"one", u"two,three"},
        {u"'x,y',z", u"x,y", u"z"},
        {u"last", u"last", u""},
    };
    for (const Case& c : cases) {
        CString first, rest;
        SeparateDelimitedStrings(c.text, u',', first, rest);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(rest, c.rest);
    }
    CString first = u"kept", rest = u"kept";
    SeparateDelimitedStrings(u"", u',', first, rest);
    EXPECT_EQ(first, u"kept");
}

TEST_F(DialogHelpers, NumberTextsAreCheckedBeforeTheirUnit)
{
    CString text = u"1.2.3";
    EXPECT_TRUE(ValidateNumberText(text, false));
    EXPECT_EQ(Texts(), std::vector<CString>{u"Not valid representation of a number - '1.2'"});

    text = u"-5";
    EXPECT_TRUE(ValidateNumberText(text, true));
    EXPECT_EQ(text, u"5");
    EXPECT_EQ(Texts().back(), u"Number must be greater/equal than zero - '-5'");

    EXPECT_TRUE(IsValidNumberText(u" -12.5 "));
    EXPECT_TRUE(IsValidNumberText(u"12.5mm"));
    EXPECT_FALSE(IsValidNumberText(u"12x5"));
    EXPECT_EQ(NumberEndBeforeUnitSuffix(u"12.5mm"), 4u);
    EXPECT_EQ(NumberEndBeforeUnitSuffix(u"12.5"), 4u);
}

TEST_F(DialogHelpers, SixteenthsAndHalves)
{
    SixteenthsReader reader;
    EXPECT_EQ(ParseSixteenths(reader, u"12"), 192);
    EXPECT_EQ(ParseSixteenths(reader, u"0.5"), 8);
    EXPECT_EQ(ParseSixteenths(reader, u" 1.25"), 20);
    EXPECT_EQ(ParseSixteenths(reader, u"2x"), 32);
    EXPECT_EQ(ParseSixteenths(reader, u"3y"), 48);
    EXPECT_EQ(Texts(), std::vector<CString>{u"Not valid representation of a number - '2x'"})
        << "reported once per reader";
    EXPECT_TRUE(HalfOfSmallerReached(4, 10, 12));
    EXPECT_FALSE(HalfOfSmallerReached(3, 10, 12));
}

}  // namespace
