#pragma once

// Small helpers over the names of a job's forms.

#include <string_view>

#include "platform/text/CString.h"

// A name of 24 or more characters becomes its first 11, "_" and its last
// 11 (23 characters, the room of an 8-bit form name); true when changed.
bool ShortenLongName(CString& name);

// Index of the text in the array ignoring case, or -1.
int FindStringInArrayNoCase(const CStringArray& array, std::u16string_view text);

// The file-name part begins with "BlankPage_" (ignoring case).
bool IsBlankPageName(std::u16string_view name);
