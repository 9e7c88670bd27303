#pragma once

// The data settings a document and its job share, carried from one to the
// other field for field.

#include <cstdint>

class CDravikDoc;
class CVplJob;

// `documentToJob`: the job takes the document's settings and the name of
// its data source in force; otherwise the document takes the job's, and a
// job without a data-source name leaves the document's names alone. The
// document's XML sub-record names, derived from its data file, are emptied
// either way. Returns the break-code bits after the copy.
int32_t TransferJobSettings(CDravikDoc& doc, CVplJob& job, bool documentToJob);
