#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/text/CodePage.h"
#include "platform/text/Utf.h"

namespace platform {
namespace {

TEST(Utf, RoundTripsAcrossThePlanes)
{
    const std::u16string text = u"A\u00E9\u20AC\U0001F600z";
    const std::string utf8 = Utf16ToUtf8(text);
    EXPECT_EQ(utf8, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(Utf8ToUtf16(utf8), text);
}

TEST(Utf, IllFormedInputBecomesReplacementCharacters)
{
    struct Case { std::string input; std::u16string expected; };
    const Case cases[] = {
        {"a\xFFz", u"a\uFFFDz"},
        {"\xC3", u"\uFFFD"},                   // truncated sequence
        {"\xC0\xAF", u"\uFFFD\uFFFD"},         // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.input), c.expected) << c.input;
    EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(CodePage, ConvertsCp1252BothWays)
{
    const std::string bytes = "caf\xE9 \x80 \x93q\x94";
    const std::u16string wide = u"caf\u00E9 \u20AC \u201Cq\u201D";
    EXPECT_EQ(CodePageToUtf16(bytes, 1252), wide);
    const auto back = Utf16ToCodePage(wide, 1252);
    EXPECT_EQ(back.text, bytes);
    EXPECT_FALSE(back.usedDefaultCharacter);
}

TEST(CodePage, UnmappableCharactersBecomeHash)
{
    const auto result = Utf16ToCodePage(u"a\u0416b\U0001F600c", 1252);
    EXPECT_EQ(result.text, "a#b#c");
    EXPECT_TRUE(result.usedDefaultCharacter);
}

TEST(CodePage, UndefinedBytesComeThroughAsTheirValue)
{
    EXPECT_EQ(CodePageToUtf16("a\x81z", 1252), u"a\u0081z");
}

// The converters are kept open between calls: a conversion that stopped on a
// truncated character, a change of code page or another thread must leave
// the next conversion's bytes as a fresh converter gives them.
TEST(CodePage, KeptConvertersGiveTheSameBytesAfterFailuresPagesAndThreads)
{
    struct Case { int codePage; std::string bytes; std::u16string wide; };
    const std::vector<Case> cases = {
        {1252, "caf\xE9 \x80", u"caf\u00E9 \u20AC"},
        {932, "\x82\xA0x", u"\u3042x"},
        {1251, "\xC4\xE0", u"\u0414\u0430"},
        {932, "a\x82", u"a\uFFFD"},  // truncated lead byte at the end
        {932, "\x82\xA0", u"\u3042"},
        {1252, "\x93q\x94", u"\u201Cq\u201D"},
    };
    const auto convertAll = [&cases] {
        int wrong = 0;
        for (int round = 0; round < 3; ++round)
            for (const Case& c : cases) {
                wrong += CodePageToUtf16(c.bytes, c.codePage) != c.wide;
                if (c.wide.find(u'\uFFFD') == std::u16string::npos)
                    wrong += Utf16ToCodePage(c.wide, c.codePage).text != c.bytes;
            }
        return wrong;
    };
    EXPECT_EQ(convertAll(), 0);
    EXPECT_EQ(Utf16ToCodePage(u"a\u3042b", 1252).text, "a#b");
    EXPECT_EQ(Utf16ToCodePage(u"a\u00E9b", 1252).text, "a\xE9" "b");
    std::vector<int> wrongByThread(4, -1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < wrongByThread.size(); ++i)
        threads.emplace_back([&, i] { wrongByThread[i] = convertAll(); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrongByThread, std::vector<int>(4, 0));
}

// ASCII is narrowed without a converter: every page iconv knows must give
// those bytes back as the same characters.
TEST(CodePage, AsciiIsItselfInEveryKnownCodePage)
{
    std::string bytes;
    std::u16string wide;
    for (int c = 0; c < 0x80; ++c) {
        bytes += static_cast<char>(c);
        wide += static_cast<char16_t>(c);
    }
    for (int codePage = 1; codePage < 66000; ++codePage) {
        if (!IconvNameOfCodePage(codePage))
            continue;
        EXPECT_EQ(CodePageToUtf16(bytes, codePage), wide) << codePage;
        EXPECT_EQ(Utf16ToCodePage(wide, codePage).text, bytes) << codePage;
    }
    // A composing page gives its last character too.
    EXPECT_EQ(CodePageToUtf16("Vi\xEAt", 1258), u"Vi\u00EAt");
    EXPECT_EQ(CodePageToUtf16("a\xEA", 1258), u"a\u00EA");
}

TEST(CodePage, AnsiCodePageIsSettable)
{
    EXPECT_EQ(AnsiCodePage(), 1252);
    EXPECT_FALSE(SetAnsiCodePage(12345));
    ASSERT_TRUE(SetAnsiCodePage(1251));
    EXPECT_EQ(AnsiToUtf16("\xC4"), u"\u0414");
    EXPECT_EQ(Utf16ToAnsi(u"\u0414\u00E9"), "\xC4#");
    ASSERT_TRUE(SetAnsiCodePage(1252));
}

}  // namespace
}  // namespace platform
