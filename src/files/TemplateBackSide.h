#pragma once

// The back side of a job made from a duplex template: the back design
// named after the front ("%s_back.%s") or by the template, written from the
// front's page when it does not exist yet (an existing one is kept), and
// either the front form's back-side condition (the back shares the front's
// data) or a form of its own in the job.
// The template's second image is placed for the back design only; a second
// print image alone names the back form's print image instead.

#include "job/TemplateImages.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CVplJob;
struct ImportTemplateStructure;

// The back design's name for a front file name: the template's back name,
// else "<front>_back.<extension>".
CString TemplateBackFormName(const ImportTemplateStructure& templ, std::u16string_view frontName);

// The back of a duplex template's form at `frontIndex` of the job's first
// set: the back design takes the template's back orientation (when it
// names one) and is written when missing; the form keeps its own page.
// Returns the back's name.
CString CreateBackSideForm(CDravikDoc& doc, CVplJob& job, const ImportTemplateStructure& templ, size_t frontIndex,
                           const TemplateImageSnapshot& snapshot = {});

// For duplex templates of the cards, cutter and letter-with-back kinds:
// makes the back of the job's form at `frontIndex` of its first job set.
// The template keeps the back's name.
// `snapshot` as PlaceTemplateImage takes it.
void SetUpBackSideForms(CDravikDoc& doc, CVplJob& job, ImportTemplateStructure& templ, size_t frontIndex,
                        const TemplateImageSnapshot& snapshot = {});
