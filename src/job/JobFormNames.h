#pragma once

// Default names of new job forms: "Job%04u.dtd" with the next value of the
// "Form Count" counter, skipping names a file in the forms folder has.

#include <cstdint>
#include <string>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// Advances the counter until "Job%04u.dtd" names no file in the document's
// local forms folder (once without a document) and returns that name.
CString NextUnusedJobFormName(const OrvexDoc_struct* doc, uint16_t& counter);

// The same name without its extension, in the ANSI code page (24 bytes at
// most), as a document's short form name.
std::string NextUnusedJobFormNameNarrow(const OrvexDoc_struct* doc, uint16_t& counter);
