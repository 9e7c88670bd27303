#pragma once

// File-type filters in the framework's form "text|pattern|text|pattern||";
// a pattern may hold several wildcards separated by ';'.

#include <vector>

#include "platform/text/CString.h"

namespace platform {

struct FileFilter {
    CString text;
    CString pattern;
};

std::vector<FileFilter> ParseFileFilter(const CString& filter);

// The wildcards of a pattern ("*.jpg;*.jpeg" gives two).
std::vector<CString> SplitFilterPattern(const CString& pattern);

}  // namespace platform
