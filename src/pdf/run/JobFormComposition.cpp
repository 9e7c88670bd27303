#include "pdf/run/JobFormComposition.h"

#include <algorithm>

#include "data/DataFileState.h"
#include "data/dataTable.h"
#include "pdf/run/FormObjectSets.h"

// TODO(job): the composition of the job's forms loads each form's design
// file with LoadJobForm (and the run's job with PrepareJobForRun) before it
// takes the totals, repeats, fields and per-set records below.

void JobFormRunTotals::TakeForm(int32_t formRecordCount, bool formWithoutData)
{
    recordCount = std::max(recordCount, formRecordCount);
    noDataRun = noDataRun || formWithoutData;
}

int32_t DataRepeatTimes(const JobDataRepeat& repeat, int32_t factorApplied, bool formAddedByRun)
{
    if (repeat.noDataSetting || (repeat.stackSetting >= 0 && !repeat.wholeList))
        return 0;
    const bool inForce = factorApplied > 1 || (repeat.count >= 2 && !formAddedByRun);
    if (!inForce)
        return 0;
    return repeat.wholeList ? std::max(repeat.count, factorApplied) : repeat.count;
}

void ApplyDataRepeat(DataFileState& data, int32_t times, bool wholeList, JobFormRunTotals& totals)
{
    if (data.recordFlags.size() == data.recordStarts.size())
        data.recordFlags = RepeatedRecordOrder(data.recordFlags, times, wholeList);
    data.recordStarts = RepeatedRecordOrder(data.recordStarts, times, wholeList);
    data.recordCount = static_cast<int32_t>(data.recordStarts.size());
    totals.recordCount = data.recordCount;
    totals.repeatApplied = true;
    if (wholeList)
        totals.repeatFactor = std::max(totals.repeatFactor, times);
}

bool InsertEntireRecordField(DataFieldTable& fields, int32_t columnOffset, int32_t recordLength,
                             int32_t linesPerRecord)
{
    if (fields.Count() > 0 && RowName(fields.rows[0]) == "EntireRecord")
        return false;
    dataTable row;
    SetRowName(row, "EntireRecord");
    row.isDataField = 1;
    row.start = columnOffset + 1;
    row.width = 1;
    row.increment = columnOffset + recordLength;
    row.current = linesPerRecord;
    fields.rows.InsertAt(0, row);
    return true;
}

FormSetRecordChoice ChooseFormSetRecords(const IsolatedFormElements& sets)
{
    FormSetRecordChoice choice;
    choice.staticRecord = sets.sets[IsolatedFormElements::Static].GetSize() > 0;
    choice.backgroundRecord = sets.sets[IsolatedFormElements::BackgroundImages].GetSize() > 0;
    choice.tintedRecord = sets.sets[IsolatedFormElements::Tinted].GetSize() > 0;
    const bool anyOther = choice.staticRecord || choice.backgroundRecord || choice.tintedRecord;
    choice.variableRecord = sets.sets[IsolatedFormElements::Variable].GetSize() > 0 || !anyOther;
    return choice;
}
