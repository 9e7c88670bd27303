/*
 * Measures small texts in fonts of known widths and compares the results with numbers that can be
 * worked out by hand. A test fills the shared text, starts a cursor at its first run and calls
 * MeasureTextLine, which measures one line, leaves its widths in the cursor and moves the cursor
 * on, so consecutive calls give consecutive lines. MeasureTextObject takes no cursor and measures
 * the whole text from its start. The last test measures the same lines under two alignments and
 * requires equal totals, equal end positions and equal drawing steps.
 */
#include "TextFixture.h"

#include "pdf/render/TextLineMeasure.h"

namespace {

class TextMeasure : public TextFixture {
protected:
    // Font 1 gives a character 20 dots, the base of the expected widths below; a test needing
    // other widths puts font 1 again under the same number.
    TextMeasure() { PutFont(1, 20); }
    CFormText text_;
};

TEST_F(TextMeasure, JustifiedLineTakesBackItsTrailingSpace)
{
    text_.alignment = 5;
    SetLines(text_, {u"a b "});
    text_cursor cursor = StartTextCursor(doc(), text_, doc().CurrentFontSlot);
    const TextLineMeasure line = MeasureTextLine(doc(), text_, text_.alignment, cursor, false, false);
    // Four characters of 20 dots make 80. The last space is given back, which leaves one space,
    // three characters and 60 dots; were it kept, justification would count a gap that nothing
    // follows.
    EXPECT_EQ(line.spaces, 1);
    EXPECT_EQ(cursor.lineCharacters, 3);
    EXPECT_EQ(cursor.naturalWidth, 60);
    EXPECT_EQ(cursor.text, nullptr);  // the text ended
}

TEST_F(TextMeasure, JustifiedSpacesUseTheSpaceFactorOnLinesThatContinue)
{
    text_.alignment = 5;
    text_.interwordSpacing = 1500;
    SetLines(text_, {u"a b c", u"d"});
    text_cursor cursor = StartTextCursor(doc(), text_, doc().CurrentFontSlot);
    const TextLineMeasure first = MeasureTextLine(doc(), text_, text_.alignment, cursor, false, false);
    EXPECT_FALSE(first.endsParagraph);
    // The natural width leaves the factor out: five characters of 20 dots. In lineWidth each of
    // the two spaces grows from 20 to 30 dots, hence 100 + 2 * 10 = 120.
    EXPECT_EQ(cursor.naturalWidth, 100);
    EXPECT_EQ(cursor.lineWidth, 120);  // two spaces at 30 dots
    const TextLineMeasure last = MeasureTextLine(doc(), text_, text_.alignment, cursor, false, false);
    EXPECT_TRUE(last.endsParagraph);
    EXPECT_EQ(cursor.lineWidth, cursor.naturalWidth);
}

TEST_F(TextMeasure, RaisedAndLoweredRunsGrowTheLineOnlyBeyondTwoDots)
{
    struct Case {
        uint16_t height, ascent;
        uint32_t runFlag;
        int32_t lineHeight, lineAscent;
    };
    // Both runs are in font 2, since the second sets no font of its own. At height 60 the lowered
    // run adds 8 dots to height and ascent alike, and the raised one adds 12. At height 10 the
    // shift is too small to count and the line keeps the font's own 10 and 8.
    const Case cases[] = {
        {60, 48, text_data_record::kSubscript, 68, 56},
        {10, 8, text_data_record::kSuperscript, 10, 8},
        {60, 48, text_data_record::kSuperscript, 72, 60},
    };
    for (const Case& c : cases) {
        PutFont(2, 20, c.height, c.ascent);
        // The text outlives each pass of the loop, so without this the line measured would still
        // be the first case's.
        text_.runs.RemoveAll();
        text_.runs.Add(Run(u"x", 0, 2));
        text_.runs.Add(Run(u"2", c.runFlag | text_data_record::kHardLineEnd));
        text_cursor cursor = StartTextCursor(doc(), text_, doc().CurrentFontSlot);
        const TextLineMeasure line = MeasureTextLine(doc(), text_, text_.alignment, cursor, false, false);
        EXPECT_EQ(line.height, c.lineHeight) << c.height;
        EXPECT_EQ(line.ascent, c.lineAscent) << c.height;
    }
}

TEST_F(TextMeasure, DecimalPositionOfEachLine)
{
    font_record& font = PutFont(1, 15);
    SetWidth(font, u'.', 6);
    text_.alignment = 8;
    text_.alignmentChar = '.';
    SetLines(text_, {u"12.50", u"7", u"123.5"});
    text_cursor cursor = StartTextCursor(doc(), text_, doc().CurrentFontSlot);
    MeasureTextLine(doc(), text_, text_.alignment, cursor, false, false);
    // The two digits before the point, 2 * 15 dots. The next line has no point at all and answers
    // -1.
    EXPECT_EQ(cursor.decimalPosition, 30);
    MeasureTextLine(doc(), text_, text_.alignment, cursor, false, false);
    EXPECT_EQ(cursor.decimalPosition, -1);

    const TextObjectMeasure whole = MeasureTextObject(doc(), text_, text_.alignment, doc().CurrentFontSlot, 0, false);
    // The column comes from "123", 3 * 15 = 45, and the widest remainder from another line, ".50"
    // with 6 + 2 * 15 = 36. The object is therefore 81 wide, although no single line is.
    EXPECT_EQ(whole.decimalColumn, 45);
    EXPECT_EQ(whole.longest, 45 + 36);  // widest decimal plus widest remainder ".50"
}

TEST_F(TextMeasure, TabStopsMoveOnlyForward)
{
    text_.tabs.emplace();
    // A dot is 1000 internal units here, so the stops stand at 100 and 300 dots.
    text_.tabs->stops.Add(Internal(100000));
    text_.tabs->stops.Add(Internal(300000));
    const uint32_t oneTab = text_data_record::kTabsBefore | (1u << 9);
    struct Case {
        std::u16string before;
        int32_t width;
    };
    // Each tab uses up one stop, even one the line has already passed. One "a" ends at 20, so "c"
    // starts at 100 and "d" at 300, giving 320. Six end at 120: the first tab moves nothing, "c"
    // ends at 140 and "d" still starts at 300. Seventeen end at 340, beyond both stops, so "c" and
    // "d" simply follow, giving 380.
    for (const Case& c : {Case{u"a", 320}, Case{u"aaaaaa", 320}, Case{u"aaaaaaaaaaaaaaaaa", 380}}) {
        text_.runs.RemoveAll();
        text_.runs.Add(Run(c.before, 0, 1));
        text_.runs.Add(Run(u"c", oneTab));
        text_.runs.Add(Run(u"d", oneTab | text_data_record::kHardLineEnd));
        text_cursor cursor = StartTextCursor(doc(), text_, doc().CurrentFontSlot);
        MeasureTextLine(doc(), text_, text_.alignment, cursor, false, false);
        EXPECT_EQ(cursor.lineWidth, c.width) << c.before.size();
    }
}

TEST_F(TextMeasure, StackedColumnsAdvanceByTheirWidestCharacterAndFourDots)
{
    PutFont(2, 50);
    PutFont(3, 45);
    PutFont(1, 40);
    text_.runs.RemoveAll();
    text_.runs.Add(Run(u"ab", text_data_record::kHardLineEnd, 1));
    text_.runs.Add(Run(u"c", text_data_record::kHardLineEnd, 2));
    text_.runs.Add(Run(u"de", text_data_record::kHardLineEnd, 3));
    const TextObjectMeasure whole = MeasureTextObject(doc(), text_, text_.alignment, doc().CurrentFontSlot, 0, true);
    EXPECT_EQ(whole.lines, 3);
    // Each column is as wide as its font's characters plus four dots, the last column included: 40
    // + 4, 50 + 4 and 45 + 4.
    EXPECT_EQ(whole.totalHeight, 44 + 54 + 49);
    EXPECT_EQ(whole.longest, 50);
    EXPECT_EQ(whole.lineHeight, 80);  // the longest column: two characters of height 40
}

TEST_F(TextMeasure, HeightLimitLeavesOutLinesThatPassIt)
{
    SetLines(text_, {u"one", u"two", u"three"});
    EXPECT_EQ(MeasureTextObject(doc(), text_, text_.alignment, doc().CurrentFontSlot, 0, false).totalHeight, 120);
    // 85000 is 85 dots: two lines of 40 fit and a third would reach 120. A limit of 0, as above,
    // means no limit, while 39 dots are too few for even one line.
    const TextObjectMeasure limited =
        MeasureTextObject(doc(), text_, text_.alignment, doc().CurrentFontSlot, 85000, false);
    EXPECT_EQ(limited.lines, 2);
    EXPECT_EQ(limited.totalHeight, 80);
    const TextObjectMeasure none =
        MeasureTextObject(doc(), text_, text_.alignment, doc().CurrentFontSlot, 39000, false);
    EXPECT_EQ(none.lines, 0);
    EXPECT_EQ(none.totalHeight, 0);
}

TEST_F(TextMeasure, ColumnBreaksAreCountedAndTheFirstTwoPlaced)
{
    constexpr uint32_t kBreak = 1u << 2;
    text_.runs.RemoveAll();
    text_.runs.Add(Run(u"ab", kBreak, 1));
    text_.runs.Add(Run(u"c d", kBreak));
    text_.runs.Add(Run(u"e", kBreak));
    text_.runs.Add(Run(u"f", text_data_record::kHardLineEnd));
    text_cursor cursor = StartTextCursor(doc(), text_, doc().CurrentFontSlot);
    const TextLineMeasure line = MeasureTextLine(doc(), text_, text_.alignment, cursor, false, false);
    EXPECT_EQ(line.columnBreaks, 3);
    // Positions count from the start of the line, not from the break before: "ab" ends at 40 and
    // "c d", 60 wide, at 100.
    EXPECT_EQ(line.columnPositions[0], 40);
    EXPECT_EQ(line.columnPositions[1], 100);
}

TEST_F(TextMeasure, UnderlinedStackedTextIsReportedOncePerColumn)
{
    text_.runs.RemoveAll();
    text_.runs.Add(Run(u"abc", text_data_record::kUnderlined | text_data_record::kHardLineEnd, 1));
    text_cursor cursor = StartTextCursor(doc(), text_, doc().CurrentFontSlot);
    MeasureTextLine(doc(), text_, text_.alignment, cursor, true, true);
    // One message for three underlined characters: the report belongs to the column, not to the
    // character.
    ASSERT_EQ(RunErrors().size(), 1u);
    EXPECT_NE(RunErrors()[0].find("Underlining not permitted for vertical text"), std::string::npos);
}

}  // namespace

namespace {

struct PlainLineCase {
    const char* name;
    int resolution;
    std::vector<std::pair<std::u16string, int16_t>> runs;  // text, font (0: none set)
    uint32_t lastFlags;
};

// A left-aligned line sums its 8-bit characters in one pass; a decimal-
// aligned line without its decimal character takes them one by one. Both
// give the same line, and the same steps for the drawer.
TEST_F(TextMeasure, PlainLineMeasuresAsCharacterByCharacter)
{
    font_record& narrow = PutFont(1, 20);
    font_record& wide = PutFont(2, 33);
    for (const char16_t c : std::u16string(u"AaBbdM W")) {
        // Widths derived from the character code differ between letters and between the fonts, so
        // a character skipped, counted twice or taken from the wrong font shows in the sums. "A"
        // (65) is 7 + 7 = 14 wide in the narrow font and 11 + 14 = 25 in the wide one.
        SetWidth(narrow, c, static_cast<uint16_t>(7 + c % 29));
        SetWidth(wide, c, static_cast<uint16_t>(11 + c % 17));
    }
    const std::vector<PlainLineCase> cases = {
        {"name at 300 dpi", 300, {{u"Ada Abbott", 1}}, text_data_record::kHardLineEnd},
        {"at 600 dpi", 600, {{u"Bob  Mad", 1}}, text_data_record::kHardLineEnd},
        {"at 720 dpi", 720, {{u"Mad W db", 1}}, text_data_record::kHardLineEnd},
        {"wider than 8 bits", 300, {{u"a\u0416b c", 1}}, text_data_record::kHardLineEnd},
        {"fonts changed", 300, {{u"Ada ", 1}, {u"Bob M", 2}, {u" ab", 1}}, text_data_record::kHardLineEnd},
        {"trailing blanks of a wrapped line", 300, {{u"Ada Mad   ", 1}}, text_data_record::kSoftLineEnd},
        {"past a stretch's most", 720, {{std::u16string(1500, u'M') + u" W", 1}}, text_data_record::kHardLineEnd},
    };
    for (const PlainLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        narrow.resolution = wide.resolution = c.resolution;
        text_.runs.RemoveAll();
        for (size_t i = 0; i < c.runs.size(); ++i)
            text_.runs.Add(Run(c.runs[i].first, i + 1 == c.runs.size() ? c.lastFlags : 0, c.runs[i].second));
        // With a further line behind it the measured line must stop at its own end, and the cursor
        // then has a next run to stand on.
        text_.runs.Add(Run(u"next line"));
        // None of the texts contains this character, so alignment 8 finds nothing to align on.
        text_.alignmentChar = '#';
        const auto measure = [&](int32_t alignment, std::vector<TextStep>& steps) {
            // A new cursor for each measurement: both start from the same state, and the copy
            // returned shows where the line ended.
            text_cursor cursor = StartTextCursor(doc(), text_, doc().CurrentFontSlot);
            const TextLineMeasure line = MeasureTextLine(doc(), text_, alignment, cursor, false, false, &steps);
            return std::pair{line, cursor};
        };
        std::vector<TextStep> plainSteps;
        std::vector<TextStep> oneByOneSteps;
        const auto [plain, plainEnd] = measure(0, plainSteps);
        const auto [oneByOne, oneByOneEnd] = measure(8, oneByOneSteps);
        EXPECT_EQ(plain.widest, oneByOne.widest);
        EXPECT_EQ(plain.spaces, oneByOne.spaces);
        EXPECT_EQ(plainEnd.lineWidth, oneByOneEnd.lineWidth);
        EXPECT_EQ(plainEnd.naturalWidth, oneByOneEnd.naturalWidth);
        EXPECT_EQ(plainEnd.lineCharacters, oneByOneEnd.lineCharacters);
        EXPECT_EQ(plainEnd.character, oneByOneEnd.character);
        EXPECT_EQ(plainEnd.width, oneByOneEnd.width);
        EXPECT_EQ(plainEnd.runIndex, oneByOneEnd.runIndex);
        // Stops here when the counts differ, because the loop reads both lists by one index.
        ASSERT_EQ(plainSteps.size(), oneByOneSteps.size());
        for (size_t i = 0; i < plainSteps.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(plainSteps[i].events, oneByOneSteps[i].events);
            EXPECT_EQ(plainSteps[i].count, oneByOneSteps[i].count);
            EXPECT_EQ(plainSteps[i].first, oneByOneSteps[i].first);
            EXPECT_EQ(plainSteps[i].run, oneByOneSteps[i].run);
            EXPECT_EQ(plainSteps[i].hundredths, oneByOneSteps[i].hundredths);
            EXPECT_EQ(plainSteps[i].width, oneByOneSteps[i].width);
            EXPECT_EQ(plainSteps[i].character, oneByOneSteps[i].character);
        }
        // Two lines measured as empty would agree as well, so the width must be more than nothing.
        EXPECT_GT(plainEnd.naturalWidth, 0);
    }
}

}  // namespace
