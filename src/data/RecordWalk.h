#pragma once

// Walking through the records of a form: loading the current record into
// its variables and data boxes, stepping the counters, and the commands
// rewind, forward, back, go to and last with a history of the places
// visited, so that going back restores counters and run variables exactly.
// TODO(data): job forms, the page sequence, repeat and no-data limits, find,
// and the page refresh after a load.

#include <cstdint>
#include <functional>
#include <vector>

#include "conditions/var_condition.h"
#include "data/dataTable.h"
#include "data/varEntry.h"

class CFormDataBox;
class ConditionEvaluator;
class RecordFields;
struct ConditionFrameState;

// One place visited: enough to come back to it exactly. Kept in memory only.
struct WhereIveBeen {
    int32_t record = 0;
    std::vector<dataTable> rows;        // the counter rows as they were
    std::vector<varEntry> runVariables; // the run's variables as they were
};

// What the walk keeps between commands (the main frame holds it).
struct RecordWalkState {
    int lastLoadedRecord = -2;
    bool reloadPending = true;
    std::vector<WhereIveBeen> history;
};

class RecordWalk {
public:
    RecordWalk(RecordFields& fields, ConditionEvaluator& conditions, ConditionFrameState& state,
               RecordWalkState& walkState, std::vector<CFormDataBox*> dataBoxes,
               std::vector<VarConditionTree>* trees);

    // The record count in force.
    int GetDataRecordCount() const;
    // Reads the current record, runs the variable trees, fills the data
    // boxes. Without flags an unchanged record is not loaded again. 0 when
    // an output run has passed the end of the data (the boxes are emptied).
    int LoadCurrentDataRecord(bool evaluateVariables, bool force);
    void ClearDataBoxTexts();
    // Every counter back to its start value.
    void ResetVariableCounters();
    void StepVariableCounters();
    void StepBackVariableCounters();

    // The commands; false when the move is not possible (nothing changes).
    bool Rewind();
    bool Forward();
    bool Back();
    bool GoTo(int record);  // 0-based
    bool Last();

    bool CanGoBack() const { return !walkState_.history.empty(); }

    // Runs after a box is merged (the document lays wrapping boxes out).
    std::function<void(CFormDataBox&)> afterMerge;

private:
    WhereIveBeen Snapshot() const;
    void Restore(const WhereIveBeen& place);
    void MoveTo(int record);

    RecordFields& fields_;
    ConditionEvaluator& conditions_;
    ConditionFrameState& state_;
    RecordWalkState& walkState_;
    std::vector<CFormDataBox*> boxes_;
    std::vector<VarConditionTree>* trees_;
};

// A counter: a text counter (0x4000) or a variable of none of the other kinds.
bool IsCounterRow(const dataTable& row);
