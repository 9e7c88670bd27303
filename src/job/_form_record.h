#pragma once

// One form of a job as the page sequence sees it.
// TODO(job): the whole form record of a job (names, object lists, fonts and
// colours, page defaults, repeat settings) and its reading from the job's
// design files; only what the page sequence reads is here.

#include <vector>

#include "job/job_condition.h"
#include "platform/text/CString.h"

struct _form_record {
    CString name;                                 // the form's design-file name
    bool newRecord = false;                       // the form starts a new record
    std::vector<JobConditionTree> jobConditions;  // its job-condition trees, in order
};
