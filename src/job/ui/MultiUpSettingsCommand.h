#pragma once

// The design view's "Open Multiple-Up Settings dialog" on a job's form:
// the dialog filled from the job, its answers taken into the job and
// carried into every form of the job; Cancel leaves the job, the form and
// the job tree as they were.
// The dialog returns no back-side choice, so no back form is made.
// A VoruVod or Triumph template whose layout or sheet the dialog changed is
// saved again through `saveTemplateAgain` (the view's save-as-template).

#include <functional>

class CDravikDoc;
class JobWindowState;

// What the dialog left: nothing, a preview that Cancel took back (the
// form's page is to be shown again), or changes confirmed.
enum class MultiUpSettingsOutcome { Unchanged, PreviewWithdrawn, Changed };

MultiUpSettingsOutcome OnMultiUpSettings(JobWindowState& window, CDravikDoc& doc,
                                         const std::function<void()>& saveTemplateAgain = {});
