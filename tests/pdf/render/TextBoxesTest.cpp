#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "TextFixture.h"
#include "model/DocColorSlots.h"
#include "model/FontTableBits.h"
#include "pdf/render/TextLayoutMath.h"
#include "pdf/render/TextLineMeasure.h"

namespace {

// The numbers of justification, fit to box, decimal alignment and dot
// leaders, one row each.
TEST(TextLayoutNumbers, Table)
{
    JustifySplit seven = SplitJustification(7, 2);
    const int32_t firstSpace = JustifiedSpaceAdvance(true, 20, seven);
    const int32_t secondSpace = JustifiedSpaceAdvance(true, 20, seven);
    JustifySplit shrink = SplitJustification(-5, 2);
    const int32_t firstShrunk = JustifiedSpaceAdvance(true, 20, shrink);
    const int32_t secondShrunk = JustifiedSpaceAdvance(true, 20, shrink);
    JustifySplit unused = SplitJustification(7, 2);
    const DotLeaderSpan leader = LeaderSpan(30, 95, 200);
    const DotLeaderSpan none = LeaderSpan(30, 95, 110);
    struct Row {
        const char* what;
        int32_t got;
        int32_t want;
    };
    const Row rows[] = {
        {"7 dots over 2 spaces: quotient", SplitJustification(7, 2).quotient, 3},
        {"7 dots over 2 spaces: remainder", SplitJustification(7, 2).remainder, 1},
        {"first justified space", firstSpace, 20 + 4},
        {"second justified space", secondSpace, 20 + 3},
        {"-5 dots over 2 spaces: first", firstShrunk, 20 - 3},
        {"-5 dots over 2 spaces: second", secondShrunk, 20 - 2},
        {"a line justification does not apply to", JustifiedSpaceAdvance(false, 20, unused), 0},
        {"no spaces", SplitJustification(7, 0).quotient, 0},
        {"fit 300 dots into 150", FitToBoxPercent(150, 300), 46},
        {"data that fits keeps its size", FitToBoxPercent(150, 150), 100},
        {"leader start", leader.start, 120},
        {"leader end", leader.end, 180},
        {"leader copies", leader.copies, 2},
        {"no whole leader between 95 and 110", none.copies, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.want) << row.what;
}

TEST(TextLayoutNumbers, AlignmentOnceTurned)
{
    struct Row {
        int32_t alignment, direction;
        int rotation;
        int32_t wantAlignment, wantDirection;
    };
    const Row rows[] = {
        {0, 0, 0, 0, 0}, {0, 0, 2, 1, 0}, {3, 1, 2, 4, 1}, {0, 0, 1, 4, 1},
        {1, 0, 1, 3, 1}, {0, 0, 3, 3, 1}, {3, 1, 1, 0, 0}, {4, 1, 3, 0, 0},
    };
    for (const Row& row : rows) {
        const MappedAlignment mapped = MapAlignmentForRotation(row.alignment, row.direction, row.rotation);
        EXPECT_EQ(mapped.alignment, row.wantAlignment) << row.alignment << " " << row.rotation;
        EXPECT_EQ(mapped.direction, row.wantDirection) << row.alignment << " " << row.rotation;
    }
}

class TextBoxes : public TextFixture {
protected:
    TextBoxes()
    {
        PutFont(1, 20, 40, 30);
        generator_.textRun.fontOutputNames = {CString(), u"Courier"};
    }
    // x of each drawn piece in dots, with its text.
    std::vector<std::string> DrawnTexts() const
    {
        std::vector<std::string> out;
        for (const std::string& call : pdf_.Named("DPLDrawText ")) {
            std::istringstream in(call.substr(12));
            double x = 0, y = 0;
            std::string text;
            in >> x >> y;
            std::getline(in, text);
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.0f", x / 0.24);
            out.push_back(std::string(buffer) + text);
        }
        return out;
    }
    void Draw(CFormText& text, const TextBoxSettings& settings = {})
    {
        generator_.DrawTextContent(true, 100000, 100000, POINT{}, text, settings);
    }
    void BoxText(CFormText& text, int32_t columnDots)
    {
        text.columnWidthOn = 1;
        text_column_record& columns = text.columns.emplace();
        columns.widths.Add(Internal(columnDots * 1000));
    }
};

TEST_F(TextBoxes, JustifiedLineSpreadsTheMissingDotsOverItsSpaces)
{
    CFormText text;
    text.alignment = 5;
    BoxText(text, 167);  // the first line is 160 dots: 7 short
    text.runs.Add(Run(u"aa bb cc", text_data_record::kHardLineEnd | text_data_record::kSoftLineEnd, 1));
    text.runs.Add(Run(u"dd ee", text_data_record::kHardLineEnd));
    Draw(text);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"100 aa", "164 bb", "227 cc", "100 dd ee"}));
}

TEST_F(TextBoxes, TabStopsAndLoweredRunsMoveTheirPieces)
{
    CFormText text;
    text.tabs.emplace().stops.Add(Internal(100000));
    const uint32_t oneTab = text_data_record::kTabsBefore | (1u << 9);
    text.runs.Add(Run(u"ab", 0, 1));
    text.runs.Add(Run(u"c", oneTab));
    text.runs.Add(Run(u"2", text_data_record::kSubscript));
    text.runs.Add(Run(u"d", text_data_record::kHardLineEnd, 1));
    pdf_.answers["DPLGetTextWidth"] = 4.8;  // 20 dots a piece
    Draw(text);
    // The stop is 100 dots from the text's left edge. The lowered run makes
    // the line 5 dots deeper (its ascent 35): the line's baseline drops by 5,
    // the lowered piece by 5 more, and the next piece comes back.
    std::vector<std::string> ys;
    for (const std::string& call : pdf_.Named("DPLDrawText"))
        ys.push_back(call.substr(call.find(' ', 12) + 1));
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"100 ab", "200 c", "220 2", "240 d"}));
    EXPECT_EQ(ys, (std::vector<std::string>{"32.4 ab", "32.4 c", "33.6 2", "32.4 d"}));
}

TEST_F(TextBoxes, EmptyTextDrawsNothing)
{
    CFormText text;
    text.runs.Add(Run(u"", 0, 1));
    Draw(text);
    EXPECT_TRUE(pdf_.Named("DPLDraw").empty());
}

TEST_F(TextBoxes, RightAlignedAndDecimalAlignedLines)
{
    CFormText right;
    right.alignment = 1;
    SetLines(right, {u"aaaa", u"a"});
    Draw(right);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"100 aaaa", "160 a"}));

    pdf_.Clear();
    CFormText decimal;
    decimal.alignment = 8;
    decimal.alignmentChar = '.';
    SetLines(decimal, {u"12.5", u"7", u"123.25"});
    Draw(decimal);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"120 12.5", "100 7", "100 123.25"}));
}

TEST_F(TextBoxes, ManyLinesRightAlignedEachByItsOwnWidth)
{
    // More lines than the text's measure keeps for drawing: the later ones
    // are measured where they are drawn.
    CFormText text;
    text.alignment = 1;
    std::vector<std::u16string> lines;
    std::vector<std::string> want;
    for (int n = 1; n <= 12; ++n) {
        lines.emplace_back(static_cast<size_t>(n), u'a');
        want.push_back(std::to_string(100 + (12 - n) * 20) + " " + std::string(static_cast<size_t>(n), 'a'));
    }
    SetLines(text, lines);
    Draw(text);
    EXPECT_EQ(DrawnTexts(), want);
}

TEST_F(TextBoxes, AMirroredLineEndsWhereItsWidthTakesIt)
{
    doc().FontTable.fontSlots[1]->flags2 |= 0x2;  // mirrored
    pdf_.answers["DPLGetTextWidth"] = 4.8;         // 20 dots
    CFormText text;
    SetLines(text, {u"ab", u"cd"});
    Draw(text);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"120 ab", "120 cd"}));
    EXPECT_EQ(pdf_.Named("DPLSetTextScaling").size(), 4u);
}

TEST_F(TextBoxes, TurnedHorizontalTextIsDrawnStackedAndGetsItsSettingsBack)
{
    SetFontOrientationCode(doc(), 0, 1);  // font 1 turned a quarter from the page
    CFormText text;
    SetLines(text, {u"abc"});
    Draw(text);
    EXPECT_EQ(text.rotation, 0) << "the turn is the drawing's own, not written on the object";
    EXPECT_EQ(text.alignment, 0);
    EXPECT_EQ(text.direction, 0);
    EXPECT_EQ(pdf_.Named("DPLDrawRotatedText").size(), 3u);  // one character at a time
}

// A stacked text turned by its font fills the rectangle it measures at its
// place, whatever the turn: its start is the corner the turn puts first.
// Two columns of two characters (20 x 40 dots, ascent 30) measure 48 dots
// across the columns (20 + 4 each) and 80 down them; the boxes are those of
// the glyphs drawn, from each anchor, angle and the font's metrics.
TEST_F(TextBoxes, TurnedStackedTextFillsItsRectangleFromTheCornerItsTurnStartsAt)
{
    struct Case {
        int turns;
        int32_t direction;  // turned horizontal text is drawn stacked
        std::array<int, 4> box;  // left, top, right, bottom in dots
    };
    const Case cases[] = {
        {0, 1, {100, 100, 144, 180}},
        {1, 0, {100, 100, 180, 144}},
        {2, 1, {104, 100, 148, 180}},
        {3, 0, {100, 104, 180, 148}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        pdf_.Clear();
        SetFontOrientationCode(doc(), 0, c.turns);
        CFormText text;
        text.direction = c.direction;
        text.rotation = c.turns;
        SetLines(text, {u"ab", u"cd"});
        Draw(text);
        std::array<double, 4> box{1e9, 1e9, -1e9, -1e9};
        const auto add = [&box](double left, double top, double right, double bottom) {
            box = {std::min(box[0], left), std::min(box[1], top), std::max(box[2], right), std::max(box[3], bottom)};
        };
        int glyphs = 0;
        for (const std::string& call : pdf_.Named("DPLDraw")) {
            std::istringstream in(call);
            std::string name, glyph;
            double angle = 0, x = 0, y = 0;
            in >> name;
            if (name == "DPLDrawText")
                in >> x >> y >> glyph;
            else if (name == "DPLDrawRotatedText")
                in >> glyph >> angle >> x >> y;
            else
                continue;
            ++glyphs;
            x /= 0.24;
            y /= 0.24;
            // Width 20 along the baseline, ascent 30 and descent 10 across it.
            if (angle == 0)
                add(x, y - 30, x + 20, y + 10);
            else if (angle == 180)
                add(x - 20, y - 10, x, y + 30);
            else if (angle == 270)  // the baseline runs down, the tops face right
                add(x - 10, y, x + 30, y + 20);
            else  // 90: the baseline runs up, the tops face left
                add(x - 30, y - 20, x + 10, y);
        }
        EXPECT_EQ(glyphs, 4);
        std::array<int, 4> rounded{};
        for (size_t i = 0; i < 4; ++i)
            rounded[i] = static_cast<int>(std::lround(box[i]));
        EXPECT_EQ(rounded, c.box);
    }
}

TEST_F(TextBoxes, StackedTextDrawsEachCharacterCentredDownItsColumn)
{
    font_record& font = PutFont(1, 20, 40, 30);
    font.widths[static_cast<size_t>(u'i' - 0x20)] = 10;
    // Columns 24 dots apart (widest 20 + 4); baselines 40 dots down the
    // column; the short column starts at the top (alignment 3) or ends at
    // the bottom.
    struct Case {
        int32_t alignment;
        std::string a, b;
    };
    for (const Case& c : {Case{3, "DPLDrawText 29.76 31.2 a", "DPLDrawText 29.76 40.8 b"},
                          Case{4, "DPLDrawText 29.76 40.8 a", "DPLDrawText 29.76 50.4 b"}}) {
        pdf_.Clear();
        CFormText text;
        text.direction = 1;
        text.alignment = c.alignment;
        SetLines(text, {u"wiw", u"ab"});
        Draw(text);
        EXPECT_EQ(pdf_.Named("DPLDrawText"),
                  (std::vector<std::string>{"DPLDrawText 24 31.2 w", "DPLDrawText 25.2 40.8 i",
                                            "DPLDrawText 24 50.4 w", c.a, c.b}));
    }
}

TEST_F(TextBoxes, SeparationColourDrawsTwoPassesUnlessItsBaseIsWhite)
{
    const int inked = CreateDocColorSlot(doc(), PackRgb(0, 0, 255), 40, false);
    const int white = CreateDocColorSlot(doc(), PackRgb(255, 255, 255), 40, false);
    SyncFormColors();
    struct Case {
        int slot;
        size_t passes;
    };
    for (const Case& c : {Case{inked, 2}, Case{white, 1}}) {
        pdf_.Clear();
        generator_.state = DrawingStateCache{};
        CFormText text;
        text.runs.Add(Run(u"ink", text_data_record::kHardLineEnd | text_data_record::kSetsColour, 1));
        text.runs[0].colour = static_cast<uint32_t>(c.slot);
        Draw(text);
        EXPECT_EQ(pdf_.Named("DPLDrawText").size(), c.passes) << c.slot;
        EXPECT_EQ(pdf_.Named("DPLSetTextColorSep").size(), 1u) << c.slot;
    }
    pdf_.Clear();
    generator_.separationSuppress = true;
    CFormText text;
    text.runs.Add(Run(u"ink", text_data_record::kHardLineEnd | text_data_record::kSetsColour, 1));
    text.runs[0].colour = static_cast<uint32_t>(inked);
    Draw(text);
    EXPECT_EQ(pdf_.Named("DPLDrawText").size(), 1u);
}

TEST_F(TextBoxes, DataBoxFitsItsTextToTheBox)
{
    CFormText text;
    SetLines(text, {u"fifteen chars.."});  // 300 dots
    TextBoxSettings settings;
    settings.dataBox = true;
    settings.fitToBox = true;
    settings.containerKind = 1;
    settings.containerWidth = 150;
    settings.containerX = Internal(50000);
    Draw(text, settings);
    EXPECT_EQ(pdf_.Named("DPLSetTextSize"), std::vector<std::string>{"DPLSetTextSize 5.52"});
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"56 fifteen chars.."});
}

// A text 80 dots wide in a container 200 dots wide at x 50: the position
// code places its start; the corners of a circle or rounded box (radius 100)
// lie 29 dots further in, and so does the middle row unless the container
// keeps its inner area.
TEST_F(TextBoxes, TheContainersPositionPlacesTheTextClearOfRoundEdges)
{
    struct Case {
        const char* what;
        int32_t kind, position, inset;
        const char* x;
    };
    const Case cases[] = {
        {"box, top left keeps the text's x", 1, 0, 0, "100"},
        {"box, top right", 1, 2, 0, "170"},
        {"box, centre", 1, 4, 0, "110"},
        {"circle, top left", 2, 0, 0, "79"},
        {"circle, bottom right", 2, 8, 0, "141"},
        {"circle, middle right", 2, 5, 0, "141"},
        {"circle keeping its inner area, middle right", 2, 5, 1, "170"},
        {"circle keeping its inner area, middle left", 2, 3, 1, "100"},
        {"circle, top centre", 2, 1, 0, "110"},
        {"rounded box, bottom left", 3, 6, 0, "79"},
    };
    for (const Case& c : cases) {
        pdf_.Clear();
        CFormText text;
        SetLines(text, {u"abcd"});  // 80 dots
        TextBoxSettings settings;
        settings.containerKind = c.kind;
        settings.containerPosition = c.position;
        settings.containerInset = c.inset;
        settings.containerWidth = 200;
        settings.containerHeight = 200;
        settings.circleRadius = 100;
        settings.containerX = Internal(50000);
        Draw(text, settings);
        EXPECT_EQ(DrawnTexts(), std::vector<std::string>{std::string(c.x) + " abcd"}) << c.what;
    }
}

// Right-to-left text: each piece is drawn reversed, ending where it began,
// and the next piece ends where the previous one starts.
TEST_F(TextBoxes, RightToLeftPiecesEndWhereTheyBegan)
{
    PutFont(2, 20, 40, 30);
    CFormText text;
    text.rightToLeft = 1;
    text.runs.Add(Run(u"ab", 0, 1));
    text.runs.Add(Run(u"cd", text_data_record::kHardLineEnd, 2));
    Draw(text);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"60 ba", "20 dc"}));
}

TEST_F(TextBoxes, DotLeaderFillsTheGapToTheRightColumn)
{
    constexpr uint32_t kBreak = 1u << 2;
    CFormText text;
    BoxText(text, 300);
    text.dotLeader.emplace().leader = u".";
    font_record& font = PutFont(1, 20, 40, 30);
    font.widths[static_cast<size_t>(u'.' - 0x20)] = 30;
    text.runs.Add(Run(u"abcd", kBreak, 1));  // 80 dots
    text.runs.Add(Run(u"xy", text_data_record::kHardLineEnd));
    Draw(text);
    // "xy" ends at the right edge (300): it starts at 260; leaders of 30 dots
    // from 90 to 240.
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"100 abcd", "190 .....", "360 xy"}));
}

TEST_F(TextBoxes, OverlappingColumnsAndTooManyBreaksAreReported)
{
    constexpr uint32_t kBreak = 1u << 2;
    CFormText four;
    BoxText(four, 100);
    four.dotLeader.emplace().leader = u".";
    four.runs.Add(Run(u"a", kBreak, 1));
    four.runs.Add(Run(u"b", kBreak));
    four.runs.Add(Run(u"c", kBreak));
    four.runs.Add(Run(u"d", text_data_record::kHardLineEnd));
    Draw(four);
    ASSERT_EQ(RunErrors().size(), 1u);
    EXPECT_NE(RunErrors()[0].find("Maximum 3 column dot leadered text exceeded with 4 columns"), std::string::npos);
    const std::vector<std::string> drawn = DrawnTexts();
    for (const char* letter : {" a", " b", " c", " d"})
        EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                                [letter](const std::string& t) { return t.ends_with(letter); }),
                  1)
            << letter;

    // The middle column centred would start left of the first one's end.
    CFormText overlap;
    BoxText(overlap, 300);
    overlap.dotLeader.emplace().leader = u".";
    overlap.runs.Add(Run(u"aaaaaaaa", kBreak, 1));
    overlap.runs.Add(Run(u"bbbbbbbbbb", kBreak));
    overlap.runs.Add(Run(u"c", text_data_record::kHardLineEnd));
    Draw(overlap);
    bool reported = false;
    for (const std::string& e : RunErrors())
        reported = reported || e.find("Dot leadered text strings overlap by 70 dots") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace

// A text's first lines are drawn from the steps their measure kept, those
// past the kept ones by walking their runs again: the same line drawn both
// ways gives the same pieces, wherever a stretch of plain characters ends.
TEST_F(TextBoxes, KeptLinesDrawTheSamePiecesAsLinesWalkedAgain)
{
    constexpr uint32_t kUnder = text_data_record::kUnderlined;
    struct Case {
        const char* name;
        std::vector<text_data_record> line;  // the last run ends the line
        size_t pieces = 1;                   // drawn for each line
        bool underlines = false;
        bool fixedPitch = false;
        bool rightToLeft = false;
        int32_t justifiedColumn = 0;         // dots; 0: not justified
    };
    constexpr uint32_t kWraps = text_data_record::kSoftLineEnd;
    const std::u16string longText(1500, u'w');  // past a piece's most characters
    const std::vector<Case> cases = {
        {"plain", {Run(u"ab iw", 0, 1)}},
        {"underlining starts and stops", {Run(u"ab", kUnder, 1), Run(u"cd"), Run(u"ef", kUnder)}, 3, true},
        {"underlined runs without an underline", {Run(u"ab", kUnder, 1), Run(u"cd")}},
        {"a font change and a raised run",
         {Run(u"ab", 0, 1), Run(u"c", text_data_record::kSuperscript), Run(u"de", 0, 2)}, 3},
        {"longer than a piece", {Run(longText, 0, 1)}, 2},
        {"fixed pitch", {Run(u"aib w", 0, 1)}, 5, false, true},
        {"right to left", {Run(u"ab", 0, 1), Run(u"cd", 0, 2)}, 2, false, false, true},
        {"longer than a piece, right to left", {Run(longText, 0, 1)}, 2, false, false, true},
        {"two runs filling a piece between them, right to left",
         {Run(longText.substr(0, 600), 0, 1), Run(longText.substr(0, 600))}, 2, false, false, true},
        {"a character past 8 bits", {Run(u"a\u20ACb", 0, 1)}},
        {"justified and underlined", {Run(u"ab", kUnder | kWraps, 1), Run(u"c d", kUnder | kWraps)}, 3, true, false,
         false, 300},
    };
    font_record& narrow = PutFont(2, 20, 40, 30);
    SetWidth(narrow, u'c', 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFormText text;
        if (c.underlines)
            text.underline.emplace().value14 = 6;
        text.horizontalSpacingOn = c.fixedPitch ? 1 : 0;
        text.horizontalSpacing = Internal(30000);
        text.rightToLeft = c.rightToLeft ? 1 : 0;
        if (c.justifiedColumn > 0) {
            text.alignment = 5;
            BoxText(text, c.justifiedColumn);
        }
        constexpr int kLines = MeasuredTextLines::kCapacity + 1;
        for (int i = 0; i < kLines; ++i)
            for (size_t r = 0; r < c.line.size(); ++r) {
                text_data_record run = c.line[r];
                if (r + 1 == c.line.size())
                    run.flags |= text_data_record::kHardLineEnd;
                text.runs.Add(run);
            }
        pdf_.Clear();
        Draw(text);
        const std::vector<std::string> drawn = DrawnTexts();
        const std::vector<std::string> underlines = pdf_.Named("DPLSetTextUnderline ");
        ASSERT_EQ(drawn.size(), c.pieces * kLines);
        ASSERT_EQ(underlines.size() % kLines, 0u);
        const size_t each = c.pieces;
        const std::vector<std::string> first(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(each));
        const std::vector<std::string> last(drawn.end() - static_cast<std::ptrdiff_t>(each), drawn.end());
        EXPECT_EQ(first, last);
        const size_t underlinesEach = underlines.size() / kLines;
        EXPECT_EQ(std::vector<std::string>(underlines.begin(), underlines.begin() + static_cast<std::ptrdiff_t>(underlinesEach)),
                  std::vector<std::string>(underlines.end() - static_cast<std::ptrdiff_t>(underlinesEach), underlines.end()));
    }
}

namespace {

// A symbol is drawn from its data: its text is not laid out in lines, yet a
// font its runs name out of range is reported as measuring it reports it.
TEST_F(TextBoxes, ASymbolsTextReportsOnlyWhatMeasuringItWould)
{
    struct Case {
        const char* what;
        int16_t font;
        std::vector<std::string> reported;
    };
    const Case cases[] = {{"a font of the table", 1, {}},
                          {"a font past the table", 300, {"Font index of 300 exceeded maximum of 256"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = RunErrors().size();
        CFormText symbol;
        symbol.qrCode = 1;
        symbol.runs.Add(Run(u"SYMBOL DATA", 0, c.font));
        Draw(symbol);
        const std::vector<std::string> all = RunErrors();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.reported);
        EXPECT_TRUE(pdf_.Named("DPLDrawText ").empty()) << "a symbol draws no text";
    }
}

}  // namespace
