#pragma once

// The "Create PDF File" dialog of the run's finishing: where a PDF file that
// could not be saved is to be created instead.

#include "platform/text/CString.h"

class CWnd;

// True when the user chose a file; `path` (the proposal) is then the chosen
// path, and is left alone on Cancel.
bool AskOutputFileName(CString& path, CWnd* parent);
