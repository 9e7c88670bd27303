// Text laid out and drawn: lines placed where the runs and the text's
// layout settings say, on a table of texts, with the measured test font
// (every character 20 dots wide, cells 40 high with an ascent of 30).

#include <gtest/gtest.h>

#include <memory>

#include "model/DocColorSlots.h"
#include "fonts/MeasuredFontFixture.h"
#include "workspace/Workspace.h"
#include "model/CFormText.h"
#include "model/ApplyTextTabStops.h"
#include "model/DesignPlacement.h"
#include "fonts/DrawTextLines.h"
#include "model/ModelFixture.h"
#include "model/TextLinePlacement.h"
#include "model/TextParagraphRecords.h"
#include "model/UpdateTextObjectMetrics.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "platform/gdi/RecordingSurface.h"

namespace {

using R = text_data_record;

// Only a run that sets a font gets number 1, the slot of the measured font. Runs without the flag
// go on in the font of the run before them, so the first run of a text has to carry it.
R TextRun(const char16_t* text, uint32_t flags = 0)
{
    R run;
    run.text = text;
    run.flags = flags;
    if (flags & R::kSetsFont)
        run.fontNumber = 1;
    return run;
}

// Holds one text in a document with the measured font. The tests change its settings directly and
// place, measure or draw it again; nothing is cached in the fixture.
class TextPlacement : public ModelFixture {
protected:
    TextPlacement()
    {
        GiveDocumentMeasuredFont(Doc());
        text_ = Doc().AddNewText(0);
        // With no column set this is the width that alignment works in. Measuring overwrites it,
        // so a test that measures first has to set it again before it places aligned lines.
        text_->measuredWidth = 300;
    }

    // Works from the text's present runs and settings on each call, so it can be called again
    // after any change.
    std::vector<PlacedTextLine> Place() { return PlaceTextLines(Doc(), *text_, TextBoxExtent(Doc(), *text_)); }

    // Replaces all runs, while tabs, columns, alignment and the other settings of the text stay as
    // they were.
    void SetRuns(std::initializer_list<R> runs)
    {
        text_->runs.RemoveAll();
        for (const R& run : runs)
            text_->runs.Add(run);
    }

    CFormText* text_ = nullptr;
};

// In 300 dots, alignment 1 starts the lines at 300 - 80 = 220 and 300 - 40 = 260. Alignments 2 and
// 6 halve the spare room: (300 - 80) / 2 = 110 and (300 - 40) / 2 = 130.
TEST_F(TextPlacement, LinesStartWhereTheirAlignmentPutsThem)
{
    struct Case {
        int alignment;
        std::vector<int32_t> starts;  // of the lines "abcd" (80) and "ab" (40) in 300 dots
    } const cases[] = {
        {0, {0, 0}},
        {1, {220, 260}},
        {2, {110, 130}},
        {6, {110, 130}},
        {5, {0, 0}},  // nothing to widen without blanks
    };
    // The line end after the last run does not open a third, empty line: two lines are expected.
    SetRuns({TextRun(u"abcd", R::kSetsFont | R::kHardLineEnd), TextRun(u"ab", R::kHardLineEnd)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        text_->alignment = c.alignment;
        const auto lines = Place();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].pieces.front().x, c.starts[0]);
        EXPECT_EQ(lines[1].pieces.front().x, c.starts[1]);
        EXPECT_EQ(lines[0].top, 0);
        EXPECT_EQ(lines[1].top, 40);
    }
}

// The column's 100000 is 100 dots, as lengths are kept in thousandths of a dot. The line then
// starts at 100 - 40 = 60; in the measured 300 dots it would start at 260.
TEST_F(TextPlacement, AColumnWidthIsTheExtentAlignmentWorksIn)
{
    SetRuns({TextRun(u"ab", R::kSetsFont)});
    text_->alignment = 1;
    text_->columns.emplace().widths.Add(value_unit::Resolved(100000, UnitInch));
    EXPECT_EQ(Place()[0].pieces.front().x, 60);
}

// The 7 spare dots over 3 blanks give 2 each and 1 left over, which goes to the first blank. The
// last word starts at 227 and is 80 wide, so the line ends at 307, exactly the edge of the box.
TEST_F(TextPlacement, JustifiedLinesSpreadTheSpareDotsOverTheirBlanksFirstBlanksFirst)
{
    // 15 characters, 3 blanks: 300 wide; 7 dots short of a 307-dot box.
    SetRuns({TextRun(u"abc def gh ijkl", R::kSetsFont | R::kHardLineEnd | R::kSoftLineEnd), TextRun(u"last line")});
    text_->alignment = 5;
    text_->measuredWidth = 307;
    const auto lines = Place();
    ASSERT_EQ(lines.size(), 2u);
    std::vector<int32_t> starts;
    for (const auto& piece : lines[0].pieces)
        starts.push_back(piece.x);
    // Words at 0, then after 80 + 3, 80 + 2, 60 + 2.
    EXPECT_EQ(starts, (std::vector<int32_t>{0, 83, 165, 227}));
    // The paragraph's last line keeps its blanks.
    ASSERT_EQ(lines[1].pieces.size(), 1u);
    // Nine characters of 20 dots in a single piece: the line is not split at its blank, since
    // nothing is spread.
    EXPECT_EQ(lines[1].pieces[0].width, 180);
}

// The next run goes to the first stop beyond the point reached. "ab" ends at 40 and moves on to
// 100, "c" ends at 120 and moves on to 250. With stops 30 and 250, the 30 is already passed, and
// after "c" ends at 270 no stop is left, so "d" follows directly. An interval of 120 gives 120,
// then 240 after 140.
TEST_F(TextPlacement, TabsMoveTheNextRunToTheLayoutsStops)
{
    struct Case {
        const char* name;
        bool uniform;
        int32_t interval;          // dots
        std::vector<int32_t> stops;
        std::vector<int32_t> starts;
    } const cases[] = {
        {"stop list", false, 0, {100, 250}, {0, 100, 250}},
        {"a stop already passed", false, 0, {30, 250}, {0, 250, 270}},
        {"uniform", true, 120, {}, {0, 120, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tab flag acts after the text of its run: "ab" carries it, and it is "c" that moves.
        SetRuns({TextRun(u"ab", R::kSetsFont | R::kTabBefore), TextRun(u"c", R::kTabBefore), TextRun(u"d")});
        // A new record for each case, so stops from the case before do not pile up.
        tab_record& tabs = text_->tabs.emplace();
        tabs.mode = c.uniform ? 1 : 0;
        tabs.interval = value_unit::Resolved(c.interval * 1000, UnitInch);
        for (int32_t stop : c.stops)
            tabs.stops.Add(value_unit::Resolved(stop * 1000, UnitInch));
        const auto lines = Place();
        ASSERT_EQ(lines.size(), 1u);
        std::vector<int32_t> starts;
        for (const auto& piece : lines[0].pieces)
            starts.push_back(piece.x);
        EXPECT_EQ(starts, c.starts);
    }
}

// "ab" ends at 40; the first stop beyond it is 100 and the second 200, which is where "c" must
// lie.
TEST_F(TextPlacement, ACountedTabMovesOverThatManyStops)
{
    R counted = TextRun(u"ab", R::kSetsFont | R::kTabsBefore);
    // The number of tabs is kept in the flags word itself, starting at bit 9; here it is 2.
    counted.flags |= 2u << 9;
    SetRuns({counted, TextRun(u"c")});
    tab_record& tabs = text_->tabs.emplace();
    for (int32_t stop : {100, 200, 300})
        tabs.stops.Add(value_unit::Resolved(stop * 1000, UnitInch));
    const auto lines = Place();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pieces.back().x, 200);
}

// Each leader character is 20 dots wide, so the gap from 40 to 100 takes three and the one from
// 120 to 200 takes four. The gaps before "e" and "f" are both over the limit, yet the message
// appears a single time.
TEST_F(TextPlacement, DotLeadersFillUpToTheirStopsTwoALineAtMost)
{
    // "ab" (40) . . . 100 "c" (20) . . . . 200 "d" 300 "e": a third leader
    // is not drawn and is reported once; the line stays left-aligned.
    SetRuns({TextRun(u"ab", R::kSetsFont | R::kTabBefore), TextRun(u"c", R::kTabBefore),
             TextRun(u"d", R::kTabBefore), TextRun(u"e", R::kTabBefore), TextRun(u"f")});
    tab_record& tabs = text_->tabs.emplace();
    for (int32_t stop : {100, 200, 300, 400})
        tabs.stops.Add(value_unit::Resolved(stop * 1000, UnitInch));
    dot_leader_record& leader = text_->dotLeader.emplace();
    leader.leader = u".";
    // Would move the line to the right if the leaders did not keep it at the left; the first piece
    // is still expected at 0.
    text_->alignment = 1;
    const auto lines = Place();
    ASSERT_EQ(lines.size(), 1u);
    std::vector<std::pair<int32_t, CString>> pieces;
    for (const auto& piece : lines[0].pieces)
        pieces.emplace_back(piece.x, piece.text);
    const std::vector<std::pair<int32_t, CString>> expected{
        {0, u"ab"}, {40, u"..."}, {100, u"c"}, {120, u"...."}, {200, u"d"}, {300, u"e"}, {400, u"f"}};
    EXPECT_EQ(pieces, expected);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{11054});
}

// The six characters of "plain " put the start at 120, and the five letters of "under" end at 220.
// The line lies at 36, 6 dots below the baseline at 30, and a second one follows 8 dots lower.
TEST_F(TextPlacement, UnderlinesRunUnderTheWordsBelowTheBaselineSingleOrDouble)
{
    struct Case {
        bool doubled;
        std::vector<int32_t> ys;
    } const cases[] = {{false, {36}}, {true, {36, 44}}};
    for (const Case& c : cases) {
        SetRuns({TextRun(u"plain ", R::kSetsFont), TextRun(u"under  ", R::kUnderlined), TextRun(u"x")});
        // Bit 1 of the record's flags asks for the double line; a fresh record with 0 gives a
        // single one.
        text_->underline.emplace().flags = c.doubled ? 1 : 0;
        const auto lines = Place();
        ASSERT_EQ(lines[0].underlines.size(), c.ys.size());
        for (size_t i = 0; i < c.ys.size(); ++i) {
            EXPECT_EQ(lines[0].underlines[i].x1, 120);
            EXPECT_EQ(lines[0].underlines[i].x2, 220) << "trailing blanks are not underlined";
            EXPECT_EQ(lines[0].underlines[i].y, c.ys[i]);
        }
    }
}

// The cell is 40 high, so a superscript goes up by 40 / 3 = 13 whole dots; the ascent is 30, so a
// subscript goes down by 10. The "x" between them is back at 0, so a shift covers its own run
// only.
TEST_F(TextPlacement, SuperscriptRisesAThirdOfTheCellAndSubscriptDropsAThirdOfTheAscent)
{
    SetRuns({TextRun(u"E=mc", R::kSetsFont), TextRun(u"2", R::kSuperscript), TextRun(u"x"), TextRun(u"i", R::kSubscript)});
    const auto pieces = Place()[0].pieces;
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].top, 0);
    EXPECT_EQ(pieces[1].top, -13);
    EXPECT_EQ(pieces[2].top, 0);
    EXPECT_EQ(pieces[3].top, 10);
}

// A line end made by wrapping counts like one typed by hand: the third line lies two cells down,
// at 80.
TEST_F(TextPlacement, AWrappedLineEndStartsANewLine)
{
    SetRuns({TextRun(u"one", R::kSetsFont | R::kHardLineEnd | R::kSoftLineEnd), TextRun(u"two", R::kHardLineEnd),
             TextRun(u"three")});
    const auto lines = Place();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].top, 80);
}

// Turned text: the escapement follows the turn and lines advance across it.
TEST_F(TextPlacement, TurnedTextIsDrawnFromItsTurnedCorner)
{
    SetRuns({TextRun(u"ab", R::kSetsFont | R::kHardLineEnd), TextRun(u"cd")});
    struct Case {
        // The device angle runs against the turn: each quarter turn takes 90 degrees off a full
        // circle, so turn 1 is 270 and turn 3 is 90.
        int rotation;
        double escapement;  // degrees on the device
    } const cases[] = {{0, 0}, {1, 270}, {2, 180}, {3, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        text_->rotation = c.rotation;
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawTextLinesHorizontal(dc, Doc(), *text_, false, 0, 0, CRect(100, 100, 400, 400), 0, 4);
        // Holds pointers into the surface's own list of calls, so the surface has to live until
        // the checks below are done.
        std::vector<const platform::DrawCall*> texts;
        for (const auto& call : surface->Calls())
            if (call.kind == platform::DrawKind::Text)
                texts.push_back(&call);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_NEAR(texts[0]->font.escapement, c.escapement, 0.01);
        const double dx = texts[1]->origin.x - texts[0]->origin.x;
        const double dy = texts[1]->origin.y - texts[0]->origin.y;
        // The second line lies one line further "down" the turned text.
        switch (c.rotation) {
        case 0: EXPECT_GT(dy, 0); EXPECT_NEAR(dx, 0, 0.5); break;
        case 1: EXPECT_LT(dx, 0); EXPECT_NEAR(dy, 0, 0.5); break;
        case 2: EXPECT_LT(dy, 0); EXPECT_NEAR(dx, 0, 0.5); break;
        case 3: EXPECT_GT(dx, 0); EXPECT_NEAR(dy, 0, 0.5); break;
        }
    }
}

}  // namespace

#include "model/ComputeTextObjectExtent.h"
#include "model/Dictionary_record.h"

namespace {

// The barcode's size does not come from its 20 characters in the font: it is 910 by 47 dots, with
// the sides swapped at the odd turns. The second half measures a text without runs: mode 0 leaves
// the old height alone, and mode 1 sets it to 0.
TEST_F(TextPlacement, MeasurementGivesIntelligentMailItsSizeAndClearsOnlyInMode1)
{
    SetRuns({TextRun(u"00270123456200800001", R::kSetsFont)});
    text_->usps4State = 1;
    struct Case {
        int rotation;
        uint16_t width, height;
    } const cases[] = {{0, 910, 47}, {1, 47, 910}, {2, 910, 47}, {3, 47, 910}};
    for (const Case& c : cases) {
        text_->rotation = c.rotation;
        ComputeTextObjectExtent(Doc(), *text_, 0);
        EXPECT_EQ(text_->measuredWidth, c.width);
        EXPECT_EQ(text_->measuredHeight, c.height);
    }
    text_->usps4State = 0;
    text_->runs.RemoveAll();
    // A value other than 0, so that keeping it and clearing it can be told apart.
    text_->measuredHeight = 40;
    ComputeTextObjectExtent(Doc(), *text_, 0);
    EXPECT_EQ(text_->measuredHeight, 40);
    ComputeTextObjectExtent(Doc(), *text_, 1);
    EXPECT_EQ(text_->measuredHeight, 0);
}

// Measuring and placing have to agree. The longest line gives 6 * 20 = 120 dots of width, three
// cells give 120 of height, and the last placed line ends there too: 80 + 40.
TEST_F(TextPlacement, MeasuredLinesAreWherePlacementPutsThem)
{
    SetRuns({TextRun(u"abcdef", R::kSetsFont | R::kHardLineEnd), TextRun(u"ab", R::kHardLineEnd),
             TextRun(u"abcd")});
    ComputeTextObjectExtent(Doc(), *text_, 0);
    EXPECT_EQ(text_->measuredWidth, 120);
    EXPECT_EQ(text_->measuredHeight, 120);
    const auto lines = Place();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back().top + lines.back().height, text_->measuredHeight);
}

// A shorter text narrows the frame from the right; its left edge and height remain, as there is
// still one line.
TEST_F(TextPlacement, TheFrameFollowsEachNewMeasure)
{
    SetRuns({TextRun(u"abcdef", R::kSetsFont)});
    ComputeTextObjectExtent(Doc(), *text_, 0);
    // Copied, because the next measurement overwrites placedRect.
    const CRect wide(text_->placedRect);
    SetRuns({TextRun(u"ab", R::kSetsFont)});
    ComputeTextObjectExtent(Doc(), *text_, 0);
    const CRect narrow(text_->placedRect);
    EXPECT_LT(narrow.Width(), wide.Width());
    EXPECT_EQ(narrow.Height(), wide.Height());
    EXPECT_EQ(narrow.left, wide.left);
}

// The last character has no neighbour to keep its distance from, so it adds its own 20 dots and
// half of the 10 spare ones instead of a full cell: 90 + 20 + 5 = 115.
TEST_F(TextPlacement, AFixedPitchSetsTheCharactersAPitchApartAndTheLastOneCentredInItsCell)
{
    // 30-dot cells, characters 20 wide: 3 x 30 + 20 + (30 - 20) / 2.
    SetRuns({TextRun(u"abcd", R::kSetsFont)});
    text_->horizontalSpacingOn = 1;
    text_->horizontalSpacing = value_unit::Resolved(30000, UnitInch);
    ComputeTextObjectExtent(Doc(), *text_, 0);
    EXPECT_EQ(text_->measuredWidth, 115);

    // Measuring has just set this to 115, which would leave no room to align in. Back at 300, the
    // line must start 115 dots before the right edge.
    text_->measuredWidth = 300;
    text_->alignment = 1;
    const auto lines = Place();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pieces.front().x, 300 - 115);
    // The piece carries the pitch in thousandths of a dot, while the drawn advances below are
    // whole dots.
    EXPECT_EQ(lines[0].pieces.front().pitch, 30000);

    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    DrawTextLinesHorizontal(dc, Doc(), *text_, false, 0, 0, RECT{0, 0, 300, 40}, 4, 4);
    const platform::DrawCall* drawn = nullptr;
    for (const auto& call : surface->Calls())
        if (call.kind == platform::DrawKind::Text)
            drawn = &call;
    ASSERT_NE(drawn, nullptr);
    // When drawn, the last character advances by a full cell as well; the shorter end matters only
    // for the measured width.
    EXPECT_EQ(drawn->advances, (std::vector<double>{30, 30, 30, 30}));
}

// The space before applies to the first paragraph too, so the first line starts at 10. The wrapped
// line follows without paragraph space at 50, and the next paragraph starts at 50 + 40 + 5 + 10 =
// 105. With a custom spacing of 60 dots the same steps give 10, 70 and 70 + 60 + 5 + 10 = 145.
TEST_F(TextPlacement, ParagraphSpacingAndACustomLineSpacingMoveTheLinesAsTheyAreMeasured)
{
    // Paragraph "ab" wrapped onto "cd", then paragraph "ef"; cells 40 high.
    SetRuns({TextRun(u"ab", R::kSetsFont | R::kHardLineEnd | R::kSoftLineEnd), TextRun(u"cd", R::kHardLineEnd),
             TextRun(u"ef", R::kHardLineEnd)});
    text_->spaceBefore = value_unit::Resolved(10000, UnitInch);
    text_->spaceAfter = value_unit::Resolved(5000, UnitInch);
    struct Case {
        bool custom;
        int32_t spacing;  // internal units
        std::vector<int32_t> tops;
        uint16_t height;
    } const cases[] = {
        {false, 0, {10, 50, 105}, 10 + 40 + 40 + 5 + 10 + 40 + 5},
        {true, 60000, {10, 70, 145}, 10 + 60 + 60 + 5 + 10 + 60 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        text_->customLineSpacingOn = c.custom ? 1 : 0;
        text_->lineSpacing = value_unit::Resolved(c.spacing, UnitInch);
        ComputeTextObjectExtent(Doc(), *text_, 0);
        EXPECT_EQ(text_->measuredHeight, c.height);
        // Counts the lines, wrapped ones included, not the two paragraphs.
        EXPECT_EQ(text_->measureCount, 3);
        const auto lines = Place();
        ASSERT_EQ(lines.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(lines[i].top, c.tops[i]) << i;
    }
}

// The mode decides which lines at the end count towards the height, at 40 dots each. The lines
// themselves stay in the text, so the same runs can be measured in all three modes in turn.
TEST_F(TextPlacement, MeasuringForADataRunStopsAfterTheLastLineWithTextAndTabsWidenTheLine)
{
    // A trailing empty line and one of a single blank: mode 0 counts them,
    // mode 2 drops both, mode 1 only the empty one.
    SetRuns({TextRun(u"ab", R::kSetsFont | R::kHardLineEnd), TextRun(u" ", R::kHardLineEnd),
             TextRun(u"", R::kHardLineEnd)});
    const std::pair<int, uint16_t> heights[] = {{0, 120}, {1, 80}, {2, 40}};
    for (const auto& [mode, height] : heights) {
        ComputeTextObjectExtent(Doc(), *text_, mode);
        EXPECT_EQ(text_->measuredHeight, height) << mode;
    }

    // Tabs every 100 dots: "ab" then a tab to 100, then "cd".
    SetRuns({TextRun(u"ab", R::kSetsFont | R::kTabBefore), TextRun(u"cd")});
    tab_record& tabs = text_->tabs.emplace();
    // Mode 1 takes stops at every interval, so no stop list is needed. "cd" starts at 100 and ends
    // at 140, which becomes the width.
    tabs.mode = 1;
    tabs.interval = value_unit::Resolved(100000, UnitInch);
    ComputeTextObjectExtent(Doc(), *text_, 0);
    EXPECT_EQ(text_->measuredWidth, 140);
}

// For such a font the advances come from the face used on the screen, not from the font's own
// metrics, so four letters "i" no longer get 20 dots each. Alignment 5 returns to the measured
// widths, although the font is still printer resident.
TEST_F(TextPlacement, APrinterResidentFontsRunIsDrawnAsOneStringAtTheScreenFacesWidths)
{
    SetRuns({TextRun(u"iiii", R::kSetsFont)});
    // Returns a copy of the first text call's advances, since the surface is gone when the lambda
    // ends. An empty list means that no text was drawn.
    const auto advancesDrawn = [this] {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawTextLinesHorizontal(dc, Doc(), *text_, false, 0, 0, RECT{0, 0, 300, 40}, 4, 4);
        for (const auto& call : surface->Calls())
            if (call.kind == platform::DrawKind::Text)
                return call.advances;
        return std::vector<double>{};
    };
    const std::vector<double> measured{20, 20, 20, 20};
    EXPECT_EQ(advancesDrawn(), measured);

    Dictionary_record name;
    name.flags = Dictionary_record::kPrinterResident;
    font_record& record = *Doc().FontTable.fontSlots[1];
    record.flags |= kFontPortrait;
    // The font record now points to a local variable, so the pointer has to be taken out again at
    // the end of the test, before the variable goes.
    record.variants[VariantPortrait].nameRecord = &name;
    EXPECT_TRUE(IsPrinterResidentFont(Doc(), 1));
    const std::vector<double> drawn = advancesDrawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_NE(drawn, measured);
    text_->alignment = 5;
    EXPECT_EQ(advancesDrawn(), measured) << "justified text goes character by character";
    record.variants[VariantPortrait].nameRecord = nullptr;
}

// Turning the view is not the same as vertical text: a turned view keeps each line as one string
// and lays the lines side by side from the right, while direction 1 draws every character by
// itself.
TEST_F(TextPlacement, AQuarterTurnedViewTurnsHorizontalLinesAndStacksVerticalTextInItsRunFonts)
{
    SetRuns({TextRun(u"ab", R::kSetsFont | R::kHardLineEnd), TextRun(u"cd")});
    // Set by hand, as nothing is measured here and DrawFrame needs a place for the text.
    text_->placedRect = {100, 200, 400, 280};
    const auto textsDrawn = [this](const DesignPlacement* placement) {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        text_->DrawFrame(dc, Doc(), placement);
        // Copies of the calls, not pointers: the surface that recorded them ends with this lambda.
        std::vector<platform::DrawCall> texts;
        for (const auto& call : surface->Calls())
            if (call.kind == platform::DrawKind::Text)
                texts.push_back(call);
        return texts;
    };
    Doc().DesignPageSize = {2550, 3300};
    DesignPlacement turned;
    turned.rotation = 1;
    auto texts = textsDrawn(&turned);
    ASSERT_EQ(texts.size(), 2u) << "whole lines, not stacked characters";
    EXPECT_EQ(texts[0].text, u"ab");
    EXPECT_EQ(texts[0].origin.y, texts[1].origin.y) << "the lines lie side by side";
    EXPECT_GT(texts[0].origin.x, texts[1].origin.x) << "the first line is to the right";

    // Vertical text: one character below the other, a 40-dot cell apart.
    text_->direction = 1;
    texts = textsDrawn(nullptr);
    // The order is a, b, c, d: "b" lies 40 below "a", and "c" begins a second column 40 to the
    // right at the height of "a".
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].origin.y - texts[0].origin.y, 40);
    EXPECT_EQ(texts[2].origin.x - texts[0].origin.x, 40);
    EXPECT_EQ(texts[2].origin.y, texts[0].origin.y);
}

// "abc def" is 140 dots wide and the column 100, so it breaks into two lines and takes the
// column's width. The text without a column just takes its own 40 dots.
TEST_F(TextPlacement, RemeasuringAfterLoadingWrapsColumnTextsAtTheirColumnAndKeepsTheDocumentUnmodified)
{
    SetRuns({TextRun(u"abc def", R::kSetsFont)});
    text_column_record& columns = text_->columns.emplace();
    columns.widths.Add(value_unit::Resolved(100000, UnitInch));
    text_->columnWidthOn = 1;
    CFormText* plain = Doc().AddNewText(0);
    plain->runs.Add(TextRun(u"ab", R::kSetsFont));
    // Building the texts may have marked the document as changed. Cleared here, so that a set flag
    // afterwards can only come from remeasuring.
    Doc().SetModifiedFlag(false);
    CDC dc(std::make_shared<platform::RecordingSurface>());
    RemeasureAllTextObjects(dc, Doc());
    EXPECT_EQ(text_->measuredWidth, 100);
    EXPECT_EQ(text_->measuredHeight, 80) << "two lines of 40";
    EXPECT_EQ(plain->measuredWidth, 40);
    EXPECT_FALSE(Doc().IsModified());
}

// A column keeping its blanks wraps "ab cd ef" after "cd": the blank it broke
// at stays at the end of the first line, past the column, so each line is
// aligned on its words alone.
TEST_F(TextPlacement, AWrappedColumnsLinesAlignOnTheirWords)
{
    // The second line has 100 - 40 = 60 dots to spare: none of it before "ef", half or all. The
    // first line's words fill the 100 dots exactly, so it starts at 0 each time; counting its last
    // blank would make it 120.
    struct Case {
        int alignment;
        int32_t secondStart;  // of "ef" (40 dots) in the 100-dot column
    } const cases[] = {{0, 0}, {2, 30}, {1, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        // Wrapping splits the run, so each case has to begin again with the single unwrapped one.
        SetRuns({TextRun(u"ab cd ef", R::kSetsFont)});
        text_column_record& columns = text_->columns.emplace();
        columns.flags = text_column_record::kNewRecord;
        columns.widths.Add(value_unit::Resolved(100000, UnitInch));
        text_->columnWidthOn = 1;
        text_->alignment = c.alignment;
        // This does the wrapping; Place only lays out the runs it leaves behind.
        ApplyTextTabStops(Doc(), *text_, false);
        const auto lines = Place();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].pieces.front().x, 0);
        EXPECT_EQ(lines[0].pieces.front().text, u"ab cd ");
        EXPECT_EQ(lines[1].pieces.front().x, c.secondStart);
        EXPECT_EQ(lines[1].pieces.front().text, u"ef");
    }
}

// White is replaced on the screen only, and the slot's tint decides how: tinted white answers to
// the magenta switch and untinted white to the cyan one, even with both on. While printing, both
// switches are ignored.
TEST_F(TextPlacement, WhiteTextShowsMagentaOrCyanOnScreenAndWhiteOnPaper)
{
    AddDefaultDocColors(Doc());
    const int tintedWhite = CreateDocColorSlot(Doc(), RGB(255, 255, 255), 40, false);
    const int plainWhite = CreateDocColorSlot(Doc(), RGB(255, 255, 255), 0, false);
    ASSERT_GE(tintedWhite, 0);
    ASSERT_GE(plainWhite, 0);
    auto& prefs = GetWorkspace()->m_Preferences;
    // The loop overwrites two option words of the workspace's preferences, which are shared, so
    // the whole record is put back at the end.
    const Preferences_record saved = prefs;
    struct Case {
        const char* name;
        int slot;
        bool magenta, cyan, printing;
        COLORREF shown;
    } const cases[] = {
        {"tinted with the magenta switch", tintedWhite, true, false, false, RGB(255, 0, 255)},
        {"untinted with both switches", plainWhite, true, true, false, RGB(0, 255, 255)},
        {"no switch", tintedWhite, false, false, false, RGB(255, 255, 255)},
        {"printing", tintedWhite, true, true, true, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        R run = TextRun(u"ab", R::kSetsFont | R::kSetsColour);
        run.colour = static_cast<uint32_t>(c.slot);
        SetRuns({run});
        // The whole word is assigned, so a switch from the case before, or any other option in it,
        // cannot affect this one.
        prefs.OptionWords[2] = c.magenta ? Preferences_record::kShowFifthColourMagenta : 0;
        prefs.OptionWords[3] = c.cyan ? 1u << 21 : 0;
        Doc().Printing = c.printing ? 1 : 0;
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawTextLinesHorizontal(dc, Doc(), *text_, true, 0, 0, RECT{0, 0, 300, 40}, 4, 4);
        // Starts as black, which no case expects, so a pass that draws no text fails too.
        COLORREF colour = 0;
        for (const auto& call : surface->Calls())
            if (call.kind == platform::DrawKind::Text)
                colour = call.textColour;
        EXPECT_EQ(colour, c.shown);
    }
    prefs = saved;
    Doc().Printing = 0;
}

// The characters before the point decide: "1234" takes 80 dots and "12" takes 40, so the shorter
// line moves right by 40 and both points lie at 80.
TEST_F(TextPlacement, LinesAlignedOnACharacterPutTheirCharactersInOneColumn)
{
    SetRuns({TextRun(u"12.5", R::kSetsFont | R::kHardLineEnd), TextRun(u"1234.25", R::kHardLineEnd),
             TextRun(u"7", R::kHardLineEnd)});
    text_->alignment = 8;
    text_->alignmentChar = '.';
    const auto lines = Place();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].pieces.front().x, 40) << "its point under the longer line's";
    EXPECT_EQ(lines[1].pieces.front().x, 0);
    EXPECT_EQ(lines[2].pieces.front().x, 0) << "a line without the character starts at the left";
}

// The record's colour counts only when its flags say so. With flags at 0 the line is black like
// the text; with 2 it takes the red slot.
TEST_F(TextPlacement, AnUnderlineTakesItsRecordsColourWhenTheRecordGivesOne)
{
    AddDefaultDocColors(Doc());
    const int red = CreateDocColorSlot(Doc(), RGB(255, 0, 0), 0, false);
    ASSERT_GE(red, 0);
    SetRuns({TextRun(u"under", R::kSetsFont | R::kUnderlined)});
    underline_record& underline = text_->underline.emplace();
    // Gathers the pen colours of everything drawn that is not text. As each result is compared
    // with a list of one, this also checks that a single line is drawn.
    const auto lineColours = [this] {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawTextLinesHorizontal(dc, Doc(), *text_, true, 0, 0, RECT{0, 0, 300, 40}, 4, 4);
        std::vector<COLORREF> colours;
        for (const auto& call : surface->Calls())
            if (call.kind != platform::DrawKind::Text)
                colours.push_back(call.pen.colour);
        return colours;
    };
    EXPECT_EQ(lineColours(), std::vector<COLORREF>{RGB(0, 0, 0)}) << "the text's colour";
    underline.flags = 2;
    underline.colour = static_cast<uint32_t>(red);
    EXPECT_EQ(lineColours(), std::vector<COLORREF>{RGB(255, 0, 0)});
}

// The weight is a code in the top four bits of the font's flags: 3 gives light, 4 and 9 normal, 10
// bold. Italic comes separately from the style field, where 1 switches it on.
TEST_F(TextPlacement, ARunsFontTakesItsWeightAndItalicFromTheFontRecord)
{
    SetRuns({TextRun(u"ab", R::kSetsFont)});
    font_record& record = *Doc().FontTable.fontSlots[1];
    struct Case {
        uint32_t weightCode;
        uint16_t style;
        int weight;
        bool italic;
    } const cases[] = {{3, 0, FW_LIGHT, false}, {4, 1, FW_NORMAL, true}, {9, 0, FW_NORMAL, false}, {10, 0, FW_BOLD, false}};
    for (const Case& c : cases) {
        // The mask keeps the lower 28 bits, which hold other properties of the font, and clears
        // the code of the case before.
        record.flags = (record.flags & 0x0FFFFFFFu) | (c.weightCode << 28);
        record.style = c.style;
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        DrawTextLinesHorizontal(dc, Doc(), *text_, false, 0, 0, RECT{0, 0, 300, 40}, 4, 4);
        for (const auto& call : surface->Calls())
            if (call.kind == platform::DrawKind::Text) {
                EXPECT_EQ(call.font.logFont.lfWeight, c.weight) << c.weightCode;
                EXPECT_EQ(call.font.logFont.lfItalic != 0, c.italic) << c.weightCode;
            }
    }
    record.flags &= 0x0FFFFFFFu;
    record.style = 0;
}

// The run sets no colour, so its text is black. For an inverted font it has to be drawn white on
// an opaque black ground, and the context must have its own text colour back afterwards.
TEST_F(TextPlacement, AnInvertedFontShowsBlackTextWhiteOnBlack)
{
    SetRuns({TextRun(u"ab", R::kSetsFont)});
    font_record& record = *Doc().FontTable.fontSlots[1];
    record.flags |= kFontInverted;
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    DrawTextLinesHorizontal(dc, Doc(), *text_, false, 0, 0, RECT{0, 0, 300, 40}, 4, 4);
    // The calls are already recorded, so the flag can be taken off before they are checked.
    record.flags &= ~kFontInverted;
    // Without this the loop would also pass when no text was drawn at all.
    bool drawn = false;
    for (const auto& call : surface->Calls())
        if (call.kind == platform::DrawKind::Text) {
            drawn = true;
            EXPECT_EQ(call.textColour, RGB(255, 255, 255));
            EXPECT_EQ(call.bkColour, RGB(0, 0, 0));
            EXPECT_EQ(call.bkMode, OPAQUE);
        }
    EXPECT_TRUE(drawn);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0)) << "the context is given back";
}

// Draws the same line with and without the mirror flag and compares the two pictures pixel by
// pixel, the coordinate along the reading direction reversed. A separate recording shows how the
// mirrored line reaches the page: as a flipped picture, not as text.
TEST_F(TextPlacement, AMirroredFontsLineIsThePlainLineFlippedAlongItsReadingDirectionAtEveryZoom)
{
    // These characters are not symmetrical, so a line that was not flipped would show up as
    // differing pixels.
    SetRuns({TextRun(u"Fg7", R::kSetsFont)});
    font_record& record = *Doc().FontTable.fontSlots[1];
    struct Case {
        int turns;
        int viewport;
        int window;
    };
    // The zoom is viewport over window: 2 and 1 doubles the drawing, 1 and 2 halves it.
    for (const Case& c : {Case{0, 1, 1}, Case{0, 2, 1}, Case{0, 1, 2}, Case{1, 2, 1}, Case{2, 2, 1}, Case{3, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "turns " << c.turns << ", zoom " << c.viewport << "/" << c.window);
        text_->rotation = static_cast<uint8_t>(c.turns);
        // Shared by the recording and the pixel surfaces, so both get exactly the same mapping and
        // the same rectangle.
        const auto draw = [&](std::shared_ptr<platform::DrawSurface> surface) {
            CDC dc(std::move(surface));
            // The mapping mode has to come first: window and viewport extents are ignored in the
            // default mode.
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(c.window, c.window);
            dc.SetViewportExt(c.viewport, c.viewport);
            DrawTextLinesHorizontal(dc, Doc(), *text_, false, 0, 0, RECT{100, 100, 400, 400}, 4, 4);
        };
        const auto pixelsOf = [&] {
            // Large enough for the doubled view, in which the rectangle from 100 to 400 reaches
            // from 200 to 800.
            auto pixels = std::make_shared<platform::PixelImage>(900, 900, RGB(255, 255, 255));
            draw(std::make_shared<platform::PainterSurface>(pixels, 300, 300));
            return pixels;
        };
        record.flags2 |= kFlags2Mirror;
        auto recording = std::make_shared<platform::RecordingSurface>();
        draw(recording);
        const auto mirrored = pixelsOf();
        // The recording and the mirrored picture are both finished by now; only the plain picture
        // is drawn without the flag.
        record.flags2 &= ~kFlags2Mirror;
        const auto plain = pixelsOf();

        const platform::DrawCall* blit = nullptr;
        for (const auto& call : recording->Calls()) {
            EXPECT_NE(call.kind, platform::DrawKind::Text) << "no text straight onto the page";
            if (call.kind == platform::DrawKind::Blit)
                blit = &call;
        }
        ASSERT_NE(blit, nullptr);
        // Combining with AND leaves the page as it is under the white parts of the picture, so
        // only the glyphs darken it.
        EXPECT_EQ(blit->rop3, SRCAND);
        // Even turns read along x and odd turns along y, and only the axis of reading is flipped.
        EXPECT_EQ(blit->mirrorX, c.turns % 2 == 0);
        EXPECT_EQ(blit->mirrorY, c.turns % 2 == 1);
        const CRect area = blit->rect;
        EXPECT_EQ(area.Width(), blit->source->Width()) << "drawn at the view's scale, not stretched";
        EXPECT_EQ(area.Height(), blit->source->Height());
        // Glyph edges can be grey, so a pixel counts as dark below half brightness.
        const auto dark = [](const platform::PixelImage& image, int x, int y) {
            return GetRValue(image.Pixel(x, y)) < 128;
        };
        int darkPixels = 0;
        int differing = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                // Mirrors the pixel within the area, whose right edge is not part of it. From 10
                // to 20, pixel 10 maps to 10 + 20 - 1 - 10 = 19 and 19 back to 10.
                const int fx = c.turns % 2 == 0 ? area.left + area.right - 1 - x : x;
                const int fy = c.turns % 2 == 1 ? area.top + area.bottom - 1 - y : y;
                darkPixels += dark(*plain, x, y) ? 1 : 0;
                differing += dark(*mirrored, fx, fy) != dark(*plain, x, y) ? 1 : 0;
            }
        // Two empty pictures would also match each other, so some ink is required before the zero
        // difference below means anything.
        EXPECT_GT(darkPixels, 10);
        EXPECT_EQ(differing, 0);
    }
    text_->rotation = 0;
}

}  // namespace
