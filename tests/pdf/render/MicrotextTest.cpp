/*
 * Checks microtext from the repeated string down to the single strokes sent to the PDF calls. Text
 * is first repeated by a count or to fill a line, then each character is looked up in a stroke
 * table of three-byte steps (operation, across, up), and the steps become line calls. The drawing
 * tests compare the recorded calls as text, so both order and number format matter. One stroke
 * unit is half a dot, or 0.12 points, which makes a cell of 6 units 3 dots wide.
 */
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "pdf/render/StrokeFonts.h"

namespace {

using ::testing::ElementsAre;

class Microtext : public RenderFixture {};

TEST_F(Microtext, TextRepeatsByCountOrFillsTheLine)
{
    const uint16_t fill = CPDFGenerator::kMicrotextFillLine;
    struct Case {
        const char* text;
        uint16_t repeats;
        int32_t lengthDots;
        int cell;
        std::string expected;
    };
    // At cell 6 a character takes 3 dots: 15 dots hold five characters, so "ABCD" is cut inside
    // its second copy, and 2 dots hold none. For 300 dots it is 100 characters, 33 copies of "ABC"
    // and one more letter.
    const Case cases[] = {
        {"ABC", 3, 10, 6, "ABCABCABC"},  // a count ignores the length
        {"ABC", fill, 300, 6, ""},  // 33 copies at 3 dots a character, then "A" (built below)
        {"ABCD", fill, 15, 6, "ABCDA"},
        {"ABC", fill, 2, 6, ""},
        {"", 5, 300, 6, ""},
    };
    for (const Case& c : cases) {
        std::string expected = c.expected;
        if (c.repeats == fill && c.lengthDots == 300) {
            expected.clear();
            for (int i = 0; i < 33; ++i)
                expected += "ABC";
            expected += "A";
        }
        EXPECT_EQ(MicrotextRepetition(c.text, c.repeats, c.lengthDots, c.cell), expected) << c.text << " " << c.repeats;
    }
    // 2000 copies would need 4000 characters. The zero length plays no part, because a count was
    // given.
    EXPECT_EQ(MicrotextRepetition("AB", 2000, 0, 6).size(), 1023u) << "the buffer's end stops it";
}

TEST_F(Microtext, EveryGlyphOfEveryFontEndsWithinItsCell)
{
    for (int font = 1; font <= 3; ++font) {
        const StrokeFont* f = MicrotextStrokeFont(font);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->cell, font == 1 ? 6 : font == 2 ? 7 : 9);
        for (int code = 32; code <= 126; ++code) {
            // The offset points at the glyph's first step. The loop walks on in threes until a
            // step carries the kStrokeLast bit, and its bound keeps a glyph with no such bit from
            // being read past the table.
            size_t at = StrokeGlyphOffset(*f, static_cast<uint8_t>(code));
            bool ended = false;
            for (; at + 3 <= f->table.size() && !ended; at += 3) {
                EXPECT_LE(f->table[at + 1], f->cell);
                EXPECT_LE(f->table[at + 2], f->cell);
                ended = (f->table[at] & kStrokeLast) != 0;
            }
            EXPECT_TRUE(ended) << font << " " << code;
        }
    }
    EXPECT_EQ(MicrotextStrokeFont(0), nullptr);
    EXPECT_EQ(MicrotextStrokeFont(4), nullptr);
    const StrokeFont& f = *MicrotextStrokeFont(1);
    EXPECT_EQ(StrokeGlyphOffset(f, '\t'), StrokeGlyphOffset(f, ' '));
}

TEST_F(Microtext, HorizontalLineDrawsHairlineGlyphsInABracket)
{
    EXPECT_EQ(generator_.DrawMicrotextLine({100, 200}, {400, 200}, 1, 1, 0, u"A\tB"), 1);
    EXPECT_THAT(pdf_.Named("DPLSetLineWidth"), ElementsAre("DPLSetLineWidth 0.06"));
    EXPECT_EQ(pdf_.calls.front().rfind("DPLSetLineColor", 0), 0u);
    // Colour and width are set before the bracket opens, so the begin call is the third one
    // recorded.
    EXPECT_EQ(pdf_.calls[2], "DPLBeginPageUpdate");
    EXPECT_EQ(pdf_.calls.back(), "DPLEndPageUpdate");
    const auto tabbed = pdf_.Named("DPLDrawLine");
    pdf_.Clear();
    generator_.DrawMicrotextLine({100, 200}, {400, 200}, 1, 1, 0, u"A B");
    EXPECT_EQ(pdf_.Named("DPLDrawLine"), tabbed) << "a tab draws as a space";
    EXPECT_TRUE(pdf_.Named("DPLSetLineWidth").empty()) << "the hairline width is cached";
    // "A" starts at the line's left end, its cell hangs below the line.
    EXPECT_EQ(tabbed.front(), "DPLDrawLine 24 48.12 24.24 48.12");
}

TEST_F(Microtext, VerticalLineRunsUpwardFromItsLowerEnd)
{
    // The line's lower end is at 400 dots, 96 points. The page origin is at the top, so running
    // upward means falling y: the second copy is 0.72 points, one cell of 6 units, less than the
    // first.
    generator_.DrawMicrotextLine({100, 100}, {100, 400}, 1, 2, 0, u"-");
    // "-" is the middle bar in two halves: turned, a vertical stroke at
    // cell - v; the second copy lies one cell higher.
    EXPECT_THAT(pdf_.Named("DPLDrawLine"),
                ElementsAre("DPLDrawLine 24.36 96.72 24.36 96.48", "DPLDrawLine 24.36 96.48 24.36 96.24",
                            "DPLDrawLine 24.36 96 24.36 95.76", "DPLDrawLine 24.36 95.76 24.36 95.52"));
}

TEST_F(Microtext, UnknownOperationEndsTheGlyph)
{
    const uint8_t table[] = {kStrokeMove, 0, 0, 7, 1, 1, kStrokeLine | kStrokeLast, 2, 2};
    // Operation 7 is not a known one, so the glyph returns 0 and the line step after it is not
    // drawn. The log is not cleared before the next glyph, so the two lines expected below also
    // prove that this one drew nothing.
    EXPECT_EQ(generator_.DrawStrokeFontGlyph(table, false, 0, 0, 0, 0, 6, 0, sizeof table), 0);
    const uint8_t doubled[] = {kStrokeMove, 1, 1, kStrokeDoubleLine | kStrokeLast, 1, 4};
    // The step from (1, 1) to (1, 4) is drawn twice, 0.06 points apart. Heights count down from
    // the cell: (6 - 1) x 0.12 = 0.6 and (6 - 4) x 0.12 = 0.24.
    EXPECT_EQ(generator_.DrawStrokeFontGlyph(doubled, false, 0, 0, 0, 0, 6, 0, sizeof doubled), 1);
    EXPECT_THAT(pdf_.Named("DPLDrawLine"), ElementsAre("DPLDrawLine 0.12 0.6 0.12 0.24", "DPLDrawLine 0.18 0.6 0.18 0.24"));
}

}  // namespace
