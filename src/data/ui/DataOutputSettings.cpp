/*
 * Answers what the data and output commands may do and carries out their changes on a job or,
 * without one, on the document. The query functions work out check and enabled states from the
 * current fields and store nothing, so they can be called again after any change. The functions
 * that change a job set its changed mark, which SetJobDuplexMode does only when the mode really
 * differs. PaperRecord is the exception: it hands out the live record for the caller to change.
 */
#include "data/ui/DataOutputSettings.h"

#include <cstdlib>

#include "model/PaperSizes.h"
#include "model/DataFileFormat.h"
#include "model/DataFileState.h"
#include "data/ui/PaperSizeCommands.h"
#include "job/BackSideConditions.h"
#include "data/CVplJob.h"
#include "job/JobFormLookups.h"
#include "model/CDravikDoc.h"
#include "model/MultiUpSettings_record.h"
#include "platform/text/StringCompare.h"
#include "data/JobDataFormat.h"

namespace {

constexpr int32_t kDataOutputA5Tolerance = 5000;

// The limit is inclusive: a difference of 5000 still matches, 5001 does not.
bool DataOutputNear(int32_t a, int32_t b) { return std::abs(a - b) <= kDataOutputA5Tolerance; }

}  // namespace

bool DelimitedDataInUse(const CDravikDoc& doc, const CVplJob* job)
{
    if (job) {
        // Needed only as IsNoDataJob's second argument; its value is not used.
        int count = 0;
        const bool hasData = !job->dataFileName.empty() || job->noDataCount >= 1 || job->imageData;
        return hasData && !JobTakesLineData(*job) && !GroupsFieldNames(job->dataDefinition) &&
               !IsNoDataJob(*job, count);
    }
    const DataFileState& data = doc.DataState;
    return !data.dataFileName.empty() && DataFileFormatOf(data) == DataFileFormat::Delimited && !data.noDataMode;
}

bool TrimFieldsOn(const CDravikDoc& doc, const CVplJob* job)
{
    return job ? job->dataDefinition.stripSpaces != 0 : doc.DataState.trimFields != 0;
}

void ToggleTrimFields(CDravikDoc& doc, CVplJob* job)
{
    if (job) {
        // With a job three marks are set: the job's own, the document's JobChanged and, below, the
        // modified flag that both branches share.
        job->dataDefinition.stripSpaces = job->dataDefinition.stripSpaces ? 0 : 1;
        job->changed = true;
        doc.JobChanged = 1;
    } else {
        doc.DataState.trimFields = doc.DataState.trimFields ? 0 : 1;
    }
    doc.SetModifiedFlag(true);
}

void ToggleQuotedFields(CVplJob& job)
{
    int16_t& qualifier = job.dataDefinition.textQualifier;
    qualifier = qualifier == 0 ? 2 : 0;
    job.changed = true;
}

bool JobHasSeveralForms(const CVplJob& job)
{
    // JobFormList takes a job that is not const, hence the cast; only the size of its result is
    // used here.
    return JobFormList(const_cast<CVplJob&>(job)).size() >= 2 || job.HasFormNames();
}

bool AdvanceDataEnabled(const CVplJob& job, bool noDataMode)
{
    const bool forms = JobFormList(const_cast<CVplJob&>(job)).size() >= 2 || !job.additionalPages.empty();
    // A job with two forms and pageCycle 3 but no form names is ruled out here; the same job with
    // form names passes.
    const bool namelessCycle = job.pageCycle > 0 && !job.HasFormNames();
    return forms && !namelessCycle && !noDataMode;
}

// For image data with several forms, written as (advanceEveryPage, imageNoAdvance), repeated calls
// go from (0,0) to (0,1), (1,0), (0,1) and so on. Other jobs flip advanceEveryPage and leave
// imageNoAdvance alone.
void ToggleAdvanceData(CVplJob& job)
{
    if (job.imageData && JobHasSeveralForms(job)) {
        // The first switch-on from both off puts the pages on front sides only.
        if (!job.advanceEveryPage && !job.imageNoAdvance) {
            job.imageNoAdvance = true;
        } else {
            job.advanceEveryPage = !job.advanceEveryPage;
            job.imageNoAdvance = !job.advanceEveryPage;
        }
    } else {
        job.advanceEveryPage = !job.advanceEveryPage;
    }
    job.changed = true;
}

bool SimplexChecked(const CVplJob& job) { return !job.IsDuplex(); }

bool DuplexEnabled(const CVplJob& job, bool jobMode) { return jobMode && JobHasSeveralForms(job); }

bool TumbleEnabled(const CVplJob& job) { return JobHasSeveralForms(job); }

bool SetJobDuplexMode(CVplJob& job, int32_t duplex)
{
    // Any value that IsDuplex does not count as duplex already is simplex, so asking for simplex
    // then leaves the stored value and the changed mark as they are.
    if (job.duplex == duplex || (duplex == kJobSimplex && !job.IsDuplex()))
        return false;
    job.duplex = duplex;
    job.changed = true;
    return true;
}

namespace {

void DropBackSideConditions(_form_record& form)
{
    std::erase_if(form.jobConditions, [](const JobConditionTree& tree) {
        // Each tree is tested in a list of its own, so one that refers to the back side does not
        // take the others with it.
        return ConditionsReferToBackSide(std::vector<JobConditionTree>{tree});
    });
}

}  // namespace

void MakeJobSimplex(CVplJob& job)
{
    if (!job.IsDuplex())
        return;
    if (!job.jobSets.empty()) {
        // The back printed by a condition becomes a page of its own.
        std::vector<_form_record>& forms = job.jobSets[0].forms;
        // Forms [A] with records [A, B] become [A, B]. If B's name equals A's apart from case, or
        // the list is empty, nothing is added.
        if (forms.size() == 1 && job.formRecords.size() >= 2 && job.formRecords[1] &&
            !platform::EqualsNoCase(forms[0].name, job.formRecords[1]->name))
            forms.push_back(*job.formRecords[1]);
        if (!forms.empty())
            DropBackSideConditions(forms[0]);
    }
    // The form record is a separate object from the entry in the job set, so its conditions have
    // to be dropped as well.
    if (!job.formRecords.empty() && job.formRecords[0])
        DropBackSideConditions(*job.formRecords[0]);
    SetJobDuplexMode(job, kJobSimplex);
}

MultiUpSettings_record& PaperRecord(CDravikDoc& doc, CVplJob* job)
{
    return job && job->multiUp ? job->pageSetup : doc.PageSetup;
}

bool IsA5Paper(const MultiUpSettings_record& record)
{
    // Measurements count only under the custom code; a record with any other code is refused
    // whatever its size.
    if (GetCurrentPaperSizeCode(record) != kPaperCustom)
        return false;
    const int32_t w = record.pageWidth.value;
    const int32_t h = record.pageHeight.value;
    return (DataOutputNear(w, kA5ShortSide) && DataOutputNear(h, kA5LongSide)) ||
           (DataOutputNear(w, kA5LongSide) && DataOutputNear(h, kA5ShortSide));
}

bool IsAdditionalPaperCode(int code)
{
    switch (code) {
    case 10: case 11: case 12: case 13: case 16: case 17: case 22: return true;
    default: return false;
    }
}
