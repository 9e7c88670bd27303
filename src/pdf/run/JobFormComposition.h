#pragma once

// What the run takes from each job form before the record loop: each form
// of the job loaded once, the run's record count and no-data switch over
// all forms, the record order of a data repeat, the "EntireRecord" field of
// a form's data, and which of the four per-set document records (static,
// variable, background images, tinted colours) a form gets.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

class CDravikDoc;
class CVplJob;
class DataFieldTable;
class RunProgress;
struct DataFileState;
struct IsolatedFormElements;
struct OrvexDoc_struct;

// One form of the job as the run composes it.
struct ComposedJobForm {
    CString name;  // as the job names it
    CString path;  // the design file it was loaded from; empty for a blank page
    // The form's own document; null for the run's document and a blank page.
    std::shared_ptr<CDravikDoc> document;
    // What the working document loads to compose the form; null for a blank page.
    OrvexDoc_struct* record = nullptr;
    // The form reads a data file of its own, not the job's.
    bool ownData = false;
};

// Whether a form of the job keeps the data file its design names: only
// when the job names no data source of its own, and the form names a file
// other than `jobDataFileName` (the run document's).
bool FormKeepsItsOwnData(const CVplJob& job, const CString& formDataFileName, const CString& jobDataFileName);

// Loads each form of the job's form list once, in the job's order: a form
// that is the run's document from `runRecord` (its saved copy), any other
// from its design file, reading the job's data as the run's document does.
// False when a form is missing or damaged, or the user cancelled in the
// progress window, which shows each form as it is loaded (the message was
// shown).
bool LoadComposedJobForms(CVplJob& job, CDravikDoc& runDocument, OrvexDoc_struct& runRecord,
                          std::vector<ComposedJobForm>& forms, RunProgress* progress = nullptr);

// Loads one more form of the run from its design file (a banner form or a
// slip sheet); false when it is missing or damaged (the message was shown).
bool LoadComposedJobForm(CVplJob& job, const CString& name, const OrvexDoc_struct& runRecord,
                         std::vector<ComposedJobForm>& forms);

// The composed form of the job's form `name` (ignoring case and folder);
// -1 when there is none.
int FindComposedJobForm(const std::vector<ComposedJobForm>& forms, std::u16string_view name);

// The run's totals over its job forms.
struct JobFormRunTotals {
    int32_t recordCount = 0;   // the largest record count of any form's data
    bool noDataRun = false;    // some form runs without data
    int32_t repeatFactor = 1;  // the whole-list repeat applied so far
    bool repeatApplied = false;

    void TakeForm(int32_t formRecordCount, bool formWithoutData);
};

// The job's data repeat as a form's data sees it.
struct JobDataRepeat {
    int32_t count = 1;         // copies of each record
    bool wholeList = false;    // repeat mode 1: the whole list again
    int16_t stackSetting = 0;  // negative: the run works the stack out
    bool noDataSetting = false;
};

// How many times the form's record order is repeated, or 0 when it stays:
// only with a worked-out stack or a whole-list repeat, never without data,
// and only while a factor is in force (one applied before, or a count of 2
// or more on a form of the job's own).
int32_t DataRepeatTimes(const JobDataRepeat& repeat, int32_t factorApplied, bool formAddedByRun);

// The record order repeated: the whole list `times` times (1,2,1,2,1,2) or
// each record `times` times in place (1,1,1,2,2,2). Fewer than 1 time
// leaves the order as it is.
template <class T>
std::vector<T> RepeatedRecordOrder(const std::vector<T>& order, int32_t times, bool wholeList)
{
    if (times <= 1)
        return order;
    std::vector<T> repeated;
    repeated.reserve(order.size() * static_cast<std::size_t>(times));
    if (wholeList) {
        for (int32_t copy = 0; copy < times; ++copy)
            repeated.insert(repeated.end(), order.begin(), order.end());
    } else {
        for (const T& record : order)
            repeated.insert(repeated.end(), static_cast<std::size_t>(times), record);
    }
    return repeated;
}

// Rebuilds the form's record order (starts and flags) for the repeat and
// takes its length as the form's and the run's record count.
void ApplyDataRepeat(DataFileState& data, int32_t times, bool wholeList, JobFormRunTotals& totals);

// Puts an "EntireRecord" field first in the form's fields unless the first
// already is one: from column `columnOffset` + 1 of line 1 to column
// `columnOffset` + the record length, over the lines of a record. True when
// one was put in.
bool InsertEntireRecordField(DataFieldTable& fields, int32_t columnOffset, int32_t recordLength,
                             int32_t linesPerRecord);

// The per-set document records a form gets: one for each set that has
// objects, and the variable one whenever no other was made.
struct FormSetRecordChoice {
    bool staticRecord = false;
    bool variableRecord = false;
    bool backgroundRecord = false;
    bool tintedRecord = false;
};
FormSetRecordChoice ChooseFormSetRecords(const IsolatedFormElements& sets);
