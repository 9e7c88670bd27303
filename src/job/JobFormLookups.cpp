/*
 * Finds form records inside a job and hands out pointers to them, never copies. The searches share
 * one rule: without an order list only the first job set counts, with one the sets are walked in
 * order. Pages in additionalPages are a fallback, found by number alone. The pointers lead into
 * the job's vectors, so adding or removing records can invalidate them.
 */
#include "job/JobFormLookups.h"

#include "data/CVplJob.h"
#include "platform/text/StringCompare.h"

namespace {

// Searched from the back, so of several pages with one number the last added wins.
_form_record* FindAdditionalPageByNumber(CVplJob& job, int number)
{
    for (auto page = job.additionalPages.rbegin(); page != job.additionalPages.rend(); ++page)
        if (page->formNumber == number)
            return &*page;
    return nullptr;
}

bool IsJobSetIndex(const CVplJob& job, int setIndex)
{
    return setIndex >= 0 && setIndex < static_cast<int>(job.jobSets.size());
}

}  // namespace

bool JobHasJobSets(const CVplJob& job) { return job.hasOrderList && !job.jobSets.empty(); }

std::vector<_form_record*> JobFormList(CVplJob& job)
{
    std::vector<_form_record*> list;
    for (JobSet& set : job.jobSets) {
        for (_form_record& form : set.forms)
            list.push_back(&form);
        if (!job.hasOrderList)
            break;
    }
    return list;
}

_form_record* OnlyJobForm(CVplJob& job)
{
    // Asked for every up of a run: no list is made.
    _form_record* only = nullptr;
    for (JobSet& set : job.jobSets) {
        for (_form_record& form : set.forms) {
            if (only != nullptr)
                return nullptr;
            only = &form;
        }
        if (!job.hasOrderList)
            break;
    }
    return only;
}

bool HasFormConditions(const CVplJob& job)
{
    for (const JobSet& set : job.jobSets) {
        for (const _form_record& form : set.forms)
            if (!form.jobConditions.empty())
                return true;
        if (!job.hasOrderList)
            break;
    }
    return false;
}

std::vector<_form_record*> CollectJobFormsInOrder(CVplJob& job, int setIndex)
{
    if (!JobHasJobSets(job))
        return JobFormList(job);
    std::vector<_form_record*> forms;
    CollectJobSetEntries(job, setIndex, forms);
    return forms;
}

// Appends without clearing, so entries already collected stay in front.
void CollectJobSetEntries(CVplJob& job, int setIndex, std::vector<_form_record*>& entries)
{
    if (!IsJobSetIndex(job, setIndex))
        return;
    for (_form_record& form : job.jobSets[static_cast<size_t>(setIndex)].forms)
        entries.push_back(&form);
}

// For number 0 a form numbered 0 and one numbered -1 match equally; whichever comes first in the
// list is returned.
_form_record* FindFormRecordByNumber(CVplJob& job, int number)
{
    for (_form_record* form : JobFormList(job))
        if (form->formNumber == number || (number == 0 && form->formNumber == -1))
            return form;
    return FindAdditionalPageByNumber(job, number);
}

// The position only supplies a file name, and the first record with that name is returned. In a
// set a.dtd, b.dtd, A.DTD, position 2 therefore gives the record at 0.
_form_record* LookupJobFormRecord(CVplJob& job, int position, int setIndex)
{
    if (position < 0)
        return nullptr;
    if (!IsJobSetIndex(job, setIndex))
        return FindFormRecordByNumber(job, position);
    const std::vector<_form_record>& setForms = job.jobSets[static_cast<size_t>(setIndex)].forms;
    if (position >= static_cast<int>(setForms.size()))
        return FindAdditionalPageByNumber(job, position);
    const CString& name = setForms[static_cast<size_t>(position)].name;
    for (_form_record* form : CollectJobFormsInOrder(job, setIndex))
        if (platform::EqualsNoCase(form->name, name))
            return form;
    // Reached when the list searched is not the indexed set, as for a later set of a job without
    // an order list.
    return nullptr;
}

_form_record* GetJobFormRecord(CVplJob& job, int position, int setIndex)
{
    // Taken by place and not by name, so the second of two entries for one design file is returned
    // itself, with its own conditions.
    if (IsJobSetIndex(job, setIndex) && position >= 0
        && position < static_cast<int>(job.jobSets[static_cast<size_t>(setIndex)].forms.size()))
        return &job.jobSets[static_cast<size_t>(setIndex)].forms[static_cast<size_t>(position)];
    return LookupJobFormRecord(job, position, setIndex);
}
