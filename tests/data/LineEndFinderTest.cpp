/*
 * Checks LineEndFinder against a slow reference that reads one character at a time. Random text is
 * walked twice, as bytes and as 16-bit units, in pieces of random size, and both lists of line
 * ends must equal the reference list. The finder carries its quote state from one piece to the
 * next, so a wrong carry shows up as a shifted position. A second test covers lines of fixed
 * length.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/FieldQuotes.h"
#include "data/LineEndFinder.h"

namespace {

// Where lines end by the rule, one character at a time through the quotes:
// after CR (and the LF right after it), after LF outside quotes.
std::vector<size_t> LineEndsOneByOne(const std::u16string& text, char16_t delimiter, bool qualifier, bool trim)
{
    std::vector<size_t> ends;
    FieldQuotes quotes(delimiter, qualifier, trim);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || (c == u'\n' && !quotes.InQuotes())) {
            // CR LF is one end: for "a\r\nb" the index steps onto the LF, so 3 is stored, not 2
            // and 3.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            ends.push_back(i + 1);
            // Quotes left open do not reach past a line end, so the state starts anew.
            quotes = FieldQuotes(delimiter, qualifier, trim);
        } else {
            quotes.Take(c == u'\n' ? u' ' : c);
        }
    }
    return ends;
}

// The same through the finder, fed in pieces of random sizes.
template <class Unit>
std::vector<size_t> LineEndsInPieces(const std::vector<Unit>& text, LineEndFinder finder, std::mt19937& random)
{
    std::vector<size_t> ends;
    std::uniform_int_distribution<size_t> pieceSize(1, 40);
    size_t at = 0;
    while (at < text.size()) {
        const size_t count = std::min(pieceSize(random), text.size() - at);
        const auto walked = finder.Walk(text.data() + at, count);
        at += walked.used;
        // The finder stops after the CR, and its LF may lie in the next piece, so the LF is looked
        // up in the whole text.
        if (walked.end == LineEndFinder::End::CarriageReturn && at < text.size() && text[at] == Unit('\n'))
            ++at;
        if (walked.end != LineEndFinder::End::None)
            ends.push_back(at);
    }
    return ends;
}

TEST(LineEndFinder, EndsLinesWhereTheQuoteRuleDoesInAnyPieces)
{
    std::mt19937 random(7);
    // Every character as often as another, and data like a real file's:
    // long unquoted fields with a quote now and then.
    const std::string alphabets[] = {",;'\" \r\na\xFE" "b", std::string(40, 'a') + ",,,,,;;;   \xFE\r\n'\""};
    for (int round = 0; round < 800; ++round) {
        const std::string& alphabet = alphabets[round / 400];
        std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
        std::string bytes;
        for (int i = 0; i < 300; ++i)
            bytes.push_back(alphabet[pick(random)]);
        // Going through unsigned char turns the byte FE into the unit 00FE, one of the delimiters.
        const std::vector<unsigned char> raw(bytes.begin(), bytes.end());
        const std::vector<char16_t> units(raw.begin(), raw.end());
        // Delimiter, qualifier and trim repeat after 12 rounds, so both alphabets meet all 12
        // combinations.
        const char16_t delimiter = round % 3 == 0 ? u',' : round % 3 == 1 ? u';' : u'\u00FE';
        const bool qualifier = round % 2 == 0;
        const bool trim = round % 4 < 2;
        const std::vector<size_t> expected =
            LineEndsOneByOne(std::u16string(units.begin(), units.end()), delimiter, qualifier, trim);
        EXPECT_EQ(LineEndsInPieces(raw, LineEndFinder(delimiter, delimiter, qualifier, trim, 0), random), expected)
            << round;
        EXPECT_EQ(LineEndsInPieces(units, LineEndFinder(delimiter, -1, qualifier, trim, 0), random), expected)
            << round;
    }
}

TEST(LineEndFinder, FixedLengthLinesIgnoreLineEnds)
{
    const std::string text = "ab\r\ncd\nefg";
    const std::vector<unsigned char> raw(text.begin(), text.end());
    LineEndFinder finder(u',', ',', true, false, 4);
    // Three of four bytes end nothing; the next call needs one more to complete the length.
    auto walked = finder.Walk(raw.data(), 3);
    EXPECT_EQ(walked.used, 3u);
    EXPECT_EQ(walked.end, LineEndFinder::End::None);
    walked = finder.Walk(raw.data() + 3, raw.size() - 3);
    EXPECT_EQ(walked.used, 1u);
    EXPECT_EQ(walked.end, LineEndFinder::End::Length);
    walked = finder.Walk(raw.data() + 4, raw.size() - 4);
    EXPECT_EQ(walked.used, 4u);
    EXPECT_EQ(walked.end, LineEndFinder::End::Length);
}

}  // namespace
