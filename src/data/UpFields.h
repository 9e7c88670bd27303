#pragma once

// The data state one up is drawn over: the field rows and data settings of
// the walk's form, the current values, counters, run and system variables
// and the condition state, copied from the walk's and stood at each up's
// record by its `UpRecord`. Drawing neither reads nor writes the walk's
// state, but for what is told once, which stays the walk's to know (its
// told-once lists). What drawing changes that the walk or later records see
// comes back as the up's effects, made on the walk's state when the run
// takes the up back. A copy draws on another thread.

#include <memory>
#include <optional>
#include <vector>

#include "data/ConditionEvaluation.h"
#include "data/RecordFields.h"
#include "data/RunVariables.h"
#include "data/UpEffects.h"
#include "model/DataFileState.h"
#include "model/RecordValues.h"
#include "model/SystemVariables.h"

struct UpRecord;

class UpFields {
public:
    // Made from the walk's fields; told once with them and `walkConditions`.
    UpFields(RecordFields& walk, ConditionFrameState& walkConditions);
    UpFields(const UpFields& other);
    UpFields& operator=(const UpFields&) = delete;

    RecordFields& Fields() { return fields_; }
    ConditionEvaluator& Conditions() { return conditions_; }

    // On the walk's thread, before its up is taken: the fields read the copy
    // of the form the walk stands in, made when it is first met or its rows
    // changed in number.
    void Follow(RecordFields& walk);
    // The fields stand at the up's record, its variables copied in and its
    // values and previous record held with the up: a sheet drawn on a
    // worker may be drawn again from the same up. Those are read where the
    // up holds them, so the up outlasts its drawing (see Leave).
    void StandAt(const UpRecord& up);
    // Drawing the up is over: nothing of its record is read from here on
    // (a copy made now reads no values).
    void Leave();
    // What drawing changed since StandAt that the walk must see.
    UpEffects TakeEffects();

private:
    // A copy of one of the walk's forms: its data settings and field rows.
    struct FormCopy {
        const DataFileState* source = nullptr;
        int rows = 0;  // the source's rows when copied
        std::unique_ptr<DataFileState> state;
    };
    FormCopy& CopyOf(const DataFileState& form);
    void BindConditionText();
    void StandRowsAt(const UpRecord& up);

    // The copies of the forms the walk stood in; the fields read one.
    std::vector<FormCopy> forms_;
    DataFrameState frame_;
    RunVariables variables_;
    SystemVariableSources system_;
    RunDate runDate_;
    ConditionFrameState state_;
    ConditionFrameState& told_;
    RecordFields fields_;
    ConditionEvaluator conditions_;
    // Read in place from the up (owning nothing) while standing at it.
    std::shared_ptr<const RecordValues> previous_;
    // As the up handed them: what drawing changed is told from these.
    std::vector<int32_t> handedCounters_;
    std::vector<uint32_t> handedFlags_;
    // The rows drawing wrote since StandAt, as the fields noted them: only
    // those can differ from what was handed.
    std::vector<int> written_;
    bool writesNoted_ = false;
    // Once the effects are taken every row stands as handed: the next up
    // writes only the rows whose counters or flags differ from these.
    const DataFileState* rowsAsHanded_ = nullptr;
    std::optional<RunDate> handedDate_;
    std::vector<RecordFields::StoredVariable> stored_;
};
