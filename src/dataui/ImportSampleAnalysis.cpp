/*
 * Proposes import settings from a text sample: delimiter, text qualifier, field count, removal of
 * blanks and record length. The two head lines are read first, past a print prologue if there is
 * one, and the delimiter is settled from them because the counting of quotes and fields depends on
 * it. The remaining lines then raise the record length and supply a qualifier if none was found
 * yet. Everything runs on a copy of the sample, so the caller's read position is left alone.
 */
#include "dataui/ImportSampleAnalysis.h"

#include <algorithm>
#include <memory>

#include "data/BinaryTextRecords.h"
#include "data/DataFileKind.h"
#include "data/DelimiterText.h"

namespace {

constexpr int32_t kImportMinimumProposedLength = 500;
constexpr int32_t kImportLongestRecord = 65535;

bool HoldsPrintMarker(std::u16string_view line)
{
    return line.find(u"STARTDBM") != std::u16string_view::npos || line.find(u"STARTLM") != std::u16string_view::npos;
}

// A typed text names its character through the shared reading; another
// text of several characters stands for its first.
char16_t OtherTextCharacter(const CString& text)
{
    if (text.empty())
        return 0;
    if (const std::optional<uint8_t> parsed = ParseDelimiterText(text))
        return static_cast<char16_t>(*parsed);
    return text[0];
}

// Starts at the second character, as a delimiter at the very start has nothing before it.
bool BlankBeforeDelimiter(std::u16string_view line, char16_t delimiter)
{
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == delimiter && line[i - 1] == u' ')
            return true;
    }
    return false;
}

// Rounds up to a full hundred: 500 stays 500, 501 becomes 600, and 65501 would give 65600 but is
// held at 65535. The sum is taken in 64 bits so that adding 99 cannot overflow.
int32_t RoundedRecordLength(int32_t longest)
{
    const int64_t rounded = (static_cast<int64_t>(longest) + 99) / 100 * 100;
    return static_cast<int32_t>(std::min<int64_t>(rounded, kImportLongestRecord));
}

// Fields of a line: delimiters inside a quoted field (opened just after a
// delimiter or at the start, closed just before one or at the end) do not part it.
uint32_t CountQuotedFields(std::u16string_view line, char16_t delimiter, char16_t quote)
{
    uint32_t delimiters = 0;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (c == quote) {
            if (!quoted && (i == 0 || line[i - 1] == delimiter))
                quoted = true;
            else if (quoted && (i + 1 == line.size() || line[i + 1] == delimiter))
                quoted = false;
        } else if (c == delimiter && !quoted) {
            ++delimiters;
        }
    }
    // A closing delimiter ends the last field and opens no further one: "a,b" and "a,b," both have
    // two fields.
    return line.size() > 1 && line.back() != delimiter ? delimiters + 1 : delimiters;
}

}  // namespace

// The position in kImportChoiceCharacters is the choice index, so the order of that table must
// match the choices.
int ImportDelimiterChoiceOf(char16_t delimiter)
{
    for (int i = 0; i < 6; ++i) {
        if (kImportChoiceCharacters[i] == delimiter)
            return i;
    }
    return kImportChoiceOther;
}

// Counts a quote where it opens a field, or where it closes one while the count is odd. The
// apostrophe in "John's" does neither and is ignored.
ImportLineCounts CountImportLine(std::u16string_view line, char16_t delimiter)
{
    ImportLineCounts counts;
    // The start of the line counts as following a delimiter, so a quote in first place opens a
    // field.
    char16_t previous = delimiter;
    for (size_t i = 0; i < line.size(); ++i) {
        const char16_t c = line[i];
        const bool closes = i + 1 == line.size() || line[i + 1] == delimiter;
        if (c == u'\'') {
            if (previous == delimiter || (closes && counts.singleQuotes % 2 == 1))
                ++counts.singleQuotes;
        } else if (c == u'"') {
            if (previous == delimiter || (closes && counts.doubleQuotes % 2 == 1))
                ++counts.doubleQuotes;
        } else if (c == delimiter) {
            ++counts.delimiters;
        }
        previous = c;
    }
    counts.fieldCount = static_cast<uint32_t>(counts.delimiters);
    if (line.size() > 1 && line.back() != delimiter)
        ++counts.fieldCount;
    return counts;
}

ImportQualifier ChooseImportQualifier(std::u16string_view line, std::optional<std::u16string_view> fallback,
                                      char16_t delimiter)
{
    ImportLineCounts counts = CountImportLine(line, delimiter);
    const auto inconclusive = [](int n) { return n == 0 || n % 2 == 1; };
    // The other line is consulted only if neither kind of quote forms pairs here. `line` is
    // switched along with the counts, so that the later field count refers to the same text.
    if (fallback && inconclusive(counts.singleQuotes) && inconclusive(counts.doubleQuotes)) {
        counts = CountImportLine(*fallback, delimiter);
        line = *fallback;
    }
    ImportQualifier result;
    result.fieldCount = counts.fieldCount;
    const int s = counts.singleQuotes;
    const int d = counts.doubleQuotes;
    // 1 stands for double quotes, 2 for single ones. Four single and two double quotes give 2, two
    // of each give 1, and two single with three double give 2, because an odd count is no pairing.
    if (s > std::max(d, 1) && s % 2 == 0)
        result.qualifier = 2;
    else if (d >= 2 && d % 2 == 0)
        result.qualifier = 1;
    else if (s >= 2 && s % 2 == 0)
        result.qualifier = 2;
    // Delimiters inside quotes are now left out: "a,b",c counted as three fields before and counts
    // as two here.
    if (result.qualifier != 0)
        result.fieldCount = CountQuotedFields(line, delimiter, result.qualifier == 1 ? u'"' : u'\'');
    return result;
}

bool ReadImportHeadLines(const DataFileState& doc, data_sample_buffer& sample, std::u16string& first,
                         std::u16string& second, bool& prologue)
{
    prologue = false;
    if (!ReadSampleLine(doc, sample, first) || !ReadSampleLine(doc, sample, second))
        return false;
    if (first.find(u"%!") == std::u16string::npos)
        return true;
    prologue = true;
    // If the second line already holds the marker, the loop must not run, or it would search for
    // another one. Either way the two lines after the marker become the head lines.
    if (!HoldsPrintMarker(second)) {
        std::u16string line;
        do {
            if (!ReadSampleLine(doc, sample, line))
                return false;
        } while (!HoldsPrintMarker(line));
    }
    return ReadSampleLine(doc, sample, first) && ReadSampleLine(doc, sample, second);
}

char16_t DetectImportDelimiter(const DataFileState& doc, std::u16string_view first, std::u16string_view second)
{
    // Two 8 KB records: off the stack.
    const auto records = std::make_unique<binary_text_record[]>(2);
    SetRecordText(records[0], first);
    SetRecordText(records[1], second);
    return DetectFieldDelimiterInRecords(doc, records[0], records[1]);
}

// Values given on entry steer the result: a text in `otherText` fixes the delimiter, and
// `recordsPerGroup` picks the line examined for quotes.
bool AnalyseImportSample(const DataFileState& doc, const data_sample_buffer& source, ImportAnalysis& values)
{
    data_sample_buffer sample{source.text, 0};
    std::u16string first;
    std::u16string second;
    bool prologue = false;
    if (!ReadImportHeadLines(doc, sample, first, second, prologue))
        return false;
    if (!prologue) {
        // The first record after the label records of a group.
        std::u16string line;
        // With three records per group two more lines are read, so `second` ends up as the fourth
        // line of the sample.
        for (int i = 1; i < values.recordsPerGroup && ReadSampleLine(doc, sample, line); ++i)
            second = line;
    }
    char16_t delimiter = OtherTextCharacter(values.otherText);
    if (values.otherText.empty())
        delimiter = DetectImportDelimiter(doc, first, second);
    values.otherText = delimiter ? CString(1, delimiter) : CString();
    values.delimiter = delimiter;
    values.delimiterChoice = ImportDelimiterChoiceOf(delimiter);
    // The comma serves for counting alone; the reported delimiter stays 0 when none was found.
    const char16_t counting = delimiter ? delimiter : u',';

    values.textQualifier = 0;
    if (!prologue) {
        const ImportQualifier q = ChooseImportQualifier(second, std::u16string_view(first), counting);
        values.textQualifier = q.qualifier;
        values.fieldCount = q.fieldCount;
    }
    int32_t longest = std::max<int32_t>(kImportMinimumProposedLength, static_cast<int32_t>(first.size()));
    longest = std::max<int32_t>(longest, static_cast<int32_t>(second.size()));
    // Only switches the option on; a setting the caller brought along is not cleared.
    if (BlankBeforeDelimiter(second, counting))
        values.removeSpaces = true;

    std::u16string line;
    while (ReadSampleLine(doc, sample, line)) {
        longest = std::max<int32_t>(longest, static_cast<int32_t>(line.size()));
        // Stops at the first line that yields a qualifier, and the field count stays that line's,
        // while the length is still taken from every line read here.
        if (values.textQualifier == 0) {
            const ImportQualifier q = ChooseImportQualifier(line, std::nullopt, counting);
            values.textQualifier = q.qualifier;
            values.fieldCount = q.fieldCount;
        }
    }
    values.maxRecordLength = RoundedRecordLength(longest);
    return true;
}
