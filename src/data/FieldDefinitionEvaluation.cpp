/*
 * Cuts a field's values out of a record's raw lines by the line and column numbers in its row.
 * EvaluateFieldDefinition picks one of three readings: a conditional field takes its value at the
 * first line whose search area matches, a prefixed layout takes the lines that carry the field's
 * prefix, and otherwise a fixed range of lines is cut. The Walk struct carries settings, output
 * and running state from line to line, so the lines must be visited in order. A sum is gathered on
 * the way and written once after the loop.
 */
#include "data/FieldDefinitionEvaluation.h"

#include <algorithm>
#include <cmath>

#include "conditions/ParseSearchCondition.h"
#include "core/ConditionOperators.h"
#include "core/NumberTexts.h"
#include "model/DataFileState.h"
#include "data/FieldTransforms.h"
#include "data/LineModeRecords.h"
#include "model/dataTable.h"
#include "platform/text/Trim.h"
#include "platform/text/Utf.h"

namespace {

// Line numbers may fall before or past the record's lines; those read as empty.
std::u16string_view LineAt(const CStringArray& lines, int index)
{
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return {};
    return lines[static_cast<size_t>(index)];
}

// Columns start..end (1-based, inclusive) of a line; the rest of the line when
// the end lies beyond it, the whole line when start > end.
CString CutToColumns(std::u16string_view line, int start, int end)
{
    if (start > end)
        return CString(line);
    // Columns 3 to 5 of "ABCDEFG": from is 2 and the length 5 - 2 = 3, giving "CDE".
    const size_t from = static_cast<size_t>(std::max(start, 1) - 1);
    if (from >= line.size())
        return {};
    return CString(line.substr(from, static_cast<size_t>(end) - from));
}

struct Walk {
    const DataFileState& doc;
    const dataTable& row;
    uint32_t forceFlags;
    bool trim;
    bool transforms;
    bool* extracted;
    const FieldTransformStep& transformStep;
    CStringArray& values;

    double sum = 0;
    bool decimalSeen = false;
    bool matchingSeen = false;
    bool appendMode = false;
    size_t appendIndex = 0;
    std::u16string prefix;

    bool Summing() const { return ((row.flags | forceFlags) & kRowAddColumn) != 0; }

    void Extract(CString& value)
    {
        ExtractFieldPart(row, value, true, true);
        if (extracted)
            *extracted = true;
    }

    void Transform(CString& value, bool trimArg, bool skipExtraction)
    {
        if (transformStep)
            transformStep(row, value, trimArg, skipExtraction);
        else if (!skipExtraction && row.extractMode != 0)
            ExtractFieldPart(row, value, trimArg, true);
    }

    // With the prefix "AB", lines prefixed AB, AB, XY, AB give two values: XY turns append mode on
    // and rewinds appendIndex, so the last line is merged over the first value. Once the old
    // values are used up, further ones are added.
    void AppendOrMerge(const CString& value)
    {
        if (!appendMode) {
            values.push_back(value);
        } else if (appendIndex < values.size()) {
            values[appendIndex] = MergeOverprintText(values[appendIndex], value);
            ++appendIndex;
        } else {
            values.push_back(value);
            ++appendIndex;
        }
    }
};

void ConditionalFieldLine(Walk& w, const CStringArray& lines, int index, const SearchCondition& cond, int first,
                          int last, bool& stop)
{
    if (!MatchSearchArea(cond.value, first, last, LineAt(lines, index), cond.op))
        return;
    // In a conditional row current is an offset from the matching line: a match at index 4 with
    // current -1 reads index 3. A target past the last line still ends the search, with an empty
    // value.
    const int target = std::max(0, index + w.row.current);
    CString value;
    if (target < static_cast<int>(lines.size())) {
        value = CutToColumns(lines[static_cast<size_t>(target)], w.row.start, w.row.increment);
        if (w.row.start <= w.row.increment && !(w.row.flags & kRowDelimitedLineField) && w.transforms &&
            w.row.extractMode != 0)
            w.Extract(value);
    }
    w.values.push_back(value);
    stop = true;
}

void PrefixLine(Walk& w, std::u16string_view line, int first, int last, int shift, std::u16string_view code,
                std::u16string_view contents)
{
    const DataFileState& doc = w.doc;
    const size_t at = static_cast<size_t>(std::max(0, doc.prefixStart + shift));
    // A line too short to reach the prefix column keeps the prefix of the line before, unless
    // nonconsecutive lines are joined.
    if (line.size() > at)
        w.prefix = platform::TrimRight(line.substr(at, static_cast<size_t>(std::max<int>(0, doc.prefixLength))));
    else if (doc.joinNonconsecutiveLines)
        w.prefix.clear();

    if (w.prefix == code) {
        CString value;
        if (w.row.extractMode == 2) {
            value = CString(line);
            w.Transform(value, false, false);
        } else if (static_cast<int>(line.size()) > first) {
            value = CString(line.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1)));
            if (!(w.row.flags & kRowDelimitedLineField) && w.transforms)
                w.Transform(value, false, (w.row.flags & kRowAddColumn) != 0);
        } else {
            // A matching line that ends before the first column still takes its place among the
            // values, as a blank or, once trimmed, as an empty text.
            value = u" ";
        }
        w.matchingSeen = true;
        if (w.trim)
            value = platform::TrimRight(value);
        w.AppendOrMerge(value);
        return;
    }
    // All but the last unit of the shorter text is compared: prefix AB1 against AB2 compares "AB"
    // and matches, so the line leaves a blank instead of its text. With one unit or none there is
    // nothing to compare and the branch is taken.
    const size_t n = std::min(w.prefix.size(), contents.size());
    const size_t compare = n == 0 ? 0 : n - 1;
    if (w.prefix.compare(0, compare, contents.substr(0, compare)) == 0 &&
        w.prefix.size() >= compare && contents.size() >= compare) {
        w.matchingSeen = true;
        if (!w.appendMode) {
            if (!(doc.joinNonconsecutiveLines && w.prefix.size() < 2))
                w.values.push_back(u" ");
        } else if (w.appendIndex < w.values.size()) {
            w.values[w.appendIndex] = MergeOverprintText(w.values[w.appendIndex], u" ");
            ++w.appendIndex;
        }
        return;
    }
    if (w.matchingSeen && !w.prefix.empty()) {
        w.appendMode = true;
        w.appendIndex = 0;
    }
}

void PlainLine(Walk& w, std::u16string_view line, int first, int last)
{
    CString value;
    if (static_cast<int>(line.size()) > first) {
        value = CString(line.substr(static_cast<size_t>(first), static_cast<size_t>(std::max(0, last - first + 1))));
        // A variable row of a delimited line skips the full transforms, as does a call with
        // transforms off; a delimited-line row then still gets its extraction unless
        // kRowNoDelimitedExtraction is set.
        if ((!(w.row.flags & kRowDelimitedLineField) || w.row.isVariable == 0) && w.transforms)
            w.Transform(value, false, (w.row.flags & kRowAddColumn) != 0);
        else if ((w.row.flags & kRowDelimitedLineField) && !(w.row.flags & kRowNoDelimitedExtraction) &&
                 w.row.extractMode != 0)
            w.Extract(value);
        if (w.trim)
            value = platform::Trim(value);
    } else if (!w.trim) {
        // An untrimmed short line yields blanks of the full width: columns 5 to 8 give four
        // spaces.
        value.assign(static_cast<size_t>(std::max(0, last - first + 1)), u' ');
    }
    if (w.Summing()) {
        w.sum += LeadingNumber(value);
        if (value.find(u'.') != CString::npos)
            w.decimalSeen = true;
        return;
    }
    // A data area keeps its empty values so that they stay in step with the lines; other rows drop
    // them.
    if (!value.empty() || IsDataAreaRow(w.row))
        w.values.push_back(value);
}

}  // namespace

void EvaluateFieldDefinition(const DataFileState& doc, const CStringArray& rawLines, CStringArray& values,
                             const dataTable& row, uint32_t forceFlags, bool trim, bool transforms, bool* extracted,
                             const FieldTransformStep& transformStep)
{
    values.clear();
    if (extracted)
        *extracted = false;
    // Leaving here also keeps forceFlags from adding a sum of 0 for these rows.
    if (row.flags & (kRowCalculation | kRowSetByCondition))
        return;

    // start and increment hold the first and last column, 1-based; first and last count from 0.
    const int first = std::max(0, row.start - 1);
    const int last = row.increment - 1;
    const std::u16string contents = platform::Utf8ToUtf16(RowText(row.contents, sizeof row.contents));
    const bool conditional = (row.flags & kRowConditionalField) != 0;
    const bool prefixMode = doc.prefix && !contents.empty();

    SearchCondition cond;
    int areaFirst = 0;
    int areaLast = -1;
    bool areaFound = false;
    if (conditional) {
        cond = ParseSearchCondition(contents);
        const int area = doc.fields.FindDataFieldIndex(cond.name);
        if (area >= 0) {
            const dataTable& a = doc.fields.rows[area];
            areaFirst = a.start - 1;
            areaLast = a.increment - 1;
            areaFound = true;
        }
    }

    // In a plain row width and current hold the first and last line, 1-based. The other two
    // readings search all lines of the record, since the place of the wanted line isn't known
    // beforehand.
    int from = row.width - 1;
    int to = row.current - 1;
    if (prefixMode || conditional) {
        from = 0;
        to = doc.linesPerRecord - 1;
    }
    const int shift = (doc.recordBreakMode == 3 && row.isDataField == 0) ? 1 : 0;
    const std::u16string code = platform::TrimRight(contents);

    Walk w{doc, row, forceFlags, trim, transforms, extracted, transformStep, values, 0, false, false, false, 0, {}};
    for (int i = from; i <= to; ++i) {
        const std::u16string_view line = LineAt(rawLines, i);
        if (conditional) {
            if (!areaFound)
                break;
            bool stop = false;
            ConditionalFieldLine(w, rawLines, i, cond, areaFirst, areaLast, stop);
            if (stop)
                break;
        } else if (prefixMode) {
            PrefixLine(w, line, first, last, shift, code, contents);
        } else {
            PlainLine(w, line, first, last);
        }
    }

    // The sum is written even when no line added to it, as 0. A point in any summed value selects
    // the decimal format; otherwise 12 and 30 give "42".
    if (w.Summing()) {
        if (w.decimalSeen)
            values.push_back(FormatDecimal(w.sum, 0));
        else
            values.push_back(platform::Utf8ToUtf16(std::to_string(static_cast<long long>(std::trunc(w.sum)))));
    }
}

bool MatchSearchArea(std::u16string_view value, int first, int last, std::u16string_view line, std::u16string_view op)
{
    // An area that starts past the line's end fails for every operator, not-equal included; one
    // that merely ends past it compares what is there.
    if (first < 0 || first > last || first > static_cast<int>(line.size()))
        return false;
    const std::u16string_view text = line.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1));
    // The order is that of text, not of numbers: "9" is greater than "10".
    const int c = text.compare(value);
    if (IsEqualOperator(op))
        return c == 0;
    if (IsNotEqualOperator(op))
        return c != 0;
    if (IsContainsOperator(op))
        return text.find(value) != std::u16string_view::npos;
    if (IsGreaterThanOperator(op))
        return c > 0;
    if (IsLessThanOperator(op))
        return c < 0;
    if (IsGreaterOrEqualOperator(op))
        return c >= 0;
    if (IsLessOrEqualOperator(op))
        return c <= 0;
    return false;
}

bool IsDataAreaRow(const dataTable& row)
{
    constexpr uint32_t kKindBits = kRowCalculation | kRowFieldBased | kRowDelimitedLineField | kRowTextForm |
                                   kRowConcatenated | kRowAddColumn | kRowConditionalVariable |
                                   kRowConditionalField;
    return row.isDataField == 0 && row.isSearchArea == 0 && row.isVariable == 0 && (row.flags & kKindBits) == 0;
}
