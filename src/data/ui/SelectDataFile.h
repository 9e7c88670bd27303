#pragma once

// Choosing a form's data source: a data file through the Import Data
// wizard, a PDF whose pages are the records, or a number of empty records.

#include "platform/text/CString.h"

// The question asked before the current source is replaced (or removed with
// `removeMode`). True when `text` is the removal question.
bool ConfirmReplaceDataText(bool removeMode, const CString& currentName, CString& text);

// " - Currently 'name'" after a title, when there is a name.
void AppendCurrentSourceToTitle(CString& title, const CString& currentName);
