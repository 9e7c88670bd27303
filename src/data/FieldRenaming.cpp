/*
 * Carries a change of field names through a form. RenameFieldReferences builds one FieldRenaming,
 * whose constructor pairs old and new names by position, and applies it to the objects, the
 * variable rows and the condition trees. Names in text go through those pairs, while stored field
 * indexes go through MoveFieldIndex. Boxes whose template changed are collected and merged at the
 * very end, when the rows and trees already use the new names. A FieldRenaming refers to the
 * caller's two name lists without copying them, so they must outlive it.
 */
#include "data/FieldRenaming.h"

#include <algorithm>

#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "model/FieldReferences.h"
#include "model/dataTable.h"
#include "model/CDravikDoc.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormOMR.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectLists.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

bool Holds(const CStringArray& names, std::u16string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

CString ReplacedEverywhere(std::u16string_view text, std::u16string_view from, std::u16string_view to)
{
    CString out;
    size_t start = 0;
    for (size_t at = text.find(from); at != std::u16string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        // The search goes on behind the replaced part, so text just put in is not searched again.
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

// The two stored counts must follow the text, so a changed run is written through here: "abc"
// gives 3 and 4.
void SetRunText(text_data_record& run, CString text)
{
    run.text = std::move(text);
    run.length = static_cast<uint16_t>(run.text.size());
    run.lengthPlus1 = static_cast<uint16_t>(run.text.size() + 1);
}

template <size_t N>
void RenameFixedReferences(const FieldRenaming& renaming, char16_t (&field)[N])
{
    platform::CopyToField(field, renaming.RenameReferences(platform::FieldText(field)));
}

// Calls result for a node before going down into its children, which may be null.
template <class Node, class Result>
void WalkTree(OCArray<Node>& tree, const Result& result)
{
    for (Node& node : tree) {
        result(node);
        if (node.children)
            WalkTree(*node.children, result);
    }
}

}  // namespace

bool FieldNamesDiffer(const CStringArray& oldNames, const CStringArray& newNames)
{
    if (newNames.size() < oldNames.size())
        return true;
    // Order does not matter here: going from A, B to B, A is no difference, while A, B to A, C is
    // one.
    return std::any_of(newNames.begin(), newNames.end(),
                       [&](const CString& name) { return !Holds(oldNames, name); });
}

// With old names A, B, C and new names B, C, index 2 becomes 1, and index 0 stays as it is with
// false returned. True means that the field was found, even at the same place; of equal names the
// first counts.
bool MoveFieldIndex(uint16_t& index, const CStringArray& oldNames, const CStringArray& newNames)
{
    if (index < oldNames.size()) {
        const auto it = std::find(newNames.begin(), newNames.end(), oldNames[index]);
        if (it == newNames.end())
            return false;
        index = static_cast<uint16_t>(it - newNames.begin());
        return true;
    }
    if (oldNames.size() == newNames.size())
        return false;
    // The index is at least the old count here, so it keeps its distance from the end of the
    // fields: index 4 with 3 old and 5 new names becomes 6.
    const auto moved = static_cast<int64_t>(index) + static_cast<int64_t>(newNames.size())
        - static_cast<int64_t>(oldNames.size());
    index = static_cast<uint16_t>(std::max<int64_t>(moved, 0));
    return true;
}

CString RenameFieldName(std::u16string_view name, const CStringArray& oldNames, const CStringArray& newNames)
{
    const auto it = std::find(oldNames.begin(), oldNames.end(), name);
    // From A, B to A, C the name B becomes C. A name that is unknown, still exists or has no
    // counterpart at its position comes back unchanged.
    if (it == oldNames.end() || Holds(newNames, name))
        return CString(name);
    const auto k = static_cast<size_t>(it - oldNames.begin());
    return k < newNames.size() ? newNames[k] : CString(name);
}

FieldRenaming::FieldRenaming(const CStringArray& oldNames, const CStringArray& newNames)
    : oldNames_(oldNames), newNames_(newNames)
{
    const size_t common = std::min(oldNames.size(), newNames.size());
    for (size_t p = 0; p < common; ++p) {
        // From A, B, C to B, X, C only A is mapped, to B. The old B still exists and gets no
        // mapping, so a reference just changed from A to B is not changed again when the mappings
        // are applied one after another.
        if (oldNames[p] != newNames[p] && !Holds(newNames, oldNames[p]))
            mapped_.push_back({u"$$" + oldNames[p] + u".", u"$$" + newNames[p] + u".", oldNames[p], newNames[p]});
    }
}

CString FieldRenaming::RenameReferences(std::u16string_view text) const
{
    CString out(text);
    for (const Mapping& m : mapped_)
        out = ReplacedEverywhere(out, m.oldReference, m.newReference);
    return out;
}

CString FieldRenaming::RenamePlainNames(std::u16string_view text) const
{
    CString out(text);
    for (const Mapping& m : mapped_)
        out = ReplacedEverywhere(out, m.oldName, m.newName);
    return out;
}

CString FieldRenaming::RenameName(std::u16string_view name) const
{
    return RenameFieldName(name, oldNames_, newNames_);
}

// Handles a reference that starts at the end of run r and ends at the start of the next run.
// Renaming City to Town with "In $$Ci" and "ty. now": q is 3, t is 4 and rest is "ty.", so the
// runs become "In $$To" and "wn. now". Nothing is written unless both halves match.
bool FieldRenaming::RenameSplitReference(OCArray<text_data_record>& runs, int r, const Mapping& m) const
{
    text_data_record& run = runs[r];
    const size_t q = run.text.find(u"$$");
    if (!(run.flags & text_data_record::kSoftLineEnd) || q == CString::npos
        || run.text.find(u'.') != CString::npos || r + 1 >= runs.GetSize()
        || runs[r + 1].text.find(u'.') == CString::npos)
        return false;
    const size_t t = run.text.size() - q;
    // The min keeps substr from throwing when the run's tail is longer than the whole reference.
    const std::u16string_view rest = std::u16string_view(m.oldReference).substr(std::min(t, m.oldReference.size()));
    if (run.text.substr(q) != std::u16string_view(m.oldReference).substr(0, t) || t >= m.oldReference.size()
        || runs[r + 1].text.rfind(rest, 0) != 0)
        return false;
    // The break stays at the same character where the new reference is long enough; a shorter one
    // goes into the first run completely, and the second keeps only what followed the reference.
    const size_t keep = std::min(t, m.newReference.size());
    SetRunText(run, run.text.substr(0, q) + m.newReference.substr(0, keep));
    // rest views the mapping and not the runs, so it is still valid after the first run was
    // rewritten.
    SetRunText(runs[r + 1], m.newReference.substr(keep) + runs[r + 1].text.substr(rest.size()));
    return true;
}

bool FieldRenaming::RenameRuns(OCArray<text_data_record>& runs) const
{
    bool changed = false;
    for (int r = 0; r < runs.GetSize(); ++r) {
        for (const Mapping& m : mapped_) {
            // References lying whole in the run are replaced first; then the one that may continue
            // in the next run is tried.
            if (runs[r].text.find(m.oldReference) != CString::npos) {
                SetRunText(runs[r], ReplacedEverywhere(runs[r].text, m.oldReference, m.newReference));
                changed = true;
            }
            while (RenameSplitReference(runs, r, m))
                changed = true;
        }
    }
    return changed;
}

// The first matching kind decides what is renamed: concatenations and calculations hold "$$name."
// references, rows set by condition hold names without the $$, and field-based rows hold one name
// in sourceName. The new text is built completely before SetRowText writes over the buffer it was
// read from.
void FieldRenaming::RenameVariableRow(dataTable& row) const
{
    const std::string_view contents = RowText(row.contents, sizeof row.contents);
    // Rows keep their 8-bit texts as UTF-8, as they are read.
    if (row.flags & (kRowConcatenated | kRowCalculation)) {
        const CString renamed = RenameReferences(platform::Utf8ToUtf16(contents));
        SetRowText(row.contents, sizeof row.contents, platform::Utf16ToUtf8(renamed));
    } else if (row.flags & kRowSetByCondition) {
        const CString renamed = RenamePlainNames(platform::Utf8ToUtf16(contents));
        SetRowText(row.contents, sizeof row.contents, platform::Utf16ToUtf8(renamed));
    } else if (row.flags & kRowFieldBased) {
        const CString source = platform::Utf8ToUtf16(RowText(row.sourceName, sizeof row.sourceName));
        SetRowText(row.sourceName, sizeof row.sourceName, platform::Utf16ToUtf8(RenameName(source)));
    }
}

void FieldRenaming::RenameOperands(condition_fields& node) const
{
    // Without its flag an operand is left alone, even if its text equals an old field name.
    if (node.condition_flags & kCondOperand1Field)
        platform::CopyToField(node.operand1, RenameName(node.Operand1()));
    if (node.condition_flags & kCondOperand2Field)
        platform::CopyToField(node.operand2, RenameName(node.Operand2()));
}

void FieldRenaming::RenameTree(OCArray<cfe_condition>& tree) const
{
    WalkTree(tree, [this](cfe_condition& node) {
        RenameOperands(node);
        // font_face is searched for references only in format nodes whose text_form_value1 is not
        // 0; elsewhere it stays untouched.
        if (node.node_type == kNodeElementFormat && node.text_form_value1 != 0)
            RenameFixedReferences(*this, node.font_face);
    });
}

void FieldRenaming::RenameTree(OCArray<image_condition>& tree) const
{
    WalkTree(tree, [this](image_condition& node) {
        RenameOperands(node);
        if (node.node_type == kNodeImage) {
            RenameFixedReferences(*this, node.image_name);
            RenameFixedReferences(*this, node.image_companion);
        }
    });
}

void FieldRenaming::RenameTree(OCArray<text_condition>& tree) const
{
    WalkTree(tree, [this](text_condition& node) {
        RenameOperands(node);
        if (node.node_type == kNodeTextRuns && node.text_runs) {
            for (text_data_record& run : *node.text_runs) {
                const CString renamed = RenameReferences(run.text);
                // Runs without a renamed reference are not written, so their stored counts stay as
                // they were.
                if (renamed != run.text)
                    SetRunText(run, renamed);
            }
        }
    });
}

void FieldRenaming::RenameTree(OCArray<rcd_condition_tree>& tree) const
{
    WalkTree(tree, [this](rcd_condition_tree& node) { RenameOperands(node); });
}

void FieldRenaming::RenameTree(OCArray<var_condition>& tree) const
{
    WalkTree(tree, [this](var_condition& node) {
        RenameOperands(node);
        if (node.node_type == kNodeSetVariable) {
            // variable_name is a bare name and is matched as a whole; the two fields after it are
            // texts in which references are searched.
            platform::CopyToField(node.variable_name, RenameName(platform::FieldText(node.variable_name)));
            RenameFixedReferences(*this, node.variable_value);
            RenameFixedReferences(*this, node.bookmark_field);
        }
    });
}

bool RenameFieldReferences(CDravikDoc& doc, const CStringArray& oldNames, const CStringArray& newNames)
{
    const FieldRenaming renaming(oldNames, newNames);
    bool indexMoved = false;
    // Shapes and graphs keep element conditions; the other references are
    // each kind's own.
    for (const auto& kind : doc.ObjectLists.Lists())
        for (CObject* object : kind.list.AnyObjects())
            if (OCArray<cfe_condition>* tree = kind.behaviour.ElementConditions(*object))
                renaming.RenameTree(*tree);
    for (CFormImage* image : doc.ListOf<CFormImage>().Objects()) {
        if (image->hasConditions)
            renaming.RenameTree(image->conditions);
        // The call stands left of the || so that it runs for every data-driven image, also after
        // an earlier index has moved.
        if (image->dataDriven)
            indexMoved = MoveFieldIndex(image->dataFieldIndex, oldNames, newNames) || indexMoved;
    }
    for (CFormOMR* omr : doc.ListOf<CFormOMR>().Objects())
        for (CString& text : omr->texts)
            text = renaming.RenameReferences(text);

    std::vector<CFormDataBox*> changedBoxes;
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
        if (box->conditionalText) {
            // Record conditions are renamed only when the box has no text conditions.
            if (!box->textConditions.IsEmpty())
                renaming.RenameTree(box->textConditions);
            else if (!box->recordConditions.IsEmpty())
                renaming.RenameTree(box->recordConditions);
        }
        // Done before the runs are renamed, while fieldReference still holds the old text.
        if (!box->formulaBox && FieldReferenceLength(box->fieldReference) >= 1)
            indexMoved = MoveFieldIndex(box->dataFieldIndex, oldNames, newNames) || indexMoved;
        OCArray<text_data_record>& templateRuns = box->runs;
        if (renaming.RenameRuns(templateRuns)) {
            CString reference;
            for (const text_data_record& run : templateRuns)
                reference += run.text;
            // Joining the runs makes a reference split by a line break whole again: "$$To" and
            // "wn." give "$$Town.".
            box->fieldReference = std::move(reference);
            changedBoxes.push_back(box);
        }
    }
    for (CFormDDGraph* graph : doc.ListOf<CFormDDGraph>().Objects())
        for (label_value& pair : graph->labels)
            pair.value = renaming.RenameReferences(pair.value);
    for (dataTable& row : doc.DataState.fields.rows) {
        // System variables keep their contents; only the other variable rows are renamed.
        if (row.isVariable && !(row.flags & kRowSystemVariable))
            renaming.RenameVariableRow(row);
    }
    for (VarConditionTree& tree : doc.VarConditionTrees)
        renaming.RenameTree(tree);

    if (!changedBoxes.empty()) {
        // One record serves all changed boxes. Without a workspace they keep their renamed
        // templates but are not merged here.
        if (Workspace* frame = GetWorkspace()) {
            DocumentRecord record(doc, *frame);
            for (CFormDataBox* box : changedBoxes)
                MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), *box, false);
        }
    }
    return indexMoved;
}
