/*
 * Replays on the walk what drawing an up changed. Row values, variables and the run date replace
 * the walk's own, while symbol counts are added to its totals.
 */
#include "data/UpEffects.h"

#include "model/DataFileState.h"

bool UpEffects::empty() const
{
    // Symbols counted alone make the effects non-empty, though ChangesWalk ignores them.
    for (const uint32_t count : barcodeEncodings)
        if (count != 0)
            return false;
    return counters.empty() && rowFlags.empty() && variables.empty() && !runDate;
}

void MakeUpEffects(const UpEffects& effects, RecordFields& walk)
{
    auto& rows = walk.Doc().fields.rows;
    for (const auto& [row, current] : effects.counters)
        if (row < rows.GetSize())
            rows[row].current = current;
    for (const auto& [row, flags] : effects.rowFlags)
        if (row < rows.GetSize())
            rows[row].flags = flags;
    for (const RecordFields::StoredVariable& stored : effects.variables) {
        walk.Variables().Store(stored.name, stored.value, stored.record);
        // A walk that keeps a list of stores gets these too, in the same order.
        if (walk.storedVariables != nullptr)
            walk.storedVariables->push_back(stored);
    }
    if (effects.runDate && walk.systemVariables != nullptr && walk.systemVariables->runDate != nullptr)
        *walk.systemVariables->runDate = *effects.runDate;
    // A total of 5 with 2 drawn here becomes 7.
    for (size_t i = 0; i < effects.barcodeEncodings.size(); ++i)
        walk.Frame().barcodeEncodings[i] += effects.barcodeEncodings[i];
}
