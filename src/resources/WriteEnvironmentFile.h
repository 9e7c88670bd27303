#pragma once

// Writes a resource set back as its source (".env"): the settings in a
// fixed statement order, then the resource statements, with the comments of
// the source read last back in their places.

#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// The source text of the document's resource set ("\n" line ends).
CString ResourceSetSourceText(OrvexDoc_struct& doc);
// Writes the source into the user folder under the name and ".env", by way of
// a temporary file; the old source becomes the ".BAK" file when backups are
// kept. The document's resource-set-changed mark is cleared; failures are
// reported.
void WriteEnvironmentFile(OrvexDoc_struct& doc, std::u16string_view name);
