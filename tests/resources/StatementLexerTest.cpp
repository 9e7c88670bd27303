/*
 * Feeds source text to the statement lexer and compares the tokens, their values, their line
 * numbers and the messages shown. The shared helper runs a lexer until its end token and hands
 * back what came before. Part of the lexer's behaviour comes from the document's settings, namely
 * the printer type, the escape character and the option that lets strings continue, so tests that
 * depend on them change the settings before lexing. Control codes are instead switched on at the
 * lexer itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "model/OrvexDoc_struct.h"
#include "resources/StatementLexer.h"

namespace {

class StatementLexing : public CoreFixture {
protected:
    // Equality covers the token code and its text. Numbers and line positions are not part of it
    // and are checked through EnvTokenValue.
    struct Token {
        int token;
        std::string text;
        bool operator==(const Token&) const = default;
    };

    // The end token is left out of the result. Values are appended in step with the tokens, so the
    // same index names the same token in both lists.
    std::vector<Token> Lex(const std::string& source, std::vector<EnvTokenValue>* values = nullptr,
                           bool controlCodes = false, CString* comment = nullptr)
    {
        StatementLexer lexer(doc(), source);
        lexer.SetControlCodes(controlCodes);
        std::vector<Token> tokens;
        for (;;) {
            EnvTokenValue v;
            const int t = lexer.Next(v);
            // Token 17 is a comment. Its text is fetched at once, before another call to Next
            // moves the lexer on; with several comments the last one wins.
            if (t == 17 && comment != nullptr)
                *comment = lexer.CommentText();
            if (t == kTokEnd)
                return tokens;
            tokens.push_back({t, v.text});
            if (values != nullptr)
                values->push_back(v);
        }
    }
};

TEST_F(StatementLexing, KeywordTableIsSortedForItsHalvingSearch)
{
    const auto keywords = EnvKeywords();
    // The order must rise strictly, which also rules out a word listed twice. A word out of place
    // could be missed by a search that halves the table.
    for (size_t i = 1; i < keywords.size(); ++i)
        EXPECT_LT(std::string(keywords[i - 1].word), std::string(keywords[i].word));
    for (const EnvKeyword& k : keywords)
        EXPECT_EQ(FindKeyword(k.word), k.token) << k.word;
    // A word that is not in the table is no fault; it comes back as an ordinary name.
    EXPECT_EQ(FindKeyword("COURIER"), kTokName);
    EXPECT_TRUE(IsKeyword(u"inches"));
    EXPECT_FALSE(IsKeyword(u"Titan"));
}

TEST_F(StatementLexing, WordsNumbersAndPunctuation)
{
    std::vector<EnvTokenValue> values;
    const auto tokens = Lex("PC-FDL 12.3456 .5 -5 1.2.3 11x17 Titan,(a)={;}*:/", &values);
    // The whole word decides its kind: 1.2.3 has two points and is a name, and 11x17 is a keyword
    // although it starts with digits.
    const std::vector<Token> expected = {
        {86, "PC-FDL"}, {kTokNumber, "12.3456"}, {kTokNumber, ".5"}, {kTokNumber, "-5"},
        {kTokName, "1.2.3"}, {116, "11x17"}, {kTokName, "Titan"}, {kTokComma, ","},
        {kTokOpenParen, "("}, {kTokName, "a"}, {kTokCloseParen, ")"}, {kTokEquals, "="},
        {kTokOpenBrace, "{"}, {kTokSemicolon, ";"}, {kTokCloseBrace, "}"}, {kTokStar, "*"},
        {kTokColon, ":"}, {kTokSlash, "/"},
    };
    EXPECT_EQ(tokens, expected);
    EXPECT_EQ(values[1].value, 12);
    // A fraction is held in thousandths and cut after three digits, so .3456 gives 345 and not
    // 346; .5 is filled up to 500.
    EXPECT_EQ(values[1].fraction, 345);
    EXPECT_EQ(values[2].fraction, 500);
    EXPECT_EQ(TokenValueThousandths(values[3]), -5000);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(StatementLexing, QuotedStringsAndTheirEscapes)
{
    // The kind is chosen after the quoting is undone: '<L>' is a single character, while '<Logo>'
    // is an X string. Letters after '#' turn to lower case, !41 is the byte 41 hex, 'A'. Inside
    // double quotes a pair of single quotes stays a pair.
    const auto tokens = Lex("'A' '' \"it''s\" 'it\"s' '<Logo>' '<L>' '#ABC#d' '!41!!##' -'neg' 'x!'");
    const std::vector<Token> expected = {
        {kTokChar, "A"},        {kTokChar, ""},         {kTokString, "it'\'s"}, {kTokString, "it\"s"},
        {kTokXString, "Logo"},  {kTokChar, "L"},        {kTokString, "abcd"},   {kTokString, "A!#"},
        {kTokNString, "neg"},   {kTokChar, "x"},
    };
    ASSERT_EQ(tokens.size(), expected.size());
    for (size_t i = 0; i < tokens.size(); ++i)
        EXPECT_EQ(tokens[i], expected[i]) << i;
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{6084}) << "a quote after '!' ends the string";
}

TEST_F(StatementLexing, FaultsAreReportedAndLexingGoesOn)
{
    // The plus, the minus standing apart from its number and the string left open each draw one
    // message, in source order, and C on the next line is still read.
    const auto tokens = Lex("A + B - 5 'open\r\nC");
    const std::vector<Token> expected = {
        {kTokName, "A"}, {kTokName, "B"}, {kTokNumber, "5"}, {kTokString, "open"}, {kTokName, "C"}};
    ASSERT_EQ(tokens.size(), expected.size());
    EXPECT_EQ(tokens[0], expected[0]);
    EXPECT_EQ(tokens[2], expected[2]) << "a lone minus is dropped and the number is positive";
    EXPECT_EQ(tokens[3], expected[3]) << "a CR line end ends the string";
    EXPECT_EQ(tokens[4], expected[4]);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{5051, 5052, 6085}));
}

TEST_F(StatementLexing, LongWordsAndLinesAndCommentText)
{
    std::vector<EnvTokenValue> values;
    const auto tokens = Lex(std::string(300, 'W') + "\n" + std::string(600, 'x') + "\nCOMMENT it's a 'note' (really) ;\nEND", &values);
    ASSERT_EQ(tokens.size(), 6u);
    // A word is cut to 260 bytes; the rest of it is dropped and does not become a second token.
    EXPECT_EQ(tokens[0].text.size(), 260u);
    EXPECT_EQ(values[1].line, 2);
    EXPECT_EQ(values[2].line, 3) << "a 600-byte line is read as two";
    EXPECT_EQ(tokens[2].text.size(), 90u);
    EXPECT_EQ(tokens[3].token, 17);
    EXPECT_EQ(tokens[4].token, kTokSemicolon) << "the comment's text is passed over up to its semicolon";
    EXPECT_EQ(tokens[5], (Token{kTokName, "END"}));
    EXPECT_EQ(values[5].line, 5);
}

TEST_F(StatementLexing, PrinterControlCodesDependOnThePrinterType)
{
    // The same code gives different bytes by printer type: \B is W after the escape character on
    // type 1 and b on type 4.
    struct Case {
        int printerType;
        const char* source;  // the string, read while the codes are on
        // On type 1 \T writes its hex digit plus one as a byte: 3 gives 04 and B gives 0C. That
        // literal is split because E is a hex digit, and \x04E would be read as one number.
        std::string bytes;   // E stands for the escape character
        std::vector<uint32_t> messages;
    } const cases[] = {
        {1, R"('\B\EB')", "EWE&", {}},
        {4, R"('\B\EB')", "EbEp", {}},
        {1, R"('\C\H\L\U')", "E=EtEuEE", {}},
        {4, R"('\C\H\L\U')", "EqEhElEu", {}},
        {1, R"('\J\EJ')", "EMEXE_", {}},
        {8, R"('\J\EJ')", "EzjEk", {}},
        {4, R"('\J\EH\EU')", "EjEsEw", {}},
        {4, R"('\Ox\EO')", "EzoxEzp", {}},
        {1, R"('\Ox')", "x", {6077}},
        {1, R"('\EO')", "E", {6077}},
        {4, R"('\O ')", " ", {6079}},
        {1, R"('\T3\TB')", "Ew\x04" "Ew\x0C", {}},
        {4, R"('\T3')", "Ezl3", {}},
        {4, R"('\Tz')", "z", {6080}},
        {4, R"('\Q')", "", {6078}},
        {4, R"('\EQ')", "", {6081}},
        {4, R"('a\\b')", "a\\b", {}},
        {4, "'a\\  \nb'", "aEb", {}},
        {4, "'a\\\nb'", "ab", {}},
        {4, "'a\\  b'", "", {6078}},
    };
    // The last rows show a backslash at a line end: directly before it the lines are joined, with
    // blanks between it leaves an escape character, and with text after the blanks it is a fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        host_.shown.clear();
        // The document is shared by all rows, so type and escape character are set anew for each;
        // the continuation option stays on for the rest of the test.
        ResourceSetHeader& settings = *doc().ResourceNames.set.settings;
        settings.printerType = static_cast<uint8_t>(c.printerType);
        settings.escapeCharacter = 'E';
        settings.options |= kOptionStringsContinue;
        const auto tokens = Lex(c.source, nullptr, true);
        // A row that expects a message is judged by the message alone; its text is not compared.
        if (c.messages.empty()) {
            ASSERT_EQ(tokens.size(), 1u);
            EXPECT_EQ(tokens[0].text, c.bytes);
        }
        EXPECT_EQ(ShownIds(), c.messages);
    }
    host_.shown.clear();
    EXPECT_EQ(Lex(R"('\B')"), (std::vector<Token>{{kTokString, "\\B"}})) << "only in a PRINTER statement";
    // The source stops right after the backslash. The string still comes out as one token, with
    // message 6082.
    EXPECT_EQ(Lex("'a\\", nullptr, true).size(), 1u);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{6082});
}

TEST_F(StatementLexing, LineEndsOfEveryKindCountOnce)
{
    std::vector<EnvTokenValue> values;
    // The lengths are given because the second part starts with a zero byte, at which a plain
    // literal would end. CR LF and LF CR count as one line end each, the zero after the last CR
    // adds none, and the byte 1A ends a line as well.
    const auto tokens = Lex(std::string("A\r\nB\n\rC\r", 8) + std::string("\0D\x1A" "E\nF", 6), &values);
    ASSERT_EQ(tokens.size(), 6u);
    for (size_t i = 0; i < tokens.size(); ++i)
        EXPECT_EQ(values[i].line, static_cast<int16_t>(i + 1)) << tokens[i].text;
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(StatementLexing, StringsGoOnPastALineEndOnlyWhenTheSetSaysSo)
{
    // Without the option the string ends at the line end; just the first token is looked at, since
    // the rest is lexed as new text.
    EXPECT_EQ(Lex("'one\r\ntwo'").front().text, "one");
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{6085});
    host_.shown.clear();
    doc().ResourceNames.set.settings->options |= kOptionStringsContinue;
    EXPECT_EQ(Lex("'one\r\ntwo'"), (std::vector<Token>{{kTokString, "onetwo"}}));
    EXPECT_EQ(Lex("'one\ntwo'"), (std::vector<Token>{{kTokString, "onetwo"}})) << "an LF line carries no line end";
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(StatementLexing, CommentTextsAreKeptUpToTheirSemicolon)
{
    // A backslash keeps a semicolon in the text. Quotes protect one only when the comment starts
    // with $; otherwise an apostrophe is plain text, and 'x;y' ends after x.
    struct Case {
        const char* source;
        const char16_t* text;
    } const cases[] = {
        {"COMMENT the shop's printer;", u"the shop's printer"},
        {"COM two\nlines;", u"two\nlines"},
        {"COMMENT a\\;b;", u"a;b"},
        {"COMMENT $ 'x;y' z;", u"$ 'x;y' z"},
        {"COMMENT 'x;y';", u"'x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        CString comment;
        const auto tokens = Lex(c.source, nullptr, false, &comment);
        EXPECT_EQ(comment, c.text);
        // At least two and not exactly two, because a comment cut at an early semicolon leaves its
        // remainder behind as further tokens.
        ASSERT_GE(tokens.size(), 2u);
        EXPECT_EQ(tokens[1].token, kTokSemicolon);
    }
}

}  // namespace
