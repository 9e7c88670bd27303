#pragma once

// The design view's "Open Multiple-Up Settings dialog" on a job's form:
// the dialog filled from the job, its answers taken into the job and
// carried into every form of the job; Cancel leaves the job, the form and
// the job tree as they were.
// The dialog returns no back-side choice and no template values, so no back
// form is made and the template is not saved again.

class CDravikDoc;
class JobWindowState;

// What the dialog left: nothing, a preview that Cancel took back (the
// form's page is to be shown again), or changes confirmed.
enum class MultiUpSettingsOutcome { Unchanged, PreviewWithdrawn, Changed };

MultiUpSettingsOutcome OnMultiUpSettings(JobWindowState& window, CDravikDoc& doc);
