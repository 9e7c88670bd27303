/*
 * Splits formula texts with FormulaLexer and checks the token codes, the values they carry and the
 * messages for illegal characters. Each text gets a new lexer on the fixture's context, so fields
 * added by a test are visible to it. Lex gathers tokens until TokenEnd, and the tests compare
 * either the list of codes or single values.
 */
#include "formula/FormulaLexer.h"

#include "formula/FormulaFixture.h"

namespace {

// The two lists run in parallel: values[i] belongs to codes[i]. The end token is not stored.
struct Lexed {
    std::vector<int> codes;
    std::vector<expression_token> values;
};

class FormulaLexerTest : public FormulaFixture {
protected:
    Lexed Lex(const std::u16string& text, bool commaMode = false)
    {
        FormulaLexer lexer(ctx_, text, commaMode);
        Lexed out;
        // The limit keeps a lexer that never reaches TokenEnd from hanging the test; the list is
        // then cut at 50 tokens.
        for (int guard = 0; guard < 50; ++guard) {
            expression_token value;
            const int code = lexer.NextFormulaToken(value);
            if (code == TokenEnd)
                break;
            out.codes.push_back(code);
            out.values.push_back(value);
        }
        return out;
    }
};

struct LexCase {
    const char16_t* text;
    std::vector<int> codes;
    bool commaMode = false;
};

TEST_F(FormulaLexerTest, TokenSequences)
{
    // In comma mode a comma inside a name belongs to it, so max(a,b) has one argument, while a
    // blank before the comma makes it a separator. The point separates there: 1.5 becomes two
    // literals, and the two points of abc..d yield just one separator.
    const LexCase cases[] = {
        {u"a<=b", {TokenName, TokenLessEqual, TokenName}},
        {u"a!=b", {TokenName, TokenNotEqual, TokenName}},
        {u"a<'x'", {TokenName, TokenLess, TokenLiteral}},
        {u"1+2*3", {TokenLiteral, TokenPlus, TokenLiteral, TokenTimes, TokenLiteral}},
        {u"f(1,2)", {TokenName, TokenOpen, TokenLiteral, TokenSeparator, TokenLiteral, TokenClose}},
        {u"x <", {TokenName, TokenLess}},
        {u"max(a ,b)", {TokenName, TokenOpen, TokenName, TokenSeparator, TokenName, TokenClose}, true},
        {u"max(a,b)", {TokenName, TokenOpen, TokenName, TokenClose}, true},
        {u"1.5", {TokenLiteral, TokenSeparator, TokenLiteral}, true},
        {u"abc..d", {TokenName, TokenSeparator, TokenName}, true},
    };
    for (const LexCase& c : cases)
        EXPECT_EQ(Lex(c.text, c.commaMode).codes, c.codes) << platform::Utf16ToUtf8(c.text);
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(FormulaLexerTest, LiteralValues)
{
    // ASSERT macros need a function returning void, so a missing token is reported with EXPECT and
    // an empty token is returned instead of indexing an empty list.
    auto single = [&](const std::u16string& text, bool comma = false) {
        const Lexed lexed = Lex(text, comma);
        EXPECT_EQ(lexed.codes.size(), 1u) << platform::Utf16ToUtf8(text);
        return lexed.values.empty() ? expression_token{} : lexed.values[0];
    };
    EXPECT_EQ(single(u".5").realValue, 0.5);
    // A leading zero does not mean octal: 010 is ten, not eight.
    EXPECT_EQ(single(u"010").intValue, 10);
    EXPECT_EQ(single(u"0x1F").intValue, 31);
    // A second point is skipped and the digits go on as decimals: 1, then .2, then .03.
    EXPECT_EQ(single(u"1.2.3").realValue, 1.23);
    EXPECT_EQ(single(u"1,5", true).realValue, 1.5);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    EXPECT_EQ(single(u"2147483648").intValue, -2147483647 - 1);  // 32-bit arithmetic
    // Past 32 bits a number keeps its value as a real.
    EXPECT_EQ(single(u"1000000000000").type, FormulaReal);
    EXPECT_EQ(single(u"1000000000000").realValue, 1e12);
    EXPECT_EQ(single(u"3000000000.25").realValue, 3000000000.25);
    EXPECT_EQ(single(u"\"it's\"").text, u"it's");
    EXPECT_EQ(single(u"'say \"hi\"'").text, u"say \"hi\"");
    EXPECT_EQ(single(u"TRUE").type, FormulaBoolean);
    EXPECT_EQ(single(u"True").intValue, 1);
    EXPECT_EQ(single(u"false").type, FormulaBoolean);
    // Capital TRUE is a boolean but capital FALSE is an ordinary name.
    EXPECT_EQ(single(u"FALSE").type, FormulaName);
    EXPECT_EQ(single(u"2OF5").text, u"2OF5");
    // The leading zeros are gone once the digits turn out to begin a name.
    EXPECT_EQ(single(u"007abc").text, u"7abc");
    EXPECT_EQ(single(u"$$First Name.").text, u"$$First Name.");
    EXPECT_EQ(single(u"AB@").text, u"AB@");
}

TEST_F(FormulaLexerTest, StringsUpTo254CharactersAreKept)
{
    // The limit counts the characters between the quotes. One too many gives no token at all, just
    // like a string never closed, and neither shows a message.
    const std::u16string kept(254, u'x');
    const std::u16string dropped(255, u'x');
    EXPECT_EQ(Lex(u"'" + kept + u"'").values.at(0).text, kept);
    EXPECT_TRUE(Lex(u"'" + dropped + u"'").codes.empty());
    EXPECT_TRUE(Lex(u"'never closed").codes.empty());
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(FormulaLexerTest, IllegalCharactersAreReported)
{
    // The '<' is lost: name, name.
    EXPECT_EQ(Lex(u"a<>b").codes, (std::vector<int>{TokenName, TokenName}));
    EXPECT_TRUE(Shown(5052));
    host_.shown.clear();
    EXPECT_TRUE(Lex(u"0xG").codes.empty());
    EXPECT_TRUE(Shown(5052));
    host_.shown.clear();
    // One letter before the @ is not enough; AB@ is accepted as a name in LiteralValues.
    EXPECT_TRUE(Lex(u"A@").codes.empty());
    EXPECT_TRUE(Shown(5052));
    host_.shown.clear();
    EXPECT_EQ(Lex(u"1 \r").codes, std::vector<int>{TokenLiteral});
    // ASSERT stops the test here if no box was shown, since the next line indexes the first one.
    ASSERT_EQ(ShownCount(), 1u);
    EXPECT_EQ(host_.shown[0].text, u"Illegal symbol encountered (\r)");
}

TEST_F(FormulaLexerTest, BareFieldNamesBecomeReferences)
{
    AddField("City", u"Paris");
    AddField("abs", u"x");  // a built-in keeps its name
    // The token carries a reference to the field, not its value Paris. Town is not in the field
    // table and stays a plain name.
    EXPECT_EQ(Lex(u"City").values.at(0).text, u"$$City.");
    EXPECT_EQ(Lex(u"abs").values.at(0).text, u"abs");
    EXPECT_EQ(Lex(u"Town").values.at(0).text, u"Town");
}

}  // namespace
