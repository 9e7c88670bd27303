#pragma once

// The field names of the first line of a names file (".ini", ".hdr"): the
// first of ",;:\t~!@#$%^&*|?" in the line separates the names; each name is
// trimmed; an empty one becomes "<undefined_%u>"; a name is cut at 67
// characters.

#include <string_view>

#include "platform/text/CString.h"

struct ImportedFieldNames {
    CStringArray names;
    CString firstCut;  // the first name cut, untruncated; empty when none was
};

ImportedFieldNames SplitFieldNamesLine(std::u16string_view line);
