#pragma once

// A job's settings and page set-up taken over into a document, and the page
// size the main frame keeps for the form whose data it shows.

class CDravikDoc;
class Workspace;
class CVplJob;
struct _form_record;

// A form record with its own page set-up gives its page and imposition
// record whole. Otherwise, unless the document's page set-up is fixed, the
// orientation and page size come from the document's page-setup block
// (portrait 8.5 x 11 inches when it holds none).
void ApplyJobPageSetup(CDravikDoc& doc, const _form_record* form);

// The job's data definition replaces the document's (the job supplies the
// field rows, so the document's are emptied); then the page set-up.
void ApplyJobSettings(CDravikDoc& doc, const CVplJob& job);

// For a form with data: the frame's page size becomes the document's, and
// with `alsoDocument` the document's own page size is set from its page
// size in whole dots follows as well.
void UpdatePageSize(CDravikDoc& doc, Workspace* frame, bool alsoDocument);
