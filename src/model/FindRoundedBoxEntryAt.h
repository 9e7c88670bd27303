#pragma once

// The rounded-box table entry whose top-left corner lies at a page point.

#include <cstdint>

class CDravikDoc;
struct RoundedBoxEntry;

// y and x are page positions (internal units, grid origin included); only
// entries whose stacking number does not exceed `stackingLimit` count.
// Null when none.
const RoundedBoxEntry* FindRoundedBoxEntryAt(const CDravikDoc& doc, int32_t y, int32_t x, uint16_t stackingLimit);
