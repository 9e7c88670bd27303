#pragma once

// The report of a file exception that ended a copy or a save, by its cause.
// Causes that stop the work set the document's FileErrorStop; a missing
// folder (interactive: created on the user's Yes) and a full disk (Retry)
// set `retry` so that the caller tries again.

class CFileException;
struct OrvexDoc_struct;

void ReportFileException(OrvexDoc_struct* doc, const CFileException& exception, bool& retry, bool interactive);
