/*
 * Turns the shown runs of a text box into positioned pieces and underline spans. PlaceTextLines
 * splits the runs at their line ends and goes over each line twice: the first pass measures width,
 * cell height and baseline, which settle the line's offset and the widening of its blanks; the
 * second moves a pen x along the runs and emits the pieces. The current font carries over from run
 * to run and from line to line, so lines have to be taken in order. Tab stops count from the
 * line's start, so the offset is taken off the pen before a stop is looked up and added again
 * afterwards.
 */
#include "model/TextLinePlacement.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/MeasurementValues.h"
#include "model/NumberedMessages.h"
#include "model/TextConversion.h"
#include "model/FontMetrics.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"
#include "core/MilliDotsToDots.h"
#include "model/TextParagraphRecords.h"
#include "model/ApplyTextTabStops.h"
#include "core/DotLeaderSpan.h"
#include "model/ShownRuns.h"

namespace {

using R = text_data_record;

int RunTabCount(const R& run) { return TextRunTabCount(run); }

// A single tab after the run draws the text's leader up to the stop.
bool RunEndsAtLeaderTab(const CFormText& text, const R& run)
{
    // A counted tab move gets no leader, even when its count is one.
    return (run.flags & R::kTabBefore) && !(run.flags & R::kTabsBefore) && text.dotLeader
           && !text.dotLeader->leader.empty();
}

constexpr int kMaxLeadersPerLine = 2;
constexpr uint32_t kTooManyLeaders = 11054;

}  // namespace

int TextRunTabCount(const text_data_record& run)
{
    // The counted move is tested first and wins when both flags are set. Its count field starts at
    // bit 9, hence the shift.
    if (run.flags & R::kTabsBefore)
        return static_cast<int>((run.flags & R::kTabCountMask) >> 9);
    return (run.flags & R::kTabBefore) ? 1 : 0;
}

namespace {

// The next stop after x (dots from the line's start); x when there is none.
int32_t NextTabStop(const TextLayoutSettings& s, int32_t x)
{
    if (!s.hasTabs)
        return x;
    // A pen already on a stop moves to the next one: with an interval of 100, x = 250 gives 300
    // and x = 200 gives 300 too. An interval of zero or less leaves the pen alone and keeps the
    // division from failing.
    if (s.uniformTabs)
        return s.tabInterval > 0 ? (x / s.tabInterval + 1) * s.tabInterval : x;
    // The first stop beyond x is taken without looking further, so the table has to be in
    // ascending order.
    for (const int32_t stop : s.tabStops)
        if (stop > x)
            return stop;
    return x;
}

}  // namespace

int32_t TextTabStopAfter(const TextLayoutSettings& s, int32_t x, int count)
{
    for (int i = 0; i < count; ++i)
        x = NextTabStop(s, x);
    return x;
}

namespace {

int32_t TabStopAfter(const TextLayoutSettings& s, int32_t x, int count) { return TextTabStopAfter(s, x, count); }

// The leader repeated over whole copies of its width between the pen and
// the stop, on a grid from the line's start so leaders of lines align.
std::optional<PlacedTextPiece> LeaderPiece(CDravikDoc& doc, const dot_leader_record& leader, int runFont,
                                           int32_t fromDots, int32_t toDots, int32_t lineLeft, int32_t top)
{
    const int font = (leader.flags & dot_leader_record::kValueApplies) ? leader.value : runFont;
    const int32_t width = String_width(doc, leader.leader, font, false, false);
    // The span is worked out from the line's start, not the box's edge; lineLeft is added only
    // when the piece is placed. That keeps the grid the same for lines with different offsets.
    const DotLeaderSpan span = LeaderSpan(width, fromDots, toDots);
    // No whole copy fits between the pen and the stop, so nothing is drawn, though the caller
    // still moves the pen.
    if (span.copies <= 0)
        return std::nullopt;
    PlacedTextPiece piece;
    piece.x = lineLeft + span.start;
    piece.top = top;
    piece.width = span.end - span.start;
    piece.font = font;
    // A leader without a colour of its own is black.
    piece.colourSlot = (leader.flags & dot_leader_record::kColourApplies) ? static_cast<int>(leader.colour & 0xFF) : 0;
    for (int32_t i = 0; i < span.copies; ++i)
        piece.text += leader.leader;
    return piece;
}

struct LineRuns {
    int first = 0;
    int end = 0;           // one past the line-end run
    bool paragraphEnd = true;
};

// Cuts the runs into index ranges with an exclusive end. With five runs and line ends on runs 1
// and 3, the lines are [0,2), [2,4) and [4,5). Each line holds at least one run, which
// AlignedLengths relies on when it reads the last one.
std::vector<LineRuns> SplitLines(const OCArray<R>& runs)
{
    std::vector<LineRuns> lines;
    LineRuns line;
    for (int r = 0; r < runs.GetSize(); ++r) {
        if (runs[r].flags & R::kHardLineEnd) {
            line.end = r + 1;
            // A soft end or a break marker means the paragraph goes on in the next line, so no
            // paragraph spacing belongs between the two.
            line.paragraphEnd = !(runs[r].flags & (R::kSoftLineEnd | R::kBreakMarker));
            lines.push_back(line);
            line = LineRuns{r + 1, r + 1, true};
        }
    }
    // Runs after the last line end still form a line, and it counts as the end of a paragraph.
    if (line.first < runs.GetSize()) {
        line.end = runs.GetSize();
        lines.push_back(line);
    }
    return lines;
}

// With no font at all a line is 0.167 inch high, three quarters of it above
// the baseline.
constexpr uint16_t kNoFontHeight = 50;

CharHeights LineFontHeights(CDravikDoc& doc, int font)
{
    CharHeights h = Char_heights(doc, font);
    // Integer division makes the ascent 37 of the 50 dots.
    if (h.height == 0)
        h = {kNoFontHeight, static_cast<uint16_t>(kNoFontHeight * 3 / 4)};
    return h;
}

// A run's width in its font, or at the text's fixed pitch.
int32_t PlacedRunWidth(CDravikDoc& doc, std::u16string_view text, int font, int32_t pitch)
{
    if (pitch <= 0)
        return String_width(doc, text, font, false, false);
    // The last character's own width goes into the fixed pitch width, so the empty run must be
    // caught before back() is called.
    return text.empty() ? 0 : FixedPitchRunWidth(text, pitch, CharWidth(doc, text.back(), font, false));
}

// How much of each run of a line takes part in its width: all of it, but
// for the blanks a wrapped line broke at, which hang past its end.
std::vector<size_t> AlignedLengths(const OCArray<R>& runs, const LineRuns& line)
{
    std::vector<size_t> lengths;
    for (int r = line.first; r < line.end; ++r)
        lengths.push_back(runs[r].text.size());
    const R& last = runs[line.end - 1];
    // Only a wrapped line has hanging blanks; at a hard end or a break marker the blanks count in
    // full.
    if (!(last.flags & R::kSoftLineEnd) || (last.flags & R::kBreakMarker))
        return lengths;
    // Walks back from the line's end, since the hanging blanks may spread over several runs: "ab "
    // followed by a run of two blanks gives lengths 2 and 0. The walk stops at the first run
    // holding anything but blanks.
    for (int r = line.end - 1; r >= line.first; --r) {
        const size_t kept = runs[r].text.find_last_not_of(u' ');
        if (kept != CString::npos) {
            lengths[static_cast<size_t>(r - line.first)] = kept + 1;
            break;
        }
        // A tab before the blanks ends them.
        if (r > line.first && RunTabCount(runs[r - 1]) > 0) {
            lengths[static_cast<size_t>(r - line.first)] = 0;
            break;
        }
        lengths[static_cast<size_t>(r - line.first)] = 0;
    }
    return lengths;
}

int CountBlanksIn(std::u16string_view text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), u' '));
}

// A justified piece is cut at its blanks so that each blank can widen.
void AddJustifiedPieces(PlacedTextPiece piece, CDravikDoc& doc, int& blankIndex, int extraPerBlank, int moreBlanks,
                        int32_t& x, std::vector<PlacedTextPiece>& out)
{
    const CString text = piece.text;
    size_t start = 0;
    // Each part keeps its blank at its end, and the widening goes into the pen, not into the
    // part's width. With start equal to the text's length there is one more pass, which finds an
    // empty part, drops it and leaves the loop. blankIndex belongs to the caller, so the count
    // runs on across the runs of the line.
    while (start <= text.size()) {
        const size_t blank = text.find(u' ', start);
        const size_t stop = blank == CString::npos ? text.size() : blank + 1;
        PlacedTextPiece part = piece;
        part.text = text.substr(start, stop - start);
        part.x = x;
        part.width = PlacedRunWidth(doc, part.text, piece.font, piece.pitch);
        x += part.width;
        if (blank != CString::npos) {
            x += extraPerBlank + (blankIndex < moreBlanks ? 1 : 0);
            ++blankIndex;
        }
        if (!part.text.empty())
            out.push_back(part);
        if (blank == CString::npos)
            break;
        start = stop;
    }
}

constexpr int kCharacterAlignment = 8;

// For alignment on a character: each line's width up to the first
// occurrence of the character (-1 without one), from the line's start.
std::vector<int32_t> WidthsBeforeAlignmentChar(CDravikDoc& doc, const CFormText& text,
                                               const std::vector<LineRuns>& lines, const TextLayoutSettings& tabs,
                                               int32_t pitch)
{
    const CString converted = ToUNICODE(std::string(1, static_cast<char>(text.alignmentChar)));
    // A character that converts to nothing falls back to the full stop.
    const char16_t mark = converted.empty() ? u'.' : converted[0];
    const OCArray<text_data_record>& shown = ShownRuns(doc, text);
    std::vector<int32_t> widths;
    // Declared outside the loop over lines because a run that sets no font takes the last one set,
    // even on an earlier line.
    int font = 1;
    for (const LineRuns& line : lines) {
        int32_t x = 0;
        // Zero is a real width, for a line that begins with the character, so absence needs -1.
        int32_t found = -1;
        for (int r = line.first; r < line.end; ++r) {
            const R& run = shown[r];
            if (run.SetsFont())
                font = run.fontNumber;
            const size_t at = run.text.find(mark);
            if (found < 0 && at != CString::npos)
                found = x + PlacedRunWidth(doc, std::u16string_view(run.text).substr(0, at), font, pitch);
            x += PlacedRunWidth(doc, run.text, font, pitch);
            // A tab on the line's last run has nothing to move, so it is left out here, and the
            // measuring and placing passes do the same.
            if (r + 1 < line.end)
                x = TabStopAfter(tabs, x, RunTabCount(run));
        }
        widths.push_back(found);
    }
    return widths;
}

}  // namespace

int32_t TextBoxExtent(CDravikDoc& doc, const CFormText& text)
{
    if (text.columns && text.columns->widths.GetSize() > 0)
        return ResolveValueUnitDots(doc, text.columns->widths[0]);
    return text.measuredWidth;
}

std::vector<PlacedTextLine> PlaceTextLines(CDravikDoc& doc, const CFormText& text, int32_t extent)
{
    const TextLayoutSettings tabs = TextLayoutSettingsFor(doc, text);
    const bool doubleUnderline = text.underline && (text.underline->flags & 1) != 0;
    // The pitch stays in internal units and is turned into dots only after multiplying by a
    // character count, so rounding does not add up over a run. A negative spacing becomes 0, which
    // means natural widths.
    const int32_t pitch = text.horizontalSpacingOn ? std::max(ResolveValueUnit(doc, text.horizontalSpacing), 0) : 0;
    const int32_t before = ResolveValueUnitDots(doc, text.spaceBefore);
    const int32_t after = ResolveValueUnitDots(doc, text.spaceAfter);
    const bool fixedLines = text.customLineSpacingOn != 0;
    const int32_t lineSpacing = fixedLines ? ResolveValueUnitDots(doc, text.lineSpacing) : 0;
    // A negative line spacing stacks the lines upward from the box's foot.
    const bool upward = fixedLines && lineSpacing < 0;
    const OCArray<text_data_record>& shown = ShownRuns(doc, text);
    std::vector<PlacedTextLine> placed;
    int font = 1;
    int32_t top = 0;
    // The first line's foot is set on the box's foot, using the font of the first run. With a
    // measured height of 400, a font height of 50 and a spacing of -60, the tops are 350, then
    // 290, before any paragraph spacing.
    if (upward && !shown.IsEmpty()) {
        const text_data_record& first = shown[0];
        top = text.measuredHeight - LineFontHeights(doc, first.SetsFont() ? first.fontNumber : 1).height;
    }
    bool paragraphStart = true;
    const std::vector<LineRuns> lines = SplitLines(shown);
    // Lines aligned on a character put their characters one above the other.
    std::vector<int32_t> beforeChar;
    int32_t characterColumn = 0;
    if (text.alignment == kCharacterAlignment) {
        beforeChar = WidthsBeforeAlignmentChar(doc, text, lines, tabs, pitch);
        // The widest part before the character sets the column, and the -1 of lines without one
        // cannot lower it. Widths 30, 50 and -1 give column 50 and offsets 20, 0 and 0.
        for (const int32_t w : beforeChar)
            characterColumn = std::max(characterColumn, w);
    }
    for (size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const LineRuns& line = lines[lineIndex];
        PlacedTextLine out;
        // Applied once for each paragraph, the first included, and with its sign turned when lines
        // go upward.
        if (paragraphStart)
            top += upward ? -before : before;
        out.top = top;
        // Measure: widths (tabs included), tallest cell, deepest baseline, blanks.
        int lineFont = font;
        int32_t width = 0;
        int blanks = 0;
        bool hasLeaders = false;
        // Hanging blanks are left out of the width and of the blank count, so a right-aligned or
        // justified line ends at its last visible character.
        const std::vector<size_t> aligned = AlignedLengths(shown, line);
        // Measures with lineFont, a copy, so that the placing pass below starts from the same font
        // as this one did.
        for (int r = line.first; r < line.end; ++r) {
            const R& run = shown[r];
            if (run.SetsFont())
                lineFont = run.fontNumber;
            const CharHeights h = LineFontHeights(doc, lineFont);
            out.height = std::max<int32_t>(out.height, h.height);
            out.baseline = std::max<int32_t>(out.baseline, h.ascent);
            const std::u16string_view counted =
                std::u16string_view(run.text).substr(0, aligned[static_cast<size_t>(r - line.first)]);
            width += PlacedRunWidth(doc, counted, lineFont, pitch);
            blanks += CountBlanksIn(counted);
            if (r + 1 < line.end)
                width = TabStopAfter(tabs, width, RunTabCount(run));
            hasLeaders = hasLeaders || (RunEndsAtLeaderTab(text, run) && r + 1 < line.end);
        }
        out.width = width;
        // A line that ends its paragraph is not stretched. The test for blanks also guards the
        // division by their number below.
        const bool justify = text.alignment == 5 && !line.paragraphEnd && blanks > 0 && extent > width;
        // Leaders fill up to their stops, so their lines stay left-aligned.
        switch (hasLeaders ? 0 : text.alignment) {
        // A line wider than the extent gets a negative shift and begins left of the box.
        case 1: case 4: out.offset = extent - width; break;
        case 2: case 6: out.offset = (extent - width) / 2; break;
        case kCharacterAlignment:
            out.offset = beforeChar[lineIndex] >= 0 ? characterColumn - beforeChar[lineIndex] : 0;
            break;
        default: out.offset = 0; break;
        }
        const int32_t spare = justify ? extent - width : 0;
        // The remainder goes one dot at a time to the first blanks: 7 spare dots over 3 blanks
        // give 2 each and 1 left over, so they widen by 3, 2 and 2.
        const int extraPerBlank = justify ? spare / blanks : 0;
        const int moreBlanks = justify ? spare % blanks : 0;
        int blankIndex = 0;
        int leaders = 0;

        int32_t x = out.offset;
        for (int r = line.first; r < line.end; ++r) {
            const R& run = shown[r];
            if (run.SetsFont())
                font = run.fontNumber;
            const CharHeights h = LineFontHeights(doc, font);
            PlacedTextPiece piece;
            piece.font = font;
            piece.colourSlot = run.SetsColour() ? run.ColourSlot() : -1;
            piece.underlined = (run.flags & R::kUnderlined) != 0;
            // Lowers smaller fonts onto the common baseline: with ascents of 40 and 25 the
            // baseline is 40, and the second run starts 15 dots lower.
            piece.top = top + out.baseline - h.ascent;
            // The shift moves only the piece. The line's height and baseline were settled before
            // it, and underlines stay at the line's own baseline.
            if (run.flags & R::kSuperscript)
                piece.top -= h.height / 3;
            else if (run.flags & R::kSubscript)
                piece.top += h.ascent / 3;
            piece.text = run.text;
            piece.pitch = pitch;
            const int32_t start = x;
            if (justify) {
                AddJustifiedPieces(piece, doc, blankIndex, extraPerBlank, moreBlanks, x, out.pieces);
            } else {
                piece.x = x;
                piece.width = PlacedRunWidth(doc, run.text, font, pitch);
                x += piece.width;
                if (!piece.text.empty())
                    out.pieces.push_back(piece);
            }
            if (piece.underlined && !run.text.empty()) {
                // Trailing blanks are not underlined.
                const size_t last = run.text.find_last_not_of(u' ');
                const std::u16string_view blanks =
                    last == CString::npos ? std::u16string_view() : std::u16string_view(run.text).substr(last + 1);
                // Trailing blanks are measured the way the run was, by pitch or by font, so the
                // subtraction matches the pen. A run of blanks alone gives back its whole advance
                // and leaves a span of no length.
                const int32_t trail = last == CString::npos ? x - start
                                      : pitch > 0
                                          ? MilliDotsToDots(static_cast<int32_t>(blanks.size()) * pitch)
                                          : String_width(doc, blanks, font, false, false);
                const int32_t y = top + out.baseline + kUnderlineDistance;
                out.underlines.push_back({start, x - trail, y});
                if (doubleUnderline)
                    out.underlines.push_back({start, x - trail, y + kDoubleUnderlineGap});
            }
            if (r + 1 < line.end && RunTabCount(run) > 0) {
                // The pen can stay where it is when no further stop exists; a leader then has no
                // room.
                const int32_t stop = TabStopAfter(tabs, x - out.offset, RunTabCount(run));
                if (RunEndsAtLeaderTab(text, run)) {
                    if (leaders < kMaxLeadersPerLine) {
                        if (auto leader = LeaderPiece(doc, *text.dotLeader, font, x - out.offset, stop, out.offset,
                                                      piece.top))
                            out.pieces.push_back(std::move(*leader));
                    } else if (leaders == kMaxLeadersPerLine) {
                        ReportWarning(doc, kTooManyLeaders);
                    }
                    ++leaders;
                }
                x = out.offset + stop;
            }
        }
        // Fixed spacing replaces the measured height in the advance only; out.height still holds
        // the tallest cell. A negative spacing moves the next line up.
        if (fixedLines)
            top += lineSpacing;
        else
            top += out.height;
        if (line.paragraphEnd)
            top += upward ? -after : after;
        paragraphStart = line.paragraphEnd;
        placed.push_back(std::move(out));
    }
    return placed;
}
