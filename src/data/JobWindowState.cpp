/*
 * Walks the forms of a job's sets and hands the form reached to the formLoaded callback. The Show
 * methods first move currentJobSet, nextJobFormPosition and jobFormPosition, then call Show, which
 * looks the record up from those places. The Peek and Find methods leave the walk where it is; a
 * place they return can be passed to ShowSetForm.
 */
#include "data/JobWindowState.h"

#include "core/FileNames.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"

JobWindowState::JobWindowState() = default;
JobWindowState::~JobWindowState() = default;

Workspace* JobWindowState::Frame() const { return frame ? frame : GetWorkspace(); }

const JobSet* JobWindowState::Set(int jobSet) const
{
    if (!job || jobSet < 1 || jobSet > static_cast<int>(job->jobSets.size()))
        return nullptr;
    return &job->jobSets[static_cast<size_t>(jobSet - 1)];
}

int16_t JobWindowState::JobSetFormCount() const
{
    const JobSet* set = Set(currentJobSet);
    return set ? static_cast<int16_t>(set->forms.size()) : 0;
}

_form_record* JobWindowState::CurrentFormRecord() const
{
    if (!job)
        return nullptr;
    // The lookup counts from 0 and the walk from 1; place 0, before the walk starts, falls back to
    // the first form or set just as 1 does.
    return job->LookupFormRecord(nextJobFormPosition <= 1 ? 0 : nextJobFormPosition - 1,
                                 currentJobSet <= 1 ? 0 : currentJobSet - 1);
}

void JobWindowState::Show()
{
    // Without a record or a callback the walk's place has still moved, but nothing is shown.
    if (_form_record* form = CurrentFormRecord(); form && formLoaded)
        formLoaded(*form);
}

void JobWindowState::ShowFirstSetForm()
{
    currentJobSet = 1;
    nextJobFormPosition = 1;
    jobFormPosition = 1;
    Show();
}

bool JobWindowState::ShowNextSetForm(bool* newRecordMark)
{
    if (!job)
        return false;
    bool wrapped = false;
    if (currentJobSet < 1)
        currentJobSet = 1;
    // In a set of three forms, position 2 moves on to 3, and 3 returns to 1 as a wrap. A set that
    // is empty or not found counts 0 forms, so each step wraps.
    if (nextJobFormPosition < JobSetFormCount()) {
        ++nextJobFormPosition;
        ++jobFormPosition;
    } else {
        nextJobFormPosition = 1;
        jobFormPosition = 1;
        wrapped = true;
    }
    const _form_record* form = CurrentFormRecord();
    if (newRecordMark)
        *newRecordMark = form && form->newRecord;
    Show();
    return wrapped || job->advanceEveryPage;
}

void JobWindowState::ShowSetForm(JobFormPlace place)
{
    if (!Set(place.jobSet))
        return;
    currentJobSet = static_cast<int16_t>(place.jobSet);
    nextJobFormPosition = static_cast<int16_t>(place.position);
    // A jump restarts the pass count at the form's own position, as if the forms before it had
    // been shown.
    jobFormPosition = nextJobFormPosition;
    Show();
}

bool JobWindowState::PeekNextSetForm(bool* newRecordMark) const
{
    const JobSet* set = Set(currentJobSet < 1 ? 1 : currentJobSet);
    // Must agree with the step ShowNextSetForm takes: position 0 peeks at form 1, while position 3
    // of three peeks at 4 and reports no form.
    const int next = nextJobFormPosition < 1 ? 1 : nextJobFormPosition + 1;
    if (!set || next > static_cast<int>(set->forms.size())) {
        if (newRecordMark)
            *newRecordMark = false;
        return false;
    }
    if (newRecordMark)
        *newRecordMark = set->forms[static_cast<size_t>(next - 1)].newRecord;
    return true;
}

std::optional<JobFormPlace> JobWindowState::FindSetForm(int jobSet, std::u16string_view name) const
{
    const JobSet* set = Set(jobSet);
    if (!set || name.empty())
        return std::nullopt;
    for (size_t i = 0; i < set->forms.size(); ++i) {
        const std::u16string_view formName = set->forms[i].name;
        // A form stored with a folder is also found by its bare file name; of several matches the
        // first wins.
        if (platform::EqualsNoCase(formName, name) || platform::EqualsNoCase(FileNamePart(formName), name))
            return JobFormPlace{jobSet, static_cast<int>(i) + 1};
    }
    return std::nullopt;
}

std::optional<JobFormPlace> JobWindowState::FindSetByName(std::u16string_view name) const
{
    if (!job)
        return std::nullopt;
    for (size_t i = 0; i < job->jobSets.size(); ++i)
        if (platform::EqualsNoCase(job->jobSets[i].name, name))
            return JobFormPlace{static_cast<int>(i) + 1, 1};
    return std::nullopt;
}

CString JobWindowState::CurrentJobSetName() const
{
    const JobSet* set = Set(currentJobSet);
    return set ? set->name : CString();
}

CVplJob* ActiveJob(const Workspace& workspace)
{
    if (workspace.m_JobWindow.job)
        return workspace.m_JobWindow.job;
    return workspace.JobOpen ? workspace.m_VplJob : nullptr;
}
