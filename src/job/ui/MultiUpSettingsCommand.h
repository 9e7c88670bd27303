#pragma once

// The design view's "Open Multiple-Up Settings dialog" on a job's form:
// the dialog filled from the job, its answers taken into the job and
// carried into every form of the job; Cancel leaves the job, the form and
// the job tree as they were.
// TODO(job): the back form of a newly chosen back side (CreateBackSideForm):
// not buildable, the multiple-up dialog returns no back-side choice; the
// template saved again: the dialog returns no template values.

class CDravikDoc;
class JobWindowState;

// What the dialog left: nothing, a preview that Cancel took back (the
// form's page is to be shown again), or changes confirmed.
enum class MultiUpSettingsOutcome { Unchanged, PreviewWithdrawn, Changed };

MultiUpSettingsOutcome OnMultiUpSettings(JobWindowState& window, CDravikDoc& doc);
