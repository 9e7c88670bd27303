/*
 * Sets the change flags of a document and, if it has one, its job.
 */
#include "job/JobChangeMark.h"

#include "data/CVplJob.h"
#include "model/CDravikDoc.h"

void MarkJobChanged(CDravikDoc& doc)
{
    doc.JobChanged = 1;
    if (doc.Job)
        doc.Job->changed = true;
    doc.SetModifiedFlag(true);
}
