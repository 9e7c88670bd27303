#include "data/DataBoxMerge.h"

#include <optional>

#include "workspace/Workspace.h"
#include "data/ConditionEvaluation.h"
#include "data/DataBoxFormula.h"
#include "data/DataBoxLines.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "model/FieldReferences.h"
#include "data/MergeDataFields.h"
#include "data/RecordFields.h"
#include "model/CFormDataBox.h"
#include "platform/text/Format.h"
#include "model/MergedRecord.h"

namespace {

constexpr size_t kDataBoxMergeCapacity = 4096;

// The text is references and nothing else.
bool OnlyReferences(RecordFields& fields, std::u16string_view text)
{
    bool any = false;
    while (!text.empty()) {
        const FieldReferenceScan scan = FindNextFieldReference(fields.Doc().fields, text);
        if (!scan.found || scan.start != 0 || scan.end < scan.start)
            return false;
        any = true;
        text = text.substr(static_cast<size_t>(scan.end) + 1);
    }
    return any;
}

}  // namespace

const OCArray<text_data_record>* SelectConditionalText(ConditionEvaluator& conditions, OCArray<text_condition>* tree,
                                                       bool inBlock, bool trim, bool state)
{
    OCArray<text_condition>* found = nullptr;
    const int i = conditions.WalkTree(tree, &found, kNodeTextRuns, inBlock, trim, state);
    if (i < 0 || !found)
        return nullptr;
    const text_condition& node = (*found)[i];
    return node.text_runs.get();
}

void MergeDataIntoDataBox(RecordFields& fields, ConditionEvaluator& conditions, MergedRecord& merged,
                          CFormDataBox& box, bool restoreTemplate)
{
    if (restoreTemplate) {
        merged.ShowDesign(box);
        return;
    }
    // The design shows where each field goes; a conditional box keeps what
    // it shows. An output run always merges the record.
    if (fields.switches.fieldNamesShown && !DataOutputRunActive(fields.Frame())) {
        if (!box.conditionalText || merged.IsStale(box))
            merged.ShowDesign(box);
        return;
    }
    if (box.formulaBox) {
        MergeFormulaDataBox(fields, conditions, merged, box);
        return;
    }
    if (!box.conditionalText && MergeLineDataBox(fields, merged, box, &conditions))
        return;
    merged.Show(box, MergeDataBoxRuns(fields, conditions, box, box.runs));
}

OCArray<text_data_record> MergeDataBoxRuns(RecordFields& fields, ConditionEvaluator& conditions,
                                           const CFormDataBox& box, const OCArray<text_data_record>& templateRuns)
{
    const OCArray<text_data_record>* source = &templateRuns;
    OCArray<text_data_record> none;
    if (box.conditionalText && box.textConditions.GetSize() > 0) {
        // The walk over the rules only reads the tree; it hands back a
        // branch of it, hence it takes the tree as not const.
        auto& tree = const_cast<OCArray<text_condition>&>(box.textConditions);
        source = SelectConditionalText(conditions, &tree, false, false, false);
        if (!source)
            source = &none;
    }
    // A line holding only references that all came out empty disappears in
    // a box with columns or fitted lines (a conditional box only with its
    // empty-line switch).
    const bool dropEmptyLines =
        (box.columnWidthOn || box.lineFitting) && (!box.conditionalText || box.conditionalEmptyLines);
    OCArray<text_data_record> merged;
    bool lineStart = true;
    std::optional<text_data_record> carried;  // the marks of a dropped run
    // Field values are encoded for barcode fonts by the font each run is in.
    struct MergeFont {
        RecordFields& fields;
        ~MergeFont() { fields.mergeFontNumber = -1; }
    } mergeFont{fields};
    for (const text_data_record& run : *source) {
        text_data_record out = run;
        if (run.SetsFont())
            fields.mergeFontNumber = run.fontNumber;
        std::vector<CString> lines = MergeBoxRunText(fields, run.text, box.rightToLeft != 0);
        // A computed value's own line ends break the run; the runs after a
        // break carry no font or colour marks of their own.
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            text_data_record piece = out;
            piece.text = std::move(lines[i]);
            piece.length = static_cast<uint16_t>(piece.text.size());
            piece.lengthPlus1 = static_cast<uint16_t>(piece.text.size() + 1);
            piece.flags |= text_data_record::kHardLineEnd;
            merged.Add(piece);
            out.flags &= ~(text_data_record::kSetsFont | text_data_record::kSetsColour);
            lineStart = true;
        }
        out.text = std::move(lines.back());
        out.length = static_cast<uint16_t>(out.text.size());
        out.lengthPlus1 = static_cast<uint16_t>(out.text.size() + 1);
        if (dropEmptyLines && lineStart && out.text.empty() && OnlyReferences(fields, run.text)) {
            if (!carried)
                carried = text_data_record{};
            if (run.SetsFont()) {
                carried->flags |= text_data_record::kSetsFont;
                carried->fontNumber = run.fontNumber;
            }
            if (run.SetsColour()) {
                carried->flags |= text_data_record::kSetsColour;
                carried->colour = run.colour;
            }
            continue;
        }
        if (carried) {
            if (carried->SetsFont() && !out.SetsFont()) {
                out.flags |= text_data_record::kSetsFont;
                out.fontNumber = carried->fontNumber;
            }
            if (carried->SetsColour() && !out.SetsColour()) {
                out.flags |= text_data_record::kSetsColour;
                out.colour = carried->colour;
            }
            carried.reset();
        }
        lineStart = (out.flags & text_data_record::kHardLineEnd) != 0;
        merged.Add(out);
    }
    return merged;
}

void SetDataBoxToCurrentField(const Workspace& frame, MergedRecord& merged, CFormDataBox& box, uint16_t font,
                              uint32_t colour, bool keepEmpty)
{
    if (box.conditionalText || keepEmpty)
        return;
    const CString text = frame.m_CurrentFieldSubscript >= 0
                             ? platform::Format(u"$$%s[%u].", frame.m_CurrentFieldName,
                                                static_cast<unsigned>(frame.m_CurrentFieldSubscript))
                             : platform::Format(u"$$%s.", frame.m_CurrentFieldName);
    text_data_record run;
    run.flags = text_data_record::kSetsFont | text_data_record::kSetsColour | text_data_record::kHardLineEnd;
    run.fontNumber = font;
    run.colour = colour;
    run.text = text;
    run.length = static_cast<uint16_t>(text.size());
    run.lengthPlus1 = static_cast<uint16_t>(text.size() + 1);
    box.runs.RemoveAll();
    box.runs.Add(run);
    merged.Forget(box);
}
