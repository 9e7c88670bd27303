#pragma once

// Changing the job's form list: a form record appended for a design file,
// a job set's records put back in a new order, and the forms the job setup
// file writes (FORMS and the positions of ORDER) brought in line with the
// job sets, so that a job changed in the program saves as it is shown.

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/JobFormPlacement.h"

class CVplJob;
struct _form_record;

// Appends a form record of `path` (its file-name part) with `backName`
// ("<None>" when empty) to the job's form list and to the forms the file
// writes; a job without job sets gets its one set, named after the job.
// The record takes the back-side mode, orientation, kind, positions,
// condition (when it has one), condition number, template name and
// template value of `values`; its layout value is 0.
// Null when memory ran out (reported under "Job Setup item").
_form_record* AddFormRecord(CVplJob& job, std::u16string_view path, std::u16string_view backName,
                            const JobFormPlacement& values);
// The same with a back-side mode and an orientation, kind -1 and no
// positions, condition or template.
_form_record* AddFormRecord(CVplJob& job, std::u16string_view path, std::u16string_view backName,
                            int32_t backSideMode, int16_t orientation);

// The records of job set `setIndex` become `records`, in order; without
// job sets they are the whole form list. The forms the file writes follow.
// The position in the form list where that set begins; -1 without job sets
// or for a set outside the job.
int RebuildFormListForJobSet(CVplJob& job, const std::vector<_form_record>& records, int setIndex);

// The forms the job setup file writes become the job's form list: the one
// set's records, or each job set's records in set order with ORDER naming
// their positions.
void StoreJobFormList(CVplJob& job);
