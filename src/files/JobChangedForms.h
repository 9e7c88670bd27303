#pragma once

// The job-changed mark of the forms of one job. Any open form of the job may
// carry it (a form added in its own tab does): the job is saved as changed
// whichever of its forms is in front.

class CDravikDoc;
class Workspace;

// Whether `doc`, or another open form of its job, marks the job changed.
bool JobChangedInOpenForms(const CDravikDoc& doc, const Workspace& frame);
// The job's change is dealt with: no open form of it keeps the mark.
void ClearJobChangedInOpenForms(CDravikDoc& doc, Workspace& frame);
