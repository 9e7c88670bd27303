#pragma once

// The half turn of the texts, data boxes and OMR marks of an upside-down
// form, done on the run's copies before the page composition draws them.

#include <cstdint>

#include "model/OrvexDoc_struct.h"

class CDravikDoc;
class MergedRecord;

// Turns a text, data box or OMR mark by a half turn on the form's page of
// `pageWidthDots` by `pageHeightDots` (the working document's page origin
// taken into account); other kinds are left alone. A data box is turned
// and measured with the runs `shown` holds for it, else its design.
void TurnObjectHalfTurn(CDravikDoc& working, MergedRecord& shown, const s_FormArrayElements& entry,
                        int32_t pageWidthDots, int32_t pageHeightDots);
