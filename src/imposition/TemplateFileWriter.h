#pragma once

// Writes the user templates of a list to the user's template file.

#include <string>
#include <string_view>

#include "job/ImportTemplateStructure.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// The lines of one template, each ending in a line feed.
CString FormatTemplateLines(const ImportTemplateStructure& templ);

// The 8-bit file text of the list's user templates (built-in ones and null
// entries are left out); characters above 255 become '?'.
std::string FormatTemplateFileText(const TemplateList& list);

// The user file that belongs to a templates file: base "_user." extension,
// or the name itself when its base already ends in "_user"; relative names
// lie in the user folder.
CString UserTemplateFilePath(std::u16string_view fileName);

// Writes the user templates through a temporary file renamed over the old
// one. False, with the old file kept and the cause reported, on any failure.
bool WriteTemplateFile(OrvexDoc_struct& doc, std::u16string_view fileName, const TemplateList& list);
