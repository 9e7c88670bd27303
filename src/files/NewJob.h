#pragma once

// New Job: the form open in a design view becomes the first form of a new
// job, named after the form (or the frame's current job, or the next free
// "JOB%04u"), its settings taken from the document. A template's steps
// come in through `applyTemplate` (StartNewJobFromTemplate).

#include <functional>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;
class CVplJob;
class Workspace;
struct _form_record;

struct NewJobRequest {
    // The view takes its job name from the frame (the job window's job
    // name); no form record is made for the document then.
    bool nameFromFrame = false;
    // A template's job name, taken before any other when not empty.
    CString jobName;
    // Steps a template adds once the job is filled from the document; the
    // form record is then made with the second name it returns (nothing:
    // no form record).
    std::function<std::optional<CString>(CVplJob&)> applyTemplate;
};

// Gives the document a new job and fills it; the job, or null when memory
// ran out (reported under "New Job").
CVplJob* StartNewJob(CDravikDoc& doc, Workspace& frame, const NewJobRequest& request = {});

// Adds the document's form record to its job: the document's path as the
// form, `formName` ("<None>" when empty) as its second name, the document's
// orientation and data settings. Null when the document has no job.
_form_record* AddFormRecordFromDocument(CDravikDoc& doc, std::u16string_view formName);
// The same with the form's design file given.
_form_record* AddFormRecordForDesign(CDravikDoc& doc, std::u16string_view designPath, std::u16string_view formName);
