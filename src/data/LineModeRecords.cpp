/*
 * Reads line data straight from its bytes and finds where records start. Lines are read from a
 * byte position and normalised, then gathered into a record until a break rule, the line limit or
 * the end of the data stops it, and the indexer chains such reads, each beginning where the last
 * one ended. Positions are byte offsets throughout, while columns count 16-bit units, so the two
 * meet only through the frame's unit size. A line that belongs to the next record is not held
 * back: the position is set back to it and it is read again. In an output run, lines come from the
 * window in the frame that the record reader fills first.
 */
#include "data/LineModeRecords.h"

#include <algorithm>
#include <array>

#include "data/DataFileEncoding.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "model/DataScanProgress.h"
#include "data/RecordIndex.h"
#include "platform/text/CodePage.h"
#include "platform/text/StringCompare.h"

namespace {

// In units. A longer line is not cut off: reading stops here and the rest comes back as the next
// line.
constexpr size_t kMaxLine = 4096;
// How many lines from the start are searched for the marker that ends a prologue.
constexpr int kMarkerLines = 32;

// The paper movement before and after printing a line: n > 0 spaces n lines, -n skips to channel
// n, 0 does not move. Thus {2, 0} is double spacing before the line and {-1, 0} a skip to channel
// 1.
struct Actions {
    int before = 0;
    int after = 0;
};

// Only the movement after printing is stored, in the signs of Actions; the movement before it is
// taken as 0.
struct CodeAction {
    uint8_t code;
    int after;
};

// IBM 1403 machine codes as the "IBM1403A" table names them (actions after printing).
constexpr std::array<CodeAction, 19> kIbm1403A{{
    {1, 0}, {11, 1}, {178, 1}, {17, 2}, {19, 2}, {25, 3}, {242, 3}, {175, -1}, {108, -2}, {167, -3},
    {116, -4}, {168, -5}, {250, -6}, {124, -7}, {67, -8}, {147, -9}, {76, -10}, {150, -11}, {84, -12},
}};

// ANSI codes move the paper before the line prints, so `after` stays 0. No value means the
// character is no control code, which is not the same as '+', a known code for no movement.
std::optional<Actions> AnsiActions(char16_t c)
{
    switch (c) {
    case u' ': return Actions{1, 0};
    case u'0': return Actions{2, 0};
    case u'-': return Actions{3, 0};
    case u'+': return Actions{0, 0};
    case u'A': return Actions{-10, 0};
    case u'B': return Actions{-11, 0};
    case u'C': return Actions{-12, 0};
    default:
        // Digits name channels 1 to 9 and the letters above 10 to 12: '3' gives -3.
        if (c >= u'1' && c <= u'9')
            return Actions{-(c - u'0'), 0};
        return std::nullopt;
    }
}

std::optional<Actions> Ibm1403Actions(char16_t c)
{
    switch (c) {
    case 0x01: case 0x03: return Actions{0, 0};
    case 0x09: case 0x0B: return Actions{0, 1};
    case 0x11: case 0x13: return Actions{0, 2};
    case 0x19: case 0x1B: return Actions{0, 3};
    default: break;
    }
    // The codes that print and then skip to channel n come in pairs 8 apart: channel 1 is 0x89 or
    // 0x8B, channel 12 is 0xE1 or 0xE3.
    for (int n = 1; n <= 12; ++n) {
        const int write = 0x81 + 8 * n;
        if (c == write || c == write + 2)
            return Actions{0, -n};
    }
    return std::nullopt;
}

// An empty table name means ANSI. A name that is none of the built-in ones selects the document's
// own table, whose rows may move the paper on both sides of the line.
std::optional<Actions> ActionsOf(const DataFileState& doc, std::u16string_view table, char16_t c)
{
    if (table.empty() || table == u"ANSI")
        return AnsiActions(c);
    if (table == u"IBM1403")
        return Ibm1403Actions(c);
    if (table == u"IBM1403A") {
        for (const CodeAction& entry : kIbm1403A) {
            if (entry.code == c)
                return Actions{0, entry.after};
        }
        return std::nullopt;
    }
    // The document's table is keyed by a single byte, so the character is first brought to one,
    // through the ANSI code page or by its low byte.
    const uint16_t narrow = doc.ansiNames ? static_cast<uint8_t>(platform::Utf16ToAnsi(std::u16string(1, c))[0])
                                          : static_cast<uint16_t>(c & 0xFF);
    for (const PCC_table& row : doc.pccTable) {
        if (row.code == (narrow & 0xFF))
            return Actions{row.preSkip, row.postSkip};
    }
    return std::nullopt;
}

// Below 0x20 these are the only characters ReadLineModeLine keeps; the others turn into blanks.
bool IsWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v'; }

// Blanks a DJDE record of the line ("$$DJDE" to "END;").
void BlankDjde(std::u16string& line, int32_t recordLength)
{
    const size_t at = line.find(u"$$DJDE");
    if (at == std::u16string::npos || at >= kMaxLine - 6)
        return;
    // A "// " directly before the record is blanked with it.
    const size_t begin = at >= 3 && line.compare(at - 3, 3, u"// ") == 0 ? at - 3 : at;
    size_t end = line.find(u"END;", at);
    while (end != std::u16string::npos && end + 3 <= 4)
        end = line.find(u"END;", end + 1);
    // Without the closing "END;" the line stays as it is.
    if (end == std::u16string::npos)
        return;
    // On a line shorter than the record length, the blanking runs on to the line's end: with a
    // record length of 133 and an 80-unit line, whatever follows "END;" goes too.
    size_t stop = end + 4;
    if (static_cast<int64_t>(line.size()) < recordLength && line.size() - begin > 2)
        stop = line.size();
    for (size_t i = begin; i < stop && i < line.size(); ++i) {
        // Stops at a control character other than a tab, so a CR LF at the end survives for
        // ReadRecordAt to cut.
        if (line[i] < 0x20 && line[i] != u'\t')
            break;
        line[i] = u' ';
    }
}

// `spacing` must be above 0, as it divides. Each tab fills up to the next multiple: with a spacing
// of 8, a tab at column 3 adds 5 blanks and one at column 8 adds 8.
void ExpandTabs(std::u16string& line, int spacing)
{
    std::u16string out;
    for (const char16_t c : line) {
        if (c == u'\t') {
            const size_t pad = static_cast<size_t>(spacing) - out.size() % static_cast<size_t>(spacing);
            out.append(pad, u' ');
        } else {
            out.push_back(c);
        }
    }
    if (out.size() > kMaxLine)
        out.resize(kMaxLine);
    line = std::move(out);
}

// Built anew for each record, so a field value remembered for the "changed" condition does not
// outlive its record. Modes 0 and 3 leave the text empty.
RecordBreakSpec BreakSpecOf(const DataFileState& doc)
{
    RecordBreakSpec spec;
    switch (doc.recordBreakMode) {
    case 1: spec.text.assign(1, static_cast<char16_t>(doc.breakCharacter)); break;
    case 2:
    case 4: spec.text = doc.breakText.substr(0, kMaxLine); break;
    case 5: {
        // The row's columns count from 1 and its `increment` serves as the last column: start 5
        // and increment 9 give startColumn 4 and length 5. When the field is not found, the
        // defaults stay.
        const int row = doc.fields.FindDataFieldIndex(doc.breakText);
        if (row >= 0) {
            const dataTable& r = doc.fields.rows[row];
            spec.startColumn = r.start - 1;
            spec.length = std::max(0, r.increment - r.start + 1);
        }
        spec.text = doc.conditionValue;
        break;
    }
    default: break;
    }
    return spec;
}

// pageBreakCode packs three settings: bit 0 says the break line opens a record, bits 1 to 3 hold
// the PortionKind, and bit 4 turns several breaks per line off. A code of 7 opens a record with
// the entire line.
int Portion(const DataFileState& doc) { return static_cast<int>((doc.pageBreakCode >> 1) & 7); }
bool FirstLineBreaks(const DataFileState& doc) { return (doc.pageBreakCode & 1) != 0; }
// "Multiple Breaks Per Line": the ASCII-value and text modes find more
// than one break on a line; the next record then starts inside the line.
bool SeveralBreaksPerLine(const DataFileState& doc, int mode)
{
    return (mode == 1 || mode == 2) && (doc.pageBreakCode & 0x10) == 0;
}

// Which part of the break line the record keeps; left and right are the text before and after the
// break text.
enum PortionKind { kLeftIfNotEmpty = 0, kLeft = 1, kRight = 2, kEntireLine = 3, kNone = 4 };

// The column of the line as read from the file, for a column of the line
// after its tabs were expanded.
size_t RawColumn(std::u16string_view raw, size_t expandedColumn, int spacing)
{
    // No tabs were expanded, so both columns agree.
    if (spacing <= 0)
        return expandedColumn;
    size_t column = 0;
    // Replays the expansion until it reaches the wanted column. For a tab followed by "AB" with a
    // spacing of 8, expanded column 9 is reached at raw index 2.
    for (size_t i = 0; i < raw.size(); ++i) {
        if (column >= expandedColumn)
            return i;
        column += raw[i] == u'\t' ? static_cast<size_t>(spacing) - column % static_cast<size_t>(spacing) : 1;
    }
    return raw.size();
}

// A `next` equal to the start means that nothing was consumed; the indexer stops on it, since
// reading again would give the same result.
struct RecordRead {
    uint64_t next = 0;       // where the next record starts
    bool endOfData = false;
    bool full = false;       // ended by reaching linesPerRecord
};

// Reads one record; the lines with the line ends cut.
RecordRead ReadRecordAt(DataFrameState& frame, DataFileState& doc, uint64_t start, std::vector<std::u16string>& lines)
{
    RecordRead out;
    RecordBreakSpec spec = BreakSpecOf(doc);
    const int mode = doc.recordBreakMode;
    uint64_t position = start;
    bool previousOverprint = false;
    int vfuLine = 0;
    // `n` is the line's number within the record; FindRecordBreak depends on it to know the first
    // line.
    for (int n = 1;; ++n) {
        const uint64_t lineStart = position;
        LineModeLine line;
        if (!ReadLineModeLine(frame, doc, position, line)) {
            out.endOfData = true;
            break;
        }
        std::u16string text = std::move(line.text);
        // Only a CR LF is still there to cut in delimited data: a lone CR or LF has already become
        // a blank, which stays.
        while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r'))
            text.pop_back();
        const bool expanded = line.hasTab && doc.tabSpacing > 0;
        // The unexpanded text is kept only when columns have shifted, to find the way back from a
        // column to its byte.
        const std::u16string raw = expanded ? text : std::u16string();
        if (expanded)
            ExpandTabs(text, doc.tabSpacing);
        // The byte position of a column of this line.
        const auto positionOf = [&](size_t column) {
            // For example, column 5 of an untabbed 16-bit line starting at byte 100 lies at byte
            // 110.
            return lineStart + RawColumn(raw, column, expanded ? doc.tabSpacing : 0) * frame.UnitSize();
        };
        // Tested before the general "%%" case, which would otherwise skip it. Lines gathered so
        // far still form a record.
        if (IsMarkerLine(text, u"%%EOF")) {
            out.endOfData = true;
            break;
        }
        // Comment lines are dropped, and the count is stepped back so that they do not use up a
        // line number.
        if (text.rfind(u"%%", 0) == 0) {
            --n;
            continue;
        }
        // The limit is noticed only when a further line turns up, which is then given back. A
        // record that fills up exactly at the end of the data is therefore not marked full.
        if (static_cast<int>(lines.size()) >= doc.linesPerRecord) {
            position = lineStart;
            out.full = true;
            break;
        }
        // In mode 3 the first character controls the paper. It stays in the stored text, so
        // printed columns begin at the second unit. Empty lines carry no control and fall through
        // to be stored as they are.
        if (mode == 3 && !text.empty()) {
            const char16_t c = text[0];
            // A skip to channel 1 starts a new page. On a record's first line it is the break that
            // opened this record, so reading goes on.
            if (CarriageControl(doc, doc.pccTableName, c, kQueryChannel1) && !lines.empty()) {
                position = lineStart;
                break;
            }
            const vfuEntry* channel = nullptr;
            // When several entries share the channel, the last with a nonzero line wins.
            for (const vfuEntry& entry : doc.vfuTable) {
                if (entry.channel == c && entry.line != 0)
                    channel = &entry;
            }
            // A negative target line forces a new record; a positive one does so only if the page
            // is already past it, as with target 10 and 20 lines gathered.
            if (channel && !lines.empty() && (channel->line < 0 || channel->line < static_cast<int>(lines.size()))) {
                position = lineStart;
                break;
            }
            vfuLine = channel ? std::abs(channel->line) : 0;
            // Triple spacing: two blank lines, then the text.
            if (CarriageControl(doc, doc.pccTableName, c, 2))
                lines.insert(lines.end(), 2, u" ");
            // A line that does not move the paper, or follows a lone CR, prints over the line
            // before it. As a record's first line it has nothing to print over and is stored
            // normally.
            if ((CarriageControl(doc, doc.pccTableName, c, kQueryNoSpacing) || previousOverprint) && !lines.empty()) {
                OverlayLine(lines.back(), text);
                previousOverprint = line.overprint;
                continue;
            }
            if (CarriageControl(doc, doc.pccTableName, c, 1))
                lines.push_back(u" ");
            else if (vfuLine > 0)
                while (static_cast<int>(lines.size()) + 1 < vfuLine)
                    lines.push_back(u" ");
            lines.push_back(text);
            previousOverprint = line.overprint;
            continue;
        }
        // Negative means no break, and the line is stored or printed over the last one. For
        // conditions the result is only 0 for "holds", not a place in the text.
        const int column = FindRecordBreak(mode, n, doc.conditionOperator, text, spec);
        if (column < 0) {
            if (previousOverprint && !lines.empty())
                OverlayLine(lines.back(), text);
            else
                lines.push_back(text);
            previousOverprint = line.overprint;
            continue;
        }
        // With "##" as the break text, "ABC##DEF" gives column 3, `after` 5 and "ABC" as `before`.
        // The minimum matters in mode 5, where the condition's value may be longer than the line.
        const size_t after = std::min(text.size(), static_cast<size_t>(column) + spec.text.size());
        const std::u16string before = text.substr(0, static_cast<size_t>(column));
        const bool several = SeveralBreaksPerLine(doc, mode);
        // In these modes the break line opens a record and is kept whole, whatever pageBreakCode
        // says.
        if (mode == 4 || mode == 5) {
            if (!lines.empty()) {
                position = lineStart;
                break;
            }
            lines.push_back(text);
            continue;
        }
        if (FirstLineBreaks(doc)) {
            // The break line begins the next record.
            if (!lines.empty()) {
                // Given back, to be read again as the first line of the next record.
                position = lineStart;
                break;
            }
            // A further break on the line begins the record after this one.
            size_t restEnd = text.size();
            // "##A##B" is shared by two records: this one gets "A", with restEnd 3, and the next
            // begins at the second "##".
            bool endsHere = false;
            if (several && after < text.size()) {
                const size_t next = text.find(spec.text, after);
                if (next != std::u16string::npos) {
                    restEnd = next;
                    endsHere = true;
                }
            }
            const std::u16string rest = text.substr(after, restEnd - after);
            // Where a line may hold several breaks, kLeft and kNone keep the text after the break
            // too: the next record starts beyond it, so no other record would get it.
            switch (Portion(doc)) {
            case kLeftIfNotEmpty:
                if (column > 0)
                    lines.push_back(before);
                lines.push_back(rest);
                break;
            case kLeft:
                lines.push_back(before);
                if (several)
                    lines.push_back(rest);
                break;
            case kRight: lines.push_back(rest); break;
            case kEntireLine: lines.push_back(endsHere ? text.substr(0, restEnd) : text); break;
            default:
                if (several)
                    lines.push_back(rest);
                break;
            }
            if (endsHere) {
                // The position is that of the next break text itself, not of what follows it, so
                // that the next record finds its break in column 0.
                position = positionOf(restEnd);
                break;
            }
            continue;
        }
        // The break line is the record's last line.
        const int portion = Portion(doc);
        if (mode == 1 && portion == kNone && lines.empty())
            continue;  // a break on the first line ends nothing
        // Ending here would give a record without lines, as "##Title" does at the start of the
        // data; "Title" becomes its first line instead.
        if (portion == kLeftIfNotEmpty && column == 0 && lines.empty()) {
            lines.push_back(text.substr(after));  // the record goes on after the kept text
            continue;
        }
        switch (portion) {
        case kLeftIfNotEmpty:
            if (column > 0)
                lines.push_back(before);
            break;
        // Unlike kLeftIfNotEmpty, this keeps a blank line when nothing stands before the break.
        case kLeft: lines.push_back(column > 0 ? before : u" "); break;
        case kRight: lines.push_back(text.substr(after)); break;
        case kEntireLine: lines.push_back(text); break;
        default: break;
        }
        // With several breaks per line the rest of the line begins the next
        // record, unless this record kept it already.
        if (several && after < text.size() && portion != kRight && portion != kEntireLine)
            position = positionOf(after);
        // Unless it was moved into the line just above, the position is now past the whole break
        // line.
        break;
    }
    out.next = position;
    return out;
}

}  // namespace

// Queries 0, 1 and 2 ask for single, double and triple spacing; those above ask for no spacing or
// for a channel. A character missing from the table answers false to each of them.
bool CarriageControl(const DataFileState& doc, std::u16string_view tableName, char16_t character, int query)
{
    const auto actions = ActionsOf(doc, tableName, character);
    if (!actions)
        return false;
    const int a = actions->before;
    const int b = actions->after;
    // The movement may be before or after the line but not both. ANSI '0' is {2, 0}, so query 1
    // holds for it.
    if (query >= 0 && query <= 2)
        return (a == query + 1 && b == 0) || (a == 0 && b == query + 1);
    if (query == kQueryNoSpacing)
        return a == 0 && b == 0;
    // Channel queries are offset by 3: query 4 asks for channel 1 and query 15 for channel 12.
    const int channel = query - 3;
    return (a == -channel && b == 0) || (b == -channel && a == 0);
}

int FindRecordBreak(int mode, int lineNumber, int op, std::u16string_view line, RecordBreakSpec& spec)
{
    const size_t start = mode == 5 && spec.startColumn > 0 ? static_cast<size_t>(spec.startColumn) : 0;
    // A line too short to reach the field has no break, even under a "not equal" condition.
    if (line.size() <= start || mode == 0 || mode == 3)
        return -1;
    if (mode == 5 && op == 10) {  // changed
        const std::u16string field(line.substr(start, std::min<size_t>(static_cast<size_t>(std::max(spec.length, 0)), 511)));
        if (lineNumber == 1) {
            spec.remembered = field;
            return -1;
        }
        return field != spec.remembered ? 0 : -1;
    }
    if (mode == 5 && op != 0) {
        // The field is cut to the length of the value, so "equal" means that the text there begins
        // with the value. The order is that of characters, not numbers: "9 " counts as greater
        // than "10".
        const std::u16string_view field = line.substr(start, std::min<size_t>(spec.text.size(), 1023));
        const std::u16string_view value = spec.text;
        bool holds = false;
        switch (op) {
        case 1: holds = field != value; break;
        case 2: holds = field >= value; break;
        case 3: holds = field > value; break;
        case 4: holds = field <= value; break;
        case 5: holds = field < value; break;
        case 6: holds = platform::EqualsNoCase(field, value); break;
        case 7: holds = !platform::EqualsNoCase(field, value); break;
        case 8: holds = field != value; break;
        case 9: holds = field == value; break;
        default: break;
        }
        return holds ? 0 : -1;
    }
    // An empty break text never matches, and a text longer than what is left cannot. This also
    // keeps spec.text[0] below valid.
    if (spec.text.empty() || spec.text.size() > line.size() - start)
        return -1;
    for (size_t column = start; column + spec.text.size() <= line.size(); ++column) {
        if (line[column] == spec.text[0]) {
            if (line.substr(column, spec.text.size()) == spec.text)
                return static_cast<int>(column);
        } else if (mode == 4 || mode == 5) {
            break;
        }
    }
    return -1;
}

// The earlier text wins: only what reaches past its end is added. "TOTAL" overlaid with five
// blanks and "12.50" becomes "TOTAL12.50"; a later line that is no longer than the earlier one
// adds nothing.
void OverlayLine(std::u16string& earlier, std::u16string_view later)
{
    if (earlier.size() >= later.size())
        return;
    size_t length = earlier.size();
    // A line end on the earlier line is cut first, so that the added text continues in the right
    // column.
    while (length > 0 && (earlier[length - 1] == u'\r' || earlier[length - 1] == u'\n')) {
        earlier[length - 1] = u' ';
        --length;
    }
    earlier.resize(length);
    earlier.append(later.substr(length));
}

// Fills the blanks of `text` from `other` and adds what reaches past its end: "A C" with "xBxD"
// gives "ABCD". An `other` that is not longer leaves `text` as it is.
CString MergeOverprintText(std::u16string_view text, std::u16string_view other)
{
    CString merged(text);
    if (text.size() >= other.size())
        return merged;
    for (size_t i = 0; i < merged.size(); ++i) {
        if (merged[i] == u' ')
            merged[i] = other[i];
    }
    merged.append(other.substr(text.size()));
    return merged;
}

namespace {

// The characters of a line from the byte `offset`: in an output run from
// the run's window over the file (moved when the line lies before it or
// runs past its end), else from the file.
int ReadLineBlock(DataFrameState& frame, DataFileState& doc, std::u16string& block, uint64_t offset)
{
    // One unit more than the longest line, so that a CR in the last place is still seen together
    // with its LF.
    constexpr size_t kWanted = kMaxLine + 1;
    RunRecordBuffer& buffer = frame.runBuffer;
    if (!frame.outputRunActive || !buffer.made || buffer.file != doc.dataFile.get())
        return ReadDataBlock(frame, doc, block, kWanted, offset);
    const uint64_t unit = frame.UnitSize();
    // Valid only for an offset at or after the base; the condition below checks that before
    // calling it, as the subtraction is unsigned.
    const auto indexOf = [&] { return static_cast<size_t>((offset - buffer.base) / unit); };
    // A window that is not full has reached the end of the file, so having less than a line's
    // worth left is no reason to move it.
    if (offset < buffer.base || indexOf() > buffer.units.size()
        || (buffer.full && buffer.units.size() - indexOf() < kWanted)) {
        buffer.units.clear();
        ReadDataBlock(frame, doc, buffer.units, RunRecordBuffer::kUnits, offset);
        buffer.base = offset;
        buffer.full = buffer.units.size() == RunRecordBuffer::kUnits;
    }
    const size_t at = indexOf();
    block.assign(buffer.units, at, std::min(kWanted, buffer.units.size() - at));
    return static_cast<int>(block.size());
}

}  // namespace

// On success `position` moves past the line and its end; at the end of the data it stays unchanged
// and the result is false.
bool ReadLineModeLine(DataFrameState& frame, DataFileState& doc, uint64_t& position, LineModeLine& line)
{
    line = LineModeLine{};
    std::u16string block;
    // Unicode text starts at byte 2, so an earlier position is read from there and corrected once
    // the read has succeeded.
    const int got = ReadLineBlock(frame, doc, block, frame.unicodeData ? std::max<uint64_t>(position, 2) : position);
    if (got <= 0)
        return false;
    if (frame.unicodeData && position < 2)
        position = 2;
    size_t used = 0;
    for (; used < block.size() && line.text.size() < kMaxLine; ++used) {
        // Each unit is replaced by exactly one, which keeps columns in step with byte positions.
        char16_t c = block[used];
        if (c >= 0x80 || (c < 0x20 && !IsWhiteSpace(c)))
            c = u' ';
        // With fixed lengths CR, LF and tabs are ordinary units. hasTab stays false, so such lines
        // are never expanded.
        if (doc.fixedLengthRecords) {
            line.text.push_back(c);
            if (static_cast<int64_t>(line.text.size()) >= doc.recordLength) {
                ++used;
                break;
            }
            continue;
        }
        const char16_t next = used + 1 < block.size() ? block[used + 1] : 0;
        if (c == u'\r' && next == u'\n') {
            line.text += u"\r\n";
            used += 2;
            break;
        }
        // A lone CR or LF leaves a blank in the text: "AB" and LF give "AB ". Only a lone CR can
        // ask for the next line to be printed over this one.
        if (c == u'\r' || c == u'\n') {
            line.text.push_back(u' ');
            line.overprint = c == u'\r' && doc.allowOverprint;
            ++used;
            break;
        }
        if (c == u'\t')
            line.hasTab = true;
        line.text.push_back(c);
    }
    // A block with data yields at least one unit, so repeated calls advance.
    position += used * frame.UnitSize();
    line.byteLength = used * frame.UnitSize();
    // Blanking keeps the length, so columns still match the bytes already counted.
    BlankDjde(line.text, doc.recordLength);
    return true;
}

void ReadLineModeRecord(DataFrameState& frame, DataFileState& doc, std::vector<std::u16string>& lines, uint64_t start)
{
    lines.clear();
    ReadRecordAt(frame, doc, start, lines);
}

// A restart indexes from the beginning; otherwise the scan goes on from the last known record. The
// result tells whether there are records at all, not whether this call found new ones.
bool IndexLineModeRecords(DataFrameState& frame, DataFileState& doc, bool restart, bool withProgress)
{
    if (!doc.dataFile || !doc.dataFile->IsOpen())
        return false;
    // Past this check the length is nonzero, which the percentage below relies on.
    if (doc.dataFile->GetLength() == 0) {
        ReportDataMessage(frame, 18034, doc.dataFile->GetFilePath());
        return false;
    }
    uint64_t position = frame.unicodeData ? 2 : 0;
    if (restart) {
        doc.recordStarts.clear();
        // The flags have one entry more than the starts: recordStarts[i] goes with recordFlags[i +
        // 1].
        doc.recordFlags.assign(1, 0);
        doc.endOfDataReached = false;
        doc.recordCount = 0;
        // A print-stream prologue ends at its marker line.
        uint64_t probe = position;
        for (int n = 0; n < kMarkerLines; ++n) {
            LineModeLine line;
            if (!ReadLineModeLine(frame, doc, probe, line))
                break;
            // Only data whose first line looks like a print stream is searched; without a marker,
            // indexing starts at the beginning.
            if (n == 0 && !IsPrintStreamLine(line.text))
                break;
            if (line.text.find(u"STARTLM") != std::u16string::npos
                || line.text.find(u"STARTDBM") != std::u16string::npos) {
                // The probe has already passed the marker line, so the first record begins right
                // after it.
                position = probe;
                break;
            }
        }
    } else if (!doc.recordStarts.empty()) {
        // Only starts are stored, so the last record is read once more to learn where it ends.
        position = doc.recordStarts.back();
    }
    std::unique_ptr<DataScanProgress> progress = withProgress ? OpenScanProgress(frame) : nullptr;
    const uint64_t fileLength = doc.dataFile->GetLength();
    bool cancelled = false;
    // Without progress the work is done in portions, and later calls fetch more; with progress it
    // runs to the end of the data.
    const size_t limit = withProgress ? SIZE_MAX
                                      : doc.recordStarts.size() + (frame.outputRunActive ? 999999 : 1000);
    const bool resumed = !restart && !doc.recordStarts.empty();
    const size_t atStart = doc.recordStarts.size();
    const uint64_t scanStart = position;
    int counted = 0;
    bool anyIndexed = !doc.recordStarts.empty();
    while (doc.recordStarts.size() < limit && !doc.endOfDataReached) {
        std::vector<std::u16string> lines;
        const RecordRead read = ReadRecordAt(frame, doc, position, lines);
        if (read.endOfData)
            doc.endOfDataReached = true;
        if (lines.empty() && read.next == position)
            break;
        // Starting record and interval: records passed over are never indexed.
        ++counted;
        // With a starting record of 3 and an interval of 2, records 3, 5 and 7 are indexed; job
        // mode takes each one.
        const bool take = frame.jobMode || (!anyIndexed ? counted >= doc.startingRecord
                                                        : counted >= std::max(1, doc.recordInterval));
        if (resumed && doc.recordStarts.back() == position) {
            // The interval is counted from this record, as if the scan had never paused.
            counted = 0;  // the last indexed record itself: only its end is new
        } else if (take) {
            if (doc.recordStarts.empty() || doc.recordStarts.back() != position) {
                ReserveRecordStarts(doc.recordStarts, doc.recordStarts.size() - atStart, position - scanStart,
                                    fileLength > position ? fileLength - position : 0);
                doc.recordStarts.push_back(position);
                doc.recordFlags.push_back(read.full ? 1 : 0);
            }
            anyIndexed = true;
            counted = 0;
        }
        // The record is already indexed at this point, but going on would read it forever.
        if (read.next == position)
            break;
        position = read.next;
        if (progress && progress->Step(static_cast<int>(std::min<uint64_t>(position, fileLength) * 100 / fileLength))) {
            cancelled = true;
            break;
        }
    }
    // A cancelled scan keeps the starts found so far, and the result counts them.
    if (progress) {
        progress->Finish();
        if (cancelled)
            ReportScanCancelled();
    }
    return !doc.recordStarts.empty();
}
