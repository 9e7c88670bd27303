#pragma once

// Reads an imposition template file into a template list.

#include <cstdint>
#include <string_view>

#include "job/ImportTemplateStructure.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// A relative name lies in the user folder.
CString TemplateFilePath(std::u16string_view fileName);

// False without a message when the file does not exist or cannot be read.
// Every faulty line is reported (10063) and drops its template; `hadErrors`
// tells whether any was.
bool ReadTemplateFile(OrvexDoc_struct& doc, std::u16string_view fileName, TemplateList& list, int32_t listValue,
                      bool builtIn, bool& hadErrors);

// The same on text already read; `tableName` is the name the report gives.
void ReadTemplateText(OrvexDoc_struct& doc, std::string_view bytes, std::u16string_view tableName,
                      TemplateList& list, int32_t listValue, bool builtIn, bool& hadErrors);
