#pragma once

// Writing a form to its design file, and the user's Save and Save As of a
// form or job. The design file's bytes are the design-file writer's; this
// decides when it runs, on which file, and what a failure leaves.

#include <string_view>

#include "platform/text/CString.h"

class CDC;
class CDravikDoc;
class CFile;

// Only kind 7 (the design file) writes; other kinds do the preparation
// and the clean-up. A relative path goes into the Forms folder, whose
// missing folders are made first. With `file`, the bytes go into that open
// file. Unless `keepModified`, a written document is marked unmodified; a
// failure is reported and leaves it modified and the old file in place.
// True when the file was written (or nothing was to be written).
bool SaveFormFile(CDC* dc, CDravikDoc& doc, CFile* file, int kind, std::u16string_view name, bool keepModified,
                  int writerFlag);

// The data boxes show their field texts (true) or the current record's
// values (false). True when there is a data box.
bool RefreshDataBoxes(CDravikDoc& doc, bool fieldText);

// Save of one page: a document without a path asks for one (Save As).
// A form of the open project saved is a change of its job: the job file
// takes the time of the save (the Welcome Menu lists it), whether or not its
// own text was written again.
void DateProjectJob(const CDravikDoc& doc);
bool SaveForm(CDravikDoc& doc);
bool OnFileSave(CDravikDoc& doc);
// Save As of a form or job through the save dialog; the document's own
// path is never changed.
void SaveCopyAs(CDravikDoc& doc, std::u16string_view title);
void OnFileSaveAs(CDravikDoc& doc);
// The dialog itself: a .dtd is written under the name chosen, a .hvj as
// the job, any other extension is refused (17608).
void SaveJobAs(CDravikDoc& doc, std::u16string_view title);

// May the document close? Outside a project the user is asked to save a
// modified form; a read-only design is offered as a copy named after the
// user. False when the user cancelled or the save failed.
bool SaveModified(CDravikDoc& doc);
