#pragma once

// The usage report's tallies: how often each font, image and placed file was
// used over the output documents of a run.

#include <cstdint>
#include <vector>

#include "platform/text/CString.h"

struct ResourceCounter {
    CString name;
    uint32_t count = 0;
};

// Adds one document's counts: every name with a value of 1 or more goes to
// the entry of exactly that name, or a new one at the end. `values` runs
// parallel to `names`; names without a value count nothing.
void TallyUsage(std::vector<ResourceCounter>& tally, const CStringArray& names, const std::vector<int32_t>& values);
