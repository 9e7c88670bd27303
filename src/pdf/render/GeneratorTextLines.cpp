// One measured line of a horizontal text drawn in pieces: characters are
// collected until the font, colour, underline, tab, column, raised or
// lowered state changes, or (justified lines) a space is met.
#include <algorithm>

#include "model/MeasurementValues.h"
#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "model/FontMetrics.h"
#include "model/FontTableBits.h"
#include "model/font_record.h"
#include "model/CFormText.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/GeneratorTextLayout.h"
#include "richtext/FontIndexChecks.h"
#include "units/Length.h"

namespace {

// The limit holds for all the ways a piece grows here: plain steps, stretches, single characters
// and the joined dot leader. A piece that has reached it is flushed before another character is
// added.
constexpr size_t kMostPieceCharacters = 1023;
constexpr int32_t kLibraryAlignInsetDots = 4;

// An empty slot falls back to slot 0, and 0 comes back when that is empty too. The number indexes
// the table unchecked, so it must already be a valid slot.
int LineFontResolution(const OrvexDoc_struct& doc, int number)
{
    const font_record* record = doc.FontTable.fontSlots[static_cast<size_t>(number)];
    if (record == nullptr)
        record = doc.FontTable.fontSlots[0];
    return record != nullptr ? record->resolution : 0;
}

// Dots along the line from its left edge to a position.
int32_t LineDotsAlong(const TextPoint& left, const TextPoint& at, int rotation)
{
    // The line runs right, down, left or up the page for 0, 1, 2 and 3, so each case subtracts in
    // the order that makes a position further along the line positive.
    switch (rotation & 3) {
    case 1: return Length::FromMilliDots(at.y - left.y).WholeDots();
    case 2: return Length::FromMilliDots(left.x - at.x).WholeDots();
    case 3: return Length::FromMilliDots(left.y - at.y).WholeDots();
    default: return Length::FromMilliDots(at.x - left.x).WholeDots();
    }
}

// The reverse of LineDotsAlong: the coordinate along the line is set from the left edge, while the
// one across it is kept from `at`, so a baseline moved by a font change survives a jump along the
// line.
TextPoint LinePointAlong(const TextPoint& left, const TextPoint& at, int32_t dots, int rotation)
{
    TextPoint moved = at;
    switch (rotation & 3) {
    case 1: moved.y = left.y + Length::FromDots(dots).MilliDots(); break;
    case 2: moved.x = left.x - Length::FromDots(dots).MilliDots(); break;
    case 3: moved.y = left.y - Length::FromDots(dots).MilliDots(); break;
    default: moved.x = left.x + Length::FromDots(dots).MilliDots(); break;
    }
    return moved;
}

// How far the running position went back along the line while a
// right-to-left piece was collected.
int32_t TextLinesPieceLength(TextPoint start, TextPoint run, int rotation)
{
    // The signs are opposite to LineDotsAlong. Unrotated, a piece begun at 50000 whose running
    // position is now 20000 gives 30000.
    switch (rotation & 3) {
    case 1: return start.y - run.y;
    case 2: return run.x - start.x;
    case 3: return run.y - start.y;
    default: return start.x - run.x;
    }
}

// Where the stretch of plain characters from `step` ends: steps that only
// put a character on the line, underlined as the piece is, with their
// widths kept; at most `room` of them.
const TextStep* PlainStepsEnd(const TextStep* step, const TextStep* end, bool textUnderlines, bool underlinedPiece,
                              size_t room)
{
    // With no room left this returns `step` itself; the caller then takes the single-character
    // path, which flushes the full piece first.
    const TextStep* const last = step + std::min(static_cast<size_t>(end - step), room);
    // A negative width means that none was kept, so such a step is left to the single-character
    // path, which takes the width from the cursor.
    while (step != last && step->count == 0 && step->events == 0 && step->hasCharacter && step->hundredths >= 0 &&
           (step->underlining && textUnderlines) == underlinedPiece)
        ++step;
    return step;
}

}  // namespace

// A stretch of plain characters goes onto the piece at once, the running
// position moved by their widths together.
void CPDFGenerator::TakePlainSteps(const TextStep* from, const TextStep* to, TextBoxLayout& box, bool reversed,
                                   bool fixedPitch, int32_t pitch)
{
    const auto count = static_cast<size_t>(to - from);
    const size_t at = box.piece.size();
    box.piece.resize(at + count);
    char16_t* out = box.piece.data() + at;
    int32_t advance = 0;
    for (const TextStep* step = from; step != to; ++step) {
        *out++ = step->character;
        advance += step->hundredths;
    }
    // Widths are summed in hundredths of a dot and become thousandths by the factor 10: 2537 +
    // 1200 + 800 gives 45370. With a fixed pitch they are ignored and three characters move three
    // pitches.
    advance = fixedPitch ? pitch * static_cast<int32_t>(count) : advance * 10;
    box.characters += static_cast<int32_t>(count);
    // Only the running position moves; piecePosition stays at the start of the piece until it is
    // flushed.
    AdvanceTextPosition(box.run, reversed, advance, box.rotation);
}

// A character whose underline differs from the piece's starts a piece of
// its own; a justified line, drawn a word a piece, only takes the style on.
void CPDFGenerator::FollowCharacterUnderline(CFormText& text, TextBoxLayout& box, const text_cursor& cursor)
{
    // The cursor's flag counts only if the text also has an underline record, which is what makes
    // the dereferences below valid.
    const bool underlined = cursor.underlining && text.underline;
    if (underlined != (box.underlineStyle != 0) && !box.justifyLine) {
        // Flushed before the style changes, because the characters already collected must be drawn
        // with the old one.
        FlushLayoutPiece(text, box);
        box.underlineStyle = underlined ? FindOrAddUnderlineStyle(*text.underline) : 0;
    } else if (box.justifyLine && underlined && box.underlineStyle == 0) {
        box.underlineStyle = FindOrAddUnderlineStyle(*text.underline);
    }
}

// A stretch of one run's plain characters goes onto the piece as they would
// one by one: the underline they start, a full piece drawn first, and where
// the stretch passes a piece's most characters, its parts' widths measured
// again.
void CPDFGenerator::TakeTextStretch(CFormText& text, const TextStep& stretch, const std::u16string& characters,
                                    TextBoxLayout& box, text_cursor& cursor, bool reversed, bool fixedPitch,
                                    int32_t pitch)
{
    // The replay must come first, since the underline check reads the cursor and may flush what
    // was collected before this stretch.
    ReplayTextStep(stretch, cursor);
    FollowCharacterUnderline(text, box, cursor);
    const auto count = static_cast<size_t>(stretch.count);
    const char16_t* from = characters.data() + stretch.first;
    const char16_t* const end = from + count;
    while (from != end) {
        // Flushing a full piece here leaves room for at least one character, so every turn makes
        // progress. A stretch of 2000 characters met with 1000 in the piece is taken as 23, 1023
        // and 954.
        if (box.piece.size() >= kMostPieceCharacters)
            FlushLayoutPiece(text, box);
        const size_t taken = std::min(static_cast<size_t>(end - from), kMostPieceCharacters - box.piece.size());
        int32_t hundredths = stretch.hundredths;
        // The kept width covers the whole stretch, so it is of use only when all of it fits. A
        // part is measured character by character, each one truncated by itself as on the
        // single-character path.
        if (taken != count) {
            const int resolution = LineFontResolution(*doc_, cursor.fontNumber);
            hundredths = 0;
            for (const char16_t* c = from; c != from + taken; ++c) {
                // The width is looked up through the cursor, so each character is put there first.
                cursor.character = *c;
                hundredths += ToDots300Truncated(CursorCharWidth(*doc_, cursor) * 100, resolution);
            }
        }
        box.piece.append(from, taken);
        box.characters += static_cast<int32_t>(taken);
        AdvanceTextPosition(box.run, reversed, fixedPitch ? pitch * static_cast<int32_t>(taken) : hundredths * 10,
                            box.rotation);
        from += taken;
    }
    // Leaves the cursor on the last character, whichever way the widths were found. The stretch
    // must not be empty, which the caller's check of the count ensures.
    cursor.character = *(end - 1);
}

// Right-to-left text collects a piece while the running position goes back
// along the line; the piece is drawn so that it ends where it began, and the
// next one ends where this one starts.
void CPDFGenerator::FlushLayoutPiece(CFormText& text, TextBoxLayout& box, int align, int32_t alignWidth)
{
    // An empty piece changes nothing: a position shifted for a raised run or a tab stays in force,
    // and piecesOnLine does not count it.
    if (box.piece.empty())
        return;
    const bool reversed = text.rightToLeft != 0;
    // A copy, so that the shift for right-to-left text moves the drawing and not the stored
    // position.
    TextPoint at = box.piecePosition;
    // A piece the library aligns over the column keeps its left edge.
    if (reversed && align == 0) {
        const TextPoint back = RotateOffset(TextLinesPieceLength(box.piecePosition, box.run, box.rotation), box.rotation);
        at.x += back.x;
        at.y += back.y;
    }
    TextPieceRequest request;
    request.x = at.x;
    request.y = at.y;
    request.originX = box.originX;
    request.originY = box.originY;
    // Zero stands for proportional text, both in the test below and in DrawPieceText.
    request.fixedPitch = HasFixedPitch(text) ? ResolveValueUnit(*doc_, text.horizontalSpacing) : 0;
    request.alignWidth = alignWidth;
    request.align = align;
    request.fitPercent = box.fitPercent;
    request.fontNumber = box.fontNumber;
    request.underlineStyle = box.underlineStyle;
    request.fontMode = box.fontMode;
    request.colour = box.colour;
    request.separationTint = box.separationTint;
    request.separationValue = box.separationValue;
    request.text = &text;
    request.dataBox = box.settings.dataBox;
    request.fitToBox = box.settings.fitToBox;
    request.endsLine = box.pieceEndsLine;
    const int32_t width = DrawTextPiece(request, box.piece);
    // A negative width does not count as drawing; a width of zero does.
    box.drewOnLine = box.drewOnLine || width >= 0;
    ++box.piecesOnLine;
    // Unrotated proportional text goes on from the width really drawn, so neighbouring pieces meet
    // without a gap: 120 dots add 120000. Taking y from the running position ends a raised or
    // lowered shift. The other cases fall back to the measured running position.
    if (!reversed && box.rotation == 0 && request.fixedPitch == 0 && width >= 1) {
        box.piecePosition.x += Length::FromDots(width).MilliDots();
        box.piecePosition.y = box.run.y;
    } else {
        box.piecePosition = box.run;
    }
    box.piece.clear();
}

// Each turn of the loop takes a measured stretch, a group of plain steps or one single step, until
// a line or text end returns. Font, colour, shift and tab events are handled before the step's
// character, column breaks and line ends after it; this order decides which piece the character
// joins.
void CPDFGenerator::DrawHorizontalLineRuns(CFormText& text, TextBoxLayout& box, text_cursor& cursor,
                                           const TextLineMeasure& line, const MeasuredTextLines::Line* measured)
{
    // A line its measure kept is drawn from the steps the measure took.
    const TextStep* step = nullptr;
    // Without kept steps both pointers stay null and compare equal, so every character is read
    // live through Get_text_char.
    const TextStep* stepsEnd = nullptr;
    if (measured != nullptr && measured->stepCount > 0) {
        step = box.measuredLines.steps.data() + measured->firstStep;
        stepsEnd = step + measured->stepCount;
    }
    // These fields belong to one line and are reset here, while font, colour and underline carry
    // over from the line before.
    box.piecesOnLine = 0;
    box.drewOnLine = false;
    box.tabIndex = 0;
    box.columnBreakIndex = 0;
    box.offsetOnLine = false;
    const bool reversed = text.rightToLeft != 0;
    const bool fixedPitch = HasFixedPitch(text);
    const int32_t pitch = fixedPitch ? ResolveValueUnit(*doc_, text.horizontalSpacing) : 0;
    // The indent and the fit offset are joined into one move at the start of a paragraph; later
    // lines begin where the caller put them.
    if (box.paragraphStart) {
        int32_t along = box.indent;
        if (box.fitOffsetActive)
            along += FitBoxAlignmentOffset(text, box.alignment, cursor.naturalWidth, box.settings.fitWidth);
        if (along != 0) {
            AdvanceTextPosition(box.run, false, along, box.rotation);
            box.piecePosition = box.run;
            // Keeps this line from being aligned by the library at its end, which would start
            // again from lineLeft and lose the offset.
            box.offsetOnLine = true;
        }
    }
    // Stretches refer to their run by index, so the array must be the one the measure walked: the
    // start cursor's own runs if it has them, else those of its text.
    const OCArray<text_data_record>* stretchRuns = nullptr;
    if (step != nullptr)
        stretchRuns = measured->start.runs != nullptr ? measured->start.runs : &measured->start.text->runs;
    for (;;) {
        if (step != stepsEnd && step->count > 0) {
            TakeTextStretch(text, *step, (*stretchRuns)[step->run].text, box, cursor, reversed, fixedPitch, pitch);
            ++step;
            continue;
        }
        // A justified line skips this short cut, because its spaces have to be met one at a time
        // to be widened.
        if (step != stepsEnd && !box.justifyLine) {
            // The inner minimum keeps the unsigned subtraction from wrapping if the piece is ever
            // longer than the limit.
            const size_t room = kMostPieceCharacters - std::min(box.piece.size(), kMostPieceCharacters);
            const TextStep* const plainEnd =
                PlainStepsEnd(step, stepsEnd, static_cast<bool>(text.underline), box.underlineStyle != 0, room);
            if (plainEnd != step) {
                TakePlainSteps(step, plainEnd, box, reversed, fixedPitch, pitch);
                // The steps before the last carry no events, so replaying the last one is enough
                // to bring the cursor up to date.
                ReplayTextStep(*(plainEnd - 1), cursor);
                step = plainEnd;
                continue;
            }
        }
        // The -1 stays when the character is read live, and the width is then taken from the
        // cursor further down.
        int32_t stepHundredths = -1;
        uint32_t events = 0;
        if (step != stepsEnd) {
            stepHundredths = step->hundredths;
            events = ReplayTextStep(*step++, cursor);
        } else {
            events = Get_text_char(*doc_, cursor);
        }
        // The collected piece is drawn in the old font first. Both positions then move by the
        // difference of the ascents so that the baselines agree: going from an ascent of 40 to 30
        // moves the top 10 dots down, and 100 + 40 equals 110 + 30.
        if ((events & kTextFontChange) != 0) {
            FlushLayoutPiece(text, box);
            const int32_t oldAscent = Char_heights(*doc_, box.fontNumber).ascent;
            box.fontNumber = cursor.fontNumber;
            box.fontMode = FontNumberOrientation(doc_->FontTable, cursor.fontNumber);
            fontSlot_ = cursor.fontNumber;
            const int32_t across = Length::FromDots(oldAscent - Char_heights(*doc_, box.fontNumber).ascent).MilliDots();
            MoveTextPosition(box.run, across, box.rotation);
            MoveTextPosition(box.piecePosition, across, box.rotation);
        }
        // A colour event that brings the same colour does not break the piece.
        if ((events & kTextColourChange) != 0 && ColorDiffers(cursor.colour, box.colour)) {
            FlushLayoutPiece(text, box);
            box.colour = cursor.colour;
        }
        if ((events & (kTextLowered | kTextRaised)) != 0) {
            FlushLayoutPiece(text, box);
            // With an ascent of 42 a lowered run moves 42 / 6 = 7 dots down; with a height of 48 a
            // raised one moves (48 + 2) / 5 = 10 dots up. Lowered wins if both bits are set.
            const CharHeights heights = Char_heights(*doc_, box.fontNumber);
            // Down the page for a lowered run, up for a raised one; the next
            // piece only, since each piece returns to the running position.
            const int32_t shift = (events & kTextLowered) != 0
                                      ? Length::FromDots(heights.ascent / 6).MilliDots()
                                      : -Length::FromDots((heights.height + 2) / 5).MilliDots();
            MoveTextPosition(box.piecePosition, shift, box.rotation);
        }
        if ((events & kTextTabs) != 0) {
            FlushLayoutPiece(text, box);
            if (const tab_record* tabs = text.tabs.get()) {
                if (tabs->mode != 0) {
                    box.piecePosition.x += ResolveValueUnit(*doc_, tabs->interval) * cursor.tabCount;
                } else if (box.tabIndex < tabs->stops.GetSize()) {
                    // Stops count from the left edge of the line: a stop of 30000 with the edge at
                    // 10000 lies at 40000. If the text is already at 45000 nothing moves, as a tab
                    // never goes back.
                    const int32_t stop = ResolveValueUnit(*doc_, tabs->stops[box.tabIndex]) + box.lineLeft.x;
                    if (stop > box.piecePosition.x)
                        box.run.x = box.piecePosition.x = stop;
                }
            }
            // Counted even when the stop was already passed, so the next tab looks at the next
            // stop.
            ++box.tabIndex;
        }
        if (cursor.hasCharacter) {
            FollowCharacterUnderline(text, box, cursor);
            const int32_t hundredths =
                stepHundredths >= 0 ? stepHundredths
                                    : ToDots300Truncated(cursor.width * 100, LineFontResolution(*doc_, cursor.fontNumber));
            // The space ends the word and is not drawn; it only moves the position, by its own
            // width plus its share of the line's spare room.
            if (box.justifyLine && cursor.character == u' ') {
                FlushLayoutPiece(text, box);
                const int32_t spaceDots = fixedPitch ? Length::FromMilliDots(pitch).WholeDots() : hundredths / 100;
                // The warning gives the excess in percent, and the line is still drawn. A 12 dot
                // space with a factor of 2 allows 24; with 18 dots added it needs 30, so 30 * 100
                // / 24 - 100 reports 25.
                if (box.settings.maxSpaceFactor > 0) {
                    const int32_t allowed = spaceDots * box.settings.maxSpaceFactor;
                    const int32_t wanted = spaceDots + box.split.quotient;
                    if (allowed != 0 && allowed < wanted)
                        ReportWarning(*doc_, 8065, wanted * 100 / allowed - 100);
                }
                const int32_t advance = JustifiedSpaceAdvance(true, spaceDots, box.split);
                AdvanceTextPosition(box.run, reversed, Length::FromDots(advance).MilliDots(), box.rotation);
                // The next word starts at the measured position and not at the drawn end of the
                // last one, so differences in drawn width do not add up across the line.
                box.piecePosition = box.run;
            } else {
                if (box.piece.size() >= kMostPieceCharacters)
                    FlushLayoutPiece(text, box);
                box.piece += cursor.character;
                ++box.characters;
                AdvanceTextPosition(box.run, reversed, fixedPitch ? pitch : hundredths * 10, box.rotation);
            }
        }
        if ((events & kTextColumnBreak) != 0) {
            FlushLayoutPiece(text, box);
            // The end of the text so far, where a leader may begin; it is read before the running
            // position jumps.
            const int32_t from = LineDotsAlong(box.lineLeft, box.run, box.rotation);
            int32_t to = box.available;
            const int k = box.columnBreakIndex++;
            // One break sets the rest flush right: 1000 dots available, a line of 700 and a break
            // at 300 give 600, and the remaining 400 end at 1000. With two, breaks at 200 and 500
            // centre the middle part at (200 + 1000 - 500) / 2 = 350, and the last part is set
            // flush right.
            if (line.columnBreaks == 1)
                to = line.columnPositions[0] + box.available - cursor.lineWidth;
            else if (k == 0)
                to = (line.columnPositions[0] + box.available - line.columnPositions[1]) / 2;
            else if (k == 1)
                to = line.columnPositions[1] + box.available - cursor.lineWidth;
            DrawDotLeader(text, box, from, to);
            // Set again after the leader, which leaves the running position at its own start; the
            // text goes on at `to` whether or not a leader was drawn.
            box.run = LinePointAlong(box.lineLeft, box.run, to, box.rotation);
            box.piecePosition = box.run;
        }
        if ((events & (kTextLineEnd | kTextEnd)) != 0) {
            const bool boxTextLike = IsBoxText(text) ||
                                     (box.settings.dataBox && (box.settings.keepInBox || box.settings.fitToBox));
            // Holds for the flush below alone and is cleared right after it.
            box.pieceEndsLine = true;
            // No piece flushed yet means that the collected one is the whole line, which is the
            // condition for letting the library place it.
            if (box.piecesOnLine == 0 && box.rotation == 0 && !fixedPitch && !box.offsetOnLine &&
                (box.alignment == 1 || box.alignment == 2) && boxTextLike && box.columnWidth > 0) {
                // The library aligns the line's only piece over the column;
                // the blanks a wrapped line broke at hang past its end, so
                // they are not given to it.
                const bool wrapped = (events & kTextLineEnd) != 0 && (events & kTextContinues) != 0 &&
                                     (events & kTextContinuesToo) == 0;
                while (wrapped && !box.piece.empty() && box.piece.back() == u' ')
                    box.piece.pop_back();
                box.piecePosition.x = box.lineLeft.x - Length::FromDots(kLibraryAlignInsetDots).MilliDots();
                // The two numberings are crossed: alignment 1 becomes align 2, anchored at the
                // full column width, and alignment 2 becomes align 1, anchored at half of it.
                FlushLayoutPiece(text, box, box.alignment == 1 ? 2 : 1, box.columnWidth);
            } else {
                FlushLayoutPiece(text, box);
            }
            box.pieceEndsLine = false;
            // The steps leave the cursor where the measure's walk ended.
            if (measured != nullptr && step != nullptr)
                cursor = measured->end;
            // Done after the cursor is replaced by the measure's end, which would otherwise
            // overwrite this mark that the text is finished.
            if ((events & kTextEnd) != 0)
                cursor.text = nullptr;
            return;
        }
    }
}

// Fills the gap before a column break with copies of the leader text. The caller must have flushed
// its piece, because box.piece is overwritten, and must set the running position afterwards.
void CPDFGenerator::DrawDotLeader(CFormText& text, TextBoxLayout& box, int32_t fromDots, int32_t toDots)
{
    const dot_leader_record* leader = text.dotLeader.get();
    if (leader == nullptr || leader->leader.empty())
        return;
    const int font = (leader->flags & dot_leader_record::kValueApplies) != 0
                         ? ClampFontIndex(*doc_, static_cast<int16_t>(leader->value), false)
                         : box.fontNumber;
    const int32_t width = String_width(*doc_, leader->leader, font, false, false);
    if (width == 0)
        return;
    // The text before the break already reaches past the place where the next part starts; the
    // overlap in dots is reported and no leader is drawn.
    if (fromDots > toDots) {
        ReportError(*doc_, 8069, fromDots - toDots);
        return;
    }
    const DotLeaderSpan span = LeaderSpan(width, fromDots, toDots);
    if (span.copies == 0)
        return;
    box.run = LinePointAlong(box.lineLeft, box.run, span.start, box.rotation);
    box.piecePosition = box.run;
    CString joined;
    int32_t copies = 0;
    // Whole copies only, within the limit of one piece: a leader of 3 characters stops at 341
    // copies, which is 1023 characters.
    while (copies < span.copies && joined.size() + leader->leader.size() <= kMostPieceCharacters) {
        joined += leader->leader;
        ++copies;
    }
    // FlushLayoutPiece takes font, colour, underline and separation from the box, so they are lent
    // to the leader and put back for the text that follows.
    const int16_t savedFont = box.fontNumber;
    const int savedMode = box.fontMode;
    const uint32_t savedColour = box.colour;
    const int savedUnderline = box.underlineStyle;
    const int32_t savedTint = box.separationTint;
    const int32_t savedValue = box.separationValue;
    box.fontNumber = static_cast<int16_t>(font);
    box.fontMode = FontNumberOrientation(doc_->FontTable, font);
    if ((leader->flags & dot_leader_record::kColourApplies) != 0)
        box.colour = leader->colour;
    box.underlineStyle = 0;
    box.separationTint = box.separationValue = 0;
    box.piece = joined;
    FlushLayoutPiece(text, box);
    box.characters += static_cast<int32_t>(leader->leader.size()) * copies;
    box.fontNumber = savedFont;
    box.fontMode = savedMode;
    box.colour = savedColour;
    box.underlineStyle = savedUnderline;
    box.separationTint = savedTint;
    box.separationValue = savedValue;
}
