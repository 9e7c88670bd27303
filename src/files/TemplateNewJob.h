#pragma once

// New Job from an imposition template: the template's page, bleed, cut
// marks, multiple-up layout, paper and duplex go into the new form's
// document and its job, and the job's first form is chosen from the
// template's files.

#include <cstdint>
#include <functional>

#include "job/TemplateImages.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CVplJob;
class Workspace;
struct ImportTemplateStructure;

// Asked when a data-repeat template's repeat is not the number of copies
// on the sheet: the repeat the job is to take.
using DataRepeatChoice = std::function<int32_t(int32_t templateRepeat)>;

// Sets the job's crop-mark room switch for a template with crop marks: the
// job window's SetCropMarkRoomSwitch, which reads the cutter form's name.
using CropMarkRoomSetter = std::function<void(CDravikDoc& doc, CVplJob& job, const ImportTemplateStructure& templ)>;

// Template kinds whose copies repeat each record.
bool IsDataRepeatTemplate(uint32_t type);

// The template's values into the document and the job; true when the
// template asks for output split by a field (and names it).
bool ApplyTemplateToNewJob(const ImportTemplateStructure& templ, CDravikDoc& doc, CVplJob& job,
                           const DataRepeatChoice& chooseRepeat, const CropMarkRoomSetter& setCropMarkRoom);

// The name of the job's first form: the template's print image, its first
// image, or for card and envelope templates a design file among them.
CString TemplateFirstFormName(const ImportTemplateStructure& templ);

// A card or envelope template whose first image is a design file builds
// the job's form records from their designs.
// The template's data file is not opened: the template asks for none.
void OpenTemplateDataAndForms(CDravikDoc& doc, CVplJob& job, Workspace& frame, const ImportTemplateStructure& t);

// New Job on the document with the template applied: the job named after
// the template's job name (else as New Job names it), the job file named
// for the project path of a PDF template when no document is open, the
// template's name and cutter values kept, its first form recorded, for
// a duplex template its back made, and its first image placed. The job, or null after a reported
// failure.
// `snapshot` as PlaceTemplateImage takes it.
CVplJob* StartNewJobFromTemplate(CDravikDoc& doc, Workspace& frame, const ImportTemplateStructure& templ,
                                 const DataRepeatChoice& chooseRepeat, const CropMarkRoomSetter& setCropMarkRoom,
                                 const TemplateImageSnapshot& snapshot = {});
