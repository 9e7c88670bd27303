#pragma once

// Finding a job's form records: by place in a job set, by running number,
// the records of a set in order, and whether any form has job conditions.
// Every job holds at least one job set once its forms are read (a job
// without an ORDER statement has one, named after the job); the job sets
// proper are those of the ORDER statement.

#include <cstdint>
#include <vector>

class CVplJob;
struct _form_record;

// The job's forms were put in job sets by an ORDER statement.
bool JobHasJobSets(const CVplJob& job);

// The job's form list: the forms of a job without job sets, else the forms
// of every job set in set order.
std::vector<_form_record*> JobFormList(CVplJob& job);
// The form list's only form; null when it holds none or more than one.
_form_record* OnlyJobForm(CVplJob& job);

// Some form of the form list has a job-condition tree.
bool HasFormConditions(const CVplJob& job);

// The records of job set `setIndex` (0-based) in order; the form list for a
// job without job sets; nothing for a set outside the job.
std::vector<_form_record*> CollectJobFormsInOrder(CVplJob& job, int setIndex);

// Appends the entries of job set `setIndex`; nothing for a set outside the job.
void CollectJobSetEntries(CVplJob& job, int setIndex, std::vector<_form_record*>& entries);

// The first record of the form list whose number is `number` (or -1 when the
// number is 0), else the last additional-page record of that number.
_form_record* FindFormRecordByNumber(CVplJob& job, int number);

// A form position of a job set: the set's record there (the first record of
// the set of that design file); past the set's end an additional-page record
// numbered with the position. For a set outside the job, the search by number.
_form_record* LookupJobFormRecord(CVplJob& job, int position, int setIndex);

// The record the job window shows for a place (position, job set).
_form_record* GetJobFormRecord(CVplJob& job, int position, int setIndex);
