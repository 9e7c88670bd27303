/*
 * Measures text by drawing characters from a cursor and summing their widths. MeasureTextObject
 * starts the cursor and calls MeasureTextLine until the cursor's text becomes null, each line
 * going on where the last one stopped, and gathers the lines into the size of the object. On the
 * way it can record steps and line results in a MeasuredTextLines, whose Find hands a line back
 * when the cursor stands at the same start. Sums stay finer than a dot until a line is complete,
 * so that rounding does not build up from character to character.
 */
#include "pdf/render/TextLineMeasure.h"

#include <algorithm>
#include <new>

#include "model/MeasurementValues.h"
#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "model/TextConversion.h"
#include "model/FontMetrics.h"
#include "model/font_record.h"
#include "model/CFormText.h"
#include "core/MilliDotsToDots.h"
#include "model/OrvexDoc_struct.h"
#include "richtext/FontIndexChecks.h"
#include "model/ShownRuns.h"
#include "workspace/RunMessageKeeper.h"
#include "units/Length.h"

namespace {

constexpr int32_t kJustifiedAlignment = 5;
constexpr int32_t kDecimalAlignment = 8;

// A number out of range or an empty slot falls back to slot 0; with that empty too the result is
// 0, which SumPlainCharacters scales like 300.
int MeasureFontResolution(const OrvexDoc_struct& doc, int number)
{
    const font_record* record = number >= 0 && number < kFontSlotCount ? doc.FontTable.fontSlots[number] : nullptr;
    if (record == nullptr)
        record = doc.FontTable.fontSlots[0];
    return record != nullptr ? record->resolution : 0;
}

// A proposal for a raised or lowered run replaces the line's metrics only
// when it is taller by more than 2 dots.
void ProposeLineHeight(TextLineMeasure& line, int32_t height, int32_t ascent)
{
    // The margin keeps small differences from moving the line: at a height of 50 a proposal of 52
    // is ignored and one of 53 taken. Height and ascent are replaced together, so that they
    // describe the same proposal.
    if (height > line.height + 2) {
        line.height = height;
        line.ascent = ascent;
    }
}

// The sums of one line; spaces in internal units, other characters in
// 1/100,000 dot.
struct LineSums {
    // A character 25 dots wide is 2500 hundredths. As a letter it adds 2,500,000 to nonSpace, as a
    // space 25,000 to natural, so nonSpace must be divided by 100 before the two are added.
    int64_t nonSpace = 0;
    int64_t natural = 0;
    int64_t justified = 0;
};

void MoveToTab(OrvexDoc_struct& doc, const CFormText& text, int tabCount, int tabIndex, LineSums& sums)
{
    const tab_record* tabs = text.tabs.get();
    if (tabs == nullptr)
        return;
    // With a mode set, tabs are plain distances: the interval times the tabs of this event is
    // added, wherever the line stands. The factor 100 brings internal units to the scale of
    // nonSpace.
    if (tabs->mode != 0) {
        sums.nonSpace += int64_t{ResolveValueUnit(doc, tabs->interval)} * tabCount * 100;
        return;
    }
    if (tabIndex >= tabs->stops.GetSize())
        return;
    const int64_t stop = int64_t{ResolveValueUnit(doc, tabs->stops[tabIndex])} * 100;
    // A listed stop is a position and not a distance, and it never pulls the line back: a stop
    // already passed leaves the sum as it is.
    if (stop > sums.nonSpace)
        sums.nonSpace = stop;
}

// A stretch's characters are fewer than a piece's most, so that their
// summed widths stay far inside 32 bits.
constexpr int32_t kMostStretchCharacters = 1000;

// Written field by field where it stays: a step built aside and copied over
// is read back wider than its parts were written, which stalls the copy.
TextStep& WriteTextStep(std::vector<TextStep>& steps, const text_cursor& cursor, uint32_t events)
{
    TextStep& step = steps.emplace_back();
    step.events = events;
    step.colour = cursor.colour;
    step.width = cursor.width;
    step.fontNumber = cursor.fontNumber;
    step.tabCount = static_cast<int16_t>(cursor.tabCount);
    step.character = cursor.character;
    step.hasCharacter = cursor.hasCharacter;
    step.underlining = cursor.underlining;
    return step;
}

// A stretch from the run's character at `index`: the run's state as the
// cursor holds it is every one of its characters'.
TextStep& OpenTextStretch(std::vector<TextStep>& steps, const text_cursor& cursor, int index, int32_t hundredths)
{
    // The characters are not copied: the run index, the first character and the count point into
    // the runs, so the step is of use only with the runs it was measured from. The reference
    // returned lasts until the vector grows again.
    TextStep& step = steps.emplace_back();
    step.colour = cursor.colour;
    step.hundredths = hundredths;
    step.run = cursor.runIndex;
    step.first = index;
    step.count = 1;
    step.fontNumber = cursor.fontNumber;
    step.tabCount = static_cast<int16_t>(cursor.tabCount);
    step.hasCharacter = true;
    step.underlining = cursor.underlining;
    return step;
}

// What a plain line's measure holds while it sums a run's characters:
// non-space widths in 1/100,000 dot, spaces in internal units.
struct PlainLineSums {
    int64_t nonSpace = 0;
    int64_t natural = 0;
    LineSums beforeTrailingSpaces;  // its justified sum is not kept
    LineSums beforeLastSpace;
    int32_t widest = 0;
    int32_t spaces = 0;
    int trailingSpaces = 0;
    int lastWidth = 0;
    TextStep* stretch = nullptr;  // the one the run's next character joins
};

// Sums the run's 8-bit characters from `from` as a plain line's measure
// takes them one by one, stretches and all; where it stopped. Out of line,
// so that its state stays in registers.
[[gnu::noinline]] int SumPlainCharacters(const std::u16string& run, int from, const FontTableReader& table,
                                         int32_t resolution, std::vector<TextStep>* steps, const text_cursor& cursor,
                                         PlainLineSums& sums)
{
    const FontTableReader reader = table;
    // ToDots300Truncated of a width's hundredths, its test made once.
    const int32_t scale = resolution == 0 || resolution == 300 ? 100 : resolution == 600 ? 50 : 0;
    const char16_t* const text = run.data();
    const int size = static_cast<int>(run.size());
    int64_t nonSpace = sums.nonSpace;
    int64_t natural = sums.natural;
    int32_t widest = sums.widest;
    int32_t spaces = sums.spaces;
    int trailing = sums.trailingSpaces;
    int last = sums.lastWidth;
    TextStep* open = sums.stretch;
    int32_t stretchCount = open != nullptr ? open->count : 0;
    int32_t stretchHundredths = open != nullptr ? open->hundredths : 0;
    int i = from;
    for (; i < size; ++i) {
        const char16_t character = text[i];
        // The loop stops before the character is counted, and the index returned points at it, so
        // that the general loop of MeasureTextLine can take it from there.
        if (character > 0xFF)
            break;
        const int width = static_cast<uint16_t>(reader.Width(character));
        const int32_t c = scale != 0 ? width * scale : ToDots300Truncated(width * 100, resolution);
        if (c < 0)
            break;
        last = width;
        if (steps != nullptr) {
            if (open != nullptr && stretchCount < kMostStretchCharacters) {
                ++stretchCount;
                stretchHundredths += c;
            } else {
                // The count and sum of the open stretch live in locals, so they must be stored
                // before a new one is opened: adding to the vector may move its elements and leave
                // the pointer dangling.
                if (open != nullptr) {
                    open->count = stretchCount;
                    open->hundredths = stretchHundredths;
                }
                open = &OpenTextStretch(*steps, cursor, i, c);
                stretchCount = 1;
                stretchHundredths = c;
            }
        }
        widest = std::max(widest, c);
        if (character == u' ') {
            // The first blank of a row saves the sums as they stood after the last other
            // character. In "ab  " both blanks can then be dropped at once by going back to the
            // state after "b".
            if (trailing++ == 0) {
                sums.beforeTrailingSpaces.nonSpace = nonSpace;
                sums.beforeTrailingSpaces.natural = natural;
            }
            sums.beforeLastSpace.nonSpace = nonSpace;
            sums.beforeLastSpace.natural = natural;
            ++spaces;
            natural += int64_t{c} * 10;
        } else {
            trailing = 0;
            nonSpace += Length::FromDots(c).WideMilliDots();
        }
    }
    if (open != nullptr) {
        open->count = stretchCount;
        open->hundredths = stretchHundredths;
    }
    sums.nonSpace = nonSpace;
    sums.natural = natural;
    sums.widest = widest;
    sums.spaces = spaces;
    sums.trailingSpaces = trailing;
    sums.lastWidth = last;
    sums.stretch = open;
    return i;
}

// Decides whether the line counts as a paragraph's last, which JustifyAppliesToLine takes as a
// reason not to stretch it. The order of the tests matters: box text is judged by its events
// alone, before any column settings. Columns that leave the last line unjustified then look ahead
// for anything but blanks. Justified text without columns ends at the end of the text, and with
// the justify-last-line flag no line of it counts as ending.
bool LineEndsParagraph(OrvexDoc_struct& doc, const CFormText& text, int32_t alignment, const text_cursor& cursor,
                       uint32_t lastEvents)
{
    const text_column_record* columns = text.columns.get();
    const bool justifyLast = columns != nullptr && (columns->flags & text_column_record::kJustifyLastLine) != 0;
    if (IsBoxText(text))
        return (lastEvents & (kTextContinues | kTextContinuesToo)) == 0;
    if (columns != nullptr && !justifyLast)
        return IsRestOfTextBlank(doc, cursor);
    if (alignment == kJustifiedAlignment && columns == nullptr)
        return (lastEvents & kTextEnd) != 0 && (lastEvents & kTextContinuesToo) == 0;
    if (alignment == kJustifiedAlignment && justifyLast)
        return false;
    return true;
}

}  // namespace

bool IsBoxText(const CFormText& text) { return text.columnWidthOn != 0; }
bool HasFixedPitch(const CFormText& text) { return text.horizontalSpacingOn != 0; }
bool HasFixedLineSpacing(const CFormText& text) { return text.customLineSpacingOn != 0; }

TextLineMeasure MeasureTextLine(OrvexDoc_struct& doc, const CFormText& text, int32_t alignment, text_cursor& cursor,
                                bool stacked, bool checkUnderline, std::vector<TextStep>* steps)
{
    TextLineMeasure line;
    // The results of the previous line are cleared, while the place in the runs, the font and the
    // colour carry over from it.
    cursor.lineWidth = cursor.naturalWidth = cursor.lineCharacters = 0;
    cursor.decimalPosition = -1;
    // The line starts with the heights of the font in force, so that a line without characters
    // still has a height.
    const CharHeights first = Char_heights(doc, cursor.fontNumber);
    line.height = first.height;
    line.ascent = first.ascent;
    const bool justified = alignment == kJustifiedAlignment;
    const bool fixedPitch = HasFixedPitch(text);
    const int64_t pitch = fixedPitch ? ResolveValueUnit(doc, text.horizontalSpacing) : 0;
    const int64_t spaceFactor = text.interwordSpacing;
    // The alignment character is stored as a single byte and is converted once, to be compared
    // with the UTF-16 text. Other alignments never look at it.
    const char16_t decimal = alignment == kDecimalAlignment
                                 ? ToUNICODE(std::string(1, static_cast<char>(text.alignmentChar))).c_str()[0]
                                 : u'\0';

    LineSums sums;
    LineSums beforeLastSpace;
    LineSums beforeTrailingSpaces;
    int trailingSpaces = 0;
    bool lastWasSpace = false;
    int64_t decimalPosition = -1;
    int tabIndex = 0;
    bool underlineReported = false;
    CharHeights font = first;
    // The resolution of the font the characters are in, looked up again
    // only when the font changes.
    int16_t resolutionFont = cursor.fontNumber;
    int resolution = MeasureFontResolution(doc, resolutionFont);
    TextStep* stretch = nullptr;  // the one the run's next plain character joins
    int32_t characters = 0;
    int32_t widest = 0;
    int32_t spaces = 0;
    // Adds one character to all the sums of the line. Three things happen in a fixed order: its
    // width is brought to hundredths of a dot, its step is recorded, and the sums are saved before
    // a space is added to them. The snapshots therefore exclude the space that caused them, which
    // is what lets the end of the line drop it.
    const auto takeCharacter = [&](char16_t character, int width, int index) __attribute__((always_inline)) {
        ++characters;
        // The message is given at most once a line, however many underlined characters it holds.
        if (checkUnderline && cursor.underlining && !underlineReported) {
            ReportError(doc, 6063);
            underlineReported = true;
        }
        if (cursor.fontNumber != resolutionFont) {
            resolutionFont = cursor.fontNumber;
            resolution = MeasureFontResolution(doc, resolutionFont);
        }
        const int64_t c = ToDots300Truncated(width * 100, resolution);
        if (steps != nullptr) {
            // A justified space gets a step of its own, because its advance differs from its width
            // and cannot vanish in the sum of a stretch. Ending the stretch here makes the next
            // character open a new one.
            if (c < 0 || (justified && character == u' ')) {
                cursor.character = character;
                cursor.width = width;
                WriteTextStep(*steps, cursor, 0).hundredths = static_cast<int32_t>(c);
                stretch = nullptr;
            } else if (stretch != nullptr && stretch->count < kMostStretchCharacters) {
                ++stretch->count;
                stretch->hundredths += static_cast<int32_t>(c);
            } else {
                stretch = &OpenTextStretch(*steps, cursor, index, static_cast<int32_t>(c));
            }
        }
        widest = std::max<int32_t>(widest, static_cast<int32_t>(c));
        // The first decimal character settles the position, taken before its own width is added,
        // so the line is split at its left edge.
        if (alignment == kDecimalAlignment && decimalPosition < 0 && character == decimal)
            decimalPosition = sums.nonSpace;
        lastWasSpace = character == u' ';
        if (!lastWasSpace)
            trailingSpaces = 0;
        else if (trailingSpaces++ == 0)
            beforeTrailingSpaces = sums;
        if (lastWasSpace) {
            beforeLastSpace = sums;
            ++spaces;
            if (fixedPitch) {
                sums.natural += pitch;
                sums.justified += int64_t{Length::FromMilliDots(pitch).WholeDots()} * spaceFactor;
            } else if (stacked) {
                sums.natural += Length::FromDots(font.height).WideMilliDots();
                sums.justified += int64_t{font.height} * spaceFactor;
            } else {
                sums.natural += c * 10;
                // A factor of 1000 leaves a space at its natural width: 2500 hundredths times 1000
                // / 100 is 25,000, the same as in the natural sum. A factor of 1500 makes it
                // 37,500.
                sums.justified += c * spaceFactor / 100;
            }
        } else if (fixedPitch) {
            sums.nonSpace += pitch * 100;
        } else if (stacked) {
            // In a stacked line characters follow one another downwards, so each takes up the
            // font's height; the width matters only through the widest one, which sets the
            // column's width.
            sums.nonSpace += Length::FromDots(font.height).WideMilliDots() * 100;
        } else {
            sums.nonSpace += Length::FromDots(c).WideMilliDots();
        }
    };
    // A line neither justified, pitched, stacked nor decimal-aligned sums
    // an 8-bit character's width and its space alone: the same sums as
    // takeCharacter's, taken in a loop of its own.
    const bool plainLine = !justified && !fixedPitch && !stacked && alignment != kDecimalAlignment;
    const auto takePlainCharacters = [&](const std::u16string& run, int from, const FontTableReader& table,
                                         int& lastWidth) {
        // The running state is copied in and back out, so that a line can pass between this loop
        // and takeCharacter at any character. The justified sum is left behind: a plain line is
        // not justified, and its justified sum is replaced by the natural one at the end.
        PlainLineSums plain;
        plain.nonSpace = sums.nonSpace;
        plain.natural = sums.natural;
        plain.widest = widest;
        plain.spaces = spaces;
        plain.trailingSpaces = trailingSpaces;
        plain.beforeTrailingSpaces = beforeTrailingSpaces;
        plain.beforeLastSpace = beforeLastSpace;
        plain.lastWidth = lastWidth;
        plain.stretch = stretch;
        const int end = SumPlainCharacters(run, from, table, resolution, steps, cursor, plain);
        if (end > from) {
            characters += end - from;
            // Without a character taken the flag keeps its old value, and the index below the
            // start is never read.
            lastWasSpace = run[static_cast<size_t>(end - 1)] == u' ';
        }
        sums.nonSpace = plain.nonSpace;
        sums.natural = plain.natural;
        widest = plain.widest;
        spaces = plain.spaces;
        trailingSpaces = plain.trailingSpaces;
        beforeTrailingSpaces = plain.beforeTrailingSpaces;
        beforeLastSpace = plain.beforeLastSpace;
        lastWidth = plain.lastWidth;
        stretch = plain.stretch;
        return end;
    };
    for (;;) {
        const uint32_t events = Get_text_char(doc, cursor);
        line.lastEvents = events;
        // The event may have changed the font, the colour or the run, and a stretch has one state
        // for all its characters. It is also dropped before the next step is added, since that may
        // move the vector's elements.
        stretch = nullptr;
        if (steps != nullptr && !cursor.hasCharacter)
            WriteTextStep(*steps, cursor, events);
        if ((events & kTextFontChange) != 0) {
            font = Char_heights(doc, cursor.fontNumber);
            // The tallest font seen sets the line. A smaller font does not lower it again, and the
            // ascent goes with the height it belongs to.
            if (font.height > line.height) {
                line.height = font.height;
                line.ascent = font.ascent;
            }
        }
        if ((events & kTextColumnBreak) != 0) {
            // The places of the first two breaks are kept, while the count goes on beyond them.
            if (line.columnBreaks < 2)
                line.columnPositions[line.columnBreaks] =
                    MilliDotsToDots(static_cast<int32_t>(sums.nonSpace / 100 + sums.natural));
            ++line.columnBreaks;
        }
        if (!cursor.hasCharacter) {
            if ((events & kTextTabs) != 0) {
                // Blanks before a tab are inside the line and no longer trail, so the count starts
                // again. The tab index counts the tab events of this line, and so picks the stop.
                MoveToTab(doc, text, cursor.tabCount, tabIndex++, sums);
                trailingSpaces = 0;
            }
            // With a height of 60 and an ascent of 48, a lowered run proposes 68 and 56, and a
            // raised one 72 and 60.
            if ((events & kTextLowered) != 0)
                ProposeLineHeight(line, font.height + font.ascent / 6, font.ascent + font.ascent / 6);
            if ((events & kTextRaised) != 0)
                ProposeLineHeight(line, font.height + (font.height + 2) / 5, font.ascent + (font.height + 2) / 5);
        } else {
            // The cursor's index already stands behind the character it delivered, hence the step
            // back by one.
            takeCharacter(cursor.character, cursor.width, cursor.charIndex - 1);
            // The rest of the run's characters come without events: taken
            // here, with the run's font table at hand.
            const OCArray<text_data_record>& runs = cursor.runs != nullptr ? *cursor.runs : cursor.text->runs;
            const std::u16string& run = runs[cursor.runIndex].text;
            const int size = static_cast<int>(run.size());
            if (cursor.charIndex < size) {
                // The cursor's table belongs to the font it was loaded for. When that is another
                // font, an empty reader sends the first character through CursorCharWidth, and the
                // table is picked up after it if it then matches.
                FontTableReader table = cursor.tableFont == cursor.fontNumber ? cursor.table : FontTableReader();
                int width = 0;
                int i = cursor.charIndex;
                if (plainLine && table.Record() != nullptr && cursor.fontNumber == resolutionFont)
                    i = takePlainCharacters(run, i, table, width);
                for (; i < size; ++i) {
                    const char16_t character = run[static_cast<size_t>(i)];
                    // This loop takes what the plain one left, and whole runs when the line is not
                    // plain. A character above 0xFF has no width in the table, so it is put into
                    // the cursor and asked for there; the rest of the run stays in this loop.
                    if (character <= 0xFF && table.Record() != nullptr) {
                        width = static_cast<uint16_t>(table.Width(character));
                    } else {
                        cursor.character = character;
                        width = CursorCharWidth(doc, cursor);
                        if (cursor.tableFont == cursor.fontNumber)
                            table = cursor.table;
                    }
                    takeCharacter(character, width, i);
                }
                // The cursor is left as if the characters had been fetched one by one, so that the
                // next call goes on behind the run.
                cursor.charIndex = size;
                cursor.character = run.back();
                cursor.width = width;
            }
        }
        if ((events & (kTextLineEnd | kTextEnd)) != 0)
            break;
    }
    cursor.lineCharacters = characters;
    line.widest = widest;
    line.spaces = spaces;
    // The blanks a wrapped line broke at hang past its end: they take no
    // part in its alignment.
    const bool wrapped = (line.lastEvents & kTextLineEnd) != 0 && (line.lastEvents & kTextContinues) != 0 &&
                         (line.lastEvents & kTextContinuesToo) == 0;
    // When "the cat " wraps at its last blank, 2 spaces become 1 and 8 characters become 7, and
    // the sums go back to those before the blank. All the trailing blanks go at once.
    if (wrapped && trailingSpaces > 0) {
        line.spaces -= trailingSpaces;
        cursor.lineCharacters -= trailingSpaces;
        // A justified line that did not wrap gives up its last space alone, so earlier blanks in
        // the same row still count.
        sums = beforeTrailingSpaces;
    } else if (justified && lastWasSpace) {
        --line.spaces;
        --cursor.lineCharacters;
        sums = beforeLastSpace;
    }
    line.endsParagraph = LineEndsParagraph(doc, text, alignment, cursor, line.lastEvents);
    // A line that is not stretched takes the natural spaces, which makes its line width equal to
    // its natural width.
    if (!(justified && JustifyAppliesToLine(text, line.endsParagraph)))
        sums.justified = sums.natural;

    line.widest = (line.widest + 50) / 100;
    // Here the finer sum is rounded to internal units and then joined with the spaces, which are
    // already in them; whole dots are made last.
    const int64_t n = (sums.nonSpace + 50) / 100;
    cursor.lineWidth = MilliDotsToDots(static_cast<int32_t>(sums.justified + n));
    cursor.naturalWidth = MilliDotsToDots(static_cast<int32_t>(sums.natural + n));
    // Both a line without a decimal character and one that starts with it give -1, since a
    // position below one internal unit counts as none.
    cursor.decimalPosition =
        decimalPosition < 100 ? -1 : MilliDotsToDots(static_cast<int32_t>(decimalPosition / 100));
    // The null text is what ends the loop in MeasureTextObject, so it is set after the last use of
    // the cursor for this line.
    if ((line.lastEvents & kTextEnd) != 0)
        cursor.text = nullptr;
    return line;
}

text_cursor StartTextCursor(OrvexDoc_struct& doc, const CFormText& text, int32_t currentFont,
                            const OCArray<text_data_record>* shown)
{
    text_cursor cursor;
    cursor.text = &text;
    cursor.runs = shown ? shown : &text.runs;
    cursor.fontNumber = static_cast<int16_t>(currentFont);
    const OCArray<text_data_record>& runs = *cursor.runs;
    // The first run's font is set before any character is fetched, because MeasureTextLine reads
    // the starting heights from the cursor. A barcode keeps the current font.
    if (runs.GetSize() > 0 && runs[0].SetsFont() && !text.IsBarcode())
        cursor.fontNumber = ClampFontIndex(doc, runs[0].fontNumber, false);
    return cursor;
}

TextObjectMeasure MeasureTextObject(OrvexDoc_struct& doc, const CFormText& text, int32_t alignment,
                                    int32_t currentFont, int32_t heightLimit, bool stacked, MeasuredTextLines* kept,
                                    const OCArray<text_data_record>* runs)
{
    if (kept != nullptr) {
        kept->count = 0;
        kept->steps.clear();
    }
    // The counts taken here are compared at the end, to notice a message given by any of the
    // lines.
    const int16_t messagesBefore = doc.MessageNumber;
    const int16_t errorsBefore = doc.ErrorCount;
    const uint64_t keptBefore = RunMessagesKeptOnThread();
    TextObjectMeasure result;
    text_cursor cursor = StartTextCursor(doc, text, currentFont, runs);
    const bool fixedSpacing = HasFixedLineSpacing(text);
    const int64_t spacing = fixedSpacing ? ResolveValueUnit(doc, text.lineSpacing) : 0;
    if (fixedSpacing)
        result.lineHeight = MilliDotsToDots(static_cast<int32_t>(spacing));
    const bool decimalAligned = alignment == kDecimalAlignment;
    int32_t largestDecimal = 0;
    int32_t largestRemainder = 0;
    int64_t total = 0;
    while (cursor.text != nullptr) {
        // Measuring moves the cursor, so its start is copied first: Find later needs it to
        // recognise the line.
        const text_cursor start = cursor;
        // Stacked lines are not recorded, nor are lines after the store is full; these are still
        // measured, but without steps.
        const bool keep = kept != nullptr && !stacked && !kept->Full();
        const size_t firstStep = keep ? kept->steps.size() : 0;
        const TextLineMeasure line =
            MeasureTextLine(doc, text, alignment, cursor, stacked, false, keep ? &kept->steps : nullptr);
        if (keep)
            kept->Keep(start, cursor, line, firstStep);
        const bool remains = cursor.text != nullptr;
        int64_t advance = 0;
        if (fixedSpacing && remains)
            advance = spacing;
        else
            advance = stacked ? Length::FromDots(line.widest + 4).WideMilliDots()
                              : Length::FromDots(line.height).WideMilliDots();
        // The line that would pass the limit has been measured but is not counted in the result.
        // The limit is in internal units like the total, and 0 or less means none.
        if (heightLimit > 0 && total + advance > heightLimit)
            break;
        if (stacked) {
            // Stacking exchanges the axes: a line's width is its length down the page and so gives
            // the height, while the widest character gives the extent across.
            result.lineHeight = std::max(result.lineHeight, cursor.lineWidth);
            result.longest = std::max(result.longest, line.widest);
        } else {
            if (decimalAligned) {
                // The lines share one decimal column, so the parts on either side are maximised
                // apart. Positions 40 of 70 and 60 of 80 give 60 + 30 = 90, more than either line.
                // A line without a decimal counts wholly to the right of the column.
                if (cursor.decimalPosition >= 0) {
                    largestDecimal = std::max(largestDecimal, cursor.decimalPosition);
                    largestRemainder = std::max(largestRemainder, cursor.lineWidth - cursor.decimalPosition);
                } else {
                    largestRemainder = std::max(largestRemainder, cursor.lineWidth);
                }
            } else {
                result.longest = std::max(result.longest, cursor.lineWidth);
            }
            if (!fixedSpacing)
                result.lineHeight = std::max(result.lineHeight, line.height);
        }
        ++result.lines;
        total += advance;
        result.columnBreaks = std::max(result.columnBreaks, line.columnBreaks);
    }
    if (decimalAligned && !stacked) {
        result.longest = largestDecimal + largestRemainder;
        result.decimalColumn = largestDecimal;
    }
    result.totalHeight = MilliDotsToDots(static_cast<int32_t>(total));
    // A line whose measure reported a message is measured again where it
    // is drawn, so that the message is reported there as well.
    if (kept != nullptr && (doc.MessageNumber != messagesBefore || doc.ErrorCount != errorsBefore ||
                            RunMessagesKeptOnThread() != keptBefore))
        kept->count = 0;
    return result;
}

void MeasuredTextLines::Keep(const text_cursor& start, const text_cursor& end, const TextLineMeasure& measure,
                             size_t firstStep)
{
    // The record is built in place in its slot, and the difference of the sizes is the number of
    // steps this line added. Beyond the capacity the line is left out without notice.
    if (count < kCapacity)
        new (&lines_[count++].line) Line{start, end, measure, firstStep, steps.size() - firstStep};
}

const MeasuredTextLines::Line* MeasuredTextLines::Find(int index, const text_cursor& start) const
{
    // Setting the count to 0 is enough to withdraw all kept lines, since every index then fails
    // here.
    if (index < 0 || index >= count)
        return nullptr;
    const Line& line = lines_[index].line;
    const text_cursor& kept = line.start;
    // The same place in the same runs, in the same font and run state: the
    // measure walks the characters from there alone.
    const bool same = kept.text == start.text && kept.runIndex == start.runIndex && kept.charIndex == start.charIndex &&
                      kept.fontNumber == start.fontNumber && kept.colour == start.colour &&
                      kept.tabCount == start.tabCount && kept.underlining == start.underlining;
    return same ? &line : nullptr;
}

bool JustifyAppliesToLine(const CFormText& text, bool endsParagraph)
{
    if (!endsParagraph)
        return true;
    const text_column_record* columns = text.columns.get();
    return columns != nullptr && (columns->flags & text_column_record::kJustifyLastLine) != 0;
}

bool IsRestOfTextBlank(OrvexDoc_struct& doc, const text_cursor& cursor)
{
    if (cursor.text == nullptr)
        return true;
    // The look ahead runs on a copy, so the caller's cursor keeps its place. It goes no further
    // than the next line end or the end of the text.
    text_cursor ahead = cursor;
    for (;;) {
        const uint32_t events = Get_text_char(doc, ahead);
        // The character is tested before the events, so that one delivered together with the
        // line's end still counts.
        if (ahead.hasCharacter && ahead.character != u' ')
            return false;
        if ((events & (kTextLineEnd | kTextEnd)) != 0)
            return true;
    }
}
