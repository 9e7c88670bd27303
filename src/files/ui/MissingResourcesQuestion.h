#pragma once

// The missing-resources dialog for the document's list of missing fonts,
// logos, images and data files: filled from the document, run, and on OK its
// choices applied. True when the user changed something.

#include "platform/text/CString.h"

class CDravikDoc;

bool AskMissingResources(CDravikDoc& doc, const CString& designPath);
