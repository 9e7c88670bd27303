#pragma once

// A new bleed reaches every form of a job: each form's page is its cut
// page with the bleed round it, so front and back of a sheet keep the same
// cut size and the same bleed.

#include <cstdint>

class CDravikDoc;
class CVplJob;
struct OrvexDoc_struct;
class Workspace;

// The page grows (or shrinks) by the bleed's change on each side; its
// margins become the new bleed.
void ChangePageBleed(OrvexDoc_struct& doc, int32_t oldBleed, int32_t newBleed);

// Every form of `job` but `changed` (which has its page already): an open
// form and its record in the table of open documents change where they
// are and are marked modified; a form that is open nowhere changes in its
// design file. The number of forms changed.
int ChangeBleedOfJobForms(Workspace& frame, CVplJob& job, const CDravikDoc& changed, int32_t oldBleed,
                          int32_t newBleed);
