/*
 * Decides from the first lines of a sample whether a data file is delimited or line data, and
 * which character separates its fields. DetectDataFileKind rewinds the sample, pulls two lines
 * through ReadSampleLine and hands them to DetectDelimiter, whose answer 0 means line data.
 * DetectDelimiter takes a first guess from Candidate, corrects it by counting in the first line,
 * then tests that line's characters. The helpers are overloaded for plain text and
 * binary_text_record, so both line forms go through the same steps.
 */
#include "data/DataFileKind.h"

#include <algorithm>

#include "core/FileNames.h"
#include "data/BinaryTextRecords.h"
#include "model/DataFileFormat.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"

namespace {

bool IsAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The lines of the detection come as texts or as records, each searched
// and counted by its own form.
std::u16string_view DataFileKindLineText(std::u16string_view line) { return line; }
std::u16string_view DataFileKindLineText(const binary_text_record& line) { return RecordText(line); }

bool DataFileKindHolds(std::u16string_view text, char16_t c) { return text.find(c) != std::u16string_view::npos; }
bool DataFileKindHolds(const binary_text_record& line, char16_t c) { return FindTextInRecord(line, {&c, 1}) >= 0; }

DelimiterCounts DataFileKindCount(std::u16string_view line, char16_t delimiter)
{
    return CountDelimiters(line, delimiter);
}
DelimiterCounts DataFileKindCount(const binary_text_record& line, char16_t delimiter)
{
    return CountDelimitersInRecord(line, delimiter);
}

// With `remember`, the last of " :;,.?" seen in the second line stands in
// when no other punctuation qualifies.
template <typename Line>
char16_t Candidate(const Line& first, const Line& second, bool remember)
{
    // The loop stops one short of the array, so '|' is not tried here but is reached below as
    // other punctuation. With "A|B" and "1|2" the second loop meets '|' in the second line, finds
    // it in the first and returns it.
    for (size_t i = 0; i + 1 < kDelimiterCandidates.size(); ++i) {
        const char16_t c = kDelimiterCandidates[i];
        if (DataFileKindHolds(first, c) && DataFileKindHolds(second, c))
            return c;
    }
    constexpr std::u16string_view kExcluded = u" :;,.?'\"";
    char16_t remembered = 0;
    for (const char16_t c : DataFileKindLineText(second)) {
        if (c >= 0x80 || IsAsciiLetterOrDigit(c))
            continue;
        if (kExcluded.find(c) == std::u16string_view::npos) {
            if (DataFileKindHolds(first, c))
                return c;
        } else if (c != u'\'' && c != u'"') {
            remembered = c;
        }
    }
    // The remembered character must also occur in the first line. "ab cd" and "12 34" give a blank
    // with `remember` and 0 without it.
    return remember && remembered && DataFileKindHolds(first, remembered) ? remembered : 0;
}

}  // namespace

bool ReadSampleLine(const DataFileState& doc, data_sample_buffer& sample, std::u16string& line)
{
    line.clear();
    const std::u16string& t = sample.text;
    // 0xFFFE is the mark with its bytes swapped. Past position 0 either value is kept as data.
    if (sample.position == 0 && !t.empty() && (t[0] == 0xFEFF || t[0] == 0xFFFE))
        ++sample.position;
    while (sample.position < t.size()) {
        const char16_t c = t[sample.position++];
        // Line ends are ordinary characters here. With recordLength 3, "abcdefg" gives "abc",
        // "def" and the short rest "g", then false.
        if (doc.fixedLengthRecords) {
            line.push_back(c);
            if (static_cast<int64_t>(line.size()) >= doc.recordLength)
                return true;
            continue;
        }
        if (c == u'\r') {
            // Taking CR LF as one end keeps an empty line from appearing after each line.
            if (sample.position < t.size() && t[sample.position] == u'\n')
                ++sample.position;
            return true;
        }
        if (c == u'\n')
            return true;
        line.push_back(c);
    }
    // Text without a final line end still counts as a line: "a\nb" gives "a", "b", then false. An
    // empty line closed by a line end has already returned true above.
    return !line.empty();
}

DelimiterCounts CountDelimiters(std::u16string_view text, char16_t delimiter)
{
    DelimiterCounts counts;
    char16_t quote = 0;
    for (const char16_t c : text) {
        // The delimiter skips the candidate count below, so its own entry in `candidates` stays 0
        // and its number is in `total`.
        if (c == delimiter) {
            ++counts.total;
            if (!quote)
                ++counts.unquoted;
            continue;
        }
        // Only the kind of quote that opened a stretch closes it. In "it's",b the apostrophe is
        // passed over, so the comma counts as unquoted.
        if (c == u'"' || c == u'\'') {
            if (!quote)
                quote = c;
            else if (quote == c)
                quote = 0;
        }
        const auto it = std::find(kDelimiterCandidates.begin(), kDelimiterCandidates.end(), c);
        if (it != kDelimiterCandidates.end())
            ++counts.candidates[static_cast<size_t>(it - kDelimiterCandidates.begin())];
    }
    return counts;
}

DelimiterCounts CountDelimitersInRecord(const binary_text_record& line, char16_t delimiter)
{
    return CountDelimiters(RecordText(line), delimiter);
}

namespace {

template <typename Line>
char16_t DetectDelimiter(const DataFileState& doc, const Line& firstLine, const Line& secondLine, bool remember)
{
    const std::u16string_view first = DataFileKindLineText(firstLine);
    const char16_t candidate = Candidate(firstLine, secondLine, remember);
    if (!candidate)
        return 0;
    const DelimiterCounts firstCounts = DataFileKindCount(firstLine, candidate);
    char16_t winner = candidate;
    int best = firstCounts.total;
    for (size_t i = 0; i < kDelimiterCandidates.size(); ++i) {
        // Strictly greater, so a tie keeps the first guess. For "a,b;c;d" the guess ',' counts 1
        // and ';' counts 2, so ';' wins if the second line also led to ','.
        if (firstCounts.candidates[i] > best) {
            best = firstCounts.candidates[i];
            winner = kDelimiterCandidates[i];
        }
    }
    const bool overridden = winner != candidate;
    const DelimiterCounts one = overridden ? DataFileKindCount(firstLine, winner) : firstCounts;
    const DelimiterCounts two = DataFileKindCount(secondLine, winner);
    if (!overridden) {
        const int u1 = one.unquoted, t1 = one.total, u2 = two.unquoted;
        // Quoted delimiters are accepted when both counts exceed 5 or when the two lines have
        // equally many unquoted ones. "a,b",c has 2 commas, 1 of them unquoted, and passes if the
        // second line also has 1.
        const bool fine = u1 == t1 || (u1 > 5 && t1 > 5) || (u1 < t1 && u1 == u2);
        if (!fine) {
            // The user is asked only about a document already set to delimited data; otherwise the
            // doubt alone ends in 0.
            if (DataFileFormatOf(doc) != DataFileFormat::Delimited)
                return 0;
            if (!AskDataQuestion(15645, winner))
                return 0;
        }
    }
    for (size_t i = 0; i < first.size(); ++i) {
        const char16_t c = first[i];
        // The winner is passed over before the range test, or a tab (9) would fail as a control
        // character.
        if (c == winner)
            continue;
        if (c > 255 || c < 32 || c == u'\\' || (c == u'.' && i + 1 == first.size()))
            return 0;
    }
    return winner;
}

}  // namespace

char16_t DetectFieldDelimiter(const DataFileState& doc, std::u16string_view first, std::u16string_view second)
{
    return DetectDelimiter(doc, first, second, false);
}

char16_t DetectFieldDelimiterInRecords(const DataFileState& doc, const binary_text_record& first,
                                       const binary_text_record& second)
{
    return DetectDelimiter(doc, first, second, true);
}

bool ReadSampleRecord(const DataFileState& doc, data_sample_buffer& sample, binary_text_record& line)
{
    std::u16string text;
    const bool ended = ReadSampleLine(doc, sample, text);
    SetRecordText(line, text);  // characters past the record's room are dropped
    return ended;
}

bool DetectDataFileKind(std::u16string_view fileName, DataFileState& doc, data_sample_buffer& sample)
{
    sample.position = 0;
    std::u16string first;
    std::u16string second;
    if (!ReadSampleLine(doc, sample, first) || !ReadSampleLine(doc, sample, second))
        return false;
    // With a "%!" line the second line must hold STARTDBM. Both are then dropped and the next two
    // lines are judged instead. Each false return leaves the line data flag as it was.
    if (first.rfind(u"%!", 0) == 0) {
        if (second.find(u"STARTDBM") == std::u16string::npos)
            return false;
        if (!ReadSampleLine(doc, sample, first) || !ReadSampleLine(doc, sample, second))
            return false;
    }
    if (HasExtension3(fileName, u"CSV"))
        SetLineData(doc, false);
    else
        SetLineData(doc, DetectFieldDelimiter(doc, first, second) == 0);
    return true;
}
