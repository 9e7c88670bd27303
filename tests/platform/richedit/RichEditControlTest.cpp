/*
 * Drives a rich text control without a window: it loads bytes, edits through commands and
 * positions, and reads back text, fonts, state and pixels. Content may be ANSI text, UTF-16 with a
 * byte order mark, or RTF. Lines are paragraphs, counted from 0, and a position counts characters
 * through the whole text, with one for each paragraph end. Most tests load a short text, place the
 * caret or a selection, run a command and compare the result.
 */
#include <gtest/gtest.h>

#include "platform/richedit/RichEditControl.h"

namespace {

using namespace platform;

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Gives little-endian UTF-16 behind the mark FF FE, by which the control can tell it from ANSI
// text.
std::vector<uint8_t> Utf16(std::u16string_view s)
{
    std::vector<uint8_t> out{0xFF, 0xFE};
    for (const char16_t c : s) {
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    return out;
}

TEST(RichEditControl, LoadsTextIntoParagraphsAndGivesItBack)
{
    RichEditControl control;
    ASSERT_TRUE(control.LoadContent(Bytes("ab\r\ncde\nf\xE9")));
    EXPECT_EQ(control.LineCount(), 3);
    EXPECT_EQ(control.LineText(2), u"f\u00E9");  // the ANSI code page
    EXPECT_EQ(control.Text(), u"ab\rcde\rf\u00E9");
    EXPECT_FALSE(control.IsModified());

    RichEditControl copy;
    copy.SetExchangeFormat(RichEditControl::kExchangeUnicode);
    ASSERT_TRUE(copy.LoadContent(control.FetchContent()));
    EXPECT_EQ(copy.Text(), control.Text());
    ASSERT_TRUE(copy.LoadContent(Utf16(u"\u05D0b\r")));
    // The final paragraph end opens an empty second line.
    EXPECT_EQ(copy.LineCount(), 2);
    EXPECT_EQ(copy.LineLength(1), 0);
}

// Whatever a load keeps comes back the same through the control's Unicode
// text; what a text cannot keep is refused or kept whole, never changed.
TEST(RichEditControl, WhatALoadKeepsSurvivesItsUnicodeText)
{
    const std::string_view inputs[] = {
        R"({\rtf\u0})", R"({\rtf a\u0 b})", R"({\rtf a\'00})", R"({\rtf a\u13 b})", "ab\0\0", "a\0b",
        R"({\rtf a\line b})", R"({\rtf a\u10 b\par c})", R"({\rtf \'0d\'0a})", R"({\rtf a\u8232 b})",
        std::string_view("\xFF\xFE" "a\0\0\0", 6),
    };
    for (const std::string_view input : inputs) {
        RichEditControl control;
        // This text marks a refused load: it must still be there afterwards, so a failed load may
        // not clear or half fill the control.
        control.LoadContent({'k'});
        if (!control.LoadContent(Bytes(input))) {
            EXPECT_EQ(control.Text(), u"k") << input;
            continue;
        }
        control.SetExchangeFormat(RichEditControl::kExchangeUnicode);
        RichEditControl again;
        ASSERT_TRUE(again.LoadContent(control.FetchContent())) << input;
        EXPECT_EQ(again.Text(), control.Text()) << input;
        EXPECT_EQ(again.LineCount(), control.LineCount()) << input;
    }
    // A line separator is the line break inside a paragraph that \line gives.
    RichEditControl control;
    ASSERT_TRUE(control.LoadContent(Utf16(u"a\u2028b\r\nc")));
    EXPECT_EQ(control.Text(), u"a\nb\rc");
}

TEST(RichEditControl, PositionsCountOneForEachParagraphEnd)
{
    RichEditControl control;
    control.LoadContent(Bytes("ab\rcde\r"));
    struct Case {
        int line, column, position;
    } const cases[] = {{0, 0, 0}, {0, 2, 2}, {1, 0, 3}, {1, 3, 6}, {2, 0, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(control.LineColumnToPosition(c.line, c.column), c.position);
        EXPECT_EQ(control.PositionToLineColumn(c.position), std::make_pair(c.line, c.column));
    }
}

TEST(RichEditControl, SelectionFromRightToLeftIsOrdered)
{
    RichEditControl control;
    control.LoadContent(Bytes("ab\rcde"));
    control.Select(1, 2, 0, 1);
    const RichState s = control.GetState();
    EXPECT_EQ(s.selectionKind, 2);
    EXPECT_EQ(std::make_pair(s.firstLine, s.firstColumn), std::make_pair(0, 1));
    // The last column names the last selected character, so an end at column 2 is reported as 1.
    EXPECT_EQ(std::make_pair(s.lastLine, s.lastColumn), std::make_pair(1, 1));
    EXPECT_EQ(s.lineCount, 2);
    EXPECT_TRUE(control.DeleteSelection());
    // The selection held b, the paragraph end, c and d; removing the end joins the two lines.
    EXPECT_EQ(control.Text(), u"ae");
}

TEST(RichEditControl, EditsFormatsAndUndoes)
{
    RichEditControl control;
    control.LoadContent(Bytes("hello world"));
    control.SelectPositions(0, 5);
    EXPECT_EQ(control.Command(kRichCommandItalic), 1);
    std::vector<uint16_t> fonts;
    control.LineText(0, &fonts);
    // LineText gives one font number for each character, and "hello world" has 11.
    ASSERT_EQ(fonts.size(), 11u);
    EXPECT_NE(fonts[0], fonts[5]);
    EXPECT_EQ(control.FontInfo(fonts[0])->styles, kRichItalic);
    control.SetCaret(0, 3);
    EXPECT_TRUE(control.IsCommandChecked(kRichCommandItalic));
    control.SetCaret(0, 8);
    EXPECT_FALSE(control.IsCommandChecked(kRichCommandItalic));

    control.SelectPositions(6, 11);
    EXPECT_EQ(control.Command(kRichCommandCut), 1);
    EXPECT_EQ(control.Text(), u"hello ");
    control.SetCaret(0, 0);
    EXPECT_EQ(control.Command(kRichCommandPaste), 1);
    EXPECT_EQ(control.Text(), u"worldhello ");
    // Undo takes back only the paste; the cut before it stays.
    EXPECT_EQ(control.Command(kRichCommandUndo), 1);
    EXPECT_EQ(control.Text(), u"hello ");
    EXPECT_TRUE(control.IsModified());

    control.SetCaret(0, 6);
    control.InsertText(u"a\r\nb");
    EXPECT_EQ(control.LineCount(), 2);
    // The caret has moved behind the inserted b, so only the second paragraph is centred and the
    // first stays left.
    control.Command(kRichCommandCentre);
    EXPECT_TRUE(control.IsCommandChecked(kRichCommandCentre));
    control.SetCaret(0, 0);
    EXPECT_TRUE(control.IsCommandChecked(kRichCommandLeft));
}

TEST(RichEditControl, MarksScreenFontsAndNumbersBullets)
{
    RichEditControl control;
    control.LoadContent(Bytes("ab"));
    control.SetCaret(0, 2);
    // With no selection the mark applies to text inserted later; with one, as below, it changes
    // the selected characters.
    control.SetScreenFontMark(255);
    control.InsertText(u"c");
    std::vector<uint16_t> fonts;
    control.LineText(0, &fonts);
    EXPECT_FALSE(control.FontInfo(fonts[0])->screen);
    EXPECT_TRUE(control.FontInfo(fonts[2])->screen);
    control.SelectPositions(2, 3);
    control.SetScreenFontMark(0);
    control.LineText(0, &fonts);
    // Without the mark c has the same font as a again, and equal fonts share one number.
    EXPECT_EQ(fonts[2], fonts[0]);
    EXPECT_EQ(control.BulletId(0), 1);
    EXPECT_EQ(control.BulletId(6), 7);
}

TEST(RichEditControl, FindsAndReplacesByPosition)
{
    RichEditControl control;
    control.LoadContent(Bytes("aaab aab"));
    EXPECT_EQ(control.FindText(u"aab", 0), 1);  // overlapping candidates are not skipped
    EXPECT_EQ(control.FindText(u"aab", 2), 5);
    EXPECT_EQ(control.FindText(u"zz", 0), -1);
    // The end is passed by reference and moves with the text: "aab" at 1 to 4 becomes "XY", so it
    // ends at 1 + 2 = 3.
    int end = 4;
    control.ReplaceRange(1, end, u"XY");
    EXPECT_EQ(control.Text(), u"aXY aab");
    EXPECT_EQ(end, 3);
}

TEST(RichEditControl, CommandsNeedWhatTheyActOn)
{
    RichEditControl control;
    control.LoadContent(Bytes("x"));
    // A new control has no selection to copy and nothing to paste, and loading is not a step that
    // can be undone.
    EXPECT_FALSE(control.IsCommandEnabled(kRichCommandCopy));
    EXPECT_FALSE(control.IsCommandEnabled(kRichCommandPaste));
    EXPECT_FALSE(control.IsCommandEnabled(kRichCommandUndo));
    EXPECT_EQ(control.Command(kRichCommandCopy), 0);
    // An unknown command number is ignored and gives 0, like a command that cannot act.
    EXPECT_EQ(control.Command(12345), 0);
}

}  // namespace

namespace {

TEST(RichEditControl, PlacesLinesAndCaretInPixels)
{
    RichEditControl control;
    // RTF measures indents and tab stops in twips, 1440 to the inch, so both 1440s mean 96 pixels.
    // Font sizes are in half points: 48 is 24 points, twice the default 12. The last \par leaves
    // an empty fourth line.
    control.LoadContent(Bytes(R"({\rtf1\pard\li1440 ab\par\pard\tx1440 a\tab b\tab c\par\pard\fs48 big\par})"));
    const int line = control.LineHeightPixels(0);
    EXPECT_GT(line, 12);  // 12 points at 96 per inch and the face's cell
    EXPECT_LT(line, 24);
    EXPECT_GT(control.LineHeightPixels(2), 2 * line - 2);  // as high as its tallest font
    EXPECT_EQ(control.LineHeightPixels(3), line);          // empty: the typing font's height
    // A line that does not exist has no height.
    EXPECT_EQ(control.LineHeightPixels(9), 0);

    control.SetCaret(0, 0);
    EXPECT_EQ(control.CaretPixels(), std::make_pair(96, 0));  // the left indent, an inch
    control.SetCaret(1, 2);
    EXPECT_EQ(control.CaretPixels(), std::make_pair(96, line));  // after a tab to the stop
    control.SetCaret(1, 4);
    // The second tab goes from the stop at 96 to the next half inch, 96 + 48 = 144.
    EXPECT_EQ(control.CaretPixels().first, 144);  // past the stops: every half inch

    control.SetZoom(200);
    // The tolerance allows for rounding, since a font at double size need not be exactly twice as
    // high.
    EXPECT_NEAR(control.LineHeightPixels(0), 2 * line, 2);
    control.SetCaret(1, 2);
    EXPECT_EQ(control.CaretPixels().first, 192);

    // A point finds the caret position that lies there.
    for (int l = 0; l < control.LineCount(); ++l) {
        for (int c = 0; c <= control.LineLength(l); ++c) {
            control.SetCaret(l, c);
            const auto [x, y] = control.CaretPixels();
            // One pixel below the top of the line lies inside it, so the point cannot fall to the
            // line above. The loop runs at 200 percent, which checks that both directions use the
            // zoom.
            EXPECT_EQ(control.LineColumnAtPixels(x, y + 1), std::make_pair(l, c)) << l << "," << c;
        }
    }
    // A point outside the text gives the nearest place: far below means the last line, and left of
    // it means column 0.
    EXPECT_EQ(control.LineColumnAtPixels(-50, 100000), std::make_pair(3, 0));
}

}  // namespace
