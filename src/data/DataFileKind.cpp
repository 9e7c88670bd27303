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

bool Holds(std::u16string_view text, char16_t c) { return text.find(c) != std::u16string_view::npos; }

// With `remember`, the last of " :;,.?" seen in the second line stands in
// when no other punctuation qualifies.
char16_t Candidate(std::u16string_view first, std::u16string_view second, bool remember)
{
    for (size_t i = 0; i + 1 < kDelimiterCandidates.size(); ++i) {
        const char16_t c = kDelimiterCandidates[i];
        if (Holds(first, c) && Holds(second, c))
            return c;
    }
    constexpr std::u16string_view kExcluded = u" :;,.?'\"";
    char16_t remembered = 0;
    for (const char16_t c : second) {
        if (c >= 0x80 || IsAsciiLetterOrDigit(c))
            continue;
        if (kExcluded.find(c) == std::u16string_view::npos) {
            if (Holds(first, c))
                return c;
        } else if (c != u'\'' && c != u'"') {
            remembered = c;
        }
    }
    return remember && remembered && Holds(first, remembered) ? remembered : 0;
}

}  // namespace

bool ReadSampleLine(const DataFileState& doc, data_sample_buffer& sample, std::u16string& line)
{
    line.clear();
    const std::u16string& t = sample.text;
    if (sample.position == 0 && !t.empty() && (t[0] == 0xFEFF || t[0] == 0xFFFE))
        ++sample.position;
    while (sample.position < t.size()) {
        const char16_t c = t[sample.position++];
        if (doc.fixedLengthRecords) {
            line.push_back(c);
            if (static_cast<int64_t>(line.size()) >= doc.recordLength)
                return true;
            continue;
        }
        if (c == u'\r') {
            if (sample.position < t.size() && t[sample.position] == u'\n')
                ++sample.position;
            return true;
        }
        if (c == u'\n')
            return true;
        line.push_back(c);
    }
    return !line.empty();
}

DelimiterCounts CountDelimiters(std::u16string_view text, char16_t delimiter)
{
    DelimiterCounts counts;
    char16_t quote = 0;
    for (const char16_t c : text) {
        if (c == delimiter) {
            ++counts.total;
            if (!quote)
                ++counts.unquoted;
            continue;
        }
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

namespace {

char16_t DetectDelimiter(const DataFileState& doc, std::u16string_view first, std::u16string_view second,
                         bool remember)
{
    const char16_t candidate = Candidate(first, second, remember);
    if (!candidate)
        return 0;
    const DelimiterCounts firstCounts = CountDelimiters(first, candidate);
    char16_t winner = candidate;
    int best = firstCounts.total;
    for (size_t i = 0; i < kDelimiterCandidates.size(); ++i) {
        if (firstCounts.candidates[i] > best) {
            best = firstCounts.candidates[i];
            winner = kDelimiterCandidates[i];
        }
    }
    const bool overridden = winner != candidate;
    const DelimiterCounts one = overridden ? CountDelimiters(first, winner) : firstCounts;
    const DelimiterCounts two = CountDelimiters(second, winner);
    if (!overridden) {
        const int u1 = one.unquoted, t1 = one.total, u2 = two.unquoted;
        const bool fine = u1 == t1 || (u1 > 5 && t1 > 5) || (u1 < t1 && u1 == u2);
        if (!fine) {
            if (DataFileFormatOf(doc) != DataFileFormat::Delimited)
                return 0;
            if (!AskDataQuestion(15645, winner))
                return 0;
        }
    }
    for (size_t i = 0; i < first.size(); ++i) {
        const char16_t c = first[i];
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
    return DetectDelimiter(doc, RecordText(first), RecordText(second), true);
}

DelimiterCounts CountDelimitersInRecord(const binary_text_record& line, char16_t delimiter)
{
    return CountDelimiters(RecordText(line), delimiter);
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
