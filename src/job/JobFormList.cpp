/*
 * Changes the form records held in a job's sets and then rewrites the lists derived from them,
 * formEntries and sheet.order. AddFormRecord and RebuildFormListForJobSet alter jobSets first and
 * then call StoreJobFormList, which copies the records out. With job sets, StoreJobFormList reads
 * the old sheet.order before replacing it, so that order must still describe the old formEntries
 * when the call is made.
 */
#include "job/JobFormList.h"

#include <new>

#include "core/FileNames.h"
#include "data/CVplJob.h"
#include "job/JobFormLookups.h"
#include "model/DocumentServices.h"

namespace {

JobFormEntry FormListEntryOfRecord(const _form_record& form)
{
    JobFormEntry entry;
    entry.name = form.name;
    entry.backName = form.secondName;
    entry.placement = form.placement;
    entry.conditions = form.jobConditions;
    return entry;
}

}  // namespace

// The record goes to the end of the first job set, even when the job has several. The returned
// pointer points into that set's vector, so it is good only until the vector grows or is replaced,
// for example by the next call.
_form_record* AddFormRecord(CVplJob& job, std::u16string_view path, std::u16string_view backName,
                            const JobFormPlacement& values)
{
    try {
        // Making this set leaves hasOrderList as it is, so a job without an order list still
        // counts as one without job sets.
        if (job.jobSets.empty())
            job.jobSets.push_back(JobSet{job.name, {}});
        _form_record form;
        form.name = CString(FileNamePart(path));
        form.secondName = backName.empty() ? CString(u"<None>") : CString(FileNamePart(backName));
        JobFormPlacement& placement = form.placement;
        placement.backSideMode = values.backSideMode;
        placement.orientation = values.orientation;
        placement.positions[0] = values.positions[0];
        placement.positions[1] = values.positions[1];
        placement.kind = values.kind;
        placement.layoutValue = 0;
        if (values.hasCondition) {
            placement.hasCondition = true;
            placement.conditionType = values.conditionType;
            placement.conditionValue = values.conditionValue;
            placement.conditionNames[0] = values.conditionNames[0];
            placement.conditionNames[1] = values.conditionNames[1];
        }
        placement.conditionNumber = values.conditionNumber;
        placement.templateValue = values.templateValue;
        placement.templateName = values.templateName;
        std::vector<_form_record>& forms = job.jobSets.front().forms;
        forms.push_back(std::move(form));
        StoreJobFormList(job);
        return &forms.back();
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Job Setup item");
        return nullptr;
    }
}

_form_record* AddFormRecord(CVplJob& job, std::u16string_view path, std::u16string_view backName,
                            int32_t backSideMode, int16_t orientation)
{
    JobFormPlacement values;
    values.backSideMode = backSideMode;
    values.orientation = orientation;
    return AddFormRecord(job, path, backName, values);
}

// A result of -1 covers two outcomes: without job sets the records have been stored, while for an
// index outside the job nothing has changed.
int RebuildFormListForJobSet(CVplJob& job, const std::vector<_form_record>& records, int setIndex)
{
    if (!JobHasJobSets(job)) {
        if (job.jobSets.empty())
            job.jobSets.push_back(JobSet{job.name, {}});
        job.jobSets.front().forms = records;
        StoreJobFormList(job);
        return -1;
    }
    if (setIndex < 0 || setIndex >= static_cast<int>(job.jobSets.size()))
        return -1;
    int start = 0;
    // Only the sets before this one count: with sets of 2, 3 and 4 forms, index 2 gives 2 + 3 = 5.
    for (int i = 0; i < setIndex; ++i)
        start += static_cast<int>(job.jobSets[static_cast<size_t>(i)].forms.size());
    job.jobSets[static_cast<size_t>(setIndex)].forms = records;
    StoreJobFormList(job);
    return start;
}

void StoreJobFormList(CVplJob& job)
{
    if (!JobHasJobSets(job)) {
        job.formEntries.clear();
        if (!job.jobSets.empty())
            for (const _form_record& form : job.jobSets.front().forms)
                job.formEntries.push_back(FormListEntryOfRecord(form));
        return;
    }
    // Forms that no set names (pages only the conditions reach) stay listed.
    std::vector<bool> named(job.formEntries.size(), false);
    // Entries the old order names are rebuilt from the sets below, so a form taken out of its set
    // drops out here instead of lingering as unnamed.
    for (const JobSetOrderArray& order : job.sheet.order)
        for (const uint32_t position : order.positions)
            if (position < named.size())
                named[position] = true;
    std::vector<JobFormEntry> unnamed;
    for (size_t i = 0; i < named.size(); ++i)
        if (!named[i])
            unnamed.push_back(std::move(job.formEntries[i]));
    job.formEntries.clear();
    // Each set lists its own entries, so that a form in two sets keeps the
    // conditions and placement it has in each.
    job.sheet.order.clear();
    for (const JobSet& set : job.jobSets) {
        JobSetOrderArray order{set.name, {}};
        for (const _form_record& form : set.forms) {
            order.positions.push_back(static_cast<uint32_t>(job.formEntries.size()));
            job.formEntries.push_back(FormListEntryOfRecord(form));
        }
        job.sheet.order.push_back(std::move(order));
    }
    // Unnamed entries go last so that they do not shift the positions just written. Sets A {x, y}
    // and B {x} with an unnamed z give the entries x, y, x, z and the order A: 0, 1 and B: 2.
    for (JobFormEntry& entry : unnamed)
        job.formEntries.push_back(std::move(entry));
}
