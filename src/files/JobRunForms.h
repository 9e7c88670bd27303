#pragma once

// A job's forms for an output run: the job prepared before the run walks
// it, each form's design file found and loaded, and a new job's settings
// taken from a document.

#include <cstdint>

#include "platform/text/CString.h"

class CDravikDoc;
class CVplJob;
class Workspace;

// The counts the run walks the job by.
struct JobRunPages {
    int formCount = 0;
    int pageCount = 0;
};

// Counts the job's pages and adds the pages its conditions name that are
// not forms of the job already.
// The job's output settings are kept, not put back to their defaults: the
// switches the job file set are what the run is to make.
// The job keeps no page-name list, so every page counts by its form.
JobRunPages PrepareJobForRun(CVplJob& job, Workspace& frame);

// Loads the design file of form `name` (updated in place) into the document:
// from the job's forms folder (the global one with `global`), the other
// forms folder, the ".fsl"/".dtd" twin and the old cutter-template name.
// 0 when it was loaded, 1 when it was not; `usable` tells whether its data
// definition agrees with the job's (else the form is to be skipped).
int LoadJobForm(CVplJob& job, CDravikDoc& doc, int page, CString& name, bool global, bool& usable);

// A new job takes its data settings from the document, its output
// settings back to their defaults, no PDF split, job action or cutter
// measurements, one copy on a sheet.
void InitJobFromDocument(CVplJob& job, CDravikDoc& doc);
