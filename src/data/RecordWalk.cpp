#include "data/RecordWalk.h"

#include "core/NumberTexts.h"
#include "data/ConditionEvaluation.h"
#include "data/DataBoxMerge.h"
#include "data/DataFileState.h"
#include "data/DataRecordReader.h"
#include "data/RecordFields.h"
#include "data/RunVariables.h"
#include "data/SystemVariables.h"
#include "model/CFormDataBox.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"

namespace {

constexpr uint32_t kNotCounterKinds = 0xCF8C00u;
constexpr uint32_t kNotResetKinds = 0x58C00u;

}  // namespace

bool IsCounterRow(const dataTable& row)
{
    return row.isVariable && ((row.flags & kRowTextForm) || (row.flags & kNotCounterKinds) == 0);
}

RecordWalk::RecordWalk(RecordFields& fields, ConditionEvaluator& conditions, ConditionFrameState& state,
                       RecordWalkState& walkState, std::vector<CFormDataBox*> dataBoxes,
                       std::vector<VarConditionTree>* trees)
    : fields_(fields),
      conditions_(conditions),
      state_(state),
      walkState_(walkState),
      boxes_(std::move(dataBoxes)),
      trees_(trees)
{
}

int RecordWalk::GetDataRecordCount() const
{
    // TODO(job): the no-data count of a job without data.
    return fields_.Doc().recordCount;
}

void RecordWalk::ClearDataBoxTexts()
{
    for (CFormDataBox* box : boxes_) {
        if (box->runCopy.GetSize() == 0)
            box->runCopy = box->runs;
        box->runs.RemoveAll();
    }
}

int RecordWalk::LoadCurrentDataRecord(bool evaluateVariables, bool force)
{
    const int record = fields_.currentRecord;
    if (!evaluateVariables && !force && !walkState_.reloadPending && record == walkState_.lastLoadedRecord)
        return 0;
    DataFileState& doc = fields_.Doc();
    if (fields_.Frame().outputRunActive && !doc.dataFileName.empty() &&
        record >= static_cast<int>(doc.recordStarts.size())) {
        ClearDataBoxTexts();
        return 0;
    }
    walkState_.lastLoadedRecord = record;
    if (evaluateVariables)
        walkState_.reloadPending = false;
    if (doc.dataFile)
        ReadDataRecord(fields_.Frame(), doc, record, nullptr, true);

    if (evaluateVariables && trees_) {
        for (VarConditionTree& tree : *trees_) {
            OCArray<var_condition>* found = nullptr;
            int runVariable = -1;
            const int i = conditions_.EvaluateConditionTree(&tree, &found, false, doc.lineData, false, false,
                                                            &runVariable);
            if (i >= 0 && found) {
                const var_condition& node = (*found)[i];
                const int row = doc.fields.FindDataFieldIndex(platform::FieldText(node.variable_name));
                if (row >= 0) {
                    CString value = platform::FieldText(node.variable_value);
                    fields_.AssignVariableValue(row, value);
                }
            } else if (runVariable >= 0) {
                RunVariables& vars = fields_.Variables();
                const varEntry& entry = vars.At(runVariable);
                const CString varName(entry.name, std::char_traits<char16_t>::length(entry.name));
                const int row = doc.fields.FindDataFieldIndex(varName);
                if (row < 0 || !doc.fields.rows[row].isVariable)
                    continue;
                dataTable& r = doc.fields.rows[row];
                const CString value = vars.ValueAt(runVariable);
                if ((r.flags & kNotResetKinds) == 0) {
                    if (IsNumericText(value, false)) {
                        r.current = TextToInt(value) + (IsCounterRow(r) ? r.increment : 0);
                        vars.RemoveRunVariable(varName);
                    } else {
                        const CString counter = (r.flags & kRowSecondsAsTime)
                                                    ? FormatSecondsAsTime(r.current)
                                                    : platform::Utf8ToUtf16(std::to_string(r.current));
                        vars.Store(varName,
                                   platform::Utf8ToUtf16(RowText(r.contents, sizeof r.contents)) + counter +
                                       platform::Utf8ToUtf16(RowText(r.suffix, sizeof r.suffix)),
                                   record);
                    }
                } else if (r.flags & kRowFieldBased) {
                    vars.RemoveRunVariable(varName);
                }
            }
        }
    }
    for (CFormDataBox* box : boxes_) {
        MergeDataIntoDataBox(fields_, conditions_, *box, false);
        if (afterMerge)
            afterMerge(*box);
    }
    return 1;
}

void RecordWalk::ResetVariableCounters()
{
    for (dataTable& row : fields_.Doc().fields.rows)
        if (row.isVariable && (row.flags & kNotResetKinds) == 0)
            row.current = row.start;
}

void RecordWalk::StepVariableCounters()
{
    auto& rows = fields_.Doc().fields.rows;
    for (int i = rows.GetSize() - 1; i >= 0; --i) {
        dataTable& row = rows[i];
        if (!IsCounterRow(row))
            continue;
        row.current += row.increment;
        fields_.Variables().RemoveRunVariable(platform::Utf8ToUtf16(RowName(row)));
    }
}

void RecordWalk::StepBackVariableCounters()
{
    auto& rows = fields_.Doc().fields.rows;
    for (int i = rows.GetSize() - 1; i >= 0; --i) {
        dataTable& row = rows[i];
        if (!IsCounterRow(row))
            continue;
        row.current -= row.increment;
        fields_.Variables().RemoveRunVariable(platform::Utf8ToUtf16(RowName(row)));
    }
}

WhereIveBeen RecordWalk::Snapshot() const
{
    WhereIveBeen place;
    place.record = fields_.currentRecord;
    for (const dataTable& row : fields_.Doc().fields.rows)
        place.rows.push_back(row);
    const RunVariables& vars = fields_.Variables();
    for (int i = 0; i < vars.Count(); ++i)
        place.runVariables.push_back(vars.At(i));
    return place;
}

void RecordWalk::Restore(const WhereIveBeen& place)
{
    auto& rows = fields_.Doc().fields.rows;
    // Only the counters and values move back; rows added since stay.
    for (int i = 0; i < rows.GetSize() && i < static_cast<int>(place.rows.size()); ++i)
        if (RowName(rows[i]) == RowName(place.rows[static_cast<size_t>(i)]))
            rows[i].current = place.rows[static_cast<size_t>(i)].current;
    RunVariables& vars = fields_.Variables();
    vars.Clear();
    for (const varEntry& e : place.runVariables)
        vars.InsertRunVariable(e);
    fields_.currentRecord = place.record;
}

void RecordWalk::MoveTo(int record)
{
    fields_.currentRecord = record;
    state_.undefinedNameReported = false;
    LoadCurrentDataRecord(true, true);
}

bool RecordWalk::Rewind()
{
    walkState_.history.clear();
    fields_.Variables().Clear();
    ResetVariableCounters();
    state_.recordRestart = true;
    MoveTo(0);
    return true;
}

bool RecordWalk::Forward()
{
    const int next = fields_.currentRecord + 1;
    if (next >= GetDataRecordCount())
        return false;
    walkState_.history.push_back(Snapshot());
    state_.recordRestart = false;
    StepVariableCounters();
    MoveTo(next);
    return true;
}

bool RecordWalk::Back()
{
    if (walkState_.history.empty())
        return false;
    Restore(walkState_.history.back());
    walkState_.history.pop_back();
    state_.recordRestart = true;
    state_.undefinedNameReported = false;
    // The restored run variables stand as they were: reload without
    // evaluating the trees again.
    LoadCurrentDataRecord(false, true);
    return true;
}

bool RecordWalk::GoTo(int record)
{
    if (record < 0 || record >= GetDataRecordCount())
        return false;
    walkState_.history.push_back(Snapshot());
    state_.recordRestart = false;
    MoveTo(record);
    return true;
}

bool RecordWalk::Last() { return GoTo(GetDataRecordCount() - 1); }
