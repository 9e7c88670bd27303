/*
 * Joins the design runs of a box into one formula, evaluates it and stores the results as runs in
 * the merged record. The formula takes one of two paths. If it names a data area, each non-empty
 * line of the area is put into the formula in place of the reference and evaluated alone.
 * Otherwise the formula is evaluated once and its result split into lines. In both, the first run
 * sets the font and later runs carry no font or colour mark, so they go on with what is in force.
 */
#include "data/DataBoxFormula.h"

#include <optional>

#include "data/DataBoxLines.h"
#include "data/DataBoxMerge.h"
#include "model/DataFileState.h"
#include "data/FieldDefinitionEvaluation.h"
#include "model/FieldReferences.h"
#include "data/RecordFields.h"
#include "data/FormulaResult.h"
#include "model/CFormDataBox.h"
#include "platform/text/Format.h"
#include "model/MergedRecord.h"
#include "model/ShownRuns.h"

namespace {

constexpr int kResultText = 8;

CString JoinedText(const OCArray<text_data_record>& runs)
{
    CString text;
    for (const text_data_record& run : runs)
        text += run.text;
    return text;
}

// The lengths must follow the text whenever it changes, so runs here get new text through this
// method. Both are 16-bit and stop at 65535 instead of wrapping: a text of 65536 characters gets
// 65535 in both.
void SetText(text_data_record& run, CString text)
{
    run.text = std::move(text);
    run.length = static_cast<uint16_t>(std::min<size_t>(run.text.size(), 0xFFFF));
    run.lengthPlus1 = static_cast<uint16_t>(std::min<size_t>(run.text.size() + 1, 0xFFFF));
}

// The run every result takes: the first displayed run's font and colour
// when it sets them, else font 1 and no colour.
text_data_record DefaultRun(const OCArray<text_data_record>& shown)
{
    text_data_record run;
    run.flags = text_data_record::kSetsFont;
    run.fontNumber = 1;
    if (shown.GetSize() > 0) {
        const text_data_record& first = shown[0];
        if (first.SetsFont())
            run.fontNumber = first.fontNumber;
        if (first.SetsColour()) {
            run.flags |= text_data_record::kSetsColour;
            run.colour = first.colour;
        }
    }
    return run;
}

// prefix 'line' suffix for every non-empty line of the area.
void MergeAreaFormula(RecordFields& fields, MergedRecord& merged, CFormDataBox& box,
                      const OCArray<text_data_record>& design, const CString& area, const CString& prefix,
                      const CString& suffix)
{
    // The lines of the area merge as a box of one reference to it would.
    text_data_record reference = design[0];
    SetText(reference, u"$$" + area + u".");
    reference.flags |= text_data_record::kHardLineEnd;
    OCArray<text_data_record> referenceOnly;
    referenceOnly.Add(reference);
    // No lines at all becomes an empty list, which ends in the single empty run below.
    const OCArray<text_data_record> lines =
        MergeLineDataRuns(fields, box, referenceOnly).value_or(OCArray<text_data_record>());
    OCArray<text_data_record> out;
    for (const text_data_record& line : lines) {
        if (line.text.empty())
            continue;
        text_data_record run = line;
        // The line goes in as a quoted literal: prefix "F(", line "abc" and suffix ")" evaluate
        // F('abc').
        const FormulaResult result = fields.Evaluate(platform::Format(u"%s'%s'%s", prefix, line.text, suffix), false,
                                                     nullptr);
        SetText(run, result.text);
        // Tested on the output and not on the loop, because skipped empty lines must not use up
        // the run that carries the font and colour marks.
        if (out.GetSize() == 0) {
            run.flags = (run.flags & ~(text_data_record::kSetsFont | text_data_record::kSetsColour))
                | (reference.flags & (text_data_record::kSetsFont | text_data_record::kSetsColour));
            run.fontNumber = reference.fontNumber;
            run.colour = reference.colour;
        } else {
            run.flags &= ~(text_data_record::kSetsFont | text_data_record::kSetsColour);
        }
        run.flags |= text_data_record::kHardLineEnd;
        out.Add(run);
    }
    // The box keeps one empty run with font and colour marks even when the area has no text.
    if (out.GetSize() == 0) {
        text_data_record empty = reference;
        SetText(empty, CString());
        empty.flags |= text_data_record::kSetsFont | text_data_record::kSetsColour;
        out.Add(empty);
    }
    merged.Show(box, std::move(out));
    box.columnWidthOn = 0;
}

}  // namespace

bool FindDataAreaInFormula(const DataFieldTable& table, std::u16string_view formula, CString& name, CString& prefix,
                           CString& suffix)
{
    size_t at = 0;
    while (at < formula.size()) {
        // The scan sees only the rest of the formula, so its positions count from `at`, which is
        // added back below.
        const FieldReferenceScan scan = FindNextFieldReference(table, formula.substr(at));
        if (!scan.found || scan.end < scan.start)
            return false;
        // A subscripted reference names its row without the subscript.
        const int row = scan.rowIndex >= 0 ? scan.rowIndex : table.FindDataFieldIndex(scan.name);
        if (row >= 0 && IsDataAreaRow(table.rows[row])) {
            name = scan.name;
            // With L a data area and X not, "A$$X.B$$L.C" first moves `at` to 5, past X's closing
            // dot. The next scan starts at 1 and ends at 4, giving prefix "A$$X.B" and suffix "C".
            prefix = CString(formula.substr(0, at + static_cast<size_t>(scan.start)));
            suffix = CString(formula.substr(at + static_cast<size_t>(scan.end) + 1));
            return true;
        }
        at += static_cast<size_t>(scan.end) + 1;
    }
    return false;
}

void MergeFormulaDataBox(RecordFields& fields, ConditionEvaluator& conditions, MergedRecord& merged,
                         CFormDataBox& box)
{
    // The box merges on every call; the document keeps no switch that holds it back.
    // A conditional box's formula is the branch its rules choose, which it
    // shows until the result replaces it.
    std::optional<OCArray<text_data_record>> chosenBranch;
    if (box.conditionalText && fields.currentRecord >= 0 && box.textConditions.GetSize() > 0) {
        const OCArray<text_data_record>* chosen =
            SelectConditionalText(conditions, &box.textConditions, false, false, false);
        // With no branch chosen this holds an empty list rather than nothing, so the formula is
        // empty and does not fall back to the box's own runs.
        chosenBranch = chosen ? *chosen : OCArray<text_data_record>();
    }
    const OCArray<text_data_record>& design = chosenBranch ? *chosenBranch : box.runs;
    const OCArray<text_data_record>& shown = chosenBranch ? *chosenBranch : ShownRuns(merged, box);
    const CString formula = JoinedText(design);
    box.fieldReference = formula;
    const text_data_record model = DefaultRun(shown);

    CString area, prefix, suffix;
    // An area can only be found in a formula with text, so the design has the first run that
    // MergeAreaFormula reads.
    if (shown.GetSize() > 0 && FindDataAreaInFormula(fields.Doc().fields, formula, area, prefix, suffix)) {
        MergeAreaFormula(fields, merged, box, design, area, prefix, suffix);
        return;
    }
    const FormulaResult result = fields.Evaluate(formula, false, nullptr);
    box.workValue31 = result.type;
    box.formulaFlag = result.flags != 0 ? 1 : 0;
    // A text result may hold references itself and is merged once more, which can give several
    // lines. Other kinds stay one line. Either way there is at least one line, so the box gets at
    // least one run.
    const std::vector<CString> lines = result.type == kResultText
        ? MergeBoxRunText(fields, result.text, box.rightToLeft != 0)
        : std::vector<CString>{result.text};
    OCArray<text_data_record> runs;
    for (size_t i = 0; i < lines.size(); ++i) {
        text_data_record run = model;
        if (i > 0)
            run.flags &= ~(text_data_record::kSetsFont | text_data_record::kSetsColour);
        // The last line gets no hard end. Of three lines, the first two have it, and only the
        // first keeps the font and colour marks.
        if (i + 1 < lines.size())
            run.flags |= text_data_record::kHardLineEnd;
        SetText(run, lines[i]);
        runs.Add(run);
    }
    merged.Show(box, std::move(runs));
}
