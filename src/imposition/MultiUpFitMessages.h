#pragma once

// The text the Multiple Up Settings dialog shows when a VoruVod layout could
// not be fitted or a typed margin breaks the cutter's rules.

#include <cstdint>

#include "imposition/MultiUpSheetFit.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// `ShowLayoutFitFailure`'s text: reasons 11 and 14 as they stand with the
// trash note, every other one inside 15549. Values in the dialog's unit.
CString MultiUpFitFailureText(OrvexDoc_struct& doc, const MultiUpFitFailure& failure, const MultiUpLayout& layout,
                              const VoruVodSizeLimits& limits, uint32_t unit);
