/*
 * Reads and clears the job-changed mark across a document and the open documents that share its
 * job pointer. A document without a job matches only itself, so two documents that both lack a job
 * do not count as one job.
 */
#include "files/JobChangedForms.h"

#include "model/CDravikDoc.h"
#include "workspace/Workspace.h"

namespace {

bool SameJobForm(const CDravikDoc& doc, const CDravikDoc& other)
{
    return &other == &doc || (doc.Job && other.Job == doc.Job);
}

}  // namespace

bool JobChangedInOpenForms(const CDravikDoc& doc, const Workspace& frame)
{
    if (doc.JobChanged)
        return true;
    int position = 0;
    while (const CDravikDoc* other = frame.NextOpenDocument(position))
        if (other->JobChanged && SameJobForm(doc, *other))
            return true;
    return false;
}

void ClearJobChangedInOpenForms(CDravikDoc& doc, Workspace& frame)
{
    doc.JobChanged = 0;
    int position = 0;
    while (CDravikDoc* other = frame.NextOpenDocument(position))
        if (SameJobForm(doc, *other))
            other->JobChanged = 0;
}
