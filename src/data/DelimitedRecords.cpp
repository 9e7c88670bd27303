/*
 * Turns delimited text into field names and record values. ReadDelimitedLine takes one line at a
 * time from the document's block, refills the block from the file and moves its position on.
 * BuildDelimitedFieldNames rewinds that block, reads the title lines and stores how many fields
 * each line of a group has; both record splitters use these counts as their limits.
 * SplitPlainDelimitedRecord is the quick way for a line without quotes and leaves the position
 * alone when it declines, so SplitDelimitedRecord can then read the same line by the full quote
 * rules. Both append to the caller's values and expect the block to stand at the record's start.
 */
#include "data/DelimitedRecords.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "core/StringHelpers.h"
#include "data/DataFileEncoding.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "data/FieldQuotes.h"
#include "data/RecordIndex.h"
#include "data/UnitStops.h"
#include "data/RunRecordRead.h"
#include "platform/text/CodePage.h"
#include "platform/text/CodePageDecoder.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"

namespace {

// A name that reaches this many characters is already too long, so the longest accepted one has
// 127. The length is measured before TrimSpaces runs.
constexpr size_t kMaxFieldName = 128;

std::u16string TrimSpaces(std::u16string_view text)
{
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(u' ');
    return std::u16string(text.substr(first, last - first + 1));
}

// The names of one title line.
std::vector<std::u16string> SplitTitleLine(const DataFileState& doc, std::u16string_view line, bool& tooLong,
                                           unsigned& tooLongField)
{
    std::vector<std::u16string> names;
    const char16_t delimiter = doc.Delimiter();
    // Names lose their leading spaces anyway, so a quote after them opens.
    FieldQuotes quotes(delimiter, doc.textQualifier != 0, true);
    std::u16string name;
    bool overflow = false;
    auto finish = [&]() {
        // Only the first name that is too long is reported. Its number is taken before the name is
        // stored: with two names in the list, the third is at fault and 2 + 1 gives 3.
        if (overflow && !tooLong) {
            tooLong = true;
            tooLongField = static_cast<unsigned>(names.size() + 1);
        }
        names.push_back(name);
        name.clear();
        overflow = false;
    };
    auto add = [&](char16_t c) {
        if (name.size() < kMaxFieldName)
            name.push_back(c);
        if (name.size() >= kMaxFieldName)
            overflow = true;
    };
    bool pending = false;  // a name has begun since the last delimiter
    for (const char16_t c : line) {
        // A CR outside quotes ends a name as a delimiter does. When no name has begun since the
        // last delimiter or CR, it ends the whole list.
        if (c == u'\r' && !quotes.InQuotes()) {
            if (!pending && name.empty())
                return names;
            quotes.EndLine();
            finish();
            pending = false;
            continue;
        }
        // A quote that was held back stands before c in the text, so it is added first, even when
        // c is the delimiter that ends the name.
        const FieldQuotes::Step step = quotes.Take(c);
        if (step.heldQuote)
            add(step.heldQuote);
        if (step.role == FieldQuotes::Role::Delimiter) {
            finish();
            pending = false;
            continue;
        }
        pending = true;
        if (step.role == FieldQuotes::Role::Text)
            add(c);
    }
    // A delimiter at the end of the line starts no further name: with a comma, "A,B," gives two
    // names, while "A,,B" gives three, the middle one empty.
    if (pending)
        finish();
    return names;
}

bool IsAllDigits(std::u16string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// A refused character of a name, or 0.
char16_t RefusedCharacter(std::u16string_view name)
{
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        // A period is refused only as the last character: "No.1" passes and "No." does not.
        if (c > 255 || c < 32 || c == u'\\' || (c == u'.' && i + 1 == name.size()))
            return c;
    }
    return 0;
}

// Tells which rows carry more than a name. BuildDelimitedFieldNames sets these aside before it
// clears the rows, and the rest are simply made anew from the title.
bool HasDefinition(const dataTable& row) { return row.flags != 0 || row.isVariable || row.extractMode != 0; }

// Empties all that a build fills in, so it serves both to start a build and to undo one that was
// refused halfway. The list of reported duplicates is left alone, so a name already asked about is
// not asked about again by the next build.
void FailBuild(DataFileState& doc)
{
    doc.fields.rows.RemoveAll();
    doc.fieldsPerRecord.clear();
    doc.acceptedDuplicates.clear();
    doc.recordStarts.clear();
}

// Gives a newly read field the settings its namesake had before the rebuild. Flags are merged
// through a mask, so bits outside it do not come back, and the extraction settings and barcode
// font are copied only when the old row used them.
void TakeDefinition(dataTable& row, const dataTable& aside)
{
    row.flags |= aside.flags & kRowCarriedOverBits;
    if (aside.extractMode) {
        row.extractPosition = aside.extractPosition;
        row.extractLength = aside.extractLength;
        row.extractFieldNumber = aside.extractFieldNumber;
        std::copy(std::begin(aside.extractSeparator), std::end(aside.extractSeparator), row.extractSeparator);
        row.extractMode = aside.extractMode;
    }
    if (aside.flags & kRowBarcodeMask)
        row.barcodeFont = aside.barcodeFont;
}

// The first row of that name wins. The result points into the vector, so it holds only while the
// vector is not changed.
const dataTable* FindAside(const std::vector<dataTable>& aside, std::string_view name)
{
    for (const dataTable& row : aside) {
        if (RowName(row) == name)
            return &row;
    }
    return nullptr;
}

bool Contains(const CStringArray& list, std::u16string_view text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

void ReportExcessFields(DataFrameState& frame, int recordNumber, unsigned excess)
{
    // The flag limits this to one message for as long as it stays set, and an output run gets
    // none. Records count from 0 inside and from 1 in the message.
    if (excess > 0 && !frame.outputRunActive && !frame.tooManyFieldsReported) {
        frame.tooManyFieldsReported = true;
        ReportDataMessage(frame, 18137, recordNumber + 1, excess);
    }
}

// Lines up to this long are decoded on the stack.
constexpr size_t kShortLine = 512;

// Both lengths count units, not bytes: for "AB" followed by CR and LF, length is 2 and used is 4.
struct PlainLine {
    size_t length = 0;  // units before the line end
    size_t used = 0;    // with the line end
};

// The line at `units` when its end lies among them and it holds no NUL
// and no quote where quotes count. A CR at the last unit may be followed
// by an LF of the next block: the line is read through the field rules
// then, as is a line that goes on past the units.
template <class Unit>
std::optional<PlainLine> FindPlainLine(const Unit* units, size_t count, bool qualifier, bool dataEnded)
{
    // Where quotes do not count, both stops become a second CR, which the search looks for anyway,
    // so one search serves both cases.
    const Unit quote = qualifier ? Unit('"') : Unit('\r');
    const Unit apostrophe = qualifier ? Unit('\'') : Unit('\r');
    const size_t stop = FindFirstUnitOf(units, count, Unit('\r'), Unit('\n'), Unit(0), quote, apostrophe);
    // No line end was found. This also sends a last line without an end to the field rules, even
    // when the data has ended.
    if (stop == count)
        return std::nullopt;
    if (units[stop] == Unit('\n'))
        return PlainLine{stop, stop + 1};
    if (units[stop] != Unit('\r'))
        return std::nullopt;
    if (stop + 1 < count)
        return PlainLine{stop, stop + 1 + (units[stop + 1] == Unit('\n'))};
    // With no data after the block, no LF can follow this CR, so the line is known to be complete.
    if (dataEnded)
        return PlainLine{stop, stop + 1};
    return std::nullopt;
}

// Splits a plain line at its delimiters as the field rules do, each value
// appended by `append`; the count of fields past `limit`.
template <class Unit, class Append>
unsigned SplitPlainLine(const Unit* line, size_t length, Unit delimiter, bool trim, unsigned limit,
                        const Append& append)
{
    unsigned number = 0;
    unsigned excess = 0;
    for (size_t start = 0;;) {
        const size_t end = start + FindFirstUnitOf(line + start, length - start, delimiter);
        size_t first = start;
        size_t last = end;
        // Blanks go before the excess test below, so a last field of blanks alone counts as empty.
        if (trim) {
            while (first < last && line[first] == Unit(' '))
                ++first;
            while (last > first && line[last - 1] == Unit(' '))
                --last;
        }
        const bool lineEnd = end == length;
        ++number;
        // An empty last field past the limit is only the mark of a trailing delimiter and is no
        // excess. With a limit of 2, "a,b," gives 0 and "a,b,c" gives 1. Within the limit, empty
        // fields are appended like others.
        if (number <= limit)
            append(line + first, last - first);
        else if (!(lineEnd && first == last))
            excess = number - limit;
        if (lineEnd)
            return excess;
        start = end + 1;
    }
}

}  // namespace

// Gives the next line without its line end. An empty line that has an end still returns true; at
// the end of the data the result is true only when some text was taken, so a last line without an
// end is not lost. A line longer than the block is pieced together over several turns of the loop,
// with one finder walking all the pieces.
bool ReadDelimitedLine(DataFrameState& frame, DataFileState& doc, std::u16string& line)
{
    line.clear();
    DelimitedBlock& block = doc.block;
    LineEndFinder finder = MakeDataLineFinder(frame, doc, false);
    bool taken = false;
    for (;;) {
        const size_t unit = frame.UnitSize();
        if (block.position >= block.count) {
            if (block.ended)
                break;
            if (frame.unicodeData && block.nextOffset < 2)
                block.nextOffset = 2;  // the working copy's mark
            block.units.resize(DelimitedBlock::kCapacity);
            // Position, count and nextOffset are in bytes, while units holds 16-bit characters;
            // hence the factor here and the halving when a UTF-16 block is indexed.
            const size_t wanted = DelimitedBlock::kCapacity * unit;
            const size_t got = ReadDataUnits(frame, doc, block.units.data(), wanted, block.nextOffset);
            block.start = block.nextOffset;
            block.unit = unit;
            block.position = 0;
            block.count = got;
            block.valid = got > 0;
            // Kept with the block so that a later record in a run can tell whether these bytes
            // were read under the run's check.
            block.runChecked = RunRecordReadChecking(doc);
            block.nextOffset += got;
            // A short read marks the end of the data, so the next call for more stops without
            // going to the file again.
            if (got < wanted)
                block.ended = true;
            if (got == 0)
                break;
        }
        LineEndFinder::Walked walked;
        size_t kept = 0;
        if (unit == 2) {
            const char16_t* units = block.units.data() + block.position / 2;
            walked = finder.Walk(units, (block.count - block.position) / 2);
            // The walk counts the line end's first unit as used, and it is taken off here: "AB"
            // and a CR use 3 units and keep 2.
            kept = walked.used - (walked.end != LineEndFinder::End::None);
            line.append(units, kept);
        } else {
            const unsigned char* units = block.Bytes() + block.position;
            walked = finder.Walk(units, block.count - block.position);
            kept = walked.used - (walked.end != LineEndFinder::End::None);
            AppendAnsiDataText(doc, units, kept, line);
        }
        taken |= kept > 0;
        block.position += walked.used * unit;
        if (walked.end == LineEndFinder::End::None)
            continue;
        if (walked.end == LineEndFinder::End::CarriageReturn) {
            if (block.position < block.count) {
                // An LF right after the CR belongs to the same line end. Left in place, it would
                // be read as an empty line of its own.
                const bool lineFeed = unit == 2 ? block.units[block.position / 2] == u'\n'
                                                : block.Bytes()[block.position] == '\n';
                if (lineFeed)
                    block.position += unit;
            } else if (!block.ended) {
                // The LF may begin the next block.
                char16_t next = 0;
                // One unit is read ahead without refilling the block. If it is an LF, only
                // nextOffset moves, so the next block starts after it. In byte data the single
                // byte read lands in the low half of next.
                if (ReadDataUnits(frame, doc, &next, unit, block.nextOffset) == unit
                    && (unit == 2 ? next == u'\n' : (next & 0xFF) == '\n'))
                    block.nextOffset += unit;
            }
        }
        std::replace(line.begin(), line.end(), u'\n', u' ');  // kept inside quotes
        return true;
    }
    std::replace(line.begin(), line.end(), u'\n', u' ');
    return taken;
}

// Builds the field rows from the title lines, or from the user's names when there are some. The
// result tells the outcomes apart: ok for a finished list, dataEnded when the file stops before
// the title, and noTitleRecord when a name is all digits. A name that is too long or holds a
// refused character sets none of these, since its message has been shown.
FieldNameBuild BuildDelimitedFieldNames(DataFrameState& frame, DataFileState& doc, bool discardDefinitions)
{
    FieldNameBuild out;
    std::vector<dataTable> aside;
    // The copies must be made before FailBuild empties the rows. System variables are not copied,
    // and their presence flag is cleared below.
    if (!discardDefinitions) {
        for (const dataTable& row : doc.fields.rows) {
            if (HasDefinition(row) && !(row.flags & kRowSystemVariable))
                aside.push_back(row);
        }
    }
    FailBuild(doc);
    doc.fields.systemVariablesPresent = false;
    doc.printStream = false;
    // Reading starts at the top again; in Unicode data the first two bytes are the byte order
    // mark.
    doc.block.Reset(frame.unicodeData ? 2 : 0);

    std::u16string line;
    if (!ReadDelimitedLine(frame, doc, line)) {
        out.dataEnded = true;
        return out;
    }
    if (IsPrintStreamLine(line)) {
        doc.printStream = true;
        auto isMarker = [](const std::u16string& l) {
            return l.find(u"STARTLM") != std::u16string::npos || l.find(u"STARTDBM") != std::u16string::npos;
        };
        // The line in hand is tested first, so the marker may stand on the print stream's first
        // line. The line after the marker is the title.
        while (!isMarker(line)) {
            if (!ReadDelimitedLine(frame, doc, line)) {
                out.dataEnded = true;
                return out;
            }
        }
        if (!ReadDelimitedLine(frame, doc, line)) {
            out.dataEnded = true;
            return out;
        }
    }

    // The user's names replace the title, whose line has been read by now and is not split. They
    // count as one line of fields, so a single limit is stored.
    if (!doc.userFieldNames.empty()) {
        for (const CString& name : doc.userFieldNames) {
            dataTable row;
            row.isDataField = 1;
            SetRowName(row, NarrowFieldName(name, doc.ansiNames));
            if (const dataTable* kept = FindAside(aside, RowName(row))) {
                row.flags = kept->flags;
                row.isVariable = kept->isVariable;
                row.extractMode = kept->extractMode;
                row.extractPosition = kept->extractPosition;
                row.extractLength = kept->extractLength;
                row.extractFieldNumber = kept->extractFieldNumber;
                std::copy(std::begin(kept->extractSeparator), std::end(kept->extractSeparator), row.extractSeparator);
            }
            AddDataFieldName(frame, doc, row);
        }
        doc.fieldsPerRecord.push_back(static_cast<uint16_t>(doc.userFieldNames.size()));
    } else {
        unsigned undefinedCounter = 0;
        const int groupLines = doc.LinesPerGroup();
        for (int g = 0; g < groupLines; ++g) {
            if (g > 0 && !ReadDelimitedLine(frame, doc, line))
                break;
            bool tooLong = false;
            unsigned tooLongField = 0;
            const auto names = SplitTitleLine(doc, line, tooLong, tooLongField);
            if (tooLong) {
                ReportDataMessage(frame, 18152, tooLongField, static_cast<unsigned>(kMaxFieldName));
                FailBuild(doc);
                return out;
            }
            uint16_t count = 0;
            for (const std::u16string& raw : names) {
                std::u16string name = TrimSpaces(raw);
                // The counter runs on through all title lines of the group, so two unnamed columns
                // on different lines still get different names, <undefined_0> and <undefined_1>.
                if (name.empty())
                    name = platform::Format(u"<undefined_%u>", undefinedCounter++);
                if (const char16_t refused = RefusedCharacter(name)) {
                    const CString fileName(FileNamePart(doc.dataFile ? doc.dataFile->GetFilePath() : doc.dataFileName));
                    ReportDataMessage(frame, 10060, fileName, CharDisplayText(refused));
                    FailBuild(doc);
                    return out;
                }
                // A name such as "1042" is taken to mean that the line holds data and not titles.
                // One other character is enough to pass: "1042A" is a name.
                if (IsAllDigits(name)) {
                    FailBuild(doc);
                    out.noTitleRecord = true;
                    return out;
                }
                dataTable row;
                row.isDataField = 1;
                SetRowName(row, NarrowFieldName(name, doc.ansiNames));
                if (const dataTable* kept = FindAside(aside, RowName(row)))
                    TakeDefinition(row, *kept);
                AddDataFieldName(frame, doc, row);
                ++count;
            }
            doc.fieldsPerRecord.push_back(count);
        }
        if (std::any_of(doc.fieldsPerRecord.begin(), doc.fieldsPerRecord.end(),
                        [&](uint16_t n) { return n != doc.fieldsPerRecord.front(); }))
            ReportDataMessage(frame, 18136);
    }
    // Variables return after the data fields. They go straight to Add, so their names raise no
    // duplicate question.
    for (const dataTable& row : aside) {
        if (row.isVariable)
            doc.fields.rows.Add(row);
    }
    out.ok = true;
    return out;
}

// Returns false only when the first line of the group cannot be read. If the data ends later in
// the group, the record keeps the fields found so far.
bool SplitDelimitedRecord(DataFrameState& frame, DataFileState& doc, int recordNumber, CStringArray& values)
{
    std::u16string line;
    if (!ReadDelimitedLine(frame, doc, line))
        return false;
    const char16_t delimiter = doc.Delimiter();
    const int groupLines = doc.LinesPerGroup();
    unsigned excess = 0;
    // The quotes carry over from line to line of the group.
    FieldQuotes quotes(delimiter, doc.textQualifier != 0, doc.trimFields != 0);
    for (int g = 0; g < groupLines; ++g) {
        if (g > 0 && !ReadDelimitedLine(frame, doc, line))
            break;
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        // A group line the title did not describe gets a limit of 0, so none of its fields are
        // stored.
        if (doc.fieldsPerRecord.size() <= static_cast<size_t>(g))
            doc.fieldsPerRecord.resize(static_cast<size_t>(g) + 1, 0);
        const unsigned limit = doc.fieldsPerRecord[static_cast<size_t>(g)];
        unsigned number = 0;
        std::u16string field;
        field.reserve(line.size());
        bool fieldQuoted = false;
        auto endField = [&](bool lineEnd) {
            if (doc.trimFields) {
                while (!field.empty() && field.back() == u' ')
                    field.pop_back();
            }
            ++number;
            if (number <= limit)
                values.push_back(field);
            else if (!(lineEnd && field.empty() && !fieldQuoted))
                excess = number - limit;
            field.clear();
            fieldQuoted = false;
        };
        for (size_t i = 0; i < line.size();) {
            // Up to the character the quotes await, the line is the field's text.
            if (const char16_t awaited = quotes.Awaited(); awaited != 0) {
                const size_t stop = std::min(line.find(awaited, i), line.size());
                field.append(line, i, stop - i);
                i = stop;
                if (i == line.size())
                    break;
            }
            const char16_t c = line[i++];
            const FieldQuotes::Step step = quotes.Take(c);
            if (step.heldQuote)
                field.push_back(step.heldQuote);
            switch (step.role) {
            case FieldQuotes::Role::Text:
                field.push_back(c);
                break;
            case FieldQuotes::Role::Opened:
                fieldQuoted = true;
                break;
            case FieldQuotes::Role::Dropped:
                break;
            case FieldQuotes::Role::Delimiter:
                endField(false);
                break;
            }
        }
        quotes.EndLine();
        // The line end closes a field too, so an empty line still yields one empty value when the
        // limit allows it.
        endField(true);
    }
    ReportExcessFields(frame, recordNumber, excess);
    return true;
}

bool SplitPlainDelimitedRecord(DataFrameState& frame, DataFileState& doc, int recordNumber, CStringArray& values)
{
    DelimitedBlock& block = doc.block;
    const size_t unit = frame.UnitSize();
    // An empty or used-up block is declined as well; the full reader then fills it, and the
    // records after that can be taken from it here. Another unit size would make the block's
    // position and bytes mean something else.
    if (doc.LinesPerGroup() != 1 || block.position >= block.count || block.unit != unit)
        return false;
    const bool qualifier = doc.textQualifier != 0;
    const bool trim = doc.trimFields != 0;
    const char16_t delimiter = doc.Delimiter();
    std::optional<PlainLine> line;
    unsigned excess = 0;
    auto limit = [&doc]() -> unsigned {
        if (doc.fieldsPerRecord.empty())
            doc.fieldsPerRecord.resize(1, 0);
        return doc.fieldsPerRecord.front();
    };
    if (unit == 2) {
        const char16_t* units = block.units.data() + block.position / 2;
        line = FindPlainLine(units, (block.count - block.position) / 2, qualifier, block.ended);
        if (!line)
            return false;
        excess = SplitPlainLine(units, line->length, delimiter, trim, limit(),
                                [&values](const char16_t* text, size_t length) { values.emplace_back(text, length); });
    } else {
        // Only where the delimiter's byte and the blank are the characters' own.
        platform::CodePageDecoder& decoder = AnsiDataDecoder(doc);
        if (!decoder.KeepsAscii() || delimiter >= 0x80)
            return false;
        const unsigned char* units = block.Bytes() + block.position;
        line = FindPlainLine(units, block.count - block.position, qualifier, block.ended);
        if (!line)
            return false;
        // The line is decoded once; each value is copied from its characters.
        std::array<char16_t, kShortLine> shortLine;
        std::u16string longLine;
        char16_t* characters = shortLine.data();
        // A line of exactly 512 units still fits the stack array. The string is declared outside
        // this branch because the pointer is used after it.
        if (line->length > kShortLine) {
            longLine.resize(line->length);
            characters = longLine.data();
        }
        decoder.DecodeBytes(std::string_view(reinterpret_cast<const char*>(units), line->length), characters);
        // The bytes are split but the characters are copied, which relies on each byte decoding to
        // one character: a field that starts at byte 5 starts at characters[5].
        excess = SplitPlainLine(units, line->length, static_cast<unsigned char>(delimiter), trim, limit(),
                                [&](const unsigned char* text, size_t length) {
                                    values.emplace_back(characters + (text - units), length);
                                });
    }
    // Only now is the line consumed; each return of false above leaves the position where it was.
    block.position += line->used * unit;
    ReportExcessFields(frame, recordNumber, excess);
    return true;
}

// Adds one field and returns the index it was given, which need not be the last. The stored name
// can differ from the one passed in.
int AddDataFieldName(DataFrameState& frame, DataFileState& doc, const dataTable& row)
{
    dataTable added = row;
    const std::string asRead(RowName(row));
    CString wide;
    if (doc.ansiNames)
        wide = platform::AnsiToUtf16(asRead);
    else
        for (const char c : asRead)
            wide.push_back(static_cast<unsigned char>(c));
    int existing = doc.fields.FindDataFieldIndexA(asRead);
    // The question comes once per name, and never in an output run. OK renames the new field and
    // Cancel keeps the duplicate name; without a question the field is renamed.
    if (existing >= 0 && !doc.keepDuplicates && !Contains(doc.acceptedDuplicates, wide)) {
        bool keep = false;
        if (!Contains(doc.reportedDuplicates, wide)) {
            doc.reportedDuplicates.push_back(wide);
            doc.acceptedDuplicates.push_back(wide);
            if (!frame.outputRunActive) {
                const std::array<platform::FormatArg, 1> args{platform::FormatArg(wide)};
                keep = AskWithButtons(FormatMessageText(18154, args), CString(u"Torvanis"),
                                      platform::MessageIcon::Stop, {{u"OK", IDOK}, {u"Cancel", IDCANCEL}},
                                      IDOK) == IDCANCEL;
            }
        }
        if (!keep)
            SetRowName(added, MakeUniqueFieldName(doc, asRead));
        // The row goes in after the one found, in job mode too.
        doc.fields.rows.InsertAt(existing + 1, added);
        return existing + 1;
    }
    // A new field goes in before the first system variable, so those rows stay behind the data
    // fields.
    if (!(added.flags & kRowSystemVariable)) {
        for (int i = 0; i < doc.fields.rows.GetSize(); ++i) {
            if (doc.fields.rows[i].flags & kRowSystemVariable) {
                doc.fields.rows.InsertAt(i, added);
                return i;
            }
        }
    }
    return doc.fields.rows.Add(added);
}

std::string MakeUniqueFieldName(const DataFileState& doc, std::string name)
{
    // A letter is appended even if the name itself is free. The last character then steps through
    // A to Z, a to z and 0 to 9, after which an underscore replaces it and a new A follows: "Date"
    // gives "DateA", "DateB" and so on to "Date9", then "Date_A".
    name.push_back('A');
    while (doc.fields.FindDataFieldIndexA(name) >= 0) {
        char& last = name.back();
        if ((last >= 'A' && last < 'Z') || (last >= 'a' && last < 'z') || (last >= '0' && last < '9'))
            ++last;
        else if (last == 'Z')
            last = 'a';
        else if (last == 'z')
            last = '0';
        else {
            last = '_';
            name.push_back('A');
        }
    }
    return name;
}
