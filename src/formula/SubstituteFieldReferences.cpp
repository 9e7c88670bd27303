/*
 * Replaces the field references in a text, from left to right, with their values for the current
 * record. SubstituteFieldReferences finds each reference, ValueOfReference picks the source of its
 * value, and the result type travels along with the text. A calculation variable goes back through
 * EvaluateFormula with the same context, whose evaluating list and nesting count keep that
 * recursion finite. Names that lead nowhere are reported and replaced by nothing.
 */
#include "formula/SubstituteFieldReferences.h"

#include <algorithm>

#include "model/DataFieldTable.h"
#include "model/FieldReferences.h"
#include "model/SystemVariables.h"
#include "formula/EvaluateFormula.h"
#include "formula/FormulaContext.h"
#include "formula/FormulaMessages.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

namespace {

constexpr int kMaxNesting = 16;

bool SubstituteListContains(const CStringArray* list, std::u16string_view name)
{
    return list && std::find(list->begin(), list->end(), name) != list->end();
}

// Message 6069 once per document and name.
void ReportUndefined(FormulaContext& ctx, const CString& name)
{
    // Without a reportedNames list nothing is remembered, and the message comes each time.
    if (SubstituteListContains(ctx.reportedNames, name))
        return;
    ReportFormulaMessage(ctx, FormulaReportStyle::OkBox, 6069, name);
    if (ctx.reportedNames)
        ctx.reportedNames->push_back(name);
}

// ok tells an empty value from no value at all: when it is false, the caller keeps the type it
// already had.
struct RowValue {
    bool ok = false;
    CString text;
    int type = 8;
};

// A calculation variable: its formula for the current record. A variable
// that refers back to itself yields nothing instead of recursing.
RowValue CalculationValue(FormulaContext& ctx, const CString& name, const dataTable& row)
{
    // If A refers to B and B back to A, evaluating holds A and B when A comes up again, and that
    // inner A becomes empty text. The same happens once nesting has reached 16. The type is still
    // the row's own, as for a finished calculation.
    if (SubstituteListContains(&ctx.evaluating, name) || ctx.nesting >= kMaxNesting)
        return {true, {}, 5 + RowResultType(row.flags)};
    // The name must be on the list before its formula is evaluated, and both changes are undone
    // afterwards, so the same variable can be used again later in the text.
    ctx.evaluating.push_back(name);
    ++ctx.nesting;
    const CString formula = platform::Utf8ToUtf16(RowText(row.contents, sizeof row.contents));
    const FormulaResult result = EvaluateFormula(ctx, formula);
    --ctx.nesting;
    ctx.evaluating.pop_back();
    return {true, result.text, 5 + RowResultType(row.flags)};
}

// The value of a found row for the current record.
RowValue RowValueOf(FormulaContext& ctx, const CString& name, const FieldRowMatch& match)
{
    const dataTable& row = *match.row;
    if (row.flags & kRowSystemVariable) {
        if (!ctx.systemVariables)
            return {};
        return {true, FormatSystemVariableValue(RowName(row), *ctx.systemVariables, true), 8};
    }
    if ((row.flags & kRowCalculation) && row.isVariable)
        return CalculationValue(ctx, name, row);
    // match.index counts within the table the row came from. A job form row is therefore kept away
    // from fieldValue and currentValues, which are indexed by the document's fields.
    if (!match.fromJobForm && ctx.fieldValue && (row.isVariable || ctx.placesFieldsByColumn))
        return {true, ctx.fieldValue(match.index), 8};
    if (!match.fromJobForm && ctx.currentValues && match.index < static_cast<int>(ctx.currentValues->size()))
        return {true, (*ctx.currentValues)[static_cast<size_t>(match.index)], 8};
    return {};
}

// type is both input and output: a run variable or an undefined name leaves it as the caller set
// it, unless a subscript has already made it 8.
CString ValueOfReference(FormulaContext& ctx, const FieldReferenceScan& scan, int& type)
{
    CString name = scan.name;
    // With grouped field names the subscript is part of the name looked up: name "item" with
    // subscript 2 becomes "item[2]".
    if (ctx.groupsFieldNames && scan.subscript >= 0) {
        name = platform::Format(u"%s[%u]", name, static_cast<unsigned>(scan.subscript));
        type = 8;
    }
    const FieldRowMatch match = FindFieldRow(ctx, name, !ctx.runActive);
    // A name without a row may still be a system variable or a built-in count; it is reported as
    // undefined only after both lookups fail.
    if (match.index < 0) {
        if (ctx.systemVariables) {
            const std::string narrow = platform::Utf16ToAnsi(name);
            if (FindSystemVariableA(narrow) >= 0 || FindBuiltInCountName(narrow) >= 0) {
                type = 8;
                return FormatSystemVariableValue(narrow, *ctx.systemVariables, true);
            }
        }
        ReportUndefined(ctx, name);
        return {};
    }
    // A run variable's value goes before the row's own, but it is asked for only after a row of
    // that name was found.
    CString runValue;
    if (ctx.findRunVariable && ctx.findRunVariable(name, runValue))
        return runValue;
    const RowValue value = RowValueOf(ctx, name, match);
    if (value.ok)
        type = value.type;
    return value.text;
}

}  // namespace

FieldRowMatch FindFieldRow(const FormulaContext& ctx, std::u16string_view name, bool withJobForm)
{
    FieldRowMatch match;
    if (withJobForm && ctx.jobFormRows) {
        const bool ansi = true;
        // Only the first 128 characters of the name count for the job form; the document's table
        // is searched with the full name.
        const int index = FindJobVariableRow(*ctx.jobFormRows, NarrowFieldName(name.substr(0, 128), ansi));
        if (index >= 0)
            return {index, &(*ctx.jobFormRows)[index], true};
    }
    if (ctx.fields) {
        match.index = ctx.fields->FindDataFieldIndex(name);
        if (match.index >= 0)
            match.row = &ctx.fields->rows[match.index];
    }
    return match;
}

SubstitutedText SubstituteFieldReferences(FormulaContext& ctx, std::u16string_view text, size_t maxChars,
                                          bool reportNoReference)
{
    static const DataFieldTable kNoFields;
    const DataFieldTable& table = ctx.fields ? *ctx.fields : kNoFields;
    SubstitutedText out;
    CString working(text);
    size_t from = 0;
    bool any = false;
    while (from < working.size()) {
        const std::u16string_view rest = std::u16string_view(working).substr(from);
        FieldReferenceScan scan = FindNextFieldReference(table, rest);
        if (scan.start < 0 || scan.end < scan.start + 2)
            break;
        if (!scan.found) {
            // A reference to a name no row has, at the end of the text: its
            // name up to the first full stop (a system variable, or undefined).
            scan.name = CString(rest.substr(static_cast<size_t>(scan.start) + 2,
                                            static_cast<size_t>(scan.end - scan.start - 2)));
        }
        any = true;
        // The first reference turns 9 into 8. Later ones start from the type so far, so the last
        // reference that sets a type decides the result.
        int type = out.type == 9 ? 8 : out.type;
        const CString value = ValueOfReference(ctx, scan, type);
        out.type = type;
        const size_t start = from + static_cast<size_t>(scan.start);
        // scan positions count from the start of rest, and end is the last character replaced:
        // start 3 and end 8 take out 6 characters.
        working.replace(start, static_cast<size_t>(scan.end - scan.start + 1), value);
        // Going on after the value: a value that holds a reference is not expanded again.
        size_t next = start + value.size();
        // Leading blanks of the whole text are cut after each replacement, and the position moves
        // back by as many. With start 2, a value of 2 characters and 2 leading blanks, next is 4
        // and from becomes 2. If the cut reaches past the value, the scan goes on from 0.
        const size_t blanks = std::min(working.find_first_not_of(u' '), working.size());
        working.erase(0, blanks);
        from = next > blanks ? next - blanks : 0;
    }
    // The whole text is taken as the undefined name, and the result is empty with type 9.
    if (!any && reportNoReference) {
        ReportUndefined(ctx, CString(text));
        if (working == text)
            working.clear();
    }
    // A maxChars of 0 means no limit; 10 keeps at most 9 characters. The test for 0 also keeps the
    // subtraction from wrapping around.
    if (maxChars > 0 && working.size() > maxChars - 1)
        working.resize(maxChars - 1);
    out.text = std::move(working);
    return out;
}
