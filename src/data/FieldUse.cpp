/*
 * Decides whether a field is still referred to anywhere on a form, finds the next free default
 * number and turns a text object that shows field data into a data box. The two "in use" questions
 * build a query holding the bare name and its "$$name." spelling, then run one search over boxes,
 * images, OMR marks, element conditions, job conditions, graph labels and finally the field rows.
 * That search ends at the first hit. The conversion scans a text for references one after another
 * and asks of each name whether its row bears data.
 */
#include "data/FieldUse.h"

#include <algorithm>
#include <set>

#include "conditions/ParseSearchCondition.h"
#include "model/DelimitedTexts.h"
#include "core/NumberTexts.h"
#include "data/FieldDefinitionEvaluation.h"
#include "model/FieldReferences.h"
#include "model/dataTable.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "data/job_condition.h"
#include "model/CDravikDoc.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormOMR.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectLists.h"
#include "model/delimited_record.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"
#include "units/Length.h"

namespace {

// A conditional row naming a longer condition ends the whole search without an answer.
constexpr size_t kLongestConditionName = 127;

// An exact, case-sensitive search. The closing period of the reference keeps "$$Total." from being
// found inside "$$Total2.".
bool HoldsReference(std::u16string_view text, std::u16string_view reference)
{
    return text.find(reference) != std::u16string_view::npos;
}

// Both spellings are needed: running text holds the reference, while field operands, image names
// and graph labels hold the bare name. For the field Total these are "Total" and "$$Total.".
struct FieldUseQuery {
    CString name;
    CString reference;
};

// A bare name counts only when the flag marks that operand as a field, so a literal operand
// "Total" is no use of the field Total. A reference inside an operand counts whatever the flags
// say.
bool OperandsUse(const condition_fields& node, const FieldUseQuery& q)
{
    const CString left = node.Operand1();
    const CString right = node.Operand2();
    return HoldsReference(left, q.reference) || HoldsReference(right, q.reference)
        || ((node.condition_flags & kCondOperand1Field) && left == q.name)
        || ((node.condition_flags & kCondOperand2Field) && right == q.name);
}

template <class Node>
bool TreeUses(const OCArray<Node>& tree, const FieldUseQuery& q)
{
    // Depth first: a node's own operands, then its text runs, then its children. An empty tree
    // uses nothing.
    for (const Node& node : tree) {
        if (OperandsUse(node, q))
            return true;
        // Compiled for text_condition alone, so the other node types need no runs of their own.
        if constexpr (std::is_same_v<Node, text_condition>) {
            if (node.node_type == kNodeTextRuns && node.text_runs) {
                for (const text_data_record& run : *node.text_runs)
                    if (HoldsReference(run.text, q.reference))
                        return true;
            }
        }
        if (node.children && TreeUses(*node.children, q))
            return true;
    }
    return false;
}

bool JobTreeUses(const JobConditionTree& tree, const FieldUseQuery& q)
{
    // The same test as OperandsUse, for nodes that keep their operands in a nested test. A node
    // that is no condition is not tested itself, but its children still are.
    for (const job_condition& node : tree) {
        if (node.IsCondition()) {
            const CString left = platform::FieldText(node.test.operand1);
            const CString right = platform::FieldText(node.test.operand2);
            if (HoldsReference(left, q.reference) || HoldsReference(right, q.reference)
                || ((node.test.flags & kCondOperand1Field) && left == q.name)
                || ((node.test.flags & kCondOperand2Field) && right == q.name))
                return true;
        }
        if (node.children && JobTreeUses(*node.children, q))
            return true;
    }
    return false;
}

// The job conditions of every form of the job, while the job window shows
// its job in this form.
bool JobFormsUse(const CDravikDoc& doc, const FieldUseQuery& q)
{
    const Workspace* frame = GetWorkspace();
    if (!frame || !frame->m_DataState.jobMode)
        return false;
    // A job window that belongs to another document says nothing about this one, hence the
    // comparison of addresses.
    const JobWindowState& window = frame->m_JobWindow;
    if (!window.job || window.document != &doc)
        return false;
    for (const JobFormEntry& form : window.job->formEntries)
        for (const JobConditionTree& tree : form.conditions)
            if (JobTreeUses(tree, q))
                return true;
    return false;
}

bool RunsUse(const OCArray<text_data_record>& runs, const FieldUseQuery& q)
{
    return std::any_of(runs.begin(), runs.end(),
                       [&](const text_data_record& run) { return HoldsReference(run.text, q.reference); });
}

// A graph's conditions are searched with the other objects' element
// conditions.
bool GraphLabelsUse(const CFormDDGraph& graph, const FieldUseQuery& q)
{
    // The label must equal the name as a whole. The value is taken apart at its colons and each
    // part compared whole, so "North:Total" uses Total but "North:Totals" does not.
    for (const label_value& pair : graph.labels) {
        if (pair.label == q.name)
            return true;
        CString rest = pair.value;
        while (!rest.empty()) {
            CString part, after;
            SeparateDelimitedStrings(rest, u':', part, after);
            if (part == q.name)
                return true;
            // A split that leaves the rest unchanged would repeat for ever, so it ends this value.
            if (after == rest)
                break;
            rest = after;
        }
    }
    return false;
}

// Answers true, false, or none when a condition name is too long to search.
std::optional<bool> RowsUse(const CDravikDoc& doc, const FieldUseQuery& q)
{
    // Row contents are UTF-8 and must be converted before they can be compared with the query.
    // Rows that are neither conditional, concatenated nor calculated are passed over: their
    // contents never count as a use.
    for (const dataTable& row : doc.DataState.fields.rows) {
        const CString contents = platform::Utf8ToUtf16(RowText(row.contents, sizeof row.contents));
        if (row.flags & kRowConditionalField) {
            // Of a conditional row only the condition name parsed from its contents is searched,
            // not the whole contents.
            const CString name = ParseSearchCondition(contents).name;
            if (name.size() > kLongestConditionName)
                return std::nullopt;
            if (HoldsReference(name, q.reference))
                return true;
        } else if ((row.flags & (kRowConcatenated | kRowCalculation)) && HoldsReference(contents, q.reference)) {
            return true;
        }
    }
    return false;
}

// `stop` is written only when the search gets as far as the rows; an earlier hit returns without
// touching it. Callers must therefore set it to false first.
bool NameInUse(const CDravikDoc& doc, const FieldUseQuery& q, bool& stop)
{
    // A box with conditional text is judged by its two condition trees alone; its plain runs are
    // looked at only when it has none.
    for (const CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
        if (box->conditionalText) {
            if (TreeUses(box->textConditions, q) || TreeUses(box->recordConditions, q))
                return true;
        } else if (RunsUse(box->runs, q)) {
            return true;
        }
    }
    // Conditions left on an image count only while hasConditions is set, and its name is taken as
    // a field name only while the image is data driven.
    for (const CFormImage* image : doc.ListOf<CFormImage>().Objects()) {
        if (image->hasConditions && TreeUses(image->conditions, q))
            return true;
        if (image->dataDriven && image->imageName == q.name)
            return true;
    }
    for (const CFormOMR* omr : doc.ListOf<CFormOMR>().Objects())
        for (const CString& text : omr->texts)
            if (HoldsReference(text, q.reference))
                return true;
    // Covers the remaining kinds through their behaviour, which gives null for an object without
    // element conditions.
    for (const auto& kind : doc.ObjectLists.Lists())
        for (CObject* object : kind.list.AnyObjects())
            if (const OCArray<cfe_condition>* tree = kind.behaviour.ElementConditions(*object))
                if (TreeUses(*tree, q))
                    return true;
    if (JobFormsUse(doc, q))
        return true;
    // The document keeps no group of texts of its own to search.
    for (const CFormDDGraph* graph : doc.ListOf<CFormDDGraph>().Objects())
        if (GraphLabelsUse(*graph, q))
            return true;
    // No answer from the rows becomes false with `stop` set, which lets a caller tell it from a
    // plain false.
    const std::optional<bool> rows = RowsUse(doc, q);
    stop = !rows.has_value();
    return rows.value_or(false);
}

CString JoinedRunTexts(const OCArray<text_data_record>& runs)
{
    CString text;
    for (const text_data_record& run : runs)
        text += run.text;
    return text;
}

bool RefersToDataBearingField(const CDravikDoc& doc, std::u16string_view text)
{
    // Each scan sees only the text from `from` on, so the positions it returns are relative and
    // are added to `from`. With `from` at 10 and a reference ending at 7, the next scan starts at
    // 18. References to fields without data are skipped, not taken as the answer.
    size_t from = 0;
    while (from < text.size()) {
        const FieldReferenceScan scan = FindNextFieldReference(doc.DataState.fields, text.substr(from));
        if (!scan.found)
            return false;
        if (NamesDataBearingField(doc, scan.name))
            return true;
        from += static_cast<size_t>(std::max(scan.end, scan.start)) + 1;
    }
    return false;
}

}  // namespace

bool IsDataFieldInUse(const CDravikDoc& doc, int index, int start)
{
    const OCArray<dataTable>& rows = doc.DataState.fields.rows.Rows();
    // Finds the first system variable from `start` on; the delimited descriptions are numbered
    // from that place. With it at row 5 and three descriptions, entries 5 to 7 are descriptions
    // and entry 4 is a row.
    int sys = start;
    while (sys < rows.GetSize() && !(rows[sys].flags & kRowSystemVariable))
        ++sys;
    // Without a system variable the descriptions follow the last row. A `start` past the end is
    // brought back to the row count.
    if (sys >= rows.GetSize())
        sys = rows.GetSize();
    const int entry = start + index;
    CStringArray names;
    const auto descriptions = static_cast<int>(doc.DelimitedRecords.size());
    if (entry >= sys && entry < sys + descriptions) {
        // A description stands for several names, and one of them in use is enough for the entry
        // to be in use.
        for (const CString& name : doc.DelimitedRecords[static_cast<size_t>(entry - sys)].values)
            names.push_back(name);
    } else if (entry >= 0 && entry < rows.GetSize()) {
        names.push_back(platform::Utf8ToUtf16(RowName(rows[entry])));
    } else {
        return false;
    }
    for (const CString& name : names) {
        bool stop = false;
        if (NameInUse(doc, {name, u"$$" + name + u"."}, stop))
            return true;
        // The remaining names are not tried: each would meet the same overlong condition name
        // unless found earlier, and the entry is reported as not in use.
        if (stop)
            return false;
    }
    return false;
}

bool IsFieldNameInUse(const CDravikDoc& doc, std::u16string_view name)
{
    // Required by NameInUse but not passed on: a search that could not be finished answers false
    // here.
    bool stop = false;
    const CString text(name);
    return NameInUse(doc, {text, u"$$" + text + u"."}, stop);
}

int NextDefaultFieldNumber(const CDravikDoc& doc, bool variables)
{
    if (!variables && !PlacesFieldsByColumn(doc.DataState))
        return 0;
    const std::string_view prefix = variables ? "Var" : "Data";
    std::set<int> taken;
    // Counts the names that start with the prefix and have something after it, including those
    // that share a number. Var000, Var001 and Var003 give a count of 3 and the numbers 0, 1 and 3,
    // so the answer is 2.
    int count = 0;
    for (const dataTable& row : doc.DataState.fields.rows) {
        const std::string_view name = RowName(row);
        if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix) {
            taken.insert(TextToInt(platform::Utf8ToUtf16(name.substr(prefix.size()))));
            ++count;
        }
    }
    for (int n = 0; n < count; ++n) {
        if (!taken.count(n))
            return n;
    }
    // Reached only when 0 to count - 1 are all taken. That uses up every counted name, so `count`
    // itself must be free; with no such names it is 0.
    return count;
}

bool NamesDataBearingField(const CDravikDoc& doc, std::u16string_view name)
{
    // A name without a row gives a negative index, which must be caught before the row is read.
    const int index = doc.FindDataFieldIndex(name);
    if (index < 0)
        return false;
    const dataTable& row = doc.DataState.fields.rows[index];
    return row.isDataField || row.isVariable || IsDataAreaRow(row);
}

CFormDataBox* FindObjectFieldReference(CDravikDoc& doc, CFormText* object, bool isDataBox, bool withView, bool force,
                                       bool& converted)
{
    // Set before any return, so the caller can rely on it even when the answer is null.
    converted = false;
    if (!object)
        return nullptr;
    if (isDataBox) {
        auto* box = static_cast<CFormDataBox*>(object);
        // The box is forgotten in the merged window data before its runs are examined, so this
        // happens even when the answer is null. `force` has no effect on a box.
        doc.WindowMerged().Forget(*box);
        if (box->usps4State || box->formulaBox)
            return box;
        // A box holds no import switch: its runs name the field it shows.
        return RefersToDataBearingField(doc, JoinedRunTexts(box->runs)) ? box : nullptr;
    }
    if (!force && !RefersToDataBearingField(doc, JoinedRunTexts(object->runs)))
        return nullptr;
    if (!withView)
        return nullptr;
    // Adding the box and removing the text would otherwise leave their mark on the document's
    // modified flag. It is saved here and put back after both steps, so a conversion alone does
    // not change it.
    const bool wasModified = doc.IsModified();
    CFormDataBox* box = doc.AddNewDataBox(0);
    if (!box)
        return nullptr;
    // The qualified call assigns only the text part of the box. This and the sizes below must be
    // read from the object before RemoveText takes it off the form.
    box->CFormText::AssignFrom(*object);
    // An automatic size (0) is the measured one.
    const int32_t width = object->frameWidth ? object->frameWidth : object->measuredWidth;
    const int32_t height = object->frameHeight ? object->frameHeight : object->measuredHeight;
    // The measure is given in thousandths of a dot and keeps the unit the new box already has.
    box->boxWidth = value_unit::Resolved(Length::FromDots(width).MilliDots(), box->boxWidth.Unit());
    box->boxHeight = value_unit::Resolved(Length::FromDots(height).MilliDots(), box->boxHeight.Unit());
    doc.RemoveText(object, 0);
    converted = true;
    doc.SetModifiedFlag(wasModified);
    doc.WindowMerged().Forget(*box);
    return box;
}
