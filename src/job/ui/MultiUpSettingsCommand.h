#pragma once

// The design view's "Open Multiple-Up Settings dialog" on a job's form:
// the dialog filled from the job, its answers taken into the job and
// carried into every form of the job; Cancel leaves the job, the form and
// the job tree as they were.
// TODO(job): the back form of a newly chosen back side waits for a back-side
// choice in the multiple-up dialog (it has none); the template saved again
// waits for the template values the dialog does not return.

class CDravikDoc;
class JobWindowState;

// True when the dialog was confirmed with changes.
bool OnMultiUpSettings(JobWindowState& window, CDravikDoc& doc);
