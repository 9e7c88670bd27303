#include "data/DataBoxMerge.h"

#include "data/ConditionEvaluation.h"
#include "data/MergeDataFields.h"
#include "data/RecordFields.h"
#include "model/CFormDataBox.h"

namespace {

constexpr size_t kMergeCapacity = 4096;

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

void MergeDataIntoDataBox(RecordFields& fields, ConditionEvaluator& conditions, CFormDataBox& box,
                          bool restoreTemplate)
{
    if (box.runCopy.GetSize() == 0)
        box.runCopy = box.runs;
    if (restoreTemplate) {
        box.runs = box.runCopy;
        return;
    }
    const OCArray<text_data_record>* source = &box.runCopy;
    OCArray<text_data_record> none;
    if (box.conditionalText && box.textConditions.GetSize() > 0) {
        source = SelectConditionalText(conditions, &box.textConditions, false, false, false);
        if (!source)
            source = &none;
    }
    OCArray<text_data_record> merged;
    for (const text_data_record& run : *source) {
        text_data_record out = run;
        out.text = MergeDataFieldsIntoText(fields, run.text, kMergeCapacity, false, nullptr);
        out.length = static_cast<uint16_t>(out.text.size());
        out.lengthPlus1 = static_cast<uint16_t>(out.text.size() + 1);
        merged.Add(out);
    }
    // TODO(data): the empty-line rule, formula and line-data boxes, right-to-left
    // values, conditional formats, re-measuring and placement of the box.
    box.runs = std::move(merged);
}
