#pragma once

// After a data file is imported into one form of a job, the job's other
// forms that stand open in windows of their own (New Job's back side in its
// tab) read the same file with the same definition: each form of a job
// prints the job's records.

class CDravikDoc;
class Workspace;

// The number of open forms of `from`'s job that took its data.
int TakeImportedDataIntoOpenJobForms(Workspace& frame, CDravikDoc& from);
