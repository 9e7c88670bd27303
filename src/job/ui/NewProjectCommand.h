#pragma once

// File New's project set-up: "New Project Settings" asked, then the new
// project's page, name and forms made from the answers.

#include <optional>

class CDravikDoc;
class CVplJob;
class Workspace;

// False when the dialog was cancelled (nothing changed).
bool AskNewProjectSettings(Workspace& frame, CDravikDoc& doc, bool formOnly);

// What the new-job set-up reports back to File New.
struct NewJobSetupResult {
    bool outsideJob = false;  // the form stays a form of its own
    bool unchanged = true;    // the form is as its design file holds it
};

// The new-job set-up of File New on the new document and the job object:
// the project's settings asked and its forms made, each saved as a form of
// the job. Nothing when cancelled.
std::optional<NewJobSetupResult> RunNewJobSetup(CDravikDoc& doc, Workspace& frame, CVplJob* job);
