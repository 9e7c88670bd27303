#pragma once

// What the multiple-up settings command hands the Multiple Up Settings
// dialog from a job, and how the dialog's answers go back into the job and
// its form: counts kept within 1 to 500, the multiple-up switch, the stack,
// the number of records of a job without data, margins, gaps, bleed and
// sheet.

#include "job/MultiUpJobValues.h"

class CDravikDoc;
class CVplJob;

inline constexpr int32_t kMultiUpCountLimit = 500;

// The dialog's values of the job.
MultiUpJobValues MultiUpValuesOfJob(const CVplJob& job);

struct MultiUpTakeResult {
    bool countsChanged = false;
    // Every form is to take the form's page record.
    bool refreshForms = false;
};

// The dialog's values into the job (and, for a job without data, the
// form's record count). A count outside 1 to 500 is ignored; a count above
// 1 switches multiple-up on; counts of at most 1 switch it off only when
// the job's counts stay above 1 (then both become 1 and the placement
// switches clear); otherwise the switch takes `switchWhenSingle`. A job of
// a cutter template (`cutterTemplate`) keeps its switch whatever the counts.
MultiUpTakeResult TakeMultiUpValues(CVplJob& job, CDravikDoc& doc, const MultiUpJobValues& values,
                                    bool switchWhenSingle, bool cutterTemplate = false);
