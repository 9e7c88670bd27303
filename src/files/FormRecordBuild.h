#pragma once

// The form records of a job, built by reading each form's design file.

class CDravikDoc;
class Workspace;
class CVplJob;

// One record per design file the job lists, in order. A record already
// built is kept, or rebuilt with `replace`. A listed file that is no design
// file gets no record (with `enterOtherFiles`, an image that cannot be
// found is noted missing). A page that cannot be read gets no record.
void BuildFormRecords(CDravikDoc& doc, CVplJob& job, Workspace* frame, bool replace, bool enterOtherFiles);
