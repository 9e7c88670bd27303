#pragma once

// What drawing an up changed that the walk, and the records after it, see:
// counters and row result kinds, run variables stored, the run date moved
// and the symbols counted. Kept with the up and made on the walk's state
// when the run takes the up back, in the order drawing made them.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "data/RecordFields.h"
#include "model/SystemVariables.h"

struct UpEffects {
    // Row index and its value after drawing.
    std::vector<std::pair<int, int32_t>> counters;
    std::vector<std::pair<int, uint32_t>> rowFlags;
    std::vector<RecordFields::StoredVariable> variables;
    std::optional<RunDate> runDate;
    // Symbols encoded while drawing, per counter of the frame's.
    std::array<uint32_t, 10> barcodeEncodings{};

    bool empty() const;
    // Something the walk reads for the records after it (the symbols
    // counted are only added up).
    bool ChangesWalk() const { return !counters.empty() || !rowFlags.empty() || !variables.empty() || runDate; }
};

// Makes `effects` on the walk's fields (rows added since keep theirs).
void MakeUpEffects(const UpEffects& effects, RecordFields& walk);
