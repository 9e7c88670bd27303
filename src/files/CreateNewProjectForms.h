#pragma once

// The forms of a new project: the new document's page set from the New
// Project Settings answers, the project named, and its design files made
// (a front, and for a two-sided project a back "_back"), each a form of the
// job window's job, or, for a back that shares the front's data, the
// front's back-side condition.

#include <cstdint>
#include <optional>

#include "platform/text/CString.h"

class CDravikDoc;
class JobWindowState;
class Workspace;

// What the New Project Settings dialog answers.
struct NewProjectAnswers {
    CString projectName;
    CString width;
    CString height;
    uint32_t unit = 0;          // 0 inches, 1 metric, 2 dots
    uint32_t orientation = 0;   // 0 landscape, 1 portrait, 2 and 3 inverse
    bool twoSided = false;      // "Two Sided Project"
    bool shareData = false;     // "Share data on back side page"
    bool skipForms = false;     // no design files are made
};

// The default project name: the next free job form name, without
// extension; the counter does not move.
CString DefaultNewProjectName(const CDravikDoc& doc, uint16_t counter);

// One form of a new job: registered with the job window (or, for a back
// sharing the front's data, made the front's back-side condition) and its
// design file written unless it is there already. False when it could not
// be written.
bool CreateNewJobForm(Workspace& frame, CDravikDoc& doc, const CString& formName, bool sharedBack);

// The form's page: width and height (internal units) as they lie in the
// orientation (0-3), its paper code classified from them.
void SetFormPageSize(CDravikDoc& doc, int32_t width, int32_t height, uint32_t orientation);

// False, and nothing changed, when the dialog was cancelled (no answers).
// A design file that is there already is kept as it is.
bool CreateNewProjectForms(Workspace& frame, CDravikDoc& doc, bool formOnly,
                           const std::optional<NewProjectAnswers>& answers);
