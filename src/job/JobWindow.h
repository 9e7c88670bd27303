#pragma once

// The job window's place in the tree of a job's forms: the job set shown,
// the form of that set shown, and the forms shown in the current pass; and
// the moves the page sequence asks of it.
// TODO(job): the job window itself (its tree control, the shown marks, the
// loading of a form's design file into its document); a move here only
// changes the place and hands the form to `formLoaded`.

#include <functional>
#include <optional>
#include <string_view>

#include "job/CVplJob.h"

struct JobFormPlace {
    int jobSet = 1;    // 1-based
    int position = 1;  // 1-based within the job set
};

class JobWindow {
public:
    CVplJob* job = nullptr;
    int16_t jobFormPosition = -1;     // forms shown in the current pass; -1 none
    int16_t nextJobFormPosition = 0;  // the form shown, 1-based in its set
    int16_t currentJobSet = 0;        // 1-based; 0 none
    // The form now shown; the document that shows it may change.
    std::function<void(_form_record&)> formLoaded;

    int16_t JobSetFormCount() const;
    _form_record* CurrentFormRecord() const;

    // The first form of the first job set.
    void LoadFirstJobForm();
    // The next form of the set, wrapping to its first; true when the pass
    // wrapped or the job advances data on every page (a new record starts). `newRecordMark` gets the mark of the
    // form now shown.
    bool AdvanceToNextJobForm(bool* newRecordMark);
    void GoToJobForm(JobFormPlace place);
    // Whether a form follows in the set without wrapping, and its mark.
    bool NextJobFormEntry(bool* newRecordMark) const;
    // A form of this name (ignoring case) in a job set.
    std::optional<JobFormPlace> FindFormInJobTree(int jobSet, std::u16string_view name) const;
    // The first form of the job set of this name (ignoring case).
    std::optional<JobFormPlace> FindJobByNameInTree(std::u16string_view name) const;
    CString CurrentJobSetName() const;
    bool IsAtJobStart() const { return currentJobSet <= 1 && nextJobFormPosition <= 1; }

private:
    const JobSet* Set(int jobSet) const;
    void Show();
};
