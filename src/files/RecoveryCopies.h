#pragma once

// Before the program ends after a fatal error, each modified open document
// is written to a recovery copy beside its file, never over the file
// itself, so that the work since the last save survives.

#include <vector>

#include "platform/text/CString.h"

class CDravikDoc;
class Workspace;

struct RecoveryCopy {
    CString document;  // the document's own path, empty for an unnamed form
    CString copy;      // where the copy went (or was to go)
    bool written = false;
};

// "<folder>/<name>.recovered.dtd" beside the document, numbered
// ".recovered-2" and on when that name is taken; an unnamed form goes to
// `fallbackFolder` as "Untitled".
CString RecoveryCopyPath(const CString& documentPath, const CString& fallbackFolder);

// The open documents with changes not yet saved.
std::vector<CDravikDoc*> ModifiedDocuments(const Workspace& workspace);

// Writes a recovery copy of each modified document; the documents keep
// their paths and their modified state.
std::vector<RecoveryCopy> SaveRecoveryCopies(const Workspace& workspace);
