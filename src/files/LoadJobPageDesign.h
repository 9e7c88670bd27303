#pragma once

// Filling the job window's document for a page just added to the job: the
// named design file read, a blank page of the layout given, or an empty
// page of that layout when the file is found nowhere.

#include "platform/text/CString.h"

class CDravikDoc;
class JobWindowState;
struct MultiUpSettings_record;
struct _form_record;

// `path` is the design file's full path; it may be replaced by the place
// the file was found in (the document's forms folder). `created`: the page's document record was made just now;
// `outputRun`: a run works on the document; `blank`: a page without design
// file. True when a design file was read (or its reading was attempted
// and reported).
bool LoadJobPageDesign(JobWindowState& window, CDravikDoc& doc, _form_record& record, CString& path, bool created,
                       bool outputRun, bool blank, const MultiUpSettings_record& layout);
